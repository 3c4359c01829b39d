#include "countdown_interrupt.h"
#include "parallel.h"
#include "thread_cap.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<size_t, size_t>> rangesOf(size_t n, size_t grain) {
    std::mutex m;
    std::vector<std::pair<size_t, size_t>> ranges;
    parallel::forRanges(n, grain, [&](size_t b, size_t e) {
        std::lock_guard<std::mutex> lock(m);
        ranges.emplace_back(b, e);
    });
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

TEST(Parallel, RangesCoverEveryItemOnceInOrder) {
    ThreadCap cap("7");
    for (size_t n : {0, 1, 5, 13, 14, 100, 1001}) {
        for (size_t grain : {1, 2, 3, 1000}) {
            const auto ranges = rangesOf(n, grain);
            ASSERT_FALSE(ranges.empty());
            size_t next = 0;
            for (const auto& [b, e] : ranges) {
                EXPECT_EQ(b, next) << "n=" << n << " grain=" << grain;
                EXPECT_LE(b, e);
                next = e;
            }
            EXPECT_EQ(next, n);
            EXPECT_LE(ranges.size(), 7u);
            EXPECT_GE(n == 0 ? 1 : ranges.front().second - ranges.front().first,
                      ranges.size() > 1 ? grain : 0);
        }
    }
}

TEST(Parallel, ThreadCountFollowsTheEnvironmentCap) {
    const int machine = [] { ThreadCap none(nullptr); return parallel::maxThreads(); }();
    struct Case { const char* value; int expected; };
    const Case cases[] = {{"1", 1}, {"2", std::min(2, machine)}, {"0", machine}, {"-3", machine},
                          {"abc", machine}, {"3x", machine}, {"100000", machine}, {nullptr, machine}};
    for (const Case& c : cases) {
        ThreadCap cap(c.value);
        EXPECT_EQ(parallel::maxThreads(), c.expected) << (c.value ? c.value : "(unset)");
    }
    ThreadCap one("1");
    EXPECT_EQ(rangesOf(1000, 1).size(), 1u);  // one thread: the calling thread only
}

TEST(Parallel, SmallWorkStaysOnTheCallingThread) {
    ThreadCap cap("8");
    EXPECT_EQ(parallel::partsFor(0, 100), 1);
    EXPECT_EQ(parallel::partsFor(199, 100), 1);
    EXPECT_EQ(parallel::partsFor(200, 100), std::min(2, parallel::maxThreads()));
    const std::thread::id caller = std::this_thread::get_id();
    parallel::forRanges(50, 100, [&](size_t, size_t) { EXPECT_EQ(std::this_thread::get_id(), caller); });
}

// The default count is the CPUs of the process's affinity mask, not the
// machine's.
TEST(Parallel, ThreadCountFollowsTheAffinityMask) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &saved)) cpus.push_back(c);
    ThreadCap none(nullptr);
    EXPECT_EQ(parallel::maxThreads(), std::min<int>(int(cpus.size()), parallel::kMaxParts));
    for (size_t k : {size_t(1), size_t(2)}) {
        if (cpus.size() < k) break;
        cpu_set_t set;
        CPU_ZERO(&set);
        for (size_t i = 0; i < k; ++i) CPU_SET(cpus[i], &set);
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
        EXPECT_EQ(parallel::maxThreads(), int(k));
        ThreadCap one("1");
        EXPECT_EQ(parallel::maxThreads(), 1);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
}

// The creating thread asks the check until it says yes, then never again;
// other threads only read the answer.
TEST(Interrupt, AsksTheHostOnItsOwnThreadOnly) {
    CountdownInterrupt countdown(3);
    const Interrupt& interrupt = countdown.interrupt;
    bool otherSaw = true;
    std::thread([&] { otherSaw = interrupt.requested(); }).join();
    EXPECT_FALSE(otherSaw);
    EXPECT_EQ(countdown.calls, 0);
    EXPECT_FALSE(interrupt.requested());
    EXPECT_FALSE(interrupt.requested());
    EXPECT_TRUE(interrupt.requested());
    EXPECT_TRUE(interrupt.requested());
    EXPECT_EQ(countdown.calls, 3);
    std::thread([&] { otherSaw = interrupt.requested(); }).join();
    EXPECT_TRUE(otherSaw);
    EXPECT_FALSE(Interrupt::never().requested());
}

// Parts that run until the interrupt stop even when part 0 ends first: the
// calling thread keeps asking while it waits for them (a hang here is a
// calling thread that only joins).
TEST(Interrupt, WaitingCallingThreadKeepsAsking) {
    ThreadCap cap("4");
    if (parallel::maxThreads() < 2) GTEST_SKIP() << "one thread allowed";
    CountdownInterrupt countdown(5);
    const Interrupt& interrupt = countdown.interrupt;
    std::atomic<int> stopped{0};
    parallel::runParts(4, [&](int t) {
        if (t == 0) return;
        while (!interrupt.requested()) std::this_thread::yield();
        ++stopped;
    }, interrupt);
    EXPECT_EQ(stopped.load(), 3);
    EXPECT_GE(countdown.calls, 5);
}

// With an interrupt that can stop, every part runs its range in blocks with
// a poll before each: every item still runs once, the first stop is that of
// one pass, and on one thread the k-th yes stops the pass after k - 1 blocks.
TEST(Interrupt, PartsRunTheirRangesInBlocksBetweenPolls) {
    const size_t n = 1001, block = 7;
    for (const char* threads : {"1", "2", "3", "7"}) {
        ThreadCap cap(threads);
        CountdownInterrupt never(0);
        std::vector<std::atomic<int>> seen(n);
        parallel::forRanges(n, 1, [&](size_t b, size_t e) {
            EXPECT_LE(e - b, block);
            for (size_t i = b; i < e; ++i) ++seen[i];
        }, never.interrupt, block);
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const std::atomic<int>& k) { return k == 1; }))
            << threads << " threads";
        for (const size_t bad : {size_t(0), size_t(500), n - 1}) {
            const size_t stop = parallel::forRangesUntil(n, 1, [&](size_t b, size_t e) {
                return bad >= b && bad < e ? bad : e;
            }, never.interrupt, block);
            EXPECT_EQ(stop, bad) << threads << " threads";
        }
    }
    ThreadCap one("1");
    for (const int yesAt : {1, 2, 50}) {
        CountdownInterrupt stop(yesAt);
        size_t handled = 0;
        parallel::forRanges(n, 1, [&](size_t b, size_t e) { handled += e - b; }, stop.interrupt, block);
        EXPECT_EQ(handled, size_t(yesAt - 1) * block) << "poll " << yesAt;
    }
}

// A block of columns between two polls ends once it holds kPollEntries
// entries, one column at least, or after kPollEntries columns, so that a long
// run of empty columns is polled too.
TEST(Interrupt, PollBlocksEndByEntriesOrColumns) {
    const int K = int(kPollEntries);
    // column starts with `each` entries a column, the first column `first`
    auto starts = [](int n, int first, int each) {
        std::vector<int> jc(size_t(n) + 1, 0);
        for (int j = 0; j < n; ++j) jc[size_t(j) + 1] = jc[size_t(j)] + (j == 0 ? first : each);
        return jc;
    };
    const std::vector<int> empty = starts(2 * K + 5, 0, 0), threes = starts(K, 3, 3), heavy = starts(4, 2 * K, 1);
    // {label, column starts, begin, end}
    const struct {
        const char* label;
        const std::vector<int>& jc;
        int begin, end;
    } cases[] = {
        {"empty columns", empty, 0, K},
        {"empty columns, a later block", empty, K, 2 * K},
        {"empty columns, the last few", empty, 2 * K, 2 * K + 5},
        {"three entries a column", threes, 0, (K + 2) / 3},
        {"one column over the limit", heavy, 0, 1},
        {"after it", heavy, 1, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pollBlockEnd(c.jc.data(), c.begin, int(c.jc.size()) - 1), c.end) << c.label;
}

// The sanitizers' runtimes map memory of their own for every thread, so under
// them the address-space limit below fails inside the runtime.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define UNDER_SANITIZER 1
#endif
#endif
// The thread sanitizer starts no thread in a child forked from a process
// that runs threads.
#if defined(__SANITIZE_THREAD__)
#define UNDER_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define UNDER_THREAD_SANITIZER 1
#endif
#endif
// Valgrind follows a forked child and counts what the parent's threads held
// (their start states) as lost there, failing the child's exit.
#if defined(__has_include)
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define UNDER_VALGRIND() RUNNING_ON_VALGRIND
#endif
#endif
#ifndef UNDER_VALGRIND
#define UNDER_VALGRIND() 0
#endif
// The stop of a pass split into ranges is the first position where a range
// stopped, whichever range reports first; every range runs, even after an
// earlier one stopped.
TEST(Parallel, RangesUntilReturnTheFirstStop) {
    const size_t n = 1001;
    struct Case { std::vector<size_t> bad; size_t expected; };
    const Case cases[] = {{{}, n}, {{1000}, 1000}, {{0}, 0}, {{3, 900}, 3}, {{500, 501, 20}, 20}};
    for (const char* threads : {"1", "2", "3", "7"}) {
        ThreadCap cap(threads);
        for (const Case& c : cases) {
            std::vector<char> seen(n, 0);
            const size_t stop = parallel::forRangesUntil(n, 1, [&](size_t b, size_t e) {
                for (size_t i = b; i < e; ++i) {
                    if (std::find(c.bad.begin(), c.bad.end(), i) != c.bad.end()) return i;
                    seen[i] = 1;
                }
                return e;
            });
            EXPECT_EQ(stop, c.expected) << threads << " threads";
            // every item before the stop was handled
            EXPECT_TRUE(std::all_of(seen.begin(), seen.begin() + stop, [](char v) { return v == 1; }))
                << threads << " threads";
        }
    }
}

// When no thread can be started (here: no address space left for a thread's
// stack), every part still runs, on the calling thread.
TEST(Parallel, PartsWithoutAThreadRunOnTheCallingThread) {
    ThreadCap cap("4");
    if (parallel::maxThreads() < 2) GTEST_SKIP() << "one hardware thread";
#ifdef UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizer's runtime needs address space of its own";
#endif
    // A child that re-runs this test alone: a forked one inherits the
    // library's cached stacks of earlier tests' threads, on which threads
    // start without a new mapping.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::vector<int> seen(1000, 0);
            std::vector<char> reserve(1 << 20);  // allocated before the limit
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            struct rusage usage {};
            getrusage(RUSAGE_SELF, &usage);
            limit.rlim_cur = 0;
            setrlimit(RLIMIT_AS, &limit);  // every new mapping fails from here on
            std::atomic<int> threadsStarted{0};
            const std::thread::id caller = std::this_thread::get_id();
            parallel::forRanges(seen.size(), 1, [&](size_t b, size_t e) {
                if (std::this_thread::get_id() != caller) ++threadsStarted;
                for (size_t i = b; i < e; ++i) ++seen[i];
            });
            const bool once = std::all_of(seen.begin(), seen.end(), [](int k) { return k == 1; });
            std::_Exit(once && threadsStarted == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A team runs every part once per pass, pass after pass, and a pass returns
// only when all its parts are done: passes that follow one another at once,
// after the helpers fell asleep, on teams of several sizes one after another
// (the helpers of the process reused, some of them left out).
TEST(Team, EveryPartOncePerPass) {
    for (int parts : {1, 2, 5, 3, 9}) {
        parallel::Team team(parts);
        ASSERT_EQ(team.parts(), parts);
        std::vector<std::atomic<int>> runs(static_cast<size_t>(parts));
        for (int pass = 0; pass < 2000; ++pass) {
            if (pass == 1000) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            team.run([&](int t) { runs[size_t(t)].fetch_add(1, std::memory_order_relaxed); });
            for (int t = 0; t < parts; ++t) ASSERT_EQ(runs[size_t(t)].load(), pass + 1) << "part " << t;
        }
    }
}

// Parts run on the helpers: while the calling thread sleeps in one part,
// the others are taken by helpers.
TEST(Team, HelpersTakeParts) {
    parallel::Team team(4);
    ASSERT_EQ(team.helpers(), 3);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> elsewhere{0};
    for (int pass = 0; pass < 20; ++pass)
        team.run([&](int) {
            if (std::this_thread::get_id() != caller) ++elsewhere;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
    EXPECT_GT(elsewhere.load(), 0);
}

// A team made while another holds the helpers, and a team in a child made
// by fork while the parent's helpers run (the child has none of them and
// starts its own): every part still runs once per pass.
TEST(Team, SecondTeamAndForkedChild) {
    parallel::Team first(3);
    ASSERT_EQ(first.helpers(), 2);
    {
        parallel::Team second(4);
        EXPECT_EQ(second.helpers(), 0);
        std::vector<int> runs(4, 0);
        second.run([&](int t) { ++runs[size_t(t)]; });
        EXPECT_EQ(runs, std::vector<int>(4, 1));
    }
    std::atomic<int> total{0};
    first.run([&](int) { ++total; });
    EXPECT_EQ(total.load(), 3);
#ifdef UNDER_THREAD_SANITIZER
    GTEST_SKIP() << "the thread sanitizer starts no thread after a fork";
#endif
    if (UNDER_VALGRIND()) GTEST_SKIP() << "Valgrind fails a forked child for its parent's threads";
    GTEST_FLAG_SET(death_test_style, "fast");  // fork without exec: the child inherits the pool
    EXPECT_EXIT(
        {
            bool once = true;
            {
                parallel::Team child(5);
                std::vector<std::atomic<int>> runs(5);
                for (int pass = 0; pass < 200; ++pass) {
                    child.run([&](int t) { runs[size_t(t)].fetch_add(1); });
                    for (auto& r : runs) once = once && r.load() == pass + 1;
                }
            }
            std::_Exit(once ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

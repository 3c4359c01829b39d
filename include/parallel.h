// Passes over independent output ranges, split over threads. Host-free: the
// parts never call the host, allocate or throw; the caller checks and reports
// after the join, so errors are raised on the calling thread as in a
// single-thread run. Each part must compute its outputs by the same chain of
// operations whatever the split, so results do not depend on the thread count.
#ifndef PARALLEL_H
#define PARALLEL_H

#include "interrupt.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

#ifdef __linux__
#include <sched.h>
#include <unistd.h>
#endif

namespace parallel {

constexpr int kMaxParts = 256;

// The CPUs this process may run on: the count of its affinity mask (as
// taskset or a batch system sets it), else the hardware concurrency.
inline int allowedCpus() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n >= 1) return n;
    }
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// The threads a pass may use: the CPUs the process may run on, capped by the
// environment variable GM_THREADS when it holds a positive integer
// (GM_THREADS=1 keeps every pass on the calling thread). Read at each call,
// so a session can change it between calls.
inline int maxThreads() {
    int n = allowedCpus();
    if (const char* cap = std::getenv("GM_THREADS")) {
        char* end = nullptr;
        const long v = std::strtol(cap, &end, 10);
        if (end != cap && *end == '\0' && v >= 1 && v < n) n = int(v);
    }
    return std::min(n, kMaxParts);
}

// The number of parts for `work` units when each part should get at least
// `grain` of them: 1 below 2*grain, so that small calls stay on the calling
// thread and pay nothing.
inline int partsFor(std::size_t work, std::size_t grain) {
    if (grain == 0) grain = 1;
    const std::size_t byWork = work / grain;
    return int(std::max<std::size_t>(1, std::min<std::size_t>(byWork, std::size_t(maxThreads()))));
}

// Runs part(0), ..., part(parts - 1): part 0 on the calling thread, the others
// on threads of their own, and returns when all have finished. A part whose
// thread cannot be started runs on the calling thread after part 0. While the
// calling thread waits for the other parts it asks the interrupt every few
// milliseconds, so that parts which read it (interrupt.h) see the user's
// interrupt soon, whichever part ends last.
template <class Part>
void runParts(int parts, const Part& part, const Interrupt& interrupt = Interrupt::never()) {
    if (parts <= 1) {
        part(0);
        return;
    }
    parts = std::min(parts, kMaxParts);
    std::thread threads[kMaxParts];
    bool started[kMaxParts] = {};
    std::mutex lock;
    std::condition_variable finished;
    int running = 0;
    for (int t = 1; t < parts; ++t) {
        try {
            const std::lock_guard<std::mutex> hold(lock);
            threads[t] = std::thread([&, t] {
                part(t);
                const std::lock_guard<std::mutex> done(lock);
                --running;
                finished.notify_one();
            });
            started[t] = true;
            ++running;
        } catch (...) {
            // No thread for this part: it runs below, after part 0.
        }
    }
    part(0);
    for (int t = 1; t < parts; ++t)
        if (!started[t]) part(t);
    if (interrupt.canStop()) {
        std::unique_lock<std::mutex> wait(lock);
        while (running > 0) {
            finished.wait_for(wait, std::chrono::milliseconds(2));
            wait.unlock();
            interrupt.requested();
            wait.lock();
        }
    }
    for (int t = 1; t < parts; ++t)
        if (started[t]) threads[t].join();
}

// [begin(t), begin(t + 1)) for t < parts: [0, n) in near-equal contiguous ranges.
inline std::size_t evenBoundary(std::size_t n, int parts, int t) {
    return std::size_t((unsigned __int128)n * unsigned(t) / unsigned(parts));
}

// stop = range(b, e) over [begin, end): at once, or, with an interrupt that
// can stop, in blocks of `block` items with a poll before each. Returns the
// first stop short of its block's end (as forRangesUntil's ranges return
// it), or end, also when the interrupt stopped the blocks.
template <class Range>
std::size_t runBlocks(std::size_t begin, std::size_t end, std::size_t block, const Range& range,
                      const Interrupt& interrupt) {
    if (!interrupt.canStop()) return range(begin, end);
    block = std::max<std::size_t>(block, 1);
    for (std::size_t b = begin; b < end; b += std::min(block, end - b)) {
        if (interrupt.requested()) return end;
        const std::size_t e = b + std::min(block, end - b);
        const std::size_t stop = range(b, e);
        if (stop < e) return stop;
    }
    return end;
}

// Runs range(begin, end) over [0, n) split into near-equal contiguous ranges,
// one per part, with at least `grain` items a part. With an interrupt that
// can stop, each part runs its range in blocks of `block` items (a few
// milliseconds of work), asking it before each: the caller tests
// interrupt.requested() afterwards.
template <class Range>
void forRanges(std::size_t n, std::size_t grain, const Range& range,
               const Interrupt& interrupt = Interrupt::never(), std::size_t block = kPollEntries) {
    const int parts = partsFor(n, grain);
    runParts(parts, [&](int t) {
        runBlocks(evenBoundary(n, parts, t), evenBoundary(n, parts, t + 1), block,
                  [&](std::size_t b, std::size_t e) {
                      range(b, e);
                      return e;
                  },
                  interrupt);
    }, interrupt);
}

// Runs stop = range(begin, end) over [0, n) split as forRanges does, where a
// range returns end when it has handled all its items, or the position in
// [begin, end) where it stopped. Returns the smallest position where a range
// stopped, or n when none did: the stop of a single pass over [0, n), since
// every range before it ran to its end. The interrupt as in forRanges; after
// it stopped the pass, the result is meaningless.
template <class Range>
std::size_t forRangesUntil(std::size_t n, std::size_t grain, const Range& range,
                           const Interrupt& interrupt = Interrupt::never(),
                           std::size_t block = kPollEntries) {
    const int parts = partsFor(n, grain);
    std::size_t stops[kMaxParts];
    runParts(parts, [&](int t) {
        const std::size_t end = evenBoundary(n, parts, t + 1);
        const std::size_t stop = runBlocks(evenBoundary(n, parts, t), end, block, range, interrupt);
        stops[t] = stop < end ? stop : n;
    }, interrupt);
    return *std::min_element(stops, stops + parts);
}

namespace team_detail {

using Clock = std::chrono::steady_clock;

// How long a helper that has no pass polls for the next one before it
// sleeps, and how long the calling thread polls for the last parts of a pass
// before it sleeps. Waking a sleeping thread costs the waker about 10 us and
// the sleeper some tens of microseconds (more on a virtual machine), more
// than a product of a small solve, so helpers keep polling through the gaps
// between the passes of a solve (up to a few hundred microseconds where the
// assignments run between them) and between solves called one after
// another. The price: after its last pass every helper burns up to
// kIdlePoll of a core (on 13 cores, about 6 ms of CPU per solve).
constexpr std::chrono::microseconds kIdlePoll{500}, kFinishPoll{200};

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// The helper threads of a process, started when a team first needs them and
// kept until the library is unloaded or the process ends. One team at a time
// uses them. A pass publishes a ticket (its number and its count of parts);
// each part is claimed once, through its own flag, by whichever thread gets
// there first: helper t first tries part t (its range stays in that core's
// caches from pass to pass), then any part left. So a helper that is late,
// asleep or held up by another job holds up no part it has not claimed, and
// a pass never waits for a thread that is not running.
class Pool {
public:
    static constexpr int kMaxHelpers = kMaxParts - 1;

    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() {
        stop_.store(true, std::memory_order_seq_cst);
        const int started = started_.load(std::memory_order_relaxed);
        for (int t = 1; t <= started; ++t) wake(t, kMaxHelpers);
        for (int t = 1; t <= started; ++t) threads_[t].join();
    }

    bool tryAcquire() { return !busy_.exchange(true, std::memory_order_acquire); }
    void release() { busy_.store(false, std::memory_order_release); }

    // Starts helpers up to `count` (those not running yet) and returns the
    // number running: fewer when a thread cannot be started.
    int grow(int count) {
        count = std::min(count, kMaxHelpers);
        int started = started_.load(std::memory_order_relaxed);
        while (started < count) {
            const int t = started + 1;
            try {
                threads_[t] = std::thread([this, t] { serve(t); });
            } catch (...) {
                break;
            }
            started_.store(started = t, std::memory_order_release);
        }
        return std::min(count, started);
    }

    // part(t) for t in [0, parts), each once, by the calling thread and
    // helpers 1..helpers; returns when all are done.
    template <class Part>
    void run(int parts, int helpers, const Part& part) {
        job_ = [](const void* context, int t) { (*static_cast<const Part*>(context))(t); };
        context_ = &part;
        invited_.store(helpers, std::memory_order_relaxed);
        const std::uint64_t pass = ++pass_;
        ticket_.store(pass << 16 | std::uint64_t(parts), std::memory_order_seq_cst);
        wake(1, helpers);
        claimParts(pass, parts, 0);
        const Clock::time_point start = Clock::now();
        for (unsigned spin = 0;; ++spin) {
            if (finished(pass, parts)) return;
            if (spin % 64 == 63 && Clock::now() - start > kFinishPoll) break;
            relax();
        }
        std::unique_lock<std::mutex> hold(finishLock_);
        waiting_.store(true, std::memory_order_seq_cst);
        finished_.wait(hold, [&] { return finished(pass, parts); });
        waiting_.store(false, std::memory_order_relaxed);
    }

private:
    // A part's flag holds 2*pass while the part of that pass runs and
    // 2*pass + 1 once it is done.
    bool finished(std::uint64_t pass, int parts) const {
        for (int t = 0; t < parts; ++t)
            if (flags_[t].value.load(std::memory_order_seq_cst) != 2 * pass + 1) return false;
        return true;
    }

    // Claims and runs parts of pass `pass`: part `home` first, then any left.
    // A thread still holding an older ticket finds every flag of its parts
    // at least twice its pass and claims none.
    void claimParts(std::uint64_t pass, int parts, int home) {
        for (int k = 0; k < parts; ++k) {
            const int t = (home + k) % parts;
            std::uint64_t flag = flags_[t].value.load(std::memory_order_relaxed);
            if (flag >= 2 * pass ||
                !flags_[t].value.compare_exchange_strong(flag, 2 * pass, std::memory_order_acq_rel))
                continue;
            // the pass is still running (this part was not done), so job_
            // and context_ are its own
            job_(context_, t);
            flags_[t].value.store(2 * pass + 1, std::memory_order_seq_cst);
            if (waiting_.load(std::memory_order_seq_cst)) {
                const std::lock_guard<std::mutex> hold(finishLock_);
                finished_.notify_one();
            }
        }
    }

    // Helper t: waits for each next pass, polling, then asleep; takes part
    // in the passes it is invited to, after waking the helpers below it in
    // a binary tree (2t and 2t + 1), so that the calling thread wakes one.
    void serve(int t) {
        std::uint64_t seen = ticket_.load(std::memory_order_acquire) >> 16;
        Clock::time_point active = Clock::now();
        for (;;) {
            std::uint64_t v = 0;
            for (unsigned spin = 0;; ++spin) {
                v = ticket_.load(std::memory_order_seq_cst);
                if (v >> 16 != seen || stop_.load(std::memory_order_relaxed)) break;
                if (spin % 64 == 63 && Clock::now() - active > kIdlePoll) {
                    sleep(t, seen);
                    active = Clock::now();
                }
                relax();
            }
            if (stop_.load(std::memory_order_relaxed)) return;
            seen = v >> 16;
            const int invited = invited_.load(std::memory_order_relaxed);
            if (t > invited) continue;
            wake(2 * t, invited);
            wake(2 * t + 1, invited);
            claimParts(seen, int(v & 0xffff), t);
            active = Clock::now();
        }
    }

    void sleep(int t, std::uint64_t seen) {
        Slot& s = slots_[t];
        std::unique_lock<std::mutex> hold(s.lock);
        s.asleep.store(true, std::memory_order_seq_cst);
        s.wake.wait(hold, [&] {
            return ticket_.load(std::memory_order_seq_cst) >> 16 != seen || stop_.load(std::memory_order_seq_cst);
        });
        s.asleep.store(false, std::memory_order_relaxed);
    }

    // Wakes helper t (if t <= invited) when it sleeps; called after the
    // ticket or stop_ was stored.
    void wake(int t, int invited) {
        if (t > invited || t > started_.load(std::memory_order_acquire)) return;
        Slot& s = slots_[t];
        if (!s.asleep.load(std::memory_order_seq_cst)) return;
        { const std::lock_guard<std::mutex> hold(s.lock); }
        s.wake.notify_one();
    }

    struct alignas(64) Slot {
        std::mutex lock;
        std::condition_variable wake;
        std::atomic<bool> asleep{false};
    };
    struct alignas(64) Flag {
        std::atomic<std::uint64_t> value{0};
    };

    Slot slots_[kMaxParts];
    Flag flags_[kMaxParts];
    std::thread threads_[kMaxParts];
    std::atomic<int> started_{0};  // helpers 1..started_ run
    std::uint64_t pass_ = 0;       // the last pass (48 bits of the ticket, never wrapping)
    alignas(64) std::atomic<std::uint64_t> ticket_{0};  // pass << 16 | parts
    std::atomic<int> invited_{0};
    std::atomic<bool> waiting_{false}, stop_{false}, busy_{false};
    void (*job_)(const void*, int) = nullptr;
    const void* context_ = nullptr;
    std::mutex finishLock_;
    std::condition_variable finished_;
};

// The process's pool. A child made by fork has none of its parent's
// threads: it gets a pool of its own, the inherited one left untouched (its
// locks may be held by threads that are not there). Unloading the library or
// ending the process stops and joins the helpers, so no thread runs the
// library's code after it is gone.
struct PoolHolder {
    Pool* pool = nullptr;
#ifdef __linux__
    pid_t owner = 0;
#endif
    ~PoolHolder() {
#ifdef __linux__
        if (owner != getpid()) return;
#endif
        delete pool;
    }
};

inline Pool& pool() {
    static PoolHolder holder;
#ifdef __linux__
    const pid_t pid = getpid();
    if (holder.owner != pid) {
        holder.pool = nullptr;
        holder.owner = pid;
    }
#endif
    if (!holder.pool) holder.pool = new Pool;
    return *holder.pool;
}

}  // namespace team_detail

// A team for many short passes (the products of a solve, a few
// microseconds each), where starting threads for every pass would cost more
// than it saves: run(part) runs part(0), ..., part(parts - 1), each once, on
// the calling thread and on helper threads of the process (kept between
// teams, polling for a while between passes, then asleep), and returns when
// all are done. Part t usually runs on the same thread pass after pass, but
// any part may run on any of them: a part must depend only on t. While
// another team holds the helpers (a team made during another's life), and
// where no thread can be started, every part runs on the calling thread.
// Parts follow the rules of runParts. Not for use from several threads at once.
class Team {
public:
    explicit Team(int parts) : parts_(std::max(1, std::min(parts, kMaxParts))) {
        if (parts_ <= 1) return;
        team_detail::Pool& pool = team_detail::pool();
        if (!pool.tryAcquire()) return;
        pool_ = &pool;
        helpers_ = pool.grow(parts_ - 1);
    }
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;
    ~Team() {
        if (pool_) pool_->release();
    }

    int parts() const { return parts_; }
    // The helper threads the passes may use besides the calling thread.
    int helpers() const { return helpers_; }

    template <class Part>
    void run(const Part& part) {
        if (helpers_ == 0) {
            for (int t = 0; t < parts_; ++t) part(t);
            return;
        }
        pool_->run(parts_, helpers_, part);
    }

private:
    const int parts_;
    int helpers_ = 0;
    team_detail::Pool* pool_ = nullptr;  // while this team holds the helpers
};

}  // namespace parallel

#endif

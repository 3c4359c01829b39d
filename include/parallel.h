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
#include <cstdlib>
#include <mutex>
#include <thread>

#ifdef __linux__
#include <sched.h>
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

// A team of threads started once and handed many short passes (the products
// of a solve, a few microseconds each), where starting threads for every
// pass would cost more than it saves: run(part) runs part(0) on the calling
// thread and part(t) on the team's thread t, and returns when all have
// finished. Between passes a thread spins for some microseconds, then
// sleeps until the next pass. A thread that cannot be started leaves its
// part to the calling thread. Parts follow the rules of runParts.
class Team {
public:
    explicit Team(int parts) : parts_(std::max(1, std::min(parts, kMaxParts))) {
        for (int t = 1; t < parts_; ++t) {
            try {
                threads_[t] = std::thread([this, t] { work(t); });
                started_[t] = true;
                ++threads_started_;
            } catch (...) {
                // No thread for this part: run() runs it on the calling thread.
            }
        }
    }
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;
    ~Team() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            stop_ = true;
            generation_.fetch_add(1, std::memory_order_release);
        }
        wake_.notify_all();
        for (int t = 1; t < parts_; ++t)
            if (started_[t]) threads_[t].join();
    }

    int parts() const { return parts_; }

    template <class Part>
    void run(const Part& part) {
        if (parts_ <= 1) {
            part(0);
            return;
        }
        job_ = [](const void* context, int t) { (*static_cast<const Part*>(context))(t); };
        context_ = &part;
        pending_.store(threads_started_, std::memory_order_relaxed);
        {
            const std::lock_guard<std::mutex> hold(lock_);
            generation_.fetch_add(1, std::memory_order_release);
        }
        wake_.notify_all();
        part(0);
        for (int t = 1; t < parts_; ++t)
            if (!started_[t]) part(t);
        for (int spin = 0; spin < kSpins; ++spin)
            if (pending_.load(std::memory_order_acquire) == 0) return;
        std::unique_lock<std::mutex> wait(lock_);
        done_.wait(wait, [this] { return pending_.load(std::memory_order_acquire) == 0; });
    }

private:
    // About 20 microseconds of polling before a thread sleeps.
    static constexpr int kSpins = 20000;

    void work(int t) {
        unsigned long long seen = 0;
        for (;;) {
            bool next = false;
            for (int spin = 0; spin < kSpins && !next; ++spin)
                next = generation_.load(std::memory_order_acquire) != seen;
            if (!next) {
                std::unique_lock<std::mutex> wait(lock_);
                wake_.wait(wait, [&] { return generation_.load(std::memory_order_acquire) != seen; });
            }
            seen = generation_.load(std::memory_order_acquire);
            if (stop_) return;
            job_(context_, t);
            if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                const std::lock_guard<std::mutex> hold(lock_);
                done_.notify_one();
            }
        }
    }

    const int parts_;
    std::thread threads_[kMaxParts];
    bool started_[kMaxParts] = {};
    int threads_started_ = 0;
    std::mutex lock_;
    std::condition_variable wake_, done_;
    std::atomic<unsigned long long> generation_{0};
    std::atomic<int> pending_{0};
    bool stop_ = false;
    void (*job_)(const void*, int) = nullptr;
    const void* context_ = nullptr;
};

}  // namespace parallel

#endif

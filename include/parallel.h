// Passes over independent output ranges, split over threads. Host-free: the
// parts never call the host, allocate or throw; the caller checks and reports
// after the join, so errors are raised on the calling thread as in a
// single-thread run. Each part must compute its outputs by the same chain of
// operations whatever the split, so results do not depend on the thread count.
#ifndef PARALLEL_H
#define PARALLEL_H

#include "interrupt.h"

#include <algorithm>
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

// Runs range(begin, end) over [0, n) split into near-equal contiguous ranges,
// one per part, with at least `grain` items a part.
template <class Range>
void forRanges(std::size_t n, std::size_t grain, const Range& range,
               const Interrupt& interrupt = Interrupt::never()) {
    const int parts = partsFor(n, grain);
    runParts(parts, [&](int t) {
        range(evenBoundary(n, parts, t), evenBoundary(n, parts, t + 1));
    }, interrupt);
}

// Runs stop = range(begin, end) over [0, n) split as forRanges does, where a
// range returns end when it has handled all its items, or the position in
// [begin, end) where it stopped. Returns the smallest position where a range
// stopped, or n when none did: the stop of a single pass over [0, n), since
// every range before it ran to its end.
template <class Range>
std::size_t forRangesUntil(std::size_t n, std::size_t grain, const Range& range,
                           const Interrupt& interrupt = Interrupt::never()) {
    const int parts = partsFor(n, grain);
    std::size_t stops[kMaxParts];
    runParts(parts, [&](int t) {
        const std::size_t end = evenBoundary(n, parts, t + 1);
        const std::size_t stop = range(evenBoundary(n, parts, t), end);
        stops[t] = stop < end ? stop : n;
    }, interrupt);
    return *std::min_element(stops, stops + parts);
}

}  // namespace parallel

#endif

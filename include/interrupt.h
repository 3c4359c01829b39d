// The user's interrupt (Ctrl-C) as a long core sees it. Host-free: a core
// takes an Interrupt and asks it between pieces of work of a few milliseconds
// (a phase, an iteration, a chunk of columns), never per element; when it
// says yes, the core stops at once and returns a status saying so (its
// outputs are then unspecified):
//
//     Status refine(..., const Interrupt& interrupt = Interrupt::never()) {
//         for (int sweep = 0; sweep < maxSweeps; ++sweep) {
//             if (interrupt.requested()) return Status::interrupted;
//             ...
//         }
//     }
//
// On the thread that made it (the entry's, the calling thread) requested()
// asks the host through the check it was given; on any other thread (a part
// of parallel.h) it reads the flag that the calling thread sets once the host
// said yes, so workers never call the host. The entry raises the host's
// interrupt after the core has returned and its threads have joined
// (HostInterrupt, mex_interrupt.h). A unit test hands a core an Interrupt
// whose check says yes at its k-th call (tests/unit/countdown_interrupt.h).
#ifndef INTERRUPT_H
#define INTERRUPT_H

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>

class Interrupt {
public:
    // check(context) is asked on the constructing thread only; true: stop.
    using Check = bool (*)(void* context);

    Interrupt(Check check, void* context) : check_(check), context_(context) {}
    Interrupt(const Interrupt&) = delete;
    Interrupt& operator=(const Interrupt&) = delete;

    // An interrupt that never comes: the default of cores called without one.
    static const Interrupt& never() {
        static const Interrupt none(nullptr, nullptr);
        return none;
    }

    // Whether the call must stop. Once true, true on every thread.
    bool requested() const {
        if (stopped_.load(std::memory_order_relaxed)) return true;
        if (check_ && std::this_thread::get_id() == owner_ && check_(context_)) {
            stopped_.store(true, std::memory_order_relaxed);
            return true;
        }
        return false;
    }

    // Whether requested() can ever say yes (a thread that waits for others
    // polls only then).
    bool canStop() const { return check_ != nullptr; }

private:
    const Check check_;
    void* const context_;
    const std::thread::id owner_ = std::this_thread::get_id();
    mutable std::atomic<bool> stopped_{false};
};

// Entries of a simple pass (a load, a few operations, a store) between two
// polls: about a millisecond.
constexpr std::size_t kPollEntries = std::size_t(1) << 20;

// The end of the block of columns from `begin` (of n, column starts jc)
// holding about kPollEntries entries, one column at least: a loop over the
// columns of a compressed array asks the interrupt once per block, at no
// cost per column.
template <class Index>
int pollBlockEnd(const Index* jc, int begin, int n) {
    int lo = begin + 1, hi = n;  // the first column end past the limit, in [lo, hi]
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (std::size_t(jc[mid] - jc[begin]) < kPollEntries) lo = mid + 1;
        else hi = mid;
    }
    return n - begin > int(kPollEntries) ? std::min(lo, begin + int(kPollEntries)) : lo;
}

// Asks an interrupt once per `every` units of work, for a loop whose pieces
// may be of any size (a column of 3 entries or of 10^6):
//
//     WorkPoll poll(interrupt, kPollEntries);
//     for (std::size_t j = 0; j < n; ++j) {
//         if (poll.requested(m)) return Status::interrupted;
//         ... a column of m entries
//     }
//
// Until a yes, requested(work) is true only when the interrupt says so at a
// poll; a core stops at the first true.
class WorkPoll {
public:
    WorkPoll(const Interrupt& interrupt, std::size_t every)
        : interrupt_(interrupt), every_(every) {}

    bool requested(std::size_t work) {
        done_ += work;
        if (done_ < every_) return false;
        done_ = 0;
        return interrupt_.requested();
    }

private:
    const Interrupt& interrupt_;
    const std::size_t every_;
    std::size_t done_ = 0;
};

#endif

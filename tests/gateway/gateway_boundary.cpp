// The module boundary (mex_entry.h), the thread count (parallel.h) and the
// user's interrupt (mex_interrupt.h).
#include "gateway.h"
#include "mex_interrupt.h"
#include "parallel.h"

#include <chrono>
#include <limits>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

// throw(kind): raises from inside the module body what kind names.
GATEWAY_COMMAND(throw) {
    const std::string kind = gatewayString(prhs[0]);
    if (kind == "length_error") {
        std::vector<double> v;
        v.resize(std::numeric_limits<size_t>::max() / 4);  // longer than any vector
    } else if (kind == "runtime_error") {
        throw std::runtime_error("gateway failure");
    } else if (kind == "bad_alloc") {
        throw std::bad_alloc();
    } else {
        gatewayUnknown("exception kind", kind);
    }
}

// The threads a pass may use.
GATEWAY_COMMAND(max_threads) { plhs[0] = mxCreateDoubleScalar(parallel::maxThreads()); }

// wait_for_interrupt(seconds, threads): holds 64 MB and waits on `threads`
// parts (parallel.h) that poll the user's interrupt every millisecond; raises
// the host's interrupt when it comes, else returns 0 after `seconds`.
GATEWAY_COMMAND(wait_for_interrupt) {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration<double>(gatewayDouble(prhs[0]));
    std::vector<char> held(64 << 20, 1);
    HostInterrupt interrupt;
    parallel::runParts(gatewayInt(prhs[1]), [&](int) {
        while (!interrupt.requested() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }, interrupt);
    interrupt.raiseIfRequested();
    plhs[0] = mxCreateDoubleScalar(held[0] - 1);
}

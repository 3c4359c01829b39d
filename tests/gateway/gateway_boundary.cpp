// The module boundary (mex_entry.h) and the thread count (parallel.h).
#include "gateway.h"
#include "parallel.h"

#include <limits>
#include <new>
#include <stdexcept>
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

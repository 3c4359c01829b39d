// gbps = bench_read_bandwidth(megabytes, repeats): single-core memory-read
// bandwidth in GB/s, the best of `repeats` passes summing a buffer of the
// given size (much larger than the caches) with independent accumulators.
#include "mex.h"

#include <chrono>
#include <cstddef>
#include <vector>

static double sumBuffer(const double* p, size_t n) {
    double s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k) s[k] += p[i + k];
    for (; i < n; ++i) s[0] += p[i];
    return ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
}

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    const double mb = nrhs > 0 ? mxGetScalar(prhs[0]) : 1024;
    const int repeats = nrhs > 1 ? int(mxGetScalar(prhs[1])) : 5;
    const size_t n = size_t(mb * 1024 * 1024 / sizeof(double));
    std::vector<double> buffer(n, 1.0);
    double best = 1e300, sink = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        sink += sumBuffer(buffer.data(), n);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (t < best) best = t;
    }
    if (sink == 0) mexPrintf(" ");  // keeps the sums from being optimized away
    plhs[0] = mxCreateDoubleScalar(double(n * sizeof(double)) / best / 1e9);
}

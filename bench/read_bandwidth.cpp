// gbps = bench_read_bandwidth(megabytes, repeats, threads): memory-read
// bandwidth in GB/s, the best of `repeats` passes summing a buffer of the
// given size (much larger than the caches) with independent accumulators.
// With threads > 1 (default 1), each pass splits the buffer into that many
// contiguous slices summed at once on threads of their own (each slice first
// written by the thread that later reads it), and the pass is timed from
// before the threads start to after the last one ends: the all-core
// bandwidth a threaded pass can reach. GM_THREADS does not cap it.
#include "mex.h"
#include "parallel.h"

#include <chrono>
#include <cstddef>
#include <memory>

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
    const double t = nrhs > 2 ? mxGetScalar(prhs[2]) : 1;
    const int threads = t >= 1 && t <= parallel::kMaxParts ? int(t) : 1;
    const size_t n = size_t(mb * 1024 * 1024 / sizeof(double));
    std::unique_ptr<double[]> buffer(new double[n]);
    double* data = buffer.get();
    double sums[parallel::kMaxParts] = {};
    auto slice = [&](int part, size_t& begin, size_t& end) {
        begin = parallel::evenBoundary(n, threads, part);
        end = parallel::evenBoundary(n, threads, part + 1);
    };
    parallel::runParts(threads, [&](int part) {
        size_t b, e;
        slice(part, b, e);
        for (size_t i = b; i < e; ++i) data[i] = 1.0;
    });
    double best = 1e300, sink = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        parallel::runParts(threads, [&](int part) {
            size_t b, e;
            slice(part, b, e);
            sums[part] = sumBuffer(data + b, e - b);
        });
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (s < best) best = s;
        for (int part = 0; part < threads; ++part) sink += sums[part];
    }
    if (sink == 0) mexPrintf(" ");  // keeps the sums from being optimized away
    plhs[0] = mxCreateDoubleScalar(double(n * sizeof(double)) / best / 1e9);
}

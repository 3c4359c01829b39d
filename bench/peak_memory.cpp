// bytes = bench_peak_memory(f): how far the process's resident memory rose
// above its level before the call while f() ran (called with no output):
// the kernel's peak resident size is reset first (Linux, /proc/self/clear_refs).
#include "mex.h"

#include <cstdio>
#include <cstring>

// The value in kB of the /proc/self/status line starting with key, or -1.
static double statusKilobytes(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    double kb = -1;
    const size_t len = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (!std::strncmp(line, key, len)) {
            std::sscanf(line + len, "%lf", &kb);
            break;
        }
    std::fclose(f);
    return kb;
}

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    if (nrhs < 1 || mxGetClassID(prhs[0]) != mxFUNCTION_CLASS)
        mexErrMsgTxt("Usage: bytes = bench_peak_memory(f), f a function handle.");
    std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    if (!clear || std::fputs("5", clear) < 0 || std::fclose(clear) != 0)
        mexErrMsgTxt("Cannot reset the peak resident size.");
    const double before = statusKilobytes("VmRSS:");
    mxArray* f = const_cast<mxArray*>(prhs[0]);
    mexCallMATLAB(0, nullptr, 1, &f, "feval");
    const double peak = statusKilobytes("VmHWM:");
    if (before < 0 || peak < 0) mexErrMsgTxt("Cannot read /proc/self/status.");
    plhs[0] = mxCreateDoubleScalar(1024 * (peak - before));
}

// The steps of the solvers' loops timed alone, in seconds, at the thread
// count of GM_THREADS (the best of `runs` runs):
//   [t, parts] = bench_solver_steps('product', runs, W)
//       one product y = W*x of a solve (x uniform), and the threads it uses;
//       the row-wise copy is prepared once, before the runs
//   t = bench_solver_steps('prepare', runs, W)
//       preparing the products (the row-wise copy when they split)
//   [t, kernels, iterations] = bench_solver_steps('solve', runs, method, W, I12, n1, n2, options)
//       the module's whole solve (its inputs as mex_matching_solver takes
//       them, read and checked once, before the runs), from preparing the
//       products to the matching; kernels: the time of that run inside the
//       products, the softassign steps and the assignments (1 x 3)
// Inputs are not checked (but those of 'solve'): the benchmark passes what
// the module accepts.
#include "lower_affinity.h"
#include "mex.h"
#include "parallel.h"
#include "solver_call.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

using namespace solver_cores;

namespace {

using Clock = std::chrono::steady_clock;

// Adds the time of each kernel to its total.
class KernelTimer : public StepProbe {
public:
    void begin(Step) const override { start_ = Clock::now(); }
    void end(Step s) const override {
        totals_[int(s)] += std::chrono::duration<double>(Clock::now() - start_).count();
    }
    mutable double totals_[3] = {0, 0, 0};

private:
    mutable Clock::time_point start_;
};

template <class F>
double bestOf(int runs, const F& f) {
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        const Clock::time_point start = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    (void)nrhs;
    char which[32];
    mxGetString(prhs[0], which, sizeof(which));
    const int runs = int(mxGetScalar(prhs[1]));
    if (std::strcmp(which, "solve") == 0) {
        SolverCall call;
        readSolverCall(nrhs - 2, prhs + 2, call);
        double best = 1e300, iterations = 0;
        KernelTimer bestTimer;
        for (int r = 0; r < runs; ++r) {
            KernelTimer timer;
            call.options.probe = &timer;
            const Clock::time_point start = Clock::now();
            call.options.threads = parallel::maxThreads();
            const LowerAffinity<mwIndex> affinity(call.n12, call.pr, call.ir, call.jc,
                                                  call.options.threads, call.method->method == Method::ipfp);
            const Result result = solve(call.method->method, affinity, call.problem, call.options);
            const double t = std::chrono::duration<double>(Clock::now() - start).count();
            if (t < best) {
                best = t;
                bestTimer.totals_[0] = timer.totals_[0];
                bestTimer.totals_[1] = timer.totals_[1];
                bestTimer.totals_[2] = timer.totals_[2];
            }
            iterations = double(result.objective.size());
        }
        plhs[0] = mxCreateDoubleScalar(best);
        if (nlhs > 1) {
            plhs[1] = mxCreateDoubleMatrix(1, 3, mxREAL);
            std::copy(bestTimer.totals_, bestTimer.totals_ + 3, mxGetPr(plhs[1]));
        }
        if (nlhs > 2) plhs[2] = mxCreateDoubleScalar(iterations);
        return;
    }
    const mxArray* W = prhs[2];
    const int n = int(mxGetM(W));
    const double* pr = mxGetPr(W);
    const mwIndex* ir = mxGetIr(W);
    const mwIndex* jc = mxGetJc(W);
    double t = 0, parts = 1;
    if (std::strcmp(which, "product") == 0) {
        const LowerAffinity<mwIndex> affinity(n, pr, ir, jc, parallel::maxThreads());
        std::vector<double> x(size_t(n), 1.0 / n), y(x.size());
        t = bestOf(runs, [&] { affinity.multiply(x.data(), y.data()); });
        parts = affinity.gather().parts();
    } else if (std::strcmp(which, "prepare") == 0) {
        t = bestOf(runs, [&] { const LowerAffinity<mwIndex> a(n, pr, ir, jc, parallel::maxThreads()); });
    }
    plhs[0] = mxCreateDoubleScalar(t);
    if (nlhs > 1) plhs[1] = mxCreateDoubleScalar(parts);
}

// t = bench_operator_steps(which, runs, x, W, ...): the time of each step of
// the operator products, in seconds, the best of `runs` calls for each step.
//   bench_operator_steps('constrained', runs, x, W, P)   steps of K*W*K*x
//   bench_operator_steps('projected', runs, x, W, C, R)  steps of P*W*P*x
// t has one entry per ProductStep, in the enum's order, each summed over the
// step's applications within one product. Inputs are not checked: the
// benchmark passes what the modules accept.
#include "mex.h"
#include "mex_sparse_arrays.h"
#include "operator_products.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSteps = int(ProductStep::subtractCw) + 1;

// Adds the time since the previous step to the step that just ended.
struct StepTimer {
    std::vector<double>* times;
    Clock::time_point* last;
    void operator()(ProductStep step) const {
        const Clock::time_point now = Clock::now();
        (*times)[int(step)] += std::chrono::duration<double>(now - *last).count();
        *last = now;
    }
};

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    (void)nrhs;
    char* which = mxArrayToString(prhs[0]);
    const bool constrained = std::strcmp(which, "constrained") == 0;
    mxFree(which);
    const int runs = int(mxGetScalar(prhs[1]));
    const mxArray* x = prhs[2];
    const mxArray* W = prhs[3];
    std::vector<double> best(kSteps, 1e300);
    for (int r = 0; r < runs; ++r) {
        std::vector<double> times(kSteps, 0.0);
        Clock::time_point last = Clock::now();
        const StepTimer timer{&times, &last};
        if (constrained) {
            const mxArray* P = prhs[4];
            const mxArray* B = mxGetField(P, 0, "B");
            const size_t b = mxGetM(B), c = mxGetN(B);
            std::vector<double> xc(mxGetPr(x), mxGetPr(x) + c), y(c), t(c), u(c), v(b), w(b);
            last = Clock::now();
            compute_KWKx(xc.data(), y.data(), t.data(), u.data(), v.data(), w.data(),
                         sparseArrays(W), sparseArrays(B), sparseArrays(mxGetField(P, 0, "Ainv")),
                         mxGetPr(mxGetField(P, 0, "L1")), mxGetPr(mxGetField(P, 0, "L2")), int(b),
                         int(c), timer);
        } else {
            const mxArray* C = prhs[4];
            const size_t n = mxGetM(W), m = mxGetN(C);
            std::vector<double> y(n), p(n), q(n), g(m), z1(m), w1(m), h(m), z2(m), w2(m);
            last = Clock::now();
            compute_PWPx(mxGetPr(x), y.data(), g.data(), z1.data(), w1.data(), p.data(), q.data(),
                         h.data(), z2.data(), w2.data(), sparseArrays(W), sparseArrays(C),
                         sparseArrays(prhs[5]), int(n), int(m), timer);
        }
        for (int s = 0; s < kSteps; ++s) best[s] = std::min(best[s], times[s]);
    }
    plhs[0] = mxCreateDoubleMatrix(1, kSteps, mxREAL);
    std::copy(best.begin(), best.end(), mxGetPr(plhs[0]));
}

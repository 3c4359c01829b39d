// [X, x, iterations, objective] = mex_matching_solver(method, W, I12, n1, n2, options):
// the whole solve of a solver of solvers/ (match_spectral, match_ipfp,
// match_rrwm, match_graduated_assignment, which call it), from the checks of
// the problem and the options (solver_call.h: the solvers' own errors and
// messages) to the matching. method is 'spectral', 'ipfp', 'rrwm' or
// 'graduated_assignment' (any other name fails an assertion); options is
// optional. The loop stops at the user's interrupt (Ctrl-C), polled once per
// iteration. Soft scores that overflow to NaN raise
//   graph_matching:solver:badOption  "<solver>: the soft scores overflowed to NaN: ..."
// opts = mex_matching_solver(method): the method's default options.
#include "lower_affinity.h"
#include "mex.h"
#include "mex_assert.h"
#include "mex_entry.h"
#include "mex_interrupt.h"
#include "parallel.h"
#include "solver_call.h"
#include "solver_loops.h"

#include <algorithm>
#include <vector>

using namespace solver_cores;

enum { IN_METHOD, IN_W, IN_I12, IN_N1, IN_N2, IN_OPTIONS };
enum { OUT_X, OUT_SCORES, OUT_ITERATIONS, OUT_OBJECTIVE, N_OUT };

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    ASSERT(nlhs<=N_OUT);
    if (nrhs == 1) {  // the method's default options
        const MethodName* method = methodNamed(prhs[IN_METHOD]);
        ASSERT(method!=nullptr);
        plhs[0] = defaultOptions(*method);
        return;
    }
    SolverCall call;
    readSolverCall(nrhs, prhs, call);
    call.options.threads = parallel::maxThreads();
    const LowerAffinity<mwIndex> affinity(call.n12, call.pr, call.ir, call.jc, call.options.threads,
                                         call.method->method == Method::ipfp);
    HostInterrupt interrupt;
    const Result r = solve(call.method->method, affinity, call.problem, call.options, interrupt);
    interrupt.raiseIfRequested();  // Ctrl-C: the call ends here
    if (r.status == SolveStatus::nanScores)
        mexErrMsgIdAndTxt("graph_matching:solver:badOption",
                          "%s: the soft scores overflowed to NaN: no matching (an option too large for this W)",
                          call.method->solver);

    auto column = [](const std::vector<double>& v) {
        mxArray* a = mxCreateUninitNumericMatrix(v.size(), 1, mxDOUBLE_CLASS, mxREAL);
        std::copy(v.begin(), v.end(), mxGetPr(a));
        return a;
    };
    plhs[OUT_X] = column(r.X);
    if (nlhs > OUT_SCORES) plhs[OUT_SCORES] = column(r.x);
    if (nlhs > OUT_ITERATIONS) plhs[OUT_ITERATIONS] = mxCreateDoubleScalar(double(r.objective.size()));
    if (nlhs > OUT_OBJECTIVE) plhs[OUT_OBJECTIVE] = column(r.objective);
}

MEX_ENTRY(entry)

// [t, threads] = bench_affinity_passes(F1, G1, F2, G2, F12, I12, E12, params, options):
// the times, in seconds, of one construction of W at the thread count that
// GM_THREADS gives (threads: the most a pass may use, parallel::maxThreads),
// without Octave's copy of the returned arrays:
//   t(1)  the module's own work: mex_build_affinity's entry with one output,
//         its W destroyed instead of returned;
//   t(2:8) the passes on buffers allocated and faulted in beforehand:
//         counting (with the work estimate, the check and the column starts),
//         pattern with the node products, values, the two entry tables,
//         the marginals D1 and D2 (on the calling thread), the division by
//         D1, the joint division by D1 and D2.
// Expects valid input (affinity_inputs.h).
#include "mex.h"
#include "affinity_inputs.h"

// The module's entry under another name.
#define mexFunction buildAffinityEntry
#include "mex_build_affinity.cpp"
#undef mexFunction

#include "affinity_parallel.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Seconds since the previous lap (or the start).
class Laps {
public:
    double lap() {
        const Clock::time_point now = Clock::now();
        const double t = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return t;
    }

private:
    Clock::time_point last_ = Clock::now();
};

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    std::vector<double> times;
    {
        mxArray* out[1] = {nullptr};
        Laps laps;
        buildAffinityEntry(1, out, nrhs, prhs);
        times.push_back(laps.lap());
        mxDestroyArray(out[0]);
    }

    const AffinityInputs in = readAffinityInputs(nrhs, prhs);
    const AffinityGraphs<mwIndex> g{in.G1ir, in.G1jc, in.G2ir, in.G2jc, in.m1, in.E12, in.I12.data(), in.n12};
    const AffinityFeatures x{in.F1, in.F2, in.F12, in.fG, in.n1, in.n2, in.nF, in.nF12};
    const int n12 = in.n12;
    std::vector<double> work(std::size_t(n12) + 1);
    std::vector<mwIndex> jc(std::size_t(n12) + 1);
    Laps laps;
    traversalWork(g, work.data());
    countColumnsSplit(g, work.data(), jc.data() + 1);
    const PatternCheck check = firstFault(jc.data() + 1, n12);
    if (!check.rowsInRange || !check.rowsIncrease) mexErrMsgTxt("Invalid candidate numbers.");
    const std::size_t nnz = std::size_t(columnStartsFromCounts(jc.data(), n12));
    times.push_back(laps.lap());

    std::vector<mwIndex> ir(nnz);
    std::vector<double> pr(nnz), P(static_cast<std::size_t>(n12));
    std::vector<std::int32_t> nodes(4 * nnz), positions(2 * nnz);
    std::vector<double> D1(std::size_t(in.n1) * std::size_t(in.n1));
    std::vector<double> D2(std::size_t(in.n2) * std::size_t(in.n2));
    laps.lap();
    writePatternSplit(g, work.data(), jc.data(), ir.data(), x, P.data());
    times.push_back(laps.lap());
    fillValuesSplit(valuePassFor<mwIndex>(in.cliqueMode), x, in.I12.data(), n12, P.data(), jc.data(),
                    ir.data(), pr.data());
    times.push_back(laps.lap());
    writeEntryNodesSplit(in.I12.data(), n12, jc.data(), ir.data(), nnz, nodes.data());
    writeEntryPositionsSplit(n12, jc.data(), ir.data(), nnz, positions.data());
    times.push_back(laps.lap());
    const AffinityMatrix<mwIndex> W{pr.data(), ir.data(), jc.data(), in.I12.data(), n12};
    computeMarginals(W, 0, in.n1, 0, in.n1, D1.data());
    computeMarginals(W, 1, in.n2, 0, in.n2, D2.data());
    times.push_back(laps.lap());
    divideByMarginalsSplit(W, 0, in.n1, D1.data());
    times.push_back(laps.lap());
    divideByJointMarginalsSplit(W, in.n1, D1.data(), in.n2, D2.data());
    times.push_back(laps.lap());

    plhs[0] = mxCreateDoubleMatrix(1, times.size(), mxREAL);
    std::copy(times.begin(), times.end(), mxGetPr(plhs[0]));
    if (nlhs > 1) plhs[1] = mxCreateDoubleScalar(parallel::maxThreads());
}

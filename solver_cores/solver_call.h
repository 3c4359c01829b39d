// The inputs of a solve, (method, W, I12, n1, n2) and optionally options,
// read and checked as the solvers of solvers/ take them, before anything
// depends on them; and the options of every method with their defaults.
// Every check of the problem and the options raises the solvers' own error,
// identifier graph_matching:solver:badInput or :badOption, with the message
// "<solver>: <what was expected>" (the host puts the module's name in front;
// the solvers take it off). The method name, which only a direct caller can
// get wrong, is an assertion. Shared by the module and the benchmark's
// helper.
#ifndef SOLVER_CALL_H
#define SOLVER_CALL_H

#include "lower_affinity.h"
#include "mex.h"
#include "mex_assert.h"
#include "mex_util.h"
#include "solver_loops.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace solver_cores {

// The kinds of option value: a positive integer, a finite real above 0, of
// at least 0, in [0, 1], above 1; [] or n12 finite values of at least 0.
enum class Kind { count, positive, nonnegative, fraction, growth, start };

struct OptionSpec {
    const char* key;
    double value;  // the default ([] for start)
    Kind kind;
    double Options::*field;  // null for start (x0)
};

inline const OptionSpec kSpectralOptions[] = {
    {"maxIter", 1000, Kind::count, &Options::maxIter},
    {"tol", 1e-9, Kind::nonnegative, &Options::tol},
};
inline const OptionSpec kIpfpOptions[] = {
    {"maxIter", 100, Kind::count, &Options::maxIter},
    {"tol", 1e-9, Kind::nonnegative, &Options::tol},
    {"x0", 0, Kind::start, nullptr},
};
inline const OptionSpec kRrwmOptions[] = {
    {"maxIter", 100, Kind::count, &Options::maxIter},
    {"tol", 1e-5, Kind::nonnegative, &Options::tol},
    {"restart", 0.8, Kind::fraction, &Options::restart},
    {"inflation", 30, Kind::positive, &Options::inflation},
    {"sinkhornTol", 1e-6, Kind::nonnegative, &Options::sinkhornTol},
    {"sinkhornIter", 100, Kind::count, &Options::sinkhornIter},
};
inline const OptionSpec kGraduatedAssignmentOptions[] = {
    {"betaStart", 0.5, Kind::positive, &Options::betaStart},
    {"betaRate", 1.075, Kind::growth, &Options::betaRate},
    {"betaMax", 30, Kind::positive, &Options::betaMax},
    {"innerIter", 4, Kind::count, &Options::innerIter},
    {"innerTol", 1e-3, Kind::nonnegative, &Options::innerTol},
    {"sinkhornTol", 1e-3, Kind::nonnegative, &Options::sinkhornTol},
    {"sinkhornIter", 30, Kind::count, &Options::sinkhornIter},
};

struct MethodName {
    const char* name;    // as the module takes it
    const char* solver;  // the solver function, named in its errors
    Method method;
    const OptionSpec* options;
    int optionCount;
};
inline const MethodName kMethods[] = {
    {"spectral", "match_spectral", Method::spectral, kSpectralOptions, 2},
    {"ipfp", "match_ipfp", Method::ipfp, kIpfpOptions, 3},
    {"rrwm", "match_rrwm", Method::rrwm, kRrwmOptions, 6},
    {"graduated_assignment", "match_graduated_assignment", Method::graduatedAssignment,
     kGraduatedAssignmentOptions, 7},
};

// The method named by the host string a (a name with a NUL inside matches
// none), or null.
inline const MethodName* methodNamed(const mxArray* a) {
    char name[32];
    if (!mxIsChar(a) || mxGetNumberOfElements(a) >= sizeof(name)) return nullptr;
    mxGetString(a, name, sizeof(name));
    for (const MethodName& m : kMethods)
        if (std::strcmp(name, m.name) == 0 && std::strlen(name) == mxGetNumberOfElements(a)) return &m;
    return nullptr;
}

// Raises the solver's error `id` with the message "<solver>: <format ...>".
[[noreturn]] inline void solverError(const char* id, const MethodName& m, const char* format, ...) {
    char text[1024];
    int used = std::snprintf(text, sizeof(text), "%s: ", m.solver);
    va_list args;
    va_start(args, format);
    std::vsnprintf(text + used, sizeof(text) - std::size_t(used), format, args);
    va_end(args);
    mexErrMsgIdAndTxt(id, "%s", text);
    std::abort();  // not reached: the host does not return from the error
}

// Octave's isnumeric (double, single and the integer classes, full or
// sparse) and isreal.
inline bool isRealNumeric(const mxArray* a) { return a && mxIsNumeric(a) && !mxIsComplex(a); }

// The elements of the numeric a as doubles, in storage order (a sparse a
// with its zeros). The offset -0 leaves every value as it is, -0 included.
inline std::vector<double> doubles(const mxArray* a) {
    std::vector<double> v;
    if (mxIsSparse(a)) {
        v.assign(mxGetNumberOfElements(a), 0.0);
        const double* pr = mxGetPr(a);
        const mwIndex* ir = mxGetIr(a);
        const mwIndex* jc = mxGetJc(a);
        const std::size_t m = mxGetM(a), cols = mxGetN(a);
        for (std::size_t j = 0; j < cols; ++j)
            for (mwIndex k = jc[j]; k < jc[j + 1]; ++k) v[std::size_t(ir[k]) + m * j] = pr[k];
        return v;
    }
    const bool numeric = readHostElements<mxDOUBLE_CLASS, mxSINGLE_CLASS, mxINT8_CLASS, mxUINT8_CLASS, mxINT16_CLASS,
                                          mxUINT16_CLASS, mxINT32_CLASS, mxUINT32_CLASS, mxINT64_CLASS,
                                          mxUINT64_CLASS>(a, v, -0.0);
    if (!numeric) ERROR_HERE;  // not numeric: the callers test first
    return v;
}

// A real numeric scalar, its value in v, finite.
inline bool finiteScalar(const mxArray* a, double& v) {
    if (!isRealNumeric(a) || mxGetNumberOfElements(a) != 1) return false;
    v = doubles(a)[0];
    return std::isfinite(v);
}

inline bool isCount(const mxArray* a, double& v) {
    return finiteScalar(a, v) && v >= 1 && v == std::floor(v);
}

struct SolverCall {
    const MethodName* method = nullptr;
    Problem problem;
    Options options;
    std::vector<double> x0;  // ipfp's start, when given
    int n12 = 0;
    const double* pr = nullptr;  // W's arrays
    const mwIndex* ir = nullptr;
    const mwIndex* jc = nullptr;
};

// The method's default options as a 1 x 1 struct, in the order of its table.
inline mxArray* defaultOptions(const MethodName& m) {
    std::vector<const char*> keys;
    for (int k = 0; k < m.optionCount; ++k) keys.push_back(m.options[k].key);
    mxArray* s = mxCreateStructMatrix(1, 1, m.optionCount, keys.data());
    for (int k = 0; k < m.optionCount; ++k) {
        const OptionSpec& o = m.options[k];
        mxSetFieldByNumber(s, 0, k, o.kind == Kind::start ? mxCreateDoubleMatrix(0, 0, mxREAL)
                                                          : mxCreateDoubleScalar(o.value));
    }
    return s;
}

// Option `o`'s value a checked (false: the error's requirement text in
// requirement) and stored into call.
inline bool readOption(const OptionSpec& o, const mxArray* a, SolverCall& call, std::string& requirement) {
    double v = 0;
    switch (o.kind) {
        case Kind::count:
            requirement = "a positive integer";
            if (!isCount(a, v)) return false;
            break;
        case Kind::positive:
            requirement = "a finite real scalar above 0";
            if (!(finiteScalar(a, v) && v > 0)) return false;
            break;
        case Kind::nonnegative:
            requirement = "a finite real scalar of at least 0";
            if (!(finiteScalar(a, v) && v >= 0)) return false;
            break;
        case Kind::fraction:
            requirement = "a real scalar in [0, 1]";
            if (!(finiteScalar(a, v) && v >= 0 && v <= 1)) return false;
            break;
        case Kind::growth:
            requirement = "a finite real scalar above 1";
            if (!(finiteScalar(a, v) && v > 1)) return false;
            break;
        case Kind::start: {
            requirement = "[] or a vector of n12 = " + std::to_string(call.n12) +
                          " finite values of at least 0";
            if (!a || !mxIsNumeric(a)) return false;
            if (mxIsEmpty(a)) return true;  // the uniform start
            if (mxIsComplex(a) || mxGetNumberOfDimensions(a) != 2 || (mxGetM(a) != 1 && mxGetN(a) != 1) ||
                mxGetNumberOfElements(a) != std::size_t(call.n12))
                return false;
            call.x0 = doubles(a);
            for (double e : call.x0)
                if (!(std::isfinite(e) && e >= 0)) return false;
            call.options.x0 = call.x0.data();
            return true;
        }
    }
    call.options.*o.field = v;
    return true;
}

// Reads the nrhs inputs (method, W, I12, n1, n2[, options]) into call.
inline void readSolverCall(int nrhs, const mxArray* const* in, SolverCall& call) {
    ASSERT(nrhs>=5);
    call.method = methodNamed(in[0]);
    ASSERT(call.method!=nullptr);
    const MethodName& m = *call.method;
    const char* badInput = "graph_matching:solver:badInput";
    const char* badOption = "graph_matching:solver:badOption";
    if (nrhs > 6) solverError(badInput, m, "too many inputs: W, I12, n1, n2 and options");
    const mxArray* W = in[1];
    const mxArray* I12 = in[2];

    double n1 = 0, n2 = 0;
    if (!(isCount(in[3], n1) && isCount(in[4], n2)))
        solverError(badInput, m, "the graph sizes n1 and n2 must be positive integers");
    if (n1 > INT_MAX || n2 > INT_MAX)
        solverError(badInput, m, "the graph sizes n1 and n2 must be at most %d", INT_MAX);
    Problem& p = call.problem;
    p.n1 = int(n1);
    p.n2 = int(n2);
    if (!(isRealNumeric(I12) && mxGetNumberOfDimensions(I12) == 2 && mxGetN(I12) == 2))
        solverError(badInput, m, "the candidate list I12 must be a real n12 x 2 array");
    const std::size_t n12 = mxGetM(I12);
    ASSERT(n12<=size_t(INT_MAX));
    call.n12 = int(n12);
    const std::vector<double> pairs = doubles(I12);
    p.node1.resize(n12);
    p.node2.resize(n12);
    std::vector<std::size_t> cells(n12);
    for (std::size_t k = 0; k < n12; ++k) {
        const double a = pairs[k], b = pairs[k + n12];
        if (!(a == std::floor(a) && b == std::floor(b) && a >= 1 && a <= n1 && b >= 1 && b <= n2))
            solverError(badInput, m,
                        "every row of I12 must hold a node of graph 1 (1..n1) and a node of graph 2 (1..n2)");
        p.node1[k] = int(a) - 1;
        p.node2[k] = int(b) - 1;
        cells[k] = std::size_t(p.node1[k]) + std::size_t(p.n1) * std::size_t(p.node2[k]);
    }
    std::sort(cells.begin(), cells.end());
    if (std::adjacent_find(cells.begin(), cells.end()) != cells.end())
        solverError(badInput, m, "I12 lists a candidate pair twice");
    if (!(mxIsSparse(W) && mxIsDouble(W) && !mxIsComplex(W) && mxGetM(W) == n12 && mxGetN(W) == n12))
        solverError(badInput, m, "W must be a real sparse double n12 x n12 matrix (n12 = %d candidates)",
                    call.n12);
    call.pr = mxGetPr(W);
    call.ir = mxGetIr(W);
    call.jc = mxGetJc(W);
    bool finite = true;
    const Storage storage = lowerStorage(call.n12, call.pr, call.ir, call.jc, finite);
    if (storage == Storage::aboveDiagonal)
        solverError(badInput, m, "W must be stored as its lower triangle (tril): it holds entries above the diagonal");
    ASSERT(storage==Storage::lower);  // rows ascending within each column, as the host keeps them
    if (!finite) solverError(badInput, m, "W must hold finite values: it holds NaN or Inf");

    // The options: the defaults, then those given (a struct; [] for none).
    for (int k = 0; k < m.optionCount; ++k)
        if (m.options[k].field) call.options.*m.options[k].field = m.options[k].value;
    const mxArray* given = nrhs > 5 ? in[5] : nullptr;
    if (!given || (mxIsNumeric(given) && mxIsEmpty(given))) return;
    if (!(mxIsStruct(given) && mxGetNumberOfElements(given) == 1))
        solverError(badOption, m, "options must be a scalar struct");
    for (int f = 0; f < mxGetNumberOfFields(given); ++f) {
        const char* name = mxGetFieldNameByNumber(given, f);
        bool known = false;
        std::string keys;
        for (int k = 0; k < m.optionCount; ++k) {
            known = known || std::strcmp(name, m.options[k].key) == 0;
            keys += (k ? ", " : "") + std::string(m.options[k].key);
        }
        if (!known) solverError(badOption, m, "unknown option '%s' (known: %s)", name, keys.c_str());
    }
    for (int k = 0; k < m.optionCount; ++k) {
        const OptionSpec& o = m.options[k];
        const int f = mxGetFieldNumber(given, o.key);
        if (f < 0) continue;
        std::string requirement;
        if (!readOption(o, mxGetFieldByNumber(given, 0, f), call, requirement))
            solverError(badOption, m, "option '%s' must be %s", o.key, requirement.c_str());
    }
    if (m.method == Method::graduatedAssignment && call.options.betaMax < call.options.betaStart)
        solverError(badOption, m, "option 'betaMax' must be at least betaStart (%g)", call.options.betaStart);
}

}  // namespace solver_cores

#endif

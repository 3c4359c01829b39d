// Compressed-sparse-column bookkeeping, index conversion, integer ranges and
// lines, and vector arithmetic. A command with a host-index and an int form
// takes 'host' or 'int' first; indices and counts come as doubles.
#include "gateway.h"
#include "mex_math.h"
#include "mex_util.h"

#include <string>
#include <vector>

// Calls f with a value of the index type the form names.
template <class F>
static void withIndexForm(const mxArray* form, F&& f) {
    const std::string name = gatewayString(form);
    if (name == "host") f(mwIndex());
    else if (name == "int") f(int());
    else gatewayUnknown("index form", name);
}

// readSparse(kind, A) with kind 'double', 'logical' or 'int': struct of the
// values, row indices and column starts handed out (as double columns) and the sizes.
GATEWAY_COMMAND(readSparse) {
    const std::string kind = gatewayString(prhs[0]);
    const char* fields[] = {"values", "ir", "jc", "m", "n"};
    plhs[0] = mxCreateStructMatrix(1, 1, 5, fields);
    auto describe = [&](const auto* pr, const auto* ir, const auto* jc, auto m, auto n) {
        const size_t nnz = size_t(jc[n]);
        mxSetField(plhs[0], 0, "values", gatewayColumn(pr, nnz));
        mxSetField(plhs[0], 0, "ir", gatewayColumn(ir, nnz));
        mxSetField(plhs[0], 0, "jc", gatewayColumn(jc, size_t(n) + 1));
        mxSetField(plhs[0], 0, "m", mxCreateDoubleScalar(double(m)));
        mxSetField(plhs[0], 0, "n", mxCreateDoubleScalar(double(n)));
    };
    if (kind == "int") {
        double* pr;
        int *ir, *jc, m, n;
        readSparse(prhs[1], &pr, &ir, &jc, &m, &n);
        describe(pr, ir, jc, m, n);
        mxFree(ir);
        mxFree(jc);
    } else {
        mwIndex *ir, *jc;
        mwSize m, n;
        if (kind == "double") {
            double* pr;
            readSparse(prhs[1], &pr, &ir, &jc, &m, &n);
            describe(pr, ir, jc, m, n);
        } else if (kind == "logical") {
            bool* pr;
            readSparse(prhs[1], &pr, &ir, &jc, &m, &n);
            describe(pr, ir, jc, m, n);
        } else {
            gatewayUnknown("readSparse kind", kind);
        }
    }
}

// [jc, placed] = compute_j2Jc(form, j, ncols); placed only from the host form.
GATEWAY_COMMAND(compute_j2Jc) {
    withIndexForm(prhs[0], [&](auto t) {
        using Index = decltype(t);
        const std::vector<Index> j = gatewayVector<Index>(prhs[1]);
        const int ncols = gatewayInt(prhs[2]);
        std::vector<Index> jc(ncols + 1, Index(-7));
        if constexpr (std::is_same_v<Index, int>) {
            compute_j2Jc(jc.data(), j.data(), ncols, int(j.size()));
        } else {
            const mwSize placed = compute_j2Jc(jc.data(), j.data(), mwSize(ncols), mwSize(j.size()));
            if (nlhs > 1) plhs[1] = mxCreateDoubleScalar(double(placed));
        }
        plhs[0] = gatewayColumn(jc, jc.size());
    });
}

// [ir, jc] = fill_irjc_from_ind(form, ind, m, n)
GATEWAY_COMMAND(fill_irjc_from_ind) {
    withIndexForm(prhs[0], [&](auto t) {
        using Index = decltype(t);
        const std::vector<Index> ind = gatewayVector<Index>(prhs[1]);
        const int m = gatewayInt(prhs[2]), n = gatewayInt(prhs[3]);
        std::vector<Index> ir(ind.size()), jc(n + 1);
        using Size = std::conditional_t<std::is_same_v<Index, int>, int, mwSize>;
        fill_irjc_from_ind(ind.data(), ir.data(), jc.data(), Size(ind.size()), Size(m), Size(n));
        plhs[0] = gatewayColumn(ir, ir.size());
        if (nlhs > 1) plhs[1] = gatewayColumn(jc, jc.size());
    });
}

// sparseSorted(form, ir, j, values, m, n), or with 'value' after the form a
// single value for every entry: sparseSorted(form, 'value', ir, j, value, m, n).
GATEWAY_COMMAND(sparseSorted) {
    const bool single = mxIsChar(prhs[1]);
    const mxArray** args = prhs + (single ? 2 : 1);
    withIndexForm(prhs[0], [&](auto t) {
        using Index = decltype(t);
        using Size = std::conditional_t<std::is_same_v<Index, int>, int, mwSize>;
        const std::vector<Index> ir = gatewayVector<Index>(args[0]), j = gatewayVector<Index>(args[1]);
        const Size m = gatewayInt(args[3]), n = gatewayInt(args[4]), nnz = Size(ir.size());
        if (single)
            plhs[0] = sparseSorted(ir.data(), j.data(), gatewayDouble(args[2]), m, n, nnz);
        else
            plhs[0] = sparseSorted(ir.data(), j.data(), gatewayVector<double>(args[2]).data(), m, n, nnz);
    });
}

GATEWAY_COMMAND(sparse2full) {
    std::vector<double> v;
    sparse2full(prhs[0], v);
    plhs[0] = gatewayColumn(v, v.size());
}

// [I, J] = ind2sub(form, ind, m, n)
GATEWAY_COMMAND(ind2sub) {
    withIndexForm(prhs[0], [&](auto t) {
        using Index = decltype(t);
        using Size = std::conditional_t<std::is_same_v<Index, int>, int, mwSize>;
        const std::vector<Index> ind = gatewayVector<Index>(prhs[1]);
        std::vector<Index> I(ind.size()), J(ind.size());
        ind2sub(ind.data(), I.data(), J.data(), Size(gatewayInt(prhs[2])), Size(gatewayInt(prhs[3])),
                Size(ind.size()));
        plhs[0] = gatewayColumn(I, I.size());
        if (nlhs > 1) plhs[1] = gatewayColumn(J, J.size());
    });
}

// set_enum(a, b, reverse), starting from a vector of three sevens.
GATEWAY_COMMAND(set_enum) {
    std::vector<int> v(3, 7);
    set_enum(v, gatewayInt(prhs[0]), gatewayInt(prhs[1]), mxGetScalar(prhs[2]) != 0);
    plhs[0] = gatewayColumn(v, v.size());
}

// [X, Y] = intline2(x1, y1, x2, y2, X0, Y0): X and Y start as X0 and Y0.
GATEWAY_COMMAND(intline2) {
    std::vector<int> X = gatewayVector<int>(prhs[4]), Y = gatewayVector<int>(prhs[5]);
    intline2(gatewayInt(prhs[0]), gatewayInt(prhs[1]), gatewayInt(prhs[2]), gatewayInt(prhs[3]), X, Y);
    plhs[0] = gatewayColumn(X, X.size());
    if (nlhs > 1) plhs[1] = gatewayColumn(Y, Y.size());
}

// vector_math(op, ...): the vector arithmetic on double arguments. Ops taking
// an element type ('double' or 'int') have it second.
GATEWAY_COMMAND(vector_math) {
    const std::string op = gatewayString(prhs[0]);
    auto vec = [&](int k) { return gatewayVector<double>(prhs[k]); };
    auto ints = [&](int k) { return gatewayVector<int>(prhs[k]); };
    const bool isInt = nrhs > 1 && mxIsChar(prhs[1]) && gatewayString(prhs[1]) == "int";
    if (op == "dot") {
        const std::vector<double> x = vec(1), y = vec(2);
        plhs[0] = mxCreateDoubleScalar(dot(x.data(), y.data(), int(x.size())));
    } else if (op == "scalar_times_vec") {
        const std::vector<double> x = vec(2);
        std::vector<double> y(x.size());
        scalar_times_vec(gatewayDouble(prhs[1]), x.data(), y.data(), int(x.size()));
        plhs[0] = gatewayColumn(y, y.size());
    } else if (op == "scalar_plus_vec_self") {
        std::vector<int> x = ints(2);
        scalar_plus_vec_self(gatewayInt(prhs[1]), x.data(), int(x.size()));
        plhs[0] = gatewayColumn(x, x.size());
    } else if (op == "vec_plus_vec") {
        const std::vector<double> x = vec(1), y = vec(2);
        std::vector<double> z(x.size());
        vec_plus_vec(x.data(), y.data(), z.data(), int(x.size()));
        plhs[0] = gatewayColumn(z, z.size());
    } else if (op == "vec_max" || op == "vec_min") {
        // vec_max(type, x, n): n given apart from x.
        const int n = gatewayInt(prhs[3]);
        const bool isMax = op == "vec_max";
        if (isInt) {
            const std::vector<int> x = ints(2);
            plhs[0] = mxCreateDoubleScalar(isMax ? vec_max(x.data(), n) : vec_min(x.data(), n));
        } else {
            const std::vector<double> x = vec(2);
            plhs[0] = mxCreateDoubleScalar(isMax ? vec_max(x.data(), n) : vec_min(x.data(), n));
        }
    } else if (op == "max" || op == "min") {
        const bool isMax = op == "max";
        if (isInt) {
            const int a = gatewayInt(prhs[2]), b = gatewayInt(prhs[3]);
            plhs[0] = mxCreateDoubleScalar(isMax ? max(a, b) : min(a, b));
        } else {
            const double a = gatewayDouble(prhs[2]), b = gatewayDouble(prhs[3]);
            plhs[0] = mxCreateDoubleScalar(isMax ? max(a, b) : min(a, b));
        }
    } else if (op == "round2") {
        plhs[0] = mxCreateDoubleScalar(round2(gatewayDouble(prhs[1])));
    } else if (op == "swap") {
        // swap(form, a, b) with form 'pointer' or 'reference': [a b] afterwards.
        double a = gatewayDouble(prhs[2]), b = gatewayDouble(prhs[3]);
        if (gatewayString(prhs[1]) == "pointer") swap(&a, &b);
        else swap(a, b);
        const double ab[] = {a, b};
        plhs[0] = gatewayColumn(ab, 2);
    } else {
        gatewayUnknown("vector_math op", op);
    }
}

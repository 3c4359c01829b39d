// Fuzzes the operator products on arrays sized exactly as the modules size
// them, scratch preset to 5 so that a value read before it is written shows:
//   K*W*K*x, K = I - L1*L2' - B'*Ainv*B: b up to 5 constraint rows, c up to 8
//     columns; W, Ainv and B any pattern (both triangles of W and Ainv count
//     each off-diagonal entry for itself and its mirror);
//   P*W*P*x, P = I - C*inv(R'*R)*C': n up to 10, m up to 5; R upper
//     triangular with its diagonal stored.
// Input: a mode byte (bit 0 raw, bit 1 the P product), two size bytes, then
// the patterns, values and x.
// - Integer mode: small integers (the diagonal of R +-1), so the result, and x
//   turned into K*x, equal dense evaluations of the definitions exactly: for
//   K every partial sum stays below 2^44 at these sizes; for P (whose inverse
//   can grow) the case is compared while every vector of the dense steps stays
//   below 2^40.
// - Raw mode: any doubles; 64- and 32-bit index types agree bit for bit.
#include "operator_products.h"
#include "sparse_input.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kPreset = 5.0;
using Dense = std::vector<double>;  // column-major, square unless said otherwise

struct Case {
    bool projected;
    Values kind;
    int b = 0, c = 0;  // K: B is b x c
    int n = 0, m = 0;  // P: C is n x m, R m x m
    SparseInput W, B, Ainv, C, R;
    std::vector<double> L1, L2, x;
};

// K of the case, densely.
Dense operatorK(const Case& k) {
    const int b = k.b, c = k.c;
    const Dense B = k.B.dense();
    const Dense A = denseSymmetric(k.Ainv, k.Ainv.pr, k.b);
    Dense K(std::size_t(c) * std::size_t(c), 0.0);
    for (int j = 0; j < c; ++j) {
        for (int i = 0; i < c; ++i) {
            double low = 0;
            for (int col = 0; col < 2; ++col) {
                const double l1 = k.L1[std::size_t(col) * c + i], l2 = k.L2[std::size_t(col) * c + j];
                low += l1 * l2;
            }
            double sparse = 0;
            for (int r = 0; r < b; ++r)
                for (int s = 0; s < b; ++s)
                    sparse += B[std::size_t(r) + std::size_t(b) * i] * A[std::size_t(r) + std::size_t(b) * s] *
                              B[std::size_t(s) + std::size_t(b) * j];
            K[std::size_t(i) + std::size_t(c) * j] = (i == j ? 1.0 : 0.0) - low - sparse;
        }
    }
    return K;
}

// Dense solves with R (upper, order m): R'*z = g, then R*w = z; z is
// appended to steps.
std::vector<double> solveNormal(const Dense& R, int m, std::vector<double> z,
                                std::vector<double>& steps) {
    for (int i = 0; i < m; ++i) {
        for (int k = 0; k < i; ++k) z[i] -= R[std::size_t(k) + std::size_t(m) * i] * z[k];
        z[i] /= R[std::size_t(i) + std::size_t(m) * i];
    }
    steps.insert(steps.end(), z.begin(), z.end());
    for (int i = m - 1; i >= 0; --i) {
        for (int k = i + 1; k < m; ++k) z[i] -= R[std::size_t(i) + std::size_t(m) * k] * z[k];
        z[i] /= R[std::size_t(i) + std::size_t(m) * i];
    }
    return z;
}

// P*v densely; every vector formed is appended to steps.
std::vector<double> applyP(const Case& k, const std::vector<double>& v, std::vector<double>& steps) {
    const Dense C = k.C.dense();
    const std::vector<double> g = denseProduct(C, k.n, k.m, v, true);
    const std::vector<double> w = solveNormal(k.R.dense(), k.m, g, steps);
    std::vector<double> p = denseProduct(C, k.n, k.m, w);
    for (int i = 0; i < k.n; ++i) p[i] = v[i] - p[i];
    for (const std::vector<double>& s : {g, w, p}) steps.insert(steps.end(), s.begin(), s.end());
    return p;
}

template <class Index>
SparseArrays<Index> arrays(const SparseInput& s, const Narrowed<Index>& idx) {
    return {s.pr.data(), idx.ir.data(), idx.jc.data()};
}

// y, then x as the product left it.
template <class Index>
std::vector<double> run(const Case& k) {
    std::vector<double> x = k.x;
    if (!k.projected) {
        const Narrowed<Index> W(k.W), B(k.B), A(k.Ainv);
        const std::size_t c = std::size_t(k.c), b = std::size_t(k.b);
        std::vector<double> y(c, kPreset), t(c, kPreset), u(c, kPreset), v(b, kPreset), w(b, kPreset);
        compute_KWKx(x.data(), y.data(), t.data(), u.data(), v.data(), w.data(), arrays(k.W, W),
                     arrays(k.B, B), arrays(k.Ainv, A), k.L1.data(), k.L2.data(), k.b, k.c);
        y.insert(y.end(), x.begin(), x.end());
        return y;
    }
    const Narrowed<Index> W(k.W), C(k.C), R(k.R);
    const std::size_t n = std::size_t(k.n), m = std::size_t(k.m);
    std::vector<double> y(n, kPreset), p(n, kPreset), q(n, kPreset);
    std::vector<std::vector<double>> s(6, std::vector<double>(m, kPreset));
    compute_PWPx(x.data(), y.data(), s[0].data(), s[1].data(), s[2].data(), p.data(), q.data(),
                 s[3].data(), s[4].data(), s[5].data(), arrays(k.W, W), arrays(k.C, C),
                 arrays(k.R, R), k.n, k.m);
    return y;
}

Case readCase(FuzzInput& in) {
    Case k;
    const std::uint8_t mode = in.byte();
    k.kind = (mode & 1) ? Values::raw : Values::integer;
    k.projected = mode & 2;
    if (!k.projected) {
        k.b = in.byte() % 6;
        k.c = in.byte() % 9;
        k.W = readSparse(in, k.c, k.c, k.kind);
        k.B = readSparse(in, k.b, k.c, k.kind);
        k.Ainv = readSparse(in, k.b, k.b, k.kind);
        k.L1 = readValues(in, 2 * std::size_t(k.c), k.kind);
        k.L2 = readValues(in, 2 * std::size_t(k.c), k.kind);
        k.x = readValues(in, std::size_t(k.c), k.kind);
        return k;
    }
    k.n = in.byte() % 11;
    k.m = in.byte() % 6;
    k.W = readSparse(in, k.n, k.n, k.kind);
    k.C = readSparse(in, k.n, k.m, k.kind, 2);
    k.R = readPattern(in, k.m, k.m, [](int r, int j) {
        return r == j ? Entry::always : r < j ? Entry::maybe : Entry::never;
    });
    for (int j = 0; j < k.m; ++j)
        for (std::int64_t p = k.R.jc[j]; p < k.R.jc[j + 1]; ++p)
            k.R.pr[p] = k.R.ir[p] == j && k.kind == Values::integer ? ((in.byte() & 1) ? 1.0 : -1.0)
                                                                    : readValue(in, k.kind, 1);
    k.x = readValues(in, std::size_t(k.n), k.kind);
    return k;
}

// Whether the integer case gives the dense result (true for a P case whose
// steps leave the exact range).
bool matchesDefinition(const Case& k, const std::vector<double>& got) {
    if (!k.projected) {
        const int c = k.c;
        const Dense K = operatorK(k);
        const std::vector<double> kx = denseProduct(K, c, c, k.x);
        const Dense S = denseSymmetric(k.W, k.W.pr, c);
        std::vector<double> y = denseProduct(K, c, c, denseProduct(S, c, c, kx));
        y.insert(y.end(), kx.begin(), kx.end());
        return got == y;
    }
    std::vector<double> steps;
    const std::vector<double> p = applyP(k, k.x, steps);
    const std::vector<double> q = denseProduct(denseSymmetric(k.W, k.W.pr, k.n), k.n, k.n, p);
    const std::vector<double> y = applyP(k, q, steps);
    steps.insert(steps.end(), q.begin(), q.end());
    // below 2^40, every partial sum of at most 16 terms of |values| <= 8 stays exact
    for (double e : steps)
        if (!(std::fabs(e) < 0x1p40)) return true;
    return got == y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const Case k = readCase(in);
    const std::vector<double> got = run<std::int64_t>(k);
    check(sameBits(got, run<int>(k)));
    if (k.kind == Values::integer) check(matchesDefinition(k, got));
    return 0;
}

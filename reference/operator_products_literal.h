// Literal reference: the steps of the two operator products written out one
// by one over compressed-column arrays, without the kernels: K*W*K*x with
// K = I - L1*L2' - B'*Ainv*B (symmetric products testing every entry for the
// diagonal), and P*W*P*x with P = I - C*inv(R'*R)*C' (symmetric product
// testing the first entry of each column). The modules must match it bit for
// bit. Never shipped.
#ifndef OPERATOR_PRODUCTS_LITERAL_H
#define OPERATOR_PRODUCTS_LITERAL_H

#include <vector>

namespace literal {

// The arrays of a matrix in compressed columns.
template <class Index>
struct Csc {
    const double* pr;
    const Index* ir;
    const Index* jc;
};

// w = S*v, S symmetric of order n in lower-triangle storage (values pr, row
// indices ir, column starts jc); every entry is tested for the diagonal.
template <class Index>
void symmetricProductEveryEntry(int n, const double* pr, const Index* ir, const Index* jc,
                                const double* v, double* w) {
    if (n == 0) return;
    for (int i = 0; i < n; ++i) w[i] = 0;
    for (int j = 0; j < n; ++j) {
        double acc = w[j];
        for (Index k = jc[j]; k < jc[j + 1]; ++k) {
            const Index r = ir[k];
            if (r == Index(j)) {
                acc = acc + v[j] * pr[k];
            } else {
                w[r] = v[j] * pr[k] + w[r];
                acc = acc + v[r] * pr[k];
            }
        }
        w[j] = acc;
    }
}

// The same product with only the first entry of a column tested for the
// diagonal (the lower-triangle product).
template <class Index>
void symmetricProductFirstEntry(int n, const double* pr, const Index* ir, const Index* jc,
                                const double* v, double* w) {
    if (n == 0) return;
    for (int i = 0; i < n; ++i) w[i] = 0;
    for (int j = 0; j < n; ++j) {
        double acc = w[j];
        Index k = jc[j];
        if (k < jc[j + 1] && ir[k] == Index(j)) {
            acc = acc + v[j] * pr[k];
            ++k;
        }
        for (; k < jc[j + 1]; ++k) {
            w[ir[k]] = v[j] * pr[k] + w[ir[k]];
            acc = acc + v[ir[k]] * pr[k];
        }
        w[j] = acc;
    }
}

// x = K*x in place.
template <class Index>
void applyK(std::vector<double>& x, Csc<Index> B, Csc<Index> Ainv,
            const std::vector<double>& L1, const std::vector<double>& L2, int b, int c) {
    std::vector<double> t(c), u(c), v(b), w(b);
    if (c > 0) {
        double s1 = 0;
        for (int i = 0; i < c; ++i) s1 = s1 + L2[i] * x[i];
        for (int i = 0; i < c; ++i) t[i] = (-s1) * L1[i];
    }
    if (c > 0) {
        double s2 = 0;
        for (int i = 0; i < c; ++i) s2 = s2 + L2[c + i] * x[i];
        for (int i = 0; i < c; ++i) u[i] = (-s2) * L1[c + i];
        for (int i = 0; i < c; ++i) t[i] = t[i] + u[i];
    }
    for (int r = 0; r < b; ++r) v[r] = 0;
    for (int i = 0; i < c; ++i)
        for (Index k = B.jc[i]; k < B.jc[i + 1]; ++k) v[B.ir[k]] = x[i] * B.pr[k] + v[B.ir[k]];
    symmetricProductEveryEntry(b, Ainv.pr, Ainv.ir, Ainv.jc, v.data(), w.data());
    if (c == 0) return;
    for (int i = 0; i < c; ++i) {
        double s = 0;
        for (Index k = B.jc[i]; k < B.jc[i + 1]; ++k) s = s - w[B.ir[k]] * B.pr[k];
        t[i] = s + t[i];
    }
    for (int i = 0; i < c; ++i) x[i] = x[i] + t[i];
}

// K*W*K*x for x of c values.
template <class Index>
std::vector<double> constrainedProduct(std::vector<double> x, Csc<Index> W,
                                       Csc<Index> B, Csc<Index> Ainv,
                                       const std::vector<double>& L1,
                                       const std::vector<double>& L2, int b, int c) {
    applyK(x, B, Ainv, L1, L2, b, c);
    std::vector<double> y(c);
    symmetricProductEveryEntry(c, W.pr, W.ir, W.jc, x.data(), y.data());
    applyK(y, B, Ainv, L1, L2, b, c);
    return y;
}

// P*x for x of n values, C n x m, R upper triangular of order m.
template <class Index>
std::vector<double> applyP(const std::vector<double>& x, Csc<Index> C, Csc<Index> R,
                           int n, int m) {
    std::vector<double> g(m), z(m), w(m), p(n);
    for (int j = 0; j < m; ++j) {
        double s = 0;
        for (Index k = C.jc[j]; k < C.jc[j + 1]; ++k) s = s + x[C.ir[k]] * C.pr[k];
        g[j] = s + g[j];
    }
    for (int i = 0; i < m; ++i) {
        double s = 0, d = 0;
        for (Index k = R.jc[i]; k < R.jc[i + 1]; ++k) {
            if (R.ir[k] == Index(i))
                d = R.pr[k];
            else
                s = s + z[R.ir[k]] * R.pr[k];
        }
        z[i] = (g[i] - s) / d;
    }
    for (int i = 0; i < m; ++i) w[i] = z[i];
    for (int i = m - 1; i >= 0; --i) {
        w[i] = w[i] / R.pr[R.jc[i + 1] - 1];
        for (Index k = R.jc[i]; k < R.jc[i + 1] - 1; ++k) w[R.ir[k]] = w[R.ir[k]] - w[i] * R.pr[k];
    }
    for (int i = 0; i < n; ++i) p[i] = x[i];
    for (int j = 0; j < m; ++j)
        for (Index k = C.jc[j]; k < C.jc[j + 1]; ++k) p[C.ir[k]] = (-w[j]) * C.pr[k] + p[C.ir[k]];
    return p;
}

// P*W*P*x for x of n values.
template <class Index>
std::vector<double> projectedProduct(const std::vector<double>& x, Csc<Index> W,
                                     Csc<Index> C, Csc<Index> R, int n, int m) {
    const std::vector<double> p = applyP(x, C, R, n, m);
    std::vector<double> q(n);
    symmetricProductFirstEntry(n, W.pr, W.ir, W.jc, p.data(), q.data());
    return applyP(q, C, R, n, m);
}

}  // namespace literal

#endif

// The operator products as fixed compositions of the sparse kernels, over
// plain arrays (no host calls, no allocation):
//   K*W*K*x  with K = I - L1*L2' - B'*Ainv*B,
//   P*W*P*x  with P = I - C*inv(R'*R)*C', R upper triangular,
// for the symmetric W (and Ainv) stored as its lower triangle. The product
// with W, most of a call, asks the user's interrupt every kPollEntries
// entries, and each application of K or P asks it once before it starts.
#ifndef OPERATOR_PRODUCTS_H
#define OPERATOR_PRODUCTS_H

#include "sparse_kernels.h"

// The arrays of a matrix in compressed columns.
template <class Index>
struct SparseArrays {
    const double* pr;
    const Index* ir;
    const Index* jc;
};

// The steps of the products, reported to a probe as each one ends (the
// benchmark times them; the modules pass none).
enum class ProductStep {
    lowRank, Bx, AinvV, BtW, addCorrection,  // K
    Wx,                                      // both products
    Ctx, forwardSolve, backSolve, subtractCw  // P
};
struct NoProbe {
    void operator()(ProductStep) const {}
};

// x = K*x in place for x of c values. t, u: c values of scratch, v, w: b
// values; L1 and L2 are c x 2, column-major. x is read by the first steps and
// written only by the last, so the correction t is complete before it lands.
template <class Index, class Probe = NoProbe>
void compute_Kx(double* x, double* t, double* u, double* v, double* w, SparseArrays<Index> B,
                SparseArrays<Index> Ainv, const double* L1, const double* L2, int b, int c,
                const Probe& probe = Probe()) {
    // t = -L1*(L2'*x): the two dot products share one pass (each a chain in
    // index order, so two chains run side by side), and t takes the first
    // column's term, then u, the second column's.
    if (c > 0) {
        const double* L1second = L1 + c;
        const double* L2second = L2 + c;
        double s1 = 0, s2 = 0;
        for (int i = 0; i < c; ++i) {
            s1 = s1 + L2[i] * x[i];
            s2 = s2 + L2second[i] * x[i];
        }
        for (int i = 0; i < c; ++i) {
            t[i] = (-s1) * L1[i];
            u[i] = (-s2) * L1second[i];
            t[i] = t[i] + u[i];
        }
    }
    probe(ProductStep::lowRank);
    CSC_VecMult_CAB_double_held(b, c, B.pr, B.ir, B.jc, x, v);
    probe(ProductStep::Bx);
    CSRsymm_VecMult_CAB_double(b, b, Ainv.pr, Ainv.ir, Ainv.jc, v, w);
    probe(ProductStep::AinvV);
    if (c == 0) return;
    CSR_VecMult_CaABC_double(b, c, -1.0, B.pr, B.ir, B.jc, w, t);
    probe(ProductStep::BtW);
    for (int i = 0; i < c; ++i) x[i] = x[i] + t[i];
    probe(ProductStep::addCorrection);
}

// y = K*W*K*x for x and y of c values; x becomes K*x. The scratch t, u, v, w
// serves both applications of K.
// False when the interrupt stopped the product (y unspecified).
template <class Index, class Probe = NoProbe>
bool compute_KWKx(double* x, double* y, double* t, double* u, double* v, double* w,
                  SparseArrays<Index> W, SparseArrays<Index> B, SparseArrays<Index> Ainv,
                  const double* L1, const double* L2, int b, int c, const Probe& probe = Probe(),
                  const Interrupt& interrupt = Interrupt::never()) {
    if (interrupt.requested()) return false;
    compute_Kx(x, t, u, v, w, B, Ainv, L1, L2, b, c, probe);
    if (!CSRsymm_VecMult_CAB_double(c, c, W.pr, W.ir, W.jc, x, y, interrupt)) return false;
    probe(ProductStep::Wx);
    if (interrupt.requested()) return false;
    compute_Kx(y, t, u, v, w, B, Ainv, L1, L2, b, c, probe);
    return true;
}

// p = P*x = x - C*w for x and p of n values, where R'*z = g = C'*x and R*w = z.
// g, z, w: m values of scratch. R stores its diagonal last in every column.
template <class Index, class Probe = NoProbe>
void compute_Px(const double* x, double* p, double* g, double* z, double* w, SparseArrays<Index> C,
                SparseArrays<Index> R, int n, int m, const Probe& probe = Probe()) {
    CSR_VecMult_CAB_double(n, m, C.pr, C.ir, C.jc, x, g);
    probe(ProductStep::Ctx);
    CSR_VecTriangSlvLD_CAB_double(m, R.pr, R.ir, R.jc, g, z);
    probe(ProductStep::forwardSolve);
    CSC_VecTriangSlvUD_CAB_double(m, R.pr, R.ir, R.jc, z, w);
    probe(ProductStep::backSolve);
    for (int i = 0; i < n; ++i) p[i] = x[i];
    CSC_VecMult_CaABC_double(n, m, -1.0, C.pr, C.ir, C.jc, w, p);
    probe(ProductStep::subtractCw);
}

// y = P*W*P*x for x and y of n values, through p = P*x and q = W*p; g, z1, w1
// and h, z2, w2 are the scratch of the two applications of P (m values each).
// False when the interrupt stopped the product (y unspecified).
template <class Index, class Probe = NoProbe>
bool compute_PWPx(const double* x, double* y, double* g, double* z1, double* w1, double* p,
                  double* q, double* h, double* z2, double* w2, SparseArrays<Index> W,
                  SparseArrays<Index> C, SparseArrays<Index> R, int n, int m,
                  const Probe& probe = Probe(), const Interrupt& interrupt = Interrupt::never()) {
    if (interrupt.requested()) return false;
    compute_Px(x, p, g, z1, w1, C, R, n, m, probe);
    if (!CSRsymm_VecMult_CAB_double_tril(n, W.pr, W.ir, W.jc, p, q, interrupt)) return false;
    probe(ProductStep::Wx);
    if (interrupt.requested()) return false;
    compute_Px(q, y, h, z2, w2, C, R, n, m, probe);
    return true;
}

#endif

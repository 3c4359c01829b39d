// Fuzzes the sparse kernel family beside the lower-triangle product (which
// lower_product_fuzz covers): every routine on matrices of up to 16 rows and
// columns that keep its contract (indices inside the vectors, the triangle and
// the stored diagonal each solve needs), with exactly sized arrays and outputs
// preset to 5, so that a read or write past any array, or a component left
// unwritten, is caught. Input: a mode byte, the routine, three size bytes,
// then the pattern (per column a density byte and one byte per free row), the
// values and the vectors.
// - Integer mode: values from -8 to 8 (diagonals of the solves +-1), so every
//   sum is exact and the outputs must equal dense products; a solve's x must
//   give L*x = b exactly while its components stay small integers.
// - Raw mode: any doubles; the host's 64-bit index type and a 32-bit one must
//   agree bit for bit.
#include "sparse_input.h"
#include "sparse_kernels.h"

#include <cstdint>
#include <vector>

namespace {

enum Routine {
    cscVecMult, cscVecMultAdd, csrVecMult, csrVecMultAdd, symmVecMult,
    cscCmplx, csrCmplx, symmCmplx,
    cscSolveLower, cscSolveUpper, csrSolveLower, csrSolveUpper,
    cscMatMult, symmMatMult, symmMatMultBis,
    nRoutines
};

constexpr double kPreset = 5.0;

// A case: the matrix (pr, and pi for the complex routines), the vectors and a
// scalar, as the input gives them.
struct Case {
    int routine, m, n, k;
    Values kind;
    SparseInput A;
    std::vector<double> pi, x, xi, y0;
    double a = 0;
};

// The outputs of the case's routine run with the index type Index (complex
// outputs: real parts, then imaginary parts; blocks column by column).
template <class Index>
std::vector<double> run(const Case& c) {
    const Narrowed<Index> A(c.A);
    const double* pr = c.A.pr.data();
    const double* pi = c.pi.data();
    const Index* ir = A.ir.data();
    const Index* jc = A.jc.data();
    const int m = c.m, n = c.n, k = c.k;
    std::vector<double> y = c.y0;
    double* out = y.data();
    switch (c.routine) {
        case cscVecMult: CSC_VecMult_CAB_double(m, n, pr, ir, jc, c.x.data(), out); break;
        case cscVecMultAdd: CSC_VecMult_CaABC_double(m, n, c.a, pr, ir, jc, c.x.data(), out); break;
        case csrVecMult: CSR_VecMult_CAB_double(m, n, pr, ir, jc, c.x.data(), out); break;
        case csrVecMultAdd: CSR_VecMult_CaABC_double(m, n, c.a, pr, ir, jc, c.x.data(), out); break;
        case symmVecMult: CSRsymm_VecMult_CAB_double(m, n, pr, ir, jc, c.x.data(), out); break;
        case cscCmplx:
            CSC_CmplxVecMult_CAB_double(m, n, pr, pi, ir, jc, c.x.data(), c.xi.data(), out, out + m);
            break;
        case csrCmplx:
            CSR_CmplxVecMult_CAB_double(m, n, pr, pi, ir, jc, c.x.data(), c.xi.data(), out, out + n);
            break;
        case symmCmplx:
            CSRsymm_CmplxVecMult_CAB_double(n, m, pr, pi, ir, jc, c.x.data(), c.xi.data(), out, out + m);
            break;
        case cscSolveLower: CSC_VecTriangSlvLD_CAB_double(n, pr, ir, jc, c.x.data(), out); break;
        case cscSolveUpper: CSC_VecTriangSlvUD_CAB_double(n, pr, ir, jc, c.x.data(), out); break;
        case csrSolveLower: CSR_VecTriangSlvLD_CAB_double(n, pr, ir, jc, c.x.data(), out); break;
        case csrSolveUpper: CSR_VecTriangSlvUD_CAB_double(n, pr, ir, jc, c.x.data(), out); break;
        case cscMatMult: CSC_MatMult_CAB_double(m, n, k, pr, ir, jc, c.x.data(), -1, out, -1); break;
        case symmMatMult: CSRsymm_MatMult_CAB_double(m, n, k, pr, ir, jc, c.x.data(), out); break;
        case symmMatMultBis: CSRsymm_MatMult_CAB_double_bis(m, n, k, pr, ir, jc, c.x.data(), out); break;
    }
    return y;
}

// What the integer case must give, from the dense matrices.
std::vector<double> expected(const Case& c) {
    const int m = c.m, n = c.n, k = c.k;
    const std::vector<double> A = c.A.dense();
    switch (c.routine) {
        case cscVecMult: return denseProduct(A, m, n, c.x, false);
        case csrVecMult: return denseProduct(A, m, n, c.x, true);
        case cscVecMultAdd:
        case csrVecMultAdd: {
            std::vector<double> y = denseProduct(A, m, n, c.x, c.routine == csrVecMultAdd);
            for (std::size_t i = 0; i < y.size(); ++i) y[i] = c.y0[i] + c.a * y[i];
            return y;
        }
        case symmVecMult: return denseProduct(denseSymmetric(c.A, c.A.pr, n), n, n, c.x, false);
        case cscCmplx:
        case csrCmplx:
        case symmCmplx: {
            // (Ar + i Ai)(xr + i xi), A read as stored, transposed or symmetric
            const bool transposed = c.routine == csrCmplx;
            const bool symm = c.routine == symmCmplx;
            const int cols = symm ? m : n;
            const std::vector<double> Ar = symm ? denseSymmetric(c.A, c.A.pr, m, true) : A;
            SparseInput imag = c.A;
            imag.pr = c.pi;
            const std::vector<double> Ai = symm ? denseSymmetric(c.A, c.pi, m, true) : imag.dense();
            const auto rr = denseProduct(Ar, m, cols, c.x, transposed);
            const auto ii = denseProduct(Ai, m, cols, c.xi, transposed);
            const auto ri = denseProduct(Ar, m, cols, c.xi, transposed);
            const auto ir = denseProduct(Ai, m, cols, c.x, transposed);
            std::vector<double> y(2 * rr.size());
            for (std::size_t i = 0; i < rr.size(); ++i) {
                y[i] = rr[i] - ii[i];
                y[rr.size() + i] = ir[i] + ri[i];
            }
            return y;
        }
        case cscMatMult:
        case symmMatMult:
        case symmMatMultBis: {
            const bool symm = c.routine != cscMatMult;
            const std::vector<double> M = symm ? denseSymmetric(c.A, c.A.pr, m) : A;
            const int inner = symm ? m : k;
            std::vector<double> Y;
            for (int col = 0; col < n; ++col) {
                const std::vector<double> xc(c.x.begin() + std::size_t(col) * inner,
                                             c.x.begin() + std::size_t(col + 1) * inner);
                const auto yc = denseProduct(M, m, inner, xc, false);
                Y.insert(Y.end(), yc.begin(), yc.end());
            }
            return Y;
        }
    }
    return {};
}

// Whether the solve's x satisfies T*x = b exactly, T the triangle the arrays
// hold (read as rows: their transpose).
bool solves(const Case& c, const std::vector<double>& x) {
    const bool rows = c.routine == csrSolveLower || c.routine == csrSolveUpper;
    const std::vector<double> b = denseProduct(c.A.dense(), c.n, c.n, x, rows);
    return b == c.x;
}

Case readCase(FuzzInput& in) {
    Case c;
    c.kind = (in.byte() & 1) ? Values::raw : Values::integer;
    c.routine = in.byte() % nRoutines;
    c.m = in.byte() % 17;
    c.n = in.byte() % 17;
    c.k = in.byte() % 17;
    const Values kind = c.kind;
    auto triangle = [&](bool lower) {
        // order n, the diagonal stored, first in a lower and last in an upper column
        c.A = readPattern(in, c.n, c.n, [lower](int r, int j) {
            if (r == j) return Entry::always;
            return (r > j) == lower ? Entry::maybe : Entry::never;
        });
        for (int j = 0; j < c.n; ++j)
            for (std::int64_t p = c.A.jc[j]; p < c.A.jc[j + 1]; ++p)
                c.A.pr[p] = c.A.ir[p] == j && kind == Values::integer ? ((in.byte() & 1) ? 1.0 : -1.0)
                                                                     : readValue(in, kind);
        c.x = readValues(in, std::size_t(c.n), kind);
        c.y0.assign(std::size_t(c.n), kPreset);
    };
    switch (c.routine) {
        case cscVecMult:
        case cscVecMultAdd:
        case csrVecMult:
        case csrVecMultAdd: {
            const bool csr = c.routine == csrVecMult || c.routine == csrVecMultAdd;
            c.A = readSparse(in, c.m, c.n, kind);
            c.x = readValues(in, std::size_t(csr ? c.m : c.n), kind);
            const std::size_t ny = std::size_t(csr ? c.n : c.m);
            if (c.routine == cscVecMultAdd || c.routine == csrVecMultAdd) {
                c.a = readValue(in, kind, 2);
                c.y0 = readValues(in, ny, kind);
            } else {
                c.y0.assign(ny, kPreset);
            }
            break;
        }
        case symmVecMult:
            c.A = readSparse(in, c.n, c.n, kind);
            c.x = readValues(in, std::size_t(c.n), kind);
            c.y0.assign(std::size_t(c.n), kPreset);
            break;
        case cscCmplx:
        case csrCmplx:
        case symmCmplx: {
            // the symmetric routine walks n <= m columns of m rows
            if (c.routine == symmCmplx && c.n > c.m) c.n = c.m;
            c.A = readSparse(in, c.m, c.n, kind);
            c.pi = readValues(in, c.A.pr.size(), kind);
            const std::size_t nx = std::size_t(c.routine == cscCmplx ? c.n : c.m);
            c.x = readValues(in, nx, kind);
            c.xi = readValues(in, nx, kind);
            c.y0.assign(2 * std::size_t(c.routine == csrCmplx ? c.n : c.m), kPreset);
            break;
        }
        case cscSolveLower: triangle(true); break;
        case cscSolveUpper: triangle(false); break;
        case csrSolveLower: triangle(false); break;  // rows of L = columns of L'
        case csrSolveUpper: triangle(true); break;
        case cscMatMult:
            c.A = readSparse(in, c.m, c.k, kind);
            c.x = readValues(in, std::size_t(c.k) * std::size_t(c.n), kind);
            c.y0.assign(std::size_t(c.m) * std::size_t(c.n), kPreset);
            break;
        case symmMatMult:
        case symmMatMultBis:
            // k <= m columns walked, entries of rows below m
            if (c.k > c.m) c.k = c.m;
            c.A = readSparse(in, c.m, c.k, kind);
            c.x = readValues(in, std::size_t(c.m) * std::size_t(c.n), kind);
            c.y0.assign(std::size_t(c.m) * std::size_t(c.n), kPreset);
            break;
    }
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const Case c = readCase(in);
    const std::vector<double> y = run<std::int64_t>(c);
    check(sameBits(y, run<int>(c)));
    if (c.kind == Values::raw) return 0;
    switch (c.routine) {
        case cscSolveLower:
        case cscSolveUpper:
        case csrSolveLower:
        case csrSolveUpper:
            if (exactIntegers(y)) check(solves(c, y));
            break;
        default: check(y == expected(c));
    }
    return 0;
}

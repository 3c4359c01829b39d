// Fuzzes the lower-triangle product on matrices in the host's compressed
// columns: order 0 to 40, each column any subset of the rows in ascending
// order (below, on and above the diagonal), exactly sized arrays so that a
// read or write past any of them is caught. Input: a mode byte, the order,
// then per column a density byte and one membership byte per row, then the
// values and x.
// - Integer mode: values and x from -8 to 8, so every sum is exact and y must
//   equal the dense (A + A' - diag(A)) * x of the stored matrix A.
// - Raw mode: values and x any doubles (NaN and Inf included), with the
//   host's 64-bit index type and a 32-bit one, which must agree bit for bit.
// A matrix with nothing above its diagonal is also multiplied by the gathers
// of a solve (SymmetricProduct, split into 1 to 8 parts by a last byte, grain
// 1), which must give the column walk's bits (any NaN matching any NaN: which
// operand's NaN an addition passes on is the compiler's choice).
#include "lower_affinity.h"
#include "sparse_input.h"
#include "sparse_kernels.h"
#include "symmetric_product.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

template <class Index>
std::vector<double> product(const SparseInput& A, const std::vector<double>& x) {
    const Narrowed<Index> idx(A);
    std::vector<double> y(std::size_t(A.cols), -1.0);
    CSRsymm_VecMult_CAB_double_tril<Index>(A.cols, A.pr.data(), idx.ir.data(), idx.jc.data(),
                                           x.data(), y.data());
    return y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const Values kind = (in.byte() & 1) ? Values::raw : Values::integer;
    const int n = in.byte() % 41;
    const SparseInput A = readSparse(in, n, n, kind);
    const std::vector<double> x = readValues(in, std::size_t(n), kind);

    const std::vector<double> y = product<std::int64_t>(A, x);
    check(sameBits(y, product<int>(A, x)));
    const int parts = 1 + in.byte() % 8;
    const Narrowed<std::int64_t> idx(A);
    bool finite = true;
    if (solver_cores::lowerStorage(n, A.pr.data(), idx.ir.data(), idx.jc.data(), finite) ==
        solver_cores::Storage::lower) {
        solver_cores::SymmetricProduct<std::int64_t> gather;
        gather.setGrain(1);
        gather.prepare(n, A.pr.data(), idx.ir.data(), idx.jc.data(), parts);
        std::vector<double> g(std::size_t(n), -2.0);
        gather.multiply(x.data(), g.data());
        for (int i = 0; i < n; ++i)
            check((y[i] != y[i] && g[i] != g[i]) || std::memcmp(&y[i], &g[i], sizeof(double)) == 0);
    }
    if (kind == Values::raw) return 0;

    const std::vector<double> dense = A.dense();
    for (int i = 0; i < n; ++i) {
        double want = 0;
        for (int j = 0; j < n; ++j) {
            const double a = dense[i + std::size_t(n) * j], at = dense[j + std::size_t(n) * i];
            want += (i == j ? a : a + at) * x[j];
        }
        check(y[i] == want);
    }
    return 0;
}

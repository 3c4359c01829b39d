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
// operand's NaN an addition passes on is the compiler's choice); a finite
// one also as ipfp prepares it, with x and with an x of at most n/8 values
// left (the products that take only the nonzero columns).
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
    const int kept = in.byte() % 8;
    if (solver_cores::lowerStorage(n, A.pr.data(), idx.ir.data(), idx.jc.data(), finite) ==
        solver_cores::Storage::lower) {
        auto sameAsWalk = [&](bool finiteValues, const std::vector<double>& v, const std::vector<double>& walk) {
            solver_cores::SymmetricProduct<std::int64_t> gather;
            gather.setGrain(1);
            gather.prepare(n, A.pr.data(), idx.ir.data(), idx.jc.data(), parts, finiteValues, finiteValues);
            std::vector<double> g(std::size_t(n), -2.0);
            gather.multiply(v.data(), g.data());
            for (int i = 0; i < n; ++i)
                check((walk[i] != walk[i] && g[i] != g[i]) || std::memcmp(&walk[i], &g[i], sizeof(double)) == 0);
        };
        sameAsWalk(false, x, y);
        if (finite) {
            sameAsWalk(true, x, y);
            std::vector<double> few(x.size(), 0.0);
            for (int j = kept, left = n / 8; j < n && left > 0; j += 8, --left) few[std::size_t(j)] = x[std::size_t(j)];
            sameAsWalk(true, few, product<std::int64_t>(A, few));
        }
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

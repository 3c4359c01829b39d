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
#include "fuzz_input.h"
#include "sparse_kernels.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

double readValue(FuzzInput& in, bool raw) {
    if (!raw) return double(int(in.byte() % 17) - 8);
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) bits |= std::uint64_t(in.byte()) << (8 * k);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

template <class Index>
std::vector<double> product(int n, const std::vector<double>& pr, const std::vector<std::int64_t>& ir,
                            const std::vector<std::int64_t>& jc, const std::vector<double>& x) {
    const std::vector<Index> irI(ir.begin(), ir.end()), jcI(jc.begin(), jc.end());
    std::vector<double> y(std::size_t(n), -1.0);
    CSRsymm_VecMult_CAB_double_tril<Index>(n, pr.data(), irI.data(), jcI.data(), x.data(), y.data());
    return y;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const bool raw = in.byte() & 1;
    const int n = in.byte() % 41;
    std::vector<std::int64_t> ir, jc(1, 0);
    for (int j = 0; j < n; ++j) {
        const unsigned density = in.byte();
        for (int r = 0; r < n; ++r)
            if (in.byte() < density) ir.push_back(r);
        jc.push_back(std::int64_t(ir.size()));
    }
    std::vector<double> pr(ir.size()), x(static_cast<std::size_t>(n));
    for (double& v : pr) v = readValue(in, raw);
    for (double& v : x) v = readValue(in, raw);

    const std::vector<double> y = product<std::int64_t>(n, pr, ir, jc, x);
    check(sameBits(y, product<int>(n, pr, ir, jc, x)));
    if (raw) return 0;

    std::vector<double> dense(std::size_t(n) * std::size_t(n), 0.0);  // A, column-major
    for (int j = 0; j < n; ++j)
        for (std::int64_t k = jc[j]; k < jc[j + 1]; ++k) dense[ir[k] + std::size_t(n) * j] = pr[k];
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

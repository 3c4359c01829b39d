// Fuzzes the Hungarian core on shapes up to 12 x 12 and thin ones up to
// 2 x 100 and 100 x 2. Input: a mode byte, two shape bytes, then one code per
// entry in column-major order (two bytes in wide mode; in near-tie mode one
// byte per row and per column first).
// - Alphabet mode: costs 0 to 7 (ties everywhere), +Inf and -Inf, now and
//   then 0.5, 1e300, -1 or NaN.
// - Wide mode: integers 0 to 65535, whose optimum is mostly unique, so that
//   the shortcut of assignmentoptimal runs.
// - Near-tie mode: (a(i) + b(j)) / 64 plus 0 to 63 units in the last place,
//   a(i) and b(j) bytes: real costs whose optima tie to the last bits.
// - Scale mode: costs m * 2^e over the whole double range, overflow to +Inf
//   included.
// Always: a NaN or negative entry, the first in storage order, stops the
// call with its status and everything 0; otherwise each row gets a distinct
// column or 0, only finite pairs are assigned, a matrix with no forbidden
// pair assigns min(rows, cols) rows, the cost is the row-order sum of the
// assigned costs, and the result is that of the searches alone
// (hungarianSearch) and of the steps alone (hungarianSteps). Where the
// literal steps do not overflow (no scaling of huge costs), it is theirs,
// assignment and cost.
#include "fuzz_input.h"
#include "hungarian.h"
#include "hungarian_literal.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

double alphabetCost(std::uint8_t code) {
    if (code < 224) return code % 8;
    if (code < 236) return kInf;
    if (code < 248) return -kInf;
    switch (code) {
        case 248: case 249: return 0.5;
        case 250: case 251: return 1e300;
        case 252: case 253: return -1;
        default: return std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t mode = in.byte();
    const bool scaled = mode & 1;
    std::size_t rows = in.byte() % 13, cols = in.byte() % 13;
    if (mode & 2) {
        // thin: one dimension 0 to 2, the other up to 100
        if (mode & 4) {
            rows %= 3;
            cols = in.byte() % 101;
        } else {
            cols %= 3;
            rows = in.byte() % 101;
        }
    }
    const std::size_t n = rows * cols;
    std::vector<double> C(n);
    const bool wide = mode & 8;  // integers 0 to 65535: mostly a unique optimum
    const bool nearTie = mode & 16;
    std::vector<double> a(rows), b(cols);
    if (nearTie && !scaled) {
        for (double& x : a) x = in.byte();
        for (double& x : b) x = in.byte();
    }
    for (std::size_t i = 0; i < n; ++i) {
        double& c = C[i];
        if (scaled) {
            c = std::ldexp(double(in.word()), int(std::int8_t(in.byte())) * 8);
        } else if (nearTie) {
            c = (a[i % rows] + b[i / rows]) / 64;
            std::uint64_t bits;
            std::memcpy(&bits, &c, sizeof c);
            bits += in.byte() % 64;
            std::memcpy(&c, &bits, sizeof c);
        } else if (wide) {
            c = double(in.word());
        } else {
            c = alphabetCost(in.byte());
        }
    }

    AssignmentStatus expected = AssignmentStatus::ok;
    bool anyForbidden = false;
    double maxFinite = 0;
    for (const double c : C) {
        if (std::isnan(c)) {
            expected = AssignmentStatus::nanEntry;
            break;
        }
        if (std::isfinite(c) && c < 0) {
            expected = AssignmentStatus::negativeEntry;
            break;
        }
        anyForbidden = anyForbidden || std::isinf(c);
        if (std::isfinite(c)) maxFinite = std::max(maxFinite, c);
    }

    std::vector<double> assignment(rows, -1.0);
    double cost = -1.0;
    const AssignmentStatus status = assignmentoptimal(assignment.data(), &cost, C.data(), rows, cols);
    check(status == expected);
    if (status != AssignmentStatus::ok) {
        for (const double a : assignment) check(a == 0);
        check(cost == 0);
        return 0;
    }

    std::vector<char> taken(cols, 0);
    std::size_t assigned = 0;
    double total = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        const double a = assignment[r];
        if (a == 0) continue;
        check(a >= 1 && a <= double(cols) && a == std::floor(a));
        const std::size_t c = std::size_t(a) - 1;
        check(!taken[c]);
        taken[c] = 1;
        check(std::isfinite(C[r + rows * c]));
        total += C[r + rows * c];
        ++assigned;
    }
    check(cost == total);
    if (!anyForbidden) check(assigned == std::min(rows, cols));

    // Every way gives the same: the shortcut, the searches, the steps.
    std::vector<double> searchAssignment(rows, -1.0), stepsAssignment(rows, -1.0);
    double searchCost = -1.0, stepsCost = -1.0;
    check(hungarianSearch(searchAssignment.data(), &searchCost, C.data(), rows, cols) == status);
    check(assignment == searchAssignment && cost == searchCost);
    check(hungarianSteps(stepsAssignment.data(), &stepsCost, C.data(), rows, cols) == status);
    check(assignment == stepsAssignment && cost == stepsCost);

    // The literal steps overflow past this (the module scales such costs).
    const double largest = anyForbidden ? (maxFinite * 10) * double(n) : maxFinite;
    if (largest <= DBL_MAX / 4) {
        std::vector<double> literalAssignment(rows, -1.0);
        double literalCost = -1.0;
        check(literal::assignmentoptimal(literalAssignment.data(), &literalCost, C.data(), rows,
                                         cols));
        check(assignment == literalAssignment);
        check(cost == literalCost);
    }
    return 0;
}

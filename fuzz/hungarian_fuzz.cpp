// Fuzzes the Hungarian core on shapes up to 12 x 12 and thin ones up to
// 2 x 100 and 100 x 2. Input: a mode byte, two shape bytes, then one code per
// entry in column-major order (two bytes in wide mode).
// - Alphabet mode: costs 0 to 7 (ties everywhere), +Inf and -Inf, now and
//   then 0.5, 1e300, -1 or NaN. While every cost is a small integer or
//   infinite the arithmetic is exact, and the assignment and cost must equal
//   those of the literal steps.
// - Wide mode: integers 0 to 65535, whose optimum is mostly unique, so that
//   the shortcut of assignmentoptimal runs; exact, so compared as above.
// - Scale mode: costs m * 2^e over the whole double range, overflow to +Inf
//   included; the result must be a valid assignment.
// Always: a NaN or negative entry, the first in storage order, stops the
// call with its status and everything 0; otherwise each row gets a distinct
// column or 0, only finite pairs are assigned, a matrix with no forbidden
// pair assigns min(rows, cols) rows, the cost is the row-order sum of the
// assigned costs, and the result is that of the search alone
// (hungarianSearch).
#include "fuzz_input.h"
#include "hungarian.h"
#include "hungarian_literal.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

double alphabetCost(std::uint8_t code, bool& exact) {
    if (code < 224) return code % 8;
    if (code < 236) return kInf;
    if (code < 248) return -kInf;
    exact = false;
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
    bool exact = !scaled;
    for (double& c : C) {
        if (scaled)
            c = std::ldexp(double(in.word()), int(std::int8_t(in.byte())) * 8);
        else if (wide)
            c = double(in.word());
        else
            c = alphabetCost(in.byte(), exact);
    }

    AssignmentStatus expected = AssignmentStatus::ok;
    bool anyForbidden = false;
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

    // The shortcut for a unique optimum gives what the search gives.
    std::vector<double> searchAssignment(rows, -1.0);
    double searchCost = -1.0;
    check(hungarianSearch(searchAssignment.data(), &searchCost, C.data(), rows, cols) == status);
    check(assignment == searchAssignment && cost == searchCost);

    if (exact) {
        std::vector<double> literalAssignment(rows, -1.0);
        double literalCost = -1.0;
        check(literal::assignmentoptimal(literalAssignment.data(), &literalCost, C.data(), rows,
                                         cols));
        check(assignment == literalAssignment);
        check(cost == literalCost);
    }
    return 0;
}

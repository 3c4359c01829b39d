// Literal reference: the Hungarian method with its steps written out
// literally, as full-matrix scans over the working matrix and n_rows*n_cols
// masks. The module's core must reproduce its assignments exactly whenever
// the arithmetic is exact. Slow (every prime and shift rescans the matrix);
// never shipped.
#ifndef HUNGARIAN_LITERAL_H
#define HUNGARIAN_LITERAL_H

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace literal {

struct Steps {
    double* assignment;
    double* dist;
    bool* star;
    bool* newStar;
    bool* prime;
    bool* coveredCols;
    bool* coveredRows;
    std::size_t nRows, nCols, k;

    double& d(std::size_t r, std::size_t c) { return dist[r + nRows * c]; }
    bool& at(bool* mask, std::size_t r, std::size_t c) { return mask[r + nRows * c]; }
};

// The steps hand over to each other by returning the next one, so that a long
// search does not nest calls.
enum class Next { Step2a, Step2b, Step3, Step5, Done };

inline void buildassignmentvector(double* assignment, const bool* star, std::size_t nRows,
                                  std::size_t nCols) {
    for (std::size_t r = 0; r < nRows; ++r)
        for (std::size_t c = 0; c < nCols; ++c)
            if (star[r + nRows * c]) {
                assignment[r] = double(c + 1);
                break;
            }
}

inline void computeassignmentcost(double* assignment, double* cost, const double* C,
                                  std::size_t nRows) {
    for (std::size_t r = 0; r < nRows; ++r) {
        if (assignment[r] > 0) {
            const double v = C[r + nRows * (std::size_t(assignment[r]) - 1)];
            if (std::isfinite(v))
                *cost += v;
            else
                assignment[r] = 0;
        }
    }
}

inline Next step2a(Steps& s) {
    for (std::size_t c = 0; c < s.nCols; ++c)
        for (std::size_t r = 0; r < s.nRows; ++r)
            if (s.at(s.star, r, c)) {
                s.coveredCols[c] = true;
                break;
            }
    return Next::Step2b;
}

inline Next step2b(Steps& s) {
    std::size_t covered = 0;
    for (std::size_t c = 0; c < s.nCols; ++c) covered += s.coveredCols[c];
    if (covered == s.k) {
        buildassignmentvector(s.assignment, s.star, s.nRows, s.nCols);
        return Next::Done;
    }
    return Next::Step3;
}

inline Next step4(Steps& s, std::size_t row, std::size_t col) {
    const std::size_t n = s.nRows * s.nCols;
    for (std::size_t i = 0; i < n; ++i) s.newStar[i] = s.star[i];
    s.at(s.newStar, row, col) = true;
    std::size_t c = col;
    for (;;) {
        std::size_t r = 0;
        while (r < s.nRows && !s.at(s.star, r, c)) ++r;
        if (r == s.nRows) break;
        s.at(s.newStar, r, c) = false;
        std::size_t pc = 0;
        while (pc < s.nCols && !s.at(s.prime, r, pc)) ++pc;
        s.at(s.newStar, r, pc) = true;
        c = pc;
    }
    for (std::size_t i = 0; i < n; ++i) {
        s.star[i] = s.newStar[i];
        s.prime[i] = false;
    }
    for (std::size_t r = 0; r < s.nRows; ++r) s.coveredRows[r] = false;
    return Next::Step2a;
}

inline Next step3(Steps& s) {
    bool zerosFound = true;
    while (zerosFound) {
        zerosFound = false;
        for (std::size_t c = 0; c < s.nCols; ++c) {
            if (s.coveredCols[c]) continue;
            for (std::size_t r = 0; r < s.nRows; ++r) {
                if (s.coveredRows[r] || s.d(r, c) != 0.0) continue;
                s.at(s.prime, r, c) = true;
                std::size_t sc = 0;
                while (sc < s.nCols && !s.at(s.star, r, sc)) ++sc;
                if (sc == s.nCols) return step4(s, r, c);
                s.coveredRows[r] = true;
                s.coveredCols[sc] = false;
                zerosFound = true;
                break;
            }
        }
    }
    return Next::Step5;
}

inline Next step5(Steps& s) {
    double h = std::numeric_limits<double>::infinity();
    for (std::size_t r = 0; r < s.nRows; ++r) {
        if (s.coveredRows[r]) continue;
        for (std::size_t c = 0; c < s.nCols; ++c)
            if (!s.coveredCols[c] && s.d(r, c) < h) h = s.d(r, c);
    }
    for (std::size_t r = 0; r < s.nRows; ++r)
        if (s.coveredRows[r])
            for (std::size_t c = 0; c < s.nCols; ++c) s.d(r, c) += h;
    for (std::size_t c = 0; c < s.nCols; ++c)
        if (!s.coveredCols[c])
            for (std::size_t r = 0; r < s.nRows; ++r) s.d(r, c) -= h;
    return Next::Step3;
}

// Subtracts from every row (byRows) or every column its smallest entry.
inline void subtractSmallest(Steps& s, bool byRows) {
    const std::size_t lines = byRows ? s.nRows : s.nCols, length = byRows ? s.nCols : s.nRows;
    for (std::size_t i = 0; i < lines; ++i) {
        auto entry = [&](std::size_t j) -> double& { return byRows ? s.d(i, j) : s.d(j, i); };
        double m = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j < length; ++j) m = std::fmin(m, entry(j));
        for (std::size_t j = 0; j < length; ++j) entry(j) -= m;
    }
}

// For each row (byRows) or column in ascending order, stars its first zero
// whose crossing line is not yet covered and covers that zero's column (and,
// by columns, its row until all columns are done).
inline void starFirstZeros(Steps& s, bool byRows) {
    const std::size_t lines = byRows ? s.nRows : s.nCols, length = byRows ? s.nCols : s.nRows;
    bool* crossingCovered = byRows ? s.coveredCols : s.coveredRows;
    for (std::size_t i = 0; i < lines; ++i)
        for (std::size_t j = 0; j < length; ++j) {
            const std::size_t r = byRows ? i : j, c = byRows ? j : i;
            if (s.d(r, c) != 0.0 || crossingCovered[j]) continue;
            s.at(s.star, r, c) = true;
            s.coveredCols[c] = true;
            crossingCovered[j] = true;
            break;
        }
    if (!byRows)
        for (std::size_t r = 0; r < s.nRows; ++r) s.coveredRows[r] = false;
}

// Returns false (and leaves the outputs at zero) for a negative finite entry.
inline bool assignmentoptimal(double* assignment, double* cost, const double* C,
                              std::size_t nRows, std::size_t nCols) {
    *cost = 0;
    for (std::size_t r = 0; r < nRows; ++r) assignment[r] = 0;
    const std::size_t n = nRows * nCols;
    std::vector<double> dist(n);
    bool anyInfinite = false;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = C[i];
        if (std::isfinite(v) && v < 0) return false;
        if (!std::isfinite(v)) anyInfinite = true;
        dist[i] = v;
    }
    if (anyInfinite) {
        double maxFinite = -1.0;
        for (std::size_t i = 0; i < n; ++i)
            if (std::isfinite(dist[i]) && dist[i] > maxFinite) maxFinite = dist[i];
        if (maxFinite == -1.0) return true;
        const double big = maxFinite > 0 ? (maxFinite * 10) * double(n) : 10.0;
        for (std::size_t i = 0; i < n; ++i)
            if (std::isinf(dist[i])) dist[i] = big;
    }
    std::vector<char> masks(3 * n + nRows + nCols, 0);
    bool* base = reinterpret_cast<bool*>(masks.data());
    Steps s{assignment, dist.data(), base, base + n, base + 2 * n,
            base + 3 * n, base + 3 * n + nCols, nRows, nCols, 0};
    // Rows are reduced and starred for wide and square matrices, columns for tall ones.
    const bool byRows = nRows <= nCols;
    s.k = byRows ? nRows : nCols;
    subtractSmallest(s, byRows);
    starFirstZeros(s, byRows);
    Next next = Next::Step2b;
    while (next != Next::Done) {
        switch (next) {
            case Next::Step2a: next = step2a(s); break;
            case Next::Step2b: next = step2b(s); break;
            case Next::Step3: next = step3(s); break;
            case Next::Step5: next = step5(s); break;
            case Next::Done: break;
        }
    }
    computeassignmentcost(assignment, cost, C, nRows);
    return true;
}

}  // namespace literal

#endif

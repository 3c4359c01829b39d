#include "mex_math.h"
#include "mex_util.h"

#include <cstdlib>

template <class Index, class Size>
static void subscripts(const Index* ind, Index* I, Index* J, Size m, Size count) {
    // An integer division by a zero row count ends the whole session.
    ASSERT(m>0||count<=0);
    for (Size k = 0; k < count; ++k) {
        I[k] = (ind[k] - 1) % m + 1;
        J[k] = (ind[k] - 1) / m + 1;
    }
}

void ind2sub(const int* ind, int* I, int* J, int m, int, int count) {
    subscripts(ind, I, J, m, count);
}

void ind2sub(const mwIndex* ind, mwIndex* I, mwIndex* J, mwSize m, mwSize, mwSize count) {
    subscripts(ind, I, J, m, count);
}

void set_enum(std::vector<int>& v, int a, int b, bool reverse) {
    // In long long: b - a + 1 of two ints can pass the int range.
    const long long nb = (long long)b - a + 1;
    ASSERT(nb>=0);
    v.resize(nb);
    for (long long i = 0; i < nb; ++i) v[i] = int(reverse ? b - i : a + i);
}

// The points of a run along the axis u from u1 to u2 (|u2 - u1| >= |w2 - w1|),
// w rounded onto it: U = set_enum(u1, u2), W[i] = (U[i] - u1) * s + 0.5 + w1
// truncated, s the slope in double. A run that goes down is walked from its
// lower end and reversed, so the points still start at (u1, w1).
static void run(int u1, int w1, int u2, int w2, std::vector<int>& U, std::vector<int>& W) {
    const bool reversed = u1 > u2;
    if (reversed) {
        std::swap(u1, u2);
        std::swap(w1, w2);
    }
    // Differences in double: they are exact there and cannot overflow.
    const double s = (double(w2) - w1) / (double(u2) - u1);
    set_enum(U, u1, u2, reversed);
    W.resize(U.size());
    for (size_t i = 0; i < U.size(); ++i) W[i] = int((double(U[i]) - u1) * s + 0.5 + w1);
}

void intline2(int x1, int y1, int x2, int y2, std::vector<int>& X, std::vector<int>& Y) {
    const long long dx = std::llabs((long long)x2 - x1), dy = std::llabs((long long)y2 - y1);
    if (dx == 0 && dy == 0) {
        X.push_back(x1);
        Y.push_back(y1);
    } else if (dx >= dy) {
        run(x1, y1, x2, y2, X, Y);
    } else {
        run(y1, x1, y2, x2, Y, X);
    }
}

double dot(const double* x, const double* y, int n) {
    double s = 0;
    for (int i = 0; i < n; ++i) s += x[i] * y[i];
    return s;
}

void scalar_times_vec(double a, const double* x, double* y, int n) {
    for (int i = 0; i < n; ++i) y[i] = a * x[i];
}

void scalar_plus_vec_self(int a, int* x, int n) {
    for (int i = 0; i < n; ++i) x[i] += a;
}

void vec_plus_vec(const double* x, const double* y, double* z, int n) {
    for (int i = 0; i < n; ++i) z[i] = x[i] + y[i];
}

// The element that wins against every later one under better(candidate, kept),
// starting from x[0]. An empty range has no element to start from.
template <class T, class Better>
static T extreme(const T* x, int n, Better better) {
    ASSERT(n>0);
    T e = x[0];
    for (int i = 1; i < n; ++i)
        if (better(x[i], e)) e = x[i];
    return e;
}

static const auto greater = [](auto a, auto b) { return a > b; };
static const auto less = [](auto a, auto b) { return a < b; };

double vec_max(const double* x, int n) { return extreme(x, n, greater); }
int vec_max(const int* x, int n) { return extreme(x, n, greater); }
double vec_min(const double* x, int n) { return extreme(x, n, less); }
int vec_min(const int* x, int n) { return extreme(x, n, less); }

double max(double a, double b) { return a > b ? a : b; }
double min(double a, double b) { return a < b ? a : b; }
int max(int a, int b) { return a > b ? a : b; }
int min(int a, int b) { return a < b ? a : b; }

int round2(double x) {
    const double r = x >= 0 ? x + 0.5 : x - 0.5;
    ASSERT(fitsInt(r));
    return int(r);
}

void swap(double* a, double* b) { swap(*a, *b); }

void swap(double& a, double& b) {
    const double t = a;
    a = b;
    b = t;
}

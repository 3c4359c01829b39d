// Support library: index conversion, integer ranges and lines, and elementwise
// vector arithmetic. Vectors hold n elements, visited in index order; callers
// pass n >= 0 and arrays that hold n elements.
#ifndef MEX_MATH_H
#define MEX_MATH_H

#include "mex.h"

#include <vector>

// 1-based column-major indices of an m-row matrix to subscripts:
// I[k] = (ind[k]-1) mod m + 1, J[k] = (ind[k]-1) / m + 1 for k < count.
// n is not used. The host-index form takes the same steps.
void ind2sub(const int* ind, int* I, int* J, int m, int n, int count);
void ind2sub(const mwIndex* ind, mwIndex* I, mwIndex* J, mwSize m, mwSize n, mwSize count);

// v = a, a+1, ..., b (reverse: b, b-1, ..., a); empty for b = a-1.
void set_enum(std::vector<int>& v, int a, int b, bool reverse);

// The max(dx, dy) + 1 integer points of the segment from (x1, y1) to
// (x2, y2), in that order, each rounded onto the longer axis. A single point
// is appended to X and Y; a longer segment replaces their content.
void intline2(int x1, int y1, int x2, int y2, std::vector<int>& X, std::vector<int>& Y);

// Sum of x[i]*y[i], accumulated from 0 in index order.
double dot(const double* x, const double* y, int n);
// y[i] = a*x[i]
void scalar_times_vec(double a, const double* x, double* y, int n);
// x[i] += a
void scalar_plus_vec_self(int a, int* x, int n);
// z[i] = x[i] + y[i]
void vec_plus_vec(const double* x, const double* y, double* z, int n);
// The largest (smallest) of x[0..n-1]; n >= 1.
double vec_max(const double* x, int n);
int vec_max(const int* x, int n);
double vec_min(const double* x, int n);
int vec_min(const int* x, int n);
double max(double a, double b);
double min(double a, double b);
int max(int a, int b);
int min(int a, int b);
// x rounded to the nearest int, halves away from zero; x must round into the int range.
int round2(double x);
void swap(double* a, double* b);
void swap(double& a, double& b);

#endif

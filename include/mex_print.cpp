/*
 * Formats values as text for debugging, with the argument type selecting the overload. The
 * printers send their text straight to the host console through mexPrintf, except the named debug
 * form, which uses the process's own output stream. The string conversions share one stream-based
 * template and return their text instead of printing it. No state is kept between calls, so they
 * can be called in any order.
 */
#include "mex_print.h"
#include "mex.h"

#include <cstdio>
#include <sstream>

// ---- Console printers ---------------------------------------------------------

void disp(int v) { mexPrintf("? = %d\n", v); }
void disp(double v) { mexPrintf("? = %1.6g\n", v); }
void disp(int v, const char* name) { mexPrintf("%s = %d\n", name, v); }
void disp(double v, const char* name) { mexPrintf("%s = %1.6g\n", name, v); }
void disp(const std::string& v) { mexPrintf("%s\n", v.c_str()); }
void disp(const std::string& v, const std::string& name) {
    mexPrintf("%s=%s\n", name.c_str(), v.c_str());
}
void disp2(const std::string& v, const std::string& name) {
    mexPrintf("%s = %s\n", name.c_str(), v.c_str());
}

void disp(const std::vector<double>& v) {
    mexPrintf("%s\n", "vector:");
    // The index is cast because %d in a variadic call needs an int, not a size_t. Three
    // significant digits are kept, so 3.14159 prints as 3.14.
    for (size_t i = 0; i < v.size(); ++i) mexPrintf("?[%d] = %1.3g\n", int(i), v[i]);
}

void disp(const std::vector<int>& v) {
    mexPrintf("%s\n", "vector:");
    for (size_t i = 0; i < v.size(); ++i) mexPrintf("?[%d] = %d\n", int(i), v[i]);
}

void disp(const std::vector<std::vector<int>>& v) {
    mexPrintf("%s\n", "vector:");
    for (size_t i = 0; i < v.size(); ++i) {
        mexPrintf("?[%d]:", int(i));
        // A row's entries share one line; an empty row prints just its label.
        for (size_t j = 0; j < v[i].size(); ++j)
            mexPrintf("?[%d][%d] = %d ; ", int(i), int(j), v[i][j]);
        mexPrintf("\n");
    }
}

void dispTime(long us) { mexPrintf("time = %10.5g\n", us / 1e6); }

// Counts are microseconds: 1500000 prints as 1.5. With n = 0 only a total of 0 appears.
void dispTime(const long* us, int n) {
    double total = 0;
    for (int i = 0; i < n; ++i) {
        const double s = us[i] / 1e6;
        mexPrintf("time[%d] = %10.5g\n", i, s);
        total += s;
    }
    mexPrintf("TOTAL = %10.5g\n", total);
}

void dispTime(const std::map<std::string, long>& t) {
    double total = 0;
    for (const auto& [key, value] : t) {
        const double s = value / 1e6;
        mexPrintf("timing[%s] = %10.5g\n", key.c_str(), s);
        total += s;
    }
    mexPrintf("TOTAL = %10.5g\n", total);
}

void debug(bool on, int v) {
    if (on) mexPrintf("val1 = %d\n", v);
}

void debug(bool on, double v) {
    if (on) mexPrintf("val1 = %1.3g\n", v);
}

void debug(bool on, int v, const char* name) {
    if (!on) return;
    std::printf("%s = %d\n", name, v);
    // Flushed at once, so the text is not left in the buffer if the process dies soon after.
    std::fflush(stdout);
}

// ---- Text of numbers ----------------------------------------------------------

template <class T>
static std::string streamText(T x) {
    // A fresh stream has default formatting, so 1234567.0 becomes 1.23457e+06.
    std::ostringstream out;
    out << x;
    return out.str();
}

std::string toStr(int x) { return streamText(x); }
std::string toStr(long x) { return streamText(x); }
std::string toStr(double x) { return streamText(x); }
std::string int2string(int x) { return streamText(x); }

// Support library: the assertion convention, forced stops and the console
// printers used for diagnostics inside modules.
#ifndef MEX_UTIL_H
#define MEX_UTIL_H

#include "mex.h"

#include <map>
#include <string>
#include <vector>

// Raises the host error "MATLAB:error" naming the failed condition, its line
// and its file. The host does not return from the error call.
#define ASSERT(expr)                                                              \
    do {                                                                          \
        if (!(expr))                                                              \
            mexErrMsgIdAndTxt("MATLAB:error",                                     \
                              "!! Assert '%s' failed on line %d in file '%s'\n",  \
                              #expr, __LINE__, __FILE__);                         \
    } while (0)

// Unconditional failure carrying only the location.
#define ERROR_HERE \
    mexErrMsgIdAndTxt("MATLAB:error", "line %d in file '%s'\n", __LINE__, __FILE__)

// Forced stops: the assertion error with the text "0".
void stop();
void stop(const char* msg);
// Passes silently for 0 <= val < size; otherwise prints which bound failed and stops.
void checkBounds(int val, int size);

// Console printers (host console unless said otherwise); value first, name second.
void disp(int v);
void disp(double v);
void disp(int v, const char* name);
void disp(double v, const char* name);
void disp(const std::string& v);
void disp(const std::string& v, const std::string& name);
void disp2(const std::string& v, const std::string& name);
void disp(const std::vector<double>& v);
void disp(const std::vector<int>& v);
void disp(const std::vector<std::vector<int>>& v);
void dispTime(long us);
void dispTime(const long* us, int n);
void dispTime(const std::map<std::string, long>& t);
void debug(bool on, int v);
void debug(bool on, double v);
// Writes "name = v" to the process's standard output, not the host console.
void debug(bool on, int v, const char* name);

#endif

// Debugging aids of the support library: console printers and the text of
// numbers. None of them checks anything or is called by a module entry.
#ifndef MEX_PRINT_H
#define MEX_PRINT_H

#include <map>
#include <string>
#include <vector>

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

// The default output-stream text: decimal integers; doubles with up to 6
// significant digits, trailing zeros dropped, exponent form when very large or small.
std::string toStr(int x);
std::string toStr(long x);
std::string toStr(double x);
std::string int2string(int x);

#endif

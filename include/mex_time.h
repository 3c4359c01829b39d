// Wall-clock stopwatches for profiling inside a module: one anonymous
// stopwatch, counters addressed by a small integer and counters addressed by
// a name, kept in globals for as long as the module stays loaded, and a
// report on the host console. Times are seconds of the time-of-day clock.
#ifndef MEX_TIME_H
#define MEX_TIME_H

#include <sys/time.h>

#include <map>
#include <string>
#include <vector>

extern double timeCounter;            // start of the anonymous stopwatch
extern timeval timeval_temp;          // scratch for reading the clock
extern double factor_timeCounter;     // applied to every time printed; 1.0
extern bool is_dispTimer;             // dispTimer prints only when true
extern std::vector<double> timeCounter_vec;       // accumulated seconds per counter
extern std::vector<double> timeCounter_vec_aux;   // start of the running interval
extern std::vector<int> timeCounter_vec_nb;       // completed intervals
extern std::vector<bool> timeCounter_vec_parity;  // interval open (tic2)
extern std::map<std::string, double> timeCounter_map;
extern std::map<std::string, double> timeCounter_map_aux;
extern std::map<std::string, int> timeCounter_map_nb;

// Now, in seconds: whole seconds plus microseconds times 1e-6.
double compute_time();

// The anonymous stopwatch; toc prints the elapsed time.
void tic();
void toc();

// Integer counters. tic_initialize makes the counters exactly n long (new ones
// 0). tic(i) grows them to cover i and starts counter i; toc(i) adds the time
// since its start and counts one interval. tic0 and toc0 do the same without
// growing or tests: i must be below the counters' length. tic2(i) starts
// counter i on one call and stops it on the next.
void tic_initialize(int n);
void tic(int i);
void toc(int i);
void tic0(int i);
void toc0(int i);
void tic2(int i);

// Named counters; toc of a name never started measures from time 0.
void tic(const std::string& name);
void toc(const std::string& name);

// One line per named counter in name order, then one per integer counter with
// completed intervals: total, intervals and time per interval.
void dispTimer();
// Empties every counter and sets timeCounter to 0.
void resetTimer();

#endif

/*
 * Accumulates elapsed wall-clock time per counter and prints totals, interval counts and averages.
 * A start call stores the clock reading in an _aux container; the matching stop adds the
 * difference to the total and raises the interval count, so a counter can run many times before
 * dispTimer reports it. Integer counters live in parallel vectors indexed together, named ones in
 * maps that create a missing entry as 0.
 */
#include "mex_time.h"
#include "mex_util.h"

#include <algorithm>
#include <cstddef>

double timeCounter;
timeval timeval_temp;
double factor_timeCounter = 1.0;
bool is_dispTimer = true;
std::vector<double> timeCounter_vec;
std::vector<double> timeCounter_vec_aux;
std::vector<int> timeCounter_vec_nb;
std::vector<bool> timeCounter_vec_parity;
std::map<std::string, double> timeCounter_map;
std::map<std::string, double> timeCounter_map_aux;
std::map<std::string, int> timeCounter_map_nb;

double compute_time() {
    gettimeofday(&timeval_temp, nullptr);
    return double(timeval_temp.tv_sec) + double(timeval_temp.tv_usec) * 1e-6;
}

void tic() { timeCounter = compute_time(); }

void toc() {
    mexPrintf("Elapsed time (in C) is = %10.5g\n", (compute_time() - timeCounter) * factor_timeCounter);
}

// Keeps the three vectors that tic and toc index together at one length. A smaller n drops the
// counters beyond it; those below n keep their totals.
static void resizeCounters(size_t n) {
    timeCounter_vec.resize(n, 0.0);
    timeCounter_vec_aux.resize(n, 0.0);
    timeCounter_vec_nb.resize(n, 0);
}

void tic_initialize(int n) {
    // A negative length would ask for more memory than exists.
    ASSERT(n>=0);
    resizeCounters(size_t(n));
}

void tic(int i) {
    // A negative counter lies before the counters.
    ASSERT(i>=0);
    if (size_t(i) >= timeCounter_vec.size()) resizeCounters(size_t(i) + 1);
    timeCounter_vec_aux[i] = compute_time();
}

void toc(int i) {
    // Compared as unsigned, so a negative counter fails the first test.
    const size_t s = size_t(i);
    ASSERT(s<timeCounter_vec.size());
    ASSERT(s<timeCounter_vec_nb.size());
    ASSERT(s<timeCounter_vec_aux.size());
    toc0(i);
}

void tic0(int i) { timeCounter_vec_aux[i] = compute_time(); }

void toc0(int i) {
    timeCounter_vec[i] += compute_time() - timeCounter_vec_aux[i];
    timeCounter_vec_nb[i] += 1;
}

void tic2(int i) {
    // A negative counter lies before the counters.
    ASSERT(i>=0);
    if (size_t(i) >= timeCounter_vec.size()) resizeCounters(size_t(i) + 1);
    if (size_t(i) >= timeCounter_vec_parity.size()) timeCounter_vec_parity.resize(size_t(i) + 1, false);
    // Flipped before it is tested, so the stored bit means "interval open": the first and third
    // calls start the counter, the second and fourth stop it.
    timeCounter_vec_parity[i] = !timeCounter_vec_parity[i];
    if (timeCounter_vec_parity[i]) tic0(i);
    else toc0(i);
}

void tic(const std::string& name) { timeCounter_map_aux[name] = compute_time(); }

void toc(const std::string& name) {
    timeCounter_map[name] += compute_time() - timeCounter_map_aux[name];
    timeCounter_map_nb[name] += 1;
}

void dispTimer() {
    if (!is_dispTimer) return;
    int w = 0;
    for (const auto& entry : timeCounter_map) w = std::max(w, int(entry.first.size()));
    for (const auto& [name, total] : timeCounter_map) {
        // Both maps hold the same names; a name missing from the counts has none.
        const auto nb = timeCounter_map_nb.find(name);
        const double c = nb == timeCounter_map_nb.end() ? 0 : nb->second;
        const double t = total * factor_timeCounter;
        mexPrintf("timing[\"%-*s\"] = %10.3g   %10.3g iter * %10.3g /iter\n", w, name.c_str(), t, c, t / c);
    }
    for (size_t i = 0; i < timeCounter_vec_nb.size() && i < timeCounter_vec.size(); ++i) {
        // Skips counters without a completed interval, which also keeps t / c below from dividing
        // by zero.
        if (timeCounter_vec_nb[i] == 0) continue;
        const double c = timeCounter_vec_nb[i];
        const double t = timeCounter_vec[i] * factor_timeCounter;
        // w + 2 makes up for the two quotes around a name, so both kinds of line align: a longest
        // name of 5 pads the number to 7.
        mexPrintf("timing[%-*d] = %10.3g   %10.3g iter * %10.3g /iter\n", w + 2, int(i), t, c, t / c);
    }
}

void resetTimer() {
    timeCounter_map.clear();
    timeCounter_map_aux.clear();
    timeCounter_map_nb.clear();
    timeCounter_vec.clear();
    timeCounter_vec_aux.clear();
    timeCounter_vec_nb.clear();
    timeCounter_vec_parity.clear();
    timeCounter = 0;
}

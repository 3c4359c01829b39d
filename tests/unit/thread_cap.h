// Test helpers for the threaded passes: GM_THREADS set for one scope, and the
// thread counts every split pass is checked with.
#ifndef THREAD_CAP_H
#define THREAD_CAP_H

#include "parallel.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// Sets GM_THREADS (or unsets it, for nullptr) and restores it afterwards.
class ThreadCap {
public:
    explicit ThreadCap(const char* value) {
        if (const char* old = std::getenv("GM_THREADS")) saved_ = old, had_ = true;
        if (value) setenv("GM_THREADS", value, 1);
        else unsetenv("GM_THREADS");
    }
    ~ThreadCap() {
        if (had_) setenv("GM_THREADS", saved_.c_str(), 1);
        else unsetenv("GM_THREADS");
    }
    ThreadCap(const ThreadCap&) = delete;
    ThreadCap& operator=(const ThreadCap&) = delete;

private:
    std::string saved_;
    bool had_ = false;
};

// 1, 2, 3 and the machine's thread count, as GM_THREADS values.
inline std::vector<std::string> threadCounts() {
    const int machine = [] { ThreadCap none(nullptr); return parallel::maxThreads(); }();
    std::vector<std::string> counts = {"1", "2", "3"};
    if (machine > 3) counts.push_back(std::to_string(machine));
    return counts;
}

#endif

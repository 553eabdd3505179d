#pragma once

// The figures a benchmark holds against its goals, each printed as one line that scripts/bench
// gathers from every benchmark into one table:
//   @figure<TAB>name<TAB>value<TAB>unit<TAB>goal
// the goal being "<= N" or "-" for a figure told without one. Names are unique in their program.

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace benchfigures {

constexpr double kNoGoal = std::numeric_limits<double>::quiet_NaN();

inline void figure(const std::string& name, double value, const char* unit, double atMost = kNoGoal) {
    std::printf("@figure\t%s\t%.4g\t%s\t", name.c_str(), value, unit);
    if (std::isnan(atMost))
        std::printf("-\n");
    else
        std::printf("<= %.4g\n", atMost);
    std::fflush(stdout);
}

// A ratio of two times, the goal its largest value.
inline void ratio(const std::string& name, double value, double atMost = kNoGoal) {
    figure(name, value, "x", atMost);
}

} // namespace benchfigures

#pragma once

#include <cmath>
#include <functional>

namespace player {

// The scripts' Math. Its random source is injected, so that a run can be repeated.
struct Math {
    static constexpr double PI = 3.141592653589793;
    static double random();  // uniform in [0, 1)
    static double floor(double x) { return std::floor(x); }
    static double round(double x) { return std::floor(x + 0.5); }  // halves go up
    static double cos(double x) { return std::cos(x); }
    static double sin(double x) { return std::sin(x); }
    static double sqrt(double x) { return std::sqrt(x); }

    static void setRandomSource(std::function<double()> source);
};

}  // namespace player

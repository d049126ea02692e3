#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

namespace player {

// The scripts' Math. Each player has its own, so that its random source is its own: injected, or
// seeded, so that a run can be repeated.
class Math {
public:
    static constexpr double PI = 3.141592653589793;
    static double floor(double x) { return std::floor(x); }
    static double round(double x) { return std::floor(x + 0.5); }  // halves go up
    static double cos(double x) { return std::cos(x); }
    static double sin(double x) { return std::sin(x); }
    static double sqrt(double x) { return std::sqrt(x); }

    // Uniform in [0, 1) from a generator seeded with `seed`, or from `source` when given.
    Math(uint64_t seed, std::function<double()> source);
    double random() { return source_(); }

private:
    std::function<double()> source_;
};

}  // namespace player

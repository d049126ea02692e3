/*
 * Sets up the scripts' random source, injected or seeded.
 */
#include "player/math.h"

#include <memory>
#include <random>

namespace player {

Math::Math(uint64_t seed, std::function<double()> source) : source_(std::move(source)) {
    if (source_) return;
    auto engine = std::make_shared<std::mt19937_64>(seed);
    // Keeps the top 53 bits and scales by 2^-53, giving a double in [0, 1).
    source_ = [engine] { return static_cast<double>((*engine)() >> 11) * 0x1.0p-53; };
}

}  // namespace player

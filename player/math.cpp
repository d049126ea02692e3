#include "player/math.h"

#include <random>

namespace player {

namespace {
std::function<double()>& source() {
    static std::function<double()> s = [] {
        static std::mt19937_64 engine(1);
        return static_cast<double>(engine() >> 11) * 0x1.0p-53;
    };
    return s;
}
}  // namespace

double Math::random() { return source()(); }
void Math::setRandomSource(std::function<double()> s) { source() = std::move(s); }

}  // namespace player

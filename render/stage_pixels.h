#pragma once

#include <algorithm>
#include <cmath>

#include "player/stage.h"

namespace render {

// The stage's size in device pixels at a scale: the whole pixels it covers. Every picture of the
// stage (the window's, the damage's scratch, a screenshot) is this size, with the stage's corner
// at its origin. A last row or column that the stage would cover only in part is left out: it
// would blend the stage's edge with whatever the picture held before, and differently for a
// whole frame and for a frame drawn from damage.
struct StagePixels {
    int width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
};

// A length in device pixels, to whole pixels. A hair of rounding either way (480 × (1000 / 480)
// is a little over 1000, 320 × (601 / 320) a little under 601) is no fraction of a pixel.
inline int wholePixels(double length) {
    constexpr double kHair = 1e-6;
    constexpr double kMost = 1 << 24;  // far past any image Cairo makes; keeps the cast defined
    double pixels = std::floor(length + kHair);
    return pixels >= 1 ? static_cast<int>(std::min(pixels, kMost)) : 0;  // NaN too gives none
}

inline StagePixels stagePixels(double stageWidth, double stageHeight, double scale) {
    return {wholePixels(stageWidth * scale), wholePixels(stageHeight * scale)};
}

inline StagePixels stagePixels(const player::Stage& stage, double scale) {
    return stagePixels(stage.stageWidth(), stage.stageHeight(), scale);
}

}  // namespace render

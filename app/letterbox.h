#pragma once

#include "player/geometry.h"

namespace app {

// Where the stage sits in a drawable area: as large as fits with its aspect kept, centred, with
// bars on the two sides left over. It covers whole device pixels (render::stagePixels), from a
// whole-pixel corner, so that its edges stay sharp and it never reaches past the area.
struct Letterbox {
    double scale = 1;              // device pixels per stage pixel
    int offsetX = 0, offsetY = 0;  // the stage's corner, ≥ 0
    int width = 0, height = 0;     // the stage's pixels; offset + size never pass the area

    static Letterbox fit(int drawableWidth, int drawableHeight, double stageWidth, double stageHeight);

    // From a point of the drawable area (device pixels) to the stage.
    player::Point toStage(player::Point device) const {
        return {(device.x - offsetX) / scale, (device.y - offsetY) / scale};
    }
};

}  // namespace app

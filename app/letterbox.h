#pragma once

#include "player/geometry.h"

namespace app {

// Where the stage sits in a drawable area: as large as fits with its aspect kept, centred, with
// bars on the two sides left over. Offsets are whole pixels so that the stage's edges stay sharp.
struct Letterbox {
    double scale = 1;  // device pixels per stage pixel
    double offsetX = 0, offsetY = 0;

    static Letterbox fit(int drawableWidth, int drawableHeight, double stageWidth, double stageHeight);

    // From a point of the drawable area (device pixels) to the stage.
    player::Point toStage(player::Point device) const {
        return {(device.x - offsetX) / scale, (device.y - offsetY) / scale};
    }
};

}  // namespace app

#include "app/letterbox.h"

#include <algorithm>
#include <cmath>

namespace app {

Letterbox Letterbox::fit(int drawableWidth, int drawableHeight, double stageWidth, double stageHeight) {
    Letterbox box;
    box.scale = std::min(drawableWidth / stageWidth, drawableHeight / stageHeight);
    box.offsetX = std::floor((drawableWidth - stageWidth * box.scale) / 2);
    box.offsetY = std::floor((drawableHeight - stageHeight * box.scale) / 2);
    return box;
}

}  // namespace app

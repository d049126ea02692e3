#include "app/letterbox.h"

#include <algorithm>

#include "render/stage_pixels.h"

namespace app {

Letterbox Letterbox::fit(int drawableWidth, int drawableHeight, double stageWidth, double stageHeight) {
    // An area of no pixels still gets a scale that maps points somewhere.
    drawableWidth = std::max(drawableWidth, 1);
    drawableHeight = std::max(drawableHeight, 1);
    Letterbox box;
    box.scale = std::min(drawableWidth / stageWidth, drawableHeight / stageHeight);
    render::StagePixels size = render::stagePixels(stageWidth, stageHeight, box.scale);
    box.width = std::min(size.width, drawableWidth);
    box.height = std::min(size.height, drawableHeight);
    box.offsetX = (drawableWidth - box.width) / 2;
    box.offsetY = (drawableHeight - box.height) / 2;
    return box;
}

}  // namespace app

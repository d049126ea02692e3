#pragma once

#include "player/display_object.h"

namespace player {

// A shape, a picture or a line of static text: drawn from its symbol, with no behaviour.
class Graphic : public DisplayObject {
public:
    explicit Graphic(const Creation& creation) : DisplayObject(DisplayKind::Graphic, creation) {}

    Rect localBounds() const override;
    bool hitsPoint(Point stagePoint) const override;
};

// Bounds of a symbol's own drawing: the stated bounds if the movie gives them.
Rect drawingBounds(const Symbol& symbol);

}  // namespace player

#pragma once

#include <cairo.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "player/geometry.h"
#include "player/movie.h"
#include "render/cairo_handles.h"

namespace render {

// Draws shape symbols. Each symbol's outlines become Cairo paths (and its gradients Cairo
// patterns) the first time it is drawn, so a frame only appends ready-made paths. Shapes are
// always drawn from their outlines, never from pixels kept from an earlier frame: a drawing then
// comes out the same whichever frames came before, which redrawing only what changed relies on.
class ShapePainter {
public:
    ShapePainter();

    // Fills and strokes the shape in the current coordinates, faded by `alpha` as one picture.
    void paint(cairo_t* cr, const player::Symbol& symbol, const player::ShapeDef& shape, double alpha);
    // What painting the shape can touch, in its own coordinates, less a device pixel or two of
    // anti-aliased edge and hairline.
    player::Rect reach(const player::Symbol& symbol, const player::ShapeDef& shape) {
        return prepared(symbol, shape).reach;
    }
    // Adds the outlines of the shape's filled elements to the current path, for a mask.
    void appendFilledOutlines(cairo_t* cr, const player::Symbol& symbol, const player::ShapeDef& shape);

private:
    struct Element {
        PathHandle path;
        PatternHandle gradient;  // for a radial fill
    };
    // A symbol made ready to draw.
    struct Prepared {
        std::vector<Element> elements;
        player::Rect reach;        // what drawing can touch, in the shape's coordinates
        bool overlapping = false;  // more than one fill or stroke
    };
    const Prepared& prepared(const player::Symbol& symbol, const player::ShapeDef& shape);
    Element build(const player::ShapeElement& element);
    void paintDirect(cairo_t* cr, const player::ShapeDef& shape, const Prepared& p, double alpha);

    ContextHandle scratch_;  // a context to build paths in, on a 1×1 surface
    std::unordered_map<const player::Symbol*, Prepared> prepared_;
};

}  // namespace render

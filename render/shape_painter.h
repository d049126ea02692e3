#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "player/geometry.h"
#include "player/movie.h"
#include "render/cairo_handles.h"

namespace render {

// Draws shape symbols. Each symbol's outlines become Cairo paths (and its gradients Cairo
// patterns) the first time it is drawn, so a frame only appends ready-made paths. Shapes that
// cost more than a copy (outlines to stroke, several parts, or just small) are drawn into device
// pixels for each transform they are drawn at, kept for as long as they keep being drawn, and
// copied from there. Whether a shape is copied depends on the shape and its transform alone,
// never on the frames before, and a copy is the same pixels whenever it is made: so a drawing
// comes out the same whatever was drawn before, and, being copied pixel for pixel, the same
// however a clip cuts it. Redrawing only what changed relies on both.
class ShapePainter {
public:
    ShapePainter();

    // Called once per frame: bitmaps not drawn for a while are let go.
    void beginFrame();
    // Whether the shape, in the current coordinates, is copied from device pixels (and so comes
    // out the same pixel for pixel however a clip cuts it).
    bool copiesPixels(cairo_t* cr, const player::Symbol& symbol, const player::ShapeDef& shape);
    // What painting the shape can touch, in its own coordinates, less a device pixel or two of
    // anti-aliased edge and hairline.
    player::Rect reach(const player::Symbol& symbol, const player::ShapeDef& shape) {
        return prepared(symbol, shape).reach;
    }
    // Fills and strokes the shape in the current coordinates, faded by `alpha` as one picture.
    void paint(cairo_t* cr, const player::Symbol& symbol, const player::ShapeDef& shape, double alpha);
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
        bool complex = false;      // outlines to stroke, or many parts
        bool overlapping = false;  // more than one fill or stroke
    };
    // A shape's pixels at one transform, less its whole-pixel translation.
    struct BitmapKey {
        const player::Symbol* symbol;
        double xx, yx, xy, yy;
        double fractionX, fractionY;  // the part of the translation past whole pixels
        friend bool operator==(const BitmapKey&, const BitmapKey&) = default;
    };
    struct BitmapKeyHash {
        size_t operator()(const BitmapKey& k) const;
    };
    struct Bitmap {
        SurfaceHandle surface;
        int left = 0, top = 0, width = 0, height = 0;  // from the whole-pixel origin, in device pixels
        uint64_t lastUse = 0;
    };

    const Prepared& prepared(const player::Symbol& symbol, const player::ShapeDef& shape);
    Element build(const player::ShapeElement& element);
    // The bitmap the shape is copied from at the current transform; none when it is drawn from
    // its outlines.
    static std::optional<BitmapKey> bitmapFor(cairo_t* cr, const player::Symbol& symbol, const Prepared& p);
    // Where a bitmap lies from the whole-pixel origin, in device pixels; none when too large.
    static std::optional<player::Rect> bitmapArea(const BitmapKey& key, const Prepared& p);
    void paintDirect(cairo_t* cr, const player::ShapeDef& shape, const Prepared& p, double alpha);
    void paintFromBitmap(cairo_t* cr, const BitmapKey& key, const player::ShapeDef& shape, const Prepared& p,
                         double alpha);
    void makeBitmap(Bitmap& bitmap, const BitmapKey& key, const player::ShapeDef& shape, const Prepared& p);
    void evictBitmaps();

    ContextHandle scratch_;  // a context to build paths in, on a 1×1 surface
    std::unordered_map<const player::Symbol*, Prepared> prepared_;
    std::unordered_map<BitmapKey, Bitmap, BitmapKeyHash> bitmaps_;
    size_t bitmapPixels_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace render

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
// patterns) the first time it is drawn, so a frame only appends ready-made paths. Shapes that
// cost more than a copy (outlines to stroke, several parts, or just small) are also kept as
// device pixels for each transform they keep being drawn at, and copied from there.
class ShapePainter {
public:
    ShapePainter();

    // Called once per frame: bitmaps not drawn for a while are let go.
    void beginFrame();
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
        int phaseX, phaseY;  // the sub-pixel part of the translation, in steps
        friend bool operator==(const BitmapKey&, const BitmapKey&) = default;
    };
    struct BitmapKeyHash {
        size_t operator()(const BitmapKey& k) const;
    };
    struct Bitmap {
        SurfaceHandle surface;
        int left = 0, top = 0, width = 0, height = 0;  // from the whole-pixel origin, in device pixels
        int sightings = 0;
        bool tooLarge = false;
        uint64_t lastUse = 0;
    };

    const Prepared& prepared(const player::Symbol& symbol, const player::ShapeDef& shape);
    Element build(const player::ShapeElement& element);
    static bool worthABitmap(cairo_t* cr, const Prepared& p);
    void paintDirect(cairo_t* cr, const player::ShapeDef& shape, const Prepared& p, double alpha);
    bool paintFromBitmap(cairo_t* cr, const player::Symbol& symbol, const player::ShapeDef& shape,
                         const Prepared& p, double alpha);
    void makeBitmap(Bitmap& bitmap, const BitmapKey& key, const player::ShapeDef& shape, const Prepared& p);
    void evictBitmaps();

    ContextHandle scratch_;  // a context to build paths in, on a 1×1 surface
    std::unordered_map<const player::Symbol*, Prepared> prepared_;
    std::unordered_map<BitmapKey, Bitmap, BitmapKeyHash> bitmaps_;
    size_t bitmapPixels_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace render

/*
 * Computes the bounds of a symbol's drawing and tests whether a stage point lands on a graphic.
 * Shapes test their filled paths; pictures and static text test their bounds rectangle.
 */
#include "player/graphic.h"

#include "player/movie.h"

namespace player {

Rect drawingBounds(const Symbol& symbol) {
    if (symbol.bounds) return *symbol.bounds;
    Rect r;
    if (auto* shape = symbol.as<ShapeDef>()) {
        for (const auto& e : shape->elements) {
            Rect b = e.path.bounds();
            // A stroke reaches half its width past the path on each side: width 4 grows the box by
            // 2 all round. A hairline (width 0) adds nothing.
            if (e.stroke && e.stroke->width > 0) {
                double h = e.stroke->width / 2;
                b = Rect::of(b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h);
            }
            r.include(b);
        }
    } else if (auto* picture = symbol.as<PictureDef>()) {
        r = picture->rect;
    } else if (auto* text = symbol.as<StaticTextDef>()) {
        // Without glyph metrics: an estimate from the size; the movie states real bounds.
        for (const auto& line : text->lines) {
            // Example: size 12 and a 5-byte text give 36 wide, from 12 above the baseline to 3
            // below it.
            double width = line.justifyWidth > 0
                               ? line.justifyWidth
                               : 0.6 * line.format.size * static_cast<double>(line.text.size());
            r.include(Rect::of(line.x, line.baseline - line.format.size, line.x + width,
                               line.baseline + 0.25 * line.format.size));
        }
    }
    return r;
}

Rect Graphic::localBounds() const { return drawingBounds(*symbol()); }

bool Graphic::hitsPoint(Point stagePoint) const {
    auto toLocal = concatenatedMatrix().inverse();
    // A scale of 0 anywhere above has no inverse, so the graphic covers no point.
    if (!toLocal) return false;
    Point local = toLocal->apply(stagePoint);
    if (auto* shape = symbol()->as<ShapeDef>()) {
        for (const auto& e : shape->elements) {
            if (e.fill.kind != Fill::Kind::None && e.path.contains(local)) return true;
        }
        return false;
    }
    return localBounds().contains(local);
}

}  // namespace player

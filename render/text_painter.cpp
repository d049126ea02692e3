/*
 * Paints laid-out text run by run and measures the box its glyphs cover. Each non-empty run sets
 * its own font face and size on the context first, so no font state is needed from the caller.
 */
#include "render/text_painter.h"

namespace render {

void paintText(cairo_t* cr, const TextLayout& layout, double alpha) {
    for (const auto& run : layout.runs) {
        if (run.glyphs.empty()) continue;
        const auto& c = run.color;
        cairo_set_font_face(cr, run.font->cairoFace());
        cairo_set_font_size(cr, run.size);
        // Colour channels are bytes scaled to 0..1, and the run's alpha is multiplied by the
        // caller's alpha.
        cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.alpha * alpha);
        cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
    }
}

player::Rect inkOf(cairo_t* scratch, const TextLayout& layout) {
    player::Rect ink;
    for (const auto& run : layout.runs) {
        if (run.glyphs.empty()) continue;
        cairo_set_font_face(scratch, run.font->cairoFace());
        cairo_set_font_size(scratch, run.size);
        cairo_text_extents_t e;
        cairo_glyph_extents(scratch, run.glyphs.data(), static_cast<int>(run.glyphs.size()), &e);
        // Runs whose glyphs draw nothing, such as spaces, report zero extents and are skipped, so
        // they cannot stretch the ink box.
        if (e.width > 0 && e.height > 0) {
            // The bearings are from the first glyph's origin.
            double x = run.glyphs.front().x + e.x_bearing, y = run.glyphs.front().y + e.y_bearing;
            ink.include(player::Rect::of(x, y, x + e.width, y + e.height));
        }
    }
    return ink;
}

}  // namespace render

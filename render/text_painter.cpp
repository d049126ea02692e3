#include "render/text_painter.h"

namespace render {

void paintText(cairo_t* cr, const TextLayout& layout, double alpha) {
    for (const auto& run : layout.runs) {
        if (run.glyphs.empty()) continue;
        const auto& c = run.color;
        cairo_set_font_face(cr, run.font->cairoFace());
        cairo_set_font_size(cr, run.size);
        cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.alpha * alpha);
        cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
    }
}

}  // namespace render

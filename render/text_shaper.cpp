/*
 * Turns UTF-8 text into positioned glyphs through one reused HarfBuzz buffer, converting font
 * units to pixels at the format's size.
 */
#include "render/text_shaper.h"

namespace render {

TextShaper::TextShaper() : buffer_(hb_buffer_create()) {}
TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

void TextShaper::shape(const Font& font, std::string_view text, const player::TextFormat& format,
                       std::vector<ShapedGlyph>& out) {
    out.clear();
    // Empty text leaves the buffer untouched and returns no glyphs.
    if (text.empty()) return;
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf8(buffer_, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    // Script and language are guessed from the text, while the direction stays left to right as
    // set above.
    hb_buffer_guess_segment_properties(buffer_);

    // One glyph per character, as the movie's texts were laid out: no ligatures. Kerning is
    // the format's choice.
    constexpr unsigned kAll = HB_FEATURE_GLOBAL_END;
    hb_feature_t features[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, kAll},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, kAll},
        {HB_TAG('k', 'e', 'r', 'n'), format.kerning ? 1u : 0u, HB_FEATURE_GLOBAL_START, kAll},
    };
    hb_shape(font.shaper(), buffer_, features, 3);

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
    // For example, size 12 in a font of 2048 units per em gives 12/2048 pixels per unit, so an
    // x_advance of 1024 becomes 6 pixels plus letterSpacing.
    double pixelsPerUnit = format.size / font.unitsPerEm();
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph g;
        g.index = info[i].codepoint;
        g.cluster = info[i].cluster;
        g.advance = pos[i].x_advance * pixelsPerUnit + format.letterSpacing;
        g.xOffset = pos[i].x_offset * pixelsPerUnit;
        // HarfBuzz offsets grow upward, so the sign is flipped for y-down pixels.
        g.yOffset = -pos[i].y_offset * pixelsPerUnit;
        out.push_back(g);
    }
}

double advanceOf(const Font& font, std::string_view text, const player::TextFormat& format) {
    // A new shaper, and so a new HarfBuzz buffer, is made on each call.
    TextShaper shaper;
    std::vector<ShapedGlyph> glyphs;
    shaper.shape(font, text, format, glyphs);
    double width = 0;
    for (const auto& g : glyphs) width += g.advance;
    return width;
}

}  // namespace render

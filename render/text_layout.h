#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "player/geometry.h"
#include "player/movie.h"
#include "render/font.h"
#include "render/font_library.h"
#include "render/text_shaper.h"

namespace render {

// Glyphs of one font, size and colour, placed in the text object's own coordinates.
struct GlyphRun {
    const Font* font = nullptr;
    double size = 12;
    player::Color color;
    std::vector<cairo_glyph_t> glyphs;
};

// Where a hyperlink's text lies, in the text object's own coordinates.
struct LinkArea {
    player::Rect box;
    std::string url;
    std::string target;
};

struct TextLayout {
    std::vector<GlyphRun> runs;
    std::vector<LinkArea> links;
    player::Rect ink;  // what the glyphs cover, in the text object's own coordinates
};

// Each line from its (x, baseline); a line with a justify width has its spaces between words
// widened so that the words, trailing spaces left out, span exactly that width.
TextLayout layoutStaticText(const player::StaticTextDef& text, const FontLibrary& fonts, TextShaper& shaper);

// The paragraphs laid inside the field's box, 2 px in from each edge plus the margins: lines as
// tall as their largest font plus leading, aligned as each paragraph says, wrapped at the box's
// width when the field wraps. A field that is not multi-line shows its first paragraph only.
TextLayout layoutTextField(const player::TextFieldDef& field,
                           const std::vector<player::TextParagraph>& paragraphs, const FontLibrary& fonts,
                           TextShaper& shaper);

}  // namespace render

#pragma once

#include <hb.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "player/movie.h"
#include "render/font.h"

namespace render {

// One glyph of shaped text, in pixels at the format's size, y downward.
struct ShapedGlyph {
    uint32_t index = 0;    // glyph number in the font
    uint32_t cluster = 0;  // byte offset in the text of the character it draws
    double advance = 0;    // letter spacing included
    double xOffset = 0, yOffset = 0;
};

// Shapes text with HarfBuzz, left to right, with the font's own unhinted advances. Keeps one
// HarfBuzz buffer so that shaping many runs allocates little.
class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Replaces `out` with the glyphs of UTF-8 `text` at format.size pixels, kerned unless
    // format.kerning is off, each advance widened by format.letterSpacing.
    void shape(const Font& font, std::string_view text, const player::TextFormat& format,
               std::vector<ShapedGlyph>& out);

private:
    hb_buffer_t* buffer_;
};

// The advance of a whole text in pixels: how far the pen moves from its first glyph to after its last.
double advanceOf(const Font& font, std::string_view text, const player::TextFormat& format);

}  // namespace render

#pragma once

#include <cairo.h>
#include <hb.h>

#include <cstdint>
#include <span>

namespace render {

// One font file loaded from memory: HarfBuzz shapes text with it and Cairo draws its glyphs
// through FreeType. Both read the font's own design metrics: nothing here is hinted.
class Font {
public:
    // Throws std::runtime_error when FreeType cannot read the bytes as a font.
    explicit Font(std::span<const uint8_t> bytes);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Scaled so that positions come out in font units.
    hb_font_t* shaper() const { return shaper_; }
    cairo_font_face_t* cairoFace() const { return cairoFace_; }
    double unitsPerEm() const { return unitsPerEm_; }

    // Distances above and below the baseline at a size in pixels, from the horizontal header.
    double ascent(double size) const { return ascender_ * size / unitsPerEm_; }
    double descent(double size) const { return descender_ * size / unitsPerEm_; }

private:
    hb_font_t* shaper_ = nullptr;
    cairo_font_face_t* cairoFace_ = nullptr;
    double unitsPerEm_ = 1000;
    double ascender_ = 0, descender_ = 0;
};

}  // namespace render

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "player/movie.h"
#include "render/font.h"

namespace render {

// The movie's fonts that have been decoded, found by the family and weight a text format asks for.
class FontLibrary {
public:
    explicit FontLibrary(const std::vector<player::FontFace>& faces) : faces_(faces) {}

    // Loads the font file at `asset` if the movie names it as a font; returns whether it did.
    bool decode(const std::string& asset, std::span<const uint8_t> bytes);
    bool isDecoded(const std::string& asset) const { return loaded_.count(asset) > 0; }

    // The same family and weight, else the same family in any weight, else the first font the
    // movie lists; nullptr while none of those is decoded.
    const Font* find(const std::string& family, bool bold) const;

    // Grows whenever a font is decoded, so that text laid out without it is laid out again.
    int generation() const { return generation_; }

private:
    const Font* loaded(const player::FontFace& face) const;

    const std::vector<player::FontFace>& faces_;
    std::map<std::string, std::unique_ptr<Font>> loaded_;  // by asset path
    int generation_ = 0;
};

}  // namespace render

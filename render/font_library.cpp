/*
 * Turns the font files the movie's faces name into Font objects keyed by asset path, and picks a
 * decoded one for a family and weight; only decode() adds fonts and raises the generation.
 */
#include "render/font_library.h"

#include <algorithm>

namespace render {

bool FontLibrary::decode(const std::string& asset, std::span<const uint8_t> bytes) {
    bool isFont = std::any_of(faces_.begin(), faces_.end(),
                              [&](const player::FontFace& f) { return f.asset == asset; });
    // Returns true without loading again or raising the generation when the asset is already
    // decoded.
    if (!isFont || isDecoded(asset)) return isFont;
    loaded_[asset] = std::make_unique<Font>(bytes);
    ++generation_;
    return true;
}

const Font* FontLibrary::loaded(const player::FontFace& face) const {
    auto it = loaded_.find(face.asset);
    return it == loaded_.end() ? nullptr : it->second.get();
}

const Font* FontLibrary::find(const std::string& family, bool bold) const {
    for (const auto& face : faces_) {
        if (face.family == family && face.bold == bold) return loaded(face);
    }
    for (const auto& face : faces_) {
        if (face.family == family) return loaded(face);
    }
    // The fallback still returns nullptr if the first face's font is undecoded.
    return faces_.empty() ? nullptr : loaded(faces_.front());
}

}  // namespace render

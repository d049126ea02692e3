#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "player/movie.h"
#include "player/text_field.h"
#include "render/cairo_handles.h"
#include "render/font_library.h"
#include "render/text_layout.h"
#include "render/text_shaper.h"

namespace render {

// Layouts kept between frames: a static text's for good (its symbol never changes), a text
// field's until its revision moves on. Either is laid out again once another font is decoded.
class TextLayoutCache {
public:
    explicit TextLayoutCache(const FontLibrary& fonts);

    const TextLayout& of(const player::Symbol& symbol, const player::StaticTextDef& text);
    const TextLayout& of(const player::TextField& field);

private:
    struct StaticEntry {
        int fontGeneration = -1;
        TextLayout layout;
    };
    struct FieldEntry {
        // A field that is gone may leave its address to a new one: the entry is only good while
        // the field it was made for lives.
        std::weak_ptr<const player::DisplayObject> owner;
        bool owned = false;
        uint64_t revision = 0;
        int fontGeneration = -1;
        TextLayout layout;
    };
    void dropFieldsThatAreGone();

    TextLayout measured(TextLayout layout) const;

    const FontLibrary& fonts_;
    TextShaper shaper_;
    ContextHandle scratch_;  // measures ink, on a 1×1 surface
    std::unordered_map<const player::Symbol*, StaticEntry> statics_;
    std::unordered_map<const player::TextField*, FieldEntry> fields_;
    size_t sweepAt_ = 64;
};

}  // namespace render

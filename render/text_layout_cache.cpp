/*
 * Keeps text layouts, with their ink measured, between calls: static texts are keyed by symbol
 * address and text fields by field address. A static layout is rebuilt only when the font
 * library's generation changes. A field layout is also rebuilt when the field's revision differs,
 * or when the entry may have been left by a dead field whose address was reused. Field lookups
 * first sweep dead entries once the map reaches a threshold that grows with the number of
 * survivors.
 */
#include "render/text_layout_cache.h"

#include <algorithm>

#include "render/text_painter.h"

namespace render {

TextLayoutCache::TextLayoutCache(const FontLibrary& fonts) : fonts_(fonts) {
    // Ink is measured on a 1×1 alpha surface with hinting and metric hinting off, so extents
    // follow the unhinted outlines and are never snapped to pixels.
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    scratch_.reset(cairo_create(surface.get()));
    FontOptionsHandle options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(scratch_.get(), options.get());
}

TextLayout TextLayoutCache::measured(TextLayout layout) const {
    layout.ink = inkOf(scratch_.get(), layout);
    return layout;
}

const TextLayout& TextLayoutCache::of(const player::Symbol& symbol, const player::StaticTextDef& text) {
    StaticEntry& entry = statics_[&symbol];
    // A fresh entry made by operator[] holds generation -1, so it is laid out here on its first
    // use.
    if (entry.fontGeneration != fonts_.generation()) {
        entry.layout = measured(layoutStaticText(text, fonts_, shaper_));
        entry.fontGeneration = fonts_.generation();
    }
    return entry.layout;
}

const TextLayout& TextLayoutCache::of(const player::TextField& field) {
    if (fields_.size() >= sweepAt_) dropFieldsThatAreGone();
    auto [it, added] = fields_.try_emplace(&field);
    FieldEntry& entry = it->second;
    // An old entry counts as the same field unless its owner has expired. An entry made for a
    // field that had no shared owner cannot tell, so only its revision and font generation decide.
    bool sameField = !added && (entry.owned ? !entry.owner.expired() : true);
    if (!sameField || entry.revision != field.revision() || entry.fontGeneration != fonts_.generation()) {
        entry.owner = field.weak_from_this();
        entry.owned = !entry.owner.expired();
        entry.revision = field.revision();
        entry.fontGeneration = fonts_.generation();
        entry.layout = measured(layoutTextField(field.definition(), field.paragraphs(), fonts_, shaper_));
    }
    return entry.layout;
}

void TextLayoutCache::dropFieldsThatAreGone() {
    std::erase_if(fields_, [](const auto& item) { return item.second.owned && item.second.owner.expired(); });
    // The next sweep comes at twice the survivors, and at least at 64. For example, 100 left gives
    // 200, so sweeps grow rarer as the map grows.
    sweepAt_ = std::max<size_t>(64, fields_.size() * 2);
}

}  // namespace render

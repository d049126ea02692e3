#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/display_object.h"
#include "player/movie.h"

namespace player {

class TextField : public DisplayObject {
public:
    explicit TextField(const Creation& creation);

    // The text without formatting. Writing it replaces the whole content, in the field's format.
    std::string text() const;
    void setText(std::string text);

    const TextFieldDef& definition() const { return *def_; }
    const std::vector<TextParagraph>& paragraphs() const { return paragraphs_; }
    // Grows on every change, so that a renderer can keep its layout until then.
    uint64_t revision() const { return revision_; }

    Rect localBounds() const override { return def_->box; }

private:
    const TextFieldDef* def_;
    std::vector<TextParagraph> paragraphs_;
    uint64_t revision_ = 0;
};

}  // namespace player

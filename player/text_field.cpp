#include "player/text_field.h"

namespace player {

TextField::TextField(const Creation& creation)
    : DisplayObject(DisplayKind::TextField, creation),
      def_(&std::get<TextFieldDef>(creation.symbol->def)),
      paragraphs_(def_->initial) {}

std::string TextField::text() const {
    std::string out;
    for (size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i > 0) out += '\r';  // paragraphs read back separated by carriage returns
        for (const auto& span : paragraphs_[i].spans) out += span.text;
    }
    return out;
}

void TextField::setText(std::string text) {
    std::vector<TextParagraph> paragraphs;
    size_t start = 0;
    while (true) {
        size_t end = text.find_first_of("\r\n", start);
        TextParagraph p;
        p.align = def_->format.align;
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) p.spans.push_back({piece, def_->format});
        paragraphs.push_back(std::move(p));
        if (end == std::string::npos || !def_->multiline) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);  // CR LF is one break
    }
    // A read-out written every frame mostly keeps what it shows: nothing changes then.
    if (paragraphs == paragraphs_) return;
    paragraphs_ = std::move(paragraphs);
    ++revision_;
    markChanged();
}

}  // namespace player

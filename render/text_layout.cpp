#include "render/text_layout.h"

#include <algorithm>

namespace render {

namespace {

constexpr double kGutter = 2;  // text keeps this far inside a field's box on every side

bool isSpace(char c) { return c == ' ' || c == '\t'; }
bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

// Collects placed glyphs into runs, one run per stretch of the same span.
class RunWriter {
public:
    explicit RunWriter(TextLayout& out) : out_(out) {}

    void place(const ShapedGlyph& g, const Font* font, const player::TextFormat& format, int span, double x,
               double baseline) {
        if (!open_ || span != span_) {
            out_.runs.push_back(GlyphRun{font, format.size, format.color, {}});
            open_ = true;
            span_ = span;
        }
        out_.runs.back().glyphs.push_back(cairo_glyph_t{g.index, x + g.xOffset, baseline + g.yOffset});
    }
    void endRun() { open_ = false; }

private:
    TextLayout& out_;
    bool open_ = false;  // the last run takes further glyphs of the same span
    int span_ = -1;
};

// Shapes one paragraph of a field, breaks it into lines and places them.
class FieldLayouter {
public:
    FieldLayouter(const player::TextFieldDef& field, const FontLibrary& fonts, TextShaper& shaper,
                  TextLayout& out)
        : field_(field), fonts_(fonts), shaper_(shaper), out_(out), writer_(out) {
        left_ = field.box.xMin + kGutter + field.leftMargin;
        right_ = field.box.xMax - kGutter - field.rightMargin;
        top_ = field.box.yMin + kGutter;
    }

    void layParagraph(const player::TextParagraph& paragraph) {
        paragraph_ = &paragraph;
        collectItems();
        breakLines();
        for (const Line& line : lines_) placeLine(line);
    }

private:
    // One glyph of the paragraph, with what it belongs to.
    struct Item {
        ShapedGlyph glyph;
        const Font* font;
        int span;
        bool space;
        bool lineBreak;  // a line break inside the text: ends the line, draws nothing
    };
    struct Line {
        size_t begin, end;   // items [begin, end)
        bool first;          // the paragraph's first line: indented
        bool endsParagraph;  // not widened when justified
    };

    const player::TextFormat& format(int span) const {
        return paragraph_->spans[static_cast<size_t>(span)].format;
    }

    void collectItems() {
        items_.clear();
        for (size_t s = 0; s < paragraph_->spans.size(); ++s) {
            const auto& span = paragraph_->spans[s];
            const Font* font = fonts_.find(span.format.font, span.format.bold);
            if (!font) continue;  // not decoded yet: nothing to draw with
            shaper_.shape(*font, span.text, span.format, glyphs_);
            for (const auto& g : glyphs_) {
                char c = span.text[g.cluster];
                Item item{g, font, static_cast<int>(s), isSpace(c), isLineBreak(c)};
                if (item.lineBreak) item.glyph.advance = 0;
                items_.push_back(item);
            }
        }
    }

    double lineWidth(bool first) const { return right_ - left_ - (first ? field_.indent : 0); }

    // Greedy breaking: a word that would cross the right edge starts the next line; spaces after
    // a word may hang past the edge; a word longer than a whole line is cut where it overflows.
    void breakLines() {
        lines_.clear();
        size_t n = items_.size();
        size_t i = 0;
        bool first = true;
        while (i < n) {
            double limit = lineWidth(first) + 1e-6;
            size_t wordStart = i, end = n;
            bool forced = false;
            double pen = 0;
            for (size_t j = i; j < n; ++j) {
                const Item& item = items_[j];
                if (item.lineBreak) {
                    end = j + 1;
                    forced = true;
                    break;
                }
                if (item.space) {
                    if (j + 1 < n && !items_[j + 1].space) wordStart = j + 1;
                } else if (field_.wordWrap && j > i && pen + item.glyph.advance > limit) {
                    end = wordStart > i ? wordStart : j;
                    break;
                }
                pen += item.glyph.advance;
            }
            lines_.push_back({i, end, first, end == n || forced});
            first = false;
            i = end;
        }
        // An empty paragraph, or one that ends with a line break, still has a line of its own.
        if (n == 0 || items_.back().lineBreak) lines_.push_back({n, n, n == 0, true});
    }

    struct Metrics {
        double ascent = 0, descent = 0, leading = 0;
    };

    Metrics metricsOf(const Line& line) const {
        Metrics m;
        bool any = false;
        for (size_t i = line.begin; i < line.end; ++i) {
            const auto& f = format(items_[i].span);
            m.ascent = std::max(m.ascent, items_[i].font->ascent(f.size));
            m.descent = std::max(m.descent, items_[i].font->descent(f.size));
            m.leading = any ? std::max(m.leading, f.leading) : f.leading;
            any = true;
        }
        if (!any) {  // an empty line is as tall as the text that would be written there
            const auto& f = paragraph_->spans.empty() ? field_.format : paragraph_->spans.front().format;
            if (const Font* font = fonts_.find(f.font, f.bold)) {
                m.ascent = font->ascent(f.size);
                m.descent = font->descent(f.size);
            }
            m.leading = f.leading;
        }
        return m;
    }

    void placeLine(const Line& line) {
        Metrics m = metricsOf(line);
        double baseline = top_ + m.ascent;
        top_ = baseline + m.descent + m.leading;

        // The words' extent: trailing spaces and the line break do not count.
        size_t wordsEnd = line.begin;
        double width = 0, pen = 0;
        int innerSpaces = 0, spacesSoFar = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items_[i];
            pen += item.glyph.advance;
            if (item.space) ++spacesSoFar;
            if (!item.space && !item.lineBreak) {
                wordsEnd = i + 1;
                width = pen;
                innerSpaces = spacesSoFar;
            }
        }

        double x = left_ + (line.first ? field_.indent : 0);
        double room = lineWidth(line.first) - width;
        double extraPerSpace = 0;
        switch (paragraph_->align) {
            case player::TextAlign::Left:
                break;
            case player::TextAlign::Center:
                x += room / 2;
                break;
            case player::TextAlign::Right:
                x += room;
                break;
            case player::TextAlign::Justify:
                if (!line.endsParagraph && innerSpaces > 0 && room > 0) extraPerSpace = room / innerSpaces;
                break;
        }

        writer_.endRun();
        LinkArea* link = nullptr;
        int linkSpan = -1;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items_[i];
            if (item.lineBreak) continue;
            const auto& f = format(item.span);
            writer_.place(item.glyph, item.font, f, item.span, x, baseline);
            double next = x + item.glyph.advance + (item.space && i < wordsEnd ? extraPerSpace : 0);
            if (f.url.empty()) {
                link = nullptr;
            } else if (link && linkSpan == item.span) {
                link->box.xMax = next;
            } else {
                out_.links.push_back(
                    {player::Rect::of(x, baseline - m.ascent, next, baseline + m.descent), f.url, f.target});
                link = &out_.links.back();
                linkSpan = item.span;
            }
            x = next;
        }
    }

    const player::TextFieldDef& field_;
    const FontLibrary& fonts_;
    TextShaper& shaper_;
    TextLayout& out_;
    RunWriter writer_;
    double left_, right_, top_;
    const player::TextParagraph* paragraph_ = nullptr;
    std::vector<ShapedGlyph> glyphs_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
};

}  // namespace

TextLayout layoutStaticText(const player::StaticTextDef& text, const FontLibrary& fonts, TextShaper& shaper) {
    TextLayout layout;
    std::vector<ShapedGlyph> glyphs;
    for (const auto& line : text.lines) {
        const Font* font = fonts.find(line.format.font, line.format.bold);
        if (!font) continue;
        shaper.shape(*font, line.text, line.format, glyphs);

        // The words end at the last glyph that is not a space.
        size_t wordsEnd = 0;
        double width = 0, pen = 0;
        int innerSpaces = 0, spacesSoFar = 0;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            pen += glyphs[i].advance;
            if (isSpace(line.text[glyphs[i].cluster])) {
                ++spacesSoFar;
            } else {
                wordsEnd = i + 1;
                width = pen;
                innerSpaces = spacesSoFar;
            }
        }
        double extraPerSpace =
            line.justifyWidth > 0 && innerSpaces > 0 ? (line.justifyWidth - width) / innerSpaces : 0;

        GlyphRun run{font, line.format.size, line.format.color, {}};
        run.glyphs.reserve(glyphs.size());
        double x = line.x;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const auto& g = glyphs[i];
            run.glyphs.push_back(cairo_glyph_t{g.index, x + g.xOffset, line.baseline + g.yOffset});
            x += g.advance;
            if (i < wordsEnd && isSpace(line.text[g.cluster])) x += extraPerSpace;
        }
        layout.runs.push_back(std::move(run));
    }
    return layout;
}

TextLayout layoutTextField(const player::TextFieldDef& field,
                           const std::vector<player::TextParagraph>& paragraphs, const FontLibrary& fonts,
                           TextShaper& shaper) {
    TextLayout layout;
    FieldLayouter layouter(field, fonts, shaper, layout);
    size_t count = field.multiline ? paragraphs.size() : std::min<size_t>(paragraphs.size(), 1);
    for (size_t p = 0; p < count; ++p) layouter.layParagraph(paragraphs[p]);
    return layout;
}

}  // namespace render

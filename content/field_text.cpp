/*
 * Turns a field's initial text into paragraphs of formatted spans, either from plain text split at
 * line ends or from a small HTML subset. HtmlReader walks the markup once, left to right.
 * Characters and decoded entities gather as pending text, and flush turns that text into a span in
 * the innermost element's format whenever a tag or line break changes the format. Paragraphs end
 * at <br>, at a source line break and at <p> and </p>. A stack of open elements carries the
 * inherited format and alignment, starting from the field's own. Any malformed markup fails
 * through the Where at once.
 */
#include "content/field_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "content/movie_index.h"

namespace content {

using player::TextAlign;
using player::TextFormat;
using player::TextParagraph;

// Each line end closes a paragraph and whatever follows the last one starts another: "a\n" gives
// two paragraphs, the second empty, and "" gives one empty paragraph.
std::vector<TextParagraph> plainTextParagraphs(std::string_view text, const TextFormat& format) {
    std::vector<TextParagraph> out;
    size_t start = 0;
    while (true) {
        size_t end = text.find_first_of("\r\n", start);
        TextParagraph p;
        p.align = format.align;
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!line.empty()) p.spans.push_back({std::string(line), format});
        out.push_back(std::move(p));
        if (end == std::string_view::npos) break;
        start = end + 1;
        // "\r\n" counts as one break, because the "\n" after a "\r" is skipped.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return out;
}

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast keeps negative char values out of tolower.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Encodes a code point as one to four UTF-8 bytes. U+00E9 is below 0x800, so it gives
// 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9. The only caller passes values it has
// already limited to 1..0x10FFFF outside the surrogates.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Matches the four alignment names in any case; any other name gives none, so the caller can fail
// naming it.
std::optional<TextAlign> alignNamed(std::string_view name) {
    std::string n = lower(name);
    if (n == "left") return TextAlign::Left;
    if (n == "center") return TextAlign::Center;
    if (n == "right") return TextAlign::Right;
    if (n == "justify") return TextAlign::Justify;
    return std::nullopt;
}

// A tag as read. A repeated attribute keeps its last value, because readTag assigns into the map.
struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::map<std::string, std::string> attributes;  // names in lower case
};

class HtmlReader {
public:
    // The bottom entry, with an empty tag, stands for the field itself. It is never popped,
    // because closeTag fails when only that entry remains.
    HtmlReader(std::string_view html, const TextFormat& format, const Where& where)
        : html_(html), where_(where.in("html")), fieldAlign_(format.align) {
        open_.push_back({"", format, format.align});
    }

    std::vector<TextParagraph> read() {
        while (pos_ < html_.size()) {
            char c = html_[pos_];
            if (c == '<') {
                Tag tag = readTag();
                tag.closing ? closeTag(tag) : openTag(tag);
            } else if (c == '&') {
                pending_ += readEntity();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
                if (c == '\r' && pos_ < html_.size() && html_[pos_] == '\n') ++pos_;
                lineBreak();
            } else {
                pending_ += c;
                ++pos_;
            }
        }
        // An element still open at the end fails. Otherwise the remaining text is flushed, and the
        // open paragraph is emitted. An empty field still yields one paragraph in the field's
        // alignment.
        if (open_.size() > 1) where_.fail("<" + open_.back().tag + "> is never closed");
        flush();
        if (paragraph_) out_.push_back(std::move(*paragraph_));
        if (out_.empty()) out_.push_back({fieldAlign_, {}});
        return std::move(out_);
    }

private:
    // An open element and the format and alignment of what it holds.
    struct Open {
        std::string tag;
        TextFormat format;
        TextAlign align;
    };

    // Opens a paragraph in the innermost alignment if none is open. The span takes the paragraph's
    // alignment rather than its element's, so all spans of one paragraph agree.
    void flush() {
        if (pending_.empty()) return;
        if (!paragraph_) paragraph_ = TextParagraph{open_.back().align, {}};
        TextFormat format = open_.back().format;
        format.align = paragraph_->align;
        paragraph_->spans.push_back({std::move(pending_), format});
        pending_.clear();
    }

    // The ended paragraph's alignment carries into the next one. "a<br><br>b" gives three
    // paragraphs: "a", an empty one and "b".
    void lineBreak() {
        flush();
        TextAlign align = paragraph_ ? paragraph_->align : open_.back().align;
        out_.push_back(paragraph_ ? std::move(*paragraph_) : TextParagraph{align, {}});
        paragraph_ = TextParagraph{align, {}};
    }

    void openTag(const Tag& tag) {
        flush();
        // The new element starts as a copy of the enclosing one, so any attribute it omits is
        // inherited.
        Open inner = open_.back();
        inner.tag = tag.name;
        auto attribute = [&](const std::string& name) -> const std::string* {
            auto it = tag.attributes.find(name);
            return it == tag.attributes.end() ? nullptr : &it->second;
        };
        // Fails on any attribute not listed. Names are lower-cased when read, so markup may write
        // "letterSpacing".
        auto allow = [&](std::initializer_list<std::string_view> names) {
            for (const auto& [name, value] : tag.attributes) {
                bool known = false;
                for (std::string_view n : names) known = known || n == name;
                if (!known) where_.fail("<" + tag.name + "> has no attribute " + inQuotes(name));
            }
        };

        // <br> is never pushed on the stack, so a later </br> fails as closing nothing.
        if (tag.name == "br") {
            allow({});
            lineBreak();
            return;  // an empty element: nothing to close
        } else if (tag.name == "p") {
            allow({"align"});
            if (const std::string* a = attribute("align")) {
                auto align = alignNamed(*a);
                if (!align) where_.fail("<p> has a bad align " + inQuotes(*a));
                inner.align = *align;
            } else {
                // A <p> without align takes the field's alignment, not the enclosing element's.
                inner.align = fieldAlign_;
            }
            // A paragraph starts on a line of its own; an empty one already open is reused.
            if (paragraph_ && !paragraph_->spans.empty()) out_.push_back(std::move(*paragraph_));
            paragraph_ = TextParagraph{inner.align, {}};
        } else if (tag.name == "font") {
            allow({"face", "size", "color", "letterspacing", "kerning"});
            if (const std::string* face = attribute("face")) inner.format.font = *face;
            if (const std::string* size = attribute("size")) {
                inner.format.size = number("size", *size);
                checkFontSize(inner.format.size, where_, "<font> size");
            }
            if (const std::string* color = attribute("color")) {
                // The attribute is wrapped as a JSON string so the same "#rrggbb" rule as the JSON
                // fields applies.
                inner.format.color = parseColor(Json(*color), where_.in("<font color>"));
            }
            if (const std::string* spacing = attribute("letterspacing")) {
                inner.format.letterSpacing = number("letterSpacing", *spacing);
            }
            if (const std::string* kerning = attribute("kerning")) {
                // Kerning must be exactly "0" or "1"; "true" fails.
                if (*kerning != "0" && *kerning != "1") where_.fail("<font> kerning must be 0 or 1");
                inner.format.kerning = *kerning == "1";
            }
        } else if (tag.name == "b") {
            allow({});
            inner.format.bold = true;
        } else if (tag.name == "a") {
            allow({"href", "target"});
            if (const std::string* href = attribute("href")) inner.format.url = *href;
            if (const std::string* target = attribute("target")) inner.format.target = *target;
        } else {
            where_.fail("unknown tag <" + tag.name + ">");
        }
        open_.push_back(std::move(inner));
    }

    void closeTag(const Tag& tag) {
        // A closing tag must match the innermost open element. "<b><font></b>" fails, naming the
        // open <font>.
        if (open_.size() == 1 || open_.back().tag != tag.name) {
            where_.fail("</" + tag.name + "> closes nothing open" +
                        (open_.size() > 1 ? " (<" + open_.back().tag + "> is)" : ""));
        }
        flush();
        open_.pop_back();
        // </p> always emits a paragraph, even an empty one, and leaves none open, so text after it
        // starts a new paragraph in the enclosing alignment.
        if (tag.name == "p") {
            out_.push_back(paragraph_ ? std::move(*paragraph_) : TextParagraph{open_.back().align, {}});
            paragraph_.reset();
        }
    }

    double number(const std::string& name, const std::string& value) {
        double v = 0;
        // from_chars must consume the whole value, so " 12", "+12" and "12px" fail.
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), v);
        // "nan" and "inf" read as numbers, but no size or spacing is drawn from them.
        if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(v)) {
            where_.fail("<font> " + name + " is not a number: " + inQuotes(value));
        }
        return v;
    }

    bool atEnd() const { return pos_ >= html_.size(); }
    static bool isNameChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
    }
    void skipSpace() {
        while (!atEnd() && std::isspace(static_cast<unsigned char>(html_[pos_]))) ++pos_;
    }
    std::string readName() {
        size_t start = pos_;
        while (!atEnd() && isNameChar(html_[pos_])) ++pos_;
        return lower(html_.substr(start, pos_ - start));
    }

    // Entered with pos_ on '<', whose offset is kept for the message. Reaching the end before '>'
    // fails, and so does any attribute on a closing tag. "/>" ends the tag like ">", but it does
    // not close the element.
    Tag readTag() {
        size_t start = pos_++;
        auto bad = [&] { where_.fail("malformed tag at offset " + std::to_string(start)); };
        Tag tag;
        if (!atEnd() && html_[pos_] == '/') {
            tag.closing = true;
            ++pos_;
        }
        tag.name = readName();
        if (tag.name.empty()) bad();
        while (true) {
            skipSpace();
            if (atEnd()) bad();
            if (html_[pos_] == '>') break;
            if (html_[pos_] == '/' && pos_ + 1 < html_.size() && html_[pos_ + 1] == '>') {
                ++pos_;  // <br/>
                break;
            }
            std::string name = readName();
            if (name.empty() || tag.closing) bad();
            skipSpace();
            if (atEnd() || html_[pos_] != '=') bad();
            ++pos_;
            skipSpace();
            tag.attributes[name] = readAttributeValue(bad);
        }
        // Steps past the '>'.
        ++pos_;
        return tag;
    }

    template <class Bad>
    std::string readAttributeValue(const Bad& bad) {
        if (atEnd()) bad();
        std::string value;
        char quote = html_[pos_];
        if (quote == '"' || quote == '\'') {
            ++pos_;
            while (!atEnd() && html_[pos_] != quote) readValueChar(value);
            if (atEnd()) bad();
            ++pos_;
        } else {
            while (!atEnd() && !std::isspace(static_cast<unsigned char>(html_[pos_])) && html_[pos_] != '>') {
                readValueChar(value);
            }
        }
        return value;
    }

    void readValueChar(std::string& value) {
        if (html_[pos_] == '&') {
            value += readEntity();
        } else {
            value += html_[pos_++];
        }
    }

    // Entered with pos_ on '&'. The ';' must come within 12 characters. A named entity is looked
    // up in the table. A "#" reference is read as decimal, or as hex after "x": "&#233;" and
    // "&#xE9;" both give U+00E9. Zero, values above 0x10FFFF and surrogates fail.
    std::string readEntity() {
        size_t semicolon = html_.find(';', pos_);
        if (semicolon == std::string_view::npos || semicolon - pos_ > 12) {
            where_.fail("'&' starts no entity at offset " + std::to_string(pos_) + " (write &amp;)");
        }
        std::string_view name = html_.substr(pos_ + 1, semicolon - pos_ - 1);
        std::string entity(html_.substr(pos_, semicolon - pos_ + 1));  // "&name;"
        pos_ = semicolon + 1;
        static const std::map<std::string_view, std::string_view> named = {
            {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"}};
        if (auto it = named.find(name); it != named.end()) return std::string(it->second);
        if (name.size() >= 2 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            bool valid = !digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
                         cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
            if (!valid) where_.fail("bad character reference " + entity);
            std::string out;
            appendUtf8(out, cp);
            return out;
        }
        // A name in neither form fails; "&copy;" is one example.
        where_.fail("unknown entity " + entity);
    }

    // A view only: the caller's text must outlive the reader, which htmlParagraphs ensures by
    // reading within the call.
    std::string_view html_;
    size_t pos_ = 0;
    Where where_;
    TextAlign fieldAlign_;
    std::vector<Open> open_;                  // the field itself, then each element open around the text read
    std::optional<TextParagraph> paragraph_;  // the paragraph being filled, if one is open
    std::string pending_;                     // text read in the current format, not yet a span
    std::vector<TextParagraph> out_;
};

}  // namespace

std::vector<TextParagraph> htmlParagraphs(std::string_view html, const TextFormat& format,
                                          const Where& where) {
    // Builds a reader and reads the text through it in a single pass.
    return HtmlReader(html, format, where).read();
}

}  // namespace content

// Each kind of symbol reads into its definition; the movie holds the bytes of every file it names.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/loader.h"
#include "test_movie.h"

namespace content {
namespace {

using fixtures::TestMovie;
using player::Color;
using player::TextAlign;

TEST(Symbols, StageFontsClassesAndAssets) {
    // The constructor takes the library's symbol objects; picture 30 names art/pic.png, which the
    // asset check below expects to find.
    TestMovie holder(
        R"({ "id": 30, "kind": "picture", "title": "pic", "file": "art/pic.png", "rect": [-32, -16, 32, 16] },
                        { "id": 40, "kind": "clip", "frames": 1, "layers": [] })");
    // Replaces the fixture's movie.json, adding a background colour and a class for clip 40
    // alongside the main timeline's.
    holder.with("movie.json", R"({
        "stage": { "width": 320, "height": 480, "frameRate": 24, "background": "#102030" },
        "fonts": [ { "family": "Arial", "bold": true, "file": "fonts/arial.ttf" } ],
        "classes": { "0": "pordalvenque_fla.MainTimeline", "40": "pordalvenque_fla.S_22" },
        "include": ["lib.json"] })");
    // Kept in a variable so the movie's asset spans can be compared with these very buffers, which
    // therefore must outlive movie.
    FileMap files = holder.files();
    auto movie = loadMovie(files);

    EXPECT_EQ(movie.width, 320);
    EXPECT_EQ(movie.height, 480);
    EXPECT_EQ(movie.frameRate, 24);
    // "#102030" splits into bytes 0x10, 0x20 and 0x30, and alpha is 1 when the colour gives none.
    EXPECT_EQ(movie.background, (Color{0x10, 0x20, 0x30, 1}));
    ASSERT_EQ(movie.fonts.size(), 1u);
    EXPECT_EQ(movie.fonts[0].family, "Arial");
    EXPECT_TRUE(movie.fonts[0].bold);
    EXPECT_EQ(movie.fonts[0].asset, "fonts/arial.ttf");
    EXPECT_EQ(movie.classes, (std::map<int, std::string>{{0, "pordalvenque_fla.MainTimeline"},
                                                         {40, "pordalvenque_fla.S_22"}}));

    auto* picture = movie.symbol(30).as<player::PictureDef>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->asset, "art/pic.png");
    EXPECT_EQ(picture->rect, player::Rect::of(-32, -16, 32, 16));

    // Every named file, pointing at the caller's bytes rather than a copy.
    std::set<std::string> named;
    for (const auto& [path, bytes] : movie.assets) {
        named.insert(path);
        EXPECT_EQ(bytes.data(), files.at(path).data()) << path;
        EXPECT_EQ(bytes.size(), files.at(path).size()) << path;
    }
    // sounds/beep.ogg is named by sound symbol 20, which this test's text does not define, so it
    // comes from the fixture's base library.
    EXPECT_EQ(named, (std::set<std::string>{"art/pic.png", "fonts/arial.ttf", "sounds/beep.ogg"}));
    EXPECT_EQ(movie.symbol(20).as<player::SoundDef>()->asset, "sounds/beep.ogg");
}

TEST(Symbols, ShapeFillsAndStrokes) {
    // Covers three fill forms: a radial gradient whose stops give a colour either as text or as an
    // object with alpha, a solid colour with alpha plus a stroke, and no fill at all.
    TestMovie holder(
        R"({ "id": 239, "kind": "shape", "title": "shadow", "bounds": [-20, -5, 20, 5], "elements": [
        { "path": "M -20 0 A 20 5 0 1 0 20 0 A 20 5 0 1 0 -20 0 Z",
          "fill": { "radial": { "cx": 1, "cy": 2, "rx": 20, "ry": 5,
                                "stops": [[0, "#000033"], [1, { "color": "#0034a8", "alpha": 0.5 }]] } } },
        { "path": "M 0 0 L 10 0", "fill": { "color": "#8b3829", "alpha": 0.698 },
          "stroke": { "width": 0, "color": "#ffffff", "alpha": 0.25, "round": true } },
        { "path": "m 0 0 l 1 1" } ] })");
    auto movie = holder.load();
    const auto& symbol = movie.symbol(239);
    EXPECT_EQ(symbol.bounds, player::Rect::of(-20, -5, 20, 5));
    const auto& elements = symbol.as<player::ShapeDef>()->elements;
    ASSERT_EQ(elements.size(), 3u);

    const player::Fill& radial = elements[0].fill;
    EXPECT_EQ(radial.kind, player::Fill::Kind::Radial);
    EXPECT_EQ(radial.center.x, 1);
    EXPECT_EQ(radial.center.y, 2);
    EXPECT_EQ(radial.rx, 20);
    EXPECT_EQ(radial.ry, 5);
    ASSERT_EQ(radial.stops.size(), 2u);
    EXPECT_EQ(radial.stops[0].offset, 0);
    EXPECT_EQ(radial.stops[0].color, (Color{0, 0, 0x33, 1}));
    EXPECT_EQ(radial.stops[1].offset, 1);
    // The object form of the second stop carries alpha 0.5; the text form of the first stop
    // defaults to 1.
    EXPECT_EQ(radial.stops[1].color, (Color{0, 0x34, 0xa8, 0.5}));
    EXPECT_FALSE(elements[0].path.empty());
    // An element without "stroke" leaves the optional stroke empty.
    EXPECT_FALSE(elements[0].stroke);

    EXPECT_EQ(elements[1].fill.kind, player::Fill::Kind::Solid);
    EXPECT_EQ(elements[1].fill.color, (Color{0x8b, 0x38, 0x29, 0.698}));
    ASSERT_TRUE(elements[1].stroke);
    // Width 0 is read as given, not refused.
    EXPECT_EQ(elements[1].stroke->width, 0);
    EXPECT_EQ(elements[1].stroke->color, (Color{255, 255, 255, 0.25}));
    // The JSON key "round" reads into roundCaps.
    EXPECT_TRUE(elements[1].stroke->roundCaps);

    // An element with only a path, here written in lowercase relative commands, has no fill.
    EXPECT_EQ(elements[2].fill.kind, player::Fill::Kind::None);
}

TEST(Symbols, StaticTextLines) {
    // The first line sets every optional key; the second omits them, so its x, bold and
    // justifyWidth show the defaults 0, false and 0.
    TestMovie holder(
        R"({ "id": 1004, "kind": "text", "title": "instructions", "bounds": [0, -16, 316, 130], "lines": [
        { "x": 2, "baseline": 16, "text": "Tienes que recoger ", "font": "Arial", "size": 18, "bold": true,
          "color": "#ffffff", "justifyWidth": 314, "letterSpacing": 0.5 },
        { "baseline": 40, "text": "los bloques", "font": "Arial", "size": 18 } ] })");
    auto movie = holder.load();
    const auto& lines = movie.symbol(1004).as<player::StaticTextDef>()->lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x, 2);
    EXPECT_EQ(lines[0].baseline, 16);
    EXPECT_EQ(lines[0].text, "Tienes que recoger ");
    EXPECT_EQ(lines[0].format.font, "Arial");
    EXPECT_EQ(lines[0].format.size, 18);
    EXPECT_TRUE(lines[0].format.bold);
    EXPECT_EQ(lines[0].format.color, (Color{255, 255, 255, 1}));
    EXPECT_EQ(lines[0].format.letterSpacing, 0.5);
    EXPECT_EQ(lines[0].justifyWidth, 314);
    EXPECT_EQ(lines[1].x, 0);
    EXPECT_FALSE(lines[1].format.bold);
    EXPECT_EQ(lines[1].justifyWidth, 0);
}

// A text field of symbol 274 with the given keys after its box and font.
player::TextFieldDef field(const std::string& keys) {
    // Extra keys follow the fixed ones after a comma, so "" yields a field with defaults only; the
    // definition is copied out so it outlives holder and its movie.
    TestMovie holder(R"({ "id": 274, "kind": "textfield", "title": "caja", "box": [-2, -2, 86.85, 28.85],
                          "font": "Arial", "size": 24, "bold": true, "color": "#ffffff", "align": "center")" +
                     (keys.empty() ? "" : ", " + keys) + " }");
    return *holder.load().symbol(274).as<player::TextFieldDef>();
}

// Joins the span texts of each paragraph, dropping their formats, so tests compare only the text
// per paragraph.
std::vector<std::string> paragraphTexts(const player::TextFieldDef& def) {
    std::vector<std::string> out;
    for (const auto& p : def.initial) {
        std::string text;
        for (const auto& span : p.spans) text += span.text;
        out.push_back(text);
    }
    return out;
}

TEST(Symbols, TextFieldFormatAndFlags) {
    auto def =
        field(R"("leading": 2, "letterSpacing": 1, "kerning": false, "multiline": true, "wordWrap": true,
                        "leftMargin": 3, "rightMargin": 4, "indent": 5, "text": "12")");
    EXPECT_EQ(def.box, player::Rect::of(-2, -2, 86.85, 28.85));
    EXPECT_EQ(def.format.font, "Arial");
    EXPECT_EQ(def.format.size, 24);
    EXPECT_TRUE(def.format.bold);
    EXPECT_EQ(def.format.color, (Color{255, 255, 255, 1}));
    EXPECT_EQ(def.format.align, TextAlign::Center);
    EXPECT_EQ(def.format.leading, 2);
    EXPECT_EQ(def.format.letterSpacing, 1);
    EXPECT_FALSE(def.format.kerning);
    EXPECT_TRUE(def.multiline && def.wordWrap);
    EXPECT_EQ(def.leftMargin, 3);
    EXPECT_EQ(def.rightMargin, 4);
    EXPECT_EQ(def.indent, 5);

    // With no extra keys, kerning is on and both multiline and wordWrap are off.
    auto defaults = field("");
    EXPECT_TRUE(defaults.format.kerning);
    EXPECT_FALSE(defaults.multiline || defaults.wordWrap);
}

TEST(Symbols, PlainTextIsAParagraphPerLine) {
    // "\n", "\r\n" and a lone "\r" each end a paragraph, so "\r\r" leaves an empty one between
    // them: five paragraphs in all.
    auto def = field(R"("text": "uno\ndos\r\ntres\r\rcinco")");
    EXPECT_EQ(paragraphTexts(def), (std::vector<std::string>{"uno", "dos", "tres", "", "cinco"}));
    // The empty paragraph holds no spans at all, rather than one empty span.
    EXPECT_TRUE(def.initial[3].spans.empty());
    // Every paragraph takes the field's centre alignment and every span the field's size 24.
    for (const auto& p : def.initial) {
        EXPECT_EQ(p.align, TextAlign::Center);
        for (const auto& span : p.spans) EXPECT_EQ(span.format.size, 24);
    }
    // Empty text: one empty paragraph, as the field reads back "".
    EXPECT_EQ(paragraphTexts(field("")), (std::vector<std::string>{""}));
}

TEST(Symbols, HtmlTwoLineCentredLink) {
    // The field says left, but the <P ALIGN> centre wins for both lines; tag and attribute names
    // in capitals are accepted.
    auto def = field(R"("html": true, "align": "left",
        "text": "<P ALIGN=\"center\"><a href=\"https://example.org/?a=1&amp;b=2\" target=\"_blank\">L&#237;nea<br>line &lt;two&gt;</a></P>")");
    // <br> splits the link into two paragraphs, and each keeps the link's format.
    ASSERT_EQ(def.initial.size(), 2u);
    // &#237; decodes to U+00ED, stored as UTF-8, and &lt; and &gt; to angle brackets.
    EXPECT_EQ(paragraphTexts(def), (std::vector<std::string>{"L\u00ednea", "line <two>"}));
    for (const auto& p : def.initial) {
        EXPECT_EQ(p.align, TextAlign::Center);
        ASSERT_EQ(p.spans.size(), 1u);
        const auto& format = p.spans[0].format;
        // The &amp; inside the href attribute is decoded as well.
        EXPECT_EQ(format.url, "https://example.org/?a=1&b=2");
        EXPECT_EQ(format.target, "_blank");
        EXPECT_EQ(format.font, "Arial");
        EXPECT_EQ(format.size, 24);
        EXPECT_EQ(format.align, TextAlign::Center);
    }
}

TEST(Symbols, HtmlFontsBoldAndCharacterReferences) {
    // The field itself is not bold and is size 24 in white; <font> overrides size, colour, spacing
    // and kerning until </font>, and <b> adds bold without dropping those.
    auto def = field(R"("html": true, "bold": false,
        "text": "<p align='right'><font face='Arial' size='30' color='#ff0000' letterSpacing='1.5' kerning='0'>big <b>bold</b></font> &#65;&#x42;&quot;</p>plain")");
    ASSERT_EQ(def.initial.size(), 2u);
    const auto& spans = def.initial[0].spans;
    EXPECT_EQ(def.initial[0].align, TextAlign::Right);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].text, "big ");
    EXPECT_EQ(spans[0].format.size, 30);
    EXPECT_EQ(spans[0].format.color, (Color{255, 0, 0, 1}));
    EXPECT_EQ(spans[0].format.letterSpacing, 1.5);
    // kerning='0' turns kerning off.
    EXPECT_FALSE(spans[0].format.kerning);
    EXPECT_FALSE(spans[0].format.bold);
    EXPECT_EQ(spans[1].text, "bold");
    EXPECT_TRUE(spans[1].format.bold);
    EXPECT_EQ(spans[1].format.size, 30);
    // After </font> the format returns to the field's; &#65; and &#x42; are decimal and hex
    // references to A and B, and &quot; is a double quote.
    EXPECT_EQ(spans[2].text, " AB\"");
    EXPECT_EQ(spans[2].format.size, 24);
    EXPECT_EQ(spans[2].format.color, (Color{255, 255, 255, 1}));
    // Text after the paragraph: a paragraph of its own, in the field's alignment.
    EXPECT_EQ(def.initial[1].align, TextAlign::Center);
    EXPECT_EQ(paragraphTexts(def)[1], "plain");
}

TEST(Symbols, HtmlMistakesFail) {
    // Each must throw LoadError: an unclosed <b>, a stray close, a close of the wrong tag, a bare
    // &, an unknown entity, a reference to the surrogate U+D800, an unknown alignment, a size that
    // is not a number, a face no loaded font has, a misspelt attribute and a tag never closed.
    for (const char* html :
         {"<b>open", "</b>", "<b></font>", "a & b", "&bogus;", "&#xD800;", "<p align='middle'>",
          "<font size='big'>", "<font face='Comic'>x</font>", "<a hreff='x'>", "<p"}) {
        SCOPED_TRACE(html);
        // The HTML goes into the JSON string as it stands; none of these cases holds a double
        // quote that would end the string early.
        EXPECT_THROW(field(std::string(R"("html": true, "text": ")") + html + "\""), LoadError);
    }
}

TEST(Symbols, ButtonStates) {
    // The up state lists depth 2 before depth 1, so the checks below show how placements are
    // ordered.
    TestMovie holder(R"({ "id": 65, "kind": "button", "title": "JUGAR", "states": {
        "up": [ { "depth": 2, "symbol": 11, "x": 3, "alpha": 0.5, "name": "label" }, { "depth": 1, "symbol": 10 } ],
        "over": [ { "depth": 1, "symbol": 11, "scaleX": 2, "rotation": 90 } ],
        "hit": [ { "depth": 1, "symbol": 10 } ] } })");
    auto movie = holder.load();
    const auto& states = movie.symbol(65).as<player::ButtonDef>()->states;
    using B = player::ButtonDef;

    ASSERT_EQ(states[B::Up].size(), 2u);
    // Ordered by depth: the depth 1 placement, listed second, comes out first.
    EXPECT_EQ(states[B::Up][0].depth, 1);
    EXPECT_EQ(states[B::Up][0].symbol, 10);
    EXPECT_EQ(states[B::Up][1].depth, 2);
    EXPECT_EQ(states[B::Up][1].symbol, 11);
    EXPECT_EQ(states[B::Up][1].transform.x, 3);
    EXPECT_EQ(states[B::Up][1].alpha, 0.5);
    EXPECT_EQ(states[B::Up][1].name, "label");
    ASSERT_EQ(states[B::Over].size(), 1u);
    EXPECT_EQ(states[B::Over][0].transform.scaleX, 2);
    EXPECT_EQ(states[B::Over][0].transform.rotation, 90);
    // A state the JSON leaves out is present but empty.
    EXPECT_TRUE(states[B::Down].empty());
    ASSERT_EQ(states[B::Hit].size(), 1u);

    // The four placements across all states get four distinct ids, and none of them is 0.
    std::set<uint32_t> ids;
    for (const auto& state : states) {
        for (const auto& p : state) ids.insert(p.id);
    }
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids.count(0), 0u);
}

}  // namespace
}  // namespace content

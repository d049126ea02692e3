/*
 * Tests font lookup, glyph advances, text layout and drawn text. The `Text` fixture decodes the
 * two shipped fonts into a `FontLibrary`. Its tests lay text out with `layoutStaticText` or
 * `layoutTextField` and a `TextShaper`, then check glyph positions, runs and link boxes against
 * advances measured with `advanceOf`. The `DrawnText` tests build a `Scene`, draw it and read the
 * bounds of the ink. They also check that a field redraws after `setText` and that `linkAt`
 * hit-tests link boxes in stage coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "player/text_field.h"
#include "render/font_library.h"
#include "render/text_layout.h"
#include "render/text_shaper.h"
#include "scene.h"

namespace render::test {
namespace {

// The shipped fonts, decoded, for laying text out without drawing it.
class Text : public ::testing::Test {
protected:
    // Both faces must be decoded before `find` can return them, so `arial` is looked up last and
    // kept for the advance checks below.
    Text() : fonts(faces) {
        fonts.decode(kArialBold, sourceFile(kArialBold));
        fonts.decode(kBalloon, sourceFile(kBalloon));
        arial = fonts.find("Arial", true);
    }

    // Where the pen ends after the last glyph of a layout's last run.
    double endOf(const TextLayout& layout, const std::string& lastCharacter,
                 const player::TextFormat& format) {
        // This needs at least one run holding at least one glyph, because `back()` on an empty
        // vector is undefined.
        const auto& run = layout.runs.back();
        // A glyph's x is the pen position where it starts, so adding the last character's own
        // advance gives where the pen stops.
        return run.glyphs.back().x + advanceOf(*arial, lastCharacter, format);
    }

    // This is declared before `fonts` so that it is already built when `fonts` is constructed from
    // it.
    std::vector<player::FontFace> faces{{"Arial", true, kArialBold}, {"Balloon Bd BT", false, kBalloon}};
    FontLibrary fonts;
    TextShaper shaper;
    const Font* arial = nullptr;
};

// If no face matches on weight, lookup falls back to the family, and then to the first face. Arial
// bold therefore answers both a non-bold Arial request and the unknown "Times".
TEST_F(Text, FontsAreFoundByFamilyAndWeightThenFamilyThenFirst) {
    const Font* balloon = fonts.find("Balloon Bd BT", false);
    ASSERT_NE(arial, nullptr);
    ASSERT_NE(balloon, nullptr);
    EXPECT_NE(arial, balloon);
    EXPECT_EQ(fonts.find("Arial", false), arial);
    EXPECT_EQ(fonts.find("Balloon Bd BT", true), balloon);
    EXPECT_EQ(fonts.find("Times", false), arial);
}

struct AdvanceCase {
    const char* text;
    double size;
    double advance;
};

TEST_F(Text, AdvancesAreTheFontsOwnUnhintedOnes) {
    // These are the expected widths of whole words at size 15, with a 0.2 tolerance.
    for (const auto& c : {AdvanceCase{"JUGAR", 15, 52.55}, AdvanceCase{"Reiniciar", 15, 63.35}}) {
        EXPECT_NEAR(advanceOf(*arial, c.text, arialBold(c.size)), c.advance, 0.2) << c.text;
    }
}

TEST_F(Text, KerningAndLetterSpacingChangeAdvances) {
    player::TextFormat kerned = arialBold(20), unkerned = arialBold(20), spaced = arialBold(20);
    unkerned.kerning = false;
    spaced.letterSpacing = 2;
    // "AVAV" holds kerned pairs, so turning kerning off must widen it by more than one unit.
    EXPECT_LT(advanceOf(*arial, "AVAV", kerned), advanceOf(*arial, "AVAV", unkerned) - 1);
    // A letter spacing of 2 is added once per character, so the five letters of "JUGAR" gain 5 × 2
    // = 10.
    EXPECT_NEAR(advanceOf(*arial, "JUGAR", spaced), advanceOf(*arial, "JUGAR", kerned) + 10, 1e-9);
}

TEST_F(Text, StaticLinesStartAtTheirOriginAndJustifiedOnesSpanTheirWidth) {
    player::StaticTextDef text;
    // The last field is the width the line is justified to; the 0 on the next line leaves that
    // line at its natural spacing.
    text.lines.push_back({4, 20, "Tienes que recoger los bloques con ", arialBold(18), 314});
    text.lines.push_back({4, 42, "bloque por encima del área blanca.", arialBold(18), 0});
    TextLayout layout = layoutStaticText(text, fonts, shaper);
    ASSERT_EQ(layout.runs.size(), 2u);
    const auto& justified = layout.runs[0].glyphs;
    EXPECT_DOUBLE_EQ(justified.front().x, 4);
    EXPECT_DOUBLE_EQ(justified.front().y, 20);
    // "con" ends exactly at 4 + 314; the trailing space hangs past it.
    size_t n = justified.size();
    // The glyph before the trailing space is the "n" of "con", and it must end at 4 + 314 = 318.
    EXPECT_NEAR(justified[n - 2].x + advanceOf(*arial, "n", arialBold(18)), 318, 1e-6);
    // The trailing space is not squeezed into the width, so it starts at about 318 or later.
    EXPECT_GT(justified[n - 1].x, 317.9);

    const auto& plain = layout.runs[1].glyphs;
    // An unjustified line ends at its origin x of 4 plus the natural advance of the whole string.
    EXPECT_NEAR(plain.back().x + advanceOf(*arial, ".", arialBold(18)),
                4 + advanceOf(*arial, "bloque por encima del área blanca.", arialBold(18)), 1e-6);
}

// This builds a field def in Arial bold 20 with a leading of 2, the alignment and line flags
// varying per test.
player::TextFieldDef fieldOf(player::Rect box, player::TextAlign align, bool multiline, bool wordWrap) {
    player::TextFieldDef def;
    def.box = box;
    def.format = arialBold(20);
    def.format.align = align;
    def.format.leading = 2;
    def.multiline = multiline;
    def.wordWrap = wordWrap;
    return def;
}

std::vector<player::TextParagraph> paragraphsOf(std::initializer_list<const char*> texts,
                                                const player::TextFormat& f) {
    std::vector<player::TextParagraph> out;
    // Each paragraph takes the format's alignment and holds one span in that format.
    for (const char* t : texts) out.push_back({f.align, {{t, f}}});
    return out;
}

TEST_F(Text, FieldLinesAreAlignedInsideTheBoxLessItsGutter) {
    struct Case {
        player::TextAlign align;
        double startX;  // of "PORDALVENQUE" in a box 0 to 253.95 wide
    };
    // The box runs from x 0 to 253.95, and a gutter of 2 on each side leaves 249.95 for text. Left
    // starts at 2, Right ends at 251.95, and Center splits the free space evenly.
    double width = advanceOf(*arial, "PORDALVENQUE", arialBold(20));
    for (const Case& c :
         {Case{player::TextAlign::Left, 2}, Case{player::TextAlign::Center, 2 + (249.95 - width) / 2},
          Case{player::TextAlign::Right, 251.95 - width}}) {
        auto def = fieldOf(player::Rect::of(0, -2, 253.95, 24.35), c.align, true, true);
        TextLayout layout = layoutTextField(def, paragraphsOf({"PORDALVENQUE"}, def.format), fonts, shaper);
        ASSERT_EQ(layout.runs.size(), 1u);
        EXPECT_NEAR(layout.runs[0].glyphs.front().x, c.startX, 1e-6);
        // The first baseline: the box's top, the gutter, the font's ascent.
        EXPECT_NEAR(layout.runs[0].glyphs.front().y, -2 + 2 + arial->ascent(20), 1e-6);
    }
}

TEST_F(Text, JustifiedParagraphWrapsAndFillsEveryLineButItsLast) {
    auto def = fieldOf(player::Rect::of(-2, -2, 219.95, 97.4), player::TextAlign::Justify, true, true);
    const std::string message =
        "Has finalizado el juego correctamente. Pulsa reiniciar para jugar otra partida.";
    TextLayout layout = layoutTextField(def, paragraphsOf({message.c_str()}, def.format), fonts, shaper);
    std::vector<cairo_glyph_t> glyphs;
    for (const auto& run : layout.runs) glyphs.insert(glyphs.end(), run.glyphs.begin(), run.glyphs.end());
    // Spaces get glyphs too, so glyph i belongs to character i of the message.
    ASSERT_EQ(glyphs.size(), message.size());  // one glyph per character, in order

    // Lines by baseline, as ranges of characters.
    std::vector<std::pair<size_t, size_t>> lines;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // A new line opens whenever a glyph's baseline differs from that of the current line's
        // first glyph.
        if (lines.empty() || glyphs[i].y != glyphs[lines.back().first].y) lines.push_back({i, i});
        lines.back().second = i + 1;
    }
    ASSERT_GE(lines.size(), 3u);
    // Consecutive baselines are ascent plus descent plus the leading of 2 apart.
    double step = arial->ascent(20) + arial->descent(20) + 2;
    // The box spans x from -2 to 219.95, so after the gutter, text lies between 0 and 217.95.
    const double right = 219.95 - 2;
    for (size_t l = 0; l < lines.size(); ++l) {
        auto [begin, end] = lines[l];
        EXPECT_NE(message[begin], ' ') << "line " << l;
        EXPECT_NEAR(glyphs[begin].x, 0, 1e-6) << "line " << l;
        if (l > 0) {
            EXPECT_NEAR(glyphs[begin].y - glyphs[lines[l - 1].first].y, step, 1e-6);
        }
        size_t last = end - 1;
        while (message[last] == ' ') --last;
        double wordsEnd = glyphs[last].x + advanceOf(*arial, message.substr(last, 1), def.format);
        if (l + 1 < lines.size()) {
            // Every wrapped line but the last has its spaces widened until its words reach the
            // right edge exactly.
            EXPECT_NEAR(wordsEnd, right, 1e-6) << "line " << l;
        } else {
            EXPECT_LT(wordsEnd, right - 1) << "the last line keeps its natural spaces";
        }
    }
}

// With `multiline` and `wordWrap` both off, only the first paragraph is laid out, on one baseline,
// even though it overflows the 86.85-wide box.
TEST_F(Text, SingleLineFieldShowsItsFirstParagraphOnOneLine) {
    auto def = fieldOf(player::Rect::of(-2, -2, 86.85, 28.85), player::TextAlign::Center, false, false);
    TextLayout layout = layoutTextField(
        def, paragraphsOf({"12.5 and much more than fits", "second"}, def.format), fonts, shaper);
    ASSERT_EQ(layout.runs.size(), 1u);
    for (const auto& g : layout.runs[0].glyphs) EXPECT_EQ(g.y, layout.runs[0].glyphs.front().y);
    EXPECT_EQ(layout.runs[0].glyphs.size(), std::string("12.5 and much more than fits").size());
}

TEST_F(Text, SpansKeepTheirOwnFormatsAndLinks) {
    auto def = fieldOf(player::Rect::of(-2, -2, 154.3, 41.3), player::TextAlign::Center, true, false);
    player::TextFormat link = def.format;
    link.font = "Balloon Bd BT";
    link.bold = false;
    link.size = 14;
    link.url = "http://example.com/";
    link.target = "_blank";
    player::TextFormat red = def.format;
    red.color = rgb(255, 0, 0);
    std::vector<player::TextParagraph> paragraphs = {
        {player::TextAlign::Center, {{"juego ", link}, {"RED", red}}},
        {player::TextAlign::Center, {{"sindurmalo", link}}}};
    TextLayout layout = layoutTextField(def, paragraphs, fonts, shaper);
    // Each span of each paragraph gives its own run, so the two paragraphs give three runs. Both
    // links use the Balloon font at size 14.
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_EQ(layout.runs[0].font, fonts.find("Balloon Bd BT", false));
    EXPECT_EQ(layout.runs[0].size, 14);
    EXPECT_EQ(layout.runs[1].color, rgb(255, 0, 0));
    // One link is recorded per linked span: "juego " and "sindurmalo".
    ASSERT_EQ(layout.links.size(), 2u);
    EXPECT_EQ(layout.links[0].url, "http://example.com/");
    EXPECT_EQ(layout.links[0].target, "_blank");
    // The first link ends where the red span begins; the second lies on the next line.
    EXPECT_NEAR(layout.links[0].box.xMax, layout.runs[1].glyphs.front().x, 1e-6);
    EXPECT_GT(layout.links[1].box.yMin, layout.links[0].box.yMin);
}

// Drawn text: white on black, found by its ink.
TEST(DrawnText, GlyphInkLiesRightOfTheOriginAndOnTheBaseline) {
    Scene scene(100, 60, rgb(0, 0, 0));
    scene.addFonts();
    player::StaticTextDef text;
    text.lines.push_back({20, 50, "H", arialBold(30), 0});
    scene.place(scene.add(text, player::Rect::of(20, 20, 45, 50)), 1);
    player::Rect ink = scene.draw().inkBounds();
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.xMin, 20);
    EXPECT_LT(ink.xMin, 25);
    EXPECT_NEAR(ink.yMax, 50, 1);                 // sits on the baseline
    // 0.716 × 30 ≈ 21.5, so the capital's ink should start near y 28.5, within 1.5.
    EXPECT_NEAR(ink.yMin, 50 - 0.716 * 30, 1.5);  // a capital's height above it
}

TEST(DrawnText, JustifiedLineInkEndsAtItsWidth) {
    Scene scene(330, 40, rgb(0, 0, 0));
    scene.addFonts();
    player::StaticTextDef text;
    text.lines.push_back({4, 30, "Tienes que recoger los bloques con ", arialBold(18), 314});
    scene.place(scene.add(text, player::Rect::of(4, 10, 318, 35)), 1);
    player::Rect ink = scene.draw().inkBounds();
    // This is the same justified line as in the layout test, drawn with its baseline at 30.
    EXPECT_NEAR(ink.xMax, 318, 2);  // "n" has a small right side bearing
}

TEST(DrawnText, FieldRedrawsWhenItsTextChanges) {
    Scene scene(100, 40, rgb(0, 0, 0));
    scene.addFonts();
    player::TextFieldDef def;
    def.box = player::Rect::of(0, 0, 100, 30);
    def.format = arialBold(20);
    scene.place(scene.add(def), 1);
    // The field starts with no text, so the first draw leaves no ink.
    scene.play();
    EXPECT_TRUE(scene.draw().inkBounds().empty());
    auto& field = scene.object<player::TextField>(1);
    field.setText("1");
    double oneWide = scene.draw().inkBounds().width();
    field.setText("111");
    // Three ones cover two full advances plus one glyph's ink, so their ink is more than twice as
    // wide as a single "1".
    EXPECT_GT(scene.draw().inkBounds().width(), 2 * oneWide);
}

TEST(DrawnText, LinkAtFindsTheLinkUnderAStagePoint) {
    Scene scene(200, 100);
    scene.addFonts();
    player::TextFieldDef def;
    def.box = player::Rect::of(-2, -2, 154.3, 41.3);
    def.multiline = true;
    player::TextFormat link;
    link.font = "Balloon Bd BT";
    link.size = 14;
    link.url = "http://example.com/";
    link.target = "_blank";
    def.format = link;
    def.initial = {{player::TextAlign::Left, {{"sindurmalo", link}}}};
    // The field is placed with offsets 20 and 30, so the points below are given in stage
    // coordinates, not in the field's own.
    scene.place(scene.add(def), 1, 20, 30);
    scene.play();
    auto found = scene.renderer->linkAt(scene.stage(), {30, 40});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->url, "http://example.com/");
    EXPECT_EQ(found->target, "_blank");
    EXPECT_FALSE(scene.renderer->linkAt(scene.stage(), {30, 65}).has_value());   // below the line
    EXPECT_FALSE(scene.renderer->linkAt(scene.stage(), {150, 40}).has_value());  // past its end
}

}  // namespace
}  // namespace render::test

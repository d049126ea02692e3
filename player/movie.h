#pragma once

// The movie as the player holds it in memory: stage, symbols, timelines, class bindings and the
// raw bytes of its pictures, fonts and sounds. The content loader builds it; the player plays it;
// the renderer draws from it. Nothing here changes while the movie plays.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "player/geometry.h"
#include "player/path.h"

namespace player {

struct Color {
    uint8_t r = 0, g = 0, b = 0;
    double alpha = 1;  // 0..1
    friend bool operator==(const Color&, const Color&) = default;
};

struct GradientStop {
    double offset = 0;  // 0 at the centre, 1 at the rim
    Color color;
};

struct Fill {
    enum class Kind { None, Solid, Radial };
    Kind kind = Kind::None;
    Color color;                      // Solid
    std::vector<GradientStop> stops;  // Radial
    Point center;                     // Radial: an ellipse of radii rx, ry about center
    double rx = 0, ry = 0;
};

struct Stroke {
    double width = 0;  // 0 is a hairline: one device pixel wide at any scale
    Color color;
    bool roundCaps = false;
};

struct ShapeElement {
    Path path;
    Fill fill;
    std::optional<Stroke> stroke;
};

struct ShapeDef {
    std::vector<ShapeElement> elements;
};

// A bitmap drawn into `rect` of its own coordinates, without smoothing.
struct PictureDef {
    std::string asset;
    Rect rect;
};

enum class TextAlign { Left, Center, Right, Justify };

struct TextFormat {
    std::string font;  // family name, as "Arial"
    double size = 12;
    bool bold = false;
    Color color;
    TextAlign align = TextAlign::Left;
    double leading = 0;  // extra pixels between lines
    double letterSpacing = 0;
    bool kerning = true;
    std::string url;  // hyperlink of this span, if any
    std::string target;
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

struct TextSpan {
    std::string text;  // UTF-8
    TextFormat format;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

struct TextParagraph {
    TextAlign align = TextAlign::Left;
    std::vector<TextSpan> spans;
    friend bool operator==(const TextParagraph&, const TextParagraph&) = default;
};

// One line of static text: glyphs laid from (x, baseline); if `justifyWidth` is set, the spaces
// between words widen so that the words span exactly that width.
struct StaticTextLine {
    double x = 0, baseline = 0;
    std::string text;
    TextFormat format;
    double justifyWidth = 0;
};

struct StaticTextDef {
    std::vector<StaticTextLine> lines;
};

struct TextFieldDef {
    Rect box;           // the field's rectangle in its own coordinates; text is laid 2 px inside it
    TextFormat format;  // format of text written by scripts
    bool multiline = false, wordWrap = false;
    double leftMargin = 0, rightMargin = 0, indent = 0;
    std::vector<TextParagraph> initial;  // what the field shows before any script writes it
};

// One object of a frame's display list (or of a button state), as the timeline places it.
struct Placement {
    int depth = 0;
    int symbol = 0;
    std::string name;
    Transform transform;
    double alpha = 1;   // in steps of 1/256
    int clipDepth = 0;  // a mask over depths (depth, clipDepth] when non-zero
    // Same id on consecutive frames = the same object, changed rather than replaced.
    uint32_t id = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

struct Frame {
    std::vector<Placement> objects;  // the whole display list of the frame, by ascending depth
    std::vector<int> sounds;         // sound symbols started when the frame is entered
    std::string label;
};

struct Timeline {
    std::vector<Frame> frames;
    int frameCount() const { return static_cast<int>(frames.size()); }
};

struct ButtonDef {
    enum State { Up = 0, Over = 1, Down = 2, Hit = 3 };
    std::vector<Placement> states[4];
};

struct ClipDef {
    Timeline timeline;
};

struct SoundDef {
    std::string asset;
};

using SymbolDef =
    std::variant<ShapeDef, PictureDef, StaticTextDef, TextFieldDef, ButtonDef, ClipDef, SoundDef>;

struct Symbol {
    int id = 0;
    SymbolDef def;
    std::optional<Rect> bounds;  // stated bounds; computed from the drawing when absent

    template <class T>
    const T* as() const {
        return std::get_if<T>(&def);
    }
};

struct FontFace {
    std::string family;
    bool bold = false;
    std::string asset;
};

struct Movie {
    double width = 320, height = 480;
    double frameRate = 24;
    Color background{255, 255, 255, 1};
    std::map<int, Symbol> symbols;       // by character number; 0 is the main timeline
    std::map<int, std::string> classes;  // symbol number -> qualified class name
    std::vector<FontFace> fonts;
    std::map<std::string, std::span<const uint8_t>> assets;  // art files by path, bytes in memory

    const Symbol& symbol(int id) const { return symbols.at(id); }
    const Timeline& mainTimeline() const { return std::get<ClipDef>(symbols.at(0).def).timeline; }
};

}  // namespace player

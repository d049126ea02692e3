/*
 * Turns one symbol's JSON into its player definition. readSymbol dispatches on the kind the loader
 * resolved to one reader per kind, and each reader restricts the keys it accepts before reading
 * its fields. The readers check ranges, and they check cross-references through MovieIndex: placed
 * symbols against kinds, text fonts against font families, and files against the file map.
 * copySymbol instead duplicates an original that has already been read and gives its placed
 * objects fresh numbers from the shared ObjectIds.
 */
#include "content/symbol_reader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/art_files.h"
#include "content/clip_reader.h"
#include "content/field_text.h"

namespace content {

using player::Color;

namespace {

// The default text colour in readFormat.
const Color kBlack{0, 0, 0, 1};

double alphaField(const Fields& fields) {
    // An absent alpha gives 1; the negated range makes NaN fail too.
    double alpha = fields.number("alpha", 1);
    if (!(alpha >= 0 && alpha <= 1)) fields.where().fail("\"alpha\" must be from 0 to 1");
    return alpha;
}

// "#rrggbb", or { "color": "#rrggbb", "alpha": a } where a colour has an alpha of its own.
Color colorWithAlpha(const Json& value, const Where& where) {
    // A plain string keeps whatever alpha parseColor gives.
    if (value.is_string()) return parseColor(value, where);
    Fields fields(value, where);
    fields.allowOnly({"color", "alpha"});
    Color color = fields.color("color");
    color.alpha = alphaField(fields);
    return color;
}

player::Fill readRadial(const Fields& radial) {
    radial.allowOnly({"cx", "cy", "rx", "ry", "stops"});
    player::Fill fill;
    fill.kind = player::Fill::Kind::Radial;
    // The centre defaults to 0, 0; both radii are required.
    fill.center = {radial.number("cx", 0), radial.number("cy", 0)};
    fill.rx = radial.number("rx");
    fill.ry = radial.number("ry");
    const Json& stops = radial.array("stops");
    if (stops.empty()) radial.where().fail("a gradient needs stops");
    for (size_t i = 0; i < stops.size(); ++i) {
        Where where = radial.where().in("stop " + std::to_string(i + 1));
        // Each stop must be a two-element array before its parts are indexed.
        if (!stops[i].is_array() || stops[i].size() != 2) where.fail("expected [offset, colour]");
        double offset = numberValue(stops[i][0], where);
        if (!(offset >= 0 && offset <= 1)) where.fail("offset must be from 0 to 1");
        // Equal offsets pass: 0.5 then 0.5 is accepted, while 0.5 then 0.4 fails.
        if (!fill.stops.empty() && offset < fill.stops.back().offset) where.fail("offsets must ascend");
        fill.stops.push_back({offset, colorWithAlpha(stops[i][1], where)});
    }
    return fill;
}

// A colour, { "color", "alpha" } or { "radial": ... }.
player::Fill readFill(const Fields& element) {
    // Callers check has("fill") first, so at() finds the key.
    const Json& value = element.json().at("fill");
    Where where = element.where().in("\"fill\"");
    // Only an object with "radial" is a gradient; a string or any other object goes to
    // colorWithAlpha.
    if (value.is_object() && value.contains("radial")) {
        Fields fill(value, where);
        fill.allowOnly({"radial"});
        return readRadial(fill.object("radial"));
    }
    player::Fill fill;
    fill.kind = player::Fill::Kind::Solid;
    fill.color = colorWithAlpha(value, where);
    return fill;
}

player::Stroke readStroke(const Fields& stroke) {
    stroke.allowOnly({"width", "color", "alpha", "round"});
    player::Stroke out;
    // A width of 0 passes; only negative widths fail.
    out.width = stroke.number("width");
    if (out.width < 0) stroke.where().fail("\"width\" must not be negative");
    out.color = stroke.color("color");
    // The stroke's alpha defaults to 1 and replaces whatever alpha the colour carries.
    out.color.alpha = alphaField(stroke);
    out.roundCaps = stroke.boolean("round", false);
    return out;
}

player::ShapeDef readShape(const Fields& shape) {
    // "bounds" is accepted here but read by readSymbol, not by this reader.
    shape.allowOnly({"id", "kind", "title", "bounds", "elements"});
    player::ShapeDef def;
    const Json& elements = shape.array("elements");
    for (size_t i = 0; i < elements.size(); ++i) {
        Fields fields(elements[i], shape.where().in("element " + std::to_string(i + 1)));
        fields.allowOnly({"path", "fill", "stroke"});
        player::ShapeElement element;
        // Path::parse reports bad data by throwing invalid_argument; its message is passed on with
        // the location of "path".
        try {
            element.path = player::Path::parse(fields.text("path"));
        } catch (const std::invalid_argument& e) {
            fields.where().in("\"path\"").fail(std::string("bad path data: ") + e.what());
        }
        if (fields.has("fill")) element.fill = readFill(fields);
        if (fields.has("stroke")) element.stroke = readStroke(fields.object("stroke"));
        def.elements.push_back(std::move(element));
    }
    return def;
}

player::PictureDef readPicture(const Fields& picture, MovieIndex& index) {
    picture.allowOnly({"id", "kind", "title", "bounds", "file", "rect"});
    // useAsset runs first, so the file is already in assets when at() looks it up.
    std::string file = index.useAsset(picture, "file");
    if (!isPng(index.movie.assets.at(file)))
        picture.where().in("\"file\"").fail(inQuotes(file) + " is not a PNG");
    player::Rect rect = picture.rect("rect");
    for (double edge : {rect.xMin, rect.yMin, rect.xMax, rect.yMax}) {
        // NaN fails as well; with kFarthestPictureEdge at 10000, an xMax of 10000 passes and 10001
        // fails.
        if (!(std::fabs(edge) <= kFarthestPictureEdge)) {
            picture.where()
                .in("\"rect\"")
                .fail("coordinates must be from -" + std::to_string(kFarthestPictureEdge) + " to " +
                      std::to_string(kFarthestPictureEdge));
        }
    }
    return {file, rect};
}

player::SoundDef readSound(const Fields& sound, MovieIndex& index) {
    sound.allowOnly({"id", "kind", "title", "file"});
    return {index.useAsset(sound, "file")};
}

// The format keys shared by static text lines and text fields.
player::TextFormat readFormat(const Fields& fields, const MovieIndex& index) {
    player::TextFormat format;
    format.font = fields.text("font");
    index.checkFont(format.font, fields.where().in("\"font\""));
    // When "size" is absent, the TextFormat default size is kept, and it is still range-checked.
    format.size = fields.number("size", format.size);
    checkFontSize(format.size, fields.where(), "\"size\"");
    format.bold = fields.boolean("bold", false);
    format.color = fields.color("color", kBlack);
    format.letterSpacing = fields.number("letterSpacing", 0);
    return format;
}

player::StaticTextDef readStaticText(const Fields& text, const MovieIndex& index) {
    text.allowOnly({"id", "kind", "title", "bounds", "lines"});
    // Static text is the only kind here that must state bounds.
    if (!text.has("bounds")) text.where().fail("static text needs \"bounds\"");
    player::StaticTextDef def;
    const Json& lines = text.array("lines");
    for (size_t i = 0; i < lines.size(); ++i) {
        Fields fields(lines[i], text.where().in("line " + std::to_string(i + 1)));
        fields.allowOnly(
            {"x", "baseline", "text", "font", "size", "bold", "color", "justifyWidth", "letterSpacing"});
        player::StaticTextLine line;
        line.x = fields.number("x", 0);
        line.baseline = fields.number("baseline");
        line.text = fields.text("text");
        line.format = readFormat(fields, index);
        line.justifyWidth = fields.number("justifyWidth", 0);
        def.lines.push_back(std::move(line));
    }
    return def;
}

player::TextAlign readAlign(const Fields& fields) {
    // Absent means left; matching is exact, so "Left" fails.
    std::string align = fields.text("align", "left");
    if (align == "left") return player::TextAlign::Left;
    if (align == "center") return player::TextAlign::Center;
    if (align == "right") return player::TextAlign::Right;
    if (align == "justify") return player::TextAlign::Justify;
    fields.where().in("\"align\"").fail("expected left, center, right or justify, found " + inQuotes(align));
}

player::TextFieldDef readTextField(const Fields& field, const MovieIndex& index) {
    field.allowOnly({"id",      "kind",          "title",       "bounds",    "box",
                     "font",    "size",          "bold",        "color",     "align",
                     "leading", "letterSpacing", "kerning",     "multiline", "wordWrap",
                     "html",    "leftMargin",    "rightMargin", "indent",    "text"});
    player::TextFieldDef def;
    def.box = field.rect("box");
    def.format = readFormat(field, index);
    def.format.align = readAlign(field);
    def.format.leading = field.number("leading", 0);
    def.format.kerning = field.boolean("kerning", true);
    bool html = field.boolean("html", false);
    def.multiline = field.boolean("multiline", false);
    def.wordWrap = field.boolean("wordWrap", false);
    def.leftMargin = field.number("leftMargin", 0);
    def.rightMargin = field.number("rightMargin", 0);
    def.indent = field.number("indent", 0);

    // An absent text gives an empty string, which still goes through the paragraph builders.
    std::string text = field.text("text", "");
    Where where = field.where().in("\"text\"");
    // With html on, spans can name fonts of their own, so the font of every span is checked below,
    // not just the field's format.
    def.initial = html ? htmlParagraphs(text, def.format, where) : plainTextParagraphs(text, def.format);
    for (const auto& paragraph : def.initial) {
        for (const auto& span : paragraph.spans) index.checkFont(span.format.font, where);
    }
    return def;
}

player::ButtonDef readButton(const Fields& button, MovieIndex& index) {
    button.allowOnly({"id", "kind", "title", "bounds", "states"});
    Fields states = button.object("states");
    states.allowOnly({"up", "over", "down", "hit"});
    // Indexes into def.states follow this order.
    static const char* const kStateNames[4] = {"up", "over", "down", "hit"};

    player::ButtonDef def;
    for (int s = 0; s < 4; ++s) {
        if (!states.has(kStateNames[s])) continue;
        Where state = button.where().in(std::string("state ") + kStateNames[s]);
        const Json& list = states.array(kStateNames[s]);
        for (size_t i = 0; i < list.size(); ++i) {
            // The depth is read first, through a positional location, so that every later error
            // can name the placement by its depth.
            int depth = Fields(list[i], state.in("placement " + std::to_string(i + 1))).integer("depth");
            Fields fields(list[i], state.depth(depth));
            fields.allowOnly({"depth", "symbol", "name", "x", "y", "scaleX", "scaleY", "rotation", "skew",
                              "alpha", "clipDepth"});
            if (depth < 1) fields.where().fail("\"depth\" must be at least 1");
            player::Placement p;
            p.depth = depth;
            p.symbol = fields.integer("symbol");
            index.checkPlaceable(p.symbol, fields.where());
            readStatedProps(fields, depth).applyTo(p);
            // Alpha is quantized the same way as on baked timelines.
            p.alpha = quantizeAlpha(p.alpha);
            // Each placement gets a fresh object number.
            p.id = index.ids.next();
            def.states[s].push_back(std::move(p));
        }
        auto& placed = def.states[s];
        // After a stable sort by depth, duplicates sit next to each other: depths 3, 1, 3 become
        // 1, 3, 3, and the failure is reported at depth 3.
        std::stable_sort(placed.begin(), placed.end(),
                         [](const auto& a, const auto& b) { return a.depth < b.depth; });
        auto twin = std::adjacent_find(placed.begin(), placed.end(),
                                       [](const auto& a, const auto& b) { return a.depth == b.depth; });
        if (twin != placed.end()) state.depth(twin->depth).fail("two placements at one depth");
    }
    return def;
}

// A copy's objects get numbers of their own; within a timeline, one object keeps one number.
void renumberObjects(player::SymbolDef& def, ObjectIds& ids) {
    std::map<uint32_t, uint32_t> renumbered;
    auto renumber = [&](player::Placement& p) {
        // Maps each old number to its new one, so an object that keeps one number across frames
        // keeps one new number: 4, 4, 7 become n, n, n+1.
        auto [it, added] = renumbered.try_emplace(p.id, 0);
        if (added) it->second = ids.next();
        p.id = it->second;
    };
    // Only clips and buttons hold placed objects; every other kind is left as copied.
    if (auto* clip = std::get_if<player::ClipDef>(&def)) {
        for (auto& frame : clip->timeline.frames)
            std::for_each(frame.objects.begin(), frame.objects.end(), renumber);
    } else if (auto* button = std::get_if<player::ButtonDef>(&def)) {
        for (auto& state : button->states) std::for_each(state.begin(), state.end(), renumber);
    }
}

}  // namespace

bool isSymbolKind(const std::string& kind) {
    // Matching is exact against these seven names.
    for (const char* k : {"shape", "picture", "text", "textfield", "button", "clip", "sound"}) {
        if (kind == k) return true;
    }
    return false;
}

player::Symbol readSymbol(const Fields& fields, const std::string& kind, MovieIndex& index) {
    player::Symbol symbol;
    symbol.id = fields.integer("id");
    // Bounds are optional for every kind and stored on the symbol itself.
    if (fields.has("bounds")) symbol.bounds = fields.rect("bounds");
    if (kind == "shape") {
        symbol.def = readShape(fields);
    } else if (kind == "picture") {
        symbol.def = readPicture(fields, index);
    } else if (kind == "text") {
        symbol.def = readStaticText(fields, index);
    } else if (kind == "textfield") {
        symbol.def = readTextField(fields, index);
    } else if (kind == "button") {
        symbol.def = readButton(fields, index);
    } else if (kind == "clip") {
        symbol.def = readClip(fields, index);
    } else if (kind == "sound") {
        symbol.def = readSound(fields, index);
    } else {
        // Guards calls made with a kind outside the seven that are read.
        fields.where().fail("unknown kind " + inQuotes(kind));
    }
    return symbol;
}

player::Symbol copySymbol(const Fields& fields, const player::Symbol& original, ObjectIds& ids) {
    fields.allowOnly({"id", "copyOf", "title", "bounds"});
    // The whole original value is taken, then the id and the optional bounds are overridden.
    player::Symbol symbol = original;
    symbol.id = fields.integer("id");
    if (fields.has("bounds")) symbol.bounds = fields.rect("bounds");
    renumberObjects(symbol.def, ids);
    return symbol;
}

}  // namespace content

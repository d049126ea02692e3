// Each broken movie fails with one message that says what is wrong and where: file, symbol, frame.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/loader.h"
#include "test_movie.h"

namespace content {
namespace {

using fixtures::library;
using fixtures::TestMovie;

// One failing case: a name for failure traces, the files it lays over the base test movie, a
// fragment the LoadError message must contain, and the entry to load, which only the missing-entry
// case changes from movie.json.
struct BrokenMovie {
    std::string what;
    std::vector<std::pair<std::string, std::string>> files;  // over the base movie
    std::string expected;                                    // a fragment of the message
    std::string entry = "movie.json";
};

// Pairs the path lib.json with the text fixtures::library builds from the given symbol objects;
// several objects may be passed, comma-separated, as the copy-loop case does.
std::pair<std::string, std::string> lib(const std::string& symbols) { return {"lib.json", library(symbols)}; }

// A clip 100 of 5 frames with the given layers.
std::pair<std::string, std::string> clip(const std::string& layers, const std::string& more = "") {
    // The `more` text lands between "frames" and "layers" with no separator added, so it must end
    // in a comma, as the label and sound cases pass it; an empty layers string gives a clip with
    // no layers.
    return lib(R"({ "id": 100, "kind": "clip", "title": "anim", "frames": 5, )" + more + R"( "layers": [ )" +
               layers + " ] }");
}

// Loadable movie.json fields; with movieJson they rebuild the entry file so one case can break a
// single field while the stage, fonts and include list stay valid.
const std::string kStage = R"("stage": { "width": 320, "height": 480, "frameRate": 24 })";
const std::string kFonts = R"("fonts": [ { "family": "Arial", "bold": true, "file": "fonts/arial.ttf" } ])";
const std::string kInclude = R"("include": ["lib.json"])";

// movie.json made of the given top-level fields.
std::pair<std::string, std::string> movieJson(std::initializer_list<std::string> fields) {
    // Starts as "{ ", two characters long, so a comma goes before every field but the first:
    // fields a and b give "{ a, b }".
    std::string text = "{ ";
    for (const std::string& field : fields) text += (text.size() > 2 ? ", " : "") + field;
    return {"movie.json", text + " }"};
}

// Each case breaks one thing over the base movie. Several rely on base symbols the messages
// themselves show: 10 is a shape and 20 is a sound. Fragments may leave out the leading file name,
// since matching is by substring; where a file name leads, it is the file holding the bad field,
// as layers.json for layers included from it.
const std::vector<BrokenMovie> kBrokenMovies = {
    // Files and JSON.
    {"malformed JSON",
     {{"lib.json", "{ \"symbols\": [\n  { \"id\": 1, }\n] }"}},
     "lib.json: parse error at line 2, column 14"},
    {"no entry file", {}, "nope.json: no such file", "nope.json"},
    {"missing include",
     {movieJson({kStage, kFonts, R"("include": ["lib.json", "other.json"])"})},
     "movie.json: \"include\": no file \"other.json\""},
    {"wrong type",
     {clip(R"({ "depth": 1, "keys": [ { "frame": "1", "symbol": 10 } ] })")},
     "lib.json: symbol 100 (anim): depth 1: key 1: \"frame\": expected a whole number, found a text"},
    {"misspelt key",
     {clip(R"({ "depth": 1, "keys": [ { "frame": 2, "symbol": 10, "scalex": 2 } ] })")},
     "symbol 100 (anim): frame 2: depth 1: unknown key \"scalex\""},
    {"missing required field",
     {lib(R"({ "id": 30, "kind": "picture", "title": "pic", "file": "art/pic.png" })")},
     "lib.json: symbol 30 (pic): missing \"rect\""},
    {"stage without width",
     {movieJson({R"("stage": { "height": 480, "frameRate": 24 })", kFonts, kInclude})},
     "movie.json: \"stage\": missing \"width\""},
    {"stage past what can be drawn",
     {movieJson({R"("stage": { "width": 320, "height": 1e10, "frameRate": 24 })", kFonts, kInclude})},
     "movie.json: \"stage\": width and height must be at most 2000"},

    // Symbols.
    {"unknown kind",
     {lib(R"({ "id": 5, "kind": "shap", "title": "thing" })")},
     "lib.json: symbol 5 (thing): unknown kind \"shap\""},
    {"duplicate id",
     {lib(R"({ "id": 10, "kind": "sound", "title": "again", "file": "sounds/beep.ogg" })")},
     "lib.json: symbol 10 (again): defined twice (first in lib.json)"},
    {"main timeline missing",
     {{"lib.json", R"({ "symbols": [] })"}},
     "movie.json: no symbol 0, the main timeline"},
    {"main timeline not a clip",
     {{"lib.json", R"({ "symbols": [ { "id": 0, "kind": "shape", "title": "root", "elements": [] } ] })"}},
     "lib.json: symbol 0 (root): the main timeline must be a clip, not a shape"},
    {"copy of an unknown symbol",
     {lib(R"({ "id": 81, "copyOf": 77, "title": "copy" })")},
     "lib.json: symbol 81 (copy): copyOf: unknown symbol 77"},
    {"copies in a loop",
     {lib(R"({ "id": 81, "copyOf": 82 }, { "id": 82, "copyOf": 81 })")},
     "symbol 81: copyOf goes round in a loop"},
    {"class of an unknown symbol",
     {movieJson({kStage, kFonts, kInclude, R"("classes": { "258": "pordalvenque_fla.S_72" })"})},
     "movie.json: \"classes\": \"258\": unknown symbol 258"},
    {"class of a shape",
     {movieJson({kStage, kFonts, kInclude, R"("classes": { "10": "pordalvenque_fla.S_72" })"})},
     "movie.json: \"classes\": \"10\": symbol 10 is a shape; only clips have classes"},
    {"missing picture file",
     {lib(
         R"({ "id": 30, "kind": "picture", "title": "gear", "file": "art/gear.png", "rect": [0, 0, 1, 1] })")},
     "lib.json: symbol 30 (gear): \"file\": missing file \"art/gear.png\""},
    {"missing sound file",
     {lib(R"({ "id": 31, "kind": "sound", "title": "boom", "file": "sounds/boom.ogg" })")},
     "symbol 31 (boom): \"file\": missing file \"sounds/boom.ogg\""},
    {"missing font file",
     {movieJson({kStage, R"("fonts": [ { "family": "Arial", "bold": true, "file": "fonts/gone.ttf" } ])",
                 kInclude})},
     "movie.json: \"fonts\": font 1: \"file\": missing file \"fonts/gone.ttf\""},
    {"picture that is not a PNG",
     {lib(R"({ "id": 30, "kind": "picture", "title": "pic", "file": "art/pic.png", "rect": [0, 0, 1, 1] })"),
      {"art/pic.png", "GIF89a"}},
     "lib.json: symbol 30 (pic): \"file\": \"art/pic.png\" is not a PNG"},
    {"font that FreeType cannot read",
     {{"fonts/arial.ttf", "font bytes"}},
     "movie.json: \"fonts\": font 1: \"file\": \"fonts/arial.ttf\" is not a font FreeType can read"},
    {"picture rect past what can be drawn",
     {lib(
         R"({ "id": 30, "kind": "picture", "title": "pic", "file": "art/pic.png", "rect": [0, 0, 3e9, 10] })")},
     "lib.json: symbol 30 (pic): \"rect\": coordinates must be from -10000 to 10000"},
    {"bad colour",
     {lib(
         R"({ "id": 32, "kind": "shape", "title": "dot", "elements": [ { "path": "M 0 0 H 1", "fill": "#12345" } ] })")},
     "symbol 32 (dot): element 1: \"fill\": bad colour \"#12345\""},
    {"bad path data",
     {lib(R"({ "id": 32, "kind": "shape", "title": "dot", "elements": [ { "path": "M 0 0 X 1" } ] })")},
     "symbol 32 (dot): element 1: \"path\": bad path data"},
    {"static text without bounds",
     {lib(
         R"({ "id": 33, "kind": "text", "title": "label", "lines": [ { "baseline": 10, "text": "a", "font": "Arial", "size": 12 } ] })")},
     "symbol 33 (label): static text needs \"bounds\""},
    {"unknown font",
     {lib(
         R"({ "id": 34, "kind": "textfield", "title": "field", "box": [0, 0, 10, 10], "font": "Arail", "size": 12 })")},
     "symbol 34 (field): \"font\": unknown font \"Arail\""},
    {"unknown HTML tag",
     {lib(
         R"({ "id": 34, "kind": "textfield", "title": "field", "box": [0, 0, 10, 10], "font": "Arial", "html": true, "text": "<p><i>x</i></p>" })")},
     "symbol 34 (field): \"text\": html: unknown tag <i>"},
    {"two placements at one depth in a button state",
     {lib(
         R"({ "id": 35, "kind": "button", "title": "go", "states": { "over": [ { "depth": 1, "symbol": 10 }, { "depth": 1, "symbol": 11 } ] } })")},
     "symbol 35 (go): state over: depth 1: two placements at one depth"},
    {"scale past what can be drawn in a button",
     {lib(
         R"({ "id": 35, "kind": "button", "title": "go", "states": { "up": [ { "depth": 1, "symbol": 10, "scaleY": -1e300 } ] } })")},
     "lib.json: symbol 35 (go): state up: depth 1: \"scaleY\" must be from -1000 to 1000"},
    {"sound in a button",
     {lib(
         R"({ "id": 35, "kind": "button", "title": "go", "states": { "up": [ { "depth": 2, "symbol": 20 } ] } })")},
     "symbol 35 (go): state up: depth 2: symbol 20 is a sound, which cannot be placed"},

    // Timelines.
    {"unknown symbol placed",
     {lib(R"({ "id": 258, "kind": "clip", "title": "wall", "frames": 5, "layers": [
        { "depth": 5, "keys": [ { "frame": 3, "symbol": 9999 } ] } ] })")},
     "lib.json: symbol 258 (wall): frame 3: depth 5: unknown symbol 9999"},
    {"sound placed",
     {clip(R"({ "depth": 1, "keys": [ { "frame": 1, "symbol": 20 } ] })")},
     "symbol 100 (anim): frame 1: depth 1: symbol 20 is a sound, which cannot be placed"},
    {"far too many frames",
     {lib(R"({ "id": 100, "kind": "clip", "title": "anim", "frames": 100000000, "layers": [] })")},
     "lib.json: symbol 100 (anim): \"frames\" must be from 1 to 10000"},
    {"no frames",
     {lib(R"({ "id": 100, "kind": "clip", "title": "anim", "frames": 0, "layers": [] })")},
     "lib.json: symbol 100 (anim): \"frames\" must be from 1 to 10000"},
    {"scale past what can be drawn",
     {clip(R"({ "depth": 1, "keys": [ { "frame": 1, "symbol": 10 }, { "frame": 2, "scaleX": 1e12 } ] })")},
     "lib.json: symbol 100 (anim): frame 2: depth 1: \"scaleX\" must be from -1000 to 1000"},
    {"keys not ascending",
     {clip(R"({ "depth": 1, "keys": [ { "frame": 5, "symbol": 10 }, { "frame": 3, "x": 1 } ] })")},
     "symbol 100 (anim): frame 3: depth 1: keys not in ascending order (after frame 5)"},
    {"key past the last frame",
     {clip(R"({ "depth": 1, "keys": [ { "frame": 9, "symbol": 10 } ] })")},
     "symbol 100 (anim): frame 9: depth 1: key out of frames 1 to 5"},
    {"two keys on one frame",
     {clip(R"({ "depth": 1, "keys": [ { "frame": 2, "symbol": 10 }, { "frame": 2, "x": 1 } ] })")},
     "symbol 100 (anim): frame 2: depth 1: two keys on one frame"},
    {"two layers at one depth",
     {clip(R"({ "depth": 2, "keys": [ { "frame": 1, "symbol": 10 }, { "frame": 3, "remove": true } ] },
              { "depth": 2, "keys": [ { "frame": 3, "symbol": 11 }, { "frame": 4, "symbol": 10 } ] },
              { "depth": 2, "keys": [ { "frame": 4, "symbol": 11 } ] })")},
     "symbol 100 (anim): frame 4: depth 2: two layers place an object at this depth"},
    {"renaming a continued object",
     {clip(
         R"({ "depth": 1, "keys": [ { "frame": 1, "symbol": 10, "name": "a" }, { "frame": 3, "name": "b" } ] })")},
     "symbol 100 (anim): frame 3: depth 1: a continued object keeps its \"name\" (\"a\", not \"b\")"},
    {"naming a continued object",
     {clip(
         R"({ "depth": 1, "keys": [ { "frame": 1, "symbol": 10 }, { "frame": 2, "symbol": 10, "name": "b" } ] })")},
     "symbol 100 (anim): frame 2: depth 1: a continued object keeps its \"name\" (\"\", not \"b\")"},
    {"making a continued object a mask",
     {clip(R"({ "depth": 1, "keys": [ { "frame": 1, "symbol": 10 }, { "frame": 4, "clipDepth": 3 } ] })")},
     "symbol 100 (anim): frame 4: depth 1: a continued object keeps its \"clipDepth\" (0, not 3)"},
    {"unmasking a continued object",
     {clip(
         R"({ "depth": 1, "keys": [ { "frame": 1, "symbol": 10, "clipDepth": 3 }, { "frame": 2, "clipDepth": 0 } ] })")},
     "symbol 100 (anim): frame 2: depth 1: a continued object keeps its \"clipDepth\" (3, not 0)"},
    {"tween to another symbol",
     {clip(
         R"({ "depth": 1, "keys": [ { "frame": 1, "symbol": 10, "tween": "linear" }, { "frame": 5, "symbol": 11 } ] })")},
     "symbol 100 (anim): frame 1: depth 1: tween to another symbol (11 at frame 5)"},
    {"tween without a next key",
     {clip(R"({ "depth": 1, "keys": [ { "frame": 2, "symbol": 10, "tween": "linear" } ] })")},
     "symbol 100 (anim): frame 2: depth 1: tween with no next key"},
    {"tween into a removal",
     {clip(
         R"({ "depth": 1, "keys": [ { "frame": 1, "symbol": 10, "tween": { "ease": 50 } }, { "frame": 4, "remove": true } ] })")},
     "frame 1: depth 1: tween ends in a removal at frame 4"},
    {"ease out of range",
     {clip(
         R"({ "depth": 1, "keys": [ { "frame": 1, "symbol": 10, "tween": { "ease": 150 } }, { "frame": 4 } ] })")},
     "frame 1: depth 1: \"tween\": \"ease\" must be from -100 to 100"},
    {"removing nothing",
     {clip(R"({ "depth": 3, "keys": [ { "frame": 2, "remove": true } ] })")},
     "symbol 100 (anim): frame 2: depth 3: nothing to remove"},
    {"first key without a symbol",
     {clip(R"({ "depth": 3, "keys": [ { "frame": 2, "x": 4 } ] })")},
     "symbol 100 (anim): frame 2: depth 3: no symbol to show"},
    {"missing file of layers",
     {clip(R"({ "include": "layers.json" })")},
     "lib.json: symbol 100 (anim): layer 1: no file \"layers.json\""},
    {"broken key in a file of layers",
     {clip(R"({ "include": "layers.json" })"),
      {"layers.json", R"({ "layers": [ { "depth": 1, "keys": [ { "frame": 9, "symbol": 10 } ] } ] })"}},
     "layers.json: symbol 100 (anim): frame 9: depth 1: key out of frames 1 to 5"},
    {"file of layers that includes another",
     {clip(R"({ "include": "layers.json" })"),
      {"layers.json", R"({ "layers": [ { "include": "layers.json" } ] })"}},
     "layers.json: symbol 100 (anim): layer 1: a file of layers includes no other"},
    {"label out of range",
     {clip("", R"("labels": { "end": 7 },)")},
     "symbol 100 (anim): frame 7: label \"end\" is out of frames 1 to 5"},
    {"two labels on one frame",
     {clip("", R"("labels": { "a": 2, "b": 2 },)")},
     "symbol 100 (anim): frame 2: two labels, \"a\" and \"b\""},
    {"sound frame out of range",
     {clip("", R"("sounds": { "6": [20] },)")},
     "symbol 100 (anim): frame 6: a sound is out of frames 1 to 5"},
    {"a shape among the sounds",
     {clip("", R"("sounds": { "2": [10] },)")},
     "symbol 100 (anim): frame 2: symbol 10 is a shape, not a sound"},
    {"an unknown sound",
     {clip("", R"("sounds": { "2": [77] },)")},
     "symbol 100 (anim): frame 2: unknown symbol 77"},
};

// Loads the base TestMovie with the case's files written over it, from the case's entry; the case
// passes only if loading throws a LoadError whose message contains the fragment.
void expectFailure(const BrokenMovie& broken) {
    // Names the case in any failure, since every table case runs inside one test.
    SCOPED_TRACE(broken.what);
    TestMovie movie;
    for (const auto& [path, text] : broken.files) movie.with(path, text);
    // Only LoadError is caught; any other exception escapes to gtest, which fails the whole test
    // and skips the cases still to run.
    try {
        loadMovie(movie.files(), broken.entry);
        // Reached only when loadMovie returned, so a broken movie that loads is reported instead
        // of passing silently.
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
        std::string message = e.what();
        // A substring match, so the fragment need not start the message; the full message is
        // printed when the fragment is absent.
        EXPECT_NE(message.find(broken.expected), std::string::npos) << message;
    }
}

// EXPECT and ADD_FAILURE do not stop the test, so every case is checked and each one that goes
// wrong is reported under its own trace.
TEST(LoadErrors, EachBrokenMovieFailsNamingWhereItIsBroken) {
    for (const BrokenMovie& broken : kBrokenMovies) expectFailure(broken);
}

// A text field 34, a static text 33, or a <font> of a text field 34, of the font size `size`.
std::pair<std::string, std::string> fieldOfSize(const std::string& size) {
    // The size text is spliced into the JSON unquoted, so "1e300" reaches the loader as a number,
    // not a string.
    return lib(
        R"({ "id": 34, "kind": "textfield", "title": "field", "box": [0, 0, 10, 10], "font": "Arial", "size": )" +
        size + " }");
}
std::pair<std::string, std::string> staticTextOfSize(const std::string& size) {
    return lib(
        R"({ "id": 33, "kind": "text", "title": "label", "bounds": [0, 0, 10, 10], "lines": [ { "baseline": 10, "text": "a", "font": "Arial", "size": )" +
        size + " } ] }");
}
// A text field 34 whose text is in a <font> of this attribute.
std::pair<std::string, std::string> htmlFont(const std::string& attribute, const std::string& value) {
    // The value sits in single quotes inside HTML that is itself a JSON string, so any text
    // reaches the HTML parser, including nan and inf, which JSON numbers cannot hold.
    return lib(
        R"({ "id": 34, "kind": "textfield", "title": "field", "box": [0, 0, 10, 10], "font": "Arial", "html": true, "text": "<font )" +
        attribute + "='" + value + R"('>a</font>" })");
}
std::pair<std::string, std::string> htmlOfSize(const std::string& size) { return htmlFont("size", size); }

// Text is laid out and drawn at its size: one that is not a number, or far past any text a stage
// shows, must fail here rather than in the renderer.
TEST(LoadErrors, FontSizesAreAbove0AndAtMost1000) {
    // Shared tail of every range message, so each case differs only in the prefix naming where the
    // size sits.
    const std::string bounds = "must be above 0 and at most 1000";
    // Sizes just outside the range: 0 fails "above 0", -4 is negative, 1e300 is far too large, and
    // 1000.5 passes the limit by half.
    for (const std::string size : {"0", "-4", "1e300", "1000.5"}) {
        expectFailure({"field size " + size, {fieldOfSize(size)}, "symbol 34 (field): \"size\" " + bounds});
        expectFailure({"static text size " + size,
                       {staticTextOfSize(size)},
                       "symbol 33 (label): line 1: \"size\" " + bounds});
    }
    // The same range holds for a size given in HTML, reported under the <font> tag rather than
    // under the "size" key.
    for (const std::string size : {"0", "-4", "1e300", "1000.5"})
        expectFailure({"HTML size " + size,
                       {htmlOfSize(size)},
                       "symbol 34 (field): \"text\": html: <font> size " + bounds});
    // Non-finite sizes get their own message instead of the range one; they can be written only as
    // HTML attribute text.
    for (const std::string size : {"nan", "inf", "-inf"})
        expectFailure({"HTML size " + size,
                       {htmlOfSize(size)},
                       "symbol 34 (field): \"text\": html: <font> size is not a number"});
    // Letter spacing given in HTML must be a finite number too, with the same kind of message as a
    // size.
    for (const std::string spacing : {"nan", "inf"})
        expectFailure({"HTML letter spacing " + spacing,
                       {htmlFont("letterSpacing", spacing)},
                       "symbol 34 (field): \"text\": html: <font> letterSpacing is not a number"});

    // Sizes at and near the limits load: 1000 for a field and in HTML, 0.5 for static text.
    for (auto file : {fieldOfSize("1000"), staticTextOfSize("0.5"), htmlOfSize("1000")})
        EXPECT_NO_THROW(TestMovie().with(file.first, file.second).load()) << file.second;
}

// Since the base movie loads, the error in each table case comes from the files that case lays
// over it.
TEST(LoadErrors, TheBaseMovieOfTheTableLoads) { EXPECT_NO_THROW(TestMovie().load()); }

}  // namespace
}  // namespace content

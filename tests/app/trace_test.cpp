/*
 * Tests traceOfTick, which turns one tick of play into a JSON line. The line holds the tick number
 * and time as given, the root's current frame, and the root's declared fields. It also holds named
 * display objects keyed by dotted path. Unset values are written as null. NaN and infinities are
 * written as the text "NaN" and "-Infinity", so the line stays valid JSON. Each named object lists
 * position, scale, rotation and alpha. A clip adds currentFrame, an object of a registered class
 * adds its declared fields, and a text field adds its text. Unnamed objects are left out.
 */
#include "app/trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player/player.h"

namespace app {
namespace {

using nlohmann::ordered_json;

// A main timeline with declared fields of each kind a trace has to write.
class TestMain : public player::MovieClip {
public:
    explicit TestMain(const player::Creation& creation) : player::MovieClip(creation) {
        // Left as a default Value, which the trace writes as null.
        declareField("objetivo", objetivo);  // never set
        declareField("i", i);
        declareField("contador", contador);
        declareField("lejos", lejos);
        declareField("nombre", nombre);
    }
    player::Value objetivo;
    double i = std::numeric_limits<double>::quiet_NaN();
    double contador = 3;
    double lejos = -std::numeric_limits<double>::infinity();
    player::Value nombre = player::Value("muro");
};

class TestWall : public player::MovieClip {
public:
    explicit TestWall(const player::Creation& creation) : player::MovieClip(creation) {
        declareField("coordenadax", coordenadax);
    }
    double coordenadax = 25;
};

player::Placement place(int depth, int symbol, std::string name, double x = 0, double y = 0) {
    player::Placement p;
    p.depth = depth;
    p.symbol = symbol;
    p.name = std::move(name);
    p.transform.x = x;
    p.transform.y = y;
    // depth * 100 + symbol gives each placement in this movie a distinct id.
    p.id = static_cast<uint32_t>(depth * 100 + symbol);
    return p;
}

player::Symbol clip(int id, std::vector<std::vector<player::Placement>> frames) {
    player::ClipDef def;
    for (auto& objects : frames) def.timeline.frames.push_back({std::move(objects), {}, ""});
    return {id, def, std::nullopt};
}

// Main timeline: "pendulo" (a plain clip holding "bola" and an unnamed shape), "muro" (a
// scripted clip), "caja" (a text field) and an unnamed shape.
player::Movie tinyMovie() {
    player::Movie movie;
    // Depth 4 is an unnamed shape, so it must not appear among the traced objects.
    movie.symbols[0] = clip(0, {{place(1, 10, "pendulo", 160, 40), place(2, 20, "muro"), place(3, 30, "caja"),
                                 place(4, 40, "")}});
    // Frame 1 of pendulo holds bola at y 200 and an unnamed shape; frame 2 moves bola to y 210 and
    // drops the shape.
    movie.symbols[10] =
        clip(10, {{place(1, 40, "bola", 0, 200), place(2, 40, "")}, {place(1, 40, "bola", 0, 210)}});
    movie.symbols[20] = clip(20, {{}});
    player::TextFieldDef field;
    field.initial = {{player::TextAlign::Left, {{"45", {}}}}};
    movie.symbols[30] = {30, field, std::nullopt};
    // A shape with bounds from -5 to 5 on each axis.
    movie.symbols[40] = {40, player::ShapeDef{}, player::Rect::of(-5, -5, 5, 5)};
    // Binds symbols 0 and 20 to names defined in testClasses, so the root is built as TestMain and
    // muro as TestWall.
    movie.classes = {{0, "test.Main"}, {20, "test.Wall"}};
    return movie;
}

player::ClassRegistry testClasses() {
    player::ClassRegistry classes;
    classes.define<TestMain>("test.Main");
    classes.define<TestWall>("test.Wall");
    return classes;
}

class TraceOfTick : public ::testing::Test {
protected:
    // Each test starts from a started player on frame 1.
    TraceOfTick() { player.start(); }
    player::Movie movie = tinyMovie();
    player::ClassRegistry classes = testClasses();
    player::Player player{movie, classes, {}};
};

TEST_F(TraceOfTick, HoldsTickTimeFrameAndTheMainTimelinesFields) {
    ordered_json line = traceOfTick(2, 41.666666666666664, player.root());
    EXPECT_EQ(line["tick"], 2);
    EXPECT_EQ(line["ms"], 41.666666666666664);
    EXPECT_EQ(line["frame"], 1);
    EXPECT_EQ(line["fields"], ordered_json::parse(R"({"objetivo": null, "i": "NaN", "contador": 3,
                                                     "lejos": "-Infinity", "nombre": "muro"})"));
}

TEST_F(TraceOfTick, HoldsNamedObjectsAndTheirNamedChildren) {
    // One tick moves pendulo to frame 2, where bola is at y 210.
    player.tick();
    ordered_json objects = traceOfTick(2, 0, player.root())["objects"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : objects.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"pendulo", "pendulo.bola", "muro", "caja"}));

    EXPECT_EQ(objects["pendulo"], ordered_json::parse(R"({"x": 160, "y": 40, "scaleX": 1, "scaleY": 1,
                                                          "rotation": 0, "alpha": 1, "currentFrame": 2})"));
    EXPECT_EQ(objects["pendulo.bola"]["y"], 210);
    // bola is a shape, not a clip, so it has no currentFrame.
    EXPECT_FALSE(objects["pendulo.bola"].contains("currentFrame"));
    EXPECT_EQ(objects["muro"]["fields"], ordered_json::parse(R"({"coordenadax": 25})"));
    EXPECT_EQ(objects["caja"]["text"], "45");
    // caja has no class of its own, so its entry carries no declared fields.
    EXPECT_FALSE(objects["caja"].contains("fields"));
}

TEST_F(TraceOfTick, WritesNotANumberPositionsAsText) {
    // A NaN x must be written as the text "NaN", since JSON has no NaN.
    player.root().findChild("pendulo")->setX(std::numeric_limits<double>::quiet_NaN());
    ordered_json line = traceOfTick(1, 0, player.root());
    EXPECT_EQ(line["objects"]["pendulo"]["x"], "NaN");
    // and the whole line is valid JSON on one line
    std::string text = line.dump();
    // dump without an indent writes the whole line with no newline.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(ordered_json::parse(text), line);
}

}  // namespace
}  // namespace app

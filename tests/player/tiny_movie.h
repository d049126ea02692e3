/*
 * Helpers that build Movie values in code for the tests. add stores a definition under a symbol
 * id, and the other helpers build shapes, clips and buttons through it. put copies one placement
 * onto a range of frames. placement hands out ids from one counter shared by every call in the
 * program, so no two placements get the same id. Clock's fn returns a function that reads the
 * clock's `ms` field, so the Clock must outlive that function.
 */
#pragma once

// Builds small movies in code for the runtime's tests: rectangles and triangles as shapes,
// clips with frames, buttons, text fields.

#include <string>

#include "player/movie.h"
#include "player/player.h"

namespace testing_movie {

using namespace player;

// Replaces any definition already stored under this id.
inline Symbol& add(Movie& m, int id, SymbolDef def) {
    Symbol& s = m.symbols[id];
    s.id = id;
    s.def = std::move(def);
    return s;
}

// Each coordinate is printed with six decimals by std::to_string, for example rectPath(0, 0, 10,
// 10) gives "M 0.000000 0.000000 H 10.000000 V 10.000000 H 0.000000 Z".
inline std::string rectPath(double x0, double y0, double x1, double y1) {
    return "M " + std::to_string(x0) + " " + std::to_string(y0) + " H " + std::to_string(x1) + " V " +
           std::to_string(y1) + " H " + std::to_string(x0) + " Z";
}

inline void addShape(Movie& m, int id, const std::string& pathData) {
    ShapeDef shape;
    ShapeElement e;
    // Parsing happens here, so malformed path data throws before the symbol is added.
    e.path = Path::parse(pathData);
    e.fill.kind = Fill::Kind::Solid;
    shape.elements.push_back(e);
    add(m, id, shape);
}

inline Timeline& addClip(Movie& m, int id, int frames) {
    ClipDef clip;
    clip.timeline.frames.resize(frames);
    return std::get<ClipDef>(add(m, id, clip).def).timeline;
}

inline Placement placement(int depth, int symbol, std::string name = "", double x = 0, double y = 0) {
    Placement p;
    static uint32_t nextId = 1;
    p.id = nextId++;
    p.depth = depth;
    p.symbol = symbol;
    p.name = std::move(name);
    p.transform.x = x;
    p.transform.y = y;
    return p;
}

// The same object on frames from..to (counted from 1).
inline void put(Timeline& t, int from, int to, const Placement& p) {
    // from and to count from 1. After each push the frame's objects are sorted by depth again.
    for (int f = from; f <= to; ++f) {
        auto& objects = t.frames[f - 1].objects;
        objects.push_back(p);
        std::sort(objects.begin(), objects.end(), [](auto& a, auto& b) { return a.depth < b.depth; });
    }
}

inline void addButton(Movie& m, int id, int stateSymbol, int hitSymbol) {
    ButtonDef b;
    // The first three states show stateSymbol and the Hit state shows hitSymbol, each at depth 1.
    for (int s = 0; s < 3; ++s) b.states[s].push_back(placement(1, stateSymbol));
    b.states[ButtonDef::Hit].push_back(placement(1, hitSymbol));
    add(m, id, b);
}

// A virtual clock the test moves by hand.
struct Clock {
    double ms = 0;
    std::function<double()> fn() {
        // Captures this, so the returned function reads the current value of `ms` each time it is
        // called.
        return [this] { return ms; };
    }
};

}  // namespace testing_movie

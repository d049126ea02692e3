/*
 * Turns the main timeline's state after a tick into JSON and writes it one line at a time. Every
 * number goes through number() so that non-finite values become text. Values map to null, a
 * number, a bool or text. Named children are walked from the main timeline. TraceFile checks its
 * stream after opening, after each write and after close, and throws naming the path.
 */
#include "app/trace.h"

#include <cmath>
#include <stdexcept>

#include "player/display_object_container.h"
#include "player/text_field.h"

namespace app {

namespace {

using nlohmann::ordered_json;

// For example, 0.0/0.0 becomes "NaN", -1.0/0.0 becomes "-Infinity", and 2.5 stays a JSON number.
ordered_json number(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    return n;
}

// Unset is tested first; anything that is neither a number nor a bool is written as its text.
ordered_json value(const player::Value& v) {
    if (v.isUnset()) return nullptr;
    if (v.isNumber()) return number(v.number());
    if (v.isBool()) return v.flag();
    return v.text();
}

ordered_json fieldsOf(const player::MovieClip& clip) {
    ordered_json fields = ordered_json::object();
    for (const auto& name : clip.fieldNames()) fields[name] = value(clip.get(name));
    return fields;
}

ordered_json objectState(const player::DisplayObject& o) {
    ordered_json state = {{"x", number(o.x())},
                          {"y", number(o.y())},
                          {"scaleX", number(o.scaleX())},
                          {"scaleY", number(o.scaleY())},
                          {"rotation", number(o.rotation())},
                          {"alpha", number(o.alpha())}};
    switch (o.kind()) {
        case player::DisplayKind::Clip: {
            const auto& clip = static_cast<const player::MovieClip&>(o);
            state["currentFrame"] = clip.currentFrame();
            // A clip with no declared fields gets no "fields" key at all, not an empty object.
            if (!clip.fieldNames().empty()) state["fields"] = fieldsOf(clip);
            break;
        }
        case player::DisplayKind::TextField:
            state["text"] = static_cast<const player::TextField&>(o).text();
            break;
        case player::DisplayKind::Graphic:
        case player::DisplayKind::Button:
        case player::DisplayKind::Container:
        case player::DisplayKind::Stage:
            break;
    }
    return state;
}

// Named children by depth; of two children with one name, the one at the lower depth is kept.
void addNamedChildren(const player::DisplayObjectContainer& parent, const std::string& prefix, int levels,
                      ordered_json& objects) {
    for (const auto& [depth, child] : parent.children()) {
        if (child->name().empty()) continue;
        std::string path = prefix + child->name();
        // The first object written under a path wins. A later child with the same path is skipped,
        // and so is everything below it.
        if (objects.contains(path)) continue;
        objects[path] = objectState(*child);
        // levels counts down, so from 2 the grandchildren appear as "name.child" but their own
        // children are never listed.
        if (child->isContainer() && levels > 1) {
            addNamedChildren(static_cast<const player::DisplayObjectContainer&>(*child), path + ".",
                             levels - 1, objects);
        }
    }
}

}  // namespace

ordered_json traceOfTick(int64_t tick, double ms, const player::MovieClip& mainTimeline) {
    ordered_json objects = ordered_json::object();
    addNamedChildren(mainTimeline, "", 2, objects);
    return {{"tick", tick},
            {"ms", number(ms)},
            {"frame", mainTimeline.currentFrame()},
            {"fields", fieldsOf(mainTimeline)},
            {"objects", std::move(objects)}};
}

TraceFile::TraceFile(const std::string& path) : path_(path), out_(path) {
    if (!out_) throw std::runtime_error("trace " + path + ": cannot be written");
}

void TraceFile::write(const ordered_json& line) {
    out_ << line.dump() << '\n';
    // The stream is checked after every line, so a failed write throws at that tick rather than
    // only at close.
    if (!out_) throw std::runtime_error("trace " + path_ + ": cannot be written");
}

void TraceFile::close() {
    out_.close();
    // Closing flushes the buffer, and a failure of that last flush is reported here.
    if (!out_) throw std::runtime_error("trace " + path_ + ": cannot be written");
}

}  // namespace app

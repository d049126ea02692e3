/*
 * Reads one clip's JSON into a player clip definition. The frame count is checked first. Layers
 * are then read in order, expanding one level of included layer files, and their keyframes are
 * baked into per-frame content. Labels and sounds are attached only after that, because they write
 * into the baked frames. Every check fails through a Where naming the clip, frame and depth, which
 * throws and stops the read. The MovieIndex supplies the files for includes and checks symbol and
 * sound ids.
 */
#include "content/clip_reader.h"

#include <charconv>

#include "content/timeline_baker.h"

namespace content {

namespace {

// "linear" is an ease of 0.
std::optional<double> readTween(const Fields& key) {
    // A missing "tween" gives no ease. "linear" gives 0. An object may hold only a number "ease"
    // from -100 to 100: {"ease": 50} gives 50, while {"ease": 150} fails.
    const Json* tween = key.find("tween");
    if (!tween) return std::nullopt;
    Where where = key.where().in("\"tween\"");
    if (tween->is_string() && *tween == "linear") return 0.0;
    if (!tween->is_object()) where.fail("expected \"linear\" or { \"ease\": e }");
    Fields eased(*tween, where);
    eased.allowOnly({"ease"});
    double ease = eased.number("ease");
    if (ease < -100 || ease > 100) where.fail("\"ease\" must be from -100 to 100");
    return ease;
}

Key readKey(const Json& json, int depth, const Where& clip, const Where& unframed, MovieIndex& index) {
    Key key;
    // The frame is read under a Where without a frame, since it is not yet known; every later
    // failure names the clip, frame and depth.
    key.frame = Fields(json, unframed).integer("frame");
    Fields fields(json, clip.frame(key.frame).depth(depth));
    key.remove = fields.boolean("remove", false);
    // A removal key may carry nothing but its frame.
    if (key.remove) {
        fields.allowOnly({"frame", "remove"});
        return key;
    }
    fields.allowOnly({"frame", "symbol", "replace", "tween", "name", "x", "y", "scaleX", "scaleY", "rotation",
                      "skew", "alpha", "clipDepth", "remove"});
    // A key without "symbol" leaves it empty; a given id must be placeable according to the index.
    key.symbol = fields.optionalInteger("symbol");
    if (key.symbol) index.checkPlaceable(*key.symbol, fields.where());
    key.replace = fields.boolean("replace", false);
    key.ease = readTween(fields);
    key.props = readStatedProps(fields, depth);
    return key;
}

Layer readLayer(const Fields& fields, const Where& clip, MovieIndex& index) {
    fields.allowOnly({"depth", "keys"});
    // The layer keeps the clip's Where so that baking can name it in messages.
    Layer layer{fields.integer("depth"), {}, clip};
    if (layer.depth < 1) fields.where().fail("\"depth\" must be at least 1");
    const Json& keys = fields.array("keys");
    for (size_t k = 0; k < keys.size(); ++k) {
        // Keys are numbered from 1 in messages.
        Where unframed = clip.depth(layer.depth).in("key " + std::to_string(k + 1));
        layer.keys.push_back(readKey(keys[k], layer.depth, clip, unframed, index));
    }
    return layer;
}

// The "layers" of `owner` (the clip, or a file of layers) into `layers`, in the order written. An
// item { "include": path } stands for the layers of that file, so that a generator can write its
// part of a clip that is otherwise written by hand.
void readLayers(const Fields& owner, bool included, MovieIndex& index, std::vector<Layer>& layers) {
    const Json& list = owner.array("layers");
    for (size_t i = 0; i < list.size(); ++i) {
        Fields fields(list[i], owner.where().in("layer " + std::to_string(i + 1)));
        // An item without "include" is an ordinary layer. An include must stand alone and is
        // expanded in place, so its layers keep the item's position among the others.
        if (!fields.has("include")) {
            layers.push_back(readLayer(fields, owner.where(), index));
            continue;
        }
        fields.allowOnly({"include"});
        // Includes go only one level deep: the nested call passes included as true, which rejects
        // any include inside, so no file can recurse into itself.
        if (included) fields.where().fail("a file of layers includes no other");
        std::string path = fields.text("include");
        auto file = index.files.find(path);
        if (file == index.files.end()) fields.where().fail("no file " + inQuotes(path));
        Json json = parseFile(path, file->second);
        // Messages from the included file name that file but keep the clip's path after it.
        Fields layersFile(json, owner.where().inFile(path));
        layersFile.allowOnly({"layers"});
        readLayers(layersFile, true, index, layers);
    }
}

// Fails through `at` (the frame) unless the frame is one of the clip's.
void checkFrame(int frame, const player::Timeline& timeline, const Where& at, const std::string& what) {
    // Frames count from 1: with 10 frames, 0 and 11 fail.
    if (frame < 1 || frame > timeline.frameCount()) {
        at.fail(what + " is out of frames 1 to " + std::to_string(timeline.frameCount()));
    }
}

void readLabels(const Fields& clip, player::Timeline& timeline) {
    if (!clip.has("labels")) return;
    Fields labels = clip.object("labels");
    for (const auto& [name, value] : labels.json().items()) {
        // Labels map a name to a frame. A frame takes at most one label, and a second one fails
        // naming both.
        int frame = integerValue(value, labels.where().in(inQuotes(name)));
        Where at = clip.where().frame(frame);
        std::string what = "label " + inQuotes(name);
        if (name.empty()) at.fail("a label without a name");
        checkFrame(frame, timeline, at, what);
        // The baked frames are indexed from 0, hence frame - 1.
        std::string& label = timeline.frames[static_cast<size_t>(frame - 1)].label;
        if (!label.empty()) at.fail("two labels, " + inQuotes(label) + " and " + inQuotes(name));
        label = name;
    }
}

void readSounds(const Fields& clip, player::Timeline& timeline, MovieIndex& index) {
    if (!clip.has("sounds")) return;
    Fields sounds = clip.object("sounds");
    for (const auto& [key, value] : sounds.json().items()) {
        int frame = 0;
        // Sound keys are object keys, so the frame is parsed from text. The whole key must be one
        // integer: "12" reads 12, while "12a" and "" fail, and "-3" parses but then fails the
        // frame check.
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), frame);
        if (error != std::errc() || end != key.data() + key.size()) {
            sounds.where().fail(inQuotes(key) + " is not a frame number");
        }
        Where at = clip.where().frame(frame);
        checkFrame(frame, timeline, at, "a sound");
        if (!value.is_array()) at.fail("expected a list of sound symbols");
        // Ids are checked and appended in the order listed; a repeated id is appended again.
        for (const Json& symbol : value) {
            int id = integerValue(symbol, at.in("sounds"));
            index.checkSound(id, at);
            timeline.frames[static_cast<size_t>(frame - 1)].sounds.push_back(id);
        }
    }
}

}  // namespace

player::ClipDef readClip(const Fields& clip, MovieIndex& index) {
    clip.allowOnly({"id", "kind", "title", "bounds", "frames", "labels", "sounds", "layers"});
    // The count is bounded by kMostFrames before anything is baked.
    int frameCount = clip.integer("frames");
    if (frameCount < 1 || frameCount > kMostFrames)
        clip.where().fail("\"frames\" must be from 1 to " + std::to_string(kMostFrames));
    player::ClipDef def;
    std::vector<Layer> layers;
    readLayers(clip, false, index, layers);
    // Labels and sounds go after this call because they index the frames it returns.
    def.timeline.frames = bakeFrames(frameCount, layers, clip.where(), index.ids);
    readLabels(clip, def.timeline);
    readSounds(clip, def.timeline, index);
    return def;
}

}  // namespace content

/*
 * Implements the checks that a symbol reader makes against the whole movie: that a number names a
 * placeable symbol or a sound, that a family is a known font, and that a named file exists, in
 * which case it is recorded as an asset. It also checks the ranges of a font size and of the
 * properties that a key or placement states. Each check reports through the Where it is given.
 */
#include "content/movie_index.h"

#include <cmath>

namespace content {

void MovieIndex::checkPlaceable(int symbol, const Where& where) const {
    auto it = kinds.find(symbol);
    if (it == kinds.end()) where.fail("unknown symbol " + std::to_string(symbol));
    // A sound is the only kind refused; every other kind in kinds can be placed.
    if (it->second == "sound")
        where.fail("symbol " + std::to_string(symbol) + " is a sound, which cannot be placed");
}

void MovieIndex::checkSound(int symbol, const Where& where) const {
    auto it = kinds.find(symbol);
    if (it == kinds.end()) where.fail("unknown symbol " + std::to_string(symbol));
    if (it->second != "sound") {
        where.fail("symbol " + std::to_string(symbol) + " is a " + it->second + ", not a sound");
    }
}

void MovieIndex::checkFont(const std::string& family, const Where& where) const {
    if (!fontFamilies.count(family)) where.fail("unknown font " + inQuotes(family));
}

std::string MovieIndex::useAsset(const Fields& fields, std::string_view key) {
    std::string path = fields.text(key);
    auto file = files.find(path);
    if (file == files.end()) fields.where().in(inQuotes(key)).fail("missing file " + inQuotes(path));
    // Assets are keyed by path, so a file named by several symbols is stored once.
    movie.assets[path] = file->second;
    return path;
}

void checkFontSize(double size, const Where& where, const std::string& what) {
    // Written as a negated range so that a NaN size fails as well.
    if (!(size > 0 && size <= kLargestFontSize))
        where.fail(what + " must be above 0 and at most " + std::to_string(kLargestFontSize));
}

StatedProps readStatedProps(const Fields& fields, int depth) {
    StatedProps props;
    props.name = fields.optionalText("name");
    props.x = fields.optionalNumber("x");
    props.y = fields.optionalNumber("y");
    auto scale = [&](std::string_view key) {
        std::optional<double> value = fields.optionalNumber(key);
        // A negated range again, so NaN fails: -1000 passes and 1000.5 fails.
        if (value && !(std::fabs(*value) <= kLargestScale)) {
            fields.where().fail(inQuotes(key) + " must be from -" + std::to_string(kLargestScale) + " to " +
                                std::to_string(kLargestScale));
        }
        return value;
    };
    props.scaleX = scale("scaleX");
    props.scaleY = scale("scaleY");
    props.rotation = fields.optionalNumber("rotation");
    props.skew = fields.optionalNumber("skew");
    props.alpha = fields.optionalNumber("alpha");
    if (props.alpha && !(*props.alpha >= 0 && *props.alpha <= 1)) {
        fields.where().fail("\"alpha\" must be from 0 to 1");
    }
    props.clipDepth = fields.optionalInteger("clipDepth");
    // 0 passes at any depth; otherwise a mask at depth 3 needs a clipDepth of 4 or more.
    if (props.clipDepth && *props.clipDepth != 0 && *props.clipDepth <= depth) {
        fields.where().fail("\"clipDepth\" must be above the mask's own depth");
    }
    return props;
}

}  // namespace content

#pragma once

#include <map>
#include <set>
#include <string>

#include "content/json_fields.h"
#include "content/loader.h"
#include "content/timeline_baker.h"
#include "player/movie.h"

namespace content {

// Bounds on what the movie states, checked before anything is worked out or allocated from it.
// Each lies far beyond what a 320 × 480 stage needs; a number past it is a slip, not a drawing.
// A picture at the largest scale in the largest screenshot (16) is at most 16 × 1000 × 20000 =
// 3.2 × 10^8 device pixels across, which an int holds; a screenshot of the largest stage is at
// most 32000 pixels a side, which Cairo makes; a clip's frames take megabytes at most. A font
// size that is not a number or is past any size a glyph is drawn at puts Cairo in error.
inline constexpr int kLargestStage = 2000;          // the stage's width and height
inline constexpr int kMostFrames = 10000;           // about 7 minutes at 24 frames a second
inline constexpr int kFarthestPictureEdge = 10000;  // a coordinate of a picture's rect
inline constexpr int kLargestScale = 1000;          // scaleX and scaleY of a key or placement, either sign
inline constexpr int kLargestFontSize = 1000;       // a text's size in pixels, above 0

// What reading a symbol needs to know of the whole movie, and where it records what it uses.
struct MovieIndex {
    const FileMap& files;
    const std::map<int, std::string>& kinds;  // every symbol's kind; a copy has its original's
    const std::set<std::string>& fontFamilies;
    player::Movie& movie;  // the assets that symbols name are added to it
    ObjectIds& ids;

    // Fails unless `symbol` can be shown on a timeline or in a button.
    void checkPlaceable(int symbol, const Where& where) const;
    // Fails unless `symbol` is a sound.
    void checkSound(int symbol, const Where& where) const;
    // Fails unless `family` is one of the movie's fonts.
    void checkFont(const std::string& family, const Where& where) const;
    // Adds the file named by the field `key` to the movie's assets and gives its path; fails if
    // the movie has no such file.
    std::string useAsset(const Fields& fields, std::string_view key);
};

// Fails through `where`, naming the size as `what`, unless `size` is above 0 and at most
// kLargestFontSize.
void checkFontSize(double size, const Where& where, const std::string& what);

// Reads the properties of a key or a button's placement at `depth`, as far as it states them.
StatedProps readStatedProps(const Fields& fields, int depth);

}  // namespace content

#pragma once

#include <map>
#include <span>
#include <stdexcept>
#include <string>

#include "player/movie.h"

namespace content {

// Files by path relative to content/ ("movie.json", "art/gear.png"), bytes in memory.
using FileMap = std::map<std::string, std::span<const uint8_t>, std::less<>>;

// A movie that does not hold together. The message names the file, the symbol and the frame.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads `entry` and the files it includes, checks everything and bakes every timeline into one
// display list per frame. Movie::assets holds the bytes of every file the movie names (pictures,
// fonts, sounds), pointing into `files`, which must outlive the movie.
player::Movie loadMovie(const FileMap& files, const std::string& entry = "movie.json");

// The content/ folder, packed into this executable by the build.
const FileMap& embeddedFiles();

}  // namespace content

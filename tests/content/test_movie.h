#pragma once

// Small movies written in the tests: JSON text and art, held here so that the FileMap's spans (and
// the loaded movie's assets) stay valid while a test runs.

#include <map>
#include <string>

#include "content/loader.h"

namespace content::fixtures {

// movie.json with a stage, one font and "include": ["lib.json"].
inline const char* const kMovieJson = R"({
  "stage": { "width": 320, "height": 480, "frameRate": 24, "background": "#ffffff" },
  "fonts": [ { "family": "Arial", "bold": true, "file": "fonts/arial.ttf" } ],
  "include": ["lib.json"]
})";

// The symbols every test movie has: the main timeline 0, two squares (10, 11) and a sound (20).
inline const char* const kBaseSymbols = R"(
    { "id": 0, "kind": "clip", "frames": 1, "layers": [] },
    { "id": 10, "kind": "shape", "title": "square", "elements": [ { "path": "M 0 0 H 10 V 10 H 0 Z", "fill": "#ff0000" } ] },
    { "id": 11, "kind": "shape", "title": "other square", "elements": [ { "path": "M 0 0 H 5 V 5 H 0 Z", "fill": "#0000ff" } ] },
    { "id": 20, "kind": "sound", "title": "beep", "file": "sounds/beep.ogg" })";

// lib.json with the base symbols and `extra` (a comma-separated list of symbol objects).
inline std::string library(const std::string& extra) {
    return std::string("{ \"symbols\": [") + kBaseSymbols + (extra.empty() ? "" : ",\n") + extra + "] }";
}

class TestMovie {
public:
    // The base movie with `extraSymbols` in lib.json.
    explicit TestMovie(const std::string& extraSymbols = "") {
        texts_["movie.json"] = kMovieJson;
        texts_["lib.json"] = library(extraSymbols);
        texts_["fonts/arial.ttf"] = packed("fonts/LiberationSans-Bold.ttf");
        texts_["sounds/beep.ogg"] = "sound bytes";
        texts_["art/pic.png"] = packed("art/gear.png");
    }

    // Replaces or adds a file.
    TestMovie& with(const std::string& path, const std::string& text) {
        texts_[path] = text;
        return *this;
    }
    TestMovie& without(const std::string& path) {
        texts_.erase(path);
        return *this;
    }

    FileMap files() const {
        FileMap files;
        for (const auto& [path, text] : texts_) {
            files.emplace(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        }
        return files;
    }

    player::Movie load() const { return loadMovie(files()); }

private:
    // A file of the real movie: the loader reads fonts and checks that pictures are PNGs.
    static std::string packed(const std::string& path) {
        const auto& bytes = embeddedFiles().at(path);
        return std::string(bytes.begin(), bytes.end());
    }

    std::map<std::string, std::string> texts_;
};

}  // namespace content::fixtures

#pragma once

// Reads one symbol's JSON into its definition in the movie model, checking it against the rest of
// the movie.

#include <string>

#include "content/movie_index.h"
#include "player/movie.h"

namespace content {

// The kinds a symbol can be: "shape", "picture", "text", "textfield", "button", "clip", "sound".
bool isSymbolKind(const std::string& kind);

// A symbol written with a "kind" (not a copy). `fields` is the symbol's object; its `where`
// names the file and the symbol.
player::Symbol readSymbol(const Fields& fields, const std::string& kind, MovieIndex& index);

// A symbol written as { "id", "copyOf", "title", "bounds"? }: the original's content, with
// object numbers of its own.
player::Symbol copySymbol(const Fields& fields, const player::Symbol& original, ObjectIds& ids);

}  // namespace content

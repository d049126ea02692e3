#pragma once

#include "content/json_fields.h"
#include "content/movie_index.h"
#include "player/movie.h"

namespace content {

// A clip's layers of keyframes, labels and sounds, read, checked and baked into its frames.
player::ClipDef readClip(const Fields& clip, MovieIndex& index);

}  // namespace content

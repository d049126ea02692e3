/*
 * Finds the main timeline: the stage's child at depth 0, but only if it is a movie clip.
 */
#include "player/stage.h"

#include <utility>

#include "player/movie_clip.h"

namespace player {

const MovieClip* Stage::mainTimeline() const {
    const DisplayObject* root = childAtDepth(0);
    return root && root->kind() == DisplayKind::Clip ? static_cast<const MovieClip*>(root) : nullptr;
}

// Reuses the const lookup.
MovieClip* Stage::mainTimeline() { return const_cast<MovieClip*>(std::as_const(*this).mainTimeline()); }

}  // namespace player

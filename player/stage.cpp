#include "player/stage.h"

#include "player/movie_clip.h"

namespace player {

MovieClip* Stage::mainTimeline() const {
    DisplayObject* root = childAtDepth(0);
    return root ? root->asClip() : nullptr; }

}  // namespace player

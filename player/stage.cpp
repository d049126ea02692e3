#include "player/stage.h"

#include "player/movie_clip.h"

namespace player {

MovieClip* Stage::mainTimeline() const { return dynamic_cast<MovieClip*>(childAtDepth(0)); }

}  // namespace player

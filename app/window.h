#pragma once

#include <ostream>

namespace app {

// Plays the movie in a window until it is closed: at the movie's frame rate against absolute
// deadlines, intervals on wall time, mouse and touch as the player's pointer, sounds through
// SDL2_mixer.
// Returns the exit code: 0 when closed, 1 without a display or when the movie fails to load.
int runWindow(std::ostream& err);

}  // namespace app

#pragma once

#include <ostream>

#include "app/options.h"
#include "app/virtual_run.h"

namespace app {

// Plays options.frames ticks without a screen, on virtual time: tick k happens at
// (k - 1) × 1000 / frameRate ms, so the same options give the same run. Tick k goes:
//   1. the clock reads t_k and the intervals due by t_k run;
//   2. the replay's events for tick k are delivered, in file order;
//   3. a slice of loading, then the player's tick (tick 1 starts the player: it shows frame 1);
//   4. the screenshots of tick k are written and the trace gets its line.
// Returns the exit code: 0; 1 when the movie fails or an output cannot be written; 2, before the
// run, for a replay that cannot be read or is not one, or an output that is the replay itself.
int runHeadless(const Options& options, std::ostream& err);

}  // namespace app

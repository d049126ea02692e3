/*
 * Checks the next absolute deadline; more than three periods late, it restarts counting from now.
 */
#include "app/frame_pacer.h"

namespace app {

bool FramePacer::frameDue(double nowMs) {
    if (nowMs < nextDue()) return false;
    if (nowMs - nextDue() > kMaxFramesBehind * period_) {
        start_ = nowMs;
        framesRun_ = 0;
    }
    ++framesRun_;
    return true;
}

}  // namespace app

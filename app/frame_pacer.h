#pragma once

namespace app {

// Paces frames against absolute deadlines: frame k is due at k periods after the start, so the
// rate does not drift with the time each frame takes. A loop that fell more than a few frames
// behind (a stall, a dragged window) starts counting again from now instead of running the
// missed frames in a burst.
class FramePacer {
public:
    static constexpr int kMaxFramesBehind = 3;

    explicit FramePacer(double periodMs, double startMs = 0) : period_(periodMs), start_(startMs) {}

    // Whether a frame is due at `nowMs`; when one is, it counts as run.
    bool frameDue(double nowMs);
    // How long until the next frame is due; 0 when it already is.
    double msUntilNext(double nowMs) const { return nextDue() > nowMs ? nextDue() - nowMs : 0; }

private:
    double nextDue() const { return start_ + framesRun_ * period_; }

    double period_;
    double start_;  // when frame 0 was due
    long long framesRun_ = 0;
};

}  // namespace app

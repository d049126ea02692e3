/*
 * Steps a clip through its timeline and exposes its script-visible fields by name. Attachment,
 * ticks and gotos all end in showFrame, which reconciles the children with the target frame and
 * queues that frame's script with the player. gotoFrame brackets that call with a queue mark, so
 * the queued scripts run before it returns; advance leaves them to the player's tick. Declared
 * fields are stored as pointers into the derived object and take precedence over run-time
 * properties of the same name.
 */
#include "player/movie_clip.h"

#include <algorithm>
#include <stdexcept>

#include "player/movie.h"
#include "player/player.h"

namespace player {

// Without a timeline the clip counts as one frame, so gotos clamp to 1 and advance never moves.
int MovieClip::totalFrames() const { return timeline_ ? timeline_->frameCount() : 1; }

void MovieClip::addFrameScript(std::initializer_list<std::pair<int, Listener>> scripts) {
    for (const auto& [index, script] : scripts) frameScripts_.insert_or_assign(index, script);
}

const Listener* MovieClip::frameScript(int frame) const {
    // Callers count frames from 1 while scripts are keyed from 0, so frame 3 looks up key 2.
    auto it = frameScripts_.find(frame - 1);
    return it == frameScripts_.end() ? nullptr : &it->second;
}

int MovieClip::setInterval(const Listener& callback, double periodMs) {
    return player().setInterval(callback, periodMs);
}

void MovieClip::declareField(std::string name, Value& field) {
    // Only the field's address is kept, so the field must live as long as the clip.
    fieldOrder_.push_back(name);
    fields_[std::move(name)] = &field;
}

void MovieClip::declareField(std::string name, double& numberField) {
    fieldOrder_.push_back(name);
    fields_[std::move(name)] = &numberField;
}

Value MovieClip::get(std::string_view name) const {
    if (auto it = fields_.find(name); it != fields_.end()) {
        if (auto* v = std::get_if<Value*>(&it->second)) return **v;
        return Value(*std::get<double*>(it->second));
    }
    // Declared fields are checked first, so a run-time property never shadows one.
    if (auto it = dynamic_.find(name); it != dynamic_.end()) return it->second;
    return Value();
}

void MovieClip::set(std::string_view name, const Value& value) {
    if (auto it = fields_.find(name); it != fields_.end()) {
        if (auto* v = std::get_if<Value*>(&it->second)) {
            **v = value;
        } else {
            *std::get<double*>(it->second) = toNumber(value);  // a number field keeps numbers only
        }
        return;
    }
    dynamic_.insert_or_assign(std::string(name), value);
}

void MovieClip::namedChildChanged(const std::string& name, DisplayObject* child) {
    if (auto it = instances_.find(name); it != instances_.end()) it->second(child);
}

void MovieClip::attachTimeline(const Timeline& timeline) {
    timeline_ = &timeline;
    showFrame(1);
}

void MovieClip::advance() {
    // A single-frame clip never re-enters its frame, so its script does not run again on each
    // tick.
    if (!playing_ || totalFrames() <= 1) return;
    showFrame(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

void MovieClip::nextFrame() { gotoFrame(currentFrame_ + 1, false); }
void MovieClip::gotoAndStop(int frame) { gotoFrame(frame, false); }
void MovieClip::gotoAndPlay(int frame) { gotoFrame(frame, true); }
void MovieClip::gotoAndStop(std::string_view label) { gotoFrame(frameOfLabel(label), false); }
void MovieClip::gotoAndPlay(std::string_view label) { gotoFrame(frameOfLabel(label), true); }

int MovieClip::frameOfLabel(std::string_view label) const {
    if (timeline_) {
        for (int f = 0; f < timeline_->frameCount(); ++f) {
            if (timeline_->frames[f].label == label) return f + 1;
        }
    }
    throw std::invalid_argument("no frame labelled '" + std::string(label) + "'");
}

void MovieClip::gotoFrame(int frame, bool play) {
    // This is set before the early return, so gotoAndStop on the frame on show still stops the
    // clip.
    playing_ = play;
    // With 10 frames, 0 becomes 1 and 99 becomes 10; nextFrame on frame 10 therefore lands on 10
    // and returns below.
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == currentFrame_ || !timeline_) return;
    // Only scripts queued after this mark run here: those of this goto and those of clips it
    // creates.
    size_t mark = player().pendingFrameScripts();
    showFrame(frame);
    player().runFrameScripts(mark);
}

// Brings the display list to what the timeline has on `frame`: objects that the frame no longer
// holds go, new ones are created, and those the timeline still drives take its transform. The
// frame's script is queued; the player runs it once every placement of the tick or goto is done.
void MovieClip::showFrame(int frame) {
    currentFrame_ = frame;
    const Frame& target = timeline_->frames[frame - 1];
    // The script is queued before the children are made, so it runs ahead of the frame-1 scripts
    // of clips placed below.
    if (frameScripts_.count(frame - 1)) player().queueFrameScript(*this, frame);

    // Depths are collected first so that children are not removed while they are being iterated.
    std::vector<int> gone;
    for (const auto& [depth, child] : children()) {
        if (child->placementId() == 0) continue;  // made by a script, not ours to remove
        auto it = std::find_if(target.objects.begin(), target.objects.end(),
                               [&](const Placement& p) { return p.depth == depth; });
        // A different placement id at the same depth means another object, so it is removed here
        // and created anew below.
        if (it == target.objects.end() || it->id != child->placementId()) gone.push_back(depth);
    }
    for (int depth : gone) removeChildAt(depth);

    for (const Placement& p : target.objects) {
        DisplayObject* existing = childAtDepth(p.depth);
        if (existing) {
            existing->followTimeline(p.transform, p.alpha);
        } else {
            addChildAt(player().instantiate(p), p.depth);
        }
    }
    for (int sound : target.sounds) player().startSound(sound);
}

}  // namespace player

#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "player/display_object_container.h"
#include "player/listener.h"
#include "player/value.h"

namespace player {

struct Timeline;

// A clip with a timeline of its own. A placed clip plays from frame 1 and loops unless stopped.
// Classes bound to symbols derive from it; their fields can be reached by name from other scripts.
class MovieClip : public DisplayObjectContainer {
public:
    explicit MovieClip(const Creation& creation) : DisplayObjectContainer(DisplayKind::Clip, creation) {}

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // The next frame, then stop; on the last frame it stays there.
    void nextFrame();
    // Frames count from 1; beyond the last is the last. A goto to the frame on show runs no
    // script; otherwise the frame's placements are made and its script runs inside the call.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(std::string_view label);
    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;

    // Pairs of a frame index counted from 0 and the script run each time that frame is entered.
    void addFrameScript(std::initializer_list<std::pair<int, Listener>> scripts);
    const Listener* frameScript(int frame) const;

    // Fields by name, for scripts of other clips: the declared ones, else properties added at
    // run time (the game's classes accept any). An unknown name reads as unset.
    Value get(std::string_view name) const;
    void set(std::string_view name, const Value& value);
    // The names of the declared state fields, in order of declaration.
    const std::vector<std::string>& fieldNames() const { return fieldOrder_; }

    // The timeline's part: one frame further, looping after the last. Called by the player's tick.
    void advance();
    const Timeline* timeline() const { return timeline_; }

protected:
    // Calls `callback` every `periodMs` on the player's clock, the first time one period from now.
    int setInterval(const Listener& callback, double periodMs);

    // A state field that scripts elsewhere can reach by `name`.
    void declareField(std::string name, Value& field);
    void declareField(std::string name, double& numberField);
    // A field that holds the instance of that name while the timeline shows it.
    template <class T>
    void declareInstance(std::string name, T*& field) {
        instances_[std::move(name)] = [&field](DisplayObject* o) { field = dynamic_cast<T*>(o); };
    }
    void namedChildChanged(const std::string& name, DisplayObject* child) override;

private:
    friend class Player;
    void attachTimeline(const Timeline& timeline);
    void showFrame(int frame);
    void gotoFrame(int frame, bool play);
    int frameOfLabel(std::string_view label) const;

    const Timeline* timeline_ = nullptr;
    int currentFrame_ = 0;
    bool playing_ = true;
    std::map<int, Listener> frameScripts_;  // by frame index from 0
    std::map<std::string, std::variant<Value*, double*>, std::less<>> fields_;
    std::vector<std::string> fieldOrder_;
    std::map<std::string, Value, std::less<>> dynamic_;
    std::map<std::string, std::function<void(DisplayObject*)>> instances_;
};

}  // namespace player

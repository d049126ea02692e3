#pragma once

#include <array>
#include <memory>

#include "player/display_object_container.h"
#include "player/movie.h"

namespace player {

// A button of four states. The hit state is never drawn: its drawing decides where a touch counts.
class SimpleButton : public DisplayObject {
public:
    using State = ButtonDef::State;
    using States = std::array<std::shared_ptr<DisplayObjectContainer>, 4>;

    // `states` holds what each state shows, by ButtonDef::State.
    SimpleButton(const Creation& creation, States states)
        : DisplayObject(DisplayKind::Button, creation), states_(std::move(states)) {
        for (auto& content : states_) attach(*content, this, 0);
    }
    ~SimpleButton() override {
        for (auto& content : states_) attach(*content, nullptr, 0);
    }

    State state() const { return state_; }
    void setState(State s) {
        if (s == state_) return;
        state_ = s;
        markChanged();
    }
    const DisplayObjectContainer& stateContent(State s) const { return *states_[s]; }
    // The drawing on show: never the hit area's, even if someone puts the button in that state.
    const DisplayObjectContainer& shownContent() const {
        return stateContent(state_ == ButtonDef::Hit ? ButtonDef::Up : state_);
    }

    // Bounds of the state on show.
    Rect localBounds() const override { return states_[state_]->localBounds(); }
    // Whether the hit state's drawing covers the point.
    bool hitsPoint(Point stagePoint) const override { return states_[ButtonDef::Hit]->hitsPoint(stagePoint); }

private:
    States states_;
    State state_ = ButtonDef::Up;
};

}  // namespace player

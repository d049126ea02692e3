/*
 * Runs a movie: it builds display objects from symbols, advances clips each tick, runs the frame
 * scripts they queue and then ENTER_FRAME listeners, and turns pointer input into button states
 * and mouse events. Frame scripts share one queue: showFrame appends to it, while each caller
 * takes a mark first and has runFrameScripts run and trim the entries past that mark, so nested
 * gotos finish their own scripts. Buttons are held weakly between pointer calls and strongly while
 * their events are dispatched.
 */
#include "player/player.h"

#include <iostream>
#include <stdexcept>

#include "player/errors.h"
#include "player/graphic.h"
#include "player/text_field.h"

namespace player {

namespace {
void logToStandardError(const std::string& line) { std::cerr << line << '\n'; }
}  // namespace

Player::Player(const Movie& movie, const ClassRegistry& classes, Options options)
    : movie_(movie),
      classes_(classes),
      clock_(std::move(options.clock)),
      playSound_(std::move(options.playSound)),
      errorLog_(options.errorLog ? std::move(options.errorLog) : logToStandardError),
      math_(options.seed, std::move(options.random)) {
    if (!clock_) clock_ = [] { return 0.0; };
    // Every class binding is checked here, so an unknown class name fails at construction rather
    // than when its symbol is first placed.
    for (const auto& [symbol, name] : movie_.classes) {
        if (!classes_.has(name)) {
            throw std::invalid_argument("symbol " + std::to_string(symbol) +
                                        " is bound to the unknown class " + name);
        }
    }
    stage_ = std::make_shared<Stage>(*this, movie_.width, movie_.height);
}

Player::~Player() = default;

void Player::start() {
    root_ = std::static_pointer_cast<MovieClip>(create(movie_.symbol(0), nullptr));
    // The root goes on the stage before its timeline is attached, so its frame-1 placements and
    // script find it there.
    stage_->addChildAt(root_, 0);
    // Frame 1's scripts, queued by attachTimeline, run here, and then ENTER_FRAME goes out once
    // before any tick.
    size_t mark = pendingFrameScripts();
    root_->attachTimeline(std::get<ClipDef>(root_->symbol()->def).timeline);
    runFrameScripts(mark);
    dispatchEnterFrame();
}

// A clip's timeline is attached by the caller once the clip has its place: the main timeline's
// first frame is entered only when it is on the stage.
std::shared_ptr<DisplayObject> Player::create(const Symbol& symbol, const Placement* placement) {
    Creation creation{*this, &symbol, placement};
    if (symbol.as<ClipDef>()) {
        auto bound = movie_.classes.find(symbol.id);
        if (bound != movie_.classes.end()) {
            // A constructor is a script: its error is logged, and the symbol is placed as a
            // plain clip, so that its drawing and timeline still play.
            std::shared_ptr<MovieClip> made;
            runScript(errorLog_, bound->second + " constructor",
                      [&] { made = classes_.construct(bound->second, creation); });
            // A constructor that threw leaves made empty, and the symbol falls back to a plain
            // clip.
            if (made) return made;
        }
        return std::make_shared<MovieClip>(creation);
    }
    if (auto* button = symbol.as<ButtonDef>()) {
        SimpleButton::States states;
        for (size_t s = 0; s < states.size(); ++s) {
            states[s] = std::make_shared<DisplayObjectContainer>(Creation{*this});
            for (const auto& p : button->states[s]) states[s]->addChildAt(instantiate(p), p.depth);
        }
        return std::make_shared<SimpleButton>(creation, std::move(states));
    }
    if (symbol.as<TextFieldDef>()) return std::make_shared<TextField>(creation);
    if (symbol.as<SoundDef>()) {
        throw std::invalid_argument("a sound cannot be placed: symbol " + std::to_string(symbol.id));
    }
    return std::make_shared<Graphic>(creation);
}

std::shared_ptr<DisplayObject> Player::instantiate(const Placement& p) {
    auto object = create(movie_.symbol(p.symbol), &p);
    // A nested clip gets its timeline at once, entering frame 1 and queuing that frame's script in
    // the caller's pending batch.
    if (object->kind() == DisplayKind::Clip) {
        auto& clip = static_cast<MovieClip&>(*object);
        clip.attachTimeline(std::get<ClipDef>(clip.symbol()->def).timeline);
    }
    return object;
}

void Player::queueFrameScript(MovieClip& clip, int frame) {
    // The pointer is weak, so a clip destroyed before its turn is skipped rather than kept alive.
    frameScripts_.push_back({clip.weak_from_this(), frame});
}

void Player::runFrameScripts(size_t from) {
    // Scripts may enter further frames (a goto inside a frame script); those run inside that
    // goto and are gone from the queue when it returns.
    for (size_t i = from; i < frameScripts_.size(); ++i) {
        // The entry is copied by value because a script may queue more entries, and growing the
        // vector would invalidate a reference.
        PendingScript pending = frameScripts_[i];
        auto clip = std::static_pointer_cast<MovieClip>(pending.clip.lock());
        if (!clip) continue;
        if (const Listener* script = clip->frameScript(pending.frame)) {
            // The script is copied before it runs, since it may replace its own entry through
            // addFrameScript while running.
            Listener copy = *script;
            runScript(errorLog_, copy.label(), [&] { copy(); });
        }
    }
    // This drops the batch and leaves the entries before the mark to the caller that set it.
    frameScripts_.resize(from);
}

void Player::startSound(int symbol) {
    if (playSound_) playSound_(symbol);
}

void Player::collectClips(DisplayObject& o, std::vector<std::shared_ptr<MovieClip>>& out) {
    if (o.kind() == DisplayKind::Clip)
        out.push_back(std::static_pointer_cast<MovieClip>(o.shared_from_this()));
    if (o.isContainer()) {
        for (const auto& [depth, child] : static_cast<DisplayObjectContainer&>(o).children())
            collectClips(*child, out);
    }
}

void Player::collectListeners(DisplayObject& o, std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (o.hasEventListener(Event::ENTER_FRAME)) out.push_back(o.shared_from_this());
    if (o.isContainer()) {
        for (const auto& [depth, child] : static_cast<DisplayObjectContainer&>(o).children()) {
            collectListeners(*child, out);
        }
    }
}

void Player::tick() {
    std::vector<std::shared_ptr<MovieClip>> clips;
    // Clips are collected before any of them advances, so a clip created during this step first
    // moves on the next tick.
    collectClips(*root_, clips);
    size_t mark = pendingFrameScripts();
    for (auto& clip : clips) {
        if (clip->onStage()) clip->advance();  // a clip removed earlier in this step stays behind
    }
    // Frame scripts run only after every clip has moved, so each script sees all of this step's
    // placements.
    runFrameScripts(mark);
    dispatchEnterFrame();
}

void Player::dispatchEnterFrame() {
    std::vector<std::shared_ptr<DisplayObject>> listeners;
    // Listeners are collected after the frame scripts have run and are held by shared pointers, so
    // one removed by an earlier listener still gets its event.
    collectListeners(*stage_, listeners);
    for (auto& object : listeners) {
        Event e(Event::ENTER_FRAME);
        e.target = object.get();
        object->dispatchEvent(e, errorLog_);
    }
}

void Player::runIntervals() { intervals_.runDue(now(), errorLog_); }

int Player::setInterval(const Listener& callback, double periodMs) {
    return intervals_.start(callback, periodMs, now());
}
void Player::clearInterval(int id) { intervals_.clear(id); }

namespace {

struct Hit {
    bool covered = false;            // something drawn covers the point
    SimpleButton* button = nullptr;  // and it belongs to this button
};

Hit hitAt(DisplayObject& o, Point p) {
    switch (o.kind()) {
        case DisplayKind::Button:
            if (o.hitsPoint(p)) return {true, static_cast<SimpleButton*>(&o)};
            return {};
        case DisplayKind::Container:
        case DisplayKind::Clip:
        case DisplayKind::Stage: {
            const auto& children = static_cast<DisplayObjectContainer&>(o).children();
            // Children are searched from last to first and the first covered hit ends the search,
            // so a graphic drawn over a button blocks it and yields no button.
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                if (it->second->clipDepth() != 0) continue;  // masks are not drawn
                Hit h = hitAt(*it->second, p);
                if (h.covered) return h;
            }
            return {};
        }
        case DisplayKind::Graphic:
        case DisplayKind::TextField:
            return {o.hitsPoint(p), nullptr};
    }
    return {};
}

// The button under the pointer, held while its events are dispatched: a listener may take it off
// the stage, and the later ones still get it as their target.
std::shared_ptr<SimpleButton> hold(SimpleButton* button) {
    return button ? std::static_pointer_cast<SimpleButton>(button->shared_from_this()) : nullptr;
}

SimpleButton* asButton(const std::weak_ptr<DisplayObject>& weak) {
    DisplayObject* o = weak.lock().get();
    return o && o->kind() == DisplayKind::Button ? static_cast<SimpleButton*>(o) : nullptr;
}

}  // namespace

SimpleButton* Player::buttonAt(Point p) const { return hitAt(*stage_, p).button; }

void Player::dispatchMouse(const std::shared_ptr<SimpleButton>& button, std::string_view type, Point p) {
    if (!button) return;
    MouseEvent e(type, p);
    e.target = button.get();
    button->dispatchEvent(e, errorLog_);
}

void Player::refreshButtonStates(Point p) {
    // Over while the pointer lies on a button; down while it presses the button it went down on.
    auto* under = buttonAt(p);
    auto* pressed = asButton(pressed_);
    auto* previous = asButton(hovered_);
    // The button the pointer has left, or a pressed button no longer under it, returns to Up.
    if (previous && previous != under) previous->setState(ButtonDef::Up);
    if (pressed && pressed != under) pressed->setState(ButtonDef::Up);
    if (under) {
        bool down = pointerIsDown_ && under == pressed;
        // While the pointer is down, only the button it went down on shows Down, and any other
        // button under it shows Up. Pressing A, moving onto B and back gives A Up and B Up, then A
        // Down.
        under->setState(down ? ButtonDef::Down : (pointerIsDown_ ? ButtonDef::Up : ButtonDef::Over));
    }
    hovered_ = under ? under->weak_from_this() : std::weak_ptr<DisplayObject>();
}

void Player::pointerDown(Point p) {
    pointerIsDown_ = true;
    auto button = hold(buttonAt(p));
    pressed_ = button;
    refreshButtonStates(p);
    dispatchMouse(button, MouseEvent::MOUSE_DOWN, p);
}

void Player::pointerMove(Point p) { refreshButtonStates(p); }

void Player::pointerLeave() {
    // pressed_ is kept, so a pointer that comes back over its button while still down shows it
    // Down again.
    for (const auto& weak : {hovered_, pressed_}) {
        if (auto* button = asButton(weak)) button->setState(ButtonDef::Up);
    }
    hovered_.reset();
}

void Player::pointerUp(Point p) {
    pointerIsDown_ = false;
    auto button = hold(buttonAt(p));
    auto pressed = pressed_.lock();
    // pressed_ is cleared before the refresh so the released button shows Over, not Down.
    pressed_.reset();
    refreshButtonStates(p);
    dispatchMouse(button, MouseEvent::MOUSE_UP, p);
    // A click needs a release over the same button that was pressed; the held pointer keeps a
    // button that its mouse-up listener removed as the click's target.
    if (button && pressed == button) dispatchMouse(button, MouseEvent::CLICK, p);
}

}  // namespace player

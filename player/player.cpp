#include "player/player.h"

#include <random>
#include <stdexcept>

#include "player/errors.h"
#include "player/graphic.h"
#include "player/math.h"
#include "player/text_field.h"

namespace player {

Player::Player(const Movie& movie, const ClassRegistry& classes, Options options)
    : movie_(movie), classes_(classes), clock_(std::move(options.clock)), playSound_(std::move(options.playSound)) {
    if (!clock_) clock_ = [] { return 0.0; };
    for (const auto& [symbol, name] : movie_.classes) {
        if (!classes_.has(name)) throw std::invalid_argument("symbol " + std::to_string(symbol) + " is bound to the unknown class " + name);
    }
    auto engine = std::make_shared<std::mt19937_64>(options.seed);
    Math::setRandomSource([engine] { return static_cast<double>((*engine)() >> 11) * 0x1.0p-53; });
    stage_ = std::make_shared<Stage>(movie_.width, movie_.height);
    stage_->player_ = this;
}

Player::~Player() = default;

void Player::start() {
    const Symbol& main = movie_.symbol(0);
    auto it = movie_.classes.find(0);
    root_ = it != movie_.classes.end() ? classes_.construct(it->second) : std::make_shared<MovieClip>();
    root_->symbol_ = &main;
    root_->player_ = this;
    stage_->addChildAt(root_, 0);
    size_t mark = pendingFrameScripts();
    root_->attachTimeline(std::get<ClipDef>(main.def).timeline);
    runFrameScripts(mark);
    dispatchEnterFrame();
}

std::shared_ptr<DisplayObject> Player::create(const Symbol& symbol) {
    std::shared_ptr<DisplayObject> object;
    if (auto* clip = symbol.as<ClipDef>()) {
        auto bound = movie_.classes.find(symbol.id);
        auto mc = bound != movie_.classes.end() ? classes_.construct(bound->second) : std::make_shared<MovieClip>();
        mc->symbol_ = &symbol;
        mc->player_ = this;
        mc->attachTimeline(clip->timeline);
        object = mc;
    } else if (auto* button = symbol.as<ButtonDef>()) {
        auto b = std::make_shared<SimpleButton>(symbol);
        for (int s = 0; s < 4; ++s) {
            auto content = std::make_shared<DisplayObjectContainer>();
            content->parent_ = b.get();
            content->player_ = this;
            for (const auto& p : button->states[s]) content->addChildAt(instantiate(p), p.depth);
            b->states_[s] = content;
        }
        object = b;
    } else if (symbol.as<TextFieldDef>()) {
        object = std::make_shared<TextField>(symbol);
    } else if (symbol.as<SoundDef>()) {
        throw std::invalid_argument("a sound cannot be placed: symbol " + std::to_string(symbol.id));
    } else {
        object = std::make_shared<Graphic>(symbol);
    }
    object->player_ = this;
    return object;
}

std::shared_ptr<DisplayObject> Player::instantiate(const Placement& p) {
    auto object = create(movie_.symbol(p.symbol));
    object->transform_ = p.transform;
    object->alpha_ = p.alpha;
    object->name_ = p.name;
    object->placementId_ = p.id;
    object->clipDepth_ = p.clipDepth;
    return object;
}

void Player::queueFrameScript(MovieClip& clip, int frame) { frameScripts_.push_back({clip.weak_from_this(), frame}); }

void Player::runFrameScripts(size_t from) {
    // Scripts may enter further frames (a goto inside a frame script); those run inside that
    // goto and are gone from the queue when it returns.
    for (size_t i = from; i < frameScripts_.size(); ++i) {
        PendingScript pending = frameScripts_[i];
        auto clip = std::static_pointer_cast<MovieClip>(pending.clip.lock());
        if (!clip) continue;
        if (const Listener* script = clip->frameScript(pending.frame)) {
            Listener copy = *script;
            runScript(copy.label(), [&] { copy(); });
        }
    }
    frameScripts_.resize(from);
}

void Player::startSound(int symbol) {
    if (playSound_) playSound_(symbol);
}

void Player::collectClips(DisplayObject& o, std::vector<std::shared_ptr<MovieClip>>& out) {
    if (auto* clip = o.asClip()) out.push_back(std::static_pointer_cast<MovieClip>(clip->shared_from_this()));
    if (auto* container = o.asContainer()) {
        for (const auto& [depth, child] : container->children()) collectClips(*child, out);
    }
}

void Player::collectListeners(DisplayObject& o, std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (o.hasEventListener(Event::ENTER_FRAME)) out.push_back(o.shared_from_this());
    if (auto* container = o.asContainer()) {
        for (const auto& [depth, child] : container->children()) collectListeners(*child, out);
    }
}

void Player::tick() {
    std::vector<std::shared_ptr<MovieClip>> clips;
    collectClips(*root_, clips);
    size_t mark = pendingFrameScripts();
    for (auto& clip : clips) {
        if (clip->onStage()) clip->advance();  // a clip removed earlier in this step stays behind
    }
    runFrameScripts(mark);
    dispatchEnterFrame();
}

void Player::dispatchEnterFrame() {
    std::vector<std::shared_ptr<DisplayObject>> listeners;
    collectListeners(*stage_, listeners);
    for (auto& object : listeners) {
        Event e(Event::ENTER_FRAME);
        e.target = object.get();
        object->dispatchEvent(e);
    }
}

void Player::runIntervals() { intervals_.runDue(now()); }

int Player::setInterval(const Listener& callback, double periodMs) { return intervals_.start(callback, periodMs, now()); }
void Player::clearInterval(int id) { intervals_.clear(id); }

namespace {

struct Hit {
    bool covered = false;            // something drawn covers the point
    SimpleButton* button = nullptr;  // and it belongs to this button
};

Hit hitAt(const DisplayObject& o, Point p) {
    if (auto* button = dynamic_cast<const SimpleButton*>(&o)) {
        if (button->hitsPoint(p)) return {true, const_cast<SimpleButton*>(button)};
        return {};
    }
    if (auto* container = o.asContainer()) {
        const auto& children = container->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (it->second->clipDepth() != 0) continue;  // masks are not drawn
            Hit h = hitAt(*it->second, p);
            if (h.covered) return h;
        }
        return {};
    }
    return {o.hitsPoint(p), nullptr};
}

}  // namespace

SimpleButton* Player::buttonAt(Point p) const { return hitAt(*stage_, p).button; }

void Player::dispatchMouse(SimpleButton* button, std::string_view type, Point p) {
    if (!button) return;
    MouseEvent e(type, p);
    e.target = button;
    button->dispatchEvent(e);
}

void Player::refreshButtonStates(Point p) {
    // Over while the pointer lies on a button; down while it presses the button it went down on.
    auto* under = buttonAt(p);
    auto* pressed = dynamic_cast<SimpleButton*>(pressed_.lock().get());
    auto* previous = dynamic_cast<SimpleButton*>(hovered_.lock().get());
    if (previous && previous != under) previous->setState(ButtonDef::Up);
    if (pressed && pressed != under) pressed->setState(ButtonDef::Up);
    if (under) {
        bool down = pointerIsDown_ && under == pressed;
        under->setState(down ? ButtonDef::Down : (pointerIsDown_ ? ButtonDef::Up : ButtonDef::Over));
    }
    hovered_ = under ? under->weak_from_this() : std::weak_ptr<DisplayObject>();
}

void Player::pointerDown(Point p) {
    pointerIsDown_ = true;
    auto* button = buttonAt(p);
    pressed_ = button ? button->weak_from_this() : std::weak_ptr<DisplayObject>();
    refreshButtonStates(p);
    dispatchMouse(button, MouseEvent::MOUSE_DOWN, p);
}

void Player::pointerMove(Point p) { refreshButtonStates(p); }

void Player::pointerLeave() {
    for (const auto& weak : {hovered_, pressed_}) {
        if (auto* button = dynamic_cast<SimpleButton*>(weak.lock().get())) button->setState(ButtonDef::Up);
    }
    hovered_.reset();
}

void Player::pointerUp(Point p) {
    pointerIsDown_ = false;
    auto* button = buttonAt(p);
    auto pressed = pressed_.lock();
    pressed_.reset();
    refreshButtonStates(p);
    dispatchMouse(button, MouseEvent::MOUSE_UP, p);
    if (button && pressed.get() == button) dispatchMouse(button, MouseEvent::CLICK, p);
}

}  // namespace player

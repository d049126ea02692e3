#include "player/display_object.h"

#include <cmath>

#include "player/display_object_container.h"
#include "player/errors.h"
#include "player/movie_clip.h"
#include "player/stage.h"

namespace player {

namespace {
// Rotation reads back within -180..180, as written for any angle in that range.
double normalizeDegrees(double d) {
    if (d > 180 || d < -180) {
        d = std::fmod(d, 360.0);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
    }
    return d;
}
}  // namespace

void DisplayObject::setX(double v) {
    transform_.x = v;
    scripted_ = true;
}
void DisplayObject::setY(double v) {
    transform_.y = v;
    scripted_ = true;
}
void DisplayObject::setScaleX(double v) {
    transform_.scaleX = v;
    scripted_ = true;
}
void DisplayObject::setScaleY(double v) {
    transform_.scaleY = v;
    scripted_ = true;
}
void DisplayObject::setRotation(double degrees) {
    transform_.rotation = normalizeDegrees(degrees);
    scripted_ = true;
}
void DisplayObject::setAlpha(double v) {
    alpha_ = v;
    scripted_ = true;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
    return m;
}

Stage& DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    auto* stage = top->asStage();
    if (!stage) throw NullReferenceError("stage of an object that is not on the stage");
    return const_cast<Stage&>(*stage);
}

bool DisplayObject::onStage() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->asStage() != nullptr;
}

MovieClip& DisplayObject::root() const {
    MovieClip* root = stage().mainTimeline();
    if (!root) throw NullReferenceError("root");
    return *root;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return stageBounds().overlaps(other.stageBounds());
}

bool DisplayObject::hitsPoint(Point stagePoint) const {
    return localBounds().contains(concatenatedMatrix().inverse().apply(stagePoint));
}

DisplayObject* DisplayObject::findChild(std::string_view) const { return nullptr; }

DisplayObject& DisplayObject::operator[](std::string_view name) const {
    DisplayObject* found = findChild(name);
    if (!found) throw NullReferenceError("no object named '" + std::string(name) + "'");
    return *found;
}

DisplayObject* DisplayObjectContainer::childAtDepth(int depth) const {
    auto it = children_.find(depth);
    return it == children_.end() ? nullptr : it->second.get();
}

void DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int depth) {
    removeChildAt(depth);
    child->parent_ = this;
    child->depth_ = depth;
    DisplayObject* raw = child.get();
    children_[depth] = std::move(child);
    if (!raw->name().empty()) namedChildChanged(raw->name(), raw);
}

void DisplayObjectContainer::removeChildAt(int depth) {
    auto it = children_.find(depth);
    if (it == children_.end()) return;
    auto child = std::move(it->second);
    children_.erase(it);
    child->parent_ = nullptr;
    if (!child->name().empty()) namedChildChanged(child->name(), nullptr);
}

Rect DisplayObjectContainer::localBounds() const {
    Rect r;
    for (const auto& [depth, child] : children_) r.include(child->matrix().apply(child->localBounds()));
    return r;
}

bool DisplayObjectContainer::hitsPoint(Point stagePoint) const {
    for (const auto& [depth, child] : children_) {
        if (child->clipDepth() == 0 && child->hitsPoint(stagePoint)) return true;
    }
    return false;
}

DisplayObject* DisplayObjectContainer::findChild(std::string_view name) const {
    for (const auto& [depth, child] : children_) {
        if (child->name() == name) return child.get();
    }
    return nullptr;
}

}  // namespace player

namespace player {
DisplayObjectContainer* DisplayObject::parent() const { return parent_ ? parent_->asContainer() : nullptr; }
}  // namespace player

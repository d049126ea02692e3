/*
 * Implements the display object base and its container. An object takes its transform, alpha,
 * name, id and clip depth from its placement, if it has one. Each change stamps a counter on the
 * object and all its ancestors. Once a script sets alpha, timeline placements no longer apply.
 * Containers own their children by depth, while children point back to their owner through a raw
 * pointer set by attach. Lookups of the stage, root or a named child throw NullReferenceError when
 * they find nothing.
 */
#include "player/display_object.h"

#include <cmath>
#include <utility>

#include "player/display_object_container.h"
#include "player/errors.h"
#include "player/movie.h"
#include "player/movie_clip.h"
#include "player/player.h"
#include "player/stage.h"

namespace player {

namespace {
// Rotation reads back within -180..180, as written for any angle in that range.
double normalizeDegrees(double d) {
    // Values within ±180 pass through unchanged. Because fmod keeps the sign, 540 becomes 180, 190
    // becomes -170, and -270 becomes 90.
    if (d > 180 || d < -180) {
        d = std::fmod(d, 360.0);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
    }
    return d;
}
}  // namespace

DisplayObject::DisplayObject(DisplayKind kind, const Creation& creation)
    : kind_(kind), player_(creation.player), symbol_(creation.symbol) {
    // Without a placement, the object keeps its members' default values.
    if (const Placement* p = creation.placement) {
        transform_ = p->transform;
        alpha_ = p->alpha;
        name_ = p->name;
        placementId_ = p->id;
        clipDepth_ = p->clipDepth;
    }
    markChanged();
}

void DisplayObject::markChanged() {
    // Every ancestor's treeChangedAt_ gets the same stamp, so comparing stamps at any level of the
    // tree reveals a change below it.
    changedAt_ = player_.nextChange();
    for (DisplayObject* o = this; o; o = o->parent_) o->treeChangedAt_ = changedAt_;
}

void DisplayObject::attach(DisplayObject& part, DisplayObject* owner, int depth) {
    part.parent_ = owner;
    part.depth_ = depth;
    // Only the owner is stamped here; the part's own stamps are left as they were.
    if (owner) owner->markChanged();
}

void DisplayObject::place(const Transform& transform, double alpha) {
    // Writing the same values again leaves the stamps untouched, so a timeline that repeats a
    // placement each frame does not count as a change.
    if (transform == transform_ && alpha == alpha_) return;
    transform_ = transform;
    alpha_ = alpha;
    markChanged();
}

void DisplayObject::setX(double v) {
    scriptTransform([v](Transform& t) { t.x = v; });
}
void DisplayObject::setY(double v) {
    scriptTransform([v](Transform& t) { t.y = v; });
}
void DisplayObject::setScaleX(double v) {
    scriptTransform([v](Transform& t) { t.scaleX = v; });
}
void DisplayObject::setScaleY(double v) {
    scriptTransform([v](Transform& t) { t.scaleY = v; });
}
void DisplayObject::setRotation(double degrees) {
    scriptTransform([degrees](Transform& t) { t.rotation = normalizeDegrees(degrees); });
}
void DisplayObject::setAlpha(double v) {
    // Setting scripted_ makes followTimeline ignore the timeline's placements for this object from
    // now on.
    place(transform_, v);
    scripted_ = true;
}

void DisplayObject::followTimeline(const Transform& transform, double alpha) {
    if (!scripted_) place(transform, alpha);
}

DisplayObjectContainer* DisplayObject::parent() const {
    // A button's state content has the button above it, but no container.
    return parent_ && parent_->isContainer() ? static_cast<DisplayObjectContainer*>(parent_) : nullptr;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // Parents multiply on the left, so the result maps local points into the space of the topmost
    // ancestor.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
    return m;
}

const Stage* DisplayObject::stageAbove() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    // An object whose topmost ancestor is not the stage gets null, which stage() turns into a
    // throw.
    return top->kind() == DisplayKind::Stage ? static_cast<const Stage*>(top) : nullptr;
}

const Stage& DisplayObject::stage() const {
    const Stage* stage = stageAbove();
    if (!stage) throw NullReferenceError("stage of an object that is not on the stage");
    return *stage;
}

Stage& DisplayObject::stage() { return const_cast<Stage&>(std::as_const(*this).stage()); }

bool DisplayObject::onStage() const { return stageAbove() != nullptr; }

const MovieClip& DisplayObject::root() const {
    // root is the stage's main timeline, wherever this object sits beneath it.
    const MovieClip* root = stage().mainTimeline();
    if (!root) throw NullReferenceError("root");
    return *root;
}

MovieClip& DisplayObject::root() { return const_cast<MovieClip&>(std::as_const(*this).root()); }

Math& DisplayObject::math() const { return player_.math(); }

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    // Only stage-space bounding boxes are compared, so rotated or irregular shapes collide by
    // their boxes, not their outlines.
    return stageBounds().overlaps(other.stageBounds());
}

bool DisplayObject::hitsPoint(Point stagePoint) const {
    auto toLocal = concatenatedMatrix().inverse();
    // A matrix with no inverse, such as a scale of zero, hits no point.
    return toLocal && localBounds().contains(toLocal->apply(stagePoint));
}

// A plain object has no children, so operator[] on it always throws.
DisplayObject* DisplayObject::findChild(std::string_view) const { return nullptr; }

DisplayObject& DisplayObject::operator[](std::string_view name) const {
    DisplayObject* found = findChild(name);
    if (!found) throw NullReferenceError("no object named '" + std::string(name) + "'");
    return *found;
}

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child can outlive its container: a dispatch's list, the frame-script queue or the pressed
    // button may still hold it. It must not reach up into freed memory.
    for (auto& [depth, child] : children_) attach(*child, nullptr, 0);
}

DisplayObject* DisplayObjectContainer::childAtDepth(int depth) const {
    auto it = children_.find(depth);
    return it == children_.end() ? nullptr : it->second.get();
}

void DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int depth) {
    // Adding at an occupied depth first removes the old child and reports its name as gone, before
    // the new child is attached.
    removeChildAt(depth);
    attach(*child, this, depth);
    DisplayObject* raw = child.get();
    children_[depth] = std::move(child);
    if (!raw->name().empty()) namedChildChanged(raw->name(), raw);
}

void DisplayObjectContainer::removeChildAt(int depth) {
    auto it = children_.find(depth);
    if (it == children_.end()) return;
    auto child = std::move(it->second);
    children_.erase(it);
    attach(*child, nullptr, 0);
    markChanged();
    if (!child->name().empty()) namedChildChanged(child->name(), nullptr);
}

Rect DisplayObjectContainer::localBounds() const {
    Rect r;
    // The box is the union of every child's bounds in this object's space; a container with no
    // children returns a default Rect.
    for (const auto& [depth, child] : children_) r.include(child->matrix().apply(child->localBounds()));
    return r;
}

bool DisplayObjectContainer::hitsPoint(Point stagePoint) const {
    for (const auto& [depth, child] : children_) {
        // Children with a nonzero clipDepth act as masks and never count as hits.
        if (child->clipDepth() == 0 && child->hitsPoint(stagePoint)) return true;
    }
    return false;
}

DisplayObject* DisplayObjectContainer::findChild(std::string_view name) const {
    for (const auto& [depth, child] : children_) {
        // Children are searched in depth order, so when two share a name the one at the lowest
        // depth is found.
        if (child->name() == name) return child.get();
    }
    return nullptr;
}

}  // namespace player

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "player/errors.h"
#include "player/event_dispatcher.h"
#include "player/geometry.h"

namespace player {

class DisplayObjectContainer;
class Math;
class MovieClip;
class Player;
class Stage;
struct Placement;
struct Symbol;

// What kind of display object this is. Code that treats kinds apart switches on it, so that the
// compiler names any place that forgets a kind.
enum class DisplayKind {
    Graphic,  // a shape, a picture or static text
    TextField,
    Button,
    Container,  // a plain container: what one state of a button shows
    Clip,
    Stage,
};

// Everything a display object is made from, given to its constructor: the player it belongs to,
// the symbol it shows and where its parent's timeline placed it.
struct Creation {
    Player& player;
    const Symbol* symbol = nullptr;        // none for the stage and a button's state holders
    const Placement* placement = nullptr;  // none for an object no timeline placed
};

class DisplayObject : public EventDispatcher,
                      public ListenerOwner,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    ~DisplayObject() override = default;

    DisplayKind kind() const { return kind_; }
    bool isContainer() const {
        return kind_ == DisplayKind::Container || kind_ == DisplayKind::Clip || kind_ == DisplayKind::Stage;
    }

    // Position of the origin in the parent's coordinates, scale factors, rotation in degrees
    // clockwise. A write takes effect at once and from then on the object's timeline no longer
    // moves it.
    double x() const { return transform_.x; }
    double y() const { return transform_.y; }
    double scaleX() const { return transform_.scaleX; }
    double scaleY() const { return transform_.scaleY; }
    double rotation() const { return transform_.rotation; }
    double alpha() const { return alpha_; }
    void setX(double v);
    void setY(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    // Where the parent's timeline puts the object on the frame it shows; no change once a script
    // has moved it.
    void followTimeline(const Transform& transform, double alpha);

    const Transform& transform() const { return transform_; }
    Matrix matrix() const { return transform_.matrix(); }
    // From this object's coordinates to the stage's.
    Matrix concatenatedMatrix() const;

    const std::string& name() const { return name_; }
    DisplayObjectContainer* parent() const;
    int depth() const { return depth_; }

    // The main timeline and the stage, for any object on the stage. Throw NullReferenceError off
    // the stage.
    MovieClip& root();
    const MovieClip& root() const;
    Stage& stage();
    const Stage& stage() const;
    bool onStage() const;
    // The scripts' Math, with the player's own random source.
    Math& math() const;

    // Bounds of the drawing in the object's own coordinates.
    virtual Rect localBounds() const = 0;
    // Bounds in the stage's coordinates: the upright rectangle around the transformed local bounds.
    Rect stageBounds() const { return concatenatedMatrix().apply(localBounds()); }
    // True when the two stage rectangles overlap; sharing only an edge is no overlap.
    bool hitTestObject(const DisplayObject& other) const;

    // Whether the drawing itself (not its box) covers a point of the stage. An object squashed
    // flat (scale 0) covers none.
    virtual bool hitsPoint(Point stagePoint) const;

    // A child by instance name, or nullptr; only containers have children.
    virtual DisplayObject* findChild(std::string_view name) const;
    // A child by instance name, for scripts: throws NullReferenceError when there is none.
    DisplayObject& operator[](std::string_view name) const;
    template <class T>
    T& child(std::string_view name) const;

    // What the movie placed here, and how: used by the timeline and the renderer.
    const Symbol* symbol() const { return symbol_; }
    uint32_t placementId() const { return placementId_; }
    int clipDepth() const { return clipDepth_; }
    bool scripted() const { return scripted_; }
    Player& player() const { return player_; }

    // Change marks, for a renderer that redraws only what changed. Each counts up from the
    // player's change counter: `changedAt` when something about this object's own drawing or
    // place changed (transform, alpha, shown state or text, the set of its children), and
    // `treeChangedAt` when that happened to it or to anything below it.
    uint64_t changedAt() const { return changedAt_; }
    uint64_t treeChangedAt() const { return treeChangedAt_; }

protected:
    DisplayObject(DisplayKind kind, const Creation& creation);

    // Something this object draws, or where it draws it, changed.
    void markChanged();
    // Makes `part` belong to `owner` (a container's child, or the content of a button's state).
    static void attach(DisplayObject& part, DisplayObject* owner, int depth);

private:
    // Sets where and how faded the object is drawn, marking a change only when there is one.
    void place(const Transform& transform, double alpha);
    template <class Edit>
    void scriptTransform(Edit edit) {
        Transform t = transform_;
        edit(t);
        place(t, alpha_);
        scripted_ = true;
    }
    const Stage* stageAbove() const;

    const DisplayKind kind_;
    Player& player_;
    const Symbol* const symbol_;
    Transform transform_;
    double alpha_ = 1;
    std::string name_;
    DisplayObject* parent_ = nullptr;  // a container, or the button whose state this is
    int depth_ = 0;
    uint32_t placementId_ = 0;
    int clipDepth_ = 0;
    bool scripted_ = false;
    uint64_t changedAt_ = 0;
    uint64_t treeChangedAt_ = 0;
};

template <class T>
T& DisplayObject::child(std::string_view name) const {
    auto* typed = dynamic_cast<T*>(&(*this)[name]);
    if (!typed) throw NullReferenceError(std::string(name) + " is not of the expected kind");
    return *typed;
}

}  // namespace player

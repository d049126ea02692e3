#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "player/errors.h"
#include "player/event_dispatcher.h"
#include "player/geometry.h"

namespace player {

class DisplayObjectContainer;
class MovieClip;
class Player;
class Stage;
struct Symbol;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    ~DisplayObject() override = default;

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

    const Transform& transform() const { return transform_; }
    Matrix matrix() const { return transform_.matrix(); }
    // From this object's coordinates to the stage's.
    Matrix concatenatedMatrix() const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    DisplayObjectContainer* parent() const;
    int depth() const { return depth_; }

    // The main timeline, for any object under it. Throws NullReferenceError off the stage.
    MovieClip& root() const;
    Stage& stage() const;
    bool onStage() const;

    // Bounds of the drawing in the object's own coordinates.
    virtual Rect localBounds() const = 0;
    // Bounds in the stage's coordinates: the upright rectangle around the transformed local bounds.
    Rect stageBounds() const { return concatenatedMatrix().apply(localBounds()); }
    // True when the two stage rectangles overlap; sharing only an edge is no overlap.
    bool hitTestObject(const DisplayObject& other) const;

    // Whether the drawing itself (not its box) covers a point of the stage.
    virtual bool hitsPoint(Point stagePoint) const;

    // A child by instance name, or nullptr; only containers have children.
    virtual DisplayObject* findChild(std::string_view name) const;
    // A child by instance name, for scripts: throws NullReferenceError when there is none.
    DisplayObject& operator[](std::string_view name) const;
    template <class T> T& child(std::string_view name) const;

    // The kind of object, without the cost of a dynamic_cast on the per-frame paths.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    virtual MovieClip* asClip() { return nullptr; }
    virtual const Stage* asStage() const { return nullptr; }

    // What the movie placed here, and how: used by the timeline and the renderer.
    const Symbol* symbol() const { return symbol_; }
    uint32_t placementId() const { return placementId_; }
    int clipDepth() const { return clipDepth_; }
    bool scripted() const { return scripted_; }
    Player* player() const { return player_; }

protected:
    friend class DisplayObjectContainer;
    friend class MovieClip;
    friend class Player;
    friend class SimpleButton;

    Transform transform_;
    double alpha_ = 1;
    std::string name_;
    DisplayObject* parent_ = nullptr;  // a container, or the button whose state this is
    int depth_ = 0;
    const Symbol* symbol_ = nullptr;
    uint32_t placementId_ = 0;
    int clipDepth_ = 0;
    bool scripted_ = false;
    Player* player_ = nullptr;
};

template <class T> T& DisplayObject::child(std::string_view name) const {
    auto* typed = dynamic_cast<T*>(&(*this)[name]);
    if (!typed) throw NullReferenceError(std::string(name) + " is not of the expected kind");
    return *typed;
}

}  // namespace player

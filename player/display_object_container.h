#pragma once

#include <map>
#include <memory>
#include <vector>

#include "player/display_object.h"

namespace player {

// Children kept by depth; a higher depth is drawn in front.
class DisplayObjectContainer : public DisplayObject {
public:
    using Children = std::map<int, std::shared_ptr<DisplayObject>>;

    explicit DisplayObjectContainer(const Creation& creation)
        : DisplayObject(DisplayKind::Container, creation) {}
    // Leaves the children that outlive it without parent, off the stage.
    ~DisplayObjectContainer() override;

    const Children& children() const { return children_; }
    DisplayObject* childAtDepth(int depth) const;
    void addChildAt(std::shared_ptr<DisplayObject> child, int depth);
    void removeChildAt(int depth);

    Rect localBounds() const override;
    bool hitsPoint(Point stagePoint) const override;
    DisplayObject* findChild(std::string_view name) const override;

protected:
    DisplayObjectContainer(DisplayKind kind, const Creation& creation) : DisplayObject(kind, creation) {}

    // A named child came or went; the main timeline keeps a field per name.
    virtual void namedChildChanged(const std::string& /*name*/, DisplayObject* /*child*/) {}

private:
    Children children_;
};

}  // namespace player

/*
 * Event types handed to listeners: a base event holding its type string and target, and a mouse
 * event that adds the stage point where it happened.
 */
#pragma once

#include <string>
#include <string_view>

#include "player/geometry.h"

namespace player {

class DisplayObject;

struct Event {
    static constexpr std::string_view ENTER_FRAME = "enterFrame";

    explicit Event(std::string_view type) : type(type) {}
    // Virtual so that a Listener can dynamic_cast to the derived kind its handler takes.
    virtual ~Event() = default;

    std::string type;
    DisplayObject* target = nullptr;
};

struct MouseEvent : Event {
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view MOUSE_DOWN = "mouseDown";
    static constexpr std::string_view MOUSE_UP = "mouseUp";

    MouseEvent(std::string_view type, Point stagePoint)
        : Event(type), stageX(stagePoint.x), stageY(stagePoint.y) {}

    double stageX = 0, stageY = 0;
};

}  // namespace player

/*
 * Finds the container whose children an object draws, for the renderer and the mask rules to walk.
 */
#include "render/masks.h"

#include "player/simple_button.h"

namespace render {

const player::DisplayObjectContainer* drawnChildren(const player::DisplayObject& object) {
    switch (object.kind()) {
        case player::DisplayKind::Container:
        case player::DisplayKind::Clip:
        case player::DisplayKind::Stage:
            return static_cast<const player::DisplayObjectContainer*>(&object);
        case player::DisplayKind::Button:
            // A button draws the content of the state it shows, so only that state's children are
            // walked.
            return &static_cast<const player::SimpleButton&>(object).shownContent();
        case player::DisplayKind::Graphic:
        case player::DisplayKind::TextField:
            return nullptr;
    }
    return nullptr;
}

}  // namespace render

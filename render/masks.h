#pragma once

#include "player/display_object_container.h"
#include "player/geometry.h"
#include "player/movie.h"
#include "render/cairo_helpers.h"

// The rules of masks, in one place for the renderer, which clips to a mask, and for the damage
// tracker, which ends what a mask shows at what the mask covers: which children a mask covers,
// and what it covers of them.
namespace render {

// The children an object draws: a container's own, or those of a button's state on show; none
// for a drawing of its own.
const player::DisplayObjectContainer* drawnChildren(const player::DisplayObject& object);

using Child = player::DisplayObjectContainer::Children::const_iterator;

// Children in depth order as masks group them: `each(child)` for a child no mask covers, and
// `masked(mask, first, last)` for a mask with the children at the depths it covers, in
// [first, last); a mask that covers no child is left out. The mask's children are meant to be
// walked with this again, so that a mask among them ends where the outer one ends.
template <class Each, class Masked>
void forEachMaskGroup(Child begin, Child end, Each&& each, Masked&& masked) {
    for (Child it = begin; it != end;) {
        const player::DisplayObject& child = *it->second;
        ++it;
        if (child.clipDepth() == 0) {
            each(child);
            continue;
        }
        Child first = it;
        while (it != end && it->first <= child.clipDepth()) ++it;
        if (first != it) masked(child, first, it);
    }
}

// One drawing of a mask and what it covers: a shape its filled outlines, anything else (a
// picture, text, a text field) its box.
struct MaskPart {
    const player::DisplayObject& drawing;
    const player::Symbol& symbol;
    player::Matrix matrix;                    // from the drawing's coordinates
    const player::ShapeDef* shape = nullptr;  // covers its filled outlines
    player::Rect box;                         // covered when it is no shape
};

// Calls `part(MaskPart)` for each drawing that makes up what a mask covers: the mask itself, or
// everything drawn under it whatever its alpha. Masks under it are no part of it and cut nothing
// of it. `toTarget` maps the mask's parent's coordinates to those the parts are wanted in.
template <class Part>
void forEachMaskPart(const player::DisplayObject& mask, const player::Matrix& toTarget, Part&& part) {
    player::Matrix m = toTarget * mask.matrix();
    if (!drawable(m)) return;  // squashed flat, it covers nothing
    if (const player::DisplayObjectContainer* container = drawnChildren(mask)) {
        for (const auto& [depth, child] : container->children()) {
            if (child->clipDepth() == 0) forEachMaskPart(*child, m, part);
        }
    } else if (const player::Symbol* symbol = mask.symbol()) {
        const auto* shape = symbol->as<player::ShapeDef>();
        part(MaskPart{mask, *symbol, m, shape, shape ? player::Rect{} : mask.localBounds()});
    }
}

}  // namespace render

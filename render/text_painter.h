#pragma once

#include <cairo.h>

#include "render/text_layout.h"

namespace render {

// Draws laid-out text in the current coordinates; `alpha` multiplies every run's colour.
// The caller sets the font options (unhinted, grey anti-aliasing) once per frame.
void paintText(cairo_t* cr, const TextLayout& layout, double alpha);

// What the glyphs of a layout cover when painted, measured with `scratch`, a context that draws
// nowhere.
player::Rect inkOf(cairo_t* scratch, const TextLayout& layout);

}  // namespace render

#pragma once

#include <cairo.h>

#include "render/text_layout.h"

namespace render {

// Draws laid-out text in the current coordinates; `alpha` multiplies every run's colour.
// The caller sets the font options (unhinted, grey anti-aliasing) once per frame.
void paintText(cairo_t* cr, const TextLayout& layout, double alpha);

}  // namespace render

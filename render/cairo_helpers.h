#pragma once

#include <cairo.h>

#include "player/geometry.h"

// Small drawing steps the painters share.
namespace render {

// Restricts drawing to the whole device pixels around a rectangle of the current coordinates
// (with a margin for outlines and anti-aliased edges), so that a group pushed next is no larger
// than what it holds.
void clipAround(cairo_t* cr, const player::Rect& r);

// How far anti-aliased edges, hairlines (a pixel wide at any scale) and pictures drawn unsmoothed
// at a fraction of a pixel reach past a drawing's own bounds, in device pixels.
constexpr int kEdgePixels = 2;

// The longest side of an image surface Cairo makes: a longer one comes out in error, and so does
// the context that draws from it. What would need one is drawn without.
constexpr int kLargestImageSide = 32767;

// Whether a transform leaves anything to draw: none that squashes the plane flat or holds
// something that is not a number.
bool drawable(const player::Matrix& m);

// Paints the current source over a rectangle of the current coordinates, faded by `alpha`.
void paintRectangle(cairo_t* cr, double x, double y, double width, double height, double alpha);

}  // namespace render

/*
 * Drawing steps shared by the painters: a device-pixel clip around a rectangle, a test for
 * transforms worth drawing, and a faded rectangle fill.
 */
#include "render/cairo_helpers.h"

#include <cmath>

namespace render {

void clipAround(cairo_t* cr, const player::Rect& r) {
    if (r.empty()) return;
    constexpr double kMargin = 2;  // in both user units (outlines, glyphs past their box) and pixels
    // The four corners, widened by the margin; all four are mapped so that a rotated rectangle's
    // device box holds it.
    double xs[4] = {r.xMin - kMargin, r.xMax + kMargin, r.xMin - kMargin, r.xMax + kMargin};
    double ys[4] = {r.yMin - kMargin, r.yMin - kMargin, r.yMax + kMargin, r.yMax + kMargin};
    player::Rect device;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        device.include(player::Point{xs[i], ys[i]});
    }
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    // The pixel-aligned rectangle is laid out in device units, then the saved matrix is restored;
    // the clip stays.
    cairo_identity_matrix(cr);
    double x0 = std::floor(device.xMin) - kMargin, y0 = std::floor(device.yMin) - kMargin;
    cairo_rectangle(cr, x0, y0, std::ceil(device.xMax) + kMargin - x0, std::ceil(device.yMax) + kMargin - y0);
    cairo_clip(cr);
    cairo_set_matrix(cr, &saved);
}

bool drawable(const player::Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

void paintRectangle(cairo_t* cr, double x, double y, double width, double height, double alpha) {
    cairo_rectangle(cr, x, y, width, height);
    // Below full opacity, the fill is a clip and a faded paint, and the clip remains on the
    // context afterward.
    if (alpha < 1) {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    } else {
        cairo_fill(cr);
    }
}

}  // namespace render

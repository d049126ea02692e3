#include "render/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "render/cairo_helpers.h"

namespace render {

namespace {

void setColor(cairo_t* cr, const player::Color& c, double alpha) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.alpha * alpha);
}

void addOutline(cairo_t* cr, const player::Path& path) {
    using Verb = player::Path::Verb;
    for (const auto& s : path.segments()) {
        switch (s.verb) {
            case Verb::Move:
                cairo_move_to(cr, s.p[0].x, s.p[0].y);
                break;
            case Verb::Line:
                cairo_line_to(cr, s.p[0].x, s.p[0].y);
                break;
            case Verb::Cubic:
                cairo_curve_to(cr, s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
                break;
            case Verb::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

// A radial gradient over an ellipse: a unit circle's gradient, squashed by the pattern matrix.
PatternHandle radialGradient(const player::Fill& fill) {
    PatternHandle pattern(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1));
    for (const auto& stop : fill.stops) {
        const auto& c = stop.color;
        cairo_pattern_add_color_stop_rgba(pattern.get(), stop.offset, c.r / 255.0, c.g / 255.0, c.b / 255.0,
                                          c.alpha);
    }
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);  // beyond the rim, the rim's colour
    cairo_matrix_t m;
    cairo_matrix_init(&m, 1 / fill.rx, 0, 0, 1 / fill.ry, -fill.center.x / fill.rx, -fill.center.y / fill.ry);
    cairo_pattern_set_matrix(pattern.get(), &m);
    return pattern;
}

// How wide a line of `width` user units comes out on the device, on average over directions.
double deviceWidth(cairo_t* cr, double width) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return width * std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
}

void stroke(cairo_t* cr, const player::Stroke& s, double alpha) {
    setColor(cr, s.color, alpha);
    cairo_set_line_cap(cr, s.roundCaps ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, s.roundCaps ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 3);  // sharp corners reach out at most 1.5 widths
    if (deviceWidth(cr, s.width) >= 1) {
        cairo_set_line_width(cr, s.width);
        cairo_stroke(cr);
        return;
    }
    // A hairline, or a line scaled thinner than a pixel (which would fade to nothing): one device
    // pixel wide. The path is already in device space, so stroke it there.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

ShapePainter::ShapePainter() {
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    scratch_.reset(cairo_create(surface.get()));  // the context keeps its own reference
}

ShapePainter::Element ShapePainter::build(const player::ShapeElement& element) {
    Element out;
    cairo_t* cr = scratch_.get();
    cairo_new_path(cr);
    addOutline(cr, element.path);
    out.path.reset(cairo_copy_path(cr));
    cairo_new_path(cr);
    const auto& fill = element.fill;
    if (fill.kind == player::Fill::Kind::Radial && fill.rx > 0 && fill.ry > 0 && !fill.stops.empty()) {
        out.gradient = radialGradient(fill);
    }
    return out;
}

const ShapePainter::Prepared& ShapePainter::prepared(const player::Symbol& symbol,
                                                     const player::ShapeDef& shape) {
    auto [it, added] = prepared_.try_emplace(&symbol);
    if (added) {
        Prepared& p = it->second;
        int strokes = 0, fills = 0;
        for (const auto& e : shape.elements) {
            p.elements.push_back(build(e));
            player::Rect r = e.path.bounds();
            // A miter may reach out 1.5 widths (miter limit 3); hairlines and anti-aliased edges
            // reach a device pixel further.
            double out = e.stroke ? 1.5 * e.stroke->width : 0;
            if (!r.empty())
                p.reach.include(player::Rect::of(r.xMin - out, r.yMin - out, r.xMax + out, r.yMax + out));
            strokes += e.stroke ? 1 : 0;
            fills += e.fill.kind != player::Fill::Kind::None ? 1 : 0;
        }
        p.overlapping = strokes + fills > 1;
    }
    return it->second;
}

void ShapePainter::paint(cairo_t* cr, const player::Symbol& symbol, const player::ShapeDef& shape,
                         double alpha) {
    const Prepared& p = prepared(symbol, shape);
    if (alpha < 1 && p.overlapping) {
        // Faded parts must not show through one another: fade the whole drawing at once.
        cairo_save(cr);
        clipAround(cr, p.reach);
        cairo_push_group(cr);
        paintDirect(cr, shape, p, 1);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        return;
    }
    paintDirect(cr, shape, p, alpha);
}

void ShapePainter::paintDirect(cairo_t* cr, const player::ShapeDef& shape, const Prepared& p, double alpha) {
    for (size_t i = 0; i < p.elements.size(); ++i) {
        const player::ShapeElement& def = shape.elements[i];
        const Element& element = p.elements[i];
        const player::Fill& fill = def.fill;
        cairo_new_path(cr);
        cairo_append_path(cr, element.path.get());

        if (element.gradient) {
            cairo_set_source(cr, element.gradient.get());
            if (alpha < 1) {
                cairo_save(cr);
                cairo_clip_preserve(cr);
                cairo_paint_with_alpha(cr, alpha);
                cairo_restore(cr);  // the clip goes; the path stays for the stroke
            } else {
                cairo_fill_preserve(cr);
            }
        } else if (fill.kind == player::Fill::Kind::Radial && !fill.stops.empty()) {
            setColor(cr, fill.stops.back().color, alpha);  // a gradient with no extent shows its rim
            cairo_fill_preserve(cr);
        } else if (fill.kind == player::Fill::Kind::Solid) {
            setColor(cr, fill.color, alpha);
            cairo_fill_preserve(cr);
        }

        if (def.stroke) stroke(cr, *def.stroke, alpha);
        cairo_new_path(cr);
    }
}

void ShapePainter::appendFilledOutlines(cairo_t* cr, const player::Symbol& symbol,
                                        const player::ShapeDef& shape) {
    const Prepared& p = prepared(symbol, shape);
    for (size_t i = 0; i < p.elements.size(); ++i) {
        if (shape.elements[i].fill.kind != player::Fill::Kind::None)
            cairo_append_path(cr, p.elements[i].path.get());
    }
}

}  // namespace render

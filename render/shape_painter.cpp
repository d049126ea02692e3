#include "render/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "render/cairo_helpers.h"

namespace render {

namespace {

constexpr long kLargestBitmap = 1024L * 1024L;  // pixels; larger shapes are drawn each time
constexpr size_t kBitmapBudget = 8u << 20;      // pixels kept in all, 32 MB
constexpr uint64_t kUnusedFrames = 48;          // a bitmap not drawn for this long goes
constexpr double kSmallShape = 64 * 64;  // pixels: a simple shape this small copies faster than it fills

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

size_t ShapePainter::BitmapKeyHash::operator()(const BitmapKey& k) const {
    size_t h = std::hash<const void*>()(k.symbol);
    for (double v : {k.xx, k.yx, k.xy, k.yy}) h = h * 31 + std::hash<double>()(v);
    for (double v : {k.fractionX, k.fractionY}) h = h * 31 + std::hash<double>()(v);
    return h;
}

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
            // A miter may reach out 1.5 widths (miter limit 3); hairlines and edges get their
            // pixel when the bitmap is made.
            double out = e.stroke ? 1.5 * e.stroke->width : 0;
            if (!r.empty())
                p.reach.include(player::Rect::of(r.xMin - out, r.yMin - out, r.xMax + out, r.yMax + out));
            strokes += e.stroke ? 1 : 0;
            fills += e.fill.kind != player::Fill::Kind::None ? 1 : 0;
        }
        p.overlapping = strokes + fills > 1;
        p.complex = strokes > 0 || shape.elements.size() > 2;
    }
    return it->second;
}

void ShapePainter::paint(cairo_t* cr, const player::Symbol& symbol, const player::ShapeDef& shape,
                         double alpha) {
    const Prepared& p = prepared(symbol, shape);
    if (auto key = bitmapFor(cr, symbol, p)) {
        paintFromBitmap(cr, *key, shape, p, alpha);
        return;
    }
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

bool ShapePainter::copiesPixels(cairo_t* cr, const player::Symbol& symbol, const player::ShapeDef& shape) {
    return bitmapFor(cr, symbol, prepared(symbol, shape)).has_value();
}

// Outlines to stroke or several parts cost more than a copy; a plain fill only when it is small.
// Shapes too large for a bitmap are drawn each time.
std::optional<ShapePainter::BitmapKey> ShapePainter::bitmapFor(cairo_t* cr, const player::Symbol& symbol,
                                                               const Prepared& p) {
    if (p.reach.empty()) return std::nullopt;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double scale = std::abs(m.xx * m.yy - m.xy * m.yx);
    if (!p.complex && !(p.reach.width() * p.reach.height() * scale <= kSmallShape)) return std::nullopt;
    BitmapKey key{&symbol, m.xx, m.yx, m.xy, m.yy, m.x0 - std::floor(m.x0), m.y0 - std::floor(m.y0)};
    if (!bitmapArea(key, p)) return std::nullopt;
    return key;
}

std::optional<player::Rect> ShapePainter::bitmapArea(const BitmapKey& key, const Prepared& p) {
    cairo_matrix_t m{key.xx, key.yx, key.xy, key.yy, key.fractionX, key.fractionY};
    const player::Rect& r = p.reach;
    player::Rect device;
    for (auto [x, y] : {std::pair{r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMin, r.yMax}, {r.xMax, r.yMax}}) {
        cairo_matrix_transform_point(&m, &x, &y);
        device.include(player::Point{x, y});
    }
    player::Rect area =
        player::Rect::of(std::floor(device.xMin - kEdgePixels), std::floor(device.yMin - kEdgePixels),
                         std::ceil(device.xMax + kEdgePixels), std::ceil(device.yMax + kEdgePixels));
    // The bitmap's corner is kept in ints: outlines far from their origin (brought back by the
    // placement) are drawn directly too.
    constexpr double kFarthestCorner = 1 << 30;
    if (!(area.width() <= kLargestImageSide && area.height() <= kLargestImageSide &&
          area.width() * area.height() <= static_cast<double>(kLargestBitmap) &&
          std::fabs(area.xMin) <= kFarthestCorner && std::fabs(area.yMin) <= kFarthestCorner))
        return std::nullopt;
    return area;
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

void ShapePainter::paintFromBitmap(cairo_t* cr, const BitmapKey& key, const player::ShapeDef& shape,
                                   const Prepared& p, double alpha) {
    Bitmap& bitmap = bitmaps_[key];
    bitmap.lastUse = frame_;
    if (!bitmap.surface) makeBitmap(bitmap, key, shape, p);

    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double x = std::floor(m.x0) + bitmap.left, y = std::floor(m.y0) + bitmap.top;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, bitmap.surface.get(), x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    paintRectangle(cr, x, y, bitmap.width, bitmap.height, alpha);
    cairo_restore(cr);
}

void ShapePainter::makeBitmap(Bitmap& bitmap, const BitmapKey& key, const player::ShapeDef& shape,
                              const Prepared& p) {
    player::Rect area = *bitmapArea(key, p);
    bitmap.left = static_cast<int>(area.xMin);
    bitmap.top = static_cast<int>(area.yMin);
    bitmap.width = static_cast<int>(area.width());
    bitmap.height = static_cast<int>(area.height());
    bitmap.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height));
    ContextHandle cr(cairo_create(bitmap.surface.get()));
    cairo_matrix_t m{key.xx, key.yx, key.xy, key.yy, key.fractionX - area.xMin, key.fractionY - area.yMin};
    cairo_set_matrix(cr.get(), &m);
    paintDirect(cr.get(), shape, p, 1);
    cr.reset();
    cairo_surface_flush(bitmap.surface.get());
    bitmapPixels_ += static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
    if (bitmapPixels_ > kBitmapBudget) evictBitmaps();
}

void ShapePainter::beginFrame() {
    ++frame_;
    if (frame_ % 32 == 0) evictBitmaps();
}

// Lets go of what has not been drawn lately; then, while over budget, of the least recently drawn.
void ShapePainter::evictBitmaps() {
    auto pixels = [](const Bitmap& b) {
        return static_cast<size_t>(b.width) * static_cast<size_t>(b.height);
    };
    for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
        if (it->second.lastUse + kUnusedFrames < frame_) {
            if (it->second.surface) bitmapPixels_ -= pixels(it->second);
            it = bitmaps_.erase(it);
        } else {
            ++it;
        }
    }
    // Those drawn in this frame stay: one is being drawn from.
    while (bitmapPixels_ > kBitmapBudget) {
        auto oldest = bitmaps_.end();
        for (auto it = bitmaps_.begin(); it != bitmaps_.end(); ++it) {
            if (it->second.surface && it->second.lastUse < frame_ &&
                (oldest == bitmaps_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        }
        if (oldest == bitmaps_.end()) break;
        bitmapPixels_ -= pixels(oldest->second);
        oldest->second.surface.reset();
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

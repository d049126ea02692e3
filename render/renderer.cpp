#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "player/display_object_container.h"
#include "player/text_field.h"
#include "render/cairo_handles.h"
#include "render/cairo_helpers.h"
#include "render/font_library.h"
#include "render/masks.h"
#include "render/picture_painter.h"
#include "render/shape_painter.h"
#include "render/stage_pixels.h"
#include "render/text_layout_cache.h"
#include "render/text_painter.h"

namespace render {

namespace {

using player::DisplayObject;
using player::DisplayObjectContainer;

cairo_matrix_t toCairo(const player::Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
player::Matrix fromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

bool isPng(std::span<const uint8_t> bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

}  // namespace

struct Renderer::Impl {
    explicit Impl(const player::Movie& m)
        : movie(m),
          fonts(m.fonts),
          texts(fonts),
          damage([this](const DisplayObject& o) { return leafReach(o); }) {
        fontOptions.reset(cairo_font_options_create());
        cairo_font_options_set_antialias(fontOptions.get(), CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(fontOptions.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(fontOptions.get(), CAIRO_HINT_METRICS_OFF);
    }

    void drawStage(cairo_t* cr, const player::Stage& stage, double scale);
    void clipToCulling(cairo_t* cr);
    void drawObject(cairo_t* cr, const DisplayObject& object, double parentAlpha);
    player::Rect leafReach(const DisplayObject& leaf);
    bool outsideCulling(cairo_t* cr, const DisplayObject& leaf);
    void drawContent(cairo_t* cr, const DisplayObject& object, double alpha);
    void drawChildren(cairo_t* cr, Child begin, Child end, double alpha);
    void appendMaskOutline(cairo_t* cr, const DisplayObject& mask);
    int drawingsIn(const DisplayObject& object, int enough);
    std::optional<Link> linkIn(const DisplayObject& object, const player::Matrix& parentToStage,
                               player::Point p);

    const player::Movie& movie;
    FontLibrary fonts;
    PicturePainter pictures;
    ShapePainter shapes;
    TextLayoutCache texts;
    FontOptionsHandle fontOptions;
    DamageTracker damage;
    // While drawing damaged rectangles only: those rectangles, in device pixels, and the
    // picture of the stage they are drawn in.
    std::vector<player::Rect> culling;
    SurfaceHandle scratch;
};

player::Rect Renderer::Impl::leafReach(const DisplayObject& leaf) {
    if (leaf.kind() == player::DisplayKind::TextField)
        return texts.of(static_cast<const player::TextField&>(leaf)).ink;
    if (leaf.kind() != player::DisplayKind::Graphic || !leaf.symbol()) return {};
    const player::Symbol& symbol = *leaf.symbol();
    if (auto* shape = symbol.as<player::ShapeDef>()) return shapes.reach(symbol, *shape);
    if (auto* picture = symbol.as<player::PictureDef>()) return picture->rect;
    if (auto* text = symbol.as<player::StaticTextDef>()) return texts.of(symbol, *text).ink;
    return {};
}

// A shape, picture or text that lies outside every damaged rectangle need not be drawn: none of
// its pixels are copied to the frame.
bool Renderer::Impl::outsideCulling(cairo_t* cr, const DisplayObject& leaf) {
    if (culling.empty()) return false;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    player::Rect r = fromCairo(ctm).apply(leafReach(leaf));
    r = player::Rect::of(r.xMin - kEdgePixels, r.yMin - kEdgePixels, r.xMax + kEdgePixels,
                         r.yMax + kEdgePixels);
    return std::none_of(culling.begin(), culling.end(), [&](const player::Rect& c) { return c.overlaps(r); });
}

void Renderer::Impl::drawObject(cairo_t* cr, const DisplayObject& object, double parentAlpha) {
    double alpha = parentAlpha * object.alpha();
    player::Matrix m = object.matrix();
    if (!(alpha > 0) || !drawable(m)) return;
    alpha = std::min(alpha, 1.0);

    cairo_save(cr);
    cairo_matrix_t cm = toCairo(m);
    cairo_transform(cr, &cm);
    bool leaf =
        object.kind() == player::DisplayKind::Graphic || object.kind() == player::DisplayKind::TextField;
    if (leaf && outsideCulling(cr, object)) {
        cairo_restore(cr);
        return;
    }
    // A single drawing fades itself; several must fade as one picture (where they overlap, the
    // one behind must not show through), so they are drawn apart first.
    if (alpha < 1 && drawingsIn(object, 2) > 1) {
        clipAround(cr, object.localBounds());
        cairo_push_group(cr);
        drawContent(cr, object, 1);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    } else {
        drawContent(cr, object, alpha);
    }
    cairo_restore(cr);
}

void Renderer::Impl::drawContent(cairo_t* cr, const DisplayObject& object, double alpha) {
    if (const DisplayObjectContainer* container = drawnChildren(object)) {
        drawChildren(cr, container->children().begin(), container->children().end(), alpha);
        return;
    }
    const player::Symbol* symbol = object.symbol();
    auto* shape = symbol ? symbol->as<player::ShapeDef>() : nullptr;
    // Text fields, upright pictures and static text, and shapes copied from their pixels come out
    // the same pixel for pixel however a clip cuts them: while drawing damage, only the damaged
    // rectangles of them are drawn. Outlines filled and stroked as such are drawn whole.
    cairo_save(cr);
    if (!culling.empty()) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        bool cuttable = shape ? shapes.copiesPixels(cr, *symbol, *shape)
                              : object.kind() == player::DisplayKind::TextField || (m.xy == 0 && m.yx == 0);
        if (cuttable) clipToCulling(cr);
    }
    if (shape) {
        shapes.paint(cr, *symbol, *shape, alpha);
    } else if (object.kind() == player::DisplayKind::TextField) {
        paintText(cr, texts.of(static_cast<const player::TextField&>(object)), alpha);
    } else if (auto* picture = symbol ? symbol->as<player::PictureDef>() : nullptr) {
        pictures.paint(cr, *picture, alpha);
    } else if (auto* text = symbol ? symbol->as<player::StaticTextDef>() : nullptr) {
        paintText(cr, texts.of(*symbol, *text), alpha);
    }
    cairo_restore(cr);
}

// Children in depth order. A child with a clip depth is a mask and is not drawn: it clips the
// children at the depths it covers to what it covers (render/masks.h).
void Renderer::Impl::drawChildren(cairo_t* cr, Child begin, Child end, double alpha) {
    forEachMaskGroup(
        begin, end, [&](const DisplayObject& child) { drawObject(cr, child, alpha); },
        [&](const DisplayObject& mask, Child first, Child last) {
            cairo_save(cr);
            cairo_new_path(cr);
            appendMaskOutline(cr, mask);
            cairo_clip(cr);
            drawChildren(cr, first, last, alpha);
            cairo_restore(cr);
        });
}

void Renderer::Impl::appendMaskOutline(cairo_t* cr, const DisplayObject& mask) {
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    forEachMaskPart(mask, fromCairo(saved), [&](const MaskPart& part) {
        cairo_matrix_t m = toCairo(part.matrix);
        cairo_set_matrix(cr, &m);
        if (part.shape) {
            shapes.appendFilledOutlines(cr, part.symbol, *part.shape);
        } else if (!part.box.empty()) {
            cairo_rectangle(cr, part.box.xMin, part.box.yMin, part.box.width(), part.box.height());
        }
    });
    cairo_set_matrix(cr, &saved);
}

// How many separate drawings an object holds, counted up to `enough`.
int Renderer::Impl::drawingsIn(const DisplayObject& object, int enough) {
    if (const DisplayObjectContainer* container = drawnChildren(object)) {
        int count = 0;
        for (const auto& [depth, child] : container->children()) {
            if (child->clipDepth() != 0 || !(child->alpha() > 0)) continue;
            count += drawingsIn(*child, enough - count);
            if (count >= enough) break;
        }
        return count;
    }
    return 1;  // a shape fades its overlapping parts as one itself
}

std::optional<Link> Renderer::Impl::linkIn(const DisplayObject& object, const player::Matrix& parentToStage,
                                           player::Point p) {
    player::Matrix toStage = parentToStage * object.matrix();
    if (object.kind() == player::DisplayKind::TextField) {
        auto toLocal = toStage.inverse();
        if (!toLocal || !drawable(toStage)) return std::nullopt;
        player::Point local = toLocal->apply(p);
        for (const auto& link : texts.of(static_cast<const player::TextField&>(object)).links) {
            if (link.box.contains(local)) return Link{link.url, link.target};
        }
        return std::nullopt;
    }
    const DisplayObjectContainer* container = drawnChildren(object);
    if (!container) return std::nullopt;
    const auto& children = container->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {  // topmost first
        if (it->second->clipDepth() != 0) continue;
        if (auto link = linkIn(*it->second, toStage, p)) return link;
    }
    return std::nullopt;
}

Renderer::Renderer(const player::Movie& movie) : impl_(std::make_unique<Impl>(movie)) {}
Renderer::~Renderer() = default;

void Renderer::decode(const std::string& assetPath) {
    auto it = impl_->movie.assets.find(assetPath);
    if (it == impl_->movie.assets.end()) return;
    // What was drawn without it looks different now, and no object was marked for it.
    if (impl_->fonts.decode(assetPath, it->second)) {
        impl_->damage.forget();
        return;
    }
    if (isPng(it->second) && !impl_->pictures.isDecoded(assetPath)) {
        impl_->pictures.decode(assetPath, it->second);
        impl_->damage.forget();
    }
}

bool Renderer::isDecoded(const std::string& assetPath) const {
    return impl_->fonts.isDecoded(assetPath) || impl_->pictures.isDecoded(assetPath);
}

void Renderer::draw(cairo_t* cr, const player::Stage& stage, double scale) {
    impl_->culling.clear();
    impl_->drawStage(cr, stage, scale);
}

// Cairo cuts an outline to the clip before it fills it, and the cut changes the anti-aliasing a
// little along the outline, inside the clip too. So the rectangles are not drawn through a
// clip: what reaches into them is drawn whole into a picture of the stage (shapes whole;
// pictures and text, whose pixels do not depend on the cut, only inside the rectangles), and
// the rectangles are copied from there. The frame is then the very frame a whole redraw gives.
void Renderer::draw(cairo_t* cr, const player::Stage& stage, double scale, std::span<const PixelRect> rects) {
    if (rects.empty()) return;
    StagePixels size = stagePixels(stage, scale);
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_format_t format = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE
                                ? cairo_image_surface_get_format(target)
                                : CAIRO_FORMAT_ARGB32;
    SurfaceHandle& scratch = impl_->scratch;
    if (!scratch || cairo_image_surface_get_width(scratch.get()) != size.width ||
        cairo_image_surface_get_height(scratch.get()) != size.height ||
        cairo_image_surface_get_format(scratch.get()) != format) {
        scratch.reset(cairo_image_surface_create(format, size.width, size.height));
    }

    impl_->culling.clear();
    for (const PixelRect& r : rects) impl_->culling.push_back(player::Rect::of(r.x0, r.y0, r.x1, r.y1));
    ContextHandle onScratch(cairo_create(scratch.get()));
    impl_->drawStage(onScratch.get(), stage, scale);
    onScratch.reset();
    impl_->culling.clear();
    cairo_surface_flush(scratch.get());

    cairo_save(cr);
    for (const PixelRect& r : rects) cairo_rectangle(cr, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    cairo_clip(cr);
    cairo_set_source_surface(cr, scratch.get(), 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

// While drawing damaged rectangles: clips to them, in device pixels.
void Renderer::Impl::clipToCulling(cairo_t* cr) {
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_identity_matrix(cr);
    for (const player::Rect& r : culling) cairo_rectangle(cr, r.xMin, r.yMin, r.width(), r.height());
    cairo_clip(cr);
    cairo_set_matrix(cr, &saved);
}

Damage Renderer::damage(const player::Stage& stage, double scale) {
    return impl_->damage.update(stage, scale);
}

void Renderer::Impl::drawStage(cairo_t* cr, const player::Stage& stage, double scale) {
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_set_font_options(cr, fontOptions.get());
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    shapes.beginFrame();

    const player::Color& bg = movie.background;
    cairo_save(cr);
    if (!culling.empty()) clipToCulling(cr);
    cairo_set_source_rgb(cr, bg.r / 255.0, bg.g / 255.0, bg.b / 255.0);
    cairo_rectangle(cr, 0, 0, stage.stageWidth(), stage.stageHeight());
    cairo_fill(cr);
    cairo_restore(cr);

    drawChildren(cr, stage.children().begin(), stage.children().end(), 1);
    cairo_restore(cr);
}

std::optional<Link> Renderer::linkAt(const player::Stage& stage, player::Point p) {
    return impl_->linkIn(stage, player::Matrix{}, p);
}

void writePng(Renderer& renderer, const player::Stage& stage, double scale, const std::string& path) {
    StagePixels size = stagePixels(stage, scale);
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
    ContextHandle cr(cairo_create(surface.get()));
    renderer.draw(cr.get(), stage, scale);
    cairo_status_t status = cairo_status(cr.get());
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(status));
    }
}

}  // namespace render

/*
 * Decodes PNG assets into Cairo image surfaces, dropping the alpha channel when every pixel is
 * opaque, and paints them without smoothing. paint() picks a way by the current transform:
 * upright, it rounds the destination to whole device pixels and copies a surface from scaledTo();
 * otherwise it scales the original through the transform. scaledTo() keeps a few resized copies
 * per picture, stamped from a counter shared by all pictures, and drops the least recently used. A
 * picture paints nothing until decode() has run for its asset.
 */
#include "render/picture_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "render/cairo_helpers.h"

namespace render {

namespace {

constexpr size_t kScaledSizesPerPicture = 4;
constexpr double kLargestScaledPixels = 4096.0 * 4096.0;  // beyond that, resample each time instead

struct Reader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    // Cannot wrap: `at` only grows by lengths already checked to fit. With 10 bytes, `at` at 8 and
    // 4 wanted, 2 < 4 gives a read error.
    if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->at, length);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// An opaque picture kept without its alpha channel is copied rather than blended.
SurfaceHandle withoutAlphaIfOpaque(SurfaceHandle image) {
    // Only ARGB32 surfaces can hold alpha, so any other format is returned as it is.
    if (cairo_image_surface_get_format(image.get()) != CAIRO_FORMAT_ARGB32) return image;
    // Flushed so that the pixel data read directly below is up to date.
    cairo_surface_flush(image.get());
    int width = cairo_image_surface_get_width(image.get()),
        height = cairo_image_surface_get_height(image.get());
    int stride = cairo_image_surface_get_stride(image.get());
    const unsigned char* data = cairo_image_surface_get_data(image.get());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // In ARGB32 the top byte of each native 32-bit pixel is alpha; one pixel below 0xff
            // keeps the original.
            if ((row[x] >> 24) != 0xff) return image;
        }
    }
    SurfaceHandle opaque(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    ContextHandle cr(cairo_create(opaque.get()));
    cairo_set_source_surface(cr.get(), image.get(), 0, 0);
    // SOURCE copies the pixels rather than blending them over the new surface.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    return opaque;
}

}  // namespace

void PicturePainter::decode(const std::string& asset, std::span<const uint8_t> png) {
    Reader reader{png};
    SurfaceHandle image(cairo_image_surface_create_from_png_stream(readPng, &reader));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(asset + ": not a readable PNG (" +
                                 cairo_status_to_string(cairo_surface_status(image.get())) + ")");
    }
    image = withoutAlphaIfOpaque(std::move(image));
    Picture picture;
    picture.width = cairo_image_surface_get_width(image.get());
    picture.height = cairo_image_surface_get_height(image.get());
    picture.image = std::move(image);
    pictures_[asset] = std::move(picture);
}

cairo_surface_t* PicturePainter::scaledTo(Picture& picture, int width, int height) {
    // At the native size the original is used, with no cache entry and no use counted.
    if (width == picture.width && height == picture.height) return picture.image.get();
    // Each hit or new entry takes a fresh stamp, so the smallest lastUse is the least recently
    // used.
    ++uses_;
    for (auto& s : picture.scaled) {
        if (s.width == width && s.height == height) {
            s.lastUse = uses_;
            return s.surface.get();
        }
    }
    // With four sizes already kept, the one stamped earliest goes: stamps 3, 7, 5, 9 lose the
    // entry stamped 3.
    if (picture.scaled.size() >= kScaledSizesPerPicture) {
        auto oldest =
            std::min_element(picture.scaled.begin(), picture.scaled.end(),
                             [](const Scaled& a, const Scaled& b) { return a.lastUse < b.lastUse; });
        picture.scaled.erase(oldest);
    }
    cairo_format_t format = cairo_image_surface_get_format(picture.image.get());
    Scaled s{width, height, uses_, SurfaceHandle(cairo_image_surface_create(format, width, height))};
    ContextHandle cr(cairo_create(s.surface.get()));
    // Maps the original onto the new size: 100×50 to 200×25 scales by 2 and 0.5.
    cairo_scale(cr.get(), static_cast<double>(width) / picture.width,
                static_cast<double>(height) / picture.height);
    cairo_set_source_surface(cr.get(), picture.image.get(), 0, 0);
    // Nearest sampling keeps the picture's pixels hard-edged when resized.
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cr.reset();
    picture.scaled.push_back(std::move(s));
    return picture.scaled.back().surface.get();
}

void PicturePainter::paint(cairo_t* cr, const player::PictureDef& def, double alpha) {
    auto it = pictures_.find(def.asset);
    // An undecoded asset or an empty rectangle draws nothing.
    if (it == pictures_.end() || def.rect.empty()) return;
    Picture& picture = it->second;
    const player::Rect& r = def.rect;

    cairo_save(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Upright means no rotation or skew and no mirroring.
    bool upright = m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0;
    // Upright: copy a surface of the exact device size, placed on whole device pixels. The size
    // stays in floating point until it is known to be small: a picture may be scaled past any integer.
    double x0 = std::round(m.xx * r.xMin + m.x0), y0 = std::round(m.yy * r.yMin + m.y0);
    double x1 = std::round(m.xx * r.xMax + m.x0), y1 = std::round(m.yy * r.yMax + m.y0);
    // With xx 2, x0 0.3 and a rectangle from 10 to 10.2, the corners round from 20.3 and 20.7 to
    // 20 and 21: one device pixel wide. The negated test also treats NaN as empty.
    bool empty = !(x1 > x0 && y1 > y0);
    if (upright && empty) {
        // Less than a device pixel across: nothing to show.
    } else if (upright && x1 - x0 <= kLargestImageSide && y1 - y0 <= kLargestImageSide &&
               (x1 - x0) * (y1 - y0) <= kLargestScaledPixels) {
        // Only reached within the limits, so a cached copy holds at most 4096×4096 pixels.
        int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
        // In device coordinates the surface sits on whole pixels and is copied one to one, without
        // resampling.
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, scaledTo(picture, w, h), x0, y0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        paintRectangle(cr, x0, y0, w, h, alpha);
    } else {
        // Rotated, skewed, mirrored or too large: the original is scaled through the transform
        // each time.
        cairo_translate(cr, r.xMin, r.yMin);
        // A rectangle 200 units wide over a picture 100 pixels wide scales by 2.
        cairo_scale(cr, r.width() / picture.width, r.height() / picture.height);
        cairo_set_source_surface(cr, picture.image.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        paintRectangle(cr, 0, 0, picture.width, picture.height, alpha);
    }
    cairo_restore(cr);
}

}  // namespace render

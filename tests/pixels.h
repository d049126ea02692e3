#pragma once

// Tests that hold a picture drawn one way against the same picture drawn another way compare
// them here, pixel for pixel.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace test_pixels {

// The first pixel where two pictures of 32-bit pixels, `width` × `height`, differ in the bits of
// `mask`, as "x,y"; "" when none does.
inline std::string firstDifference(const unsigned char* a, int strideA, const unsigned char* b, int strideB,
                                   int width, int height, uint32_t mask = 0xffffffff) {
    for (int y = 0; y < height; ++y) {
        const unsigned char* rowA = a + static_cast<ptrdiff_t>(y) * strideA;
        const unsigned char* rowB = b + static_cast<ptrdiff_t>(y) * strideB;
        if (mask == 0xffffffff && std::memcmp(rowA, rowB, static_cast<size_t>(width) * 4) == 0) continue;
        for (int x = 0; x < width; ++x) {
            uint32_t pa = 0, pb = 0;
            std::memcpy(&pa, rowA + x * 4, 4);
            std::memcpy(&pb, rowB + x * 4, 4);
            if ((pa & mask) != (pb & mask)) return std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

// The same for two Cairo images; "the size" when their sizes differ.
inline std::string firstDifference(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b))
        return "the size";
    return firstDifference(cairo_image_surface_get_data(a), cairo_image_surface_get_stride(a),
                           cairo_image_surface_get_data(b), cairo_image_surface_get_stride(b), width, height);
}

}  // namespace test_pixels

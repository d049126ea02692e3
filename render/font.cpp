#include "render/font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace render {

namespace {

using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

// The FreeType side of a font. Cairo may keep a font face alive in its caches after we let go of
// it, so the face, its library and its bytes belong to the Cairo face and go when Cairo drops it.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FontBytes bytes;

    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

const cairo_user_data_key_t kFreeTypeFaceKey{};

void destroyFreeTypeFace(void* p) { delete static_cast<FreeTypeFace*>(p); }

// HarfBuzz holds the bytes through its blob for as long as it needs them.
void releaseBytes(void* p) { delete static_cast<FontBytes*>(p); }

}  // namespace

Font::Font(std::span<const uint8_t> data) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end());

    auto ft = std::make_unique<FreeTypeFace>();
    ft->bytes = bytes;
    if (FT_Init_FreeType(&ft->library) != 0) throw std::runtime_error("FreeType could not start");
    if (FT_New_Memory_Face(ft->library, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &ft->face) !=
        0) {
        throw std::runtime_error("not a font FreeType can read");
    }
    unitsPerEm_ = ft->face->units_per_EM > 0 ? ft->face->units_per_EM : 1000;
    ascender_ = ft->face->ascender;
    descender_ = -static_cast<double>(ft->face->descender);

    cairoFace_ = cairo_ft_font_face_create_for_ft_face(ft->face, FT_LOAD_NO_HINTING);
    if (cairo_font_face_status(cairoFace_) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(cairoFace_, &kFreeTypeFaceKey, ft.get(), destroyFreeTypeFace) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace_);
        throw std::runtime_error("Cairo could not take the font");
    }
    ft.release();  // now owned by the Cairo face

    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(bytes->data()), static_cast<unsigned>(bytes->size()),
                       HB_MEMORY_MODE_READONLY, new FontBytes(bytes), releaseBytes);
    hb_face_t* face = hb_face_create(blob, 0);
    shaper_ = hb_font_create(face);  // HarfBuzz's own OpenType functions: design advances, no hinting
    int upem = static_cast<int>(unitsPerEm_);
    hb_font_set_scale(shaper_, upem, upem);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

Font::~Font() {
    hb_font_destroy(shaper_);
    cairo_font_face_destroy(cairoFace_);
}

}  // namespace render

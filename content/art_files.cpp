/*
 * Checks art bytes before use. A PNG is recognised by its eight-byte signature alone. A font must
 * open as face 0 in FreeType from memory, and the face and library are released whether or not it
 * opened.
 */
#include "content/art_files.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

namespace content {

bool isPng(std::span<const uint8_t> bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool isReadableFont(std::span<const uint8_t> bytes) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face = nullptr;
    bool readable =
        FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) == 0;
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return readable;
}

}  // namespace content

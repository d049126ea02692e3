#pragma once

// The checks the loader makes of the art files a movie names, so that a file that cannot be drawn
// fails the build's tests rather than drawing nothing.

#include <cstdint>
#include <span>

namespace content {

// Starts with the PNG signature.
bool isPng(std::span<const uint8_t> bytes);

// FreeType opens it as a font face, as the renderer will.
bool isReadableFont(std::span<const uint8_t> bytes);

}  // namespace content

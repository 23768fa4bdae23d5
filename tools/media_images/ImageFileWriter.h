// Writes finished pictures as PNG through SDL_image: indexed (256 colours)
// for flat-shaded art, where it loses nothing visible and saves most of the
// bytes, or full RGB / RGBA where smooth light needs every shade. Each file is
// written beside its destination and renamed over it, so a failed run never
// leaves half a picture behind.
#pragma once

#include <filesystem>
#include <string>

#include "PixelBuffer.h"

enum class PngKind { RGB, RGBA, INDEXED };

class ImageFileWriter {
  public:
    static bool write_png(const std::filesystem::path& path, const PixelBuffer& pixels, PngKind kind,
                          std::string& error);
};

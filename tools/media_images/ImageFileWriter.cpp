/*
 * Turns a PixelBuffer into an SDL surface, either with a palette or with direct colour, and saves
 * that as a PNG under a temporary name before moving it into place. Errors come back as false with
 * a text in the caller's string.
 */
#include "ImageFileWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>
#include <vector>

#include "PaletteQuantizer.h"

namespace {
SDL_Surface* indexed_surface(const PixelBuffer& pixels, std::vector<uint8_t>& storage) {
    const PaletteQuantizer::Result q = PaletteQuantizer::quantize(pixels.to_bytes(true));
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, pixels.width(), pixels.height(), 8, SDL_PIXELFORMAT_INDEX8);
    if (!s) {
        return nullptr;
    }
    std::vector<SDL_Color> colours;
    for (const auto& e : q.palette) {
        colours.push_back({e[0], e[1], e[2], e[3]});
    }
    SDL_SetPaletteColors(s->format->palette, colours.data(), 0, static_cast<int>(colours.size()));
    // Rows are copied one at a time because SDL may pad them, making the pitch larger than the
    // width.
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        std::copy_n(q.indices.begin() + static_cast<long>(y) * pixels.width(), pixels.width(), row);
    }
    storage.clear();
    return s;
}
}  // namespace

bool ImageFileWriter::write_png(const std::filesystem::path& path, const PixelBuffer& pixels, PngKind kind,
                                std::string& error) {
    if (pixels.empty()) {
        error = "empty picture";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Declared outside the branch because SDL_CreateRGBSurfaceWithFormatFrom borrows the pixels
    // without copying them: bytes must outlive the surface.
    std::vector<uint8_t> bytes;
    SDL_Surface* surface = nullptr;
    if (kind == PngKind::INDEXED) {
        surface = indexed_surface(pixels, bytes);
    } else {
        const bool alpha = kind == PngKind::RGBA;
        bytes = pixels.to_bytes(alpha);
        const int channels = alpha ? 4 : 3;
        surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), pixels.width(), pixels.height(),
                                                     channels * 8, pixels.width() * channels,
                                                     alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    }
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // The suffix goes after the full name, as in veyl.png.partial, so both names share a folder
    // and the rename stays within one filesystem.
    const std::filesystem::path partial = path.string() + ".partial";
    bool ok = IMG_SavePNG(surface, partial.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        error = IMG_GetError();
    } else {
        std::filesystem::rename(partial, path, ec);
        if (ec) {
            error = ec.message();
            ok = false;
        }
    }
    if (!ok) {
        // Reusing ec here is harmless to the report, as the message was already copied into error.
        std::filesystem::remove(partial, ec);
    }
    return ok;
}

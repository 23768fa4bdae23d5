/*
 * Opens one face of a font file through SDL2_ttf and answers glyph presence, advances, line
 * metrics and cropped coverage bitmaps for it. The library's font handle holds a single current
 * size, so everything that depends on size goes through use_size() before asking the library.
 * Presence, advances and metrics are remembered in maps, failures included, while bitmaps are
 * rendered anew on each request and left for the caller to keep. These maps and the current size
 * change without a lock, so calls on one face must not overlap between threads.
 */
#include "engine/text/FontFace.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <atomic>

namespace {

// The static runs its initialiser once, so a failed start is remembered and each later open()
// returns null too. When the library is already up, TTF_Init is not called a second time.
bool ensure_ttf() {
    // Kept open for the whole run: faces live in shared caches until exit.
    static const bool ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    return ready;
}

// Counts from 1, which leaves 0 free for GlyphAtlas to use in its keys when a font has no face for
// a character.
uint32_t next_serial() {
    static std::atomic<uint32_t> counter{0};
    return ++counter;
}

// The size every face is opened at; each call sets the size it needs.
constexpr int OPEN_SIZE = 32;

}  // namespace

std::shared_ptr<FontFace> FontFace::open(const std::filesystem::path& file,
                                         std::optional<std::string> family) {
    if (!ensure_ttf()) {
        return nullptr;
    }
    // Face 0 is opened first because it supplies the face count and is also the fallback when no
    // family name matches.
    TTF_Font* first = TTF_OpenFontIndex(file.string().c_str(), OPEN_SIZE, 0);
    if (first == nullptr) {
        return nullptr;
    }
    TTF_Font* chosen = first;
    const long faces = std::max(1L, TTF_FontFaces(first));
    const auto family_of = [](TTF_Font* f) {
        const char* name = TTF_FontFaceFamilyName(f);
        return std::string(name != nullptr ? name : "");
    };
    if (family && family_of(first) != *family) {
        for (long index = 1; index < faces; ++index) {
            TTF_Font* candidate = TTF_OpenFontIndex(file.string().c_str(), OPEN_SIZE, index);
            // An index that cannot be opened ends the search, and the first face is used.
            if (candidate == nullptr) {
                break;
            }
            if (family_of(candidate) == *family) {
                chosen = candidate;
                break;
            }
            TTF_CloseFont(candidate);
        }
    }
    // The first face stays open during the search as the fallback; past this point exactly one
    // handle is left, and the new object owns it.
    if (chosen != first) {
        TTF_CloseFont(first);
    }
    TTF_SetFontHinting(chosen, TTF_HINTING_LIGHT);
    // Widths are measured one code point at a time, with no adjustment between pairs.
    TTF_SetFontKerning(chosen, 0);
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<FontFace>(new FontFace(chosen, file, family_of(chosen)));
}

// _size must start as the size the handle was opened at, since use_size() skips the library call
// when the two agree.
FontFace::FontFace(TTF_Font* font, std::filesystem::path file, std::string family)
    : _font(font),
      _file(std::move(file)),
      _family(std::move(family)),
      _serial(next_serial()),
      _size(OPEN_SIZE) {}

// Once TTF_Quit has run, the library state behind the handle is gone, so the handle is closed only
// while SDL2_ttf is still up.
FontFace::~FontFace() {
    if (_font != nullptr && TTF_WasInit() > 0) {
        TTF_CloseFont(_font);
    }
}

// Changing size makes SDL2_ttf drop its cached glyphs, so a repeated size returns early. _size is
// updated only after success, so a failed change is tried again on the next call.
bool FontFace::use_size(int pixel_size) {
    pixel_size = std::clamp(pixel_size, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    if (pixel_size == _size) {
        return true;
    }
    if (TTF_SetFontSize(_font, pixel_size) != 0) {
        return false;
    }
    _size = pixel_size;
    return true;
}

bool FontFace::has_glyph(char32_t cp) {
    if (const auto it = _provided.find(cp); it != _provided.end()) {
        return it->second;
    }
    const bool provided = TTF_GlyphIsProvided32(_font, static_cast<Uint32>(cp)) != 0;
    _provided.emplace(cp, provided);
    return provided;
}

double FontFace::advance(char32_t cp, int pixel_size) {
    pixel_size = std::clamp(pixel_size, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    // The size fills the high 32 bits and the code point the low ones: size 32 with U+4E2D gives
    // 0x0000002000004E2D. Clamping comes first, so sizes 512 and 600 share one entry.
    const uint64_t key = (static_cast<uint64_t>(pixel_size) << 32) | static_cast<uint32_t>(cp);
    if (const auto it = _advances.find(key); it != _advances.end()) {
        return it->second;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Stays zero when the size or the glyph's metrics cannot be had, and that zero is cached like
    // a real advance.
    double value = 0.0;
    if (use_size(pixel_size) &&
        TTF_GlyphMetrics32(_font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) {
        value = std::max(0, advance);
    }
    _advances.emplace(key, value);
    return value;
}

LineMetrics FontFace::line_metrics(int pixel_size) {
    pixel_size = std::clamp(pixel_size, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    if (const auto it = _metrics.find(pixel_size); it != _metrics.end()) {
        return it->second;
    }
    LineMetrics metrics;
    if (use_size(pixel_size)) {
        metrics.ascent = std::max(0, TTF_FontAscent(_font));
        // SDL2_ttf reports descent as a negative offset from the baseline, so -8 becomes 8 here.
        metrics.descent = std::max(0, -TTF_FontDescent(_font));
    }
    _metrics.emplace(pixel_size, metrics);
    return metrics;
}

// Renders the glyph in white, finds the box of pixels with non-zero alpha and copies just that
// box. Failure at any step returns an empty bitmap, the same result as for a glyph without ink.
GlyphBitmap FontFace::rasterise(char32_t cp, int pixel_size) {
    GlyphBitmap out;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!use_size(pixel_size) ||
        TTF_GlyphMetrics32(_font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) {
        return out;
    }
    // Counted before rendering, so spaces and failed renders count as well.
    ++_rasterised;
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(_font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        return out;
    }
    // Fixes the pixel layout so that alpha() can take the top byte of each 32-bit pixel.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (argb == nullptr) {
        return out;
    }
    // SDL2_ttf draws a lone glyph with the pen at (max(0, -minx), ascent).
    const int origin_x = std::max(0, -minx);
    const int origin_y = TTF_FontAscent(_font);
    // The box starts inside out, so if no pixel has ink x1 stays below x0 and the bitmap is left
    // empty.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    const auto alpha = [argb](int x, int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<ptrdiff_t>(y) * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (alpha(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 >= x0 && y1 >= y0) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        // Turns surface positions into offsets from the pen. With minx = -2 the pen is at column
        // 2, so ink starting at column 0 gives left = -2; with ascent 26, ink starting at row 5
        // gives top = -21.
        out.left = x0 - origin_x;
        out.top = y0 - origin_y;
        out.coverage.resize(static_cast<size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                out.coverage[static_cast<size_t>(y) * out.width + x] = alpha(x0 + x, y0 + y);
            }
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

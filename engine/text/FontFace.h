// One face of a font file, opened through SDL2_ttf. It answers metrics at any
// pixel size and rasterises single glyphs; it keeps no glyph images itself
// (the glyph atlas does), only a table of advances for measuring.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/text/GlyphBitmap.h"

struct _TTF_Font;

struct LineMetrics {
    double ascent = 0.0;   // above the baseline, positive
    double descent = 0.0;  // below the baseline, positive
    double height() const { return ascent + descent; }
};

class FontFace {
  public:
    // Opens the face whose family name is `family` inside a collection (.ttc),
    // or the first face when no family is asked for or none matches.
    // Nothing when the file cannot be opened as a font.
    static std::shared_ptr<FontFace> open(const std::filesystem::path& file,
                                          std::optional<std::string> family = std::nullopt);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // A number unique to this face for the run, for cache keys.
    uint32_t serial() const { return _serial; }
    const std::string& family_name() const { return _family; }
    const std::filesystem::path& file() const { return _file; }

    bool has_glyph(char32_t cp);
    double advance(char32_t cp, int pixel_size);
    LineMetrics line_metrics(int pixel_size);
    // Coverage of one glyph, cropped to its inked pixels; empty for a space.
    GlyphBitmap rasterise(char32_t cp, int pixel_size);
    // How many glyphs this face has rasterised, for checks that a frame rasterises nothing.
    uint64_t rasterised_count() const { return _rasterised; }

    static constexpr int MIN_PIXEL_SIZE = 1;
    static constexpr int MAX_PIXEL_SIZE = 512;

  private:
    FontFace(_TTF_Font* font, std::filesystem::path file, std::string family);
    bool use_size(int pixel_size);

    _TTF_Font* _font = nullptr;
    std::filesystem::path _file;
    std::string _family;
    uint32_t _serial = 0;
    int _size = 0;
    uint64_t _rasterised = 0;
    std::unordered_map<uint64_t, double> _advances;  // (size << 32 | code point)
    std::unordered_map<int, LineMetrics> _metrics;
    std::unordered_map<char32_t, bool> _provided;
};

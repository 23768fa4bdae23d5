// A font as labels and drawing use it: a chain of faces (the first face that
// has a glyph draws it, so the brush face can fall back to the sans-serif),
// synthetic emboldening and a glyph transform such as a slant. Fonts are made
// once and shared; they are immutable after construction.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Transform2D.h"
#include "engine/base/Vec2d.h"
#include "engine/text/FontFace.h"

class Font {
  public:
    // `embolden` thickens strokes by that share of 1/16 em in all (0.6 is a
    // clearly bolder face); the transform's axes act on each glyph about its
    // pen position (its offset is ignored).
    explicit Font(std::vector<std::shared_ptr<FontFace>> faces, double embolden = 0.0,
                  Transform2D glyph_transform = {});

    std::shared_ptr<Font> with_embolden(double embolden) const;
    std::shared_ptr<Font> with_transform(const Transform2D& glyph_transform) const;

    // A font without faces measures as zero and draws nothing.
    bool valid() const { return !_faces.empty(); }
    uint32_t serial() const { return _serial; }
    double embolden() const { return _embolden; }
    const Transform2D& glyph_transform() const { return _transform; }
    bool slanted() const { return !(_transform.x_axis == Vec2d{1, 0} && _transform.y_axis == Vec2d{0, 1}); }
    const std::vector<std::shared_ptr<FontFace>>& faces() const { return _faces; }

    // The face that draws a code point: the first that has it, else the first face.
    FontFace* face_for(char32_t cp) const;
    // In design pixels at a design size; sizes below 1 px measure as nothing.
    double advance(char32_t cp, double size) const;
    LineMetrics line_metrics(double size) const;
    double line_height(double size) const { return line_metrics(size).height(); }
    // Width of the widest line and height of all lines, lines split only at line feeds.
    Vec2d measure(std::string_view text, double size, double line_spacing = 0.0) const;
    double string_width(std::string_view text, double size) const { return measure(text, size).x; }

    // The raster size used to measure or draw at `size` times `scale`.
    static int pixel_size(double size, double scale = 1.0);
    // How far emboldening grows each edge at a raster size, in pixels.
    double embolden_radius(int pixel_size) const { return _embolden * pixel_size / 32.0; }

  private:
    std::vector<std::shared_ptr<FontFace>> _faces;
    double _embolden = 0.0;
    Transform2D _transform;
    uint32_t _serial = 0;
};

/*
 * Measures text by asking faces at a whole pixel size and scaling the answers back to the
 * fractional design size. The constructor settles the face chain and the settings, and the with_
 * methods build new fonts from them. measure() decodes the text, advance() gets each code point's
 * width through face_for() and pixel_size(), and LineBreaker splits the result into lines.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace {

uint32_t next_font_serial() {
    static std::atomic<uint32_t> counter{0};
    return ++counter;
}

}  // namespace

Font::Font(std::vector<std::shared_ptr<FontFace>> faces, double embolden, Transform2D glyph_transform)
    : _embolden(std::isfinite(embolden) ? std::clamp(embolden, 0.0, 4.0) : 0.0),
      _transform(glyph_transform),
      _serial(next_font_serial()) {
    for (auto& face : faces) {
        // Nulls and repeats are dropped and the first place is kept, so face_for() can call faces
        // unchecked and callers may pass overlapping chains.
        if (face && std::find(_faces.begin(), _faces.end(), face) == _faces.end()) {
            _faces.push_back(std::move(face));
        }
    }
    _transform.origin = {};
}

std::shared_ptr<Font> Font::with_embolden(double embolden) const {
    return std::make_shared<Font>(_faces, embolden, _transform);
}

std::shared_ptr<Font> Font::with_transform(const Transform2D& glyph_transform) const {
    return std::make_shared<Font>(_faces, _embolden, glyph_transform);
}

int Font::pixel_size(double size, double scale) {
    const double px = size * scale;
    // 0 means nothing to measure, and callers test for it before dividing by the result.
    if (!std::isfinite(px) || px < 0.5) {
        return 0;
    }
    return std::clamp(static_cast<int>(std::lround(px)), FontFace::MIN_PIXEL_SIZE, FontFace::MAX_PIXEL_SIZE);
}

FontFace* Font::face_for(char32_t cp) const {
    if (_faces.empty()) {
        return nullptr;
    }
    for (const auto& face : _faces) {
        if (face->has_glyph(cp)) {
            return face.get();
        }
    }
    return _faces.front().get();
}

double Font::advance(char32_t cp, double size) const {
    const int px = pixel_size(size);
    FontFace* face = face_for(cp);
    if (px == 0 || face == nullptr || LineBreaker::is_line_feed(cp)) {
        return 0.0;
    }
    const double grown = (cp == U' ' || cp == U'\t') ? 0.0 : 2.0 * embolden_radius(px);
    // Emboldening widens both edges. With size 10.4, px 10, embolden 0.8 and a face advance of 6,
    // the radius is 0.25 and the result (6 + 0.5) * 10.4 / 10 = 6.76.
    return (face->advance(cp, px) + grown) * size / px;
}

LineMetrics Font::line_metrics(double size) const {
    const int px = pixel_size(size);
    if (px == 0 || _faces.empty()) {
        return {};
    }
    const LineMetrics raw = _faces.front()->line_metrics(px);
    const double k = size / px;
    return {raw.ascent * k, raw.descent * k};
}

Vec2d Font::measure(std::string_view text, double size, double line_spacing) const {
    const std::u32string cps = Utf8::decode(text);
    std::vector<double> advances;
    advances.reserve(cps.size());
    for (const char32_t cp : cps) {
        advances.push_back(advance(cp, size));
    }
    const auto lines = LineBreaker::break_lines(cps, advances, std::nullopt);
    double width = 0.0;
    for (const auto& line : lines) {
        width = std::max(width, line.width);
    }
    const double n = static_cast<double>(lines.size());
    // Spacing goes between lines only: three lines of height 20 with spacing 4 give 60 + 8 = 68. A
    // strongly negative spacing could take this below zero, hence the floor in the return.
    const double height = valid() ? n * line_height(size) + (n - 1.0) * line_spacing : 0.0;
    return {width, std::max(0.0, height)};
}

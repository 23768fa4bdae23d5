/*
 * Lays finished pixel layers onto a target buffer. The portrait frame reuses the covering routine
 * on a scratch buffer of the target's size, so one set of coordinates serves every layer. Order
 * matters throughout: shadows and glows go down before the shape they surround.
 */
#include "Montage.h"

#include <algorithm>

#include "ArtPalette.h"
#include "ArtText.h"
#include "PixelEffects.h"

void Montage::cover(Studio& studio, PixelBuffer& target, const PixelBuffer& picture, const Rect2& rect,
                    const Color& tint) {
    if (picture.empty() || !rect.has_area()) {
        return;
    }
    // The larger ratio wins, so the picture leaves no gap: 615 x 1000 into 300 x 300 gives k =
    // 0.488 and 300 x 488, with 94 rows cut at top and bottom.
    const double k = std::max(rect.size.x / picture.width(), rect.size.y / picture.height());
    const int w = std::max(1, static_cast<int>(picture.width() * k + 0.5)),
              h = std::max(1, static_cast<int>(picture.height() * k + 0.5));
    const PixelBuffer scaled = PixelEffects::resized(picture, w, h);
    const int ox = static_cast<int>(rect.position.x + (rect.size.x - w) * 0.5),
              oy = static_cast<int>(rect.position.y + (rect.size.y - h) * 0.5);
    const int x0 = std::max(0, static_cast<int>(rect.position.x)),
              y0 = std::max(0, static_cast<int>(rect.position.y));
    const int x1 = std::min(target.width(), static_cast<int>(rect.end().x)),
              y1 = std::min(target.height(), static_cast<int>(rect.end().y));
    const Premul t = Premul::of(tint);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const int sx = x - ox, sy = y - oy;
            // Rounding can leave the scaled picture a pixel off: x 0.9 and width 100.4 give w =
            // 100, ox = 1 and x0 = 0, so sx starts at -1.
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
                continue;
            }
            const Premul& p = scaled.at(sx, sy);
            // Alpha is multiplied too, so a half-transparent tint also fades the picture.
            target.over(x, y, {p.r * t.r, p.g * t.g, p.b * t.b, p.a * t.a});
        }
    }
    (void)studio;
}

void Montage::clip_to(Studio& studio, PixelBuffer& layer, const std::vector<Vec2d>& polygon) {
    const PixelBuffer mask =
        studio.layer_like(layer, [&](Canvas& c) { c.draw_polygon(polygon, Color::white()); });
    layer.mask_by(mask);
}

void Montage::medallion(Studio& studio, PixelBuffer& target, const PixelBuffer& portrait, Vec2d center,
                        double radius, const Color& accent) {
    PixelBuffer face(target.width(), target.height());
    cover(studio, face, portrait, {center.x - radius, center.y - radius, radius * 2.0, radius * 2.0});
    const PixelBuffer mask =
        studio.layer_like(face, [&](Canvas& c) { c.draw_disc(center, radius, Color::white()); });
    face.mask_by(mask);
    PixelBuffer ring = studio.layer_like(face, [&](Canvas& c) {
        // The dark disc just touches the portrait's top and shows 0.16 of the radius below it,
        // like a shadow.
        c.draw_disc(center + Vec2d{0.0, radius * 0.08}, radius * 1.08, ArtPalette::INK.with_alpha(0.6));
        c.draw_ring(center, radius + 3.0, accent, 5.0);
    });
    target.composite(ring);
    target.composite(face);
    // The rim is drawn again because the face was composited over the first ring.
    const PixelBuffer rim =
        studio.layer_like(face, [&](Canvas& c) { c.draw_ring(center, radius + 3.0, accent, 5.0); });
    target.add_light(PixelEffects::blurred(rim, 6.0), 0.8);
    target.composite(rim);
}

void Montage::title(Studio& studio, PixelBuffer& target, std::string_view text, Vec2d anchor, double size,
                    const Color& fill, const Color& glow) {
    PixelBuffer letters = studio.layer_like(target, [&](Canvas& c) {
        TextLook look;
        look.brush = true;
        look.color = fill;
        look.outline = std::max(3.0, size * 0.06);
        look.outline_color = ArtPalette::INK;
        look.shadow = ArtPalette::INK.with_alpha(0.7);
        look.shadow_offset = {0.0, size * 0.05};
        ArtText::draw(c, text, anchor, size, look);
    });
    // At size 100 the outline is 6 and the blur 12; the outline never drops below 3.
    target.add_light(PixelEffects::blurred(PixelEffects::silhouette(letters, glow), size * 0.12), 0.9);
    target.composite(letters);
}

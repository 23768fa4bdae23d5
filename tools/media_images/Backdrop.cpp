/*
 * Builds the lit ground in layers on one target buffer: gradients, rays, skyline, emblem and
 * motes, each composited over the last or added to it as light. The full painting runs the whole
 * stack and calls the emblem and mote steps, which also work alone on another target. One rng
 * passes through the steps in order, so an extra random draw in one changes what the later ones
 * produce.
 */
#include "Backdrop.h"

#include <cmath>
#include <numbers>

#include "ArtPalette.h"
#include "EmblemPainter.h"
#include "Path.h"
#include "PixelEffects.h"

// Begins with a fill, so whatever the target held is lost; the figure has to come afterwards.
// `scale` must be above zero, because the skyline loop moves right by widths multiplied with it.
void Backdrop::paint(Studio& studio, PixelBuffer& target, const FighterLook& look, Rng& rng, Vec2d focus,
                     double scale) {
    const double w = target.width(), h = target.height();
    target.fill(ArtPalette::NIGHT);
    PixelEffects::linear_gradient(
        target, {0.0, 0.0}, {0.0, h},
        {{0.0, ArtPalette::NAVY_MID}, {0.55, ArtPalette::NAVY}, {1.0, ArtPalette::NIGHT}});
    PixelEffects::radial_gradient(target, focus, {360.0 * scale, 340.0 * scale},
                                  {{0.0, look.accent_deep.lerp(look.accent, 0.25)},
                                   {0.45, look.accent_deep.with_alpha(0.7)},
                                   {1.0, look.accent_deep.with_alpha(0.0)}});
    // Rays fanning out from behind the head.
    PixelBuffer rays = studio.layer_like(target, [&](Canvas& c) {
        const int count = 9;
        for (int i = 0; i < count; ++i) {
            // Nine rays stand 0.34 radians apart around straight up (-pi/2): i = 0 leans 4 * 0.34
            // = 1.36 to the left, i = 4 is upright and i = 8 leans as far right, before the
            // jitter.
            const double a =
                -std::numbers::pi / 2.0 + (i - (count - 1) / 2.0) * 0.34 + rng.randf_range(-0.06, 0.06);
            const double spread = rng.randf_range(0.035, 0.08);
            // Longer than the picture's diagonal, so from a focus inside the picture the ray tips
            // end beyond its edges.
            const double reach = std::hypot(w, h) * 1.2;
            c.draw_polygon_colors(
                std::vector<Vec2d>{focus, focus + Vec2d::from_angle(a - spread) * reach,
                                   focus + Vec2d::from_angle(a + spread) * reach},
                std::vector<Color>{look.accent.with_alpha(0.28), look.accent.with_alpha(0.0),
                                   look.accent.with_alpha(0.0)});
        }
    });
    target.add_light(rays, 0.55);
    // A city of broken silhouettes low behind the figure.
    PixelBuffer skyline = studio.layer_like(target, [&](Canvas& c) {
        double x = -10.0;
        while (x < w) {
            const double bw = rng.randf_range(22.0, 60.0) * scale;
            const double bh = rng.randf_range(40.0, 150.0) * scale;
            // The extra h in the height carries each block past the bottom edge: with h = 512 and
            // bh = 100 it runs from about y = 217 to 829.
            c.draw_rect({x, h * 0.62 - bh, bw, bh + h}, ArtPalette::INK.with_alpha(0.55));
            x += bw + rng.randf_range(2.0, 14.0) * scale;
        }
    });
    target.composite(skyline);
    emblem(studio, target, look, focus + Vec2d{0.0, 10.0 * scale}, 225.0 * scale, 0.5);
    motes(studio, target, rng, {0.0, 0.0, w, h * 0.8}, look.accent.lerp(Color::white(), 0.4), 26,
          4.0 * scale);
}

void Backdrop::emblem(Studio& studio, PixelBuffer& target, const FighterLook& look, Vec2d center,
                      double radius, double opacity, double turn) {
    PixelBuffer sign = studio.layer_like(target, [&](Canvas& c) {
        // The emblem is drawn in unit space around the origin. Moving first and turning second
        // spins it about its own centre instead of swinging it around the picture's corner.
        c.translate(center);
        c.rotate(turn);
        c.scale(radius);
        EmblemPainter::draw(c, look);
    });
    // One tint for every sign, so a large emblem reads as light behind the fighter, not as an object.
    PixelEffects::tint(sign, look.accent.lerp(Color::white(), 0.35), 0.55);
    target.add_light(PixelEffects::blurred(sign, radius * 0.06), 0.8 * opacity);
    target.composite(sign, opacity);
}

void Backdrop::motes(Studio& studio, PixelBuffer& target, Rng& rng, const Rect2& area, const Color& color,
                     int count, double size) {
    PixelBuffer dots = studio.layer_like(target, [&](Canvas& c) {
        for (int i = 0; i < count; ++i) {
            const Vec2d p{area.position.x + rng.randf() * area.size.x,
                          area.position.y + rng.randf() * area.size.y};
            const double s = size * rng.randf_range(0.5, 1.4);
            if (rng.chance(0.4)) {
                c.draw_polygon(Path::star(p, s * 2.2, s * 0.5, 4),
                               color.with_alpha(rng.randf_range(0.4, 0.9)));
            } else {
                c.draw_disc(p, s * 0.7, color.with_alpha(rng.randf_range(0.3, 0.8)));
            }
        }
    });
    target.add_light(PixelEffects::blurred(dots, size * 2.0), 0.9);
    target.composite(dots);
}

void Backdrop::aura(PixelBuffer& target, const PixelBuffer& shape, const Color& color, double radius,
                    double strength) {
    // Growing the shape by a quarter of the radius before the blur keeps the halo strong at the
    // shape's edge, where a plain blur would already be fading.
    target.add_light(PixelEffects::blurred(
                         PixelEffects::silhouette(PixelEffects::grown(shape, radius * 0.25), color), radius),
                     strength);
}

/*
 * Paints the title cover, the mode entrance pictures, a poster and two character cards, each into
 * a new PixelBuffer returned by value. A painter works from the background forwards, so every step
 * may cover what earlier steps left. Glowing parts are first drawn on a layer of their own; a
 * blurred copy is added to the picture as light, then the layer itself is composited on top. The
 * helpers change the buffer they are given, except that bust returns a separate figure. Random
 * choices come from the caller's Rng in call order, so an extra draw or a moved step can change
 * what follows. The cover's two controls are placed by on_cover, which turns the screen's hotspot
 * rectangles into cover pixels.
 */
#include "MenuArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "ArtPalette.h"
#include "ArtText.h"
#include "Backdrop.h"
#include "EmblemPainter.h"
#include "FighterLooks.h"
#include "FigurePainter.h"
#include "MemeArt.h"
#include "Montage.h"
#include "Noise.h"
#include "Path.h"
#include "PixelEffects.h"
#include "PortraitArt.h"
#include "StageArt.h"
#include "TechniqueArt.h"
#include "menu/TitleLayout.h"

namespace {
constexpr double PI = std::numbers::pi;

// Has to run before anything else is painted on p, because the fill replaces the whole buffer. The
// gradient spans y from 0 to horizon, which is a pixel height and not a fraction: title_cover
// passes 1173 * 0.75, about 880.
void night_sky(Studio& studio, PixelBuffer& p, Rng& rng, double horizon) {
    const double w = p.width(), h = p.height();
    p.fill(ArtPalette::NIGHT);
    PixelEffects::linear_gradient(
        p, {0.0, 0.0}, {0.0, horizon},
        {{0.0, Color{0.02f, 0.04f, 0.11f}}, {0.6, ArtPalette::NAVY_MID}, {1.0, Color{0.2f, 0.26f, 0.45f}}});
    PixelBuffer stars = studio.layer_like(p, [&](Canvas& c) {
        // Stars stop at nine tenths of the horizon, so the brightest strip of sky stays free of
        // them. With a horizon of 880 the lowest centre lies just above y 792.
        for (int i = 0; i < 160; ++i) {
            const Vec2d at{rng.randf() * w, rng.randf() * horizon * 0.9};
            c.draw_disc(at, rng.randf_range(0.6, 1.8),
                        Color{0.85f, 0.92f, 1.0f, static_cast<float>(rng.randf_range(0.3, 0.9))});
        }
    });
    p.composite(stars);
    (void)h;
}

// The two glows go onto p before the disc, so the disc hides their middles and leaves a halo: a
// wide cool one reaching 2.4 radii and a tighter warm one reaching 1.3. For a radius of 150 that
// is 360 and 195 pixels.
void moon(Studio& studio, PixelBuffer& p, Vec2d c, double r) {
    PixelEffects::glow(p, c, r * 2.4, Color{0.45f, 0.7f, 1.0f}, 0.35);
    PixelEffects::glow(p, c, r * 1.3, Color{1.0f, 0.92f, 0.75f}, 0.4);
    PixelBuffer disc = studio.layer_like(p, [&](Canvas& cv) {
        cv.draw_disc(c, r, Color{1.0f, 0.96f, 0.86f});
        // Soft maria on the face of the moon.
        cv.draw_polygon(Path::ellipse(c + Vec2d{-r * 0.3, -r * 0.2}, {r * 0.28, r * 0.22}, 24, 0.4),
                        Color{0.88f, 0.84f, 0.78f, 0.7f});
        cv.draw_polygon(Path::ellipse(c + Vec2d{r * 0.25, r * 0.25}, {r * 0.2, r * 0.16}, 24),
                        Color{0.88f, 0.84f, 0.78f, 0.6f});
        cv.draw_polygon(Path::ellipse(c + Vec2d{r * 0.35, -r * 0.35}, {r * 0.1, r * 0.08}, 16),
                        Color{0.88f, 0.84f, 0.78f, 0.6f});
    });
    // The shading runs on the separate disc layer after the dark patches are drawn, so it darkens
    // them together with the face and leaves the sky alone.
    PixelEffects::inner_shade(disc, {-0.7, -0.6}, r * 0.5, Color{0.75f, 0.8f, 0.95f}, 0.45);
    p.composite(disc);
}

// Scatters nine flat streaks whose left ends lie between y0 and y1. A streak may start 100 pixels
// left of the picture or close to its right edge, so the band runs off both sides. Both callers
// paint it after the moon at heights that cross the moon's lower part: on the cover the moon spans
// y 150 to 450 and the streaks start at 330 to 470.
void clouds(Studio& studio, PixelBuffer& p, Rng& rng, double y0, double y1, const Color& color) {
    PixelBuffer band = studio.layer_like(p, [&](Canvas& c) {
        for (int i = 0; i < 9; ++i) {
            const double y = rng.randf_range(y0, y1);
            const double x = rng.randf_range(-100.0, p.width());
            const double len = rng.randf_range(180.0, 420.0);
            c.draw_polygon(Path::smooth_loop({{x, y},
                                              {x + len * 0.3, y - 14.0},
                                              {x + len * 0.7, y - 10.0},
                                              {x + len, y},
                                              {x + len * 0.6, y + 8.0}},
                                             6),
                           color);
        }
    });
    p.composite(band);
}

// Returns the figure alone on a buffer of w by h. Callers pass the size of the picture it is meant
// for, so head is already in that picture's pixels and the result can be composited without an
// offset. An empty turn is passed on as empty, which is different from a turn of 0.0.
PixelBuffer bust(Studio& studio, const std::string& id, int w, int h, Vec2d head, double scale,
                 double tilt = 0.0, std::optional<double> turn = std::nullopt, bool arms_at_rest = false) {
    FigureShot shot;
    shot.width = w;
    shot.height = h;
    shot.frame = FigurePainter::frame_at(head, scale, tilt);
    shot.turn = turn;
    const FighterLook look = FighterLooks::of(id);
    // Arms are overridden only on request; otherwise the shot keeps whatever FigureShot sets by
    // default.
    if (arms_at_rest) {
        shot.arms = ArmPainter::at_rest(look);
    }
    return FigurePainter::paint(studio, look, shot);
}

// The cone is six points: a small box on the left that flares to 0.48 r above and below at its
// mouth. The mouth, at 0.05 r right of centre, is also the centre of the sound waves.
void speaker_icon(Canvas& c, Vec2d center, double r, const Color& color) {
    c.draw_polygon(std::vector<Vec2d>{center + Vec2d{-r * 0.5, -r * 0.2}, center + Vec2d{-r * 0.25, -r * 0.2},
                                      center + Vec2d{r * 0.05, -r * 0.48}, center + Vec2d{r * 0.05, r * 0.48},
                                      center + Vec2d{-r * 0.25, r * 0.2}, center + Vec2d{-r * 0.5, r * 0.2}},
                   color);
    // Two arcs of 0.3 r and 0.52 r open to the right, each spanning 0.8 radians above and below
    // the axis. The icon therefore reaches 0.57 r to the right of its centre, which matters when
    // fitting it inside a ring.
    for (int k = 0; k < 2; ++k) {
        c.draw_arc(center + Vec2d{r * 0.05, 0.0}, r * (0.3 + 0.22 * k), -0.8, 0.8, 12, color, r * 0.09);
    }
}

// "VS" on a round plate of its own, so nothing under it shows through the letters.
void vs_badge(Studio& studio, PixelBuffer& p, Vec2d at, double radius, const Color& ring, const Color& inner,
              const Color& letters, bool open_sides) {
    PixelBuffer plate = studio.layer_like(p, [&](Canvas& c) {
        c.draw_disc(at, radius, Color::hex("1a1030"));
        c.draw_ring(at, radius, ring, 8.0);
        c.draw_ring(at, radius - 14.0, inner.with_alpha(0.8), 3.0);
        for (int i = 0; i < 12; ++i) {
            // Ticks stand 30 degrees apart, so the skipped i of 0 and 6 are the ones at 0 and 180
            // degrees, on the right and left. The other ten are drawn in either case.
            if (open_sides && i % 6 == 0) {
                continue;  // the sides face what stands beside it
            }
            const Vec2d d = Vec2d::from_angle(i * PI / 6.0);
            c.draw_line(at + d * (radius + 6.0), at + d * (radius + 20.0), letters.with_alpha(0.8), 4.0);
        }
    });
    // The silhouette gives the glow the ring's colour instead of the plate's dark one. It is added
    // before the plate is composited, so the plate covers its middle and only the rim is left
    // shining. The letters come last because the plate is opaque.
    p.add_light(PixelEffects::blurred(PixelEffects::silhouette(plate, ring), 12.0), 0.6);
    p.composite(plate);
    Montage::title(studio, p, "VS", at + Vec2d{0.0, radius * 0.32}, radius * 0.9, letters, ring);
}

void button_plate(Studio& studio, PixelBuffer& p, const Rect2& r, const Color& accent) {
    PixelBuffer plate = studio.layer_like(p, [&](Canvas& c) {
        // Half the height as corner radius turns both ends into half circles. The inset outlines
        // shrink their radius by the same amount as the rectangle, which keeps the gaps even: at a
        // height of 100 the radii are 50, 44 and 42.
        const double radius = r.size.y * 0.5;
        c.draw_polygon(Canvas::rounded_rect_points(r, radius), ArtPalette::NIGHT.with_alpha(0.82));
        c.draw_polygon(Canvas::rounded_rect_points(r.grown(-6.0), radius - 6.0), accent.with_alpha(0.12));
        c.draw_polyline(Canvas::rounded_rect_points(r, radius), accent, 4.0, true);
        c.draw_polyline(Canvas::rounded_rect_points(r.grown(-8.0), radius - 8.0), accent.with_alpha(0.45),
                        2.0, true);
    });
    p.add_light(PixelEffects::blurred(PixelEffects::silhouette(plate, accent), 14.0), 0.35);
    p.composite(plate);
}

// The two fixed fighters facing off across a diagonal: veyl's light upper left, morrak's lower right.
void face_off(Studio& studio, PixelBuffer& p, Rng& rng, Vec2d veyl_head, Vec2d morrak_head, double scale,
              const std::vector<Vec2d>& veyl_side) {
    // Both figures are painted at the size of p, so the head positions and the veyl_side polygon
    // share one coordinate system.
    const int w = p.width(), h = p.height();
    // Each looks across at the other.
    PixelBuffer left = bust(studio, "veyl", w, h, veyl_head, scale, 0.04, 0.3);
    PixelBuffer right = bust(studio, "morrak", w, h, morrak_head, scale, -0.04, -0.3);
    // Veyl's side is cut along the split; morrak stays whole and may reach under it.
    Montage::clip_to(studio, left, veyl_side);
    // Both auras are laid down before either figure is composited, so neither light falls across
    // the other fighter. Veyl's aura is taken after the clip and so follows the cut edge as well.
    // Compositing right and then left puts veyl in front where the two overlap.
    Backdrop::aura(p, left, ArtPalette::CYAN, 30.0, 0.6);
    Backdrop::aura(p, right, ArtPalette::CRIMSON, 30.0, 0.6);
    p.composite(right);
    p.composite(left);
    (void)rng;
}
}  // namespace

// Takes a rectangle in the title screen's canvas coordinates and returns the part of the cover
// image shown there. It repeats the fit used to show the cover, so a control painted at the result
// lies under its hotspot; it must stay in step with TitleLayout::COVER and the cover's size.
Rect2 MenuArt::on_cover(const Rect2& canvas) {
    // Scaled until both sides are covered, the middle of the picture shown.
    const Rect2 box = TitleLayout::COVER;
    const Vec2d image{static_cast<double>(COVER_WIDTH), static_cast<double>(COVER_HEIGHT)};
    // k is canvas units per image pixel, and taking the larger ratio lets the image overflow in
    // one direction instead of leaving a gap in the other. For example, an image of 200 by 200 in
    // a box of 100 by 200 gives ratios 0.5 and 1, so k is 1.
    const double k = std::max(box.size.x / image.x, box.size.y / image.y);
    // The overflow is split evenly between the two sides. In the same example (200 - 100) * 0.5
    // hides 50 pixels on the left and 50 on the right, and the vertical offset is 0.
    const Vec2d shown_from = (image - box.size / k) * 0.5;
    return {shown_from + (canvas.position - box.position) / k, canvas.size / k};
}

// Both the plate and the lower end of the light seam in title_cover are derived from this, so
// moving the hotspot moves them together.
Rect2 MenuArt::start_control() {
    return on_cover(TitleLayout::START_HOTSPOT);
}

Rect2 MenuArt::sound_control() {
    return on_cover(TitleLayout::SOUND_HOTSPOT);
}

PixelBuffer MenuArt::title_cover(Studio& studio, Rng& rng) {
    PixelBuffer p(COVER_WIDTH, COVER_HEIGHT);
    // The scene is laid out on the upper 1173 pixels; below the start plate the
    // cover runs on dark, under the credit and the site button the screen draws there.
    const double w = COVER_WIDTH, h = 1173.0;
    // Fractions of h in this method refer to the 1173 pixel scene and not to the buffer height.
    // Sky, moon and clouds have to come in this order, since the sky clears the buffer and the
    // clouds are meant to pass in front of the moon.
    night_sky(studio, p, rng, h * 0.75);
    moon(studio, p, {w * 0.5, 300.0}, 150.0);
    clouds(studio, p, rng, 330.0, 470.0, Color{0.06f, 0.09f, 0.2f, 0.85f});
    // Rooftops of the old city, then the two fighters across the middle.
    studio.draw(p, [&](Canvas& c) {
        // Houses are laid from left to right until one starts beyond the right edge, beginning at
        // -20 so the left edge is covered too. Each advances x by at least 50 + 4 pixels, so the
        // loop ends.
        double x = -20.0;
        while (x < w) {
            const double bw = rng.randf_range(50.0, 110.0), bh = rng.randf_range(60.0, 170.0);
            // All houses share a base line at 0.62 h, about 727, and rise 60 to 170 above it, so
            // their ridges lie between about 557 and 667. The walls run down to h, where the dark
            // lower part takes over.
            const double top = h * 0.62 - bh;
            c.draw_polygon(
                std::vector<Vec2d>{
                    {x, top + 20.0}, {x + bw * 0.5, top}, {x + bw, top + 20.0}, {x + bw, h}, {x, h}},
                Color{0.03f, 0.05f, 0.12f});
            for (int k = 0; k < 3; ++k) {
                // The height is drawn only for a lit window, so the number of random values used
                // differs from house to house. Changing the chance therefore alters the houses
                // that follow as well.
                if (rng.chance(0.5)) {
                    c.draw_rect({x + 10.0 + 22.0 * k, top + 40.0 + rng.randf_range(0.0, 40.0), 8.0, 12.0},
                                ArtPalette::GOLD.with_alpha(0.6));
                }
            }
            x += bw + rng.randf_range(4.0, 20.0);
        }
    });
    // The polygon is the area left of a slanted line from 0.62 w at the top to 0.38 w at y = h.
    // The seam of light further down follows the same line, so the two must be changed together.
    face_off(studio, p, rng, {210.0, 700.0}, {520.0, 740.0}, 1.05,
             {{0.0, 0.0}, {w * 0.62, 0.0}, {w * 0.38, h}, {0.0, h}});
    // Fades the figures out towards the bottom, from nothing at y 845 to 85 percent halfway down
    // and solid at 1173. Ending in full NIGHT lets it meet the plain rectangle below without a
    // visible edge.
    PixelEffects::linear_gradient(p, {0.0, h * 0.72}, {0.0, h},
                                  {{0.0, ArtPalette::NIGHT.with_alpha(0.0)},
                                   {0.5, ArtPalette::NIGHT.with_alpha(0.85)},
                                   {1.0, ArtPalette::NIGHT}});
    studio.draw(p, [&](Canvas& c) { c.draw_rect({0.0, h, w, COVER_HEIGHT - h}, ArtPalette::NIGHT); });
    // The split of light between them.
    PixelBuffer seam = studio.layer_like(p, [&](Canvas& c) {
        // Stops the seam 30 pixels above the start hotspot so it does not run into the plate. The
        // x of its end follows the slope of the split: 0.24 w to the left over the full h, and
        // proportionally less for a shorter line.
        const double end = start_control().position.y - 30.0;
        c.draw_line({w * 0.62, 0.0}, {w * 0.62 - w * 0.24 * end / h, end}, Color{1.0f, 0.95f, 0.85f, 0.9f},
                    3.0);
    });
    p.add_light(PixelEffects::blurred(seam, 10.0), 0.9);
    p.composite(seam, 0.6);
    Montage::title(studio, p, "泰萨瑞", {w * 0.5, 500.0}, 150.0, Color::white(), ArtPalette::CYAN);
    studio.draw(p, [&](Canvas& c) {
        TextLook latin;
        latin.color = ArtPalette::GOLD;
        latin.weight = 700;
        latin.outline = 3.0;
        latin.outline_color = ArtPalette::INK;
        ArtText::draw(c, "T E S S A R I L", {w * 0.5, 560.0}, 34.0, latin);
        c.draw_line({w * 0.5 - 200.0, 580.0}, {w * 0.5 + 200.0, 580.0}, ArtPalette::GOLD.with_alpha(0.7),
                    2.0);
    });
    // The vignette goes on before the two controls, so the plate and the icon keep their full
    // brightness.
    PixelEffects::vignette(p, 0.35, ArtPalette::NIGHT);
    // The start control, under the start hotspot.
    const Rect2 start = start_control().grown(-6.0);
    button_plate(studio, p, start, ArtPalette::GOLD);
    studio.draw(p, [&](Canvas& c) {
        TextLook label;
        label.color = Color{1.0f, 0.95f, 0.82f};
        label.outline = 3.0;
        label.outline_color = ArtPalette::INK;
        ArtText::draw(c, "点击开始", start.center() + Vec2d{0.0, 18.0}, 50.0, label);
        // The same shape is mirrored by the sign of side. For -1 the tip is 150 left of the
        // centre, the arrow's back at 170 and the line runs from 176 to 260, so the words have to
        // fit within 150 pixels on either side.
        for (const double side : {-1.0, 1.0}) {
            // Arrows pointing in at the words, with a trailing line outward.
            const Vec2d tip = start.center() + Vec2d{side * 150.0, 0.0};
            c.draw_polygon(
                std::vector<Vec2d>{tip, tip + Vec2d{side * 20.0, -13.0}, tip + Vec2d{side * 20.0, 13.0}},
                ArtPalette::GOLD);
            c.draw_line(tip + Vec2d{side * 26.0, 0.0}, tip + Vec2d{side * 110.0, 0.0},
                        ArtPalette::GOLD.with_alpha(0.6), 2.0);
        }
    });
    // The sound control, under the sound hotspot.
    const Rect2 sound = sound_control();
    PixelBuffer icon = studio.layer_like(p, [&](Canvas& c) {
        // A radius of 0.46 of the hotspot's width keeps the disc just inside it, as half the width
        // would touch the edges.
        c.draw_disc(sound.center(), sound.size.x * 0.46, ArtPalette::NIGHT.with_alpha(0.8));
        c.draw_ring(sound.center(), sound.size.x * 0.46, ArtPalette::GOLD, 3.0);
        speaker_icon(c, sound.center(), sound.size.x * 0.42, Color{1.0f, 0.95f, 0.82f});
    });
    p.add_light(PixelEffects::blurred(PixelEffects::silhouette(icon, ArtPalette::GOLD), 8.0), 0.4);
    p.composite(icon);
    return p;
}

PixelBuffer MenuArt::vostrel_entrance(Studio& studio, Rng& rng) {
    PixelBuffer p(MODE_WIDTH, MODE_HEIGHT);
    const double w = MODE_WIDTH, h = MODE_HEIGHT;
    // The split falls from 0.66 h on the left edge to 0.36 h on the right. This polygon clips both
    // the blue half and veyl's figure, and the red mask and the bolt repeat the same end points,
    // so a change to the slope has to be made in all three places.
    const std::vector<Vec2d> upper{{0.0, 0.0}, {w, 0.0}, {w, h * 0.36}, {0.0, h * 0.66}};
    p.fill(ArtPalette::NIGHT);
    PixelBuffer blue(MODE_WIDTH, MODE_HEIGHT);
    PixelEffects::radial_gradient(
        blue, {w * 0.3, h * 0.28}, {w, w},
        {{0.0, Color::hex("2a6fb8")}, {0.6, Color::hex("0d2750")}, {1.0, ArtPalette::NIGHT}});
    Montage::clip_to(studio, blue, upper);
    p.composite(blue);
    PixelBuffer red(MODE_WIDTH, MODE_HEIGHT);
    PixelEffects::radial_gradient(
        red, {w * 0.7, h * 0.72}, {w, w},
        {{0.0, Color::hex("a3203f")}, {0.6, Color::hex("3a0a18")}, {1.0, ArtPalette::NIGHT}});
    PixelBuffer lower_mask = studio.layer_like(p, [&](Canvas& c) {
        c.draw_polygon(std::vector<Vec2d>{{0.0, h * 0.66}, {w, h * 0.36}, {w, h}, {0.0, h}}, Color::white());
    });
    // The red gradient covers its whole buffer, so it is cut to the lower polygon first; without
    // the mask it would paint over the blue half.
    red.mask_by(lower_mask);
    p.composite(red);
    Backdrop::emblem(studio, p, FighterLooks::of("veyl"), {w * 0.28, h * 0.24}, 200.0, 0.5);
    Backdrop::emblem(studio, p, FighterLooks::of("morrak"), {w * 0.72, h * 0.76}, 200.0, 0.5);
    face_off(studio, p, rng, {w * 0.34, h * 0.26}, {w * 0.64, h * 0.665}, 1.0, upper);
    PixelBuffer bolt = studio.layer_like(p, [&](Canvas& c) {
        // The bolt starts and ends on the split and swings around it in between. At 0.3 w the
        // straight line would be at 0.57 h and the bolt is at 0.53, above it; at 0.42 w the line
        // is at 0.534 and the bolt at 0.56, below it.
        c.draw_polyline(std::vector<Vec2d>{{0.0, h * 0.66},
                                           {w * 0.3, h * 0.53},
                                           {w * 0.42, h * 0.56},
                                           {w * 0.7, h * 0.43},
                                           {w, h * 0.36}},
                        Color{1.0f, 0.96f, 0.9f}, 5.0);
    });
    p.add_light(PixelEffects::blurred(bolt, 12.0), 1.0);
    p.composite(bolt);
    // "VS" on a badge pinned to the split, beside the first fighter's shoulder.
    vs_badge(studio, p, {w * 0.79, h * 0.4}, 62.0, ArtPalette::CRIMSON, ArtPalette::CYAN, ArtPalette::GOLD,
             false);
    PixelEffects::linear_gradient(
        p, {0.0, h * 0.8}, {0.0, h},
        {{0.0, ArtPalette::NIGHT.with_alpha(0.0)}, {1.0, ArtPalette::NIGHT.with_alpha(0.9)}});
    Montage::title(studio, p, "沃斯特决战", {w * 0.5, h - 70.0}, 92.0, Color::white(), ArtPalette::CYAN);
    PixelEffects::vignette(p, 0.35, ArtPalette::NIGHT);
    return p;
}

PixelBuffer MenuArt::arena_entrance(Studio& studio, Rng& rng) {
    PixelBuffer p(MODE_WIDTH, MODE_HEIGHT);
    const double w = MODE_WIDTH, h = MODE_HEIGHT;
    // Giving the stage a generator seeded by one draw means rng moves on by that one draw, however
    // many values the stage uses. Changes inside the stage painting then leave the portraits below
    // as they were. The other entrances with a stage do the same.
    Rng floor_rng(rng.next_u64());
    Montage::cover(studio, p, StageArt::ruins(studio, floor_rng), {0.0, 0.0, w, h},
                   Color{0.75f, 0.75f, 0.95f});
    PixelEffects::radial_gradient(p, {w * 0.5, h * 0.42}, {w * 0.8, h * 0.6},
                                  {{0.0, Color{0.45f, 0.4f, 0.95f, 0.45f}},
                                   {0.6, Color{0.2f, 0.18f, 0.5f, 0.2f}},
                                   {1.0, ArtPalette::NIGHT.with_alpha(0.7)}});
    // Eight of the roster in a ring around the arena's seal.
    const char* ids[8] = {"kestrin", "holvard", "garvo", "jaxtel", "ilvane", "rennoa", "wendrik", "kadrel"};
    const Vec2d c{w * 0.5, h * 0.42};
    PixelBuffer seal = studio.layer_like(p, [&](Canvas& cv) {
        cv.draw_ring(c, 150.0, Color::hex("c3b8ff"), 5.0);
        cv.draw_ring(c, 220.0, Color::hex("7376e7").with_alpha(0.7), 3.0);
        for (int i = 0; i < 16; ++i) {
            const Vec2d d = Vec2d::from_angle(i * PI / 8.0);
            cv.draw_line(c + d * 156.0, c + d * 176.0, Color::hex("c3b8ff"), 3.0);
        }
    });
    p.add_light(PixelEffects::blurred(seal, 10.0), 0.8);
    p.composite(seal);
    // Eight medallions stand 45 degrees apart, clockwise from the top, with their centres on the
    // outer ring of the seal. With a radius of 62 they reach from 158 to 282 pixels from c, clear
    // of the inner ring at 150. Neighbouring centres are about 168 apart, which leaves some 44
    // pixels between the discs.
    for (int i = 0; i < 8; ++i) {
        const double a = -PI / 2.0 + i * PI / 4.0;
        Rng r(rng.next_u64());
        const PixelBuffer face = PortraitArt::paint(studio, r, FighterLooks::of(ids[i]));
        Montage::medallion(studio, p, face, c + Vec2d::from_angle(a) * 220.0, 62.0,
                           FighterLooks::of(ids[i]).accent);
    }
    Montage::title(studio, p, "16", c + Vec2d{0.0, 30.0}, 110.0, Color::white(), Color::hex("c3b8ff"));
    studio.draw(p, [&](Canvas& cv) {
        TextLook small;
        small.color = Color::hex("c3b8ff");
        small.outline = 3.0;
        small.outline_color = ArtPalette::INK;
        ArtText::draw(cv, "名术师  自由对决", c + Vec2d{0.0, 80.0}, 28.0, small);
    });
    PixelEffects::linear_gradient(
        p, {0.0, h * 0.74}, {0.0, h},
        {{0.0, ArtPalette::NIGHT.with_alpha(0.0)}, {1.0, ArtPalette::NIGHT.with_alpha(0.92)}});
    Montage::title(studio, p, "废墟擂台", {w * 0.5, h - 70.0}, 100.0, Color::white(), Color::hex("7376e7"));
    PixelEffects::vignette(p, 0.35, ArtPalette::NIGHT);
    return p;
}

PixelBuffer MenuArt::training_entrance(Studio& studio, Rng& rng) {
    PixelBuffer p(MODE_WIDTH, MODE_HEIGHT);
    const double w = MODE_WIDTH, h = MODE_HEIGHT;
    p.fill(ArtPalette::NIGHT);
    const char* names[3] = {"壹  林间结界", "贰  地下车站", "叁  熔岩深处"};
    // Three floors in slanted bands above the title. Each band's name sits in its
    // top-left corner; the route keeps to the rest of the band and crosses into
    // the next band right of the name, so no node or line touches the lettering.
    const double band = h * 0.26;
    // The two lists run in parallel, one entry per stop, and the route is drawn through them in
    // the order they are filled. Each floor adds three stops and then its boss, so the bosses are
    // entries 3, 7 and 11.
    std::vector<Vec2d> nodes;
    std::vector<bool> bosses;
    for (int k = 0; k < 3; ++k) {
        Rng floor_rng(rng.next_u64());
        const PixelBuffer floor = k == 0   ? StageArt::forest(studio, floor_rng)
                                  : k == 1 ? StageArt::station(studio, floor_rng)
                                           : StageArt::volcano(studio, floor_rng);
        PixelBuffer strip(MODE_WIDTH, MODE_HEIGHT);
        const double top = h * 0.02 + band * k, bottom = top + band;
        // The stage is painted 40 pixels beyond the band at top and bottom because the clip below
        // slants 30 pixels past it on either side. The lower edge of one strip has the same end
        // points as the upper edge of the next, so the strips join without a gap.
        Montage::cover(studio, strip, floor, {0.0, top - 40.0, w, bottom - top + 80.0});
        Montage::clip_to(studio, strip,
                         {{0.0, top + 30.0}, {w, top - 30.0}, {w, bottom - 30.0}, {0.0, bottom + 30.0}});
        p.composite(strip);
        const double xs[3] = {0.72, 0.3, 0.66};
        for (int i = 0; i < 3; ++i) {
            nodes.push_back({w * xs[i] + rng.randf_range(-14.0, 14.0), top + band * (0.4 + 0.2 * i)});
            bosses.push_back(false);
        }
        // On the first two floors the boss sits at the border: at 0.44 w the slanted line is at
        // bottom + 30 - 60 * 0.44, or bottom + 3.6, and the node is at bottom - 4. The last floor
        // has no next band, so its boss stays inside at 96 percent of the height.
        nodes.push_back({w * 0.44, k < 2 ? bottom - 4.0 : top + band * 0.96});
        bosses.push_back(true);
    }
    // This is a second pass because each strip reaches up to the border above it. If the lines
    // were drawn while the strips were being laid, the next strip would cover their lower half.
    for (int k = 0; k < 3; ++k) {
        const double top = h * 0.02 + band * k, bottom = top + band;
        studio.draw(p, [&](Canvas& c) {
            c.draw_line({0.0, bottom + 30.0}, {w, bottom - 30.0}, Color::hex("dec694"), 3.0);
        });
        // The floor's name on a dark ribbon in the band's corner.
        PixelBuffer label = studio.layer_like(p, [&](Canvas& c) {
            TextLook look;
            look.color = Color::hex("f4e6c4");
            look.outline = 4.0;
            look.outline_color = ArtPalette::INK;
            // The ribbon is sized from the measured text, so longer names still fit. For a width
            // of 200 the name is centred at x 128, starting 28 pixels in, and the ribbon's right
            // end slants from 258 at the top to 238 at the bottom.
            const double size = 34.0, width = ArtText::width(names[k], size, look);
            const Vec2d at{28.0 + width * 0.5, top + 84.0};
            c.draw_polygon(std::vector<Vec2d>{{0.0, at.y - 40.0},
                                              {at.x + width * 0.5 + 30.0, at.y - 40.0},
                                              {at.x + width * 0.5 + 10.0, at.y + 14.0},
                                              {0.0, at.y + 14.0}},
                           ArtPalette::NIGHT.with_alpha(0.72));
            c.draw_line({0.0, at.y + 14.0}, {at.x + width * 0.5 + 10.0, at.y + 14.0}, Color::hex("dec694"),
                        2.0);
            ArtText::draw(c, names[k], at, size, look);
        });
        p.composite(label);
    }
    // The route: three stops a floor and the floor's boss at its gate.
    PixelBuffer route = studio.layer_like(p, [&](Canvas& c) {
        // The line is drawn first and each node's dark disc then covers the part running through
        // it, leaving the rings empty inside.
        c.draw_polyline(nodes, Color::hex("dec694").with_alpha(0.85), 5.0);
        for (size_t i = 0; i < nodes.size(); ++i) {
            const double r = bosses[i] ? 26.0 : 16.0;
            c.draw_disc(nodes[i], r, ArtPalette::NIGHT);
            c.draw_ring(nodes[i], r, bosses[i] ? Color::hex("f3978f") : Color::hex("91cfff"), 4.0);
            if (bosses[i]) {
                c.draw_polygon(Path::star(nodes[i], 12.0, 5.0, 4), Color::hex("f3978f"));
            }
        }
    });
    p.add_light(PixelEffects::blurred(route, 8.0), 0.7);
    p.composite(route);
    PixelEffects::linear_gradient(
        p, {0.0, h * 0.8}, {0.0, h},
        {{0.0, ArtPalette::NIGHT.with_alpha(0.0)}, {1.0, ArtPalette::NIGHT.with_alpha(0.95)}});
    Montage::title(studio, p, "缇岚研修", {w * 0.5, h - 70.0}, 100.0, Color::white(), Color::hex("b379e3"));
    PixelEffects::vignette(p, 0.3, ArtPalette::NIGHT);
    return p;
}

PixelBuffer MenuArt::meme_entrance(Studio& studio, Rng& rng) {
    PixelBuffer p(MODE_WIDTH, MODE_HEIGHT);
    const double w = MODE_WIDTH, h = MODE_HEIGHT;
    Rng floor_rng(rng.next_u64());
    Montage::cover(studio, p, StageArt::meme_ring(studio, floor_rng), {0.0, 0.0, w, h});
    PixelEffects::radial_gradient(
        p, {w * 0.5, h * 0.45}, {w, h * 0.7},
        {{0.0, Color{1.0f, 0.85f, 0.6f, 0.15f}}, {1.0, ArtPalette::NIGHT.with_alpha(0.6)}});
    // index is the character number used by MemeArt, and at is the place in picture pixels given
    // as x, y, width and height. Spots are painted in list order, so a later one covers an earlier
    // one where they overlap.
    struct Spot {
        int index;
        Rect2 at;
    };
    const Spot spots[6] = {{0, {40, 110, 210, 246}},  {1, {330, 160, 250, 145}}, {2, {16, 410, 180, 180}},
                           {3, {419, 410, 180, 180}}, {4, {395, 590, 150, 225}}, {5, {70, 640, 240, 160}}};
    for (const Spot& s : spots) {
        Rng r(rng.next_u64());
        const PixelBuffer sprite = MemeArt::sprite(studio, r, s.index);
        // The shadow goes down before its sprite and is centred 6 pixels above the lower edge of
        // the spot, so the feet overlap it. For the first spot, 40, 110, 210, 246, it is centred
        // at 145, 350 and reaches 84 pixels to either side.
        PixelBuffer shadow(MODE_WIDTH, MODE_HEIGHT);
        studio.draw(shadow, [&](Canvas& c) {
            c.draw_polygon(
                Path::ellipse({s.at.center().x, s.at.end().y - 6.0}, {s.at.size.x * 0.4, 14.0}, 24),
                ArtPalette::INK.with_alpha(0.4));
        });
        p.composite(shadow);
        // The medallion's radius comes from the width alone, so these two spots have to stay
        // square; 180 by 180 gives a radius of 90.
        if (s.index == 2 || s.index == 3) {
            // The two badge characters are drawn as discs in battle.
            Montage::medallion(studio, p, sprite, s.at.center(), s.at.size.x * 0.5,
                               Color::hex(s.index == 2 ? "93d65c" : "ffc94a"));
        } else {
            studio.place(p, sprite, s.at);
        }
    }
    // "VS" on a badge of its own, which covers the seal painted on the mat.
    vs_badge(studio, p, {w * 0.5, h * 0.5}, 100.0, Color::hex("e95772"), Color::hex("86cdff"),
             Color::hex("ffe08a"), true);
    PixelEffects::linear_gradient(
        p, {0.0, h * 0.8}, {0.0, h},
        {{0.0, ArtPalette::NIGHT.with_alpha(0.0)}, {1.0, ArtPalette::NIGHT.with_alpha(0.92)}});
    Montage::title(studio, p, "缇岚斗蛐蛐", {w * 0.5, h - 70.0}, 92.0, Color::white(), Color::hex("e95772"));
    return p;
}

PixelBuffer MenuArt::mode_poster(Studio& studio, Rng& rng) {
    // The roster screen shows the region (430, 0, 290, 300) of this poster: the moon sits there.
    PixelBuffer p(720, 960);
    const double w = 720.0, h = 960.0;
    night_sky(studio, p, rng, h * 0.8);
    // The centre 575, 150 is the middle of the region the roster screen shows, and a radius of 96
    // keeps the whole disc within it, from 479 to 671 across and 54 to 246 down. The emblem below
    // uses the same centre and has to move with the moon.
    moon(studio, p, {575.0, 150.0}, 96.0);
    clouds(studio, p, rng, 170.0, 300.0, Color{0.06f, 0.09f, 0.2f, 0.8f});
    Backdrop::emblem(studio, p, FighterLooks::of("quorvath"), {575.0, 150.0}, 130.0, 0.35);
    // Three of the roster behind, the two fixed fighters in front between them: the
    // rows sit far enough apart that every head shows whole.
    struct Member {
        const char* id;
        Vec2d head;
        double scale;
        double turn;
        bool back;
    };
    // List order is paint order, so the back row must come first. The front heads stand midway
    // between those behind, 236 between 112 and 360 and 484 between 360 and 608, and about 190
    // pixels lower. Turns are positive on the left and negative on the right, which faces the
    // group inwards.
    const Member members[5] = {{"ilvane", {112.0, 452.0}, 0.6, 0.25, true},
                               {"kestrin", {360.0, 430.0}, 0.6, 0.0, true},
                               {"jaxtel", {608.0, 452.0}, 0.6, -0.25, true},
                               {"veyl", {236.0, 640.0}, 0.74, 0.22, false},
                               {"morrak", {484.0, 640.0}, 0.74, -0.22, false}};
    for (const Member& m : members) {
        // back decides two things at once: those figures get resting arms here and a navy tint
        // below that sets them behind the front pair.
        PixelBuffer figure = bust(studio, m.id, 720, 960, m.head, m.scale, 0.0, m.turn, m.back);
        if (m.back) {
            PixelEffects::tint(figure, ArtPalette::NAVY, 0.4);
        }
        Backdrop::aura(p, figure, FighterLooks::of(m.id).accent, 16.0, 0.4);
        p.composite(figure);
    }
    PixelEffects::linear_gradient(p, {0.0, h * 0.7}, {0.0, h},
                                  {{0.0, ArtPalette::NIGHT.with_alpha(0.0)}, {1.0, ArtPalette::NIGHT}});
    Montage::title(studio, p, "无主结界", {w * 0.5, h - 80.0}, 90.0, Color::white(), Color::hex("6652c4"));
    return p;
}

PixelBuffer MenuArt::veyl_card(Studio& studio, Rng& rng) {
    PixelBuffer p(CARD_WIDTH, CARD_HEIGHT);
    const FighterLook look = FighterLooks::of("veyl");
    // The backdrop and both orbs are handed the same rng in turn, without child generators, so a
    // change in how many values one uses can alter the next.
    Backdrop::paint(studio, p, look, rng, {600.0, 200.0}, 1.1);
    TechniqueArt::orb(studio, p, {250.0, 210.0}, 90.0, "blue", rng);
    TechniqueArt::orb(studio, p, {880.0, 330.0}, 70.0, "red", rng);
    // The figure is painted after the orbs and at card size, so it stands in front of them. No
    // turn is given, unlike in face_off and the poster.
    const PixelBuffer figure = bust(studio, "veyl", CARD_WIDTH, CARD_HEIGHT, {600.0, 230.0}, 1.2, 0.03);
    Backdrop::aura(p, figure, look.accent, 22.0, 0.6);
    p.composite(figure);
    PixelEffects::vignette(p, 0.4, ArtPalette::NIGHT);
    return p;
}

PixelBuffer MenuArt::jaxtel_card(Studio& studio, Rng& rng) {
    PixelBuffer p(CARD_WIDTH, CARD_HEIGHT);
    const FighterLook look = FighterLooks::of("jaxtel");
    Backdrop::paint(studio, p, look, rng, {560.0, 200.0}, 1.1);
    PixelBuffer machine = studio.layer_like(p, [&](Canvas& c) {
        // The move is set before the scale, so 240, 250 is a position in card pixels and is not
        // multiplied by 170. The transform belongs to this layer's canvas, so the coins and the
        // figure are not affected.
        c.translate({240.0, 250.0});
        c.scale(170.0);
        c.rotate(-0.1);
        EmblemPainter::draw(c, look, Emblem::SLOTS);
    });
    p.add_light(PixelEffects::blurred(PixelEffects::silhouette(machine, look.mark), 16.0), 0.7);
    p.composite(machine);
    PixelBuffer coins = studio.layer_like(p, [&](Canvas& c) {
        // Coins are strewn over most of the card without regard to the figure, which is composited
        // later and hides those behind it. The random second radius, 0.35 to 1 times the first,
        // makes them look tipped at different angles.
        for (int i = 0; i < 22; ++i) {
            const Vec2d at{rng.randf_range(60.0, 920.0), rng.randf_range(40.0, 520.0)};
            const double r = rng.randf_range(10.0, 20.0);
            c.draw_polygon(Path::ellipse(at, {r, r * rng.randf_range(0.35, 1.0)}, 24, rng.randf()),
                           look.mark);
            c.draw_polyline(Path::ellipse(at, {r * 0.7, r * 0.7 * 0.6}, 20),
                            look.mark.lerp(Color::white(), 0.5), 2.0, true);
        }
    });
    // The coins are blurred as they are, without a silhouette, so the light keeps both the coin
    // colour and the paler inner rims.
    p.add_light(PixelEffects::blurred(coins, 6.0), 0.6);
    p.composite(coins);
    const PixelBuffer figure = bust(studio, "jaxtel", CARD_WIDTH, CARD_HEIGHT, {620.0, 230.0}, 1.2, -0.03);
    Backdrop::aura(p, figure, look.accent, 22.0, 0.6);
    p.composite(figure);
    PixelEffects::vignette(p, 0.4, ArtPalette::NIGHT);
    return p;
}

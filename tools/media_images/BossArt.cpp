/*
 * Paints three round boss badges and one winged spirit, each returned as a new buffer with a clear
 * ground. The badges hand their colours and a face-drawing callback to a shared routine, which
 * lights the face and sets it between a coloured disc and a glowing ring. Faces are placed by
 * offsets from the badge centre, with negative y upward, and later shapes cover earlier ones. The
 * spirit instead stacks wings, motes, halo and a painted fighter, then fades the whole picture out
 * toward the bottom.
 */
#include "BossArt.h"

#include <cmath>
#include <numbers>

#include "ArtPalette.h"
#include "FighterLooks.h"
#include "FigurePainter.h"
#include "Path.h"
#include "PixelEffects.h"
#include "engine/render/Canvas.h"

namespace {
constexpr double PI = std::numbers::pi;
constexpr double S = BossArt::SIZE;
// The badge centre, (128, 128) at the present size. Face offsets are plain pixels, so changing
// SIZE would resize the disc and ring but not the faces.
const Vec2d C{S * 0.5, S * 0.5};

// The face gets a layer of its own so that shading, rim light and outline follow its silhouette
// and not the disc's. `light` steers the inner shade, while the rim light has a fixed direction
// from the other side.
PixelBuffer badge(Studio& studio, const Color& ring, const Color& inside,
                  const std::function<void(Canvas&)>& face, Vec2d light) {
    PixelBuffer base =
        studio.layer(BossArt::SIZE, BossArt::SIZE, [&](Canvas& c) { c.draw_disc(C, S * 0.47, inside); });
    PixelEffects::radial_gradient(base, C + Vec2d{0.0, -20.0}, {S * 0.5, S * 0.5},
                                  {{0.0, ring.with_alpha(0.4)}, {1.0, ring.with_alpha(0.0)}});
    // The gradient ellipse reaches 128 pixels from a point above the centre, past the disc's
    // radius of about 120, so the disc is cut out again here. This has to happen before the head
    // is added, or antlers and flames would be trimmed too.
    base.mask_by(studio.layer(BossArt::SIZE, BossArt::SIZE,
                              [&](Canvas& c) { c.draw_disc(C, S * 0.47, Color::white()); }));
    PixelBuffer head = studio.layer(BossArt::SIZE, BossArt::SIZE, face);
    PixelEffects::inner_shade(head, light, 16.0, Color{0.05f, 0.03f, 0.08f}, 0.55);
    PixelEffects::rim_light(head, {0.8, -0.5}, 5.0, ring, 0.8);
    PixelEffects::outline(head, 3.0, ArtPalette::INK);
    base.composite(head);
    // The ring goes on last and crosses whatever part of the face reaches the edge. Its radius of
    // about 120 leaves some 8 pixels up to the buffer's side for the stroke and its blur.
    PixelBuffer rim =
        studio.layer(BossArt::SIZE, BossArt::SIZE, [&](Canvas& c) { c.draw_ring(C, S * 0.47, ring, 6.0); });
    base.add_light(PixelEffects::blurred(rim, 5.0), 0.7);
    base.composite(rim);
    return base;
}

// Three nested shapes from dark to light to dark. The ink socket is 1.4 r wide to each side, so
// the space between two eyes must allow for more than `r`.
void eye(Canvas& c, Vec2d at, double r, const Color& glow) {
    c.draw_polygon(Path::ellipse(at, {r * 1.4, r}, 20), ArtPalette::INK);
    c.draw_polygon(Path::ellipse(at, {r * 0.9, r * 0.7}, 20), glow);
    c.draw_disc(at, r * 0.3, ArtPalette::INK);
}
}  // namespace

PixelBuffer BossArt::verdis(Studio& studio, Rng& rng) {
    const Color bark = Color::hex("5a4028"), moss = Color::hex("4f8a3a");
    return badge(
        studio, Color::hex("9be07a"), Color::hex("12261a"),
        [&](Canvas& c) {
            // Antler branches, a bark mask and roots for a beard.
            for (const double side : {-1.0, 1.0}) {
                // `side` mirrors the x offsets, so both antlers come from one set of points. The
                // tip at (76, -112) lies about 135 pixels from the centre, outside the disc but
                // still inside the buffer.
                std::vector<Vec2d> branch{C + Vec2d{side * 30.0, -50.0}, C + Vec2d{side * 60.0, -90.0},
                                          C + Vec2d{side * 76.0, -112.0}};
                c.draw_polygon(Path::taper(branch, 16.0, 4.0), bark);
                c.draw_polygon(
                    Path::taper({C + Vec2d{side * 56.0, -84.0}, C + Vec2d{side * 90.0, -86.0}}, 9.0, 3.0),
                    bark);
                c.draw_polygon(Path::ellipse(C + Vec2d{side * 84.0, -90.0}, {12.0, 7.0}, 12, side * 0.5),
                               moss);
            }
            c.draw_polygon(Path::smooth_loop({C + Vec2d{0, -70}, C + Vec2d{-54, -50}, C + Vec2d{-62, 10},
                                              C + Vec2d{-36, 66}, C + Vec2d{0, 80}, C + Vec2d{36, 66},
                                              C + Vec2d{62, 10}, C + Vec2d{54, -50}},
                                             6),
                           bark.lerp(Color::white(), 0.1));
            // Bark grain: six lines start at x = -40 to 40 and draw together to 0.8 of that at the
            // chin. The random part bends the middle and leaves both ends in place, so the lines
            // stay on the mask.
            for (int i = 0; i < 6; ++i) {
                const double x = -40.0 + 16.0 * i;
                c.draw_polyline(
                    Path(C + Vec2d{x, -56.0})
                        .quad(C + Vec2d{x + rng.randf_range(-8.0, 8.0), 0.0}, C + Vec2d{x * 0.8, 60.0})
                        .points(),
                    bark.lerp(Color::black(), 0.35), 2.5);
            }
            // Seven roots fan outward as they fall: the outer ones start at x = 36 to either side
            // and end at 54. Being drawn after the mask, they cover its lower edge.
            for (int i = 0; i < 7; ++i) {
                const double x = -36.0 + 12.0 * i;
                c.draw_polygon(
                    Path::taper({C + Vec2d{x, 60.0}, C + Vec2d{x * 1.2, 90.0}, C + Vec2d{x * 1.5, 112.0}},
                                8.0, 1.5),
                    bark);
            }
            eye(c, C + Vec2d{-22.0, -8.0}, 10.0, Color::hex("d8ff7a"));
            eye(c, C + Vec2d{22.0, -8.0}, 10.0, Color::hex("d8ff7a"));
            c.draw_polygon(Path::ellipse(C + Vec2d{0.0, 36.0}, {18.0, 8.0}, 16), ArtPalette::INK);
            c.draw_polygon(Path::ellipse(C + Vec2d{-40.0, -40.0}, {16.0, 9.0}, 14, 0.4), moss);
        },
        {-0.5, -0.85});
}

// Takes the rng to match the other badges but draws no number from it, so this face is the same
// each time and the caller's sequence does not move.
PixelBuffer BossArt::vesk(Studio& studio, Rng& rng) {
    const Color skin = Color::hex("9aa6b0"), patch = Color::hex("6a7a8a"), stitch = Color::hex("2a2030");
    return badge(studio, Color::hex("8fd8e0"), Color::hex("10202a"),
                 [&](Canvas& c) {
                     // A stretched face sewn together from patches, one eye larger than the other.
                     const std::vector<Vec2d> head = Path::smooth_loop(
                         {C + Vec2d{0, -84}, C + Vec2d{-70, -50}, C + Vec2d{-76, 20}, C + Vec2d{-40, 84},
                          C + Vec2d{20, 90}, C + Vec2d{70, 50}, C + Vec2d{78, -30}, C + Vec2d{50, -72}},
                         6);
                     c.draw_polygon(head, skin);
                     c.draw_polygon(std::vector<Vec2d>{C + Vec2d{-70, -40}, C + Vec2d{-6, -70},
                                                       C + Vec2d{10, 10}, C + Vec2d{-60, 40}},
                                    patch);
                     for (const auto& seam :
                          {std::vector<Vec2d>{C + Vec2d{-6, -78}, C + Vec2d{6, 10}, C + Vec2d{-10, 86}},
                           std::vector<Vec2d>{C + Vec2d{-72, 30}, C + Vec2d{10, 10}, C + Vec2d{76, 0}}}) {
                         c.draw_polyline(seam, stitch, 3.0);
                         for (size_t i = 0; i + 1 < seam.size(); ++i) {
                             // Four stitches at the fifths of each segment leave its ends free, so
                             // none lands on a bend, where the direction changes. Two segments per
                             // seam give eight stitches.
                             for (int k = 1; k < 5; ++k) {
                                 const Vec2d at = seam[i].lerp(seam[i + 1], k / 5.0);
                                 // The unit normal times 7 reaches to both sides of the seam,
                                 // making each stitch 14 pixels long at a right angle to it.
                                 const Vec2d n = (seam[i + 1] - seam[i]).normalized().orthogonal() * 7.0;
                                 c.draw_line(at - n, at + n, stitch, 2.5);
                             }
                         }
                     }
                     eye(c, C + Vec2d{-30.0, -20.0}, 9.0, Color::hex("bff4ff"));
                     eye(c, C + Vec2d{30.0, -14.0}, 15.0, Color::hex("bff4ff"));
                     // The mouth is a closed crescent: the first curve sags deeper along the lower
                     // lip, and the second returns to the starting point along the upper one.
                     c.draw_polygon(Path(C + Vec2d{-40.0, 40.0})
                                        .quad(C + Vec2d{0.0, 76.0}, C + Vec2d{44.0, 36.0})
                                        .quad(C + Vec2d{0.0, 52.0}, C + Vec2d{-40.0, 40.0})
                                        .points(),
                                    ArtPalette::INK);
                     // Each tooth is 8 wide on a step of 12, which leaves 4 pixels of the dark
                     // mouth showing between neighbours. They must follow the mouth or it would
                     // cover them.
                     for (int i = 0; i < 6; ++i) {
                         const double x = -30.0 + 12.0 * i;
                         c.draw_polygon(std::vector<Vec2d>{C + Vec2d{x, 44.0}, C + Vec2d{x + 8.0, 44.0},
                                                           C + Vec2d{x + 4.0, 54.0}},
                                        Color::hex("e8f0f0"));
                     }
                     (void)rng;
                 },
                 {-0.5, -0.85});
}

PixelBuffer BossArt::tormac(Studio& studio, Rng& rng) {
    const Color rock = Color::hex("3a2a28"), lava = Color::hex("ff7a2a");
    // Held in a variable because the crater glow is added to the finished badge.
    PixelBuffer out = badge(
        studio, Color::hex("ffab5a"), Color::hex("2a0e08"),
        [&](Canvas& c) {
            // A head like a volcano: a crater crown spilling fire, one great eye.
            c.draw_polygon(std::vector<Vec2d>{C + Vec2d{-80, 86}, C + Vec2d{-56, -40}, C + Vec2d{-30, -70},
                                              C + Vec2d{30, -70}, C + Vec2d{56, -40}, C + Vec2d{80, 86}},
                           rock);
            c.draw_polygon(Path::ellipse(C + Vec2d{0.0, -70.0}, {32.0, 10.0}, 20), lava);
            // Five flames rise from the crater in alternating colours, with lava at the even
            // places. The tips spread to 1.4 times their starting x, from 24 to about 34 at the
            // outside, and the random part sways the middle point.
            for (int i = 0; i < 5; ++i) {
                const double x = -24.0 + 12.0 * i;
                c.draw_polygon(
                    Path::taper(Path::smooth_line(
                                    {C + Vec2d{x, -72.0}, C + Vec2d{x + rng.randf_range(-10.0, 10.0), -96.0},
                                     C + Vec2d{x * 1.4, -118.0}},
                                    4),
                                12.0, 2.0),
                    i % 2 == 0 ? lava : Color::hex("ffd25a"));
            }
            for (const double side : {-1.0, 1.0}) {
                // The lava cracks go down before the eye, so its socket covers them wherever they
                // meet.
                c.draw_polygon(Path::taper(Path::smooth_line(
                                               {C + Vec2d{side * 20.0, -66.0}, C + Vec2d{side * 40.0, -20.0},
                                                C + Vec2d{side * 36.0, 40.0}},
                                               4),
                                           8.0, 3.0),
                               lava);
            }
            eye(c, C + Vec2d{0.0, 0.0}, 22.0, Color::hex("ffe08a"));
            c.draw_polygon(Path(C + Vec2d{-36.0, 50.0})
                               .quad(C + Vec2d{0.0, 70.0}, C + Vec2d{36.0, 50.0})
                               .line(C + Vec2d{30.0, 62.0})
                               .quad(C + Vec2d{0.0, 80.0}, C + Vec2d{-30.0, 62.0})
                               .points(),
                           lava);
        },
        {-0.5, -0.85});
    // Added after the ring and outline, so the light spills over them as well instead of being
    // confined to the face.
    PixelEffects::glow(out, C + Vec2d{0.0, -80.0}, 30.0, Color::hex("ffb05a"), 0.6);
    return out;
}

PixelBuffer BossArt::guardian_spirit(Studio& studio, Rng& rng) {
    const int w = 540, h = 480;
    // A local copy, so the gentle expression does not alter the look that other pictures use.
    FighterLook look = FighterLooks::of("sevra");
    look.expression = Expression::GENTLE;
    FigureShot shot;
    shot.width = w;
    shot.height = h;
    shot.frame = FigurePainter::frame_at({270.0, 170.0}, 0.92);
    PixelBuffer figure = FigurePainter::paint(studio, look, shot);
    PixelBuffer wings = studio.layer(w, h, [&](Canvas& c) {
        for (const double side : {-1.0, 1.0}) {
            for (int k = 0; k < 5; ++k) {
                // Five plumes on each side fan from steep to low: the tips drop from y = 120 at k
                // = 0 to 320 at k = 4, while opacity falls from 0.5 to 0.22.
                const std::vector<Vec2d> plume =
                    Path::taper(Path::smooth_line({{270.0 + side * 80.0, 260.0 + 10.0 * k},
                                                   {270.0 + side * (170.0 + 14.0 * k), 200.0 + 20.0 * k},
                                                   {270.0 + side * (250.0 - 6.0 * k), 120.0 + 50.0 * k}},
                                                  6),
                                36.0, 3.0);
                c.draw_polygon(plume, look.accent.with_alpha(0.5 - 0.07 * k));
            }
        }
    });
    PixelBuffer out(w, h);
    out.add_light(PixelEffects::blurred(wings, 10.0), 0.8);
    out.composite(wings);
    // The motes run on their own generator seeded from a single draw, so changing their number
    // does not shift what the caller's rng gives next.
    Rng motes(rng.next_u64());
    PixelBuffer glow(w, h);
    for (int i = 0; i < 18; ++i) {
        PixelEffects::glow(glow, {motes.randf_range(60.0, 480.0), motes.randf_range(40.0, 440.0)},
                           motes.randf_range(4.0, 9.0), look.accent, 0.9);
    }
    out.add_light(glow);
    // The halo and the figure come after the wings and motes, which puts the fighter in front. At
    // 0.9 opacity a little of the light behind still shows through.
    out.add_light(PixelEffects::blurred(PixelEffects::silhouette(figure, look.accent), 18.0), 0.7);
    out.composite(figure, 0.9);
    // The spirit thins out toward the bottom.
    for (int y = 0; y < h; ++y) {
        // Rows down to y = 300 keep full strength, y = 385 gets (470 - 385) / 170 = 0.5, and from
        // y = 470 on the picture is clear. The clamp stops the upper rows from being brightened.
        const float k = static_cast<float>(std::clamp((h - 10.0 - y) / 170.0, 0.0, 1.0));
        for (int x = 0; x < w; ++x) {
            out.at(x, y) = out.at(x, y).scaled(k);
        }
    }
    return out;
}

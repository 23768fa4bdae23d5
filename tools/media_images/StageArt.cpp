/*
 * Paints the fight floors seen from above, each built up from nothing in a new PixelBuffer and
 * returned finished. A stage starts from a flat fill, gains noise and canvas shapes, and ends with
 * a gradient or vignette that shades the whole picture. Bright details mostly go on a layer of
 * their own, which is added once blurred as a halo and then composited sharp on top. The helpers
 * and stages draw from the one Rng passed in, so adding, dropping or reordering a random call
 * changes what is painted after it.
 */
#include "StageArt.h"

#include <cmath>
#include <numbers>

#include "ArtPalette.h"
#include "ArtText.h"
#include "Noise.h"
#include "Path.h"
#include "PixelEffects.h"

namespace {
constexpr double PI = std::numbers::pi;
// The shared stage size as doubles, so that layout fractions such as W * 0.5 are not cut to whole
// pixels. meme_ring has its own size and must not use these.
constexpr double W = StageArt::WIDTH, H = StageArt::HEIGHT;

// Shifts a colour at random towards white or black by at most amount, so 0.06 means up to 6 %
// either way. It takes one number from the Rng whichever way it goes.
Color varied(const Color& base, Rng& rng, double amount) {
    const double k = rng.randf_range(-amount, amount);
    return k >= 0.0 ? base.lerp(Color::white(), k) : base.lerp(Color::black(), -k);
}

// Flagstones in staggered rows, each a little lighter or darker than the next.
void flagstones(Canvas& c, Rng& rng, const Rect2& area, Vec2d tile, const Color& base, const Color& grout,
                double vary) {
    int row = 0;
    for (double y = area.position.y; y < area.end().y; y += tile.y, ++row) {
        // Odd rows start half a tile to the left of the area, and the last tile of a row or column
        // may run past the far edge. Nothing is clipped here, so callers with a narrower area have
        // to paint over the spill.
        const double shift = (row % 2) * tile.x * 0.5;
        for (double x = area.position.x - shift; x < area.end().x; x += tile.x) {
            const double w = tile.x * (rng.chance(0.15) ? 0.5 : 1.0);
            c.draw_rect({x + 2.0, y + 2.0, w - 4.0, tile.y - 4.0}, varied(base, rng, vary));
            c.draw_rect_outline({x + 1.0, y + 1.0, w - 2.0, tile.y - 2.0}, grout, 2.0);
            if (w < tile.x) {
                // A half-width stone must move the row on by its own width. With 96 px tiles w is
                // 48, so x goes back 48 and the loop's step of 96 leaves a net 48; without this
                // there would be a gap.
                x -= tile.x - w;
            }
        }
    }
}

void cracks(Canvas& c, Rng& rng, int count, const Rect2& area, const Color& color, double length) {
    for (int i = 0; i < count; ++i) {
        // Only the starting point is held inside the area; the crack itself may wander out of it.
        Vec2d p{area.position.x + rng.randf() * area.size.x, area.position.y + rng.randf() * area.size.y};
        double a = rng.randf() * 2.0 * PI;
        std::vector<Vec2d> line{p};
        for (int k = 0; k < 6; ++k) {
            // The heading drifts by up to 0.7 rad, about 40 degrees, per step, which bends the
            // line without folding it back sharply. Six steps of 10 to 25 % make a crack 0.6 to
            // 1.5 times length, so 96 to 240 px for 160.
            a += rng.randf_range(-0.7, 0.7);
            p += Vec2d::from_angle(a) * (length * rng.randf_range(0.1, 0.25));
            line.push_back(p);
        }
        c.draw_polygon(Path::taper(line, 4.0, 0.5), color);
    }
}

// Grime and light patches from noise, laid over the floor.
void grime(PixelBuffer& p, uint64_t seed, double scale, const Color& dark, double strength) {
    const Noise n(seed);
    PixelEffects::field(p, [&](double x, double y) {
        const double v = n.fractal(x / scale, y / scale, 4);
        // Noise up to 0.45 leaves the floor as it is, and the full strength is reached near 0.905.
        // A value of 0.7 gives k = 0.55, which at a strength of 0.45 is an alpha of about 0.25.
        const double k = std::clamp((v - 0.45) * 2.2, 0.0, 1.0);
        return dark.with_alpha(strength * k);
    });
}

// Sizes are shares of r, so the seal scales as a whole. The inner ring takes its alpha from ink,
// so a faint ink of 0.28 gives it 0.196.
void seal(Canvas& c, Vec2d center, double r, const Color& left, const Color& right, const Color& ink) {
    c.draw_ring(center, r, ink, r * 0.06, 128);
    // With y pointing down, the angles from PI / 2 to 1.5 PI run from the bottom over the left
    // side to the top, and the next arc closes the circle on the right.
    c.draw_arc(center, r * 0.92, PI / 2.0, PI * 1.5, 64, left, r * 0.025);
    c.draw_arc(center, r * 0.92, -PI / 2.0, PI / 2.0, 64, right, r * 0.025);
    c.draw_ring(center, r * 0.7, ink.with_alpha(ink.a * 0.7), r * 0.02, 96);
    for (int i = 0; i < 24; ++i) {
        const Vec2d d = Vec2d::from_angle(i * PI / 12.0);
        // Ticks stand 15 degrees apart and alternate in length: for r = 250 they start at 180 and
        // end at 215 or 200.
        c.draw_line(center + d * (r * 0.72), center + d * (r * (i % 2 == 0 ? 0.86 : 0.8)), ink, r * 0.02);
    }
    for (int i = 0; i < 8; ++i) {
        const Vec2d d = Vec2d::from_angle(i * PI / 4.0 + PI / 8.0);
        c.draw_polygon(Path::star(center + d * (r * 0.5), r * 0.06, r * 0.02, 4),
                       (i < 4 ? right : left).with_alpha(0.7));
    }
}

void pillar_top(Canvas& c, Vec2d at, double r, const Color& stone) {
    // The shadow goes down first and is shifted to the lower right, as it is for rubble, canopies
    // and braziers. Keep that direction for new props, or the light will seem to come from several
    // sides.
    c.draw_disc(at + Vec2d{r * 0.25, r * 0.3}, r * 1.05, Color{0.0f, 0.0f, 0.02f, 0.5f});
    c.draw_polygon(Path::ellipse(at, {r, r}, 8, PI / 8.0), stone);
    c.draw_polygon(Path::ellipse(at, {r * 0.74, r * 0.74}, 8, PI / 8.0), stone.lerp(Color::white(), 0.12));
    c.draw_polyline(Path::ellipse(at, {r, r}, 8, PI / 8.0), stone.lerp(Color::black(), 0.4), 2.0, true);
}

void rubble(Canvas& c, Rng& rng, Vec2d at, double size, const Color& stone) {
    for (int i = 0; i < 5; ++i) {
        const Vec2d p = at + Vec2d{rng.randf_range(-size, size), rng.randf_range(-size, size) * 0.7};
        const double s = size * rng.randf_range(0.25, 0.6);
        std::vector<Vec2d> rock;
        // Corners are spread evenly and then jittered by up to 0.3 rad. Even with seven corners
        // the spacing is 0.90 rad, more than the largest relative shift of 0.6, so they keep their
        // order and the outline does not cross itself.
        const int corners = 5 + static_cast<int>(rng.randi_range(0, 2));
        for (int k = 0; k < corners; ++k) {
            rock.push_back(p + Vec2d::from_angle(k * 2.0 * PI / corners + rng.randf_range(-0.3, 0.3)) *
                                   (s * rng.randf_range(0.6, 1.0)));
        }
        // The shadow is the same outline moved by a share of the stone's own size, so small stones
        // seem to lie lower than large ones.
        c.draw_polygon(Path::moved(rock, Transform2D::translation({s * 0.2, s * 0.25})),
                       Color{0.0f, 0.0f, 0.02f, 0.45f});
        c.draw_polygon(rock, varied(stone, rng, 0.12));
        c.draw_polyline(rock, stone.lerp(Color::black(), 0.45), 1.5, true);
    }
}

void canopy(Canvas& c, Rng& rng, Vec2d at, double r, const Color& leaf) {
    c.draw_disc(at + Vec2d{r * 0.2, r * 0.28}, r * 1.05, Color{0.0f, 0.02f, 0.01f, 0.5f});
    for (int k = 0; k < 7; ++k) {
        // Seven lobes sit 0.45 r from the middle with radii of up to 0.62 r, so the foliage
        // reaches about 1.07 r, slightly beyond the radius asked for.
        const Vec2d p = at + Vec2d::from_angle(k * 2.0 * PI / 7.0 + rng.randf()) * (r * 0.45);
        c.draw_disc(p, r * rng.randf_range(0.45, 0.62), varied(leaf, rng, 0.1));
    }
    // The highlight lies to the upper left, opposite the shadow, and is drawn last so that no lobe
    // covers it.
    c.draw_disc(at + Vec2d{-r * 0.15, -r * 0.15}, r * 0.4, leaf.lerp(Color::white(), 0.12));
}
}  // namespace

PixelBuffer StageArt::courtyard(Studio& studio, Rng& rng) {
    PixelBuffer p(WIDTH, HEIGHT);
    p.fill(ArtPalette::NAVY);
    studio.draw(p, [&](Canvas& c) {
        flagstones(c, rng, {0.0, 0.0, W, H}, {96.0, 64.0}, Color{0.11f, 0.16f, 0.27f},
                   Color{0.05f, 0.07f, 0.13f}, 0.06);
        cracks(c, rng, 14, {0.0, 0.0, W, H}, Color{0.04f, 0.05f, 0.1f, 0.8f}, 160.0);
    });
    // Grime goes on before the marks are drawn, so it dulls the stone but not the seal and the
    // rings.
    grime(p, rng.next_u64(), 180.0, ArtPalette::NIGHT, 0.45);
    PixelBuffer marks = studio.layer_like(p, [&](Canvas& c) {
        seal(c, {W * 0.5, H * 0.5}, 250.0, ArtPalette::CYAN.with_alpha(0.55),
             ArtPalette::CRIMSON.with_alpha(0.55), Color{0.55f, 0.66f, 0.85f, 0.28f});
        // The two starting marks, blue near the bottom, red near the top.
        c.draw_ring({W * 0.5, H * 0.78}, 70.0, ArtPalette::CYAN.with_alpha(0.5), 5.0);
        c.draw_ring({W * 0.5, H * 0.22}, 70.0, ArtPalette::CRIMSON.with_alpha(0.5), 5.0);
        c.draw_rect_outline({14.0, 14.0, W - 28.0, H - 28.0}, ArtPalette::GOLD.with_alpha(0.35), 4.0);
        c.draw_rect_outline({28.0, 28.0, W - 56.0, H - 56.0}, ArtPalette::GOLD.with_alpha(0.18), 2.0);
    });
    // The blurred copy is added before the sharp one is laid over it, so the lines keep crisp
    // edges inside their halo.
    p.add_light(PixelEffects::blurred(marks, 10.0), 0.6);
    p.composite(marks);
    // The middle stop is fully transparent, which keeps the cool light at the centre apart from
    // the darkening at the rim.
    PixelEffects::radial_gradient(p, {W * 0.5, H * 0.45}, {W * 0.9, H * 0.75},
                                  {{0.0, Color{0.5f, 0.7f, 1.0f, 0.08f}},
                                   {0.6, Color{0.0f, 0.0f, 0.0f, 0.0f}},
                                   {1.0, ArtPalette::NIGHT.with_alpha(0.6)}});
    return p;
}

PixelBuffer StageArt::void_domain(Studio& studio, Rng& rng) {
    PixelBuffer p(WIDTH, HEIGHT);
    p.fill(Color{0.01f, 0.015f, 0.05f});
    const Vec2d c{W * 0.5, H * 0.5};
    const Noise n(rng.next_u64());
    PixelEffects::field(p, [&](double x, double y) {
        const double v = n.fractal(x / 220.0, y / 220.0, 4);
        // Three spiral arms: the angle counts three times and the distance shifts the phase by a
        // full turn about every 377 px. The factor of 3 must stay a whole number, since atan2
        // jumps by 2 PI on the left side and a fraction would show there as a seam.
        const double swirl =
            std::sin(std::atan2(y - c.y, x - c.x) * 3.0 + std::hypot(x - c.x, y - c.y) / 60.0);
        // Noise sets the base and the swirl moves it by 0.12 at most. For v = 0.6 that is 0.32
        // plus or minus 0.12, so an alpha between 0.09 and 0.20.
        const double k = std::clamp((v - 0.4) * 1.6 + swirl * 0.12, 0.0, 1.0);
        return Color{0.12f, 0.32f, 0.75f, static_cast<float>(0.45 * k)};
    });
    PixelEffects::radial_gradient(p, c, {W * 0.6, W * 0.6},
                                  {{0.0, Color{0.55f, 0.85f, 1.0f, 0.35f}},
                                   {0.35, Color{0.2f, 0.5f, 1.0f, 0.12f}},
                                   {1.0, Color{0.0f, 0.0f, 0.0f, 0.0f}}});
    PixelBuffer stars = studio.layer_like(p, [&](Canvas& cv) {
        for (int i = 0; i < 420; ++i) {
            const Vec2d at{rng.randf() * W, rng.randf() * H};
            const double s = rng.randf_range(0.6, 2.2);
            cv.draw_disc(at, s, Color{0.8f, 0.92f, 1.0f, static_cast<float>(rng.randf_range(0.35, 1.0))});
        }
        for (int i = 0; i < 14; ++i) {
            const Vec2d at{rng.randf() * W, rng.randf() * H};
            cv.draw_polygon(Path::star(at, rng.randf_range(6.0, 12.0), 1.5, 4), Color{0.9f, 0.97f, 1.0f});
        }
        // Rings grow from 120 to 470 px while alpha falls from 0.32 to 0.12 and width from 3 to
        // 1.5. More rings need gentler steps, because alpha would reach zero at k = 8.
        for (int k = 0; k < 6; ++k) {
            cv.draw_ring(c, 120.0 + 70.0 * k, ArtPalette::CYAN.with_alpha(0.32 - 0.04 * k), 3.0 - 0.3 * k,
                         160);
        }
        for (int arm = 0; arm < 4; ++arm) {
            std::vector<Vec2d> spine;
            for (int i = 0; i <= 50; ++i) {
                const double t = i / 50.0;
                // Each arm starts a quarter turn after the last and makes 1.1 turns while its
                // radius grows from 30 to 450 px.
                spine.push_back(c + Vec2d::from_angle(arm * PI / 2.0 + t * 2.2 * PI) * (30.0 + 420.0 * t));
            }
            cv.draw_polygon(Path::taper(spine, 26.0, 2.0), Color{0.45f, 0.78f, 1.0f, 0.22f});
        }
    });
    p.add_light(PixelEffects::blurred(stars, 5.0), 0.8);
    p.composite(stars);
    // Added after the rings and arms, so the bright core shines over their inner ends.
    PixelEffects::glow(p, c, 70.0, Color{0.85f, 0.96f, 1.0f}, 0.9);
    PixelEffects::vignette(p, 0.6, Color{0.0f, 0.0f, 0.02f});
    return p;
}

PixelBuffer StageArt::shrine_domain(Studio& studio, Rng& rng) {
    PixelBuffer p(WIDTH, HEIGHT);
    p.fill(Color{0.09f, 0.01f, 0.03f});
    PixelEffects::linear_gradient(p, {0.0, 0.0}, {0.0, H},
                                  {{0.0, Color{0.32f, 0.02f, 0.07f}},
                                   {0.5, Color{0.16f, 0.01f, 0.04f}},
                                   {1.0, Color{0.05f, 0.0f, 0.02f}}});
    // The rings centre a little below the middle, which leaves the top of the picture for the
    // shrine.
    const Vec2d c{W * 0.5, H * 0.56};
    PixelBuffer pool = studio.layer_like(p, [&](Canvas& cv) {
        for (int k = 0; k < 9; ++k) {
            // Radii are 52 px apart and jitter by no more than 6, so neighbouring rings cannot
            // cross. Alpha falls from 0.3 to 0.1 over the nine rings.
            cv.draw_ring(c, 60.0 + 52.0 * k + rng.randf_range(-6.0, 6.0),
                         Color{1.0f, 0.25f, 0.35f, static_cast<float>(0.3 - 0.025 * k)}, 3.0, 160);
        }
        // Cleaving scars across the ground.
        for (int i = 0; i < 26; ++i) {
            const Vec2d at{rng.randf() * W, rng.randf_range(0.25, 1.0) * H};
            // Half of the scars lean around the horizontal and half around the vertical, each
            // within 0.6 rad, which gives a cross-hatched look.
            const double a = rng.randf_range(-0.6, 0.6) + (rng.chance(0.5) ? 0.0 : PI / 2.0);
            const double len = rng.randf_range(50.0, 140.0);
            cv.draw_polygon(Path::taper({at - Vec2d::from_angle(a) * len * 0.5, at,
                                         at + Vec2d::from_angle(a) * len * 0.5},
                                        1.0, 1.0),
                            Color{1.0f, 0.35f, 0.42f, 0.5f});
            // A thin diamond over the stroke, 6 px across at the middle and pointed at both ends.
            // The corners go end, side, end, side, so the outline stays simple.
            cv.draw_polygon(
                std::vector<Vec2d>{
                    at - Vec2d::from_angle(a) * len * 0.5,
                    at + Vec2d::from_angle(a + 0.04) * 0.0 + Vec2d::from_angle(a).orthogonal() * 3.0,
                    at + Vec2d::from_angle(a) * len * 0.5, at - Vec2d::from_angle(a).orthogonal() * 3.0},
                Color{1.0f, 0.5f, 0.55f, 0.6f});
        }
    });
    p.add_light(PixelEffects::blurred(pool, 6.0), 0.7);
    p.composite(pool);
    // The shrine looming at the far edge: a gate, a roof and a wall of teeth-like posts.
    PixelBuffer shrine = studio.layer_like(p, [&](Canvas& cv) {
        // Across, the shrine is laid out mostly in shares of W, but its heights are fixed pixels,
        // so another picture height moves the ground and not the building.
        const Color ink{0.05f, 0.0f, 0.02f, 0.95f};
        cv.draw_polygon(
            std::vector<Vec2d>{
                {W * 0.12, 210.0}, {W * 0.5, 120.0}, {W * 0.88, 210.0}, {W * 0.82, 230.0}, {W * 0.18, 230.0}},
            ink);
        cv.draw_rect({W * 0.24, 228.0, W * 0.52, 90.0}, ink);
        for (int i = 0; i < 11; ++i) {
            // The teeth hang from y = 318, the lower edge of the hall (228 + 90), and their left
            // corners run from 0.26 W to 0.74 W, within the hall's 0.24 W to 0.76 W.
            const double x = W * 0.26 + i * W * 0.048;
            cv.draw_polygon(std::vector<Vec2d>{{x, 318.0}, {x + 14.0, 318.0}, {x + 7.0, 352.0}}, ink);
        }
        cv.draw_polygon(
            std::vector<Vec2d>{{W * 0.02, 40.0}, {W * 0.98, 40.0}, {W * 0.94, 70.0}, {W * 0.06, 70.0}}, ink);
        cv.draw_rect({W * 0.08, 96.0, W * 0.84, 22.0}, ink);
        cv.draw_rect({W * 0.14, 60.0, 30.0, 360.0}, ink);
        cv.draw_rect({W * 0.86 - 30.0, 60.0, 30.0, 360.0}, ink);
        cv.draw_polygon(Path::ellipse({W * 0.5, 270.0}, {26.0, 26.0}, 24), Color{1.0f, 0.3f, 0.4f, 0.9f});
    });
    // Composited without a blurred light pass, because the ink is a dark silhouette meant to hide
    // the rings behind it.
    p.composite(shrine);
    // Shares its centre with the disc drawn inside the hall above; move the two together.
    PixelEffects::glow(p, {W * 0.5, 270.0}, 40.0, Color{1.0f, 0.4f, 0.45f}, 0.8);
    PixelEffects::radial_gradient(
        p, c, {W * 0.7, H * 0.6},
        {{0.0, Color{0.9f, 0.2f, 0.3f, 0.18f}}, {1.0, Color{0.0f, 0.0f, 0.0f, 0.0f}}});
    PixelEffects::vignette(p, 0.55, Color{0.02f, 0.0f, 0.01f});
    return p;
}

PixelBuffer StageArt::ruins(Studio& studio, Rng& rng) {
    PixelBuffer p(WIDTH, HEIGHT);
    p.fill(Color{0.09f, 0.11f, 0.14f});
    const Color stone{0.2f, 0.22f, 0.27f};
    studio.draw(p, [&](Canvas& c) {
        flagstones(c, rng, {0.0, 0.0, W, H}, {150.0, 110.0}, Color{0.17f, 0.19f, 0.24f},
                   Color{0.06f, 0.07f, 0.1f}, 0.08);
        cracks(c, rng, 26, {0.0, 0.0, W, H}, Color{0.04f, 0.05f, 0.07f, 0.85f}, 220.0);
    });
    grime(p, rng.next_u64(), 140.0, Color{0.03f, 0.04f, 0.05f}, 0.55);
    // Moss in the seams.
    const Noise moss(rng.next_u64());
    PixelEffects::field(p, [&](double x, double y) {
        const double v = moss.fractal(x / 90.0, y / 90.0, 3);
        // Moss begins where the noise passes 0.62 and is capped at an alpha of 0.5, reached near
        // 0.787, so the stone still shows through.
        return Color{0.2f, 0.36f, 0.22f, static_cast<float>(std::clamp((v - 0.62) * 3.0, 0.0, 0.5))};
    });
    studio.draw(p, [&](Canvas& c) {
        // The broken ring of the old arena and the rubble around the playable ground.
        c.draw_ring({W * 0.5, H * 0.5}, 330.0, Color{0.35f, 0.32f, 0.45f, 0.4f}, 10.0, 128);
        for (int i = 0; i < 12; ++i) {
            const double a = i * PI / 6.0 + 0.2;
            // Twelve pillars stand 30 degrees apart on an ellipse of 350 by 470 px, taller than
            // wide like the floor. The 0.2 rad offset keeps them off the exact axes.
            pillar_top(c, Vec2d{W * 0.5, H * 0.5} + Vec2d{std::cos(a) * 350.0, std::sin(a) * 470.0}, 30.0,
                       stone);
        }
        for (int i = 0; i < 14; ++i) {
            const double a = rng.randf() * 2.0 * PI;
            // Random angles on a wider ellipse of 390 by 520 px scatter the heaps along the outer
            // side of the pillars and leave the middle open.
            rubble(c, rng, Vec2d{W * 0.5, H * 0.5} + Vec2d{std::cos(a) * 390.0, std::sin(a) * 520.0}, 44.0,
                   stone);
        }
        // A fallen column across one corner.
        c.save();
        // Moving first and turning second makes the column rotate by 0.5 rad about its own middle,
        // so the shapes below can use coordinates centred on zero.
        c.translate({W * 0.16, H * 0.1});
        c.rotate(0.5);
        c.draw_rect({-150.0, -26.0, 300.0, 52.0}, stone.lerp(Color::white(), 0.08));
        for (int k = 0; k < 5; ++k) {
            c.draw_line({-150.0 + 60.0 * k, -26.0}, {-150.0 + 60.0 * k, 26.0},
                        stone.lerp(Color::black(), 0.4), 2.0);
        }
        c.restore();
    });
    // The arena's old seal, faint violet, and four braziers lighting the ring.
    PixelBuffer sigil = studio.layer_like(p, [&](Canvas& c) {
        const Vec2d mid{W * 0.5, H * 0.5};
        const Color lilac{0.76f, 0.72f, 1.0f, 0.4f};
        c.draw_ring(mid, 120.0, lilac, 4.0, 96);
        c.draw_ring(mid, 96.0, lilac.with_alpha(0.25), 2.0, 96);
        c.draw_polygon(Path::star(mid, 84.0, 30.0, 8, 0.0), lilac.with_alpha(0.12));
        // The same arguments as the filled star above, so the outline follows its edge; change
        // both together.
        c.draw_polyline(Path::star(mid, 84.0, 30.0, 8, 0.0), lilac, 2.0, true);
        for (int i = 0; i < 24; ++i) {
            const Vec2d d = Vec2d::from_angle(i * PI / 12.0);
            // Ticks begin just outside the 120 px ring, and each third one is longer, ending at
            // 146 instead of 136.
            c.draw_line(mid + d * 124.0, mid + d * (i % 3 == 0 ? 146.0 : 136.0), lilac, 3.0);
        }
    });
    p.add_light(PixelEffects::blurred(sigil, 8.0), 0.6);
    p.composite(sigil);
    for (int i = 0; i < 4; ++i) {
        const double a = PI / 4.0 + i * PI / 2.0;
        // The braziers stand on the diagonals, about 212 px across and 283 px down from the
        // centre, inside the ellipse of pillars.
        const Vec2d at = Vec2d{W * 0.5, H * 0.5} + Vec2d{std::cos(a) * 300.0, std::sin(a) * 400.0};
        // The wide, weak glow comes before the bowl so that it lights the ground; the small,
        // strong one after it lies over the flame.
        PixelEffects::glow(p, at, 130.0, Color{1.0f, 0.62f, 0.3f}, 0.22);
        studio.draw(p, [&](Canvas& c) {
            c.draw_disc(at + Vec2d{6.0, 8.0}, 30.0, Color{0.0f, 0.0f, 0.02f, 0.5f});
            c.draw_disc(at, 28.0, stone.lerp(Color::black(), 0.2));
            c.draw_ring(at, 28.0, stone.lerp(Color::white(), 0.15), 4.0);
            c.draw_disc(at, 18.0, Color{1.0f, 0.55f, 0.2f});
            c.draw_polygon(Path::star(at, 16.0, 7.0, 5, rng.randf()), Color{1.0f, 0.9f, 0.5f});
        });
        PixelEffects::glow(p, at, 26.0, Color{1.0f, 0.8f, 0.45f}, 0.6);
    }
    PixelEffects::radial_gradient(p, {W * 0.5, H * 0.5}, {W * 0.75, H * 0.68},
                                  {{0.0, Color{0.75f, 0.72f, 1.0f, 0.06f}},
                                   {0.7, Color{0.0f, 0.0f, 0.0f, 0.0f}},
                                   {1.0, ArtPalette::NIGHT.with_alpha(0.7)}});
    return p;
}

PixelBuffer StageArt::forest(Studio& studio, Rng& rng) {
    PixelBuffer p(WIDTH, HEIGHT);
    p.fill(Color{0.07f, 0.13f, 0.1f});
    const Noise n(rng.next_u64());
    PixelEffects::field(p, [&](double x, double y) {
        const double v = n.fractal(x / 120.0, y / 120.0, 4);
        return Color{0.16f, 0.26f, 0.14f, static_cast<float>(std::clamp((v - 0.35) * 1.5, 0.0, 0.8))};
    });
    studio.draw(p, [&](Canvas& c) {
        // A trodden path winding through the middle.
        std::vector<Vec2d> path;
        for (int i = 0; i <= 20; ++i) {
            const double t = i / 20.0;
            // The path runs from 40 px above the picture to 40 px below it, so its ends stay out
            // of sight. Halfway down, sin(2.5) = 0.6 puts it 72 px right of the centre.
            path.push_back({W * 0.5 + std::sin(t * 5.0) * 120.0, -40.0 + t * (H + 80.0)});
        }
        c.draw_polygon(Path::taper(path, 190.0, 170.0), Color{0.2f, 0.18f, 0.12f, 0.55f});
        for (int i = 0; i < 60; ++i) {
            const Vec2d at{rng.randf() * W, rng.randf() * H};
            c.draw_polygon(
                Path::ellipse(at, {rng.randf_range(3.0, 8.0), rng.randf_range(2.0, 5.0)}, 10, rng.randf()),
                Color{0.3f, 0.42f, 0.2f, 0.7f});
        }
        for (int i = 0; i < 26; ++i) {
            const double side = i % 2 == 0 ? -1.0 : 1.0;
            // Trees alternate between the sides, with centres from 40 px outside the picture to
            // 110 px inside. With the largest radius of 105 the leaves reach about 222 px in,
            // which leaves the middle clear.
            const Vec2d at{side < 0 ? rng.randf_range(-40.0, 110.0) : W - rng.randf_range(-40.0, 110.0),
                           rng.randf() * H};
            canopy(c, rng, at, rng.randf_range(60.0, 105.0), Color{0.09f, 0.25f, 0.14f});
        }
    });
    // The barrier: a faint violet rim around the floor.
    PixelBuffer barrier = studio.layer_like(p, [&](Canvas& c) {
        c.draw_rect_outline({30.0, 30.0, W - 60.0, H - 60.0}, Color{0.72f, 0.55f, 1.0f, 0.55f}, 6.0);
        for (int i = 0; i < 40; ++i) {
            const Vec2d at{rng.randf() * W, rng.randf() * H};
            // The small lights share the barrier's layer, so they get the same blurred halo when
            // it is added below.
            c.draw_disc(at, rng.randf_range(1.5, 3.0), Color{0.85f, 1.0f, 0.6f, 0.8f});
        }
    });
    p.add_light(PixelEffects::blurred(barrier, 12.0), 0.9);
    p.composite(barrier);
    PixelEffects::vignette(p, 0.55, Color{0.0f, 0.03f, 0.02f});
    return p;
}

PixelBuffer StageArt::station(Studio& studio, Rng& rng) {
    PixelBuffer p(WIDTH, HEIGHT);
    p.fill(Color{0.12f, 0.13f, 0.16f});
    studio.draw(p, [&](Canvas& c) {
        // Odd rows begin at 124 instead of 150 and others overrun on the right; the track beds
        // drawn next cover that spill, so the tiles must come first.
        flagstones(c, rng, {150.0, 0.0, W - 300.0, H}, {52.0, 52.0}, Color{0.24f, 0.26f, 0.3f},
                   Color{0.13f, 0.14f, 0.17f}, 0.05);
        for (const double side : {-1.0, 1.0}) {
            const double x0 = side < 0 ? 0.0 : W - 150.0;
            c.draw_rect({x0, 0.0, 150.0, H}, Color{0.05f, 0.05f, 0.07f});
            // Starts above the picture so that the top sleeper is cut off and the track seems to
            // run on. The rails follow afterwards because they lie on the sleepers.
            for (double y = -10.0; y < H; y += 38.0) {
                c.draw_rect({x0 + 18.0, y, 114.0, 14.0}, Color{0.22f, 0.16f, 0.12f});
            }
            c.draw_rect({x0 + 40.0, 0.0, 8.0, H}, Color{0.55f, 0.58f, 0.62f});
            c.draw_rect({x0 + 102.0, 0.0, 8.0, H}, Color{0.55f, 0.58f, 0.62f});
            // The yellow tactile strip along the platform edge.
            const double strip = side < 0 ? 150.0 : W - 182.0;
            c.draw_rect({strip, 0.0, 32.0, H}, Color{0.85f, 0.68f, 0.16f});
            for (double y = 6.0; y < H; y += 16.0) {
                for (int k = 0; k < 3; ++k) {
                    // Three studs across at 7, 16 and 25 px keep equal margins in the 32 px strip.
                    c.draw_disc({strip + 7.0 + 9.0 * k, y}, 2.5, Color{0.62f, 0.48f, 0.1f});
                }
            }
        }
        for (int i = 0; i < 3; ++i) {
            const double y = H * (0.2 + 0.3 * i);
            for (const double x : {W * 0.3, W * 0.7}) {
                c.draw_rect({x - 34.0 + 8.0, y - 34.0 + 10.0, 68.0, 68.0}, Color{0.0f, 0.0f, 0.02f, 0.45f});
                c.draw_rect({x - 34.0, y - 34.0, 68.0, 68.0}, Color{0.32f, 0.34f, 0.38f});
                c.draw_rect({x - 26.0, y - 26.0, 52.0, 52.0}, Color{0.38f, 0.4f, 0.45f});
            }
        }
        cracks(c, rng, 10, {160.0, 0.0, W - 320.0, H}, Color{0.06f, 0.06f, 0.08f, 0.7f}, 120.0);
    });
    grime(p, rng.next_u64(), 110.0, Color{0.04f, 0.04f, 0.05f}, 0.5);
    for (int i = 0; i < 4; ++i) {
        // Four soft pools of light down the middle, at 0.12, 0.38, 0.64 and 0.90 of the height,
        // added after the grime so that dirt does not dim them.
        PixelEffects::glow(p, {W * 0.5, H * (0.12 + 0.26 * i)}, 120.0, Color{0.9f, 0.95f, 1.0f}, 0.12);
    }
    PixelEffects::vignette(p, 0.5, Color{0.0f, 0.0f, 0.02f});
    return p;
}

PixelBuffer StageArt::volcano(Studio& studio, Rng& rng) {
    PixelBuffer p(WIDTH, HEIGHT);
    p.fill(Color{0.08f, 0.05f, 0.05f});
    const Noise n(rng.next_u64());
    PixelEffects::field(p, [&](double x, double y) {
        const double v = n.fractal(x / 100.0, y / 100.0, 4);
        return Color{0.18f, 0.12f, 0.11f, static_cast<float>(std::clamp((v - 0.3) * 1.4, 0.0, 0.9))};
    });
    const Noise cells(rng.next_u64());
    // The seams get a buffer of their own because they are used twice, blurred as light and sharp
    // as lava.
    PixelBuffer lava(WIDTH, HEIGHT);
    PixelEffects::field(lava, [&](double x, double y) {
        // Glowing seams along the edges of basalt cells.
        const double d = cells.cells(x / 130.0, y / 130.0);
        const double d2 = cells.cells(x / 130.0 + 0.07, y / 130.0 + 0.05);
        const double edge = std::fabs(d - d2);
        // The first factor leaves a line only where two samples about 11 px apart differ by less
        // than 0.025; the second drops places where d is 0.25 or less. For d = 0.5 and d2 = 0.49
        // it is 0.6 * 0.75 = 0.45, an alpha of about 0.4.
        const double k = std::clamp(1.0 - edge * 40.0, 0.0, 1.0) * std::clamp((d - 0.25) * 3.0, 0.0, 1.0);
        return Color{1.0f, 0.42f, 0.1f, static_cast<float>(k * 0.9)};
    });
    p.add_light(PixelEffects::blurred(lava, 8.0), 0.9);
    p.composite(lava);
    studio.draw(p, [&](Canvas& c) {
        for (const double side : {-1.0, 1.0}) {
            std::vector<Vec2d> river;
            for (int i = 0; i <= 24; ++i) {
                const double t = i / 24.0;
                river.push_back(
                    {(side < 0 ? 40.0 : W - 40.0) + std::sin(t * 7.0 + side) * 30.0, -30.0 + t * (H + 60.0)});
            }
            c.draw_polygon(Path::taper(river, 70.0, 60.0), Color{1.0f, 0.45f, 0.12f});
            // A narrower, brighter core along the same points, which has to follow the orange body
            // to stay visible.
            c.draw_polygon(Path::taper(river, 30.0, 24.0), Color{1.0f, 0.86f, 0.42f});
        }
        for (int i = 0; i < 10; ++i) {
            rubble(c, rng, {rng.randf_range(120.0, W - 120.0), rng.randf() * H}, 26.0,
                   Color{0.16f, 0.11f, 0.1f});
        }
    });
    PixelBuffer embers = studio.layer_like(p, [&](Canvas& c) {
        for (int i = 0; i < 70; ++i) {
            c.draw_disc({rng.randf() * W, rng.randf() * H}, rng.randf_range(1.0, 2.6),
                        Color{1.0f, 0.7f, 0.3f, 0.9f});
        }
    });
    // Sparks are added after the rivers and the rubble, so they float above both.
    p.add_light(PixelEffects::blurred(embers, 4.0), 1.0);
    p.composite(embers);
    PixelEffects::vignette(p, 0.55, Color{0.03f, 0.0f, 0.0f});
    return p;
}

PixelBuffer StageArt::meme_ring(Studio& studio, Rng& rng) {
    PixelBuffer p(720, 820);
    // This floor has its own size, so its layout uses these instead of the file-wide W and H.
    const double w = 720.0, h = 820.0;
    p.fill(Color{0.36f, 0.2f, 0.12f});
    studio.draw(p, [&](Canvas& c) {
        // Warm planks, then a painted mat with a ring and a seal in the middle.
        for (double x = 0.0; x < w; x += 60.0) {
            // Planks are 58 px wide on a 60 px step, so the darker fill shows through as a 2 px
            // joint.
            c.draw_rect({x + 1.0, 0.0, 58.0, h}, varied(Color{0.52f, 0.32f, 0.18f}, rng, 0.08));
            for (int k = 0; k < 3; ++k) {
                const double y = rng.randf() * h;
                c.draw_polyline(Path(Vec2d{x + 10.0, y}).quad({x + 30.0, y + 12.0}, {x + 50.0, y}).points(),
                                Color{0.38f, 0.22f, 0.12f, 0.7f}, 2.0);
            }
        }
        const Rect2 mat{54.0, 60.0, w - 108.0, h - 120.0};
        // The gold shape is 8 px larger on each side, and the blue mat drawn over it leaves that
        // much as a border.
        c.draw_polygon(Canvas::rounded_rect_points(mat.grown(8.0), 30.0), Color{0.98f, 0.85f, 0.55f});
        c.draw_polygon(Canvas::rounded_rect_points(mat, 26.0), Color{0.12f, 0.2f, 0.36f});
        c.draw_polyline(Canvas::rounded_rect_points(mat.grown(-18.0), 18.0), Color{1.0f, 0.85f, 0.5f, 0.8f},
                        4.0, true);
        for (int i = 0; i < 14; ++i) {
            const double t = i / 14.0;
            const Vec2d at = Vec2d{mat.position.x + 40.0 + t * (mat.size.x - 80.0), mat.position.y + 40.0};
            c.draw_polygon(Path::star(at, 9.0, 4.0, 5), Color{1.0f, 0.85f, 0.5f, 0.7f});
            // The lower row repeats the upper one, shifted by the mat's height less 80 px, so both
            // keep 40 px from their edge: y = 100 and y = 720.
            c.draw_polygon(Path::star(at + Vec2d{0.0, mat.size.y - 80.0}, 9.0, 4.0, 5),
                           Color{1.0f, 0.85f, 0.5f, 0.7f});
        }
        const Vec2d mid = mat.center();
        c.draw_ring(mid, 210.0, Color{0.95f, 0.42f, 0.5f, 0.8f}, 10.0);
        c.draw_ring(mid, 186.0, Color{0.42f, 0.72f, 1.0f, 0.6f}, 4.0);
        c.draw_line({mat.position.x + 20.0, mid.y}, {mat.end().x - 20.0, mid.y},
                    Color{1.0f, 1.0f, 1.0f, 0.25f}, 4.0);
        c.draw_disc(mid, 84.0, Color{0.95f, 0.42f, 0.5f, 0.25f});
        TextLook seal;
        seal.brush = true;
        seal.color = Color{1.0f, 0.88f, 0.6f, 0.55f};
        // Drawn last on the mat, over the tinted disc, and translucent so that the disc and the
        // centre line show through the strokes.
        ArtText::draw(c, "斗", mid + Vec2d{0.0, 40.0}, 120.0, seal);
    });
    PixelEffects::vignette(p, 0.5, Color{0.06f, 0.03f, 0.02f});
    return p;
}

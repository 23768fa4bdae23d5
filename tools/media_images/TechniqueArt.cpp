/*
 * Builds glowing effect sprites from flat shapes. Each painter draws its shape on a clear layer
 * the size of the picture, adds a blurred copy of that layer as light, then composites the sharp
 * layer over it. The three orb painters are shared by the fixed-size sprites and by orb, which
 * picks one by name and can paint into a larger scene. Variation comes from the Rng passed in and
 * is drawn in painting order, so adding, removing or moving a random draw changes the rest of the
 * sprite and whatever uses the same generator next.
 */
#include "TechniqueArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "ArtPalette.h"
#include "EmblemPainter.h"
#include "Path.h"
#include "PixelEffects.h"

namespace {
constexpr double PI = std::numbers::pi;

// A spiral arm from near the centre out to `reach`, turning `turns` times.
std::vector<Vec2d> spiral(Vec2d c, double start, double reach, double angle, double turns, int steps = 40) {
    std::vector<Vec2d> out;
    // Both ends are included, so 40 steps give 41 points; steps must be above zero because it
    // divides. The radius grows evenly, and a negative `turns` winds the arm the other way: -0.62
    // sweeps about 223 degrees backwards.
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double r = start + (reach - start) * t;
        out.push_back(c + Vec2d::from_angle(angle + turns * 2.0 * PI * t) * r);
    }
    return out;
}

// A jagged bolt from `from` toward `to`, with `kinks` bends.
std::vector<Vec2d> bolt(Rng& rng, Vec2d from, Vec2d to, int kinks, double sway) {
    std::vector<Vec2d> out{from};
    const Vec2d axis = to - from, side = axis.normalized().orthogonal();
    // Only the inner points swing, so the bolt starts and ends exactly where asked. `kinks` counts
    // the stretches: it gives kinks + 1 points with kinks - 1 bends between them. Sway shrinks
    // with distance: with 6 stretches and a sway of 20, the first bend may move 18.3 pixels and
    // the last 11.7.
    for (int i = 1; i < kinks; ++i) {
        const double t = static_cast<double>(i) / kinks;
        out.push_back(from + axis * t + side * (rng.randf_range(-1.0, 1.0) * sway * (1.0 - t * 0.5)));
    }
    out.push_back(to);
    return out;
}

void blue_orb(Studio& studio, PixelBuffer& p, Vec2d c, double r, Rng& rng) {
    PixelBuffer body = studio.layer_like(p, [&](Canvas& cv) {
        cv.draw_disc(c, r * 0.62, Color{0.05f, 0.16f, 0.42f, 0.85f});
        cv.draw_disc(c, r * 0.42, Color{0.16f, 0.5f, 0.95f, 0.95f});
        // Five arms stand 72 degrees apart, each a broad taper with a thin pale line beside it.
        // They start at 0.12 and 0.15 r, inside the 0.18 r core, which has to be drawn last to
        // hide where they meet.
        for (int arm = 0; arm < 5; ++arm) {
            const double a = arm * 2.0 * PI / 5.0 + rng.randf_range(-0.1, 0.1);
            cv.draw_polygon(Path::taper(spiral(c, r * 0.12, r * 0.95, a, -0.62), r * 0.12, r * 0.01),
                            ArtPalette::CYAN.with_alpha(0.85));
            cv.draw_polyline(spiral(c, r * 0.15, r * 0.8, a + 0.25, -0.55),
                             ArtPalette::CYAN_PALE.with_alpha(0.8), r * 0.025);
        }
        cv.draw_ring(c, r * 0.66, ArtPalette::CYAN_PALE.with_alpha(0.7), r * 0.03);
        cv.draw_disc(c, r * 0.18, Color{0.9f, 0.98f, 1.0f});
    });
    // The halo goes down before the sharp body. Added afterwards it would also brighten the body
    // and wash out its dark outer disc. The blur scales with r, so small and large orbs glow in
    // proportion.
    p.add_light(PixelEffects::blurred(body, r * 0.18), 0.9);
    p.composite(body);
    PixelEffects::glow(p, c, r * 0.35, ArtPalette::CYAN_PALE, 0.9);
}

void red_orb(Studio& studio, PixelBuffer& p, Vec2d c, double r, Rng& rng) {
    PixelBuffer body = studio.layer_like(p, [&](Canvas& cv) {
        // Sixteen spikes stand 22.5 degrees apart, give or take 0.08 radians. Their bases lie at
        // 0.5 r, under the 0.56 r disc drawn next, so what shows is the points, reaching 0.78 to
        // 1.0 r.
        for (int i = 0; i < 16; ++i) {
            const double a = i * 2.0 * PI / 16.0 + rng.randf_range(-0.08, 0.08);
            const double len = r * rng.randf_range(0.78, 1.0);
            cv.draw_polygon(std::vector<Vec2d>{c + Vec2d::from_angle(a - 0.12) * (r * 0.5),
                                               c + Vec2d::from_angle(a) * len,
                                               c + Vec2d::from_angle(a + 0.12) * (r * 0.5)},
                            ArtPalette::CRIMSON.with_alpha(0.8));
        }
        cv.draw_disc(c, r * 0.56, Color{0.55f, 0.05f, 0.12f, 0.95f});
        cv.draw_disc(c, r * 0.46, ArtPalette::CRIMSON);
        cv.draw_disc(c, r * 0.3, Color{1.0f, 0.62f, 0.62f});
        cv.draw_disc(c, r * 0.16, Color{1.0f, 0.95f, 0.92f});
        // The arc sweeps 1.6 PI, or 288 degrees, which leaves a 72-degree gap in the ring.
        cv.draw_arc(c, r * 0.66, 0.3, 0.3 + 1.6 * PI, 40, Color{1.0f, 0.8f, 0.8f, 0.8f}, r * 0.035);
    });
    p.add_light(PixelEffects::blurred(body, r * 0.2), 0.9);
    p.composite(body);
    PixelEffects::glow(p, c, r * 0.32, Color{1.0f, 0.85f, 0.8f}, 0.9);
}

void purple_orb(Studio& studio, PixelBuffer& p, Vec2d c, double r, Rng& rng) {
    const Color violet{0.7f, 0.45f, 1.0f};
    PixelBuffer body = studio.layer_like(p, [&](Canvas& cv) {
        cv.draw_disc(c, r * 0.7, Color{0.25f, 0.08f, 0.45f, 0.9f});
        cv.draw_disc(c, r * 0.55, Color{0.42f, 0.15f, 0.72f});
        // Two strands wave across the orb from -0.85 r to 0.85 r, two full waves each. The second
        // is half a wave behind, so it mirrors the first and they cross at every quarter of the
        // way. The sin(t * PI) factor pinches both to nothing at the ends: the first crest, at t =
        // 0.125, rises 0.12 r, against almost 0.3 r for the crests nearer the middle.
        for (int s = 0; s < 2; ++s) {
            std::vector<Vec2d> strand;
            for (int i = 0; i <= 60; ++i) {
                const double t = i / 60.0;
                const double a = t * 4.0 * PI + s * PI;
                strand.push_back(c + Vec2d{(t - 0.5) * 1.7 * r, std::sin(a) * r * 0.32 * std::sin(t * PI)});
            }
            cv.draw_polyline(strand, (s == 0 ? ArtPalette::CYAN : ArtPalette::CRIMSON).with_alpha(0.95),
                             r * 0.05);
        }
        for (int i = 0; i < 10; ++i) {
            const double a = rng.randf() * 2.0 * PI;
            const Vec2d at = c + Vec2d::from_angle(a) * (r * rng.randf_range(0.62, 0.92));
            cv.draw_polygon(Path::star(at, r * 0.06, r * 0.02, 4, a), violet.lerp(Color::white(), 0.5));
        }
        cv.draw_ring(c, r * 0.72, violet.lerp(Color::white(), 0.3).with_alpha(0.9), r * 0.03);
        cv.draw_disc(c, r * 0.2, Color{0.97f, 0.88f, 1.0f});
    });
    p.add_light(PixelEffects::blurred(body, r * 0.2), 1.0);
    p.composite(body);
    PixelEffects::glow(p, c, r * 0.34, Color{0.95f, 0.85f, 1.0f}, 0.9);
}
}  // namespace

void TechniqueArt::orb(Studio& studio, PixelBuffer& target, Vec2d center, double radius, const char* kind,
                       Rng& rng) {
    // Copied into a string so that == compares the text and not the pointers; `kind` must not be
    // null. Whatever is neither "blue" nor "red" is painted as the purple orb.
    const std::string k = kind;
    if (k == "blue") {
        blue_orb(studio, target, center, radius, rng);
    } else if (k == "red") {
        red_orb(studio, target, center, radius, rng);
    } else {
        purple_orb(studio, target, center, radius, rng);
    }
}

PixelBuffer TechniqueArt::blue(Studio& studio, Rng& rng) {
    PixelBuffer p(256, 256);
    // A radius of 116 about the middle leaves 12 pixels on each side for the halo to fade in.
    blue_orb(studio, p, {128, 128}, 116, rng);
    return p;
}

PixelBuffer TechniqueArt::red(Studio& studio, Rng& rng) {
    PixelBuffer p(256, 256);
    red_orb(studio, p, {128, 128}, 116, rng);
    return p;
}

PixelBuffer TechniqueArt::purple(Studio& studio, Rng& rng) {
    PixelBuffer p(256, 256);
    purple_orb(studio, p, {128, 128}, 114, rng);
    return p;
}

PixelBuffer TechniqueArt::black_flash(Studio& studio, Rng& rng) {
    // Black lightning: jagged bolts of ink forking out from the point of impact,
    // each edged in crimson and haloed in red, round a white-hot core.
    PixelBuffer p(384, 384);
    const Vec2d c{192, 192};
    const Color crimson{1.0f, 0.16f, 0.28f};
    // One tapering arm of the flash, kept in a list so that the outline, ink and heat passes all
    // follow the same random shape. The width is the one at the root and also tells the two sorts
    // apart: 17 to 23 for a main bolt, 6 for a fork.
    struct Branch {
        std::vector<Vec2d> spine;
        double width;
    };
    std::vector<Branch> branches;
    const int bolts = 9;
    for (int i = 0; i < bolts; ++i) {
        const double a = i * 2.0 * PI / bolts + rng.randf_range(-0.22, 0.22);
        // The longest bolt ends 20 pixels short of the picture's edge, 192 away, which leaves room
        // for its outline and part of the halo.
        const double reach = rng.randf_range(118.0, 172.0);
        // Sharp turns, not waves: each kink swings well off the line.
        std::vector<Vec2d> spine =
            bolt(rng, c + Vec2d::from_angle(a) * 18.0, c + Vec2d::from_angle(a) * reach, 6, 20.0);
        branches.push_back({spine, rng.randf_range(17.0, 23.0)});
        // One or two forks break off the middle of each bolt.
        const int forks = rng.chance(0.6) ? 2 : 1;
        for (int f = 0; f < forks; ++f) {
            // A main spine has seven points, so 2 to 4 picks an inner one and a fork never grows
            // from the root or the tip.
            const size_t at = static_cast<size_t>(rng.randi_range(2, 4));
            const Vec2d root = spine[at];
            // A second fork leaves on the other side from the first. Forks get shorter the further
            // out they start: a drawn length of 50 becomes 38 at point 2 and 26 at point 4.
            const double fa = a + (f == 0 ? 1.0 : -1.0) * rng.randf_range(0.45, 0.8);
            const double len = rng.randf_range(30.0, 58.0) * (1.0 - 0.12 * static_cast<double>(at));
            branches.push_back({bolt(rng, root, root + Vec2d::from_angle(fa) * len, 3, 9.0), 6.0});
        }
    }
    // `grow` fattens the whole bolt, tip included, so the crimson pass shows as a rim round the
    // ink. With 7, a root of 20 becomes 27 and the tip goes from 1 to 5.2; without the tip's share
    // the rim would vanish along the thin end.
    auto draw_bolts = [&](Canvas& cv, double grow, const Color& color) {
        for (const Branch& b : branches) {
            cv.draw_polygon(Path::taper(b.spine, b.width + grow, 1.0 + grow * 0.6), color);
        }
    };
    PixelBuffer edge = studio.layer_like(p, [&](Canvas& cv) {
        draw_bolts(cv, 7.0, crimson);
        cv.draw_polygon(Path::star(c, 62.0, 26.0, 10, 0.15), crimson);
    });
    PixelBuffer ink = studio.layer_like(p, [&](Canvas& cv) {
        draw_bolts(cv, 0.0, Color{0.02f, 0.0f, 0.03f});
        cv.draw_polygon(Path::star(c, 54.0, 22.0, 10, 0.15), Color{0.02f, 0.0f, 0.03f});
    });
    // A thread of hot light down the first stretch of each main bolt.
    PixelBuffer heat = studio.layer_like(p, [&](Canvas& cv) {
        for (const Branch& b : branches) {
            // Forks are told by their width and skipped. The main bolts left over have seven
            // points each, so taking the first three below stays within the spine.
            if (b.width < 10.0) {
                continue;
            }
            const std::vector<Vec2d> core(b.spine.begin(), b.spine.begin() + 3);
            cv.draw_polygon(Path::taper(core, 3.5, 0.8), Color{1.0f, 0.55f, 0.6f});
        }
    });
    // Order matters from here on: halo, crimson edge, then ink. The ink has to cover the edge to
    // leave just a rim, and the halo has to come before the ink, since light added over it would
    // turn the black red.
    p.add_light(PixelEffects::blurred(PixelEffects::silhouette(edge, crimson), 14.0), 1.2);
    p.composite(edge);
    p.composite(ink);
    p.add_light(PixelEffects::blurred(heat, 3.0), 0.8);
    p.composite(heat);
    // The spark at the point of impact: a sharp white-hot star in a red flare.
    PixelBuffer spark = studio.layer_like(p, [&](Canvas& cv) {
        // Two four-pointed stars set 45 degrees apart make an eight-rayed spark; the third repeats
        // the first one's angle, smaller and paler, as its hot middle.
        cv.draw_polygon(Path::star(c, 46.0, 7.0, 4, 0.3), Color{1.0f, 0.5f, 0.55f});
        cv.draw_polygon(Path::star(c, 30.0, 5.0, 4, 0.3 + PI / 4.0), Color{1.0f, 0.7f, 0.72f});
        cv.draw_polygon(Path::star(c, 26.0, 6.0, 4, 0.3), Color{1.0f, 0.96f, 0.96f});
    });
    // The red flare lies under the spark and the small pale glow over it, so the colour runs from
    // red outside to nearly white at the centre.
    PixelEffects::glow(p, c, 26.0, Color{1.0f, 0.2f, 0.3f}, 0.7);
    p.add_light(PixelEffects::blurred(spark, 5.0), 0.9);
    p.composite(spark);
    PixelEffects::glow(p, c, 8.0, Color{1.0f, 0.95f, 0.95f}, 0.9);
    return p;
}

PixelBuffer TechniqueArt::world_cut(Studio& studio, Rng& rng) {
    PixelBuffer p(512, 220);
    const double cy = 110.0;
    PixelBuffer streak = studio.layer_like(p, [&](Canvas& cv) {
        // The points run round the outline, out along the upper edge and back along the lower one.
        // The blade is 30 pixels thick at x 200 and 16 at x 420, and closes to a point at 8 and
        // 504, just inside the 512-pixel picture.
        const std::vector<Vec2d> blade{{8.0, cy + 4.0},   {200.0, cy - 16.0}, {420.0, cy - 10.0},
                                       {504.0, cy - 1.0}, {420.0, cy + 6.0},  {200.0, cy + 14.0}};
        cv.draw_polygon(blade, ArtPalette::CRIMSON.with_alpha(0.85));
        cv.draw_polygon(
            std::vector<Vec2d>{{30.0, cy + 2.0}, {220.0, cy - 6.0}, {490.0, cy - 1.0}, {220.0, cy + 5.0}},
            Color{1.0f, 0.9f, 0.86f});
        for (int i = 0; i < 18; ++i) {
            const double x = rng.randf_range(40.0, 470.0);
            const double y = cy + rng.randf_range(-60.0, 60.0);
            const double len = rng.randf_range(14.0, 46.0);
            cv.draw_polygon(std::vector<Vec2d>{{x, y}, {x + len, y - len * 0.08}, {x + len * 0.3, y + 3.0}},
                            ArtPalette::CRIMSON.with_alpha(0.8));
        }
    });
    p.add_light(PixelEffects::blurred(streak, 12.0), 1.0);
    p.composite(streak);
    PixelEffects::glow_line(p, {60.0, cy}, {470.0, cy}, 10.0, Color{1.0f, 0.85f, 0.85f}, 0.7);
    return p;
}

PixelBuffer TechniqueArt::fire_arrow(Studio& studio, Rng& rng) {
    PixelBuffer p(256, 256);
    const double cy = 128.0;
    const Color flame{1.0f, 0.55f, 0.16f}, hot{1.0f, 0.88f, 0.45f};
    PixelBuffer fire = studio.layer_like(p, [&](Canvas& cv) {
        // Seven see-through tongues share a tip at x 200 and widen backwards, from 7.2 pixels
        // either side of the axis to 36. Later ones are redder, up to three quarters of the way to
        // crimson. Since they overlap, the fire is densest along the axis.
        for (int i = 0; i < 7; ++i) {
            const double spread = 12.0 + 8.0 * i;
            const double tail = 20.0 + rng.randf_range(-8.0, 8.0);
            cv.draw_polygon(std::vector<Vec2d>{{200.0, cy},
                                               {140.0 - 10.0 * i, cy - spread * 0.6},
                                               {tail + 6.0 * i, cy + rng.randf_range(-10.0, 10.0)},
                                               {140.0 - 10.0 * i, cy + spread * 0.6}},
                            flame.lerp(ArtPalette::CRIMSON, i / 8.0).with_alpha(0.45));
        }
        cv.draw_polygon(std::vector<Vec2d>{{206.0, cy}, {150.0, cy - 14.0}, {60.0, cy}, {150.0, cy + 14.0}},
                        hot);
    });
    p.add_light(PixelEffects::blurred(fire, 9.0), 1.0);
    p.composite(fire);
    // The arrow gets its own layer after the fire's light has been made, so it adds nothing to the
    // halo and stays crisp in front of the flames. Its tip lies at x 250: the sprite points along
    // +x.
    PixelBuffer arrow = studio.layer_like(p, [&](Canvas& cv) {
        cv.draw_rect({70.0, cy - 4.0, 150.0, 8.0}, Color{0.3f, 0.1f, 0.06f});
        cv.draw_polygon(std::vector<Vec2d>{{250.0, cy}, {206.0, cy - 20.0}, {214.0, cy}, {206.0, cy + 20.0}},
                        Color{1.0f, 0.95f, 0.8f});
        cv.draw_polyline(std::vector<Vec2d>{{250.0, cy}, {206.0, cy - 20.0}, {214.0, cy}, {206.0, cy + 20.0}},
                         flame, 2.5, true);
        // The two fletchings are one slanted shape mirrored about the shaft by the sign of `side`.
        for (const double side : {-1.0, 1.0}) {
            cv.draw_polygon(
                std::vector<Vec2d>{
                    {70.0, cy}, {96.0, cy}, {80.0, cy + side * 18.0}, {58.0, cy + side * 18.0}},
                ArtPalette::CRIMSON);
        }
    });
    p.composite(arrow);
    PixelEffects::glow(p, {212.0, cy}, 20.0, hot, 0.8);
    return p;
}

// Takes an Rng like the other painters but draws nothing from it, so the wheel looks the same each
// time and does not shift the random sequence of a scene that uses it.
PixelBuffer TechniqueArt::adaptation_wheel(Studio& studio, Rng&) {
    PixelBuffer p(256, 256);
    const Vec2d c{128, 128};
    const Color gold{1.0f, 0.86f, 0.52f};
    PixelBuffer wheel = studio.layer_like(p, [&](Canvas& cv) {
        // The same wheel is drawn twice, dark at 11 and then gold at 6, which leaves a dark
        // outline round the gold.
        EmblemPainter::wheel(cv, c, 92.0, Color{0.35f, 0.27f, 0.12f}, 11.0);
        EmblemPainter::wheel(cv, c, 92.0, gold, 6.0);
        cv.draw_disc(c, 14.0, gold.lerp(Color::white(), 0.5));
        for (int i = 0; i < 8; ++i) {
            cv.draw_disc(c + Vec2d::from_angle(i * PI / 4.0 + PI / 8.0) * 60.0, 4.0, gold);
        }
    });
    p.add_light(PixelEffects::blurred(wheel, 8.0), 0.6);
    p.composite(wheel);
    return p;
}

PixelBuffer TechniqueArt::adaptation_slash(Studio& studio, Rng& rng) {
    PixelBuffer p(768, 256);
    const double cy = 128.0;
    const Color gold{1.0f, 0.86f, 0.55f};
    PixelBuffer slash = studio.layer_like(p, [&](Canvas& cv) {
        // A long crescent: thick in the middle, tapering to both ends.
        std::vector<Vec2d> top, bottom;
        // Both edges bow the same way, the upper one much more. At the ends they lie at y 118 and
        // 136, 18 apart; in the middle at 72 and 128, 56 apart.
        for (int i = 0; i <= 48; ++i) {
            const double t = i / 48.0;
            const double x = 10.0 + 748.0 * t;
            const double bow = std::sin(t * PI);
            top.push_back({x, cy - 10.0 - 46.0 * bow});
            bottom.push_back({x, cy + 8.0 - 8.0 * bow});
        }
        std::vector<Vec2d> shape = top;
        // The lower edge is added backwards so that the outline goes out along the top and returns
        // along the bottom. In forward order the polygon would cross itself.
        shape.insert(shape.end(), bottom.rbegin(), bottom.rend());
        cv.draw_polygon(shape, gold.with_alpha(0.75));
        std::vector<Vec2d> core;
        // The bright core bows by 30, between the edges' 46 and 8, and starts 10 pixels further
        // in, so it stays inside the crescent.
        for (int i = 0; i <= 48; ++i) {
            const double t = i / 48.0;
            core.push_back({20.0 + 728.0 * t, cy - 10.0 - 30.0 * std::sin(t * PI)});
        }
        cv.draw_polygon(Path::taper(core, 8.0, 2.0), Color{1.0f, 0.98f, 0.9f});
        for (int i = 0; i < 24; ++i) {
            const double x = rng.randf_range(60.0, 700.0);
            const double y = cy + rng.randf_range(-80.0, 50.0);
            cv.draw_polygon(Path::star({x, y}, rng.randf_range(4.0, 9.0), 1.5, 4),
                            gold.lerp(Color::white(), 0.5));
        }
    });
    p.add_light(PixelEffects::blurred(slash, 14.0), 0.9);
    p.composite(slash);
    return p;
}

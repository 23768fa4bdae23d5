/*
 * Paints one picture per trial. paint finds the title and the scene painter by id, lets the
 * painter fill a fresh buffer, then adds what the pictures share: a dark fade at the foot, the
 * title, a gold frame and a vignette. A scene is built from back to front, starting with a
 * backdrop that covers the whole picture and followed by glowing shapes, technique sprites and
 * fighters in whatever order should overlap. The helpers keep no state between calls, but they
 * share the Rng, so the order of random draws is part of how a picture looks.
 */
#include "TrialArt.h"

#include <cmath>
#include <numbers>

#include "ArtPalette.h"
#include "Backdrop.h"
#include "EmblemPainter.h"
#include "FighterLooks.h"
#include "FigurePainter.h"
#include "Montage.h"
#include "Path.h"
#include "PixelEffects.h"
#include "StageArt.h"
#include "TechniqueArt.h"

namespace {
constexpr double PI = std::numbers::pi;
// The size as doubles for canvas arithmetic. Many scene positions below are plain pixel numbers,
// so a change of WIDTH or HEIGHT moves the edges but not those.
constexpr double W = TrialArt::WIDTH, H = TrialArt::HEIGHT;

void ground(PixelBuffer& p, const Color& top, const Color& bottom, Vec2d light, const Color& glow) {
    // Covers the whole buffer, so a scene must call this before it draws anything else. The glow
    // around `light` fades from 0.55 to nothing at 0.6 of the width.
    p.fill(bottom);
    PixelEffects::linear_gradient(p, {0.0, 0.0}, {0.0, H}, {{0.0, top}, {1.0, bottom}});
    PixelEffects::radial_gradient(
        p, light, {W * 0.6, W * 0.6},
        {{0.0, glow.with_alpha(0.55)}, {0.5, glow.with_alpha(0.15)}, {1.0, glow.with_alpha(0.0)}});
}

// The shot has the size of the whole picture, so the figure comes back already in position and can
// be composited without an offset. `head` is therefore given in picture pixels.
PixelBuffer bust(Studio& studio, const std::string& id, Vec2d head, double scale, double turn = 0.0) {
    FigureShot shot;
    shot.width = TrialArt::WIDTH;
    shot.height = TrialArt::HEIGHT;
    shot.frame = FigurePainter::frame_at(head, scale, turn);
    return FigurePainter::paint(studio, FighterLooks::of(id), shot);
}

void lay_bust(Studio& studio, PixelBuffer& p, const std::string& id, Vec2d head, double scale,
              double turn = 0.0) {
    // The figure is painted first because the aura is made from it, then laid over that aura so
    // that the glow shows around the fighter and not across it.
    const PixelBuffer figure = bust(studio, id, head, scale, turn);
    Backdrop::aura(p, figure, FighterLooks::of(id).accent, 16.0, 0.6);
    p.composite(figure);
}

// A fighter's fist on its forearm, drawn and shaded like the figures: the
// wrist at `wrist` (picture pixels), the forearm reaching back to `elbow`.
PixelBuffer fist(Studio& studio, const std::string& id, Vec2d wrist, Vec2d elbow, double angle, double scale,
                 bool mirror = false) {
    FigureShot shot;
    shot.width = TrialArt::WIDTH;
    shot.height = TrialArt::HEIGHT;
    // The frame puts its origin at the wrist, so the arm is described from there and pixel
    // distances are divided by `scale`, which must not be zero. Wrist {226, 246} and elbow {110,
    // 440} at 0.98 give an elbow of about {-118, 198}. Doubling that for the shoulder keeps the
    // arm straight.
    shot.frame = FigurePainter::frame_at(wrist, scale);
    ArmPose arm;
    arm.wrist = {0.0, 0.0};
    arm.elbow = (elbow - wrist) / scale;
    arm.shoulder = arm.elbow * 2.0;
    arm.hand = HandPose::FIST;
    arm.hand_angle = angle;
    arm.hand_size = 1.3;
    arm.mirror = mirror;
    return FigurePainter::forearm(studio, FighterLooks::of(id), shot, arm);
}

void lay_fist(Studio& studio, PixelBuffer& p, const std::string& id, Vec2d wrist, Vec2d elbow, double angle,
              double scale, const Color& glow, bool mirror = false) {
    const PixelBuffer layer = fist(studio, id, wrist, elbow, angle, scale, mirror);
    Backdrop::aura(p, layer, glow, 14.0, 0.7);
    p.composite(layer);
}

// Draws shapes with a halo of a single colour. The silhouette is filled with `glow` before
// blurring, so shapes of several colours still shine alike, and the light goes under the sharp
// layer.
void lit(Studio& studio, PixelBuffer& p, const std::function<void(Canvas&)>& draw, const Color& glow,
         double blur, double strength = 0.9) {
    const PixelBuffer layer = studio.layer_like(p, draw);
    p.add_light(PixelEffects::blurred(PixelEffects::silhouette(layer, glow), blur), strength);
    p.composite(layer);
}

// Turns a centre and a size into the corner rectangle that place expects. The turn is about the
// same centre, so `angle` does not move the picture: {530, 165} at 230 square starts at {415, 50}.
void sprite(Studio& studio, PixelBuffer& p, const PixelBuffer& picture, Vec2d center, Vec2d size,
            double angle = 0.0) {
    studio.place(p, picture, {center.x - size.x * 0.5, center.y - size.y * 0.5, size.x, size.y},
                 Color::white(), angle);
}

// Scatters uneven triangles around `from`, leaving the inner 30 percent of the reach clear.
// Distances are drawn evenly along the radius, so the pieces lie denser near the middle, and their
// long corner leans outward.
void shards(Canvas& c, Rng& rng, Vec2d from, int count, double reach, const Color& color) {
    for (int i = 0; i < count; ++i) {
        const double a = rng.randf() * 2.0 * PI;
        const Vec2d at = from + Vec2d::from_angle(a) * (reach * rng.randf_range(0.3, 1.0));
        const double s = rng.randf_range(8.0, 22.0);
        c.draw_polygon(std::vector<Vec2d>{at, at + Vec2d::from_angle(a + 0.4) * s,
                                          at + Vec2d::from_angle(a - 0.9) * (s * 0.7)},
                       color);
    }
}

// Built in depth: the fighter at the back, the broken veil over him, and the fist on top of both.
void limitless(Studio& studio, PixelBuffer& p, Rng& rng) {
    ground(p, Color::hex("0d2a55"), ArtPalette::NIGHT, {230.0, 170.0}, ArtPalette::CYAN);
    lay_bust(studio, p, "veyl", {530.0, 150.0}, 0.78, -0.04);
    lit(
        studio, p,
        [&](Canvas& c) {
            // The veil broken open: hexagon cells flying apart around the fist.
            for (int i = 0; i < 16; ++i) {
                const double a = i * 2.0 * PI / 16.0 + rng.randf_range(-0.1, 0.1);
                const Vec2d at = Vec2d{230.0, 175.0} + Vec2d::from_angle(a) * rng.randf_range(80.0, 160.0);
                const std::vector<Vec2d> hex = Path::ellipse(at, {20.0, 20.0}, 6, a);
                c.draw_polygon(hex, ArtPalette::CYAN.with_alpha(0.25));
                c.draw_polyline(hex, ArtPalette::CYAN_PALE, 2.0, true);
            }
            // Radii 60, 84 and 108 with alpha 0.6, 0.45 and 0.3. The alpha falls by 0.15 a ring
            // and would reach zero at a fifth one.
            for (int k = 0; k < 3; ++k) {
                c.draw_ring({230.0, 175.0}, 60.0 + 24.0 * k, ArtPalette::CYAN.with_alpha(0.6 - 0.15 * k),
                            3.0);
            }
        },
        ArtPalette::CYAN, 10.0);
    // The fist driven up through the broken veil.
    lay_fist(studio, p, "veyl", {226.0, 246.0}, {110.0, 440.0}, 0.25, 0.98, ArtPalette::CYAN);
}

void forces(Studio& studio, PixelBuffer& p, Rng& rng) {
    ground(p, Color::hex("120d2a"), ArtPalette::NIGHT, {357.0, 172.0}, Color::hex("6a4aa0"));
    lit(
        studio, p,
        [&](Canvas& c) {
            // The two forces run opposite ways. Each cyan curve starts 160 pixels out and bends
            // round to 40, as if drawn in; each crimson line runs straight from 60 out to 170. The
            // orbs come afterwards, and the blue one covers the inner ends of its curves.
            for (int i = 0; i < 14; ++i) {
                const double a = i * 2.0 * PI / 14.0;
                c.draw_polyline(Path(Vec2d{200.0, 172.0} + Vec2d::from_angle(a) * 160.0)
                                    .quad(Vec2d{200.0, 172.0} + Vec2d::from_angle(a + 0.5) * 90.0,
                                          Vec2d{200.0, 172.0} + Vec2d::from_angle(a + 0.9) * 40.0)
                                    .points(),
                                ArtPalette::CYAN.with_alpha(0.7), 3.0);
                const Vec2d d = Vec2d::from_angle(a + 0.2);
                c.draw_line(Vec2d{520.0, 172.0} + d * 60.0, Vec2d{520.0, 172.0} + d * 170.0,
                            ArtPalette::CRIMSON.with_alpha(0.7), 4.0);
            }
        },
        Color::hex("b58cff"), 8.0, 0.6);
    TechniqueArt::orb(studio, p, {200.0, 172.0}, 78.0, "blue", rng);
    TechniqueArt::orb(studio, p, {520.0, 172.0}, 70.0, "red", rng);
}

void fusion(Studio& studio, PixelBuffer& p, Rng& rng) {
    ground(p, Color::hex("1a0d33"), ArtPalette::NIGHT, {357.0, 172.0}, ArtPalette::VIOLET);
    lit(
        studio, p,
        [&](Canvas& c) {
            for (int s = 0; s < 2; ++s) {
                const double side = s == 0 ? -1.0 : 1.0;
                const Color col = s == 0 ? ArtPalette::CYAN : ArtPalette::CRIMSON;
                // Three strands leave each side from one point, with control points 80 above,
                // level and 80 below, and meet again in the middle. The small orbs sit on the
                // starting points, 357 - 230 = 127 and 357 + 230 = 587, and the purple one hides
                // the join, so all these numbers have to move together.
                for (int k = 0; k < 3; ++k) {
                    c.draw_polyline(Path(Vec2d{357.0 + side * 230.0, 172.0})
                                        .quad({357.0 + side * 110.0, 172.0 + (k - 1) * 80.0}, {357.0, 172.0})
                                        .points(),
                                    col.with_alpha(0.8), 4.0);
                }
            }
        },
        ArtPalette::VIOLET, 10.0, 0.7);
    TechniqueArt::orb(studio, p, {127.0, 172.0}, 44.0, "blue", rng);
    TechniqueArt::orb(studio, p, {587.0, 172.0}, 40.0, "red", rng);
    TechniqueArt::orb(studio, p, {357.0, 172.0}, 100.0, "purple", rng);
}

void domain(Studio& studio, PixelBuffer& p, Rng& rng) {
    // The backdrop gets its own generator, seeded by a single draw. However many numbers the stage
    // painter uses, the cracks and shards below stay the same.
    Rng stage_rng(rng.next_u64());
    Montage::cover(studio, p, StageArt::shrine_domain(studio, stage_rng), {0.0, 0.0, W, H});
    lit(
        studio, p,
        [&](Canvas& c) {
            const Vec2d at{357.0, 172.0};
            for (int i = 0; i < 10; ++i) {
                // Each crack is a walk of four steps of 40 to 80 pixels. Every step turns from the
                // crack's own direction `a`, not from the step before, so it zigzags but keeps
                // heading outward.
                const double a = i * 2.0 * PI / 10.0 + rng.randf_range(-0.2, 0.2);
                std::vector<Vec2d> crack{at};
                Vec2d q = at;
                for (int k = 0; k < 4; ++k) {
                    q += Vec2d::from_angle(a + rng.randf_range(-0.4, 0.4)) * rng.randf_range(40.0, 80.0);
                    crack.push_back(q);
                }
                c.draw_polyline(crack, Color{1.0f, 0.92f, 0.94f}, 3.0);
            }
            shards(c, rng, at, 26, 300.0, Color{1.0f, 0.85f, 0.9f, 0.85f});
        },
        ArtPalette::CRIMSON, 8.0);
}

void alone(Studio& studio, PixelBuffer& p, Rng& rng) {
    ground(p, Color::hex("2a0a18"), ArtPalette::NIGHT, {220.0, 160.0}, ArtPalette::CRIMSON);
    PixelBuffer wheel = TechniqueArt::adaptation_wheel(studio, rng);
    // Dulls this scene's own copy of the wheel, and has to come before sprite, which paints the
    // wheel as it is at that moment.
    PixelEffects::tint(wheel, Color::hex("5a5048"), 0.6);
    sprite(studio, p, wheel, {530.0, 165.0}, {230.0, 230.0}, 0.2);
    lit(
        studio, p,
        [&](Canvas& c) {
            // The slash's midpoint is {530, 165}, the centre of the wheel, so it cuts the wheel in
            // half. Move both together.
            c.draw_line({430.0, 270.0}, {630.0, 60.0}, ArtPalette::CRIMSON, 12.0);
        },
        ArtPalette::CRIMSON, 10.0);
    lay_bust(studio, p, "morrak", {220.0, 150.0}, 0.78, 0.04);
}

void infinite_fist(Studio& studio, PixelBuffer& p, Rng& rng) {
    ground(p, Color::hex("1a0a10"), ArtPalette::NIGHT, {357.0, 172.0}, Color::hex("ff3050"));
    sprite(studio, p, TechniqueArt::black_flash(studio, rng), {357.0, 172.0}, {420.0, 420.0});
    lit(
        studio, p,
        [&](Canvas& c) {
            // The rays begin 210 pixels out, half the 420-pixel size the flash is stretched to, so
            // they carry on where the sprite stops.
            for (int i = 0; i < 40; ++i) {
                const double a = rng.randf() * 2.0 * PI;
                c.draw_line(Vec2d{357.0, 172.0} + Vec2d::from_angle(a) * 210.0,
                            Vec2d{357.0, 172.0} + Vec2d::from_angle(a) * 400.0,
                            Color{1.0f, 0.85f, 0.88f, 0.5f}, 2.0);
            }
        },
        Color::hex("ff3050"), 12.0);
    // The fist at the heart of the black flash, thrown straight at the viewer.
    lay_fist(studio, p, "morrak", {362.0, 236.0}, {420.0, 440.0}, -0.1, 0.86, Color::hex("ff3050"));
}

void world(Studio& studio, PixelBuffer& p, Rng& rng) {
    ground(p, Color::hex("1c1020"), ArtPalette::NIGHT, {357.0, 172.0}, Color::hex("ff6a7a"));
    PixelBuffer wheel = TechniqueArt::adaptation_wheel(studio, rng);
    sprite(studio, p, wheel, {600.0, 80.0}, {120.0, 120.0});
    // Drawn straight onto the picture and not through lit, because this dark band should have no
    // halo. Its slope and the slash's angle below are set separately, so a change to one needs a
    // matching change to the other.
    studio.draw(p, [&](Canvas& c) {
        // The halves of the world sliding apart along the cut.
        c.draw_polygon(std::vector<Vec2d>{{0.0, 320.0}, {W, 40.0}, {W, 60.0}, {0.0, 345.0}},
                       ArtPalette::INK.with_alpha(0.8));
    });
    sprite(studio, p, TechniqueArt::world_cut(studio, rng), {357.0, 180.0}, {900.0, 300.0}, -0.38);
    lit(
        studio, p,
        [&](Canvas& c) {
            shards(c, rng, {357.0, 180.0}, 20, 260.0, Color{1.0f, 0.8f, 0.82f, 0.9f});
        },
        ArtPalette::CRIMSON, 6.0);
}

void fists(Studio& studio, PixelBuffer& p, Rng& rng) {
    ground(p, Color::hex("161a36"), ArtPalette::NIGHT, {357.0, 172.0}, ArtPalette::GOLD);
    lit(
        studio, p,
        [&](Canvas& c) {
            // Rings at 50, 90, 130 and 170 pixels, fading from 0.7 to 0.25, with the star on top
            // of them.
            for (int k = 0; k < 4; ++k) {
                c.draw_ring({357.0, 172.0}, 50.0 + 40.0 * k, ArtPalette::GOLD.with_alpha(0.7 - 0.15 * k),
                            4.0);
            }
            c.draw_polygon(Path::star({357.0, 172.0}, 90.0, 30.0, 8, 0.2), Color{1.0f, 0.96f, 0.8f});
        },
        ArtPalette::GOLD, 10.0);
    // The two fists meeting knuckle to knuckle, each on its own sleeve.
    lay_fist(studio, p, "veyl", {262.0, 180.0}, {20.0, 214.0}, PI * 0.5, 0.82, ArtPalette::CYAN);
    // The right fist is the left one's counterpart: the elbow lies beyond the right side of the
    // wrist, the angle has the opposite sign, and `mirror` is set.
    lay_fist(studio, p, "morrak", {452.0, 166.0}, {700.0, 130.0}, -PI * 0.5, 0.82, ArtPalette::CRIMSON, true);
    (void)rng;
}

void reverse(Studio& studio, PixelBuffer& p, Rng& rng) {
    ground(p, Color::hex("06282a"), ArtPalette::NIGHT, {470.0, 150.0}, Color::hex("82ffd2"));
    lit(
        studio, p,
        [&](Canvas& c) {
            // A life line that falls to the edge and climbs back.
            std::vector<Vec2d> line;
            // y grows downwards, so a rising `level` is a falling line. It sinks from 120 to about
            // 196 at t = 0.45, then climbs to 64 at the right end, higher than it began.
            for (int i = 0; i <= 60; ++i) {
                const double t = i / 60.0, x = 30.0 + t * (W - 60.0);
                const double level = t < 0.45 ? 120.0 + 170.0 * t : 196.0 - 240.0 * (t - 0.45);
                // A heartbeat every ten points: one point 40 up, the next 30 down. With 61 points
                // that makes six beats, the first at i = 5.
                const double beat = (i % 10 == 5) ? -40.0 : (i % 10 == 6 ? 30.0 : 0.0);
                line.push_back({x, level + beat});
            }
            c.draw_polyline(line, Color::hex("c8ffe8"), 4.0);
            // Three arms make two full turns each while widening from 20 to 110 pixels. The offset
            // of 2.1 radians is close to a third of a circle, which spaces them evenly.
            for (int k = 0; k < 3; ++k) {
                std::vector<Vec2d> spiral;
                for (int i = 0; i <= 40; ++i) {
                    const double t = i / 40.0;
                    spiral.push_back(Vec2d{470.0, 150.0} +
                                     Vec2d::from_angle(t * 4.0 * PI + k * 2.1) * (20.0 + 90.0 * t));
                }
                c.draw_polyline(spiral, Color::hex("82ffd2").with_alpha(0.6), 3.0);
            }
            c.draw_polygon(Path::star({470.0, 150.0}, 26.0, 8.0, 4), Color::white());
        },
        Color::hex("82ffd2"), 10.0);
    (void)rng;
}

void last(Studio& studio, PixelBuffer& p, Rng& rng) {
    ground(p, Color::hex("3a0612"), ArtPalette::NIGHT, {440.0, 150.0}, Color::hex("ff3050"));
    lit(
        studio, p,
        [&](Canvas& c) {
            // Flames rooted on the bottom edge, 40 wide there and 2 at the tip. The tip may sway
            // further than the middle, 30 pixels against 20, so they lick to the side. The fighter
            // is laid afterwards and stands in front of them.
            for (int i = 0; i < 18; ++i) {
                const double x = rng.randf_range(200.0, 700.0);
                const double hgt = rng.randf_range(80.0, 220.0);
                c.draw_polygon(
                    Path::taper(Path::smooth_line({{x, H},
                                                   {x + rng.randf_range(-20.0, 20.0), H - hgt * 0.5},
                                                   {x + rng.randf_range(-30.0, 30.0), H - hgt}},
                                                  5),
                                40.0, 2.0),
                    Color{1.0f, 0.35f, 0.3f, 0.5f});
            }
        },
        Color::hex("ff5030"), 14.0, 0.8);
    lay_bust(studio, p, "morrak_true_form", {470.0, 168.0}, 0.7, -0.03);
}

void challenger(Studio& studio, PixelBuffer& p, Rng& rng) {
    ground(p, Color::hex("1a0a2e"), ArtPalette::NIGHT, {500.0, 160.0}, ArtPalette::VIOLET);
    // The orb brings its own halo, so no lit pass is needed. It comes before the fighter, who
    // would otherwise be covered where the two overlap.
    TechniqueArt::orb(studio, p, {510.0, 165.0}, 150.0, "purple", rng);
    lay_bust(studio, p, "morrak", {160.0, 160.0}, 0.6, 0.06);
}

void dead_line(Studio& studio, PixelBuffer& p, Rng& rng) {
    ground(p, Color::hex("220a14"), ArtPalette::NIGHT, {357.0, 200.0}, ArtPalette::CRIMSON);
    PixelBuffer wheel = TechniqueArt::adaptation_wheel(studio, rng);
    sprite(studio, p, wheel, {560.0, 120.0}, {170.0, 170.0}, -0.3);
    lit(
        studio, p,
        [&](Canvas& c) {
            // Two strokes share the same ends: a wide crimson one and a thin pale one over it as
            // its hot core.
            c.draw_line({0.0, 250.0}, {W, 130.0}, ArtPalette::CRIMSON, 16.0);
            c.draw_line({0.0, 250.0}, {W, 130.0}, Color{1.0f, 0.9f, 0.86f}, 4.0);
            for (int i = 0; i < 12; ++i) {
                const Vec2d at = Vec2d{0.0, 250.0}.lerp({W, 130.0}, (i + 0.5) / 12.0) + Vec2d{0.0, 30.0};
                c.draw_polyline(std::vector<Vec2d>{at + Vec2d{-10.0, -8.0}, at, at + Vec2d{-10.0, 8.0}},
                                ArtPalette::GOLD, 4.0);
            }
            shards(c, rng, {560.0, 120.0}, 16, 120.0, ArtPalette::GOLD.with_alpha(0.9));
        },
        ArtPalette::CRIMSON, 10.0);
    lay_bust(studio, p, "veyl", {180.0, 130.0}, 0.62, 0.05);
}
}  // namespace

const std::vector<TrialArt::Trial>& TrialArt::trials() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Each id here needs an entry of the same spelling in the painter table in paint.
    static const std::vector<Trial> list{
        {"limitless", "最强的不止澈幕"}, {"forces", "苍引，赫返"},       {"fusion", "虚式的答案"},
        {"domain", "结界破碎之后"},      {"alone", "不借神将"},          {"infinite_fist", "以拳触及无限"},
        {"world", "斩断最强"},           {"fists", "拳锋相接"},          {"reverse", "反转生死"},
        {"last", "最后的底牌"},          {"challenger", "你才是挑战者"}, {"dead_line", "斩断空间的死线"}};
    return list;
}

PixelBuffer TrialArt::paint(Studio& studio, Rng& rng, const std::string& id) {
    PixelBuffer p(WIDTH, HEIGHT);
    using Painter = void (*)(Studio&, PixelBuffer&, Rng&);
    // A plain function pointer type, so every scene must have exactly this signature, even one
    // that draws nothing from the Rng.
    static const std::vector<std::pair<std::string, Painter>> painters{
        {"limitless", limitless}, {"forces", forces},         {"fusion", fusion},
        {"domain", domain},       {"alone", alone},           {"infinite_fist", infinite_fist},
        {"world", world},         {"fists", fists},           {"reverse", reverse},
        {"last", last},           {"challenger", challenger}, {"dead_line", dead_line}};
    std::string name;
    // Both lookups run through their whole table; the ids are unique, so at most one entry matches
    // in each. An id found in neither gives a picture with the fade and frame but no scene or
    // title text.
    for (const Trial& t : trials()) {
        if (t.id == id) {
            name = t.name;
        }
    }
    for (const auto& [key, painter] : painters) {
        if (key == id) {
            painter(studio, p, rng);
        }
    }
    // Darkens the lowest 38 percent, from clear to 0.85, so the white title reads on a bright
    // scene. It has to follow the painter, whose backdrop would cover it.
    PixelEffects::linear_gradient(
        p, {0.0, H * 0.62}, {0.0, H},
        {{0.0, ArtPalette::NIGHT.with_alpha(0.0)}, {1.0, ArtPalette::NIGHT.with_alpha(0.85)}});
    Montage::title(studio, p, name, {W * 0.5, H - 30.0}, 54.0, Color::white(), ArtPalette::GOLD);
    studio.draw(p, [&](Canvas& c) {
        // Inset by 6 on every side, hence the 12 taken off width and height. The corner stars
        // repeat the same inset and must change with it.
        c.draw_rect_outline({6.0, 6.0, W - 12.0, H - 12.0}, ArtPalette::GOLD.with_alpha(0.45), 2.0);
        for (const Vec2d corner :
             {Vec2d{6.0, 6.0}, Vec2d{W - 6.0, 6.0}, Vec2d{6.0, H - 6.0}, Vec2d{W - 6.0, H - 6.0}}) {
            c.draw_polygon(Path::star(corner, 10.0, 3.0, 4), ArtPalette::GOLD);
        }
    });
    // Comes last so that it tones the frame and title along with the scene.
    PixelEffects::vignette(p, 0.35, ArtPalette::NIGHT);
    return p;
}

#include "CreatureArt.h"

#include <cmath>
#include <numbers>

#include "ArtPalette.h"
#include "Path.h"
#include "PixelEffects.h"
#include "engine/render/Canvas.h"

namespace {
constexpr double PI = std::numbers::pi;
const Color BODY{0.09f, 0.07f, 0.16f};
const Color BODY_LIGHT{0.2f, 0.16f, 0.34f};
const Color RIM{0.72f, 0.6f, 1.0f};
const Color EYE{0.93f, 0.9f, 1.0f};

// Wisps of shadow trailing from an edge, so the creatures look made of smoke.
void wisps(Canvas& c, Rng& rng, Vec2d from, Vec2d to, int count, double length, double up) {
    for (int i = 0; i < count; ++i) {
        const Vec2d at = from.lerp(to, rng.randf());
        const double len = length * rng.randf_range(0.6, 1.2);
        const std::vector<Vec2d> spine =
            Path::smooth_line({at, at + Vec2d{-len * 0.4, -up * len * 0.3},
                               at + Vec2d{-len, -up * len * 0.2 + rng.randf_range(-8.0, 8.0)}},
                              5);
        c.draw_polygon(Path::taper(spine, 10.0, 0.5), BODY);
    }
}

void leg(Canvas& c, Vec2d hip, Vec2d knee, Vec2d foot, double width) {
    c.draw_polygon(Path::taper({hip, knee, foot}, width, width * 0.5), BODY);
    c.draw_polygon(Path::ellipse(foot + Vec2d{width * 0.25, -width * 0.1}, {width * 0.45, width * 0.22}, 14),
                   BODY);
}
}  // namespace

PixelBuffer CreatureArt::_finish(Studio&, PixelBuffer body, const std::vector<Vec2d>& eyes, double r) {
    PixelEffects::inner_shade(body, {-0.3, -0.95}, 30.0, Color{0.02f, 0.01f, 0.05f}, 0.6);
    PixelEffects::rim_light(body, {0.5, -0.85}, 6.0, RIM, 1.0);
    PixelEffects::outline(body, 2.5, ArtPalette::INK);
    PixelBuffer glow(body.width(), body.height());
    for (const Vec2d e : eyes) {
        PixelEffects::glow(glow, e, r * 2.2, RIM, 0.7);
    }
    body.add_light(glow);
    for (const Vec2d e : eyes) {
        for (int y = static_cast<int>(e.y - r - 1); y <= static_cast<int>(e.y + r + 1); ++y) {
            for (int x = static_cast<int>(e.x - r * 1.4 - 1); x <= static_cast<int>(e.x + r * 1.4 + 1); ++x) {
                if (!body.contains(x, y)) {
                    continue;
                }
                const double d = std::hypot((x + 0.5 - e.x) / 1.4, y + 0.5 - e.y);
                const float k = static_cast<float>(std::clamp(r + 0.5 - d, 0.0, 1.0));
                if (k > 0.0f) {
                    body.over(x, y, Premul::of(EYE.with_alpha(k)));
                }
            }
        }
    }
    return body;
}

PixelBuffer CreatureArt::dog(Studio& studio, Rng& rng) {
    const int w = 420, h = 300;
    PixelBuffer body = studio.layer(w, h, [&](Canvas& c) {
        leg(c, {150, 190}, {130, 240}, {120, 292}, 26);
        leg(c, {290, 190}, {300, 240}, {296, 292}, 26);
        const std::vector<Vec2d> torso = Path::smooth_loop({{90, 150},
                                                            {140, 110},
                                                            {250, 104},
                                                            {320, 96},
                                                            {350, 150},
                                                            {330, 200},
                                                            {250, 214},
                                                            {150, 214},
                                                            {100, 196}},
                                                           6);
        c.draw_polygon(torso, BODY);
        leg(c, {120, 190}, {96, 236}, {92, 292}, 24);
        leg(c, {310, 188}, {330, 240}, {330, 292}, 24);
        // Head, muzzle and tall ears.
        const std::vector<Vec2d> head = Path::smooth_loop(
            {{300, 110}, {330, 60}, {372, 56}, {412, 86}, {416, 104}, {380, 120}, {350, 150}}, 6);
        c.draw_polygon(head, BODY);
        c.draw_polygon(std::vector<Vec2d>{{326, 70}, {330, 10}, {356, 60}}, BODY);
        c.draw_polygon(std::vector<Vec2d>{{346, 62}, {366, 14}, {378, 66}}, BODY);
        c.draw_polygon(std::vector<Vec2d>{{384, 104}, {414, 100}, {400, 112}}, BODY_LIGHT);
        // A tail of smoke.
        c.draw_polygon(
            Path::taper(Path::smooth_line({{100, 150}, {60, 120}, {30, 70}, {10, 40}}, 6), 30.0, 2.0), BODY);
        wisps(c, rng, {120, 130}, {300, 110}, 8, 44.0, 1.0);
    });
    return _finish(studio, std::move(body), {{372, 82}}, 5.0);
}

PixelBuffer CreatureArt::nue(Studio& studio, Rng& rng) {
    const int w = 460, h = 340;
    PixelBuffer body = studio.layer(w, h, [&](Canvas& c) {
        // Wings spread high, a round owl-like body, talons on the ground.
        for (const double back : {1.0, 0.0}) {
            const double lift = back * 30.0;
            std::vector<Vec2d> wing{{220, 150}};
            for (int f = 0; f < 6; ++f) {
                const double a = -PI * 0.92 + f * 0.16 + back * 0.1;
                const double len = 200.0 - 14.0 * f;
                wing.push_back(Vec2d{220, 150 - lift} + Vec2d::from_angle(a) * len);
                wing.push_back(Vec2d{220, 150 - lift} + Vec2d::from_angle(a + 0.08) * (len * 0.78));
            }
            wing.push_back({250, 170});
            c.draw_polygon(wing, back > 0.0 ? BODY.lerp(BODY_LIGHT, 0.4) : BODY);
        }
        const std::vector<Vec2d> torso = Path::smooth_loop(
            {{190, 150}, {240, 110}, {300, 120}, {320, 180}, {300, 250}, {240, 270}, {196, 230}}, 6);
        c.draw_polygon(torso, BODY);
        c.draw_polygon(
            Path::smooth_loop({{270, 96}, {310, 80}, {346, 100}, {340, 140}, {300, 150}, {272, 130}}, 6),
            BODY);
        c.draw_polygon(std::vector<Vec2d>{{282, 90}, {276, 50}, {304, 84}}, BODY);
        c.draw_polygon(std::vector<Vec2d>{{318, 84}, {334, 48}, {338, 96}}, BODY);
        c.draw_polygon(std::vector<Vec2d>{{340, 112}, {372, 122}, {340, 132}}, Color{0.85f, 0.72f, 0.4f});
        for (const double x : {236.0, 276.0}) {
            c.draw_polygon(Path::taper({{x, 260}, {x + 4.0, 300}, {x + 10.0, 336}}, 12.0, 5.0), BODY);
            for (int t = -1; t <= 1; ++t) {
                c.draw_line({x + 10.0, 334}, {x + 10.0 + t * 14.0 + 8.0, 340}, BODY, 5.0);
            }
        }
        // Sparks of lightning in the feathers.
        for (int i = 0; i < 4; ++i) {
            const Vec2d a{rng.randf_range(60.0, 200.0), rng.randf_range(40.0, 140.0)};
            c.draw_polyline(std::vector<Vec2d>{a, a + Vec2d{16, 12}, a + Vec2d{8, 22}, a + Vec2d{26, 36}},
                            Color{0.85f, 0.84f, 1.0f, 0.9f}, 3.0);
        }
    });
    return _finish(studio, std::move(body), {{322, 108}}, 5.0);
}

PixelBuffer CreatureArt::toad(Studio& studio, Rng& rng) {
    const int w = 380, h = 300;
    PixelBuffer body = studio.layer(w, h, [&](Canvas& c) {
        c.draw_polygon(Path::smooth_loop({{40, 260},
                                          {60, 170},
                                          {130, 110},
                                          {240, 96},
                                          {330, 130},
                                          {370, 200},
                                          {350, 270},
                                          {200, 292},
                                          {80, 290}},
                                         6),
                       BODY);
        // Bulging eyes on top of the head.
        c.draw_disc({268, 102}, 32.0, BODY);
        c.draw_disc({316, 118}, 28.0, BODY);
        // Haunches and front feet.
        c.draw_polygon(Path::smooth_loop({{40, 240}, {90, 200}, {150, 230}, {140, 292}, {40, 296}}, 5),
                       BODY.lerp(BODY_LIGHT, 0.3));
        c.draw_polygon(Path::ellipse({300, 290}, {40, 10}, 16), BODY);
        c.draw_polyline(Path(Vec2d{250, 200}).quad({310, 226}, {366, 200}).points(), BODY_LIGHT, 4.0);
        for (int i = 0; i < 9; ++i) {
            c.draw_disc({rng.randf_range(90.0, 300.0), rng.randf_range(140.0, 250.0)},
                        rng.randf_range(5.0, 11.0), BODY_LIGHT.with_alpha(0.7));
        }
    });
    return _finish(studio, std::move(body), {{272, 96}, {320, 112}}, 7.0);
}

PixelBuffer CreatureArt::serpent(Studio& studio, Rng& rng) {
    const int w = 440, h = 360;
    PixelBuffer body = studio.layer(w, h, [&](Canvas& c) {
        // Coils on the ground rising into a raised head that strikes forward.
        std::vector<Vec2d> spine;
        for (int i = 0; i <= 30; ++i) {
            const double t = i / 30.0;
            spine.push_back({20.0 + 240.0 * t, 320.0 - 24.0 * std::sin(t * PI * 2.0)});
        }
        for (int i = 1; i <= 16; ++i) {
            const double t = i / 16.0;
            spine.push_back({260.0 + 80.0 * std::sin(t * PI * 0.6), 320.0 - 250.0 * t});
        }
        c.draw_polygon(Path::taper(Path::smooth_line(spine, 3), 30.0, 56.0), BODY);
        c.draw_polygon(
            Path::smooth_loop({{300, 90}, {350, 54}, {410, 62}, {436, 86}, {400, 110}, {340, 120}}, 6), BODY);
        c.draw_polygon(std::vector<Vec2d>{{410, 96}, {436, 96}, {424, 120}}, Color{0.96f, 0.94f, 1.0f});
        c.draw_polyline(std::vector<Vec2d>{{436, 92}, {456, 90}, {466, 80}}, Color{0.9f, 0.3f, 0.5f}, 3.0);
        for (int i = 0; i < 14; ++i) {
            const Vec2d at =
                spine[static_cast<size_t>(rng.randi_range(2, static_cast<int64_t>(spine.size()) - 3))];
            c.draw_polygon(Path::star(at, 6.0, 3.0, 3, rng.randf()), BODY_LIGHT.with_alpha(0.8));
        }
    });
    return _finish(studio, std::move(body), {{388, 74}}, 5.0);
}

PixelBuffer CreatureArt::rabbits(Studio& studio, Rng& rng) {
    const int w = 360, h = 240;
    PixelBuffer body = studio.layer(w, h, [&](Canvas& c) {
        for (int i = 0; i < 5; ++i) {
            const Vec2d at{50.0 + 64.0 * i + rng.randf_range(-8.0, 8.0), 236.0 - (i % 2) * 12.0};
            const double s = rng.randf_range(0.8, 1.05);
            c.draw_polygon(Path::ellipse(at + Vec2d{0, -36} * s, Vec2d{38, 32} * s, 24), BODY);
            c.draw_disc(at + Vec2d{24, -70} * s, 22.0 * s, BODY);
            c.draw_polygon(
                Path::taper({at + Vec2d{18, -84} * s, at + Vec2d{8, -130} * s, at + Vec2d{-4, -160} * s},
                            16.0 * s, 4.0 * s),
                BODY);
            c.draw_polygon(
                Path::taper({at + Vec2d{30, -86} * s, at + Vec2d{34, -130} * s, at + Vec2d{26, -158} * s},
                            14.0 * s, 4.0 * s),
                BODY);
            c.draw_disc(at + Vec2d{-34, -36} * s, 10.0 * s, BODY_LIGHT);
        }
    });
    std::vector<Vec2d> eyes;
    Rng again(rng.seed());
    for (int i = 0; i < 5; ++i) {
        const Vec2d at{50.0 + 64.0 * i + again.randf_range(-8.0, 8.0), 236.0 - (i % 2) * 12.0};
        const double s = again.randf_range(0.8, 1.05);
        eyes.push_back(at + Vec2d{30, -74} * s);
    }
    return _finish(studio, std::move(body), eyes, 3.0);
}

PixelBuffer CreatureArt::elephant(Studio& studio, Rng& rng) {
    const int w = 460, h = 360;
    PixelBuffer body = studio.layer(w, h, [&](Canvas& c) {
        const Color far = BODY.lerp(BODY_LIGHT, 0.35);
        c.draw_rect({110, 220, 50, 136}, far);
        c.draw_rect({290, 220, 50, 136}, far);
        c.draw_polygon(
            Path::smooth_loop(
                {{60, 200}, {90, 120}, {200, 90}, {320, 96}, {380, 150}, {370, 250}, {280, 270}, {120, 270}},
                6),
            BODY);
        c.draw_rect({70, 220, 56, 140}, BODY);
        c.draw_rect({250, 220, 56, 140}, BODY);
        // Head, a big ear and a trunk curling down and forward.
        c.draw_polygon(
            Path::smooth_loop({{320, 100}, {380, 80}, {420, 110}, {424, 170}, {390, 200}, {340, 190}}, 6),
            BODY);
        c.draw_polygon(Path::smooth_loop({{300, 110}, {350, 90}, {360, 170}, {330, 230}, {292, 200}}, 6),
                       BODY.lerp(BODY_LIGHT, 0.45));
        c.draw_polygon(
            Path::taper(Path::smooth_line({{410, 160}, {436, 220}, {436, 290}, {452, 330}}, 6), 34.0, 14.0),
            BODY);
        c.draw_polygon(Path::taper({{398, 186}, {420, 214}, {440, 222}}, 10.0, 2.0),
                       Color{0.94f, 0.92f, 1.0f});
        wisps(c, rng, {90, 110}, {300, 96}, 7, 40.0, 1.0);
    });
    return _finish(studio, std::move(body), {{392, 122}}, 5.0);
}

#include "PosterArt.h"

#include <cmath>
#include <numbers>

#include "ArtPalette.h"
#include "ArtText.h"
#include "Backdrop.h"
#include "EmblemPainter.h"
#include "FighterLooks.h"
#include "FigurePainter.h"
#include "Path.h"
#include "PixelEffects.h"
#include "TechniqueArt.h"

namespace {
constexpr double PI = std::numbers::pi;

// The speech bubble of the second fixed fighter's poster, in poster pixels.
// The game lays a #fdfdfd cover over canvas (843, 209, 185, 158) and writes
// into (855, 175, 160, 200); at 720 / 1080 of the canvas that is the
// rectangle below, and the bubble is drawn round it in the same white.
constexpr double TO_POSTER = 720.0 / 1080.0;
const Rect2 SPEECH_COVER{843.0 * TO_POSTER, 209.0 * TO_POSTER, 185.0 * TO_POSTER, 158.0 * TO_POSTER};
const Color BUBBLE = Color::hex("fdfdfd");

void speed_lines(Canvas& c, Rng& rng, Vec2d focus, double inner, double outer, const Color& color,
                 int count) {
    for (int i = 0; i < count; ++i) {
        const double a = rng.randf() * 2.0 * PI;
        const double r0 = inner * rng.randf_range(0.9, 1.3);
        const double r1 = outer * rng.randf_range(0.8, 1.0);
        const Vec2d d = Vec2d::from_angle(a);
        c.draw_polygon(
            std::vector<Vec2d>{focus + d * r0, focus + d * r1 + d.orthogonal() * rng.randf_range(2.0, 7.0),
                               focus + d * r1 - d.orthogonal() * rng.randf_range(2.0, 7.0)},
            color.with_alpha(rng.randf_range(0.25, 0.6)));
    }
}
}  // namespace

void PosterArt::_burst(Studio& studio, PixelBuffer& p, Rng& rng, const FighterLook& look, const Layout& L) {
    const double w = L.width, h = L.height;
    p.fill(ArtPalette::NIGHT);
    PixelEffects::linear_gradient(p, {0.0, 0.0}, {0.0, h},
                                  {{0.0, look.accent_deep.lerp(ArtPalette::NAVY, 0.35)},
                                   {0.6, ArtPalette::NAVY},
                                   {1.0, ArtPalette::NIGHT}});
    // Flat rays in two tones, like a printed victory burst.
    studio.draw(p, [&](Canvas& c) {
        const int rays = 28;
        const double reach = std::hypot(w, h) * 1.5;
        for (int i = 0; i < rays; i += 2) {
            const double a0 = i * 2.0 * PI / rays + 0.05, a1 = (i + 1) * 2.0 * PI / rays + 0.05;
            c.draw_polygon(std::vector<Vec2d>{L.head, L.head + Vec2d::from_angle(a0) * reach,
                                              L.head + Vec2d::from_angle(a1) * reach},
                           look.accent.lerp(ArtPalette::NAVY, 0.55).with_alpha(0.45));
        }
    });
    PixelEffects::radial_gradient(p, L.head, {380.0 * L.scale, 380.0 * L.scale},
                                  {{0.0, look.accent.lerp(Color::white(), 0.3).with_alpha(0.55)},
                                   {0.25, look.accent.with_alpha(0.3)},
                                   {0.7, look.accent_deep.with_alpha(0.18)},
                                   {1.0, look.accent_deep.with_alpha(0.0)}});
    // Halftone dots thinning out from the lower corners.
    studio.draw(p, [&](Canvas& c) {
        const double step = 22.0;
        for (double y = h * 0.45; y < h; y += step) {
            for (double x = 0.0; x < w; x += step) {
                const double edge = std::min(x, w - x) / (w * 0.5);
                const double k = std::clamp((y - h * 0.45) / (h * 0.55), 0.0, 1.0) * (1.0 - edge);
                if (k > 0.08) {
                    c.draw_disc({x + (static_cast<int>(y / step) % 2) * step * 0.5, y}, step * 0.42 * k,
                                look.accent.with_alpha(0.22));
                }
            }
        }
    });
    PixelBuffer lines = studio.layer_like(p, [&](Canvas& c) {
        speed_lines(c, rng, L.head, 300.0 * L.scale, 900.0 * L.scale, look.accent.lerp(Color::white(), 0.6),
                    46);
    });
    p.add_light(lines, 0.35);
    Backdrop::emblem(studio, p, look, L.head + Vec2d{0.0, 20.0 * L.scale}, 250.0 * L.scale, 0.42, 0.08);
    Backdrop::motes(studio, p, rng, {0.0, 0.0, w, L.fade_from}, look.accent.lerp(Color::white(), 0.5), 34,
                    4.0 * L.scale);
}

PixelBuffer PosterArt::_compose(Studio& studio, Rng& rng, const FighterLook& look, const Layout& L) {
    PixelBuffer p(L.width, L.height);
    _burst(studio, p, rng, look, L);
    FigureShot shot;
    shot.width = L.width;
    shot.height = L.height;
    shot.frame = FigurePainter::frame_at(L.head, L.scale, -0.05);
    shot.rim_strength = 1.1;
    const PixelBuffer figure = FigurePainter::paint(studio, look, shot);
    Backdrop::aura(p, figure, look.accent, 24.0 * L.scale, 0.8);
    p.composite(figure);
    _flourish(studio, p, rng, look, L);
    PixelEffects::linear_gradient(p, {0.0, L.fade_from}, {0.0, static_cast<double>(L.height)},
                                  {{0.0, ArtPalette::NIGHT.with_alpha(0.0)},
                                   {0.45, ArtPalette::NIGHT.with_alpha(0.85)},
                                   {1.0, ArtPalette::NIGHT}});
    if (!look.name.empty()) {
        _title(studio, p, look, L);
    }
    PixelEffects::vignette(p, 0.35, ArtPalette::NIGHT);
    return p;
}

void PosterArt::_flourish(Studio& studio, PixelBuffer& p, Rng& rng, const FighterLook& look,
                          const Layout& L) {
    const double s = L.scale;
    if (look.id == "veyl") {
        TechniqueArt::orb(studio, p, L.head + Vec2d{-122.0, -150.0} * s, 46.0 * s, "blue", rng);
        TechniqueArt::orb(studio, p, L.head + Vec2d{128.0, 150.0} * s, 42.0 * s, "red", rng);
        return;
    }
    if (look.id == "morrak") {
        PixelBuffer blades = studio.layer_like(p, [&](Canvas& c) {
            const Vec2d spots[4] = {{-140.0, -130.0}, {150.0, -60.0}, {-150.0, 120.0}, {150.0, 170.0}};
            for (int i = 0; i < 4; ++i) {
                const Vec2d at = L.head + spots[i] * s;
                const double turn = (spots[i].x < 0.0 ? PI : 0.0) + rng.randf_range(-0.5, 0.5);
                EmblemPainter::crescent(c, at, rng.randf_range(46.0, 64.0) * s, turn,
                                        Color{1.0f, 0.86f, 0.88f});
            }
        });
        p.add_light(PixelEffects::blurred(PixelEffects::silhouette(blades, look.accent), 12.0 * s), 1.2);
        p.composite(blades);
        return;
    }
    (void)rng;
}

void PosterArt::_title(Studio& studio, PixelBuffer& p, const FighterLook& look, const Layout& L) {
    const double cx = L.width * 0.5;
    PixelBuffer text = studio.layer_like(p, [&](Canvas& c) {
        TextLook name;
        name.brush = true;
        name.color = Color::white();
        name.outline = 6.0;
        name.outline_color = look.accent_deep.lerp(ArtPalette::INK, 0.5);
        name.shadow = look.accent.with_alpha(0.6);
        name.shadow_offset = {0.0, 6.0};
        const double size = look.name.size() > 12 ? 78.0 : 110.0;
        ArtText::draw(c, look.name, {cx - 40.0, L.title_y}, size, name);
        // The seal stamped beside the name.
        const double width = ArtText::width(look.name, size, name);
        const Vec2d seal{cx - 40.0 + width * 0.5 + 70.0, L.title_y - size * 0.36};
        c.save();
        c.translate(seal);
        c.rotate(0.08);
        c.draw_polygon(Canvas::rounded_rect_points({-48.0, -48.0, 96.0, 96.0}, 10.0),
                       Color{0.78f, 0.1f, 0.16f});
        c.draw_polyline(Canvas::rounded_rect_points({-40.0, -40.0, 80.0, 80.0}, 6.0),
                        Color{1.0f, 0.9f, 0.85f, 0.9f}, 3.0, true);
        TextLook stamp;
        stamp.brush = true;
        stamp.color = Color{1.0f, 0.95f, 0.9f};
        ArtText::draw(c, "胜", {0.0, 26.0}, 70.0, stamp);
        c.restore();
        c.draw_line({cx - 250.0, L.title_y + 30.0}, {cx + 250.0, L.title_y + 30.0},
                    ArtPalette::GOLD.with_alpha(0.8), 3.0);
        c.draw_polygon(Path::star({cx, L.title_y + 30.0}, 12.0, 4.0, 4), ArtPalette::GOLD);
    });
    p.add_light(PixelEffects::blurred(PixelEffects::silhouette(text, look.accent), 14.0), 0.6);
    p.composite(text);
}

PixelBuffer PosterArt::arena(Studio& studio, Rng& rng, const FighterLook& look) {
    return _compose(studio, rng, look, {ARENA_WIDTH, ARENA_HEIGHT, {360.0, 450.0}, 1.7, 1060.0, 800.0});
}

PixelBuffer PosterArt::duel_veyl(Studio& studio, Rng& rng) {
    return _compose(studio, rng, FighterLooks::of("veyl"),
                    {DUEL_WIDTH, DUEL_HEIGHT, {360.0, 600.0}, 1.95, 1090.0, 900.0});
}

PixelBuffer PosterArt::duel_morrak(Studio& studio, Rng& rng) {
    FighterLook look = FighterLooks::of("morrak");
    // The game writes "莫拉克获胜" itself on this poster, just under where the name would go.
    look.name = "";
    PixelBuffer p =
        _compose(studio, rng, look, {DUEL_WIDTH, DUEL_HEIGHT, {330.0, 620.0}, 1.95, 1080.0, 900.0});
    studio.draw(p, [&](Canvas& c) {
        // A rounded bubble round the cover, its tail toward the speaker's head.
        const Rect2 bubble = SPEECH_COVER.grown(20.0);
        const std::vector<Vec2d> outline = Canvas::rounded_rect_points(bubble, 34.0, 10);
        const std::vector<Vec2d> tail{{bubble.position.x + 30.0, bubble.end().y - 8.0},
                                      {bubble.position.x - 40.0, bubble.end().y + 70.0},
                                      {bubble.position.x + 70.0, bubble.end().y - 8.0}};
        c.draw_polygon(Path::moved(outline, Transform2D::translation({6.0, 8.0})),
                       ArtPalette::INK.with_alpha(0.5));
        c.draw_polygon(tail, BUBBLE);
        c.draw_polyline(tail, ArtPalette::INK, 4.0, false);
        c.draw_polygon(outline, BUBBLE);
        c.draw_polyline(outline, ArtPalette::INK, 4.0, true);
        c.draw_polygon(tail, BUBBLE);
        // What the poster "says" before the game covers it with the farewell.
        for (int i = 0; i < 5; ++i) {
            const double y = SPEECH_COVER.position.y + 18.0 + 17.0 * i;
            c.draw_line({SPEECH_COVER.position.x + 16.0, y},
                        {SPEECH_COVER.end().x - 16.0 - 10.0 * (i % 2), y}, Color{0.7f, 0.7f, 0.72f}, 4.0);
        }
    });
    return p;
}

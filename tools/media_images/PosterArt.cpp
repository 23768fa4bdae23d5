#include "PosterArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ArtPalette.h"
#include "ArtText.h"
#include "Backdrop.h"
#include "EmblemPainter.h"
#include "FighterLooks.h"
#include "OutfitPainter.h"
#include "Path.h"
#include "PixelEffects.h"
#include "TechniqueArt.h"

namespace {
constexpr double PI = std::numbers::pi;

// The technique duel's posters are the canvas at 720 / 1080.
constexpr double TO_POSTER = 720.0 / 1080.0;
const Color BUBBLE = Color::hex("fdfdfd");
// The game's winner line: size 50 in #ffdda9 with a 6 px #160807 outline, on the canvas.
const Color WINNER_TEXT = Color::hex("ffdda9");
const Color WINNER_OUTLINE = Color::hex("160807");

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

ArmPose arm(const FighterLook& look, double side, Vec2d elbow, Vec2d wrist, HandPose hand, double angle,
            double size = 1.15, bool front = true) {
    ArmPose a;
    a.shoulder = OutfitPainter::shoulder(look, side);
    a.elbow = elbow;
    a.wrist = wrist;
    a.hand = hand;
    a.hand_angle = angle;
    a.hand_size = size;
    a.mirror = side > 0.0;
    a.front = front;
    return a;
}

// A few poses every fighter can strike, in head units.
enum class Stance {
    SIGN,     // a hand raised before the chest in a sign, the other arm low
    CLAW,     // a hand raised and spread to one side, the other arm hanging
    FIST_UP,  // a fist raised beside the head, the other arm low
    CROSSED,  // arms folded across the chest
    POINT,    // pointing out of the picture at the one who lost
    OPEN,     // a hand held out, palm up, as if offering the next round
};

std::vector<ArmPose> stance(const FighterLook& look, Stance kind, double side) {
    // `side` is where the raised hand goes: -1 the picture's left, 1 its right. The
    // arms follow the breadth of the shoulders, up to a limit that keeps them in frame.
    const double s = side;
    const double k = std::min(1.12, look.shoulders * (look.feminine ? 0.86 : 1.0));
    switch (kind) {
        case Stance::SIGN:
            return {arm(look, -s, {-s * 236.0 * k, 430.0}, {-s * 222.0 * k, 660.0}, HandPose::RELAXED, PI,
                        1.05, false),
                    arm(look, s, {s * 236.0 * k, 430.0}, {s * 118.0, 236.0}, HandPose::TWO_FINGERS, -s * 0.18,
                        1.05)};
        case Stance::CLAW:
            return {arm(look, -s, {-s * 234.0 * k, 420.0}, {-s * 216.0 * k, 660.0}, HandPose::RELAXED,
                        PI - s * 0.1, 1.05, false),
                    arm(look, s, {s * 250.0 * k, 380.0}, {s * 196.0, 150.0}, HandPose::CLAW, s * 0.35, 1.1)};
        case Stance::FIST_UP:
            return {arm(look, -s, {-s * 234.0 * k, 420.0}, {-s * 214.0 * k, 660.0}, HandPose::FIST,
                        PI - s * 0.15, 1.05, false),
                    arm(look, s, {s * 268.0 * k, 330.0}, {s * 214.0, 110.0}, HandPose::FIST, s * 0.12, 1.1)};
        case Stance::CROSSED:
            return {
                arm(look, -1.0, {-196.0 * k, 420.0}, {120.0 * k, 380.0}, HandPose::RELAXED, PI * 0.5, 1.1),
                arm(look, 1.0, {196.0 * k, 440.0}, {-110.0 * k, 420.0}, HandPose::FIST, -PI * 0.5, 1.1)};
        case Stance::POINT:
            return {
                arm(look, -s, {-s * 234.0 * k, 420.0}, {-s * 208.0 * k, 660.0}, HandPose::RELAXED,
                    PI - s * 0.1, 1.05, false),
                arm(look, s, {s * 240.0 * k, 420.0}, {s * 112.0, 270.0}, HandPose::POINT, -s * 0.35, 1.1)};
        case Stance::OPEN:
            return {arm(look, -s, {-s * 234.0 * k, 420.0}, {-s * 210.0 * k, 660.0}, HandPose::RELAXED, PI,
                        1.05, false),
                    arm(look, s, {s * 250.0 * k, 430.0}, {s * 190.0, 300.0}, HandPose::OPEN, s * 0.4, 1.1)};
    }
    return {};
}

Stance stance_of(const FighterLook& look) {
    switch (look.emblem) {
        case Emblem::ORBITS:
        case Emblem::SHADOW_HOUND:
        case Emblem::SPEECH:
        case Emblem::GUARDIAN:
            return Stance::SIGN;
        case Emblem::CRESCENTS:
        case Emblem::BLOOD_DROP:
        case Emblem::SPIRIT_RING:
            return Stance::CLAW;
        case Emblem::ECHO_FIST:
        case Emblem::CLAP:
        case Emblem::THREE_CORES:
            return Stance::FIST_UP;
        case Emblem::WHEEL:
        case Emblem::RATIO:
        case Emblem::INVERTED_BLADE:
            return Stance::CROSSED;
        case Emblem::SLOTS:
            return Stance::POINT;
        case Emblem::HAMMER_NAIL:
        case Emblem::POLEARM:
            return Stance::OPEN;
    }
    return Stance::FIST_UP;
}
}  // namespace

Rect2 PosterArt::duel_winner_line() {
    return {120.0 * TO_POSTER, 1720.0 * TO_POSTER, 840.0 * TO_POSTER, 80.0 * TO_POSTER};
}

Rect2 PosterArt::duel_speech_cover() {
    return {843.0 * TO_POSTER, 209.0 * TO_POSTER, 185.0 * TO_POSTER, 158.0 * TO_POSTER};
}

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
    PixelBuffer lines = studio.layer_like(p, [&](Canvas& c) {
        speed_lines(c, rng, L.head, 300.0 * L.scale, 900.0 * L.scale, look.accent.lerp(Color::white(), 0.6),
                    46);
    });
    p.add_light(lines, 0.35);
    Backdrop::emblem(studio, p, look, L.head + Vec2d{0.0, 60.0 * L.scale}, 270.0 * L.scale, 0.38, 0.08);
    Backdrop::motes(studio, p, rng, {0.0, 0.0, w, L.fade_from}, look.accent.lerp(Color::white(), 0.5), 34,
                    4.0 * L.scale);
}

PixelBuffer PosterArt::_compose(Studio& studio, Rng& rng, const FighterLook& look, const Layout& L) {
    PixelBuffer p(L.width, L.height);
    _burst(studio, p, rng, look, L);
    FigureShot shot;
    shot.width = L.width;
    shot.height = L.height;
    shot.frame = FigurePainter::frame_at(L.head, L.scale, 0.0);
    shot.rim_strength = 1.1;
    shot.turn = L.turn;
    shot.arms = L.arms;
    const PixelBuffer figure = FigurePainter::paint(studio, look, shot);
    Backdrop::aura(p, figure, look.accent, 24.0 * L.scale, 0.8);
    p.composite(figure);
    _flourish(studio, p, rng, look, L);
    // The figure sinks into a dark foot, so lettering and buttons sit on a quiet ground.
    PixelEffects::linear_gradient(p, {0.0, L.fade_from}, {0.0, L.title_y - 40.0},
                                  {{0.0, ArtPalette::NIGHT.with_alpha(0.0)},
                                   {0.7, ArtPalette::NIGHT.with_alpha(0.8)},
                                   {1.0, ArtPalette::NIGHT.with_alpha(0.96)}});
    studio.draw(p, [&](Canvas& c) {
        c.draw_rect({0.0, L.title_y - 40.0, static_cast<double>(L.width), L.height - (L.title_y - 40.0)},
                    ArtPalette::NIGHT.with_alpha(0.96));
    });
    _title(studio, p, look, L);
    PixelEffects::vignette(p, 0.35, ArtPalette::NIGHT);
    return p;
}

void PosterArt::_flourish(Studio& studio, PixelBuffer& p, Rng& rng, const FighterLook& look,
                          const Layout& L) {
    const double s = L.scale;
    auto at = [&](Vec2d head_units) { return L.head + head_units * s; };
    if (look.id == "veyl" && !L.arms.empty()) {
        // Blue gathered over the raised fingers, red waiting on the far side.
        const ArmPose& sign = L.arms.back();
        const Vec2d tip = sign.wrist + Vec2d{std::sin(sign.hand_angle), -std::cos(sign.hand_angle)} * 150.0;
        const double out = sign.wrist.x < 0.0 ? -1.0 : 1.0;
        TechniqueArt::orb(studio, p, at(tip + Vec2d{out * 120.0, -60.0}), 56.0 * s, "blue", rng);
        TechniqueArt::orb(studio, p, at({-out * 170.0, -205.0}), 38.0 * s, "red", rng);
        return;
    }
    if (look.id == "morrak" && !L.arms.empty()) {
        // Three raking cuts from the spread hand, and crescents in the air.
        const ArmPose& claw = L.arms.back();
        // The cuts rake across the body from the hand; the crescents hang on the other side.
        const double out = claw.wrist.x < 0.0 ? -1.0 : 1.0;
        PixelBuffer cuts = studio.layer_like(p, [&](Canvas& c) {
            for (int k = 0; k < 3; ++k) {
                const Vec2d from = at(claw.wrist + Vec2d{out * (-110.0 + 36.0 * k), -40.0 + 20.0 * k});
                const Vec2d to = at(claw.wrist + Vec2d{out * (-300.0 + 36.0 * k), 330.0 + 20.0 * k});
                c.draw_polygon(
                    Path::taper(
                        Path(from).quad(from.lerp(to, 0.5) + Vec2d{-out * 30.0 * s, 0.0}, to).points(),
                        3.0 * s, 14.0 * s),
                    Color{1.0f, 0.9f, 0.92f});
            }
            const Vec2d spots[3] = {{-290.0, -130.0}, {-300.0, 170.0}, {-190.0, -220.0}};
            for (const Vec2d spot : spots) {
                const Vec2d placed{spot.x * out, spot.y};
                EmblemPainter::crescent(c, at(placed), rng.randf_range(40.0, 54.0) * s,
                                        (placed.x < 0.0 ? PI : 0.0) + rng.randf_range(-0.5, 0.5),
                                        Color{1.0f, 0.86f, 0.88f});
            }
        });
        p.add_light(PixelEffects::blurred(PixelEffects::silhouette(cuts, look.accent), 12.0 * s), 1.2);
        p.composite(cuts);
        return;
    }
    (void)rng;
}

void PosterArt::_title(Studio& studio, PixelBuffer& p, const FighterLook& look, const Layout& L) {
    const double cx = L.width * 0.5;
    PixelBuffer text = studio.layer_like(p, [&](Canvas& c) {
        // Gold rules either side of a round seal holding the fighter's emblem.
        const double y = L.title_y - 10.0;
        const double r = 46.0;
        for (const double side : {-1.0, 1.0}) {
            c.draw_line({cx + side * (r + 14.0), y}, {cx + side * 270.0, y}, ArtPalette::GOLD.with_alpha(0.8),
                        3.0);
            c.draw_polygon(Path::star({cx + side * 278.0, y}, 10.0, 3.5, 4), ArtPalette::GOLD);
        }
        c.draw_disc({cx, y}, r, look.accent_deep.lerp(ArtPalette::INK, 0.45));
        c.draw_ring({cx, y}, r, ArtPalette::GOLD, 4.0);
        c.draw_ring({cx, y}, r - 8.0, ArtPalette::GOLD.with_alpha(0.5), 2.0);
        c.save();
        c.translate({cx, y});
        c.scale(r * 0.62);
        EmblemPainter::draw(c, look);
        c.restore();
        if (L.name_line) {
            TextLook name;
            name.brush = true;
            name.color = Color::white();
            name.outline = 6.0;
            name.outline_color = look.accent_deep.lerp(ArtPalette::INK, 0.5);
            name.shadow = look.accent.with_alpha(0.6);
            name.shadow_offset = {0.0, 6.0};
            const double size = look.name.size() > 12 ? 70.0 : 96.0;
            ArtText::draw(c, look.name, {cx, y - r - 26.0}, size, name);
        }
        if (!L.winner_line.empty()) {
            TextLook line;
            line.color = WINNER_TEXT;
            line.outline = 6.0 * TO_POSTER;
            line.outline_color = WINNER_OUTLINE;
            const Rect2 box = duel_winner_line();
            const double size = 50.0 * TO_POSTER;
            ArtText::draw(c, L.winner_line, {box.center().x, box.center().y + size * 0.36}, size, line);
        }
    });
    p.add_light(PixelEffects::blurred(PixelEffects::silhouette(text, look.accent), 14.0), 0.5);
    p.composite(text);
}

PosterArt::Layout PosterArt::_arena_layout(const FighterLook& look) {
    // Broad fighters are drawn a little smaller, so their raised elbow stays in the picture.
    const double breadth = look.shoulders * (look.feminine ? 0.86 : 1.0);
    Layout L{ARENA_WIDTH,
             ARENA_HEIGHT,
             {360.0, 330.0},
             1.18 * std::min(1.0, 1.08 / breadth),
             1110.0,
             800.0,
             0.0,
             {},
             true,
             ""};
    // The raised hand goes to the side the head turns to, so the figure opens toward it.
    const double turn = look.face.turn;
    const double side = turn > 0.0 ? 1.0 : -1.0;
    L.turn = turn == 0.0 ? 0.12 : turn;
    const Stance kind = stance_of(look);
    // A one-sided stance leaves room for the raised hand; folded arms stand square in the middle.
    L.head.x = kind == Stance::CROSSED ? 360.0 : 360.0 - side * 40.0;
    L.arms = stance(look, kind, side);
    return L;
}

PixelBuffer PosterArt::arena(Studio& studio, Rng& rng, const FighterLook& look) {
    return _compose(studio, rng, look, _arena_layout(look));
}

PixelBuffer PosterArt::duel_veyl(Studio& studio, Rng& rng) {
    const FighterLook look = FighterLooks::of("veyl");
    Layout L{DUEL_WIDTH, DUEL_HEIGHT, {390.0, 340.0}, 1.12, 1085.0, 860.0, -0.22, {}, false, "维尔获胜"};
    L.arms = stance(look, Stance::SIGN, -1.0);
    return _compose(studio, rng, look, L);
}

PixelBuffer PosterArt::duel_morrak(Studio& studio, Rng& rng) {
    const FighterLook look = FighterLooks::of("morrak");
    // Same layout as the first fighter's, mirrored toward the bubble; the game writes the winner line.
    Layout L{DUEL_WIDTH, DUEL_HEIGHT, {310.0, 350.0}, 1.12, 1085.0, 860.0, 0.22, {}, false, ""};
    L.arms = stance(look, Stance::CLAW, 1.0);
    PixelBuffer p = _compose(studio, rng, look, L);
    studio.draw(p, [&](Canvas& c) {
        // A rounded bubble round the cover, its tail toward the speaker's head. The game
        // blanks the cover and writes the farewell, so the bubble itself stays empty.
        // The farewell's text box starts a little above the cover, so the bubble reaches higher.
        const Rect2 cover = duel_speech_cover();
        const Rect2 bubble{cover.position - Vec2d{20.0, 36.0}, cover.size + Vec2d{40.0, 56.0}};
        const std::vector<Vec2d> outline = Canvas::rounded_rect_points(bubble, 34.0, 10);
        const std::vector<Vec2d> tail{{bubble.position.x + 30.0, bubble.end().y - 8.0},
                                      {bubble.position.x - 46.0, bubble.end().y + 64.0},
                                      {bubble.position.x + 70.0, bubble.end().y - 8.0}};
        c.draw_polygon(Path::moved(outline, Transform2D::translation({6.0, 8.0})),
                       ArtPalette::INK.with_alpha(0.5));
        c.draw_polygon(tail, BUBBLE);
        c.draw_polyline(tail, ArtPalette::INK, 4.0, false);
        c.draw_polygon(outline, BUBBLE);
        c.draw_polyline(outline, ArtPalette::INK, 4.0, true);
        c.draw_polygon(tail, BUBBLE);
    });
    return p;
}

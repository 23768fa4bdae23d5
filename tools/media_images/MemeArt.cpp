/*
 * Paints the meme fighters, each as a sprite with a hand-placed layout in its own pixel
 * coordinates, and the cards that present them. A sprite is usually a body layer that goes through
 * finish() for shading and outline, with a head from FigurePainter laid over it. sprite() picks
 * the painter by index, and card() calls it again, scales the result by sprite_size() and sets it
 * on a striped background. The index therefore ties together the key, size, colour and painter of
 * a meme, and these must stay in the same order.
 */
#include "MemeArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ArtPalette.h"
#include "BodyRig.h"
#include "FighterLooks.h"
#include "FigurePainter.h"
#include "Montage.h"
#include "Path.h"
#include "PixelEffects.h"

namespace {
constexpr double PI = std::numbers::pi;
const Color INK_LINE{0.035f, 0.035f, 0.08f};

// Returns a full w by h picture with the head already in position, so it can be composited
// straight onto a body of the same size. The position is in the sprite's own pixels.
PixelBuffer head_only(Studio& studio, const FighterLook& look, int w, int h, Vec2d at, double scale,
                      double turn = 0.0) {
    FigureShot shot;
    shot.width = w;
    shot.height = h;
    shot.frame = FigurePainter::frame_at(at, scale, turn);
    shot.body = false;
    return FigurePainter::paint(studio, look, shot);
}

// Unit scales the three widths together: at 0.8 the shade is 11.2, the outline 2.4 and the rim 4
// pixels. Callers run it on the body before adding the head, so the head does not get a second
// treatment.
void finish(PixelBuffer& layer, const Color& rim, double unit) {
    PixelEffects::inner_shade(layer, {-0.5, -0.85}, 14.0 * unit, Color{0.1f, 0.08f, 0.2f}, 0.5);
    PixelEffects::outline(layer, 3.0 * unit, INK_LINE);
    PixelEffects::rim_light(layer, {0.85, -0.4}, 5.0 * unit, rim, 0.8);
}

// The look is copied before its expression is changed, so the grin stays in this picture.
PixelBuffer half_veyl(Studio& studio, Rng&) {
    FigureShot shot;
    shot.width = 290;
    shot.height = 340;
    shot.frame = FigurePainter::frame_at({145.0, 150.0}, 0.8, 0.05);
    FighterLook look = FighterLooks::of("veyl");
    look.expression = Expression::GRIN;
    PixelBuffer bust = FigurePainter::paint(studio, look, shot);
    // The lower edge fades out: only half of the fighter came.
    for (int y = 0; y < bust.height(); ++y) {
        // Rows down to 276 keep full strength, row 306 has half, and from row 336 on nothing is
        // left, so the fade ends before the picture's last row at 339.
        const float k = static_cast<float>(std::clamp((336.0 - y) / 60.0, 0.0, 1.0));
        for (int x = 0; x < bust.width(); ++x) {
            bust.at(x, y) = bust.at(x, y).scaled(k);
        }
    }
    return bust;
}

// Draws a flattened body with the outfit's colours, then lays a small tilted head near its left
// end. Shapes drawn later cover earlier ones, so the trim bands go over the inner triangle.
PixelBuffer morrak_blob(Studio& studio, Rng&) {
    const int w = 370, h = 214;
    const FighterLook look = FighterLooks::of("morrak");
    PixelBuffer blob = studio.layer(w, h, [&](Canvas& c) {
        const std::vector<Vec2d> body = Path::smooth_loop(
            {{30, 170}, {60, 110}, {160, 92}, {290, 100}, {356, 140}, {344, 196}, {200, 208}, {60, 204}}, 6);
        c.draw_polygon(body, look.outfit);
        c.draw_polygon(std::vector<Vec2d>{{150, 100}, {230, 100}, {200, 170}}, look.inner);
        c.draw_polygon(Path::taper({{140, 98}, {180, 150}, {206, 196}}, 18.0, 18.0), look.trim);
        c.draw_polygon(Path::taper({{244, 100}, {214, 160}, {200, 200}}, 18.0, 18.0),
                       look.trim.lerp(Color::black(), 0.2));
        for (const Vec2d nub : {Vec2d{44, 196}, Vec2d{330, 196}, Vec2d{300, 124}}) {
            c.draw_polygon(Path::ellipse(nub, {18, 11}, 16), look.skin);
        }
    });
    finish(blob, look.accent, 1.0);
    // Only this copy gets the calm, unlit eyes; the body above and the rim use the unchanged look.
    FighterLook sleepy = look;
    sleepy.expression = Expression::CALM;
    sleepy.glow_eyes = false;
    const PixelBuffer head = head_only(studio, sleepy, w, h, {104.0, 112.0}, 0.48, -0.35);
    blob.composite(head);
    return blob;
}

// Unlike the blobs, this sprite starts from a painted square background, which is why card()
// frames it as a disc. The instrument is drawn on its own layer so that finish() outlines its
// silhouette and not the square.
PixelBuffer garvo_vibraslap(Studio& studio, Rng&) {
    const int s = 240;
    PixelBuffer p(s, s);
    PixelEffects::radial_gradient(
        p, {120, 110}, {170, 170},
        {{0.0, Color::hex("5c9a3a")}, {0.7, Color::hex("1f3a18")}, {1.0, Color::hex("0c1a0a")}});
    PixelBuffer slap = studio.layer(s, s, [&](Canvas& c) {
        // The bent rod, the box with its rattle teeth, and the head as the striking ball.
        c.draw_polyline(Path(Vec2d{96, 104}).quad({96, 220}, {176, 196}).points(), Color::hex("c9c9c0"), 9.0);
        c.draw_polygon(Canvas::rounded_rect_points({146, 166, 78, 50}, 10.0), Color::hex("9a5a2a"));
        c.draw_polygon(Canvas::rounded_rect_points({152, 172, 66, 12}, 4.0), Color::hex("6a3a18"));
        // The five teeth stand at x 160 to 208 in steps of 12, inside the box that spans 146 to
        // 224. Changing their number or spacing needs a check against that width.
        for (int i = 0; i < 5; ++i) {
            c.draw_line({160.0 + 12.0 * i, 190.0}, {160.0 + 12.0 * i, 208.0}, Color::hex("e8d8a0"), 3.0);
        }
    });
    finish(slap, Color::hex("93d65c"), 0.8);
    p.composite(slap);
    p.composite(head_only(studio, FighterLooks::of("garvo"), s, s, {96.0, 84.0}, 0.56, -0.25));
    // Sound waves of radius 40, 52 and 64 above and to the right of the box. The largest reaches
    // about x 246 and is cut by the right edge at 240.
    for (int k = 0; k < 3; ++k) {
        studio.draw(p, [&](Canvas& c) {
            c.draw_arc({185, 190}, 40.0 + 12.0 * k, -1.2, -0.3, 10, Color{1.0f, 1.0f, 0.8f, 0.7f}, 3.0);
        });
    }
    return p;
}

// Another square badge with a background of its own, handled in card() like the vibraslap. The
// order of the shapes matters: the cap must come before the eye and brow, which would otherwise be
// hidden.
PixelBuffer falkun(Studio& studio, Rng& rng) {
    const int s = 240;
    PixelBuffer p(s, s);
    PixelEffects::radial_gradient(
        p, {110, 100}, {170, 170},
        {{0.0, Color::hex("7fc4ff")}, {0.7, Color::hex("2a5a9a")}, {1.0, Color::hex("10223f")}});
    PixelBuffer bird = studio.layer(s, s, [&](Canvas& c) {
        const Color brown = Color::hex("8a5a30"), cream = Color::hex("f4e6c8"), gold = Color::hex("ffc94a");
        c.draw_polygon(Path::smooth_loop(
                           {{40, 240}, {50, 150}, {90, 80}, {150, 60}, {196, 96}, {200, 160}, {180, 240}}, 6),
                       brown);
        c.draw_polygon(Path::smooth_loop({{90, 240}, {100, 170}, {140, 140}, {176, 170}, {170, 240}}, 6),
                       cream);
        // Small V marks across the breast, 14 pixels apart, with i % 2 lowering every second one
        // by 10 so that they look staggered.
        for (int i = 0; i < 6; ++i) {
            const double x = 100.0 + 14.0 * i, y = 180.0 + 10.0 * (i % 2);
            c.draw_polyline(std::vector<Vec2d>{{x - 5.0, y}, {x, y + 6.0}, {x + 5.0, y}},
                            brown.with_alpha(0.7), 2.5);
        }
        // A dark cap and a streak under the eye, the hooked beak.
        c.draw_polygon(Path::smooth_loop({{80, 100}, {120, 62}, {180, 76}, {190, 110}, {140, 104}}, 5),
                       Color::hex("3a2414"));
        c.draw_polygon(Path::taper({{160, 120}, {156, 150}, {148, 176}}, 14.0, 4.0), Color::hex("3a2414"));
        c.draw_polygon(std::vector<Vec2d>{{186, 112}, {226, 120}, {214, 150}, {196, 138}}, gold);
        c.draw_polygon(std::vector<Vec2d>{{214, 150}, {226, 120}, {230, 142}}, Color::hex("2a1a0a"));
        c.draw_disc({168, 112}, 14.0, gold);
        c.draw_disc({170, 112}, 7.0, ArtPalette::INK);
        c.draw_disc({166, 108}, 3.0, Color::white());
        c.draw_polyline(Path(Vec2d{150, 96}).quad({170, 90}, {188, 100}).points(), ArtPalette::INK, 4.0);
    });
    finish(bird, Color::hex("ffe6a0"), 0.8);
    p.composite(bird);
    (void)rng;
    return p;
}

// The origin is on the ground between the feet and up is negative: the top point is at -330 and
// the lowest at 0. The points are matched to RigPose by position, so they cannot be reordered
// freely.
RigPose ostrand_pose() {
    return {{0, -330},  {0, -296},   {-38, -284}, {-52, -236}, {-44, -190}, {38, -284}, {52, -236},
            {46, -190}, {-22, -170}, {-26, -90},  {-28, 0},    {22, -170},  {26, -90},  {28, 0}};
}

// Paints both forms, so the plain and awakened figures share one pose and one size. The layers run
// from back to front: robe, far limbs, hood and face, chest panel, near limbs, then the sword over
// the hand that holds it.
PixelBuffer ostrand_figure(Studio& studio, bool sword) {
    const int w = 256, h = 384;
    const Vec2d feet{128.0, 378.0};
    const RigPose pose = BodyRig::placed(ostrand_pose(), feet, 1.0);
    const RigLook look{Color::hex("2a1c22"), Color::hex("4a1a24"), Color::hex("b8902a"), 26.0, 30.0, 1.0};
    PixelBuffer body = studio.layer(w, h, [&](Canvas& c) {
        // A long hooded robe over the rig.
        c.draw_polygon(Path::smooth_loop({{128, 40},
                                          {170, 70},
                                          {176, 120},
                                          {196, 240},
                                          {214, 376},
                                          {42, 376},
                                          {60, 240},
                                          {80, 120},
                                          {86, 70}},
                                         6),
                       look.cloth);
        BodyRig::far_limbs(c, pose, look);
        c.draw_polygon(
            Path::smooth_loop({{128, 28}, {166, 56}, {170, 100}, {128, 116}, {86, 100}, {90, 56}}, 6),
            Color::hex("3a1018"));
        c.draw_polygon(Path::ellipse({128, 76}, {24, 28}, 24), ArtPalette::INK);
        c.draw_polygon(std::vector<Vec2d>{{112, 72}, {124, 70}, {122, 78}}, Color::hex("ffd35d"));
        c.draw_polygon(std::vector<Vec2d>{{144, 72}, {132, 70}, {134, 78}}, Color::hex("ffd35d"));
        c.draw_polygon(std::vector<Vec2d>{{96, 140}, {160, 140}, {150, 240}, {106, 240}}, look.skin);
        c.draw_line({96, 146}, {160, 146}, look.band, 6.0);
        for (int i = 0; i < 3; ++i) {
            c.draw_disc({128.0, 170.0 + 24.0 * i}, 5.0, look.band);
        }
        BodyRig::near_limbs(c, pose, look);
        if (sword) {
            // A great sword in the near hand, leaning out past the shoulder.
            c.save();
            // Moving to the hand first and then turning makes the hand the pivot, so the sword
            // below is drawn upright around (0, 0), with the blade at negative y and the grip
            // crossing the origin. The turn is in radians, about 18 degrees.
            c.translate(pose.hand_r);
            c.rotate(0.32);
            c.draw_polygon(
                std::vector<Vec2d>{
                    {-13.0, -16.0}, {13.0, -16.0}, {15.0, -150.0}, {0.0, -176.0}, {-15.0, -150.0}},
                Color::hex("d8dde6"));
            c.draw_line({0.0, -20.0}, {0.0, -160.0}, Color::hex("8a909a"), 3.0);
            c.draw_rect({-36.0, -18.0, 72.0, 12.0}, look.band);
            c.draw_rect({-7.0, -6.0, 14.0, 34.0}, Color::hex("3a2a1a"));
            c.draw_disc({0.0, 32.0}, 8.0, look.band);
            c.restore();
        }
    });
    finish(body, sword ? Color::hex("ffd35d") : Color::hex("ed5b75"), 0.9);
    if (sword) {
        // The offset lies on the tilted blade: 40 / 120 is 0.33, close to the tangent of 0.32. If
        // the sword's angle changes, this point has to move with it.
        PixelEffects::glow(body, pose.hand_r + Vec2d{40.0, -120.0}, 60.0, Color::hex("ffd35d"), 0.35);
    }
    return body;
}

// The one sprite here that uses random numbers, two for each of its seven strands. Adding a strand
// or another draw shifts the values that later strands get.
PixelBuffer sevra_blob(Studio& studio, Rng& rng) {
    const int w = 380, h = 254;
    const FighterLook look = FighterLooks::of("sevra");
    PixelBuffer blob = studio.layer(w, h, [&](Canvas& c) {
        const std::vector<Vec2d> body = Path::smooth_loop({{20, 230},
                                                           {40, 150},
                                                           {120, 96},
                                                           {260, 90},
                                                           {350, 140},
                                                           {366, 226},
                                                           {300, 212},
                                                           {250, 240},
                                                           {190, 214},
                                                           {130, 244},
                                                           {80, 212}},
                                                          6);
        c.draw_polygon(body, look.outfit.lerp(look.hair, 0.5));
        for (int i = 0; i < 7; ++i) {
            const double x = 90.0 + 34.0 * i;
            // The draws stand inside a braced list, which C++ evaluates from left to right, so the
            // middle point takes its value before the tip on every compiler. As plain function
            // arguments their order would be open.
            c.draw_polygon(Path::taper(Path::smooth_line({{x, 110},
                                                          {x + rng.randf_range(-20.0, 20.0), 170},
                                                          {x + rng.randf_range(-30.0, 30.0), 230}},
                                                         5),
                                       22.0, 2.0),
                           look.hair);
        }
        // Two groups of three pale points, drawn after the strands so that the hair does not hide
        // them.
        for (const double x : {60.0, 320.0}) {
            for (int k = 0; k < 3; ++k) {
                c.draw_polygon(
                    Path::taper({{x + 8.0 * k, 206}, {x + 4.0 + 8.0 * k, 232}, {x + 12.0 * k - 4.0, 250}},
                                8.0, 1.0),
                    Color::hex("f4eaff"));
            }
        }
    });
    finish(blob, look.accent, 1.0);
    // The glow comes after the outline and before the head, so it tints the body but not the face.
    PixelEffects::glow(blob, {190, 140}, 120.0, look.accent, 0.2);
    FighterLook face = look;
    face.hair_style = HairStyle::CURTAIN;
    blob.composite(head_only(studio, face, w, h, {190.0, 108.0}, 0.55));
    return blob;
}

// COUNT sizes this table and those of key() and sprite_size(). Raising it without adding a colour
// still compiles but leaves a null string at the end.
Color card_colour(int index) {
    static const char* colours[MemeArt::COUNT] = {"358dd6", "ed5b75", "6ab04c", "e0a040", "a0404a", "a57ee0"};
    return Color::hex(colours[std::clamp(index, 0, MemeArt::COUNT - 1)]);
}
}  // namespace

// An index outside the table is clamped: -1 gives "half_veyl" and anything past the end gives the
// last key.
const char* MemeArt::key(int index) {
    static const char* keys[COUNT] = {"half_veyl", "morrak_blob", "garvo_vibraslap",
                                      "falkun",    "ostrand",     "sevra_blob"};
    return keys[std::clamp(index, 0, COUNT - 1)];
}

// These repeat the width and height inside each painter. The catalogue publishes them and card()
// scales by them, so a painter's size must be changed in both places.
Vec2d MemeArt::sprite_size(int index) {
    static const Vec2d sizes[COUNT] = {{290, 340}, {370, 214}, {240, 240},
                                       {240, 240}, {256, 384}, {380, 254}};
    return sizes[std::clamp(index, 0, COUNT - 1)];
}

// Expects 0 to COUNT - 1. The default branch serves the last meme, so a new one needs a case of
// its own or it would be painted as sevra_blob.
PixelBuffer MemeArt::sprite(Studio& studio, Rng& rng, int index) {
    switch (index) {
        case 0:
            return half_veyl(studio, rng);
        case 1:
            return morrak_blob(studio, rng);
        case 2:
            return garvo_vibraslap(studio, rng);
        case 3:
            return falkun(studio, rng);
        case 4:
            return ostrand_figure(studio, false);
        default:
            return sevra_blob(studio, rng);
    }
}

PixelBuffer MemeArt::awakened(Studio& studio, Rng&) {
    return ostrand_figure(studio, true);
}

// Works from back to front: flat tone, stripes, dots, a soft light in the middle, then the sprite
// with its shadow or frame. The whole card takes its hue from one colour.
PixelBuffer MemeArt::card(Studio& studio, Rng& rng, int index) {
    PixelBuffer p(CARD_WIDTH, CARD_HEIGHT);
    const double w = CARD_WIDTH, h = CARD_HEIGHT;
    const Color tone = card_colour(index);
    p.fill(tone.lerp(ArtPalette::NIGHT, 0.75));
    studio.draw(p, [&](Canvas& c) {
        // The stripes are 22 wide with gaps of 22 and lean right by 0.6 of the height. They start
        // at x -352 because a start at 0 would leave the upper left corner bare.
        for (int i = -8; i < 16; ++i) {
            const double x = i * 44.0;
            c.draw_polygon(
                std::vector<Vec2d>{{x, h}, {x + 22.0, h}, {x + 22.0 + h * 0.6, 0.0}, {x + h * 0.6, 0.0}},
                tone.with_alpha(0.14));
        }
        const double step = 20.0;
        for (double y = 0.0; y < h; y += step) {
            for (double x = 0.0; x < w; x += step) {
                // Dots grow towards the lower right: k is 0 where x + y equals 0.9 w and 1 from
                // 1.5 w on. The largest radius is 8 on a grid of 20, so neighbours never touch,
                // and dots of 0.4 pixels or less are skipped.
                const double k = std::clamp((x + y - w * 0.9) / (w * 0.6), 0.0, 1.0);
                if (k > 0.05) {
                    c.draw_disc({x, y}, step * 0.4 * k, tone.lerp(Color::white(), 0.3).with_alpha(0.25));
                }
            }
        }
    });
    PixelEffects::radial_gradient(p, {w * 0.5, h * 0.45}, {w * 0.6, h * 0.6},
                                  {{0.0, tone.with_alpha(0.55)}, {1.0, tone.with_alpha(0.0)}});
    // The card for ostrand shows the awakened form with its sword, while the sprite of index 4 has
    // none. Both are 256 by 384, so sprite_size() below fits either.
    const PixelBuffer s = index == 4 ? awakened(studio, rng) : sprite(studio, rng, index);
    const Vec2d size = sprite_size(index);
    // The smaller ratio keeps the proportions and fits both directions, leaving at least 20 pixels
    // at each side. The sprite stands 10 above the bottom edge, which leaves at least 20 at the
    // top.
    const double k = std::min((w - 40.0) / size.x, (h - 30.0) / size.y);
    const Rect2 at{(w - size.x * k) * 0.5, h - 10.0 - size.y * k, size.x * k, size.y * k};
    if (index == 2 || index == 3) {
        // The round badges are square pictures; frame them as discs on the card.
        PixelBuffer badge(CARD_WIDTH, CARD_HEIGHT);
        Montage::medallion(studio, badge, s, {w * 0.5, h * 0.5}, std::min(w, h) * 0.42,
                           tone.lerp(Color::white(), 0.4));
        p.composite(badge);
    } else {
        // The shadow must go down before the sprite, which then covers its upper part. It follows
        // the scaled width: 0.42 to either side makes it 84 percent as wide as the sprite.
        PixelBuffer shadow = studio.layer_like(p, [&](Canvas& c) {
            c.draw_polygon(Path::ellipse({w * 0.5, h - 16.0}, {at.size.x * 0.42, 14.0}, 24),
                           ArtPalette::INK.with_alpha(0.5));
        });
        p.composite(shadow);
        studio.place(p, s, at);
    }
    // Comes last so that the edges of the sprite or badge darken together with the background.
    PixelEffects::vignette(p, 0.4, ArtPalette::NIGHT);
    return p;
}

/*
 * Paints six shadow creatures from overlapping flat shapes and fits each to the size of its
 * picture. A public method describes its creature as a drawing function in loose coordinates, then
 * hands that to _fitted with the picture size, the eye points and the generator's seed. _fitted
 * runs the function twice, first to measure and then to paint it scaled into place, and _finish
 * adds shading, rim light, outline and eyes. Both runs must draw the same thing, so each starts a
 * fresh generator from the same seed. Inside a drawing function, later shapes cover earlier ones,
 * so the order of calls sets the depth.
 */
#include "CreatureArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ArtPalette.h"
#include "Path.h"
#include "PixelEffects.h"
#include "engine/render/Canvas.h"

namespace {
constexpr double PI = std::numbers::pi;
const Color BODY{0.09f, 0.07f, 0.16f};
// A little paler than BODY, so that far limbs stay distinct where near ones overlap them.
const Color BODY_FAR{0.14f, 0.11f, 0.24f};
const Color BODY_LIGHT{0.22f, 0.18f, 0.38f};
// Serves both as the shadow tone of the cel shading and as the dark line of the mouths and beaks.
const Color DEEP{0.03f, 0.02f, 0.07f};
const Color RIM{0.72f, 0.6f, 1.0f};
// Also the colour of the hound's and serpent's fangs, which are part of the drawing and so get
// shaded, while the eyes are painted after shading.
const Color EYE{0.93f, 0.9f, 1.0f};
const Color MARK{0.84f, 0.8f, 1.0f, 0.85f};

// Wisps of shadow trailing back from an edge, so the creatures look made of smoke.
void wisps(Canvas& c, Rng& rng, Vec2d from, Vec2d to, int count, double length, double up) {
    // Each wisp starts at a random point between the two ends and runs to the left, behind a
    // creature that faces right. With length 40 it is 24 to 48 long. It rises by 0.3 of its length
    // at the middle and about 0.2 at the tip, so it curls over; `up` scales that rise and 0 would
    // leave it nearly level.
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

// A leg through its joints, tapering to a paw.
void leg(Canvas& c, const std::vector<Vec2d>& joints, double width, const Color& color) {
    // Needs at least one joint, since the paw is placed from the last one. The limb narrows to
    // 0.55 of its width on the way down.
    c.draw_polygon(Path::taper(Path::smooth_line(joints, 4), width, width * 0.55), color);
    for (size_t i = 0; i + 1 < joints.size(); ++i) {
        // Discs round off the bends at each joint but the last, where the paw goes. They shrink
        // with the limb: for width 26 the radii are 13, 11.44 and 9.88 at the first three joints.
        c.draw_disc(joints[i], width * (0.5 - 0.06 * static_cast<double>(i)), color, 16);
    }
    const Vec2d paw = joints.back();
    // The paw is pushed forward to the right and slightly up from the last joint, by 7.8 and 3.12
    // for width 26, so the toes point the way the creature faces.
    c.draw_polygon(Path::ellipse(paw + Vec2d{width * 0.3, -width * 0.12}, {width * 0.5, width * 0.26}, 16),
                   color);
}

// A ritual line painted on the shadow: a tapered stroke in pale violet.
void mark(Canvas& c, const std::vector<Vec2d>& spine, double width) {
    // These strokes go on before _finish runs, so the shading and rim light fall on them as on the
    // body under them.
    c.draw_polygon(Path::taper(Path::smooth_line(spine, 4), width, width * 0.3), MARK);
}

// The creature's bounds once drawn, in its own coordinates.
Rect2 drawn_bounds(const PixelBuffer& probe, double margin) {
    // The box starts inside out, with its low corner at the far edge and its high corner at -1, so
    // the first drawn pixel sets all four sides. If none is found, x1 stays at -1, which is the
    // test for an empty picture below.
    int x0 = probe.width(), y0 = probe.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < probe.height(); ++y) {
        for (int x = 0; x < probe.width(); ++x) {
            // Pixels this close to clear are ignored, so a faint trace at a soft edge does not
            // widen the box.
            if (probe.at(x, y).a > 0.004f) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                // The high side lies one past the last drawn pixel, so subtracting gives a true
                // width: a single pixel at x = 250 gives 250 to 251, a width of 1.
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
        }
    }
    if (x1 < 0) {
        return {};
    }
    // Taking the margin off undoes the shift used when the probe was drawn. With a margin of 240,
    // a pixel at probe x = 250 is x = 10 in the creature's own coordinates, and shapes left of its
    // origin come out negative.
    return {x0 - margin, y0 - margin, static_cast<double>(x1 - x0), static_cast<double>(y1 - y0)};
}
}  // namespace

// Maps a point p of the drawing to offset + p * k, and applies the same mapping to the eyes, which
// _finish paints later and which the drawing function knows nothing about. Eye points must
// therefore be given in the coordinates of the drawing, and must move whenever the head does.
// `draw` is called twice and must not depend on anything that changes between the calls.
PixelBuffer CreatureArt::_fitted(Studio& studio, int w, int h, uint64_t seed, const Draw& draw,
                                 const std::vector<Vec2d>& eyes, double eye_radius) {
    // Draw once on a roomy layer to see where the creature reaches, then again
    // scaled and placed so it stands on the padded bottom, centred, clear of every edge.
    const double margin = 240.0;
    // The probe adds 240 pixels on each side of the picture. A shape reaching further out than
    // that is cut off here, goes unmeasured, and may then run past the edge of the final picture.
    const PixelBuffer probe =
        studio.layer(w + static_cast<int>(2.0 * margin), h + static_cast<int>(2.0 * margin), [&](Canvas& c) {
            Rng rng(seed);
            c.translate({margin, margin});
            draw(c, rng);
        });
    const Rect2 reach = drawn_bounds(probe, margin);
    // The outline and rim light add a few pixels round the shape.
    const double ink = 4.0;
    // The space left for the bare shape after padding and ink on both sides: a 420 by 300 picture
    // leaves 392 by 272. The picture must be larger than 28 each way for this to stay positive.
    const double room_w = w - 2.0 * (PADDING + ink), room_h = h - 2.0 * (PADDING + ink);
    // One factor for both directions keeps the proportions, and the cap of 1 means small creatures
    // are not enlarged. A reach of 400 by 290 in a room of 392 by 272 gives min(1, 0.98, 0.938),
    // so the height decides. The has_area test keeps a reach without size out of the divisions.
    const double k = reach.has_area() ? std::min({1.0, room_w / reach.size.x, room_h / reach.size.y}) : 1.0;
    // Horizontally, half of the unused room goes on each side. Vertically, the lowest drawn point
    // lands at h - 14, so in a picture 300 high the feet come to y = 286. Subtracting the scaled
    // reach removes whatever origin the drawing used.
    const Vec2d offset{PADDING + ink + (room_w - reach.size.x * k) * 0.5 - reach.position.x * k,
                       h - PADDING - ink - reach.end().y * k};
    PixelBuffer body = studio.layer(w, h, [&](Canvas& c) {
        // Starting again from the same seed repeats the random wisps, sparks and spots exactly as
        // measured. Carrying on with the probe's generator would scatter them elsewhere, and they
        // could fall outside the measured reach.
        Rng rng(seed);
        // The shift has to come before the scale, so that the offset stays in picture pixels and
        // is not itself shrunk by k.
        c.translate(offset);
        c.scale(k);
        draw(c, rng);
    });
    std::vector<Vec2d> placed;
    for (const Vec2d e : eyes) {
        placed.push_back(offset + e * k);
    }
    // The eye radius shrinks with the body, while the outline, rim and shading widths in _finish
    // are fixed in pixels and look the same on each creature.
    return _finish(std::move(body), placed, eye_radius * k);
}

// The order matters: the outline comes after shading and rim light so that neither recolours the
// ink, and the eyes come last so that they stay flat and bright. `body` is taken by value, changed
// in place and returned. `eyes` and `r` are in final picture pixels.
PixelBuffer CreatureArt::_finish(PixelBuffer body, const std::vector<Vec2d>& eyes, double r) {
    // Two flat tones of shadow, violet light along the top edge, an ink outline.
    PixelEffects::cel_shade(body, {-0.3, -0.95}, 24.0, DEEP, 0.85);
    PixelEffects::rim_light(body, {0.5, -0.85}, 6.0, RIM, 1.0);
    PixelEffects::outline(body, 2.5, ArtPalette::INK);
    // The halos are gathered on a clear layer of their own and added to the body as light in one
    // step, so they brighten the face instead of covering it.
    PixelBuffer glow(body.width(), body.height());
    for (const Vec2d e : eyes) {
        PixelEffects::glow(glow, e, r * 2.2, RIM, 0.7);
    }
    body.add_light(glow);
    for (const Vec2d e : eyes) {
        for (int y = static_cast<int>(e.y - r - 1); y <= static_cast<int>(e.y + r + 1); ++y) {
            for (int x = static_cast<int>(e.x - r * 1.4 - 1); x <= static_cast<int>(e.x + r * 1.4 + 1); ++x) {
                // An eye near the border may have part of its box outside the picture, and those
                // pixels are skipped.
                if (!body.contains(x, y)) {
                    continue;
                }
                // Distances are measured from pixel centres with x squeezed by 1.4, which makes
                // the eye an oval wider than it is high.
                const double d = std::hypot((x + 0.5 - e.x) / 1.4, y + 0.5 - e.y);
                // Coverage falls from 1 to 0 across one pixel at the rim. For r = 5, a distance of
                // 4.5 gives 1, 5 gives 0.5 and 5.5 gives 0, which keeps the edge smooth.
                const float k = static_cast<float>(std::clamp(r + 0.5 - d, 0.0, 1.0));
                if (k > 0.0f) {
                    body.over(x, y, Premul::of(EYE.with_alpha(k)));
                }
            }
        }
    }
    return body;
}

// The four paws share the ground line y = 290, with the far pair painted before the torso and the
// near pair after it. Only the seed of `rng` is used here; the random wisps draw from the
// generator that _fitted makes.
PixelBuffer CreatureArt::dog(Studio& studio, Rng& rng) {
    // A lean hound at a trot, head up, ears pricked, its tail a plume of smoke.
    const Draw draw = [](Canvas& c, Rng& r) {
        leg(c, {{300, 168}, {292, 222}, {298, 262}, {300, 290}}, 24, BODY_FAR);
        leg(c, {{130, 166}, {152, 218}, {118, 252}, {122, 290}}, 26, BODY_FAR);
        // The tail, a plume of smoke licking up and back in three tongues.
        const std::vector<Vec2d> tail =
            Path::smooth_line({{104, 150}, {70, 128}, {48, 92}, {44, 54}, {60, 24}}, 6);
        c.draw_polygon(Path::taper(tail, 40.0, 6.0), BODY);
        for (int k = 0; k < 3; ++k) {
            // The tongues branch off a quarter, half and three quarters of the way along the
            // smoothed tail. The multiplication comes before the division, so the fractions are
            // not rounded away: 24 points would give indices 6, 12 and 18.
            const Vec2d root = tail[tail.size() * (k + 1) / 4];
            c.draw_polygon(Path::taper(Path::smooth_line({root, root + Vec2d{-26.0, -4.0 - 6.0 * k},
                                                          root + Vec2d{-30.0 + 6.0 * k, -30.0 - 4.0 * k}},
                                                         4),
                                       20.0, 1.0),
                           BODY);
        }
        const std::vector<Vec2d> torso = Path::smooth_loop({{96, 150},
                                                            {130, 114},
                                                            {200, 106},
                                                            {268, 100},
                                                            {312, 102},
                                                            {346, 124},
                                                            {352, 164},
                                                            {330, 198},
                                                            {272, 204},
                                                            {204, 196},
                                                            {142, 202},
                                                            {104, 188}},
                                                           6);
        c.draw_polygon(torso, BODY);
        // The lit back and a ruff of fur down the chest.
        c.draw_polygon(
            Path::smooth_loop({{134, 120}, {210, 110}, {300, 106}, {330, 118}, {300, 126}, {200, 128}}, 5),
            BODY_LIGHT);
        for (int k = 0; k < 4; ++k) {
            // Four small tufts step down and back along the chest, from (350, 140) to (332, 188).
            // They stick out past the torso, so the outline added later gives a ragged edge.
            const Vec2d at{350.0 - 6.0 * k, 140.0 + 16.0 * k};
            c.draw_polygon(std::vector<Vec2d>{at, at + Vec2d{12.0, 8.0}, at + Vec2d{-4.0, 14.0}}, BODY);
        }
        c.draw_polygon(std::vector<Vec2d>{{298, 122}, {316, 70}, {352, 52}, {366, 84}, {350, 150}}, BODY);
        const std::vector<Vec2d> head = Path::smooth_loop({{326, 66},
                                                           {350, 44},
                                                           {376, 44},
                                                           {396, 60},
                                                           {414, 74},
                                                           {418, 90},
                                                           {402, 98},
                                                           {372, 104},
                                                           {344, 100},
                                                           {326, 86}},
                                                          5);
        c.draw_polygon(head, BODY);
        c.draw_polygon(std::vector<Vec2d>{{336, 56}, {342, 10}, {364, 46}}, BODY);
        c.draw_polygon(std::vector<Vec2d>{{356, 48}, {374, 8}, {384, 52}}, BODY);
        c.draw_polygon(std::vector<Vec2d>{{344, 48}, {346, 24}, {356, 44}}, BODY_LIGHT);
        // A bared fang under the muzzle.
        c.draw_polygon(std::vector<Vec2d>{{392, 98}, {398, 112}, {402, 98}}, EYE);
        c.draw_line({374, 96}, {414, 90}, DEEP, 3.0);
        leg(c, {{322, 170}, {318, 222}, {328, 262}, {334, 290}}, 26, BODY);
        leg(c, {{156, 170}, {184, 220}, {146, 254}, {152, 290}}, 28, BODY);
        wisps(c, r, {140, 110}, {300, 102}, 7, 40.0, 1.0);
        // Ritual lines: along the muzzle, round the eye and a sign on the shoulder.
        mark(c, {{352, 68}, {372, 72}, {400, 80}}, 4.0);
        mark(c, {{330, 146}, {300, 156}, {286, 176}}, 5.0);
        mark(c, {{300, 140}, {304, 160}}, 4.0);
    };
    return _fitted(studio, 420, 300, rng.seed(), draw, {{378, 64}}, 5.0);
}

// The far wing, near wing, tail, legs, torso and head are painted in that order, so the torso
// hides the wing roots and the tops of the legs.
PixelBuffer CreatureArt::nue(Studio& studio, Rng& rng) {
    // A night bird-beast: wings thrown up, a round body, ear tufts, hooked beak, talons down.
    const Draw draw = [](Canvas& c, Rng& r) {
        // The first pass, with back = 1, paints the far wing, moved 20 left and 24 up and turned
        // by 0.12 radians so that it shows behind the near one. Both values are exact literals, so
        // the comparison with 0.0 below is reliable.
        for (const double back : {1.0, 0.0}) {
            const Vec2d root{228.0 - 20.0 * back, 150.0 - 24.0 * back};
            std::vector<Vec2d> wing{root + Vec2d{20.0, 20.0}};
            for (int f = 0; f < 7; ++f) {
                // The feathers fan from about -171 degrees, nearly straight back, to about -119
                // degrees, up and back, because y grows downward. Their lengths fall from 196 to
                // 100 in steps of 16.
                const double a = -PI * 0.95 + f * 0.15 + back * 0.12;
                const double len = 196.0 - 16.0 * f;
                wing.push_back(root + Vec2d::from_angle(a) * len);
                // After each feather tip comes a notch at 0.8 of its length, slightly further
                // round. The first feather goes out to 196 and back in to 156.8, which gives the
                // wing its sawtooth edge.
                wing.push_back(root + Vec2d::from_angle(a + 0.08) * (len * 0.8));
            }
            wing.push_back(root + Vec2d{40.0, 24.0});
            c.draw_polygon(wing, back > 0.0 ? BODY_FAR : BODY);
            if (back == 0.0) {
                // The wing's bones in light.
                for (int f = 0; f < 3; ++f) {
                    const double a = -PI * 0.9 + f * 0.3;
                    c.draw_polygon(
                        Path::taper({root, root + Vec2d::from_angle(a) * (150.0 - 20.0 * f)}, 6.0, 1.0),
                        BODY_LIGHT);
                }
            }
        }
        // A snake's tail coiling from behind.
        c.draw_polygon(
            Path::taper(Path::smooth_line({{206, 246}, {160, 280}, {112, 270}, {96, 236}, {120, 218}}, 6),
                        26.0, 4.0),
            BODY);
        for (const double x : {232.0, 276.0}) {
            c.draw_polygon(Path::taper({{x, 250}, {x + 4.0, 294}, {x + 8.0, 322}}, 14.0, 6.0), BODY_FAR);
            for (int t = -1; t <= 1; ++t) {
                // Three claws spread from the end of each leg. For the leg at x = 232 their tips
                // land at 226, 244 and 262.
                c.draw_polygon(
                    Path::taper({{x + 8.0, 320}, {x + 10.0 + t * 14.0, 330}, {x + 12.0 + t * 18.0, 334}}, 6.0,
                                1.5),
                    BODY);
            }
        }
        const std::vector<Vec2d> torso = Path::smooth_loop(
            {{192, 152}, {240, 112}, {304, 118}, {330, 176}, {310, 246}, {252, 270}, {200, 236}}, 6);
        c.draw_polygon(torso, BODY);
        // Feather scallops on the breast.
        for (int row = 0; row < 3; ++row) {
            for (int k = 0; k < 3; ++k) {
                const Vec2d at{272.0 + 14.0 * k - 6.0 * row, 170.0 + 24.0 * row};
                // The arc runs through the lower half of the circle, stopping 0.2 radians short of
                // level at each end, so it hangs like a feather's edge. Each row sits 6 further
                // left than the one above.
                c.draw_arc(at, 9.0, 0.2, PI - 0.2, 8, BODY_LIGHT, 3.0);
            }
        }
        c.draw_polygon(
            Path::smooth_loop({{272, 100}, {310, 80}, {348, 98}, {346, 140}, {306, 154}, {276, 134}}, 6),
            BODY);
        c.draw_polygon(std::vector<Vec2d>{{282, 94}, {272, 50}, {304, 86}}, BODY);
        c.draw_polygon(std::vector<Vec2d>{{318, 86}, {336, 46}, {340, 98}}, BODY);
        c.draw_polygon(std::vector<Vec2d>{{342, 110}, {376, 118}, {352, 128}, {344, 136}},
                       Color{0.85f, 0.72f, 0.4f});
        c.draw_line({346, 120}, {368, 120}, DEEP, 2.0);
        // A mask of pale lines round the eye, and sparks caught in the feathers.
        mark(c, {{300, 104}, {318, 98}, {336, 104}}, 4.0);
        mark(c, {{304, 126}, {320, 130}}, 3.0);
        for (int i = 0; i < 5; ++i) {
            // The sparks are scattered over the wings, and because they are part of the drawing
            // they count towards the measured reach. Another seed can therefore change the
            // creature's scale and position slightly.
            const Vec2d a{r.randf_range(70.0, 200.0), r.randf_range(40.0, 130.0)};
            c.draw_polyline(std::vector<Vec2d>{a, a + Vec2d{14, 10}, a + Vec2d{7, 20}, a + Vec2d{22, 32}},
                            Color{0.85f, 0.84f, 1.0f, 0.9f}, 3.0);
        }
    };
    return _fitted(studio, 460, 340, rng.seed(), draw, {{322, 110}}, 5.0);
}

// The eye points sit 4 right and 6 above the centres of the two bulges, so (266, 104) gives (270,
// 98) and (316, 120) gives (320, 114). Moving a bulge means moving its eye point in the call at
// the end.
PixelBuffer CreatureArt::toad(Studio& studio, Rng& rng) {
    // A squat, heavy toad: eyes bulging on top, a wide lipped mouth, haunches gathered to leap.
    const Draw draw = [](Canvas& c, Rng& r) {
        c.draw_polygon(
            Path::smooth_loop({{70, 200}, {130, 236}, {150, 280}, {90, 292}, {44, 276}, {40, 236}}, 5),
            BODY_FAR);
        c.draw_polygon(Path::smooth_loop({{40, 256},
                                          {60, 170},
                                          {130, 112},
                                          {240, 98},
                                          {330, 128},
                                          {372, 196},
                                          {352, 262},
                                          {200, 286},
                                          {84, 284}},
                                         6),
                       BODY);
        c.draw_polygon(Path::smooth_loop({{120, 128}, {230, 110}, {300, 126}, {240, 138}, {150, 150}}, 5),
                       BODY_LIGHT);
        c.draw_disc({266, 104}, 32.0, BODY);
        c.draw_disc({316, 120}, 27.0, BODY);
        c.draw_arc({266, 104}, 26.0, PI * 1.05, PI * 1.7, 10, BODY_LIGHT, 5.0);
        // The haunch, drawn up in a fold, and the splayed front foot.
        c.draw_polygon(
            Path::smooth_loop({{52, 238}, {96, 196}, {164, 214}, {168, 270}, {120, 292}, {52, 292}}, 5),
            BODY);
        c.draw_polyline(Path(Vec2d{70, 250}).quad({110, 214}, {156, 236}).points(), BODY_LIGHT, 4.0);
        for (int t = 0; t < 3; ++t) {
            // Three toes fan out from one ankle at (300, 262) to x = 292, 314 and 336, each ending
            // in a round pad.
            c.draw_polygon(Path::taper({{300, 262}, {292 + t * 22.0, 292}}, 14.0, 8.0), BODY);
            c.draw_disc({292 + t * 22.0, 292}, 6.0, BODY);
        }
        // The long mouth and its lip.
        c.draw_polyline(Path(Vec2d{236, 176}).quad({320, 206}, {372, 180}).points(), DEEP, 5.0);
        c.draw_polyline(Path(Vec2d{244, 188}).quad({318, 214}, {364, 194}).points(), BODY_LIGHT, 3.0);
        for (int i = 0; i < 11; ++i) {
            c.draw_disc({r.randf_range(90.0, 300.0), r.randf_range(140.0, 250.0)}, r.randf_range(4.0, 10.0),
                        BODY_LIGHT.with_alpha(0.8));
        }
        mark(c, {{250, 138}, {280, 150}, {318, 150}}, 4.0);
        mark(c, {{160, 160}, {180, 190}}, 4.0);
    };
    return _fitted(studio, 380, 300, rng.seed(), draw, {{270, 98}, {320, 114}}, 7.0);
}

// The body is a single tapered stroke along one spine, which is why the ground part and the neck
// are built as one list of points.
PixelBuffer CreatureArt::serpent(Studio& studio, Rng& rng) {
    // Coils on the ground rising into a raised head that strikes forward, jaws open.
    const Draw draw = [](Canvas& c, Rng& r) {
        std::vector<Vec2d> spine;
        for (int i = 0; i <= 30; ++i) {
            const double t = i / 30.0;
            // One full wave along the ground: x goes from 24 to 260 while y swings 26 either side
            // of 316, ending back at (260, 316).
            spine.push_back({24.0 + 236.0 * t, 316.0 - 26.0 * std::sin(t * PI * 2.0)});
        }
        // Starts at 1 because i = 0 would repeat the last ground point. The neck climbs to y = 76
        // and leans forward to about x = 340, inside the head shape that covers its end.
        for (int i = 1; i <= 16; ++i) {
            const double t = i / 16.0;
            spine.push_back({260.0 + 84.0 * std::sin(t * PI * 0.6), 316.0 - 240.0 * t});
        }
        const std::vector<Vec2d> smooth = Path::smooth_line(spine, 3);
        // The width grows from 14 at the tail to 58 at the neck, so the spine must be listed from
        // the tail up.
        c.draw_polygon(Path::taper(smooth, 14.0, 58.0), BODY);
        // The pale belly scales along the rising neck.
        for (size_t i = smooth.size() * 2 / 3; i + 4 < smooth.size(); i += 4) {
            const Vec2d d = (smooth[i + 1] - smooth[i]).normalized();
            const Vec2d side = d.orthogonal() * -18.0;
            c.draw_line(smooth[i] + side, smooth[i] + side * 0.3 + d * 6.0, BODY_LIGHT, 4.0);
        }
        // Head with the jaw dropped open and two fangs.
        c.draw_polygon(
            Path::smooth_loop({{304, 88}, {346, 52}, {404, 56}, {430, 76}, {398, 92}, {344, 108}}, 6), BODY);
        c.draw_polygon(Path::smooth_loop({{330, 104}, {384, 98}, {420, 114}, {392, 122}, {344, 122}}, 5),
                       BODY);
        c.draw_polygon(std::vector<Vec2d>{{392, 92}, {428, 78}, {418, 110}}, Color{0.35f, 0.08f, 0.2f});
        c.draw_polygon(std::vector<Vec2d>{{404, 84}, {410, 102}, {414, 84}}, EYE);
        c.draw_polygon(std::vector<Vec2d>{{396, 110}, {404, 96}, {408, 110}}, EYE);
        c.draw_polyline(std::vector<Vec2d>{{426, 90}, {446, 92}, {454, 84}}, Color{0.9f, 0.3f, 0.5f}, 3.0);
        c.draw_polyline(std::vector<Vec2d>{{446, 92}, {454, 100}}, Color{0.9f, 0.3f, 0.5f}, 3.0);
        mark(c, {{330, 76}, {360, 66}, {392, 68}}, 4.0);
        for (int i = 0; i < 14; ++i) {
            // The bounds keep the flecks off at least the two outermost points at each end, away
            // from the thin tail tip and the head.
            const Vec2d at =
                spine[static_cast<size_t>(r.randi_range(2, static_cast<int64_t>(spine.size()) - 3))];
            c.draw_polygon(Path::star(at, 6.0, 3.0, 3, r.randf()), BODY_LIGHT.with_alpha(0.8));
        }
    };
    return _fitted(studio, 440, 360, rng.seed(), draw, {{380, 70}}, 5.0);
}

PixelBuffer CreatureArt::rabbits(Studio& studio, Rng& rng) {
    // A little warren of shadow rabbits, sitting up, ears high.
    std::vector<Vec2d> eyes;
    // The rabbits are placed before any drawing, because _fitted needs their eye points up front.
    // The drawing function gets a copy of the list and ignores its own generator, so both passes
    // show the same warren.
    Rng place(rng.seed() ^ 0x9e37ULL);
    struct Bunny {
        Vec2d at;
        double s;
        double lean;
    };
    std::vector<Bunny> bunnies;
    for (int i = 0; i < 5; ++i) {
        // Rabbits stand 64 apart with up to 6 of random shift. Odd ones are raised by 14, so i =
        // 0, 2 and 4 stand at y = 236 and i = 1 and 3 at y = 222, forming the back row.
        bunnies.push_back({{50.0 + 64.0 * i + place.randf_range(-6.0, 6.0), 236.0 - (i % 2) * 14.0},
                           place.randf_range(0.82, 1.02),
                           place.randf_range(-0.15, 0.2)});
    }
    // The back row first, so the front row overlaps it.
    std::stable_sort(bunnies.begin(), bunnies.end(),
                     [](const Bunny& a, const Bunny& b) { return a.at.y < b.at.y; });
    for (const Bunny& b : bunnies) {
        // The offset falls inside the head disc drawn below, at (24, -72) with radius 23 before
        // scaling. A rabbit at (50, 236) with s = 1 gets its eye at (80, 160).
        eyes.push_back(b.at + Vec2d{30, -76} * b.s);
    }
    const Draw draw = [bunnies](Canvas& c, Rng&) {
        for (const Bunny& b : bunnies) {
            const double s = b.s;
            const Vec2d at = b.at;
            // The limit of 230 lies between the two row heights, 222 and 236, so the back row
            // takes the far tone. Changing the rows means changing this as well.
            const Color tone = at.y < 230.0 ? BODY_FAR : BODY;
            c.draw_polygon(Path::ellipse(at + Vec2d{0, -38} * s, Vec2d{38, 34} * s, 24), tone);
            c.draw_polygon(Path::ellipse(at + Vec2d{22, -4} * s, Vec2d{18, 8} * s, 16), tone);
            c.draw_disc(at + Vec2d{24, -72} * s, 23.0 * s, tone);
            // Lean moves the ear more towards its tip: 30 times lean at the bend and 50 at the
            // end, before scaling. With lean 0.2 the tip moves from -6 to 4, and its base stays on
            // the head.
            c.draw_polygon(Path::taper({at + Vec2d{14, -88} * s, at + Vec2d{4 + 30 * b.lean, -128} * s,
                                        at + Vec2d{-6 + 50 * b.lean, -154} * s},
                                       17.0 * s, 5.0 * s),
                           tone);
            c.draw_polygon(Path::taper({at + Vec2d{30, -90} * s, at + Vec2d{36 + 20 * b.lean, -128} * s,
                                        at + Vec2d{30 + 36 * b.lean, -152} * s},
                                       15.0 * s, 5.0 * s),
                           tone);
            c.draw_polygon(Path::taper({at + Vec2d{31, -96} * s, at + Vec2d{35 + 20 * b.lean, -126} * s},
                                       6.0 * s, 2.0 * s),
                           BODY_LIGHT);
            c.draw_disc(at + Vec2d{-34, -36} * s, 10.0 * s, BODY_LIGHT);
            c.draw_disc(at + Vec2d{44, -66} * s, 4.0 * s, BODY_LIGHT);
            mark(c, {at + Vec2d{10, -44} * s, at + Vec2d{-6, -30} * s, at + Vec2d{-20, -36} * s}, 3.5 * s);
        }
    };
    return _fitted(studio, 360, 240, rng.seed(), draw, eyes, 3.0);
}

// The legs are plain tapered columns ending at y = 350, the far pair before the body and the near
// pair after it. The ear is painted after the head in the paler far tone, which keeps its shape
// readable against the head.
PixelBuffer CreatureArt::elephant(Studio& studio, Rng& rng) {
    // A great shadow elephant: pillar legs, a fan of an ear, the trunk curled up to spray.
    const Draw draw = [](Canvas& c, Rng& r) {
        c.draw_polygon(Path::taper({{134, 228}, {132, 300}, {134, 350}}, 48.0, 44.0), BODY_FAR);
        c.draw_polygon(Path::taper({{306, 228}, {312, 300}, {310, 350}}, 48.0, 44.0), BODY_FAR);
        c.draw_polygon(Path::taper(Path::smooth_line({{64, 170}, {40, 190}, {34, 230}}, 4), 12.0, 4.0), BODY);
        c.draw_polygon(
            Path::smooth_loop(
                {{60, 196}, {90, 120}, {200, 88}, {320, 94}, {382, 146}, {372, 246}, {280, 268}, {120, 268}},
                6),
            BODY);
        c.draw_polygon(Path::smooth_loop({{110, 118}, {200, 96}, {300, 100}, {220, 120}, {140, 134}}, 5),
                       BODY_LIGHT);
        c.draw_polygon(Path::taper({{96, 230}, {94, 300}, {96, 350}}, 54.0, 50.0), BODY);
        c.draw_polygon(Path::taper({{264, 230}, {270, 300}, {268, 350}}, 54.0, 50.0), BODY);
        // These are the x positions where the two near legs end, so the toenails must follow if a
        // leg is moved.
        for (const double x : {96.0, 268.0}) {
            for (int t = -1; t <= 1; ++t) {
                c.draw_polygon(Path::ellipse({x + t * 14.0, 348.0}, {6.0, 4.0}, 10), BODY_LIGHT);
            }
        }
        // The head, a broad ear over it, and the trunk curling down then forward and up.
        c.draw_polygon(
            Path::smooth_loop({{322, 98}, {382, 78}, {424, 108}, {428, 168}, {394, 204}, {340, 192}}, 6),
            BODY);
        c.draw_polygon(
            Path::taper(Path::smooth_line(
                            {{414, 164}, {440, 220}, {438, 276}, {418, 306}, {424, 330}, {448, 322}}, 6),
                        36.0, 14.0),
            BODY);
        for (int k = 1; k < 6; ++k) {
            // Five creases are spaced evenly down the upper trunk, leaving out both ends; k = 3
            // gives the midpoint (427, 231).
            const Vec2d at = Vec2d{416, 172}.lerp({438, 290}, k / 6.0);
            c.draw_line(at + Vec2d{-12.0, 0.0}, at + Vec2d{10.0, 2.0}, BODY_LIGHT, 2.5);
        }
        c.draw_polygon(Path::smooth_loop({{298, 108}, {352, 88}, {366, 170}, {336, 236}, {292, 206}}, 6),
                       BODY_FAR);
        c.draw_polyline(Path::smooth_line({{312, 120}, {344, 110}, {352, 170}, {330, 216}}, 5), BODY_LIGHT,
                        3.0);
        c.draw_polygon(Path::taper({{400, 190}, {424, 218}, {446, 224}}, 11.0, 2.0),
                       Color{0.94f, 0.92f, 1.0f});
        mark(c, {{380, 96}, {404, 110}, {414, 132}}, 4.0);
        mark(c, {{200, 150}, {230, 170}, {262, 166}}, 5.0);
        wisps(c, r, {100, 112}, {300, 96}, 7, 40.0, 1.0);
    };
    return _fitted(studio, 460, 360, rng.seed(), draw, {{392, 120}}, 5.0);
}

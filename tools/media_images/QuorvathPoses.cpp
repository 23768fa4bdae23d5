/*
 * Draws a three-cell sprite sheet of one figure sweeping, rushing and stomping. Fixed joint
 * positions give each pose, and one painter turns a pose into a cell by drawing the body and its
 * light effects on separate layers, then stacking them with the body on top. The sheet copies the
 * cells side by side. All cells share one random stream, so the order in which they are painted
 * affects the scattered details.
 */
#include "QuorvathPoses.h"

#include <cmath>
#include <numbers>

#include "ArtPalette.h"
#include "BodyRig.h"
#include "EmblemPainter.h"
#include "Path.h"
#include "PixelEffects.h"

namespace {
constexpr double PI = std::numbers::pi;
const RigLook LOOK{Color::hex("e8e2cf"), Color::hex("3c3424"), Color::hex("d8b45a"), 31.0, 27.0, 1.12};
const Color GOLD = Color::hex("ffd86a");

// Poses in cell units: the feet stand on y = 0, the figure is about 210 tall.
RigPose sweep() {
    // The joints are given by position, so their order must match the fields of RigPose. Up is
    // negative y.
    return {{-4, -196},  {0, -166},  {-34, -152}, {-70, -118}, {-96, -90}, {34, -152}, {70, -136},
            {106, -156}, {-18, -84}, {-34, -42},  {-50, 0},    {18, -84},  {42, -44},  {58, 0}};
}
// Only the front foot stands on y = 0; the rear one, at -14, has already left the ground.
RigPose rush() {
    return {{40, -176}, {30, -150}, {2, -140},  {-30, -112}, {-60, -118}, {56, -132}, {90, -110},
            {120, -86}, {-10, -76}, {-50, -44}, {-90, -14},  {16, -78},   {50, -40},  {40, 0}};
}
// One foot is planted and the other is held 80 units up, with both hands thrown above the
// shoulders.
RigPose stomp() {
    return {{0, -200},   {0, -170},  {-36, -156}, {-78, -150}, {-104, -176}, {36, -156}, {78, -150},
            {104, -176}, {-20, -88}, {-30, -44},  {-34, 0},    {20, -88},    {56, -120}, {70, -80}};
}

void mask(Canvas& c, Vec2d head) {
    c.draw_polygon(std::vector<Vec2d>{head + Vec2d{-20, -6}, head + Vec2d{20, -6}, head + Vec2d{16, 2},
                                      head + Vec2d{-16, 2}},
                   ArtPalette::INK);
    // Smaller than the dark shape on every side, 30 wide against 40 at the top, so a dark border
    // remains around the gold.
    c.draw_polygon(std::vector<Vec2d>{head + Vec2d{-15, -3}, head + Vec2d{15, -3}, head + Vec2d{12, 0},
                                      head + Vec2d{-12, 0}},
                   GOLD);
    c.draw_line(head + Vec2d{0, -26}, head + Vec2d{0, -8}, Color::hex("a8a08a"), 2.5);
}

// The figure is drawn a little under its pose size, so its halo and the sweep's arc stay inside the cell.
constexpr double FIGURE_SCALE = 0.86;

PixelBuffer figure(Studio& studio, const RigPose& local, Vec2d feet, int kind, Rng& rng) {
    // Everything is drawn in the pose's own units, the feet at the origin.
    const RigPose p = BodyRig::placed(local, {0.0, 0.0}, 1.0);
    // Both layers use this same transform, which keeps the effects lined up with the body. Moving
    // before scaling shrinks the figure about its feet: a point 200 units up lands 172 pixels
    // above them.
    auto frame = [&](Canvas& c) {
        c.translate(feet);
        c.scale(FIGURE_SCALE);
    };
    // Painted from back to front: far limbs, trunk and its details, mask, then near limbs, which
    // may cover what came before.
    PixelBuffer body = studio.layer(QuorvathPoses::CELL, QuorvathPoses::CELL, [&](Canvas& c) {
        frame(c);
        BodyRig::far_limbs(c, p, LOOK);
        BodyRig::trunk(c, p, LOOK);
        const Vec2d chest = (p.shoulder_l + p.shoulder_r) * 0.5 + Vec2d{0.0, 18.0};
        const Vec2d waist = (p.hip_l + p.hip_r) * 0.5 + Vec2d{0.0, -16.0};
        const Color crease = Color::hex("b0a88f");
        // Chest plates, the line down the middle and the ridges of the belly.
        for (const double side : {-1.0, 1.0}) {
            c.draw_polyline(Path(chest + Vec2d{side * 4.0, 14.0})
                                .quad(chest + Vec2d{side * 26.0, 22.0}, chest + Vec2d{side * 40.0, 2.0})
                                .points(),
                            crease, 2.5);
        }
        c.draw_line(chest + Vec2d{0.0, -6.0}, waist, crease, 2.0);
        for (int k = 1; k <= 3; ++k) {
            // The ridges sit at 0.35, 0.6 and 0.85 of the way from chest to waist, so they follow
            // the lean of the trunk.
            const Vec2d at = chest.lerp(waist, 0.25 * k + 0.1);
            c.draw_line(at + Vec2d{-12.0, 0.0}, at + Vec2d{12.0, 0.0}, crease, 2.0);
        }
        // A loincloth flap hanging between the legs.
        const Vec2d hips = (p.hip_l + p.hip_r) * 0.5;
        c.draw_polygon(std::vector<Vec2d>{hips + Vec2d{-16.0, 10.0}, hips + Vec2d{16.0, 10.0},
                                          hips + Vec2d{12.0, 64.0}, hips + Vec2d{-12.0, 64.0}},
                       Color::hex("2a2418"));
        c.draw_line(hips + Vec2d{-16.0, 14.0}, hips + Vec2d{16.0, 14.0}, GOLD, 4.0);
        for (const Vec2d s2 : {p.shoulder_l, p.shoulder_r}) {
            c.draw_disc(s2, LOOK.limb * 0.66, LOOK.band);
            // The lighter disc is nudged up and left, the side the cel shading below takes its
            // light from.
            c.draw_disc(s2 + Vec2d{-3.0, -3.0}, LOOK.limb * 0.4, LOOK.band.lerp(Color::white(), 0.3));
        }
        mask(c, p.head);
        BodyRig::near_limbs(c, p, LOOK);
        // Part of the body layer, so the blade is shaded and outlined along with the figure.
        if (kind == 0) {
            // The blade grown from the near forearm.
            const Vec2d d = (p.hand_r - p.elbow_r).normalized();
            c.draw_polygon(std::vector<Vec2d>{p.hand_r - d.orthogonal() * 9.0,
                                              p.hand_r + d * 54.0 + d.orthogonal() * 5.0, p.hand_r + d * 68.0,
                                              p.hand_r + d.orthogonal() * 9.0},
                           Color::hex("f4f0e4"));
            c.draw_line(p.hand_r, p.hand_r + d * 58.0, Color::hex("a8a08a"), 2.0);
        }
    });
    // These passes work from the layer's shape, so they wait until the whole body is drawn. Their
    // widths are in final pixels and are not reduced by FIGURE_SCALE. The outline comes last
    // because it enlarges the shape, and the shading would otherwise start from its outer edge.
    PixelEffects::cel_shade(body, {-0.5, -0.85}, 12.0, Color::hex("a69d84"), 0.85);
    PixelEffects::rim_light(body, {0.8, -0.5}, 4.0, GOLD, 0.9);
    PixelEffects::outline(body, 2.2, ArtPalette::INK);
    PixelBuffer cell(QuorvathPoses::CELL, QuorvathPoses::CELL);
    PixelBuffer fx = studio.layer_like(cell, [&](Canvas& c) {
        frame(c);
        const Vec2d origin{0.0, 0.0};
        const Vec2d chest = (p.shoulder_l + p.shoulder_r) * 0.5;
        // The highest thing drawn in the stomp: with the head at -200 the rim reaches 264 units
        // up, about 227 pixels after scaling. The space above the feet must hold that.
        EmblemPainter::wheel(c, p.head + Vec2d{0.0, -36.0}, 28.0, GOLD, 4.0);
        if (kind == 0) {
            c.draw_arc(chest + Vec2d{0.0, 40.0}, 140.0, -PI * 0.8, PI * 0.1, 40,
                       Color{1.0f, 0.92f, 0.7f, 0.8f}, 10.0);
            // Starts and ends 18 degrees inside the outer arc, so the trail narrows toward both
            // tips.
            c.draw_arc(chest + Vec2d{0.0, 40.0}, 122.0, -PI * 0.7, 0.0, 30, Color{1.0f, 0.8f, 0.45f, 0.5f},
                       5.0);
        } else if (kind == 1) {
            for (int i = 0; i < 7; ++i) {
                // Seven streaks from about 20 to 176 units above the ground cover the height of
                // the rushing figure, and the jitter keeps them from looking evenly ruled.
                const double y = origin.y - 20.0 - 26.0 * i + rng.randf_range(-6.0, 6.0);
                c.draw_line({origin.x - 170.0 + rng.randf_range(0.0, 30.0), y},
                            {origin.x - 70.0 + rng.randf_range(0.0, 30.0), y}, Color{1.0f, 0.9f, 0.65f, 0.6f},
                            4.0);
            }
        } else {
            // Each ring is wider and fainter than the last: 60, 100 and 140 units across the
            // half-width, at alpha 0.7, 0.5 and 0.3. A fourth would reach 0.1 and a fifth would go
            // negative.
            for (int k = 0; k < 3; ++k) {
                c.draw_polyline(
                    Path::ellipse(origin + Vec2d{0.0, 4.0}, {60.0 + 40.0 * k, 14.0 + 8.0 * k}, 48),
                    Color{1.0f, 0.88f, 0.6f, 0.7f - 0.2f * k}, 4.0, true);
            }
            for (int i = 0; i < 8; ++i) {
                const double x = origin.x + rng.randf_range(-130.0, 130.0);
                c.draw_polygon(
                    Path::star({x, origin.y - rng.randf_range(6.0, 40.0)}, rng.randf_range(4.0, 8.0), 2.0, 4),
                    Color{0.9f, 0.84f, 0.7f});
            }
        }
    });
    // The soft glow goes down first, the sharp effects over it and the body last, so the wheel and
    // arcs pass behind the figure.
    cell.add_light(PixelEffects::blurred(fx, 6.0), 0.8);
    cell.composite(fx);
    cell.composite(body);
    return cell;
}
}  // namespace

PixelBuffer QuorvathPoses::sheet(Studio& studio, Rng& rng) {
    PixelBuffer out(CELL * 3, CELL);
    const Vec2d feet{CELL * 0.5, CELL * 0.65};
    // The index serves as pose, kind and column at once, so this order must agree with the kind
    // tests in figure: 0 sweep, 1 rush, anything else stomp.
    const RigPose poses[3] = {sweep(), rush(), stomp()};
    for (int k = 0; k < 3; ++k) {
        const PixelBuffer cell = figure(studio, poses[k], feet, k, rng);
        for (int y = 0; y < CELL; ++y) {
            for (int x = 0; x < CELL; ++x) {
                // A plain copy, not a blend, so each cell keeps its own alpha. It relies on figure
                // returning a picture of exactly CELL by CELL.
                out.at(k * CELL + x, y) = cell.at(x, y);
            }
        }
    }
    return out;
}

/*
 * Paints a fighter's arms and hands as layers of flat shapes, where each later shape covers the
 * earlier ones, so the drawing order matters throughout. An ArmPose gives the joints, and the
 * upper arm and forearm are painted separately from it, sharing one set of widths and colours so
 * that they meet at the elbow. The hand is drawn in its own frame, with the wrist at the origin,
 * the fingers toward negative y and the thumb on the positive x side. That frame is then scaled,
 * mirrored, turned and moved into place.
 */
#include "ArmPainter.h"

#include <cmath>

#include "OutfitPainter.h"
#include "Path.h"

namespace {
const Color INK_LINE{0.10f, 0.06f, 0.09f};

// One finger from its knuckle along `angle` (0 up): two joints, the second bent by `curl`.
std::vector<Vec2d> finger_spine(Vec2d knuckle, double angle, double length, double curl) {
    const Vec2d d1 = Vec2d{std::sin(angle), -std::cos(angle)};
    const Vec2d mid = knuckle + d1 * (length * 0.55);
    const double a2 = angle + curl;
    const Vec2d d2 = Vec2d{std::sin(a2), -std::cos(a2)};
    const Vec2d tip = mid + d2 * (length * 0.45);
    return {knuckle, knuckle.lerp(mid, 0.5), mid, mid.lerp(tip, 0.5), tip};
}

void finger(Canvas& c, Vec2d knuckle, double angle, double length, double width, double curl,
            const Color& skin, const Color& line) {
    const std::vector<Vec2d> spine = finger_spine(knuckle, angle, length, curl);
    c.draw_polygon(Path::taper(spine, width, width * 0.82), skin);
    // The radius is half the tapered end width, 0.82 / 2 = 0.41, so the cap closes the tip without
    // a step. The disc at the knuckle does the same with 0.5 and blends the finger into the palm.
    c.draw_disc(spine.back(), width * 0.41, skin, 16);
    c.draw_disc(spine.front(), width * 0.5, skin, 16);
    // The crease at the middle joint.
    const Vec2d joint = spine[2];
    // The line between the two neighbouring points runs evenly through the bend, so its normal
    // lays the crease squarely across the joint at any curl.
    const Vec2d across = (spine[3] - spine[1]).normalized().orthogonal() * (width * 0.32);
    c.draw_line(joint - across, joint + across, line.with_alpha(0.55), 1.8);
}

// Outline strokes between fingers that lie side by side.
void parting(Canvas& c, Vec2d from, Vec2d to, const Color& line) {
    c.draw_line(from, to, line, 2.2);
}

// A palm with the fingers spread: open and straight, or bent like claws with hard nails.
void spread_fingers(Canvas& c, const std::vector<Vec2d>& palm, bool claw, const Color& skin,
                    const Color& shade, const Color& line) {
    c.draw_polygon(palm, skin);
    const Vec2d knuckles[4] = {{-24.0, -54.0}, {-8.0, -60.0}, {9.0, -59.0}, {25.0, -53.0}};
    const double splay = claw ? 1.2 : 1.0;
    const double angles[4] = {-0.28 * splay, -0.09 * splay, 0.08 * splay, 0.26 * splay};
    const double lengths[4] = {44.0, 54.0, 52.0, 40.0};
    for (int i = 0; i < 4; ++i) {
        // Claw fingers are a tenth shorter and bend less from one to the next: 0.7, 0.58, 0.46,
        // 0.34.
        const double length = lengths[i] * (claw ? 0.9 : 1.0), curl = claw ? 0.7 - 0.12 * i : 0.05;
        finger(c, knuckles[i], angles[i], length, 15.5, curl, skin, line);
        if (claw) {
            // Must be given the same values as the finger call above, or the nail would sit off
            // the fingertip. The nail is a triangle with a base of 8 and a point 9 beyond the tip.
            const std::vector<Vec2d> spine = finger_spine(knuckles[i], angles[i], length, curl);
            const Vec2d d = (spine[4] - spine[3]).normalized();
            c.draw_polygon(std::vector<Vec2d>{spine[4] + d.orthogonal() * 4.0, spine[4] + d * 9.0,
                                              spine[4] - d.orthogonal() * 4.0},
                           skin.lerp(Color::white(), 0.4));
        }
    }
    // The thumb's second joint bends further outward in a claw and back toward the fingers in an
    // open hand.
    finger(c, {28.0, -12.0}, claw ? 0.9 : 1.0, claw ? 40.0 : 44.0, 18.0, claw ? 0.5 : -0.25, skin, line);
    // The lines of the palm.
    c.draw_polyline(Path(Vec2d{-24.0, -40.0}).quad({0.0, -30.0}, {22.0, -44.0}).points(),
                    shade.lerp(line, 0.3), 2.0);
    if (!claw) {
        c.draw_polyline(Path(Vec2d{12.0, -6.0}).quad({4.0, -24.0}, {16.0, -40.0}).points(),
                        shade.lerp(line, 0.3), 2.0);
    }
}

// A hand with its first `raised` fingers held straight up and the rest folded
// into the palm under the thumb: a pointing finger, or two fingers in a sign.
void raised_fingers(Canvas& c, const std::vector<Vec2d>& palm, int raised, const Color& skin,
                    const Color& line) {
    c.draw_polygon(palm, skin);
    // The two loops share the four finger places. With one raised, the folded ones stand at -24,
    // -9 and 6; with two, the second raised finger takes the place at 6. Callers pass 1 or 2.
    const int folded = 4 - raised;
    for (int i = 0; i < folded; ++i) {
        const double x = -24.0 + 15.0 * i;
        c.draw_polygon(
            Canvas::rounded_rect_points({x - 8.0, -66.0 + 3.5 * (folded - 1 - i), 16.0, 34.0}, 8.0), skin);
        if (i > 0) {
            parting(c, {x - 7.5, -60.0}, {x - 7.5, -36.0}, line);
        }
    }
    for (int k = 0; k < raised; ++k) {
        // The index finger stands at the thumb's side; the middle finger beside it is the longer.
        const double x = 22.0 - 16.0 * k;
        finger(c, {x, -55.0 - k}, 0.0, k == 0 ? 58.0 : 62.0, 16.0, -0.02, skin, line);
        if (k > 0) {
            // Drawn after both raised fingers, near the middle of their 16-unit spacing, so
            // neither covers the line.
            parting(c, {x + 8.0, -62.0}, {x + 8.5, -106.0}, line);
        }
    }
    // The thumb holding the folded fingers down.
    const double reach = -16.0 - 4.0 * (raised - 1);
    c.draw_polygon(Path::taper({{30.0, -12.0}, {6.0, -32.0}, {reach, -40.0}}, 20.0, 16.0), skin);
    c.draw_disc({reach, -40.0}, 8.0, skin, 16);
    c.draw_polyline(std::vector<Vec2d>{{30.0, -2.0}, {6.0, -24.0}, {reach - 2.0, -32.0}},
                    line.with_alpha(0.8), 2.2);
}
}  // namespace

// Gives two mirrored arms, the one at negative x first. Only the horizontal spread follows the
// shoulder width: a feminine look with shoulders of 1.0 has its elbows at 226 * 0.86 = 194.36 from
// the centre, at the same height as any other.
std::vector<ArmPose> ArmPainter::at_rest(const FighterLook& look) {
    const double k = look.shoulders * (look.feminine ? 0.86 : 1.0);
    std::vector<ArmPose> arms;
    for (const double side : {-1.0, 1.0}) {
        ArmPose a;
        a.shoulder = OutfitPainter::shoulder(look, side);
        a.elbow = {side * 226.0 * k, 420.0};
        a.wrist = {side * 208.0 * k, 600.0};
        // Angle 0 points the fingers up, so a turn just short of pi lets the hand hang down.
        a.hand_angle = 3.1 * side;
        a.mirror = side > 0.0;
        a.front = false;
        arms.push_back(a);
    }
    return arms;
}

// Styles not listed have a covered forearm, so a new outfit gets sleeves and cuffs unless it is
// added here.
bool ArmPainter::bare_forearm(const FighterLook& look) {
    switch (look.outfit_style) {
        case OutfitStyle::OPEN_SHIRT:
        case OutfitStyle::APRON:
        case OutfitStyle::STONE:
        case OutfitStyle::FUR:
        case OutfitStyle::DRESS:
            return true;
        default:
            return false;
    }
}

namespace {
// Widths are full widths across the limb, which is why the joint discs use half of them as radius.
// Every all_bare style must be bare too, otherwise a skin upper arm would meet a cloth forearm.
struct SleeveCut {
    double upper, at_elbow, at_wrist;
    Color cloth, skin;
    bool bare;      // the forearm shows skin
    bool all_bare;  // so does the upper arm
};

SleeveCut cut_of(const FighterLook& look) {
    // The same build factor is worked out in at_rest and hand; the three must change together or
    // joints, limbs and hands fall out of proportion.
    const double s = look.shoulders * (look.feminine ? 0.86 : 1.0);
    SleeveCut cut;
    cut.upper = 80.0 * s;
    cut.at_elbow = 64.0 * s;
    cut.at_wrist = 50.0 * s;
    cut.cloth = look.outfit_style == OutfitStyle::VEST ? look.inner : look.outfit;
    // Fur counts as skin, in the hair colour, so the bare parts of such a fighter are painted as
    // fur.
    cut.skin = look.outfit_style == OutfitStyle::FUR ? look.hair : look.skin;
    cut.bare = ArmPainter::bare_forearm(look);
    cut.all_bare = look.outfit_style == OutfitStyle::STONE || look.outfit_style == OutfitStyle::FUR ||
                   look.outfit_style == OutfitStyle::DRESS;
    return cut;
}
}  // namespace

void ArmPainter::upper(Canvas& c, const FighterLook& look, const ArmPose& arm) {
    const SleeveCut cut = cut_of(look);
    const Color colour = cut.all_bare ? cut.skin : cut.cloth;
    // A radius of 0.56 of the width is a little more than half, which makes the shoulder bulge
    // beyond the arm: 44.8 against 40 at normal build.
    c.draw_disc(arm.shoulder, cut.upper * 0.56, colour, 28);
    c.draw_polygon(
        Path::taper({arm.shoulder, arm.shoulder.lerp(arm.elbow, 0.5), arm.elbow}, cut.upper, cut.at_elbow),
        colour);
    c.draw_disc(arm.elbow, cut.at_elbow * 0.5, colour, 24);
    if (look.outfit_style == OutfitStyle::OPEN_SHIRT) {
        // A short sleeve ending above the elbow.
        const Vec2d d = (arm.elbow - arm.shoulder).normalized();
        // The band runs 6 units past 62% of the arm and the skin starts at 64%, so on an arm
        // shorter than 300 units they overlap and no strip of the cloth beneath shows between
        // them.
        c.draw_polygon(
            Path::taper({arm.shoulder.lerp(arm.elbow, 0.45), arm.shoulder.lerp(arm.elbow, 0.62) + d * 6.0},
                        cut.upper * 1.1, cut.upper * 1.06),
            look.trim);
        c.draw_polygon(
            Path::taper({arm.shoulder.lerp(arm.elbow, 0.64), arm.elbow}, cut.upper * 0.86, cut.at_elbow),
            cut.skin);
        // Repaints the elbow, which was already covered with cloth above.
        c.draw_disc(arm.elbow, cut.at_elbow * 0.5, cut.skin, 24);
    }
}

void ArmPainter::forearm(Canvas& c, const FighterLook& look, const ArmPose& arm) {
    const SleeveCut cut = cut_of(look);
    const double at_elbow = cut.at_elbow, at_wrist = cut.at_wrist;
    const Color cloth = cut.cloth, skin = cut.skin;
    const bool bare = cut.bare;
    // Same centre and radius as the elbow disc of the upper arm, so the joint stays closed however
    // far the arm bends.
    c.draw_disc(arm.elbow, at_elbow * 0.5, bare ? skin : cloth, 24);
    if (look.outfit_style == OutfitStyle::ROBE) {
        // A wide sleeve hanging from the forearm in a deep fold.
        const Vec2d d = (arm.wrist - arm.elbow).normalized();
        const Vec2d n = d.orthogonal();
        // Picks whichever normal points down the canvas, so the cloth hangs below the forearm
        // whichever way the arm points. For a level forearm with a wrist width of 50 the lowest
        // outline point is 95 below the wrist line.
        const Vec2d hang = n.y > 0.0 ? n : -n;
        const std::vector<Vec2d> drape{arm.elbow + n * (at_elbow * 0.5),
                                       arm.wrist + n * (at_wrist * 0.6) - d * 10.0,
                                       arm.wrist + hang * (at_wrist * 1.6) + d * 6.0,
                                       arm.wrist + hang * (at_wrist * 1.9) - d * 40.0,
                                       arm.elbow + hang * (at_elbow * 1.0),
                                       arm.elbow - n * (at_elbow * 0.5)};
        c.draw_polygon(Path::smooth_loop(drape, 5), cloth);
        // Laid over the drape to keep the arm's own shape; the early return then skips the cuffs
        // and the elbow fold meant for fitted sleeves.
        c.draw_polygon(Path::taper({arm.elbow, arm.wrist}, at_elbow, at_wrist * 1.2), cloth);
        c.draw_line(arm.wrist + n * (at_wrist * 0.6), arm.wrist - n * (at_wrist * 0.6), look.inner, 10.0);
        c.draw_line(arm.wrist + n * (at_wrist * 0.66), arm.wrist - n * (at_wrist * 0.66), look.trim, 4.0);
        return;
    }
    c.draw_polygon(Path::taper({arm.elbow, arm.elbow.lerp(arm.wrist, 0.5), arm.wrist}, at_elbow, at_wrist),
                   bare ? skin : cloth);
    const Vec2d d = (arm.wrist - arm.elbow).normalized();
    if (look.outfit_style == OutfitStyle::APRON) {
        // Rolled sleeves: a thick cuff of cloth just past the elbow.
        c.draw_polygon(
            Path::taper({arm.elbow - d * 16.0, arm.elbow + d * 22.0}, at_elbow * 1.12, at_elbow * 1.08),
            cloth);
    } else if (!bare) {
        // A cuff at the wrist in the trim colour.
        c.draw_polygon(Path::taper({arm.wrist - d * 20.0, arm.wrist}, at_wrist * 1.08, at_wrist * 1.04),
                       look.trim);
        // Darkens the first 8 of the cuff's 20 units, on the elbow side, as a seam.
        c.draw_polygon(
            Path::taper({arm.wrist - d * 20.0, arm.wrist - d * 12.0}, at_wrist * 1.1, at_wrist * 1.1),
            look.trim.lerp(INK_LINE, 0.3));
    }
    if (look.outfit_style == OutfitStyle::STONE) {
        // Each band covers a tenth of the forearm, from 30% to 40% and from 65% to 75%.
        for (const double k : {0.35, 0.7}) {
            c.draw_polygon(
                Path::taper({arm.elbow.lerp(arm.wrist, k - 0.05), arm.elbow.lerp(arm.wrist, k + 0.05)},
                            at_wrist * 1.15, at_wrist * 1.15),
                look.trim);
        }
    }
    // The fold on the inside of the elbow.
    const Vec2d a = (arm.shoulder - arm.elbow).normalized(), b = d;
    // The two directions away from the elbow add up to one that points into the bend: up plus
    // right gives up-right. On a straight arm they cancel out, and the normal is used instead of
    // normalising a vector near zero.
    const Vec2d inside = (a + b).length_squared() > 1e-6 ? (a + b).normalized() : a.orthogonal();
    c.draw_polyline(std::vector<Vec2d>{arm.elbow + inside * (at_elbow * 0.1) + b * 20.0,
                                       arm.elbow + inside * (at_elbow * 0.4),
                                       arm.elbow + inside * (at_elbow * 0.1) + a * 8.0},
                    INK_LINE.with_alpha(0.45), 2.5);
}

void ArmPainter::hand(Canvas& c, const FighterLook& look, const ArmPose& arm) {
    const Color skin = look.outfit_style == OutfitStyle::FUR ? look.hair : look.skin;
    const Color shade = look.outfit_style == OutfitStyle::FUR ? look.hair_shade : look.skin_shade;
    const double s = look.shoulders * (look.feminine ? 0.86 : 1.0);
    // The hand follows only a tenth of the change in build: a factor of 1.3 enlarges it to 1.03,
    // so broad fighters don't get huge hands.
    hand_at(c, arm.wrist, arm.hand_angle, arm.hand_size * (0.9 + 0.1 * s), arm.hand, arm.mirror, skin, shade,
            INK_LINE);
}

// Needs no fighter, just colours and a place, so it can draw a hand on its own. Every case must
// leave by break, because the canvas state is restored after the switch.
void ArmPainter::hand_at(Canvas& c, Vec2d wrist, double angle, double size, HandPose pose, bool mirror,
                         const Color& skin, const Color& shade, const Color& line) {
    c.save();
    c.translate(wrist);
    c.rotate(angle);
    // Set last, so it acts on the shapes first: the hand is mirrored about its own axis before it
    // is turned and moved.
    c.scale(Vec2d{mirror ? -size : size, size});
    const std::vector<Vec2d> palm = Path::smooth_loop({{-24.0, 4.0},
                                                       {-30.0, -26.0},
                                                       {-32.0, -56.0},
                                                       {0.0, -62.0},
                                                       {32.0, -56.0},
                                                       {32.0, -24.0},
                                                       {24.0, 4.0}},
                                                      4);
    switch (pose) {
        case HandPose::RELAXED: {
            c.draw_polygon(palm, skin);
            // Four fingers held together, curling a little.
            const double xs[4] = {-22.0, -7.0, 8.0, 23.0};
            const double lengths[4] = {42.0, 50.0, 48.0, 40.0};
            for (int i = 0; i < 4; ++i) {
                finger(c, {xs[i], -54.0}, 0.04 * (i - 1.5), lengths[i], 16.0, 0.25, skin, line);
            }
            // A separate loop after all the fingers, so a neighbour drawn later can't paint over a
            // line.
            for (int i = 0; i < 3; ++i) {
                parting(c, {(xs[i] + xs[i + 1]) * 0.5, -62.0}, {(xs[i] + xs[i + 1]) * 0.5 + 2.0, -86.0},
                        line);
            }
            finger(c, {28.0, -14.0}, 0.55, 42.0, 18.0, -0.35, skin, line);
            break;
        }
        case HandPose::OPEN:
            spread_fingers(c, palm, false, skin, shade, line);
            break;
        case HandPose::CLAW:
            spread_fingers(c, palm, true, skin, shade, line);
            break;
        case HandPose::FIST: {
            // Seen from the front: the heel of the hand in shade, the folded middle
            // joints, the lit row of knuckles on top and the thumb locked across.
            const Color lit = skin.lerp(Color::white(), 0.22);
            // The fist has its own outline in place of the shared palm. Its width of 68 at the top
            // matches four fingers of 17.
            c.draw_polygon(
                Path::smooth_loop(
                    {{-26.0, 4.0}, {-33.0, -24.0}, {-34.0, -50.0}, {34.0, -50.0}, {33.0, -22.0}, {26.0, 4.0}},
                    4),
                shade);
            // A larger value puts a finger lower, so the second one stands highest.
            const double lift[4] = {3.0, 0.0, 1.0, 5.0};
            for (int i = 0; i < 4; ++i) {
                const double x = -25.5 + 17.0 * i;
                c.draw_polygon(Canvas::rounded_rect_points({x - 8.5, -54.0 + lift[i], 17.0, 28.0}, 7.0),
                               skin);
            }
            for (int i = 0; i < 4; ++i) {
                const double x = -25.5 + 17.0 * i;
                // Slightly wider than the 17-unit spacing so that neighbours overlap without gaps.
                // Its lower edge also covers the top 4 units of the joint block below.
                const Rect2 knuckle{x - 8.8, -80.0 + lift[i], 17.6, 30.0};
                c.draw_polygon(Canvas::rounded_rect_points(knuckle, 8.0), lit);
                c.draw_polyline(Path(Vec2d{x - 6.0, knuckle.end().y - 2.0})
                                    .quad({x, knuckle.end().y + 2.0}, {x + 6.0, knuckle.end().y - 2.0})
                                    .points(),
                                line.with_alpha(0.55), 1.8);
                c.draw_disc({x - 1.5, knuckle.position.y + 7.0}, 3.2, Color::white().with_alpha(0.55), 12);
                if (i > 0) {
                    c.draw_line({x - 8.5, knuckle.position.y + 6.0}, {x - 8.5, -30.0 + lift[i]},
                                line.with_alpha(0.5), 1.6);
                }
            }
            // The thumb, its nail toward the middle finger.
            const std::vector<Vec2d> thumb{{36.0, -4.0}, {18.0, -22.0}, {-6.0, -32.0}};
            c.draw_polygon(Path::taper(thumb, 23.0, 18.0), skin);
            c.draw_disc(thumb.back(), 9.0, skin, 16);
            c.draw_polygon(Path::taper({{30.0, -16.0}, {14.0, -30.0}, {-4.0, -38.0}}, 6.0, 4.0), lit);
            c.draw_polygon(Path::ellipse({-5.0, -32.0}, {7.0, 5.5}, 14, -0.35),
                           lit.lerp(Color::white(), 0.3));
            c.draw_polyline(Path::ellipse({-5.0, -32.0}, {7.0, 5.5}, 14, -0.35), line.with_alpha(0.45), 1.4,
                            true);
            c.draw_polyline(std::vector<Vec2d>{{38.0, 6.0}, {16.0, -12.0}, {-10.0, -22.0}},
                            line.with_alpha(0.8), 2.2);
            break;
        }
        case HandPose::TWO_FINGERS:
            raised_fingers(c, palm, 2, skin, line);
            break;
        case HandPose::POINT:
            raised_fingers(c, palm, 1, skin, line);
            break;
    }
    c.restore();
}

/*
 * Paints a fighter's head in a flat frontal layout where y grows downward, the crown sits near -96
 * and the chin a little past 100. Shapes are laid out facing forward, then most are pushed through
 * turned(), which slides them round a cylinder so that one layout serves different head turns.
 * Each public painting step draws over the one before: neck, then base, then shadows, then
 * features, because the neck starts above the chin and the socket shadows would otherwise tint the
 * eyes. Simian heads are painted whole by base, and masked ones swap the features for a carved
 * plate. Nothing is stored between calls; the look passed in decides everything, and small helpers
 * such as chin_of and mouth_y keep the separate steps lined up.
 */
#include "FacePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ArtPalette.h"
#include "Path.h"

namespace {
constexpr double PI = std::numbers::pi;
// Shared dark tone for lashes, pupils and mouth lines. Softer strokes are made by blending skin or
// hair tones toward it, so changing it shifts most of the face's linework.
const Color LINE{0.10f, 0.06f, 0.09f};
// The features ride on a cylinder of this radius; a full turn swings them by TURN_ANGLE.
constexpr double HEAD_RADIUS = 82.0;
// In radians. At a full turn the centreline of the face moves sideways by 82 * sin(0.55), about
// 42.9 units.
constexpr double TURN_ANGLE = 0.55;

// The turn is limited to -1..1 here so that the outline, ears, neck and features all agree on it.
// Positive values swing the face toward positive x.
double turn_of(const FighterLook& look) {
    return std::clamp(look.face.turn, -1.0, 1.0);
}

// Eases from 0 at a to 1 at b and stays flat outside that span. For a = 0 and b = 100, x = 25
// gives about 0.16 and x = 50 gives 0.5. The two bounds must differ, since their distance is the
// divisor.
double smoothstep(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Moves a whole shape through the head turn point by point, keeping the order and count, so
// callers can still rely on which index is which corner. The default depth of 1 is the surface of
// the face; larger values stand out in front of it.
std::vector<Vec2d> turned_all(const FighterLook& look, const std::vector<Vec2d>& points, double depth = 1.0) {
    std::vector<Vec2d> out;
    out.reserve(points.size());
    for (const Vec2d p : points) {
        out.push_back(FacePainter::turned(look, p, depth));
    }
    return out;
}

// How far down the chin sits: the lower face grows with a long or heavy jaw.
double chin_of(const FighterLook& look) {
    // Shadows, mouth height, beard and stubble all measure from this value, and face_half ends on
    // it. The last jaw point of a shape in face_half should stay just above the number given here,
    // or the chin turns into a dent.
    switch (look.face.jaw) {
        case JawShape::LONG:
            return 114.0;
        case JawShape::HEAVY:
            return 110.0;
        case JawShape::SLIM:
            return 104.0;
        default:
            return 101.0;
    }
}

// The left half of the face from the crown to the chin.
std::vector<Vec2d> face_half(const FighterLook& look) {
    // Five points from the crown to beside the ear. The last one, index 4, is the join to the jaw,
    // and the heart and heavy shapes replace it, so adding or removing points here means updating
    // those indices.
    std::vector<Vec2d> upper{{0.0, -96.0}, {-44.0, -90.0}, {-68.0, -66.0}, {-76.0, -30.0}, {-75.0, 4.0}};
    std::vector<Vec2d> jaw;
    switch (look.face.jaw) {
        case JawShape::OVAL:
            jaw = {{-72.0, 34.0}, {-59.0, 66.0}, {-36.0, 90.0}, {-12.0, 100.0}};
            break;
        case JawShape::SLIM:
            jaw = {{-71.0, 30.0}, {-54.0, 62.0}, {-28.0, 89.0}, {-8.0, 102.0}};
            break;
        case JawShape::ROUND:
            jaw = {{-75.0, 36.0}, {-68.0, 66.0}, {-48.0, 90.0}, {-20.0, 101.0}};
            break;
        case JawShape::SQUARE:
            jaw = {{-74.0, 34.0}, {-71.0, 62.0}, {-66.0, 80.0}, {-50.0, 94.0}, {-22.0, 101.0}};
            break;
        case JawShape::LONG:
            jaw = {{-71.0, 40.0}, {-62.0, 78.0}, {-41.0, 102.0}, {-14.0, 112.0}};
            break;
        case JawShape::HEART:
            upper[4] = {-78.0, 6.0};
            jaw = {{-74.0, 28.0}, {-54.0, 62.0}, {-27.0, 89.0}, {-8.0, 100.0}};
            break;
        case JawShape::HEAVY:
            upper[4] = {-76.0, 4.0};
            jaw = {{-77.0, 34.0}, {-76.0, 64.0}, {-72.0, 84.0}, {-56.0, 100.0}, {-24.0, 108.0}};
            break;
    }
    // `jaw` widens or narrows the lower face around its own shape.
    const double widen = 1.0 + std::clamp(look.jaw - 1.0, -0.2, 0.2) * 0.35;
    // Only x is scaled, so the chin height stays as chosen. The clamp limits the change to 7
    // percent either way: a jaw of 1.2 or more gives 1.07, and 0.8 or less gives 0.93. The
    // feminine factor narrows it by a further 4 percent.
    for (Vec2d& p : jaw) {
        p.x *= widen * (look.feminine ? 0.96 : 1.0);
    }
    std::vector<Vec2d> out = upper;
    out.insert(out.end(), jaw.begin(), jaw.end());
    // Both ends of the half lie on x = 0, so it meets its mirror image on the centreline.
    out.push_back({0.0, chin_of(look)});
    return out;
}

// Measurements of one eye in frontal face units, resolved from the eye shape, the expression and
// the fighter's own adjustments. They hold no side; eye_lids applies the mirroring.
struct EyeCut {
    double w;      // half the width of the opening
    double open;   // how far the lids part
    double tilt;   // rise of the outer corner
    double iris;   // radius of the iris
    double peak;   // where the top lid is highest, from the inner corner (-1) to the outer (1)
    double lid;    // weight of the lash line
    bool crease;   // a fold drawn over the lid
    double lower;  // how much of the lower lid line shows, from the outer corner
};

// The eye shape sets the base values, the expression then scales the opening and shifts the tilt,
// and the personal size and tilt come last. A sharp eye with a fierce look opens 0.64 * 0.86,
// about 0.55, and tilts 7.5 + 3.5 = 11 before the personal tilt is added.
EyeCut eye_cut(const FighterLook& look) {
    EyeCut e{19.0, 0.85, 2.0, 9.0, 0.15, 5.0, false, 0.6};
    switch (look.face.eyes) {
        case EyeShape::ALMOND:
            break;
        case EyeShape::ROUND:
            e = {18.5, 1.18, 0.0, 10.6, 0.0, 5.0, false, 0.75};
            break;
        case EyeShape::SHARP:
            e = {20.5, 0.64, 7.5, 8.4, 0.4, 6.0, false, 0.45};
            break;
        case EyeShape::DROOPY:
            e = {19.0, 0.8, -5.0, 9.4, -0.3, 6.5, true, 0.6};
            break;
        case EyeShape::NARROW:
            e = {18.5, 0.46, 2.5, 8.2, 0.1, 5.5, false, 0.4};
            break;
        case EyeShape::HOODED:
            e = {19.0, 0.64, 0.5, 8.8, 0.15, 7.0, true, 0.5};
            break;
    }
    switch (look.expression) {
        case Expression::FIERCE:
            e.open *= 0.86;
            e.tilt += 3.5;
            break;
        case Expression::STERN:
            e.open *= 0.88;
            e.tilt += 1.0;
            break;
        case Expression::SMIRK:
            e.open *= 0.92;
            e.tilt += 1.0;
            break;
        case Expression::GENTLE:
            e.open *= 1.04;
            e.tilt -= 1.5;
            break;
        case Expression::GRIN:
            e.open *= 0.8;
            break;
        case Expression::CALM:
            break;
    }
    // Size scales the width and the iris but not the opening between the lids, so a larger
    // eye_size makes the eye wider and the iris fill more of its height.
    e.w *= look.face.eye_size * (look.feminine ? 1.05 : 1.0);
    e.iris *= look.face.eye_size;
    e.tilt += look.face.eye_tilt;
    return e;
}

// Side is -1 for the eye at negative x and 1 for the other. Brows, blush, mole, socket shadow and
// eyepatch hang off this point, so they follow when the eye gap changes.
Vec2d eye_frontal(const FighterLook& look, double side) {
    return {side * 31.0 * look.face.eye_gap, 8.0};
}

// A quadratic curve from a to b that passes through `through` half way along.
std::vector<Vec2d> curve_through(Vec2d a, Vec2d through, Vec2d b, int steps = 12) {
    // A quadratic curve is at a/4 + control/2 + b/4 half way along, so solving for the control
    // point gives twice the wanted point minus the mean of the ends. From (0,0) to (10,0) through
    // (5,4) the control is (5,8), and the middle of the curve lands on y = 4.
    return Path(a).quad(through * 2.0 - (a + b) * 0.5, b, steps).points();
}

// The lids of one eye, laid out on the front of the face.
struct EyeLids {
    std::vector<Vec2d> upper;  // inner corner to outer corner
    std::vector<Vec2d> lower;  // outer corner to inner corner
    Vec2d iris_center;
};

// Builds the eye before any turn is applied, so that callers can add offsets to the lids in
// frontal units and turn the result. The two curves share their corners and run in opposite
// directions, which lets them be joined into one closed loop.
EyeLids eye_lids(const FighterLook& look, double side) {
    const EyeCut e = eye_cut(look);
    const Vec2d c = eye_frontal(look, side);
    // The inner corner is closer to the eye's centre than the outer one and sits 3 units below it.
    // The outer corner rises with a positive tilt, since smaller y is higher.
    const Vec2d inner = c + Vec2d{-side * e.w * 0.82, 3.0};
    const Vec2d outer = c + Vec2d{side * e.w, -e.tilt};
    // The top lid takes most of the opening: a calm almond eye, open 0.85 and tilted 2, peaks 10.7
    // above the centre while the lower lid sinks about 8 below it.
    const Vec2d apex = c + Vec2d{side * e.w * 0.5 * e.peak, -12.0 * e.open - 0.25 * e.tilt};
    const Vec2d bottom = c + Vec2d{side * e.w * 0.05, 9.0 * (0.55 + 0.45 * e.open) - 0.2 * e.tilt};
    EyeLids lids;
    lids.upper = curve_through(inner, apex, outer);
    lids.lower = curve_through(outer, bottom, inner);
    // The eyes follow the turn a little further than the head.
    lids.iris_center = c + Vec2d{side * 0.4 + turn_of(look) * 3.5, 1.5 - 2.0 * std::max(0.0, 0.7 - e.open)};
    return lids;
}

std::vector<Vec2d> ellipse_on_face(const FighterLook& look, Vec2d center, Vec2d radii, int count = 28) {
    return turned_all(look, Path::ellipse(center, radii, count));
}

// Cuts a shape to a window before filling it, which keeps the layers of the iris inside the lids.
// A shape lying wholly outside leaves nothing to draw, so that case is skipped.
void fill_clipped(Canvas& c, const std::vector<Vec2d>& shape, const std::vector<Vec2d>& window,
                  const Color& color) {
    const std::vector<Vec2d> inside = Path::clip_convex(shape, window);
    if (!inside.empty()) {
        c.draw_polygon(inside, color);
    }
}

// The lip tone starts from the fighter's skin shade rather than a fixed colour, so it stays in
// keeping with light and dark skins alike.
Color lip_colour(const FighterLook& look) {
    return look.skin_shade.lerp(Color{0.66f, 0.24f, 0.30f}, look.feminine ? 0.6 : 0.3);
}

// Where the mouth sits: a little lower on a longer face.
double mouth_y(const FighterLook& look) {
    return 66.0 + (chin_of(look) - 101.0) * 0.45;
}
}  // namespace

// The x position is read as a point on a cylinder, turned into an angle, rotated and projected
// back; y never changes. At a full turn x = 0 moves to about 42.9 on the face surface, but to
// about 53.6 at depth 1.25, which is what makes the nose stand out.
Vec2d FacePainter::turned(const FighterLook& look, Vec2d p, double depth) {
    const double t = turn_of(look);
    if (t == 0.0) {
        return p;
    }
    const double r = HEAD_RADIUS * depth;
    // Points beyond the cylinder's edge are held at the edge here, because asin has no value past
    // 1. What was cut off is added back unchanged in the result, so x = 100 at a full positive
    // turn stays at 100.
    const double s = std::clamp(p.x / r, -1.0, 1.0);
    // Without this limit a point rotated past the edge would start to travel back inward and fold
    // the shape over itself. Held at a right angle, such points gather along the rim.
    const double angle = std::clamp(std::asin(s) + t * TURN_ANGLE, -PI / 2.0, PI / 2.0);
    return {r * std::sin(angle) + (p.x - r * s), p.y};
}

// At a full turn with a gap of 1, the eyes at -31 and 31 land near 13 and 66. The distance between
// them shrinks from 62 to about 53, which gives the foreshortening.
Vec2d FacePainter::eye_center(const FighterLook& look, double side) {
    return turned(look, eye_frontal(look, side));
}

// The outline has its own turning rule instead of using turned(), since rotating the silhouette
// like a surface marking would squash the far edge against the rim. At the bottom of the chin, on
// the centreline, the shift equals that of turned() at depth 1, so chin and features stay
// together.
std::vector<Vec2d> FacePainter::face_outline(const FighterLook& look) {
    std::vector<Vec2d> loop = Path::smooth_loop(Path::mirrored(face_half(look)), 6);
    const double t = turn_of(look);
    if (t == 0.0) {
        return loop;
    }
    // The outline of the head stays about as wide; its front (chin, jaw) swings
    // round toward the look, the far cheek narrows and shows its cheekbone.
    const double swing = HEAD_RADIUS * std::sin(TURN_ANGLE * std::fabs(t));
    // Every term reads the original p.x, and the result is written back only at the end. Writing
    // earlier would change which points count as far or frontal half way through.
    for (Vec2d& p : loop) {
        const bool far = p.x * t > 0.0;
        const double lower = smoothstep(0.0, 100.0, p.y);
        const double front = 1.0 - std::min(1.0, std::fabs(p.x) / 80.0);
        double x = p.x * (far ? 1.0 - 0.1 * std::fabs(t) : 1.0 + 0.03 * std::fabs(t));
        // The shift is zero at and above y = 0, so the skull stays in place, and grows to its full
        // value at y = 100. Across the width it fades from the whole swing on the centreline to
        // 0.3 of it at 80 units out.
        x += (t > 0.0 ? 1.0 : -1.0) * swing * lower * (0.3 + 0.7 * front);
        if (far) {
            const double sign = p.x > 0.0 ? 1.0 : -1.0;
            // Two bell-shaped nudges shape the far edge: up to 7 units outward around y = 20 for
            // the cheekbone, and up to 5 inward around y = -14 for the hollow beside the eye. Both
            // scale with the turn and fade out within a few dozen units.
            x += sign * 7.0 * std::fabs(t) * std::exp(-std::pow((p.y - 20.0) / 20.0, 2.0));
            x -= sign * 5.0 * std::fabs(t) * std::exp(-std::pow((p.y + 14.0) / 12.0, 2.0));
        }
        p.x = x;
    }
    return loop;
}

// Lays down the skin that the later steps paint on. The ears go first so that the face covers
// their inner halves.
void FacePainter::base(Canvas& canvas, const FighterLook& look) {
    if (look.simian) {
        _simian(canvas, look);
        return;
    }
    const double t = turn_of(look);
    for (const double side : {-1.0, 1.0}) {
        // The ear on the near side comes round into view; the far one slips behind the head.
        const bool far = side * t > 0.0;
        const double x = side * 74.0 * (far ? 1.0 : 1.0 - 0.08 * std::fabs(t));
        // At a full turn the near ear is 11 * 1.45, about 16 units in half width, and the far one
        // 3.3. With no turn neither side counts as far and both stay at 11.
        const double width = 11.0 * (far ? 1.0 - 0.7 * std::fabs(t) : 1.0 + 0.45 * std::fabs(t));
        const std::vector<Vec2d> ear = Path::ellipse({x, 10.0}, {width, 21.0}, 24);
        canvas.draw_polygon(ear, look.skin);
        canvas.draw_polyline(Path(Vec2d{x + side * width * 0.1, 0.0})
                                 .quad({x + side * width * 0.55, 10.0}, {x, 24.0})
                                 .points(),
                             look.skin_shade, 3.0);
    }
    canvas.draw_polygon(face_outline(look), look.skin);
}

// Starts at y = 40, well above the chin, so that no gap shows under the jaw in a turn; the head
// has to be painted over it afterwards. The top leans with the turn by up to 8 units while the
// base at y = 230 stays put to meet the shoulders.
void FacePainter::neck(Canvas& canvas, const FighterLook& look) {
    if (look.simian) {
        return;
    }
    // The jaw value broadens only the non-feminine neck: a jaw of 1 gives a half width of 33, and
    // 1.2 gives about 34.3.
    const double half = look.feminine ? 27.0 : 33.0 * (0.8 + 0.2 * look.jaw);
    const double lean = turn_of(look) * 8.0;
    const std::vector<Vec2d> shape{
        {-half + lean, 40.0}, {half + lean, 40.0}, {half + 8.0, 230.0}, {-half - 8.0, 230.0}};
    canvas.draw_polygon(shape, look.skin);
    // The jaw and the chin throw a hard shadow down the neck.
    const double chin = chin_of(look);
    canvas.draw_polygon(Path(Vec2d{-half - 2.0 + lean, 70.0})
                            .quad({lean * 2.5, chin + 40.0}, {half + 2.0 + lean, 60.0})
                            .line({half + lean, 40.0})
                            .line({-half + lean, 40.0})
                            .points(),
                        look.skin_shade);
    // A second strip shades the side at positive x over the full length of the neck, the same side
    // that shadows() darkens on the face.
    canvas.draw_polygon(
        std::vector<Vec2d>{
            {half * 0.35 + lean, 60.0}, {half + 2.0 + lean, 60.0}, {half + 8.0, 230.0}, {half * 0.5, 230.0}},
        look.skin_shade);
}

// Works on top of the skin laid by base. Simian and masked heads carry their own shading, so they
// are left alone here.
void FacePainter::shadows(Canvas& canvas, const FighterLook& look) {
    if (look.simian || look.masked) {
        return;
    }
    const Color shade = look.skin_shade;
    const double chin = chin_of(look);
    // The side of the face away from the light, from the temple down round the
    // cheekbone to the jaw; it reaches in further on a turned-away cheek.
    const double t = turn_of(look);
    // The sign of the turn matters. At a turn of 1 the temple edge starts at 48 / 1.25 = 38.4,
    // nearer the centreline, and at -1 it starts at 64, so the shadow shrinks to a strip when that
    // cheek comes toward the viewer.
    const double reach = 1.0 + 0.25 * t;
    std::vector<Vec2d> side{{48.0 / reach, -80.0}, {42.0 / reach, -40.0}, {46.0 / reach, -14.0},
                            {54.0 / reach, 14.0},  {46.0 / reach, 44.0},  {30.0, chin - 22.0},
                            {8.0, chin + 2.0},     {120.0, chin + 20.0},  {120.0, -100.0}};
    // The last two points at x = 120 lie well outside the cheek, so the area takes in everything
    // beyond it on that side. This method does no clipping of its own.
    canvas.draw_polygon(Path::smooth_loop(turned_all(look, side), 5), shade);
    // Under the lower lip and along the near side of the chin.
    const double my = mouth_y(look);
    canvas.draw_polygon(ellipse_on_face(look, {2.0, my + 12.0}, {11.0 * look.face.mouth_width, 3.5}, 20),
                        shade);
    // The nose's shadow side: a sliver down the bridge on long noses, a wedge by the tip on all.
    const Vec2d tip = turned(look, {0.0, 40.0}, 1.25);
    // The same tip point and depth are used in _nose(), so the shading and the line stay together;
    // change both at once. Offsets added to the tip are plain picture units that do not
    // foreshorten.
    if (look.face.nose == NoseShape::STRAIGHT || look.face.nose == NoseShape::HOOKED) {
        canvas.draw_polygon(
            std::vector<Vec2d>{turned(look, {3.0, 4.0}, 1.05), turned(look, {7.0, 10.0}, 1.08),
                               tip + Vec2d{6.0, 2.0}, tip + Vec2d{1.0, 2.0}},
            shade);
    }
    canvas.draw_polygon(
        std::vector<Vec2d>{tip + Vec2d{0.0, -10.0}, tip + Vec2d{7.0, 3.0}, tip + Vec2d{-2.0, 6.0}}, shade);
    // Under the brows, where the eye sits back in its socket.
    for (const double s : {-1.0, 1.0}) {
        const Vec2d e = eye_frontal(look, s);
        canvas.draw_polygon(ellipse_on_face(look, e + Vec2d{s * 4.0, -13.0}, {19.0, 4.0}, 18),
                            shade.with_alpha(0.55));
    }
}

// Order decides what covers what: marks come last so that scars cross the eye, beards cover the
// jaw and the patch hides what lies beneath it.
void FacePainter::features(Canvas& canvas, const FighterLook& look) {
    if (look.simian) {
        return;
    }
    if (look.masked) {
        _mask(canvas, look);
        return;
    }
    if (look.face.blush) {
        for (const double side : {-1.0, 1.0}) {
            // Cheek position is taken from the eye, 30 units below and 8 outward, so it follows
            // the eye gap. The three short strokes sit 7 units apart and lean the same way on both
            // cheeks.
            const Vec2d at = eye_frontal(look, side) + Vec2d{side * 8.0, 30.0};
            canvas.draw_polygon(ellipse_on_face(look, at, {15.0, 6.5}, 22),
                                Color{0.96f, 0.42f, 0.45f, 0.22f});
            for (int k = 0; k < 3; ++k) {
                const Vec2d h = at + Vec2d{(k - 1) * 7.0, 0.0};
                canvas.draw_line(turned(look, h + Vec2d{2.5, -3.5}), turned(look, h + Vec2d{-2.5, 3.5}),
                                 Color{0.9f, 0.38f, 0.4f, 0.4f}, 2.0);
            }
        }
    }
    _eye(canvas, look, -1.0);
    // Only the eye at positive x can be patched. Its brow is still drawn, and _marks() paints the
    // patch itself.
    if (!look.eyepatch) {
        _eye(canvas, look, 1.0);
    }
    _brow(canvas, look, -1.0);
    _brow(canvas, look, 1.0);
    _nose(canvas, look);
    // Covering the mouth also drops the cheek lines and the chin cleft, since _mouth() draws those
    // too. Marks such as the beard or the mouth sigils are unaffected.
    if (!look.mouth_cover) {
        _mouth(canvas, look);
    }
    _marks(canvas, look);
}

// Builds the eye from back to front: the white, the lid's shadow, the iris layers, the highlights
// and finally the lashes. The white's outline doubles as the clipping window, so narrowing the
// lids hides more of the iris instead of squeezing it.
void FacePainter::_eye(Canvas& canvas, const FighterLook& look, double side) {
    const EyeCut e = eye_cut(look);
    const EyeLids lids = eye_lids(look, side);
    const std::vector<Vec2d> upper = turned_all(look, lids.upper);
    const std::vector<Vec2d> lower = turned_all(look, lids.lower);
    std::vector<Vec2d> white = upper;
    // The lower lid begins and ends on the corners that the upper lid already holds, so both are
    // left out to avoid doubled points in the loop.
    white.insert(white.end(), lower.begin() + 1, lower.end() - 1);
    const Color sclera = look.glow_eyes ? look.eye.lerp(Color::white(), 0.7) : Color{0.98f, 0.96f, 0.95f};
    canvas.draw_polygon(white, sclera);
    // The lid's shadow across the top of the white.
    fill_clipped(canvas, Path::taper(upper, 8.0, 8.0), white, sclera.lerp(Color{0.55f, 0.6f, 0.75f}, 0.45));

    // The iris in cel tones: a dark rim and cap, the colour, a light crescent below.
    const double r = e.iris;
    const Vec2d ic = lids.iris_center;
    const std::vector<Vec2d> iris = ellipse_on_face(look, ic, {r * 0.9, r * 1.08});
    const Color deep = look.eye.lerp(Color::black(), 0.5);
    fill_clipped(canvas, iris, white, deep);
    const std::vector<Vec2d> core = ellipse_on_face(look, ic + Vec2d{0.0, 0.6}, {r * 0.74, r * 0.9});
    fill_clipped(canvas, core, white, look.eye);
    const std::vector<Vec2d> glint =
        Path::clip_convex(ellipse_on_face(look, ic + Vec2d{0.0, r * 0.42}, {r * 0.58, r * 0.4}), core);
    // The crescent is cut twice, first to the coloured core and then to the eye opening. Either
    // cut may leave nothing, for instance when the lids are nearly shut.
    if (!glint.empty()) {
        fill_clipped(canvas, glint, white, look.eye.lerp(Color::white(), 0.45));
    }
    // The darker cap is the iris cut by a box that reaches down to 0.15 of the radius above its
    // centre. The box is 30 units to each side, so it must stay wider than the largest iris.
    const std::vector<Vec2d> cap =
        Path::clip_convex(iris, turned_all(look, {{ic.x - 30.0, ic.y - 30.0},
                                                  {ic.x + 30.0, ic.y - 30.0},
                                                  {ic.x + 30.0, ic.y - r * 0.15},
                                                  {ic.x - 30.0, ic.y - r * 0.15}}));
    if (!cap.empty()) {
        fill_clipped(canvas, cap, white, deep.lerp(look.eye, 0.25));
    }
    const Color pupil = look.glow_eyes ? look.eye.lerp(Color::white(), 0.75) : LINE;
    fill_clipped(canvas, ellipse_on_face(look, ic, {r * 0.36, r * 0.46}, 20), white, pupil);
    if (look.glow_eyes) {
        canvas.draw_polyline(ellipse_on_face(look, ic, {r * 0.58, r * 0.7}, 24),
                             look.eye.lerp(Color::white(), 0.85), 1.6, true);
    }
    // The highlights do not use the side, so they sit at the same place in both eyes, as from one
    // light. The large one is up toward negative x, opposite the shaded cheek.
    fill_clipped(canvas, ellipse_on_face(look, ic + Vec2d{-r * 0.36, -r * 0.42}, {r * 0.3, r * 0.3}, 16),
                 white, Color::white());
    fill_clipped(canvas, ellipse_on_face(look, ic + Vec2d{r * 0.38, r * 0.4}, {r * 0.13, r * 0.13}, 12),
                 white, Color::white().with_alpha(0.85));

    // Lash line: thin at the inner corner, heavy at the outer.
    canvas.draw_polygon(Path::taper(upper, e.lid * 0.45, e.lid), LINE);
    const Vec2d outer = upper.back();
    if (look.face.lashes) {
        for (int k = 0; k < 2; ++k) {
            // Picks the second and fourth points from the outer end of the lid as roots. The curve
            // needs at least four points, as the unsigned index would wrap round on a shorter one.
            const Vec2d root = upper[upper.size() - 2 - k * 2];
            canvas.draw_polygon(std::vector<Vec2d>{root + Vec2d{-side * 2.5, 1.0},
                                                   root + Vec2d{side * (9.0 - 2.0 * k), -6.0 - 2.0 * k},
                                                   root + Vec2d{side * 2.0, 2.5}},
                                LINE);
        }
        canvas.draw_polygon(std::vector<Vec2d>{outer + Vec2d{-side * 3.0, -1.0},
                                               outer + Vec2d{side * 8.0, -3.0}, outer + Vec2d{0.0, 3.0}},
                            LINE);
    }
    // The lower lid shows only toward the outer corner.
    const size_t shown = std::max<size_t>(2, static_cast<size_t>(lower.size() * e.lower));
    // The lower lid starts at the outer corner, so the visible part is simply its first points. A
    // share of 0.6 of 13 points would keep 7. At least two are kept so there is a line to draw,
    // and a share above 1 would read past the end.
    const std::vector<Vec2d> lower_line(lower.begin(), lower.begin() + static_cast<long>(shown));
    canvas.draw_polygon(Path::taper(lower_line, look.face.lashes ? 2.6 : 2.0, 0.6), LINE.with_alpha(0.7));
    if (e.crease) {
        std::vector<Vec2d> fold;
        // The fold copies the upper lid 5.5 units higher, leaving out both ends so that it does
        // not run into the corners. The offset is added before the turn, so it foreshortens with
        // the lid.
        for (size_t i = 2; i + 1 < lids.upper.size(); ++i) {
            fold.push_back(turned(look, lids.upper[i] + Vec2d{side * 1.5, -5.5}));
        }
        canvas.draw_polygon(Path::taper(fold, 1.2, 2.4), look.skin_shade.lerp(LINE, 0.45));
    }
    if (look.face.under_eyes) {
        std::vector<Vec2d> bag;
        // The lower lid runs from outer to inner corner, so this leaves out one point on the
        // outside and two toward the nose.
        for (size_t i = 1; i + 2 < lids.lower.size(); ++i) {
            bag.push_back(turned(look, lids.lower[i] + Vec2d{0.0, 5.5}));
        }
        canvas.draw_polyline(bag, look.skin_shade.lerp(LINE, 0.35), 1.8);
    }
}

// Sets a brow from its shape first and then lets the expression push its ends, so each expression
// works on every shape. Positive offsets lower an end and negative ones raise it.
void FacePainter::_brow(Canvas& canvas, const FighterLook& look, double side) {
    // These values stand as they are for a straight brow; other shapes replace only what differs.
    double inner_y = 0.0, outer_y = -2.0, arch = 4.0, thick = 6.0, tip = 1.5, length = 23.0;
    switch (look.face.brows) {
        case BrowShape::STRAIGHT:
            break;
        case BrowShape::ARCHED:
            arch = 9.0;
            thick = 5.0;
            tip = 1.2;
            break;
        case BrowShape::ANGLED:
            inner_y = 4.0;
            outer_y = -8.0;
            arch = 1.5;
            thick = 6.5;
            break;
        case BrowShape::THICK:
            thick = 10.0;
            tip = 4.5;
            arch = 3.0;
            break;
        case BrowShape::SOFT:
            inner_y = -1.0;
            outer_y = 2.0;
            arch = 4.0;
            thick = 7.0;
            tip = 5.5;
            length = 17.0;
            break;
        case BrowShape::THIN:
            thick = 3.2;
            tip = 1.0;
            arch = 6.0;
            break;
    }
    switch (look.expression) {
        case Expression::FIERCE:
            // The inner end drops while the outer rises. On an angled brow that totals 11 and -12,
            // putting the inner end 6 units above the eye centre and the outer end 32 above it
            // when there is no extra lift.
            inner_y += 7.0;
            outer_y -= 4.0;
            break;
        case Expression::STERN:
            inner_y += 4.0;
            outer_y -= 0.5;
            break;
        case Expression::GENTLE:
            inner_y -= 4.0;
            outer_y += 2.0;
            break;
        case Expression::SMIRK:
            // One brow cocked.
            if (side > 0.0) {
                // The raised brow is on the side at positive x, the same side where _mouth() pulls
                // up the corner of a smirk.
                inner_y -= 4.0;
                outer_y -= 5.0;
            } else {
                inner_y += 3.0;
            }
            break;
        case Expression::GRIN:
            inner_y -= 2.0;
            break;
        case Expression::CALM:
            break;
    }
    const Vec2d e = eye_frontal(look, side) + Vec2d{0.0, -look.face.brow_lift};
    const Vec2d a = e + Vec2d{-side * 16.0, -17.0 + inner_y};
    const Vec2d b = e + Vec2d{side * length, -20.0 + outer_y};
    // The curve passes through a point above the middle of the line between the ends, so arch is
    // the real height of the bow and not a control point offset.
    const Vec2d mid = (a + b) * 0.5 + Vec2d{side * 2.0, -arch};
    const std::vector<Vec2d> spine = turned_all(look, curve_through(a, mid, b, 10));
    canvas.draw_polygon(Path::taper(spine, thick * (0.85 + 0.15 * look.jaw), tip),
                        look.hair_shade.lerp(LINE, 0.5));
}

// Only hints at the nose with a few strokes, relying on the wedge from shadows() for its volume.
// Points along the bridge use depths between 1.05 and 1.2, so in a turn they fall between the face
// surface and the tip at 1.25.
void FacePainter::_nose(Canvas& canvas, const FighterLook& look) {
    const Color line = look.skin_shade.lerp(LINE, 0.45);
    const Vec2d tip = turned(look, {0.0, 40.0}, 1.25);
    auto at = [&](Vec2d frontal, double depth) { return turned(look, frontal, depth); };
    switch (look.face.nose) {
        case NoseShape::SMALL:
            canvas.draw_line(tip + Vec2d{-3.0, 4.0}, tip + Vec2d{4.0, 3.0}, line, 2.4);
            break;
        case NoseShape::STRAIGHT:
            canvas.draw_polyline(std::vector<Vec2d>{at({4.0, 6.0}, 1.06), tip + Vec2d{3.0, 0.0}},
                                 line.with_alpha(0.55), 1.8);
            canvas.draw_polyline(
                std::vector<Vec2d>{tip + Vec2d{-5.0, 4.0}, tip + Vec2d{1.0, 5.5}, tip + Vec2d{5.0, 3.0}},
                line, 2.4);
            break;
        case NoseShape::BROAD:
            for (const double s : {-1.0, 1.0}) {
                canvas.draw_polyline(Path(at({s * 10.0, 38.0}, 1.1))
                                         .quad(at({s * 12.0, 45.0}, 1.1), at({s * 5.0, 46.0}, 1.12))
                                         .points(),
                                     line, 2.4);
            }
            canvas.draw_line(tip + Vec2d{-4.0, 6.0}, tip + Vec2d{4.0, 6.0}, line, 2.2);
            break;
        case NoseShape::HOOKED:
            canvas.draw_polyline(
                Path(at({3.0, 2.0}, 1.05)).quad(at({7.0, 20.0}, 1.2), tip + Vec2d{4.0, 1.0}).points(), line,
                2.2);
            canvas.draw_polyline(
                std::vector<Vec2d>{tip + Vec2d{4.0, 1.0}, tip + Vec2d{0.0, 6.0}, tip + Vec2d{-5.0, 4.5}},
                line, 2.4);
            break;
        case NoseShape::BUTTON:
            canvas.draw_polyline(
                Path(tip + Vec2d{-5.0, 2.0}).quad(tip + Vec2d{0.0, 8.0}, tip + Vec2d{5.0, 2.0}).points(),
                line, 2.4);
            canvas.draw_disc(tip + Vec2d{-2.0, -3.0}, 2.2, Color::white().with_alpha(0.6));
            break;
    }
}

// Every curve is laid out around the centreline and turned afterwards, so the half of the mouth on
// the far side shortens by itself. The expression picks the line; the lower lip and the jaw
// creases are common to all.
void FacePainter::_mouth(Canvas& canvas, const FighterLook& look) {
    const Color lip = lip_colour(look);
    // The half width is 14 at normal size. All horizontal positions of the lips and teeth derive
    // from it, so mouth_width stretches the mouth without changing its height.
    const double y = mouth_y(look), w = 14.0 * look.face.mouth_width;
    auto m = [&](std::vector<Vec2d> points) { return turned_all(look, points); };
    auto curve = [&](Vec2d a, Vec2d through, Vec2d b) { return m(curve_through(a, through, b, 12)); };
    switch (look.expression) {
        case Expression::SMIRK:
            // One corner pulled up, with a tuck beside it.
            canvas.draw_polygon(
                Path::taper(curve({-w, y + 2.0}, {0.0, y + 4.0}, {w * 1.1, y - 5.0}), 2.2, 3.6), LINE);
            canvas.draw_line(turned(look, {w * 1.1 + 1.0, y - 7.0}), turned(look, {w * 1.1 + 2.5, y - 3.5}),
                             LINE.with_alpha(0.6), 1.6);
            break;
        case Expression::GRIN: {
            // One curve runs below and one back above, closing the shape. With control points at y
            // + 22 and y + 2 the edges pass the centre at y + 10 and y, so the opening is 10 units
            // tall there.
            const std::vector<Vec2d> open = m(Path(Vec2d{-w * 1.35, y - 2.0})
                                                  .quad({0.0, y + 22.0}, {w * 1.35, y - 2.0})
                                                  .quad({0.0, y + 2.0}, {-w * 1.35, y - 2.0})
                                                  .points());
            canvas.draw_polygon(open, Color{0.36f, 0.08f, 0.12f});
            const std::vector<Vec2d> teeth = m(Path(Vec2d{-w * 1.2, y - 1.0})
                                                   .quad({0.0, y + 4.0}, {w * 1.2, y - 1.0})
                                                   .quad({0.0, y + 9.0}, {-w * 1.2, y - 1.0})
                                                   .points());
            canvas.draw_polygon(teeth, Color::white());
            // Fangs show only in a grin or a fierce snarl, the two expressions that open the
            // mouth. They are filled before the outline, so the dark edge runs over their roots.
            if (look.face.fangs) {
                for (const double s : {-1.0, 1.0}) {
                    canvas.draw_polygon(
                        m({{s * w * 0.75, y + 2.0}, {s * w * 0.5, y + 2.5}, {s * w * 0.62, y + 10.0}}),
                        Color::white());
                }
            }
            canvas.draw_polygon(m(Path(Vec2d{-w * 0.7, y + 14.0})
                                      .quad({0.0, y + 19.0}, {w * 0.7, y + 14.0})
                                      .quad({0.0, y + 14.0}, {-w * 0.7, y + 14.0})
                                      .points()),
                                Color{0.86f, 0.38f, 0.42f});
            canvas.draw_polyline(open, LINE, 2.2, true);
            break;
        }
        case Expression::FIERCE:
            // With fangs the closed frown becomes an open snarl, about 6.5 units tall in the
            // middle, from y - 1.5 to y + 5. The fang tips reach y + 7 and so hang past the lower
            // edge.
            if (look.face.fangs) {
                const std::vector<Vec2d> snarl = m(Path(Vec2d{-w, y + 1.0})
                                                       .quad({0.0, y - 4.0}, {w, y + 1.0})
                                                       .quad({0.0, y + 9.0}, {-w, y + 1.0})
                                                       .points());
                canvas.draw_polygon(snarl, Color{0.36f, 0.08f, 0.12f});
                for (const double s : {-1.0, 1.0}) {
                    canvas.draw_polygon(
                        m({{s * w * 0.8, y}, {s * w * 0.45, y - 1.0}, {s * w * 0.6, y + 7.0}}),
                        Color::white());
                }
                canvas.draw_polyline(snarl, LINE, 2.2, true);
            } else {
                canvas.draw_polygon(Path::taper(curve({-w, y + 2.0}, {0.0, y - 2.0}, {w, y + 2.0}), 3.0, 2.0),
                                    LINE);
            }
            break;
        case Expression::STERN:
            canvas.draw_polygon(Path::taper(curve({-w, y}, {0.0, y - 1.0}, {w, y + 1.0}), 2.8, 2.8), LINE);
            break;
        case Expression::GENTLE:
            canvas.draw_polygon(
                Path::taper(curve({-w * 0.85, y - 1.0}, {0.0, y + 4.5}, {w * 0.85, y - 1.0}), 2.0, 2.0),
                LINE);
            break;
        case Expression::CALM:
            canvas.draw_polygon(
                Path::taper(curve({-w * 0.8, y + 1.0}, {0.0, y + 3.0}, {w * 0.8, y}), 2.4, 1.8), LINE);
            break;
    }
    // The lower lip, a stroke of colour under the line.
    canvas.draw_polygon(
        Path::taper(curve({-w * 0.45, y + 8.0}, {0.0, y + 10.0}, {w * 0.45, y + 8.0}), 2.8, 2.8),
        lip.with_alpha(look.feminine ? 0.9 : 0.55));
    // The creases start beside the nose and end 6 units outside the corner of a neutral mouth, so
    // they move outward with a wider one.
    if (look.face.cheek_lines) {
        for (const double s : {-1.0, 1.0}) {
            canvas.draw_polyline(curve({s * 14.0, 44.0}, {s * 22.0, y - 6.0}, {s * (w + 6.0), y + 4.0}),
                                 look.skin_shade.lerp(LINE, 0.3), 2.0);
        }
    }
    if (look.face.cleft_chin) {
        const double chin = chin_of(look);
        canvas.draw_polyline(m({{1.0, chin - 12.0}, {0.0, chin - 5.0}}), look.skin_shade.lerp(LINE, 0.35),
                             2.4);
    }
}

// Adds whatever lies on top of the finished face. The later blocks are independent flags, so
// several can apply together; their order puts the beard over the stubble and the patch over both.
void FacePainter::_marks(Canvas& canvas, const FighterLook& look) {
    auto m = [&](std::vector<Vec2d> points) { return turned_all(look, points); };
    switch (look.face_mark) {
        case FaceMark::TEMPLE_CHEVRONS:
            for (const double side : {-1.0, 1.0}) {
                for (int k = 0; k < 2; ++k) {
                    // The first arrowhead is centred at 58 units out and y = -4, the second at 65
                    // and y = 8. Multiplying the offsets by the side keeps both pointing away from
                    // the nose.
                    const double x = side * (58.0 + 7.0 * k), y = -4.0 + 12.0 * k;
                    canvas.draw_polygon(m({{x - side * 10.0, y - 10.0},
                                           {x + side * 6.0, y},
                                           {x - side * 10.0, y + 10.0},
                                           {x - side * 6.0, y}}),
                                        look.mark);
                }
            }
            canvas.draw_polygon(m(Path::star({0.0, -34.0}, 7.0, 2.5, 4)), look.mark);
            break;
        case FaceMark::VEINS: {
            // The veins exist only on the side at positive x. The branches start on or close to
            // the trunk's points, so moving the trunk means moving them as well.
            const std::vector<Vec2d> trunk =
                m(Path::smooth_line({{52.0, -26.0}, {60.0, 6.0}, {52.0, 40.0}, {40.0, 72.0}}, 5));
            canvas.draw_polygon(Path::taper(trunk, 4.5, 1.5), look.mark.with_alpha(0.85));
            canvas.draw_polygon(Path::taper(m({{58.0, 4.0}, {44.0, 14.0}, {36.0, 28.0}}), 3.0, 0.8),
                                look.mark.with_alpha(0.75));
            canvas.draw_polygon(Path::taper(m({{52.0, 40.0}, {62.0, 54.0}}), 3.0, 0.8),
                                look.mark.with_alpha(0.75));
            canvas.draw_polygon(Path::taper(m({{54.0, -14.0}, {40.0, -22.0}}), 2.5, 0.8),
                                look.mark.with_alpha(0.7));
            break;
        }
        case FaceMark::MOUTH_SIGILS: {
            const double y = mouth_y(look) + 4.0;
            for (const double side : {-1.0, 1.0}) {
                // Only the centre goes through the turn, so the ring and cross stay round and
                // upright at any angle. With a mouth width of 1 the centre is 26 units from the
                // middle.
                const Vec2d at = turned(look, {side * (14.0 * look.face.mouth_width + 12.0), y});
                canvas.draw_ring(at, 6.5, look.mark, 2.2, 20);
                canvas.draw_line(at + Vec2d{-4.0, 0.0}, at + Vec2d{4.0, 0.0}, look.mark, 2.0);
                canvas.draw_line(at + Vec2d{0.0, -4.0}, at + Vec2d{0.0, 4.0}, look.mark, 2.0);
            }
            break;
        }
        case FaceMark::SCAR: {
            const std::vector<Vec2d> scar =
                m(Path(Vec2d{18.0, -30.0}).quad({30.0, 10.0}, {44.0, 40.0}).points());
            // Half way along, the scar passes (30.5, 7.5), almost the centre of an eye at normal
            // gap, so it runs straight across the lids on that side.
            canvas.draw_polygon(Path::taper(scar, 4.5, 2.0), look.skin_shade.lerp(LINE, 0.35));
            for (int k = 1; k <= 3; ++k) {
                // The cross strokes sit on points 2, 4 and 6 of the curve, which therefore must
                // hold at least seven points.
                const Vec2d at = scar[static_cast<size_t>(k * 2)];
                canvas.draw_line(at + Vec2d{-5.0, 2.0}, at + Vec2d{5.0, -2.0},
                                 look.skin_shade.lerp(LINE, 0.35), 2.0);
            }
            break;
        }
        case FaceMark::NONE:
            break;
    }
    if (look.face.freckles) {
        for (const double side : {-1.0, 1.0}) {
            for (int k = 0; k < 4; ++k) {
                // The sine gives an uneven row that is the same each time: heights of 30, about
                // 33, 26 and 32.3 at 20, 27, 34 and 41 units out. Both cheeks get mirrored rows.
                const Vec2d at{side * (20.0 + 7.0 * k), 30.0 + 4.0 * std::sin(k * 2.3)};
                canvas.draw_disc(turned(look, at), 1.6, look.skin_shade.lerp(LINE, 0.2).with_alpha(0.8));
            }
        }
    }
    if (look.face.mole) {
        canvas.draw_disc(turned(look, eye_frontal(look, 1.0) + Vec2d{8.0, 17.0}), 2.3, LINE.with_alpha(0.85));
    }
    const double chin = chin_of(look);
    if (look.stubble) {
        // A stipple of short hairs over the jaw and upper lip, thinning toward the cheeks.
        const double my = mouth_y(look);
        const Color dot = look.hair.lerp(look.skin_shade, 0.35).with_alpha(0.55);
        // Walks a 5 unit grid and shifts each point by up to 2 units with sines of its own
        // position. This breaks up the rows without random numbers, so the same look gives the
        // same stipple each time.
        for (double y = my - 12.0; y <= chin + 2.0; y += 5.0) {
            for (double x = -70.0; x <= 70.0; x += 5.0) {
                const double jx = x + 2.0 * std::sin(y * 1.7 + x * 0.9), jy = y + 2.0 * std::sin(x * 2.3 - y);
                const double lip = std::fabs(jy - (my + 4.0));
                const double along = std::fabs(jx) / 70.0;
                // The upper edge of the stubble climbs toward the ears: it lies 10 units below the
                // mouth line on the centreline and 20 above it at 70 units out.
                const bool on_jaw = jy > my + 10.0 - 30.0 * along * along;
                const bool moustache = jy < my - 2.0 && std::fabs(jx) < 18.0;
                // Keeps dots that belong to the jaw or the moustache, then drops those within 4
                // units of the lower lip, below the curve of the chin, or past the cheek. The side
                // limit narrows with depth, from 66 units at y = 60 to 46 at y = 100.
                if ((!on_jaw && !moustache) || lip < 4.0 ||
                    jy > chin - 2.0 + 14.0 * (1.0 - along) - 16.0 * along ||
                    std::fabs(jx) > 66.0 - std::max(0.0, jy - 60.0) * 0.5) {
                    continue;
                }
                canvas.draw_disc(turned(look, {jx, jy}), 1.1, dot, 6);
            }
        }
    }
    if (look.beard) {
        const double y = mouth_y(look);
        // Half an outline: the outer edge from under the chin up to the ear, then the inner edge
        // back down to just below the mouth. The inner edge ends 14 units below the mouth line so
        // the lower lip, at 8 to 10, stays visible.
        const std::vector<Vec2d> beard = Path::mirrored({{0.0, chin + 10.0},
                                                         {-32.0, chin + 2.0},
                                                         {-60.0, 70.0},
                                                         {-72.0, 34.0},
                                                         {-64.0, 30.0},
                                                         {-48.0, 60.0},
                                                         {-24.0, y + 12.0},
                                                         {0.0, y + 14.0}});
        const Color hair = look.hair_shade.lerp(look.hair, 0.6);
        canvas.draw_polygon(m(beard), hair);
        // The moustache is a separate band whose lower edge arches about 3 units above the mouth
        // line in the middle, so it does not hide the mouth.
        canvas.draw_polygon(m(Path(Vec2d{-22.0, y - 6.0})
                                  .quad({0.0, y - 14.0}, {22.0, y - 6.0})
                                  .line({18.0, y})
                                  .quad({0.0, y - 6.0}, {-18.0, y})
                                  .points()),
                            hair);
        // A cel shadow along the beard's far side.
        canvas.draw_polygon(
            m({{26.0, chin + 4.0}, {56.0, 72.0}, {66.0, 40.0}, {60.0, 60.0}, {30.0, chin - 8.0}}),
            look.hair_shade);
    }
    if (look.eyepatch) {
        // The strap goes first so that the patch covers the part crossing the eye.
        canvas.draw_polyline(m({{-80.0, -30.0}, {0.0, -24.0}, {80.0, -12.0}}), LINE, 4.0);
        const Vec2d e = eye_frontal(look, 1.0);
        // The patch is laid out around the eye, so it follows the eye gap, but its size is fixed
        // and does not grow with eye_size.
        const std::vector<Vec2d> patch =
            m(Path::smooth_loop({e + Vec2d{-19.0, -16.0}, e + Vec2d{19.0, -18.0}, e + Vec2d{21.0, 8.0},
                                 e + Vec2d{-1.0, 18.0}, e + Vec2d{-19.0, 6.0}},
                                5));
        canvas.draw_polygon(patch, Color{0.12f, 0.1f, 0.1f});
        canvas.draw_polyline(patch, look.trim, 2.0, true);
    }
}

// Replaces the eyes, brows, nose, mouth and marks of a masked fighter.
void FacePainter::_mask(Canvas& canvas, const FighterLook& look) {
    // A smooth carved mask: a brow ridge, one glowing slit and grooves down the cheeks.
    const std::vector<Vec2d> plate = face_outline(look);
    canvas.draw_polygon(plate, look.skin.lerp(Color::white(), 0.15));
    canvas.draw_polygon(std::vector<Vec2d>{{-62.0, -14.0}, {62.0, -14.0}, {54.0, 2.0}, {-54.0, 2.0}},
                        look.skin_shade);
    // The dark slit is 10 units tall and the eye colour inside it 4, leaving a rim of 3 above and
    // below that makes the glow read as set into the mask.
    canvas.draw_polygon(std::vector<Vec2d>{{-46.0, 4.0}, {46.0, 4.0}, {38.0, 14.0}, {-38.0, 14.0}},
                        ArtPalette::INK);
    canvas.draw_polygon(std::vector<Vec2d>{{-40.0, 7.0}, {40.0, 7.0}, {34.0, 11.0}, {-34.0, 11.0}}, look.eye);
    for (const double side : {-1.0, 1.0}) {
        canvas.draw_polyline(
            Path(Vec2d{side * 24.0, 24.0}).quad({side * 30.0, 60.0}, {side * 12.0, 90.0}).points(),
            look.skin_shade, 3.0);
    }
    canvas.draw_line({0.0, -90.0}, {0.0, -18.0}, look.skin_shade, 4.0);
    canvas.draw_polygon(Path::star({0.0, -50.0}, 12.0, 5.0, 4), look.mark);
}

// Paints the complete head in one go, because the neck, shadow and feature steps do nothing for a
// simian look. It does not read the turn, so this head faces forward in every case.
void FacePainter::_simian(Canvas& canvas, const FighterLook& look) {
    // A broad head with a heavy brow and a pale muzzle.
    const std::vector<Vec2d> head = Path::smooth_loop({{0.0, -104.0},
                                                       {-70.0, -86.0},
                                                       {-96.0, -30.0},
                                                       {-100.0, 30.0},
                                                       {-80.0, 86.0},
                                                       {-30.0, 112.0},
                                                       {30.0, 112.0},
                                                       {80.0, 86.0},
                                                       {100.0, 30.0},
                                                       {96.0, -30.0},
                                                       {70.0, -86.0}},
                                                      6);
    // The neck goes down first, beginning at y = 60 behind the head so that the fur shape hides
    // its top edge.
    canvas.draw_polygon(std::vector<Vec2d>{{-60.0, 60.0}, {60.0, 60.0}, {80.0, 160.0}, {-80.0, 160.0}},
                        look.hair_shade);
    canvas.draw_polygon(head, look.hair);
    const std::vector<Vec2d> face = Path::smooth_loop({{0.0, -38.0},
                                                       {-54.0, -30.0},
                                                       {-66.0, 10.0},
                                                       {-60.0, 60.0},
                                                       {-30.0, 96.0},
                                                       {30.0, 96.0},
                                                       {60.0, 60.0},
                                                       {66.0, 10.0},
                                                       {54.0, -30.0}},
                                                      6);
    canvas.draw_polygon(face, look.skin);
    // The brow ridge overlaps the top of the bare face, and the eyes come after it so that their
    // upper rims stay in front.
    canvas.draw_polygon(
        Path::smooth_loop(
            {{-70.0, -36.0}, {0.0, -52.0}, {70.0, -36.0}, {62.0, -16.0}, {0.0, -26.0}, {-62.0, -16.0}}, 5),
        look.skin_shade);
    for (const double side : {-1.0, 1.0}) {
        canvas.draw_disc({side * 28.0, -6.0}, 8.0, ArtPalette::INK);
        canvas.draw_disc({side * 28.0, -6.0}, 4.5, look.eye);
        canvas.draw_disc({side * 26.5, -8.0}, 1.8, Color::white());
        canvas.draw_polygon(Path::ellipse({side * 12.0, 40.0}, {7.0, 5.0}, 14),
                            ArtPalette::INK.with_alpha(0.8));
    }
    canvas.draw_polygon(
        Path::smooth_loop(
            {{-40.0, 20.0}, {40.0, 20.0}, {50.0, 60.0}, {30.0, 88.0}, {-30.0, 88.0}, {-50.0, 60.0}}, 5),
        look.skin.lerp(Color::white(), 0.18));
    // The nostrils have to follow the muzzle, whose fill covers this area.
    canvas.draw_polygon(Path::ellipse({-12.0, 40.0}, {7.0, 5.0}, 14), ArtPalette::INK.with_alpha(0.85));
    canvas.draw_polygon(Path::ellipse({12.0, 40.0}, {7.0, 5.0}, 14), ArtPalette::INK.with_alpha(0.85));
    canvas.draw_polyline(Path(Vec2d{-26.0, 70.0}).quad({0.0, 78.0}, {26.0, 70.0}).points(), ArtPalette::INK,
                         3.5);
}

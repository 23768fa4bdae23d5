/*
 * Paints a fighter's clothing from a FighterLook as stacked flat shapes, in a frame where x = 0 is
 * the body's centre line and y grows downward. The body pass lays the neck, the torso fill and any
 * opening at the chest; the other passes add collars, trim, straps and fastenings that line up
 * with those shapes by repeated coordinates. Each pass picks its shapes by outfit style and keeps
 * no state between calls. Widths near the shoulders follow a build factor, while neck and collar
 * shapes have fixed sizes, so a change to one shape often needs a matching change in another pass.
 */
#include "OutfitPainter.h"

#include <cmath>

#include "ArtPalette.h"
#include "FacePainter.h"
#include "Path.h"

namespace {
// Near black at 55% opacity, so a seam darkens whatever colour lies under it instead of hiding it.
const Color SEAM{0.03f, 0.03f, 0.07f, 0.55f};

// A pointed opening from y = 118 down to bottom_y on the centre line. The bulge pushes both
// control points outward: a tenth of top_half gives straight sides, less bows them inward and more
// bows them outward. With 70 and 30, as for the jacket, the control points sit at x = 58 either
// side, well outside the straight side's midpoint of 35.
std::vector<Vec2d> v_opening(double top_half, double bottom_y, double bulge) {
    return Path(Vec2d{-top_half, 118.0})
        .quad({-top_half * 0.4 - bulge, (118.0 + bottom_y) * 0.5}, {0.0, bottom_y})
        .quad({top_half * 0.4 + bulge, (118.0 + bottom_y) * 0.5}, {top_half, 118.0})
        .points();
}

// The band is given as its left half, from the centre line round to the centre line again. The
// trim repeats the upper edge by hand on both sides, so moving a point of the band means moving it
// in the trim as well.
void high_collar(Canvas& c, const FighterLook& look) {
    // A tall band around the neck, open in a narrow slit at the front.
    const std::vector<Vec2d> band = Path::mirrored({{0.0, 150.0},
                                                    {-52.0, 152.0},
                                                    {-62.0, 64.0},
                                                    {-44.0, 50.0},
                                                    {-30.0, 96.0},
                                                    {-8.0, 110.0},
                                                    {0.0, 112.0}});
    c.draw_polygon(band, look.outfit);
    c.draw_polyline(std::vector<Vec2d>{{-62.0, 64.0},
                                       {-44.0, 50.0},
                                       {-30.0, 96.0},
                                       {-8.0, 110.0},
                                       {8.0, 110.0},
                                       {30.0, 96.0},
                                       {44.0, 50.0},
                                       {62.0, 64.0}},
                    look.trim, 5.0);
}

// The ring takes a colour halfway between the outfit and its shade, so it stands out from the
// torso. The smaller loop must come second, as it paints the dark of the opening over the ring.
void hood(Canvas& c, const FighterLook& look) {
    const std::vector<Vec2d> ring = Path::smooth_loop({{-96.0, 132.0},
                                                       {-60.0, 112.0},
                                                       {0.0, 126.0},
                                                       {60.0, 112.0},
                                                       {96.0, 132.0},
                                                       {70.0, 168.0},
                                                       {0.0, 178.0},
                                                       {-70.0, 168.0}},
                                                      6);
    c.draw_polygon(ring, look.outfit_shade.lerp(look.outfit, 0.5));
    c.draw_polygon(
        Path::smooth_loop(
            {{-60.0, 128.0}, {0.0, 140.0}, {60.0, 128.0}, {40.0, 150.0}, {0.0, 156.0}, {-40.0, 150.0}}, 5),
        look.inner);
}

// Lower than the high collar: its sides stop at y = 94 instead of 50. The trim runs along the same
// upper edge points and has to be kept in step with them.
void standing_collar(Canvas& c, const FighterLook& look) {
    c.draw_polygon(
        Path::mirrored(
            {{0.0, 134.0}, {-46.0, 130.0}, {-48.0, 94.0}, {-34.0, 100.0}, {-10.0, 112.0}, {0.0, 114.0}}),
        look.outfit);
    c.draw_polyline(
        std::vector<Vec2d>{
            {-48.0, 94.0}, {-34.0, 100.0}, {-10.0, 112.0}, {10.0, 112.0}, {34.0, 100.0}, {48.0, 94.0}},
        look.trim, 3.0);
}

// Filled with the inner colour, not the outfit's, so it reads as a separate piece. The trim is two
// polylines because only the outer edges carry it; a single line would cross the open V.
void mantle(Canvas& c, const FighterLook& look) {
    // A heavy collar standing up to the jaw, open in a V at the front.
    const std::vector<Vec2d> shape = Path::mirrored({{0.0, 190.0},
                                                     {-40.0, 176.0},
                                                     {-110.0, 150.0},
                                                     {-96.0, 96.0},
                                                     {-62.0, 58.0},
                                                     {-50.0, 96.0},
                                                     {-14.0, 150.0},
                                                     {0.0, 160.0}});
    c.draw_polygon(shape, look.inner);
    c.draw_polyline(std::vector<Vec2d>{{-110.0, 150.0}, {-96.0, 96.0}, {-62.0, 58.0}}, look.trim, 3.0);
    c.draw_polyline(std::vector<Vec2d>{{110.0, 150.0}, {96.0, 96.0}, {62.0, 58.0}}, look.trim, 3.0);
}

// The upper edge lies between y = 50 and 56, and the trim follows the same five points. It covers
// the whole front, leaving no slit as the other collars do.
void mouth_cover(Canvas& c, const FighterLook& look) {
    // A zipped collar up over the mouth, just under the nose.
    const std::vector<Vec2d> cover = Path::mirrored(
        {{0.0, 160.0}, {-70.0, 160.0}, {-80.0, 70.0}, {-66.0, 50.0}, {-30.0, 56.0}, {0.0, 52.0}});
    c.draw_polygon(cover, look.outfit);
    c.draw_polyline(std::vector<Vec2d>{{-66.0, 50.0}, {-30.0, 56.0}, {0.0, 52.0}, {30.0, 56.0}, {66.0, 50.0}},
                    look.trim, 4.0);
}
}  // namespace

// The arm's joint on the given side, -1 for left and 1 for right. A feminine look narrows the
// build by 0.86: with shoulders = 1 and side = 1 the result is (147.92, 206). The torso and the
// details compute the same factor, and the three must agree or arms and seams drift off the body.
Vec2d OutfitPainter::shoulder(const FighterLook& look, double side) {
    const double s = look.shoulders * (look.feminine ? 0.86 : 1.0);
    return {side * 172.0 * s, 206.0};
}

// Returns the unsmoothed outline; the body pass rounds it. The neck's half width is fixed at 34 or
// 42 and ignores the build factor, so broad shoulders do not thicken the neck.
std::vector<Vec2d> OutfitPainter::torso(const FighterLook& look, bool posed) {
    const double s = look.shoulders * (look.feminine ? 0.86 : 1.0);
    const double neck = look.feminine ? 34.0 : 42.0;
    // The outline reaches 196 * s between y = 198 and 240, which puts the joint at 172 * s, 206
    // some 24 * s inside it, so an arm drawn there overlaps the chest. It then narrows to 150 * s
    // at y = 520.
    if (posed) {
        // Shoulders rounding into the arms' sockets, then the chest and waist down past the belt.
        return Path::mirrored({{0.0, 112.0},
                               {-neck, 114.0},
                               {-70.0 * s, 136.0},
                               {-128.0 * s, 150.0},
                               {-172.0 * s, 166.0},
                               {-196.0 * s, 198.0},
                               {-196.0 * s, 240.0},
                               {-178.0 * s, 320.0},
                               {-160.0 * s, 420.0},
                               {-150.0 * s, 520.0},
                               {-158.0 * s, 640.0},
                               {0.0, 640.0}});
    }
    // Without separate arms the outline takes in the upper arms too, so it keeps widening down to
    // 238 * s and stops at y = 470.
    return Path::mirrored({{0.0, 112.0},
                           {-neck, 114.0},
                           {-70.0 * s, 136.0},
                           {-128.0 * s, 150.0},
                           {-176.0 * s, 168.0},
                           {-206.0 * s, 200.0},
                           {-222.0 * s, 250.0},
                           {-232.0 * s, 340.0},
                           {-238.0 * s, 470.0},
                           {0.0, 470.0}});
}

// Lays the base that the collar and details refer to, so it has to be painted before them.
void OutfitPainter::body(Canvas& c, const FighterLook& look, bool posed) {
    // The neck goes first so that the torso overlaps its lower end.
    FacePainter::neck(c, look);
    const std::vector<Vec2d> shape = Path::smooth_loop(torso(look, posed), 4);
    // These two styles have no cloth: the torso takes the skin or hair colour, and returning here
    // keeps the outfit fill below from covering it.
    switch (look.outfit_style) {
        case OutfitStyle::STONE:
            c.draw_polygon(shape, look.skin);
            return;
        case OutfitStyle::FUR:
            c.draw_polygon(shape, look.hair);
            return;
        default:
            break;
    }
    c.draw_polygon(shape, look.outfit);
    // Openings are painted over the filled torso, not cut out of it. High collar, uniform, cloak,
    // tight shirt and armour have no case here and keep the plain fill.
    switch (look.outfit_style) {
        case OutfitStyle::ROBE:
            c.draw_polygon(v_opening(44.0, 330.0, 0.0), look.inner);
            break;
        // A bulge of 4 on a half width of 40 makes the shirt front's sides exactly straight. It
        // ends at y = 360, where the tie's tip also lies.
        case OutfitStyle::SUIT:
            c.draw_polygon(v_opening(40.0, 360.0, 4.0), Color{0.94f, 0.95f, 0.97f});
            break;
        case OutfitStyle::VEST:
            c.draw_polygon(v_opening(46.0, 400.0, 10.0), look.inner);
            break;
        case OutfitStyle::OPEN_SHIRT:
            c.draw_polygon(v_opening(50.0, 300.0, 6.0), look.skin);
            break;
        // The widest opening; it runs to y = 470, the bottom of the unposed torso, so the jacket
        // hangs open all the way.
        case OutfitStyle::JACKET:
            c.draw_polygon(v_opening(70.0, 470.0, 30.0), look.inner);
            break;
        // The neckline's control point is at y = 170, but the curve itself only dips to 145. The
        // bib starts at 230, leaving a strip of the outfit between.
        case OutfitStyle::APRON:
            c.draw_polygon(Path(Vec2d{-56.0, 120.0})
                               .quad({0.0, 170.0}, {56.0, 120.0})
                               .line({40.0, 112.0})
                               .line({-40.0, 112.0})
                               .points(),
                           look.skin);
            c.draw_polygon(
                std::vector<Vec2d>{{-110.0, 230.0}, {110.0, 230.0}, {128.0, 470.0}, {-128.0, 470.0}},
                look.inner);
            break;
        case OutfitStyle::DRESS:
            c.draw_polygon(Path(Vec2d{-70.0, 124.0})
                               .quad({0.0, 210.0}, {70.0, 124.0})
                               .line({40.0, 112.0})
                               .line({-40.0, 112.0})
                               .points(),
                           look.skin);
            break;
        case OutfitStyle::HOODIE:
            hood(c, look);
            break;
        default:
            break;
    }
}

// Painted apart from the torso so that a caller can layer it separately. A mouth cover replaces
// the style's own collar, which is why it returns early. Styles without a case draw nothing here.
void OutfitPainter::collar(Canvas& c, const FighterLook& look) {
    if (look.mouth_cover) {
        mouth_cover(c, look);
        return;
    }
    switch (look.outfit_style) {
        case OutfitStyle::HIGH_COLLAR:
            high_collar(c, look);
            break;
        case OutfitStyle::UNIFORM:
            standing_collar(c, look);
            break;
        case OutfitStyle::CLOAK:
            mantle(c, look);
            break;
        case OutfitStyle::SUIT:
            // The shirt collar's points and the tie knot.
            c.draw_polygon(std::vector<Vec2d>{{-38.0, 110.0}, {-6.0, 132.0}, {-30.0, 150.0}},
                           Color{0.97f, 0.97f, 0.99f});
            c.draw_polygon(std::vector<Vec2d>{{38.0, 110.0}, {6.0, 132.0}, {30.0, 150.0}},
                           Color{0.97f, 0.97f, 0.99f});
            break;
        default:
            break;
    }
}

// Adds the seams to every style, stone and fur included, and then the style's own trim. Within a
// case later shapes lie on top, so the order of the draws is part of the picture.
void OutfitPainter::details(Canvas& c, const FighterLook& look, bool posed) {
    const double s = look.shoulders * (look.feminine ? 0.86 : 1.0);
    // Shoulder seams, where the arm turns away (on a posed figure, the sides of the chest).
    for (const double side : {-1.0, 1.0}) {
        if (posed) {
            // The posed seam runs inward, from 150 * s to 124 * s, following the tapering chest;
            // the other one runs outward to 168 * s along the hanging arm.
            c.draw_polyline(Path(Vec2d{side * 150.0 * s, 230.0})
                                .quad({side * 150.0 * s, 330.0}, {side * 124.0 * s, 470.0})
                                .points(),
                            SEAM, 3.0);
            continue;
        }
        c.draw_polyline(Path(Vec2d{side * 150.0 * s, 160.0})
                            .quad({side * 176.0 * s, 240.0}, {side * 168.0 * s, 470.0})
                            .points(),
                        SEAM, 3.0);
    }
    switch (look.outfit_style) {
        case OutfitStyle::HIGH_COLLAR:
            c.draw_line({0.0, 150.0}, {0.0, 470.0}, look.trim, 5.0);
            // These lines start at the collar band's lower corner (52, 152), which does not scale,
            // and then follow the shoulder, which does.
            for (const double side : {-1.0, 1.0}) {
                c.draw_polyline(
                    std::vector<Vec2d>{
                        {side * 52.0, 152.0}, {side * 120.0 * s, 168.0}, {side * 190.0 * s, 214.0}},
                    look.trim.with_alpha(0.7), 3.0);
            }
            // Studs at y = 200, 260 and 320, drawn after the centre line so they sit on it.
            for (int i = 0; i < 3; ++i) {
                c.draw_disc({0.0, 200.0 + 60.0 * i}, 6.0, look.trim.lerp(Color::white(), 0.4));
            }
            break;
        case OutfitStyle::ROBE:
            // Overlapping lapels in the trim colour.
            c.draw_polygon(Path::taper({{-48.0, 116.0}, {-22.0, 220.0}, {6.0, 340.0}}, 30.0, 30.0),
                           look.trim);
            // The second lapel lies over the first, and its darker tone keeps the overlap visible.
            // The ends cross the centre line, at x = 6 and x = -4, to close the robe.
            c.draw_polygon(Path::taper({{48.0, 116.0}, {20.0, 230.0}, {-4.0, 330.0}}, 30.0, 30.0),
                           look.trim.lerp(Color::black(), 0.2));
            // The sash goes last to cover the lapels where they cross it. Its half width of 240 *
            // s just exceeds the unposed torso's widest, 238 * s.
            c.draw_polygon(
                std::vector<Vec2d>{
                    {-240.0 * s, 400.0}, {240.0 * s, 400.0}, {240.0 * s, 436.0}, {-240.0 * s, 436.0}},
                look.mark);
            break;
        case OutfitStyle::HOODIE:
            for (const double side : {-1.0, 1.0}) {
                c.draw_polyline(
                    Path(Vec2d{side * 22.0, 158.0}).quad({side * 28.0, 210.0}, {side * 20.0, 262.0}).points(),
                    look.trim, 4.0);
                // The tip is centred at y = 268 with a half height of 9, so it starts at 259 and
                // hides the cord's end at 262.
                c.draw_polygon(Path::ellipse({side * 20.0, 268.0}, {5.0, 9.0}, 12),
                               look.trim.lerp(Color::white(), 0.3));
            }
            break;
        case OutfitStyle::UNIFORM:
            // Buttons at y = 160, 230, 300 and 370; the small pale disc sits 2 up and 2 left as a
            // highlight. The translucent seam is drawn afterwards and passes over them.
            for (int i = 0; i < 4; ++i) {
                c.draw_disc({0.0, 160.0 + 70.0 * i}, 8.0, look.trim);
                c.draw_disc({-2.0, 158.0 + 70.0 * i}, 3.0, Color::white().with_alpha(0.7));
            }
            c.draw_line({0.0, 134.0}, {0.0, 470.0}, SEAM, 3.0);
            break;
        case OutfitStyle::JACKET:
            // The lapels start at x = 70 either side, the same half width as the opening painted
            // in the body pass.
            for (const double side : {-1.0, 1.0}) {
                c.draw_polygon(std::vector<Vec2d>{{side * 70.0, 124.0},
                                                  {side * 112.0, 150.0},
                                                  {side * 64.0, 300.0},
                                                  {side * 40.0, 260.0}},
                               look.trim);
            }
            break;
        case OutfitStyle::SUIT:
            // The point at (58, 210) steps in between 84 and 86 to form the lapel's notch.
            for (const double side : {-1.0, 1.0}) {
                c.draw_polygon(std::vector<Vec2d>{{side * 42.0, 120.0},
                                                  {side * 84.0, 150.0},
                                                  {side * 58.0, 210.0},
                                                  {side * 86.0, 236.0},
                                                  {side * 20.0, 370.0}},
                               look.outfit_shade.lerp(look.outfit, 0.4));
            }
            c.draw_polygon(std::vector<Vec2d>{{-12.0, 132.0}, {12.0, 132.0}, {8.0, 152.0}, {-8.0, 152.0}},
                           look.mark);
            // The blade shares the knot's lower edge at y = 152, widens from 8 to 20 either side
            // at 330 and comes to a point at 360.
            c.draw_polygon(
                std::vector<Vec2d>{{-8.0, 152.0}, {8.0, 152.0}, {20.0, 330.0}, {0.0, 360.0}, {-20.0, 330.0}},
                look.mark);
            // Stripes rise 14 to the right and repeat every 34; the last runs from y = 326 to 312,
            // above where the tip begins.
            for (int i = 0; i < 5; ++i) {
                c.draw_line({-12.0, 190.0 + 34.0 * i}, {12.0, 176.0 + 34.0 * i},
                            look.mark.lerp(Color::white(), 0.35), 3.0);
            }
            break;
        case OutfitStyle::VEST:
            // The front panels begin at the opening's half width of 46 and end at its depth of
            // 400. Both sides carry buttons at y = 290, 330 and 370, making two rows.
            for (const double side : {-1.0, 1.0}) {
                c.draw_polygon(std::vector<Vec2d>{{side * 46.0, 118.0},
                                                  {side * 96.0, 150.0},
                                                  {side * 56.0, 400.0},
                                                  {side * 10.0, 400.0}},
                               look.outfit_shade);
                for (int i = 0; i < 3; ++i) {
                    c.draw_disc({side * 22.0, 290.0 + 40.0 * i}, 5.0, look.trim);
                }
            }
            // Only 4 high at the centre and 32 at the ends, which gives the bow its pinch.
            c.draw_polygon(
                std::vector<Vec2d>{
                    {-30.0, 118.0}, {0.0, 136.0}, {30.0, 118.0}, {28.0, 150.0}, {0.0, 140.0}, {-28.0, 150.0}},
                look.mark);
            break;
        case OutfitStyle::OPEN_SHIRT:
            // The collar flaps start at x = 50, the top corner of the shirt's opening, and fold
            // back over its edges.
            for (const double side : {-1.0, 1.0}) {
                c.draw_polygon(std::vector<Vec2d>{{side * 50.0, 116.0},
                                                  {side * 96.0, 134.0},
                                                  {side * 56.0, 230.0},
                                                  {side * 26.0, 252.0}},
                               look.trim);
            }
            c.draw_polyline(Path(Vec2d{-40.0, 200.0}).quad({0.0, 214.0}, {40.0, 200.0}).points(),
                            look.skin_shade, 3.0);
            break;
        case OutfitStyle::TIGHT_SHIRT:
            c.draw_polyline(Path(Vec2d{-46.0, 118.0}).quad({0.0, 146.0}, {46.0, 118.0}).points(), look.trim,
                            5.0);
            for (const double side : {-1.0, 1.0}) {
                c.draw_polyline(Path(Vec2d{side * 20.0, 190.0})
                                    .quad({side * 90.0, 230.0}, {side * 130.0, 200.0})
                                    .points(),
                                SEAM, 3.0);
            }
            // The diagonal band comes after the chest lines so that it covers them where they
            // meet.
            c.draw_polygon(Path::taper({{-190.0 * s, 190.0}, {0.0, 300.0}, {190.0 * s, 420.0}}, 22.0, 22.0),
                           look.mark);
            break;
        case OutfitStyle::APRON:
            // The straps end at y = 232, just past the bib's top edge at 230, and the button at
            // 236 covers the join. Neither scales with the build, because the bib does not.
            for (const double side : {-1.0, 1.0}) {
                c.draw_polygon(
                    Path::taper({{side * 90.0, 140.0}, {side * 100.0, 190.0}, {side * 108.0, 232.0}}, 20.0,
                                20.0),
                    look.inner.lerp(Color::black(), 0.2));
                c.draw_disc({side * 106.0, 236.0}, 7.0, look.trim);
            }
            c.draw_polygon(Canvas::rounded_rect_points({-60.0, 300.0, 120.0, 80.0}, 8.0),
                           look.inner.lerp(Color::black(), 0.15));
            c.draw_line({-40.0, 300.0}, {-40.0, 380.0}, SEAM, 2.0);
            c.draw_line({0.0, 300.0}, {0.0, 380.0}, SEAM, 2.0);
            // Drawn after the pocket and its stitching; its top at y = 296 shows 4 above the
            // pocket's edge at 300.
            c.draw_polygon(
                std::vector<Vec2d>{{18.0, 296.0}, {26.0, 296.0}, {25.0, 340.0}, {22.0, 350.0}, {19.0, 340.0}},
                Color{0.8f, 0.82f, 0.88f});
            break;
        case OutfitStyle::ARMOR:
            for (const double side : {-1.0, 1.0}) {
                // One set of points serves both the fill and the closed outline, so the edge
                // always fits the plate.
                const std::vector<Vec2d> guard = Path::smooth_loop({{side * 90.0 * s, 140.0},
                                                                    {side * 180.0 * s, 146.0},
                                                                    {side * 234.0 * s, 200.0},
                                                                    {side * 226.0 * s, 262.0},
                                                                    {side * 160.0 * s, 230.0},
                                                                    {side * 100.0 * s, 200.0}},
                                                                   5);
                c.draw_polygon(guard, look.trim);
                c.draw_polyline(guard, look.outfit_shade, 3.0, true);
                c.draw_polyline(Path(Vec2d{side * 110.0 * s, 170.0})
                                    .quad({side * 180.0 * s, 172.0}, {side * 220.0 * s, 220.0})
                                    .points(),
                                look.outfit_shade, 2.5);
                c.draw_disc({side * 150.0 * s, 190.0}, 6.0, look.mark);
            }
            c.draw_polygon(Path::taper({{-190.0 * s, 200.0}, {0.0, 300.0}, {190.0 * s, 430.0}}, 26.0, 26.0),
                           look.mark);
            // Studs at 0.2, 0.4, 0.6 and 0.8 of the straight line between the band's ends, leaving
            // the ends bare; with s = 1 the first is at (-114, 246) and the last at (114, 384).
            for (int i = 0; i < 4; ++i) {
                c.draw_disc(Vec2d{-190.0 * s, 200.0}.lerp({190.0 * s, 430.0}, 0.2 + 0.2 * i), 5.0,
                            look.trim.lerp(Color::white(), 0.3));
            }
            break;
        case OutfitStyle::CLOAK:
            // The folds widen from 16 to 30 as they fall. Their upper ends stay fixed near the
            // unscaled mantle, while the lower points move with the build.
            for (const double side : {-1.0, 1.0}) {
                c.draw_polygon(
                    Path::taper({{side * 90.0, 150.0}, {side * 150.0 * s, 260.0}, {side * 170.0 * s, 470.0}},
                                16.0, 30.0),
                    look.outfit_shade);
            }
            break;
        case OutfitStyle::STONE:
            // Gold bands across the shoulders and a collar plate.
            for (const double side : {-1.0, 1.0}) {
                c.draw_polygon(
                    Path::taper(
                        {{side * 140.0 * s, 150.0}, {side * 200.0 * s, 210.0}, {side * 228.0 * s, 290.0}},
                        24.0, 24.0),
                    look.trim);
                c.draw_polyline(Path(Vec2d{side * 30.0, 200.0})
                                    .quad({side * 110.0, 250.0}, {side * 150.0, 220.0})
                                    .points(),
                                look.skin_shade, 4.0);
            }
            // The plate is drawn over the bands and chest lines, and the star must follow it to be
            // seen.
            c.draw_polygon(
                Path::mirrored({{0.0, 170.0}, {-70.0, 150.0}, {-60.0, 118.0}, {-30.0, 130.0}, {0.0, 136.0}}),
                look.trim);
            c.draw_polygon(Path::star({0.0, 152.0}, 12.0, 5.0, 4), look.mark);
            break;
        case OutfitStyle::FUR:
            // Dividing by 17.0 makes 18 tufts run exactly from -200 * s to 200 * s. The sine
            // scatters their heights by up to 40 without a random source, so the fur comes out the
            // same each time: tuft 0 starts at y = 190, tuft 1 near 228.
            for (int i = 0; i < 18; ++i) {
                const double x = -200.0 * s + 400.0 * s * (i / 17.0);
                const double y = 190.0 + 40.0 * std::sin(i * 1.9);
                c.draw_polyline(std::vector<Vec2d>{{x, y}, {x + 8.0, y + 26.0}, {x + 2.0, y + 50.0}},
                                look.hair_shade, 3.0);
            }
            break;
        case OutfitStyle::DRESS:
            // The same curve as the neckline in the body pass, so the trim sits on the edge of the
            // skin. It dips to y = 167, clear of the star's top at 186.
            c.draw_polyline(Path(Vec2d{-70.0, 124.0}).quad({0.0, 210.0}, {70.0, 124.0}).points(), look.trim,
                            4.0);
            c.draw_polygon(Path::star({0.0, 200.0}, 14.0, 6.0, 4), look.trim);
            break;
        default:
            break;
    }
}

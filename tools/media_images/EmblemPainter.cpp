/*
 * Paints a fighter's emblem as translucent vector shapes in the colours of that fighter's look.
 * EmblemPainter::draw picks the picture for an Emblem value, calling either a local helper or one
 * of the shared pieces: orb, wheel, crescent and fist. Whole emblems are laid out round the origin
 * in a space of about -1 to 1 with y pointing down, and stroke widths use the same units, so the
 * caller's canvas transform decides their place and size. The shared pieces take a centre and a
 * size, so they can also be used outside an emblem. Helpers that turn the canvas save and restore
 * it, leaving the caller's transform as it was.
 */
#include "EmblemPainter.h"

#include <cmath>
#include <numbers>

#include "ArtPalette.h"
#include "Path.h"

namespace {
constexpr double PI = std::numbers::pi;

void ring(Canvas& c, double r, const Color& color, double w) {
    // 96 segments keep the large circles smooth once the emblem is scaled up.
    c.draw_ring({0.0, 0.0}, r, color, w, 96);
}

void orbits(Canvas& c, const FighterLook& look) {
    ring(c, 0.92, look.accent.with_alpha(0.55), 0.025);
    ring(c, 0.72, look.accent.with_alpha(0.35), 0.012);
    // A tilted orbit shared by the two orbs.
    c.save();
    // The tilt applies to the orbit alone. The canvas is restored before the orbs are drawn, which
    // keeps their highlights at the upper left.
    c.rotate(-0.42);
    c.draw_polyline(Path::ellipse({0.0, 0.0}, {0.98, 0.34}, 96), look.accent.with_alpha(0.7), 0.02, true);
    c.restore();
    // With the canvas turned back, the ends of the orbit's long axis are rotated by hand, and this
    // angle must match the one given to c.rotate above. The blue end comes out at the lower left
    // and the red one at the upper right.
    const Vec2d blue = Vec2d{-0.98, 0.0}.rotated(-0.42), red = Vec2d{0.98, 0.0}.rotated(-0.42);
    // Pulled in to 0.92 of the axis end, about 0.9 from the centre, so the orbs sit just inside
    // the orbit's tips.
    EmblemPainter::orb(c, blue * 0.92, 0.14, ArtPalette::CYAN);
    EmblemPainter::orb(c, red * 0.92, 0.14, ArtPalette::CRIMSON);
    for (int i = 0; i < 12; ++i) {
        const double a = i * PI / 6.0;
        // Twelve ticks, one each 30 degrees, fill the band between the rings at 0.72 and 0.92
        // without touching either.
        c.draw_line(Vec2d::from_angle(a) * 0.76, Vec2d::from_angle(a) * 0.86, look.accent.with_alpha(0.5),
                    0.016);
    }
}

void crescents(Canvas& c, const FighterLook& look) {
    // The two blades mirror each other across the vertical axis: angles -0.6 and PI + 0.6 point up
    // to the right and up to the left. Each centre is shifted away from the side its blade faces,
    // so the pair overlaps in the middle.
    EmblemPainter::crescent(c, {-0.18, 0.0}, 0.86, -0.6, look.accent.with_alpha(0.85));
    EmblemPainter::crescent(c, {0.18, 0.0}, 0.86, PI + 0.6, look.accent.with_alpha(0.85));
    // A gate of two posts and two beams.
    const Color gate = look.trim.with_alpha(0.55);
    c.draw_polygon(std::vector<Vec2d>{{-0.8, -0.62}, {0.8, -0.62}, {0.9, -0.74}, {-0.9, -0.74}}, gate);
    c.draw_rect({-0.64, -0.46, 1.28, 0.08}, gate);
    // The posts begin at y = -0.62, the lower edge of the top beam. The gate colour is
    // translucent, so an overlap there would show as a denser patch.
    c.draw_rect({-0.52, -0.62, 0.1, 1.4}, gate);
    c.draw_rect({0.42, -0.62, 0.1, 1.4}, gate);
}

void hound(Canvas& c, const FighterLook& look) {
    // A hound's head in profile, ears up, snarling to the left.
    const std::vector<Vec2d> head = Path::smooth_loop({{0.5, 0.7},
                                                       {0.52, 0.1},
                                                       {0.44, -0.4},
                                                       {0.3, -0.86},
                                                       {0.12, -0.5},
                                                       {-0.02, -0.8},
                                                       {-0.16, -0.38},
                                                       {-0.5, -0.22},
                                                       {-0.86, -0.04},
                                                       {-0.8, 0.12},
                                                       {-0.5, 0.2},
                                                       {-0.3, 0.36},
                                                       {-0.1, 0.7}},
                                                      5);
    // The blend towards ink comes first and with_alpha last, so the opacity is the one written
    // here.
    c.draw_polygon(head, look.accent.lerp(ArtPalette::INK, 0.55).with_alpha(0.85));
    c.draw_polyline(head, look.accent.with_alpha(0.8), 0.03, true);
    c.draw_polygon(Path::star({-0.16, -0.2}, 0.07, 0.03, 4), look.accent.lerp(Color::white(), 0.6));
    for (int i = 0; i < 3; ++i) {
        // Three teeth at x = -0.7, -0.58 and -0.46, each slanting slightly, drawn along the
        // muzzle.
        c.draw_line({-0.7 + 0.12 * i, 0.08}, {-0.66 + 0.12 * i, 0.2}, Color::white().with_alpha(0.8), 0.025);
    }
}

void hammer_nail(Canvas& c, const FighterLook& look) {
    const Color metal = Color{0.78f, 0.8f, 0.86f, 0.9f};
    c.save();
    // Hammer and nail are each built upright and then turned by 0.7 radians in opposite
    // directions, so they cross in an X. The restore between them keeps the second turn from
    // adding to the first.
    c.rotate(-0.7);
    // The handle starts at y = -0.4, just inside the head that ends at -0.36, so no gap shows
    // between them.
    c.draw_rect({-0.05, -0.4, 0.1, 1.25}, look.trim.lerp(look.accent, 0.4).with_alpha(0.9));
    c.draw_polygon(std::vector<Vec2d>{{-0.42, -0.66}, {0.42, -0.66}, {0.36, -0.36}, {-0.36, -0.36}}, metal);
    c.draw_rect({-0.5, -0.62, 0.12, 0.22}, metal.lerp(Color::black(), 0.3));
    c.restore();
    c.save();
    c.rotate(0.7);
    // The nail is drawn second and so passes over the hammer. Its sides narrow slowly to y = 0.62
    // and then close to a point at 0.82.
    c.draw_polygon(std::vector<Vec2d>{{-0.05, -0.6}, {0.05, -0.6}, {0.03, 0.62}, {0.0, 0.82}, {-0.03, 0.62}},
                   metal);
    c.draw_rect({-0.16, -0.7, 0.32, 0.1}, metal);
    c.restore();
    ring(c, 0.9, look.accent.with_alpha(0.45), 0.02);
}

void ratio(Canvas& c, const FighterLook& look) {
    const Color line = look.accent.with_alpha(0.8);
    c.draw_line({-0.9, 0.0}, {0.9, 0.0}, line, 0.03);
    // Eleven ticks divide the line into ten parts of 0.18, with taller ones at the ends and the
    // middle (i = 0, 5 and 10).
    for (int i = 0; i <= 10; ++i) {
        const double x = -0.9 + 0.18 * i;
        const double h = i % 5 == 0 ? 0.14 : 0.07;
        c.draw_line({x, -h}, {x, h}, line, 0.018);
    }
    // The seventh tick, at -0.9 + 1.26 = 0.36, splits the line seven to three. The factor 0.18
    // must stay equal to the tick spacing above, or the star slips off its tick.
    const Vec2d mark{-0.9 + 0.18 * 7.0, 0.0};
    c.draw_polygon(Path::star(mark, 0.2, 0.07, 4), look.mark.with_alpha(0.95));
    c.draw_ring(mark, 0.3, look.mark.with_alpha(0.6), 0.02, 48);
    c.draw_line(mark + Vec2d{0.0, -0.7}, mark + Vec2d{0.0, 0.7}, look.mark.with_alpha(0.5), 0.014);
}

void blood_drop(Canvas& c, const FighterLook& look) {
    // One closed outline: down the right side from the tip, round the bottom by a half circle from
    // angle 0 to PI, and up the left side. The first curve has to end at (0.5, 0.24), where the
    // arc begins, to avoid a corner.
    const std::vector<Vec2d> drop = Path(Vec2d{0.0, -0.8})
                                        .cubic({0.1, -0.5}, {0.5, -0.1}, {0.5, 0.24})
                                        .arc({0.0, 0.24}, {0.5, 0.5}, 0.0, PI, 20)
                                        .cubic({-0.5, -0.1}, {-0.1, -0.5}, {0.0, -0.8})
                                        .points();
    c.draw_polygon(drop, look.accent.lerp(ArtPalette::INK, 0.25).with_alpha(0.9));
    c.draw_polyline(drop, look.accent.lerp(Color::white(), 0.3).with_alpha(0.8), 0.025, true);
    c.draw_polygon(Path::ellipse({-0.2, 0.16}, {0.07, 0.16}, 16, 0.3), Color::white().with_alpha(0.6));
    for (int i = 0; i < 6; ++i) {
        // Six beads, 60 degrees apart. The extra 0.3 radians turns the set so that none lies
        // straight out to the side or exactly above the tip.
        const double a = i * PI / 3.0 + 0.3;
        EmblemPainter::orb(c, Vec2d::from_angle(a) * 0.86, 0.06, look.accent);
    }
}

void clap(Canvas& c, const FighterLook& look) {
    const Color palm = look.accent.with_alpha(0.85);
    // The same outline serves both hands, with `side` flipping x. The inner edges at 0.06 leave a
    // gap of 0.12 between the palms.
    for (const double side : {-1.0, 1.0}) {
        const std::vector<Vec2d> hand = Path::smooth_loop({{side * 0.06, -0.64},
                                                           {side * 0.26, -0.6},
                                                           {side * 0.34, -0.1},
                                                           {side * 0.4, 0.3},
                                                           {side * 0.22, 0.62},
                                                           {side * 0.06, 0.5}},
                                                          5);
        c.draw_polygon(hand, palm);
    }
    for (const double side : {-1.0, 1.0}) {
        // The right-hand value draws the arc over the top, from -0.8 PI to -0.2 PI, and the
        // left-hand value the one underneath, from 0.2 PI to 0.8 PI.
        c.draw_arc({0.0, 0.0}, 0.82, side > 0 ? -PI * 0.8 : PI * 0.2, side > 0 ? -PI * 0.2 : PI * 0.8, 24,
                   look.accent.with_alpha(0.6), 0.05);
        // The arrowhead sits at the end angle of its arc, so these angles must match the ones
        // above. Adding a quarter turn gives the direction of travel along the circle, so both
        // arrows run the same way round.
        const Vec2d tip = Vec2d::from_angle(side > 0 ? -PI * 0.2 : PI * 0.8) * 0.82;
        const Vec2d dir = Vec2d::from_angle(side > 0 ? -PI * 0.2 + PI / 2 : PI * 0.8 + PI / 2);
        c.draw_polygon(
            std::vector<Vec2d>{tip + dir * 0.16, tip + dir.orthogonal() * 0.1, tip - dir.orthogonal() * 0.1},
            look.accent.with_alpha(0.6));
    }
}

void polearm(Canvas& c, const FighterLook& look) {
    const Color shaft = look.trim.lerp(Color::white(), 0.2).with_alpha(0.9);
    c.save();
    c.rotate(-0.78);
    c.draw_rect({-0.03, -0.6, 0.06, 1.55}, shaft);
    // The spearhead reaches down to y = -0.58, just past the top of the shaft at -0.6, so the two
    // join without a gap.
    c.draw_polygon(
        std::vector<Vec2d>{{0.0, -0.98}, {0.12, -0.7}, {0.04, -0.58}, {-0.04, -0.58}, {-0.12, -0.7}},
        Color{0.85f, 0.9f, 0.95f});
    c.restore();
    c.save();
    c.rotate(0.78);
    // Blade, guard and grip meet edge to edge at y = 0.1 and 0.16, so changing the length of one
    // means moving the next.
    c.draw_polygon(std::vector<Vec2d>{{0.0, -0.6}, {0.07, -0.3}, {0.04, 0.1}, {-0.04, 0.1}, {-0.07, -0.3}},
                   Color{0.85f, 0.9f, 0.95f});
    c.draw_rect({-0.14, 0.1, 0.28, 0.06}, shaft);
    c.draw_rect({-0.035, 0.16, 0.07, 0.3}, look.accent_deep);
    c.restore();
    ring(c, 0.92, look.accent.with_alpha(0.45), 0.02);
}

void inverted_blade(Canvas& c, const FighterLook& look) {
    // A short blade whose hooked guard curls back along it.
    c.save();
    c.rotate(0.5);
    c.draw_polygon(std::vector<Vec2d>{{-0.06, 0.3}, {0.06, 0.3}, {0.08, -0.55}, {0.0, -0.86}, {-0.08, -0.55}},
                   Color{0.86f, 0.86f, 0.82f, 0.95f});
    c.draw_line({0.0, 0.28}, {0.0, -0.7}, Color{0.55f, 0.55f, 0.5f, 0.8f}, 0.02);
    // One hook rises beside the blade and the other drops beside the grip. Both start at y = 0.32,
    // inside the guard bar that is drawn after them and covers the joins.
    c.draw_polyline(Path(Vec2d{-0.3, 0.32}).quad({-0.36, 0.0}, {-0.16, -0.2}).points(),
                    look.accent.with_alpha(0.9), 0.06);
    c.draw_polyline(Path(Vec2d{0.3, 0.32}).quad({0.36, 0.6}, {0.16, 0.74}).points(),
                    look.accent.with_alpha(0.9), 0.06);
    c.draw_rect({-0.32, 0.3, 0.64, 0.06}, look.accent.with_alpha(0.9));
    c.draw_rect({-0.04, 0.36, 0.08, 0.4}, look.accent_deep);
    c.restore();
    ring(c, 0.9, look.accent.with_alpha(0.35), 0.02);
}

void speech(Canvas& c, const FighterLook& look) {
    for (int i = 0; i < 4; ++i) {
        // The waves lie at radii 0.3, 0.48, 0.66 and 0.84 and fade from 0.8 to 0.35 opacity as
        // they spread. Each covers 0.7 radians, about 40 degrees, above and below the horizontal,
        // once to the right and once to the left.
        const double r = 0.3 + 0.18 * i;
        const Color w = look.accent.with_alpha(0.8 - 0.15 * i);
        c.draw_arc({0.0, 0.0}, r, -0.7, 0.7, 18, w, 0.04);
        c.draw_arc({0.0, 0.0}, r, PI - 0.7, PI + 0.7, 18, w, 0.04);
    }
    // A seal over the mouth: a ring with a bar through it.
    c.draw_ring({0.0, 0.0}, 0.2, look.mark.with_alpha(0.9), 0.04, 40);
    c.draw_line({-0.22, 0.0}, {0.22, 0.0}, look.mark.with_alpha(0.9), 0.05);
    for (int i = 0; i < 8; ++i) {
        const double a = i * PI / 4.0;
        c.draw_polygon(Path::star(Vec2d::from_angle(a) * 0.96, 0.04, 0.015, 4), look.accent.with_alpha(0.6));
    }
}

void three_cores(Canvas& c, const FighterLook& look) {
    const Vec2d pts[3] = {{0.0, -0.5}, {-0.46, 0.3}, {0.46, 0.3}};
    for (int i = 0; i < 3; ++i) {
        // The remainder joins the last point back to the first, closing the triangle. The lines
        // are drawn before the orbs, which cover their ends.
        c.draw_line(pts[i], pts[(i + 1) % 3], look.accent.with_alpha(0.6), 0.03);
    }
    // Just the top core takes its colour from the fighter's look; the other two are fixed.
    const Color cores[3] = {look.mark, Color{0.55f, 0.5f, 0.5f}, Color{1.0f, 0.7f, 0.75f}};
    for (int i = 0; i < 3; ++i) {
        EmblemPainter::orb(c, pts[i], 0.2, cores[i]);
        c.draw_ring(pts[i], 0.26, look.accent.with_alpha(0.7), 0.02, 40);
    }
    ring(c, 0.92, look.accent.with_alpha(0.4), 0.02);
}

void spirit_ring(Canvas& c, const FighterLook& look) {
    c.draw_ring({0.0, -0.1}, 0.3, look.accent.with_alpha(0.9), 0.06, 48);
    // Placed at the top of the ring, whose centre is at y = -0.1 with radius 0.3, so its upper
    // edge is near -0.4. It has to move with the ring.
    c.draw_polygon(Path::star({0.0, -0.42}, 0.1, 0.04, 4), Color::white().with_alpha(0.9));
    for (int i = 0; i < 7; ++i) {
        // Seven links hang from y = 0.26 to 0.86. Each is 0.05 high on either side of its centre
        // and they are 0.1 apart, so neighbours just touch.
        const Vec2d at{0.0, 0.26 + 0.1 * i};
        c.draw_polyline(Path::ellipse(at, {0.03, 0.05}, 12), look.accent.with_alpha(0.6), 0.015, true);
    }
    // A large spectral hand reaching from behind.
    for (int f = 0; f < 4; ++f) {
        // The fingers start at x = -0.56, -0.19, 0.18 and 0.55 and spread towards the tips: the
        // last goes from 0.44 at the bottom to 0.715 at the top. They are drawn over the ring and
        // chain, which stay visible because the fill is a quarter opaque.
        const double x = -0.56 + 0.37 * f;
        c.draw_polygon(
            Path::taper(Path::smooth_line({{x * 0.8, 0.9}, {x, 0.3}, {x * 1.2, -0.4}, {x * 1.3, -0.8}}, 6),
                        0.16, 0.02),
            look.accent.with_alpha(0.25));
    }
}

void slots(Canvas& c, const FighterLook& look) {
    c.draw_polygon(Canvas::rounded_rect_points({-0.92, -0.44, 1.84, 0.88}, 0.12),
                   look.accent_deep.with_alpha(0.9));
    c.draw_polyline(Canvas::rounded_rect_points({-0.92, -0.44, 1.84, 0.88}, 0.12), look.mark, 0.04, true);
    for (int i = 0; i < 3; ++i) {
        // Reels of width 0.48 at a step of 0.56 leave gaps of 0.08 and span -0.8 to 0.8, centred
        // in the cabinet.
        const Rect2 reel{-0.8 + 0.56 * i, -0.32, 0.48, 0.64};
        c.draw_polygon(Canvas::rounded_rect_points(reel, 0.06), Color{0.96f, 0.94f, 0.86f});
        const Vec2d m = reel.center();
        // A seven: a bar and a slanted stroke.
        c.draw_line(m + Vec2d{-0.13, -0.16}, m + Vec2d{0.13, -0.16}, look.inner, 0.07);
        // The slanted stroke starts almost at the right end of the bar, so the two strokes meet in
        // a corner.
        c.draw_line(m + Vec2d{0.12, -0.16}, m + Vec2d{-0.05, 0.2}, look.inner, 0.07);
    }
    // The lever stands outside the cabinet, and its knob reaches x = 1.1, past the unit space, so
    // a tight crop at 1 would cut it.
    c.draw_disc({1.02, -0.5}, 0.08, look.mark);
    c.draw_line({1.02, -0.42}, {1.02, 0.2}, look.mark, 0.04);
}

void guardian(Canvas& c, const FighterLook& look) {
    for (const double side : {-1.0, 1.0}) {
        for (int k = 0; k < 4; ++k) {
            // Each wing has four feathers, mirrored by `side`. The tips drop from (0.9, -0.5) to
            // (0.78, 0.28) while the opacity falls from 0.55 to 0.31, so the top feather is the
            // strongest.
            const std::vector<Vec2d> feather =
                Path::taper(Path::smooth_line({{side * 0.12, 0.1 + 0.08 * k},
                                               {side * (0.5 + 0.1 * k), -0.2 + 0.12 * k},
                                               {side * (0.9 - 0.04 * k), -0.5 + 0.26 * k}},
                                              6),
                            0.12, 0.02);
            c.draw_polygon(feather, look.accent.with_alpha(0.55 - 0.08 * k));
        }
    }
    c.draw_ring({0.0, -0.62}, 0.2, look.mark.with_alpha(0.9), 0.04, 40);
}
}  // namespace

// Paints a ball of light in three layers from the back: a faint halo at 1.6 times the radius, the
// solid core, and a pale highlight moved to the upper left. The highlight reaches about 0.8 of the
// radius from the centre, so it stays inside the core. Leave room for the halo when placing an
// orb, since a radius of 0.14 covers 0.224.
void EmblemPainter::orb(Canvas& c, Vec2d center, double radius, const Color& color) {
    c.draw_disc(center, radius * 1.6, color.with_alpha(0.18));
    c.draw_disc(center, radius, color);
    c.draw_disc(center + Vec2d{-radius * 0.25, -radius * 0.25}, radius * 0.45,
                color.lerp(Color::white(), 0.75));
}

// Draws an eight-spoked wheel whose spikes reach 1.22 times `r`, so `r` is the radius of the rim
// and not of the whole figure. With r = 0.78 the tips come to about 0.95. `w` sets the thickness
// of the rim, spokes, studs and spikes together.
void EmblemPainter::wheel(Canvas& c, Vec2d center, double r, const Color& color, double w) {
    c.draw_ring(center, r, color, w * 1.4, 96);
    // Multiplying by the colour's own alpha keeps this ring fainter than the rim when the caller
    // passes a translucent colour: 0.85 becomes 0.595.
    c.draw_ring(center, r * 0.78, color.with_alpha(color.a * 0.7), w * 0.6, 96);
    c.draw_ring(center, r * 0.22, color, w, 48);
    for (int i = 0; i < 8; ++i) {
        const Vec2d d = Vec2d::from_angle(i * PI / 4.0);
        c.draw_line(center + d * (r * 0.22), center + d * r, color, w);
        c.draw_disc(center + d * (r * 1.1), w * 1.6, color);
        c.draw_polygon(
            std::vector<Vec2d>{center + d * (r * 1.0) + d.orthogonal() * (w * 1.2), center + d * (r * 1.22),
                               center + d * (r * 1.0) - d.orthogonal() * (w * 1.2)},
            color);
    }
}

// `angle` is the direction in which the blade bulges. At its middle the outer edge is at `radius`
// and the inner one at 0.92 - 0.28 = 0.64 of it, so the blade is 0.36 of the radius thick there
// and narrows towards both ends.
void EmblemPainter::crescent(Canvas& c, Vec2d center, double radius, double angle, const Color& color) {
    // A blade like a thin crescent moon: the outer arc minus a shifted inner arc.
    std::vector<Vec2d> pts = Path(center + Vec2d::from_angle(angle - 1.25) * radius)
                                 .arc(center, {radius, radius}, angle - 1.25, angle + 1.25, 28)
                                 .points();
    const Vec2d inner_center = center - Vec2d::from_angle(angle) * (radius * 0.28);
    const double inner_r = radius * 0.92;
    for (int i = 0; i <= 28; ++i) {
        // The inner arc runs backwards, from angle + 1.12 to angle - 1.12, because the outer one
        // ended on the plus side. Going forwards would make the outline cross itself. The 29
        // points are 0.08 radians apart.
        const double a = angle + 1.12 - 2.24 * i / 28.0;
        pts.push_back(inner_center + Vec2d::from_angle(a) * inner_r);
    }
    c.draw_polygon(pts, color);
}

// Works without a canvas transform: `at` places points, while lengths, corner radii and line
// widths must be multiplied by `s` by hand. The wrist is painted first and the thumb last, so each
// part covers the join of the one before.
void EmblemPainter::fist(Canvas& c, Vec2d o, double s, const Color& fill, const Color& line) {
    // A fist toward the viewer: four curled fingers side by side, each with its
    // knuckle on top, the thumb folded across the two middle ones, the wrist below.
    const Color shade = fill.lerp(Color{0.45f, 0.25f, 0.25f}, 0.35);
    auto at = [&](double x, double y) { return o + Vec2d{x, y} * s; };
    c.draw_polygon(
        Canvas::rounded_rect_points({at(-0.36, 0.3).x, at(-0.36, 0.3).y, 0.72 * s, 0.7 * s}, 0.12 * s),
        shade);
    c.draw_polyline(
        Canvas::rounded_rect_points({at(-0.36, 0.3).x, at(-0.36, 0.3).y, 0.72 * s, 0.7 * s}, 0.12 * s), line,
        0.04 * s, true);
    for (int k = 0; k < 4; ++k) {
        const double x = -0.5 + 0.25 * k;
        // The two outer fingers start 0.07 lower than the middle ones. The height is 0.5 - top, so
        // they all end level at 0.5 whatever the top is.
        const double top = -0.52 + (k == 0 || k == 3 ? 0.07 : 0.0);
        const Rect2 finger{at(x, top).x, at(x, top).y, 0.25 * s, (0.5 - top) * s};
        c.draw_polygon(Canvas::rounded_rect_points(finger, 0.11 * s), fill);
        c.draw_polyline(Canvas::rounded_rect_points(finger, 0.11 * s), line, 0.04 * s, true);
        c.draw_line(at(x + 0.05, top + 0.22), at(x + 0.2, top + 0.22), line.with_alpha(0.6), 0.03 * s);
        c.draw_polygon(Path::ellipse(at(x + 0.125, top + 0.08), {0.06 * s, 0.035 * s}, 12),
                       fill.lerp(Color::white(), 0.45));
    }
    const std::vector<Vec2d> thumb = Path::smooth_loop(
        {at(-0.56, 0.08), at(-0.1, 0.02), at(0.22, 0.06), at(0.26, 0.2), at(-0.1, 0.26), at(-0.5, 0.3)}, 5);
    c.draw_polygon(thumb, fill.lerp(shade, 0.3));
    c.draw_polyline(thumb, line, 0.04 * s, true);
    c.draw_polygon(Path::ellipse(at(0.16, 0.13), {0.06 * s, 0.05 * s}, 12), fill.lerp(Color::white(), 0.3));
}

void EmblemPainter::side_fist(Canvas& c, Vec2d o, double s, double angle, const Color& fill,
                              const Color& sleeve, const Color& line) {
    // A fist punching along +x (turned by angle): forearm in a sleeve, the back of
    // the hand, four curled fingers stacked at the front and the thumb over them.
    c.save();
    // Shift, then turn, then scale: `o` stays in the caller's units and the fist turns about its
    // own origin. From here on, lengths and line widths are in fist units, and `s` is not repeated
    // as it is in fist.
    c.translate(o);
    c.rotate(angle);
    c.scale(s);
    const Color shade = fill.lerp(Color{0.45f, 0.25f, 0.25f}, 0.35);
    c.draw_polygon(Path::taper({{-1.6, 0.06}, {-0.5, 0.0}}, 0.7, 0.62), sleeve);
    c.draw_polyline(Path::taper({{-1.6, 0.06}, {-0.5, 0.0}}, 0.7, 0.62), line, 0.04, true);
    // A paler cuff covers the end of the sleeve at x = -0.5, and the back of the hand then
    // overlaps the cuff slightly.
    c.draw_polygon(Canvas::rounded_rect_points({-0.66, -0.36, 0.16, 0.72}, 0.05),
                   sleeve.lerp(Color::white(), 0.35));
    const std::vector<Vec2d> back = Path::smooth_loop(
        {{-0.52, -0.3}, {0.1, -0.46}, {0.34, -0.36}, {0.36, 0.34}, {0.0, 0.42}, {-0.52, 0.3}}, 5);
    c.draw_polygon(back, fill);
    c.draw_polyline(back, line, 0.04, true);
    for (int k = 0; k < 4; ++k) {
        const double y = -0.44 + 0.22 * k;
        // The middle fingers reach further forward: the lengths are 0.375, 0.405, 0.405 and 0.375.
        // At 0.22 high, the four fill -0.44 to 0.44 without gaps.
        const Rect2 finger{0.12, y, 0.42 - 0.03 * std::abs(k - 1.5), 0.22};
        c.draw_polygon(Canvas::rounded_rect_points(finger, 0.1), k % 2 == 0 ? fill : fill.lerp(shade, 0.25));
        c.draw_polyline(Canvas::rounded_rect_points(finger, 0.1), line, 0.035, true);
    }
    c.draw_polygon(Path::ellipse({0.44, -0.36}, {0.06, 0.04}, 12), fill.lerp(Color::white(), 0.5));
    const std::vector<Vec2d> thumb =
        Path::smooth_loop({{-0.3, 0.12}, {0.1, 0.16}, {0.3, 0.3}, {0.2, 0.42}, {-0.2, 0.4}}, 5);
    c.draw_polygon(thumb, fill.lerp(shade, 0.4));
    c.draw_polyline(thumb, line, 0.035, true);
    c.restore();
}

// There is no default case, so a value without a case of its own draws nothing, and a new emblem
// has to be added here. The colours come from `look` alone; `emblem` is passed separately, so one
// look can be drawn with a different picture.
void EmblemPainter::draw(Canvas& c, const FighterLook& look, Emblem emblem) {
    switch (emblem) {
        case Emblem::ORBITS:
            orbits(c, look);
            break;
        case Emblem::CRESCENTS:
            crescents(c, look);
            break;
        case Emblem::WHEEL:
            wheel(c, {0.0, 0.0}, 0.78, look.accent.with_alpha(0.85), 0.05);
            break;
        case Emblem::ECHO_FIST:
            for (int i = 0; i < 3; ++i) {
                // The rings spread at radii 0.5, 0.68 and 0.86 while their opacity falls from 0.7
                // to 0.3, like an echo of the blow. They go first so that the fist covers them.
                c.draw_ring({0.0, 0.0}, 0.5 + 0.18 * i, look.accent.with_alpha(0.7 - 0.2 * i), 0.04, 64);
            }
            fist(c, {0.0, 0.02}, 0.62, look.accent.lerp(ArtPalette::INK, 0.3),
                 look.accent.lerp(Color::white(), 0.4));
            break;
        case Emblem::SHADOW_HOUND:
            hound(c, look);
            break;
        case Emblem::HAMMER_NAIL:
            hammer_nail(c, look);
            break;
        case Emblem::RATIO:
            ratio(c, look);
            break;
        case Emblem::BLOOD_DROP:
            blood_drop(c, look);
            break;
        case Emblem::CLAP:
            clap(c, look);
            break;
        case Emblem::POLEARM:
            polearm(c, look);
            break;
        case Emblem::INVERTED_BLADE:
            inverted_blade(c, look);
            break;
        case Emblem::SPEECH:
            speech(c, look);
            break;
        case Emblem::THREE_CORES:
            three_cores(c, look);
            break;
        case Emblem::SPIRIT_RING:
            spirit_ring(c, look);
            break;
        case Emblem::SLOTS:
            slots(c, look);
            break;
        case Emblem::GUARDIAN:
            guardian(c, look);
            break;
    }
}

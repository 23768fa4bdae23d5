/*
 * Draws a fighter's hair in three passes over one table of shapes: back() for what hangs behind
 * the head, front() for the crown and fringe, shine() for highlights and strand lines. Each pass
 * asks style_of() for the same data in head units, so the passes agree without sharing state. The
 * crown is a dome outline pushed outward by spikes; locks, curls, a bun or a roll are separate
 * shapes added to it. shine() does not clip itself, so its caller has to cut the result to the
 * hair.
 */
#include "HairPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Path.h"

namespace {
// Angles in the tables are degrees with y pointing down: 180 is left, 270 straight up and 360
// right, so growing angles run clockwise over the head.
constexpr double DEG = std::numbers::pi / 180.0;

// Spaces the spikes evenly, both end angles included; a single spike goes in the middle, which
// also avoids dividing by zero. Nine spikes from 192 to 348 stand 156 / 8 = 19.5 degrees apart.
std::vector<HairPainter::Spike> fan(double from, double to, int count, double length, double spread,
                                    double lean, double jitter = 0.0) {
    std::vector<HairPainter::Spike> out;
    for (int i = 0; i < count; ++i) {
        const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.5;
        // A fixed wobble (not random) so neighbouring spikes differ a little.
        const double wobble = jitter * std::sin(i * 2.7 + 1.3);
        out.push_back({from + (to - from) * t, length * (1.0 + 0.25 * wobble), spread, lean + 12.0 * wobble});
    }
    return out;
}

HairPainter::Style spiky_crown() {
    HairPainter::Style s;
    s.hairline = -40.0;
    // A spike lists angle, length, spread to either side in degrees, and lean; a lock lists root,
    // tip, width and bend.
    s.spikes = {{194, 38, 18, -34}, {218, 50, 15, -22}, {244, 56, 13, -10}, {270, 58, 12, 4},
                {296, 54, 13, 16},  {320, 48, 15, 28},  {346, 38, 18, 38}};
    s.locks = {{{-52, -58}, {-66, -6}, 36, 8}, {{-22, -64}, {-36, -12}, 34, 6}, {{8, -66}, {-4, -16}, 32, -4},
               {{38, -60}, {34, -8}, 34, -8},  {{-78, -44}, {-82, 22}, 22, -4}, {{78, -44}, {84, 20}, 22, 4}};
    return s;
}

HairPainter::Style swept_horns() {
    HairPainter::Style s;
    s.dome_radii = {82.0, 86.0};
    s.hairline = -56.0;
    // The horns are the two spikes of length 92. Their lean bends the tips far outward: at 228
    // degrees the tip points along 228 - 58 = 170, which is left and slightly down.
    s.spikes = {{186, 26, 14, -24}, {206, 40, 10, -40}, {228, 92, 9, -58}, {250, 30, 10, -30},
                {290, 30, 10, 30},  {312, 92, 9, 58},   {334, 40, 10, 40}, {354, 26, 14, 24}};
    s.locks = {{{18, -68}, {42, -14}, 16, 10}, {{-76, -50}, {-80, 4}, 18, -4}, {{76, -50}, {80, 4}, 18, 4}};
    return s;
}

HairPainter::Style messy_short() {
    HairPainter::Style s;
    s.dome_radii = {84.0, 88.0};
    s.spikes = fan(192, 348, 9, 22, 9, 0, 1.0);
    s.locks = {{{-46, -58}, {-56, -24}, 30, 6},
               {{-16, -64}, {-22, -28}, 30, 4},
               {{16, -62}, {12, -30}, 30, -4},
               {{46, -54}, {52, -22}, 28, -6}};
    return s;
}

HairPainter::Style wild_flame() {
    HairPainter::Style s;
    s.hairline = -44.0;
    s.spikes = {{198, 54, 14, -40}, {220, 70, 12, -30}, {244, 80, 11, -14}, {270, 84, 10, 0},
                {296, 78, 11, 14},  {320, 68, 12, 28},  {344, 52, 14, 40}};
    s.locks = {{{-36, -60}, {-52, -12}, 30, 6}, {{0, -66}, {-8, -18}, 28, 2}, {{34, -60}, {42, -14}, 30, -6}};
    return s;
}

HairPainter::Style bob() {
    HairPainter::Style s;
    s.dome_radii = {90.0, 94.0};
    s.hairline = -30.0;
    s.locks = {{{-74, -44}, {-70, 64}, 36, -6},
               {{74, -44}, {70, 64}, 36, 6},
               {{-40, -64}, {-46, -22}, 44, 2},
               {{0, -70}, {-2, -26}, 44, 0},
               {{40, -64}, {46, -22}, 44, -2}};
    // The outline runs from the top down the left side and up the right. The loop is closed when
    // drawn, so the first point is not repeated.
    s.back = {{0, -118}, {-94, -70}, {-106, 0}, {-100, 62}, {-80, 80},
              {80, 80},  {100, 62},  {106, 0},  {94, -70}};
    return s;
}

HairPainter::Style side_part() {
    HairPainter::Style s;
    s.dome_radii = {82.0, 86.0};
    s.hairline = -54.0;
    s.spikes = {{196, 10, 14, -10}, {344, 12, 14, 10}};
    // Both locks start near x = -29, and that shared root makes the parting: one sweeps right
    // across the brow, the other drops to the left.
    s.locks = {{{-28, -82}, {72, -42}, 52, -12}, {{-30, -80}, {-72, -36}, 30, 8}};
    return s;
}

HairPainter::Style topknot() {
    HairPainter::Style s;
    s.dome_radii = {82.0, 86.0};
    s.hairline = -56.0;
    s.bun = {0.0, -120.0};
    s.bun_radius = 30.0;
    s.locks = {{{-30, -72}, {-74, 48}, 36, -16}, {{30, -72}, {74, 48}, 36, 16}};
    // The tail starts inside the bun, which spans y from -145.5 to -94.5, so the two join although
    // different passes draw them.
    s.tail = {{0.0, -128.0}, {-40.0, -150.0}, {-96.0, -120.0}, {-120.0, -40.0}};
    s.tail_width = 34.0;
    return s;
}

HairPainter::Style buzz() {
    HairPainter::Style s;
    s.dome_center = {0.0, -26.0};
    s.dome_radii = {80.0, 80.0};
    s.hairline = -58.0;
    s.spikes = fan(194, 346, 12, 6, 6, 0, 0.5);
    s.locks = {{{-76, -40}, {-76, 10}, 14, -2}, {{76, -40}, {76, 10}, 14, 2}};
    return s;
}

HairPainter::Style ponytail() {
    HairPainter::Style s;
    s.dome_radii = {84.0, 90.0};
    s.hairline = -44.0;
    s.locks = {{{-8, -82}, {-68, -6}, 62, 14}, {{30, -72}, {58, -18}, 36, -6}, {{74, -42}, {82, 50}, 20, 4}};
    s.tail = {{40.0, -78.0}, {108.0, -40.0}, {138.0, 50.0}, {148.0, 170.0}, {128.0, 300.0}};
    s.tail_width = 64.0;
    return s;
}

HairPainter::Style short_crop() {
    HairPainter::Style s;
    s.dome_radii = {82.0, 86.0};
    s.hairline = -52.0;
    s.spikes = {
        {196, 16, 12, -20}, {218, 16, 12, -10}, {322, 16, 12, 10}, {344, 16, 12, 20}, {270, 8, 20, 0}};
    s.locks = {{{-10, -62}, {-26, -16}, 12, 6}, {{10, -64}, {4, -24}, 10, -4}};
    return s;
}

HairPainter::Style curtain() {
    HairPainter::Style s;
    s.hairline = -60.0;
    s.locks = {{{-4, -86}, {-78, 34}, 70, -22}, {{4, -86}, {78, 34}, 70, 22}};
    s.back = {{0, -118}, {-94, -60}, {-104, 20}, {-96, 100}, {-64, 118},
              {64, 118}, {96, 100},  {104, 20},  {94, -60}};
    return s;
}

HairPainter::Style curly() {
    HairPainter::Style s;
    s.dome_radii = {86.0, 90.0};
    s.hairline = -48.0;
    s.curl_radius = 24.0;
    // Nine curls from 190 to 350 degrees. Their centres lie 2 units inside the dome's edge, so
    // discs of radius 24 bulge about 22 units beyond it.
    for (int i = 0; i <= 8; ++i) {
        const double a = (190.0 + i * 20.0) * DEG;
        s.curls.push_back(s.dome_center + Vec2d{std::cos(a) * 84.0, std::sin(a) * 88.0});
    }
    for (int i = 0; i < 4; ++i) {
        s.curls.push_back({-42.0 + 28.0 * i, -52.0 - 4.0 * std::sin(i * 1.7)});
    }
    return s;
}

HairPainter::Style soft_spikes() {
    HairPainter::Style s;
    s.dome_radii = {84.0, 90.0};
    s.hairline = -40.0;
    // Spikes stand 28.8 degrees apart but reach 16 to each side, so neighbours overlap and the
    // edge does not fall back to the bare dome between them.
    s.spikes = fan(198, 342, 6, 32, 16, 22, 0.6);
    s.locks = {{{-42, -62}, {-46, 2}, 30, 8}, {{-12, -66}, {-16, -2}, 30, 4},  {{20, -64}, {22, 0}, 30, -4},
               {{50, -56}, {54, 8}, 28, -8},  {{-78, -40}, {-80, 30}, 20, -4}, {{78, -40}, {80, 30}, 20, 4}};
    return s;
}

HairPainter::Style pompadour() {
    HairPainter::Style s;
    s.dome_radii = {80.0, 84.0};
    s.hairline = -56.0;
    s.roll = {18.0, -94.0};
    s.roll_radii = {80.0, 30.0};
    s.spikes = {{190, 10, 14, -20}, {350, 10, 14, 20}};
    s.locks = {{{40, -80}, {30, -40}, 14, 10}};
    return s;
}

HairPainter::Style long_flowing() {
    HairPainter::Style s;
    s.hairline = -58.0;
    s.locks = {{{-4, -86}, {-82, 40}, 66, -20}, {{4, -86}, {82, 40}, 66, 20}};
    s.back = {{0, -118},  {-98, -60}, {-112, 60}, {-136, 250}, {-120, 440},
              {120, 440}, {136, 250}, {112, 60},  {98, -60}};
    return s;
}
HairPainter::Style side_sweep() {
    HairPainter::Style s;
    s.dome_radii = {84.0, 90.0};
    s.hairline = -48.0;
    // Spikes cover the left side alone, up to about 258 degrees; the rest of the crown keeps the
    // smooth dome.
    s.spikes = {{186, 30, 14, -36}, {204, 38, 13, -30}, {224, 34, 12, -22}, {246, 22, 12, -12}};
    s.locks = {{{-46, -82}, {66, -4}, 74, -22},
               {{-14, -80}, {36, -22}, 40, -10},
               {{-76, -44}, {-82, 24}, 22, -4},
               {{30, -84}, {84, -30}, 40, -8}};
    s.tail = {{-56.0, -40.0}, {-98.0, 20.0}, {-112.0, 96.0}};
    s.tail_width = 30.0;
    return s;
}

HairPainter::Style mohawk() {
    HairPainter::Style s;
    s.dome_center = {0.0, -26.0};
    s.dome_radii = {80.0, 80.0};
    s.hairline = -58.0;
    // Shaved all round; the crest itself is drawn on its own (see front()).
    s.spikes = fan(194, 346, 12, 3, 6, 0, 0.5);
    return s;
}
}  // namespace

// With no default label, compiler warnings can point out a hair style that lacks a case. NONE ends
// in a default Style, so front() and shine() test for NONE themselves instead of painting its
// dome.
HairPainter::Style HairPainter::style_of(const FighterLook& look) {
    switch (look.hair_style) {
        case HairStyle::SPIKY_CROWN:
            return spiky_crown();
        case HairStyle::SWEPT_HORNS:
            return swept_horns();
        case HairStyle::MESSY_SHORT:
            return messy_short();
        case HairStyle::WILD_FLAME:
            return wild_flame();
        case HairStyle::BOB:
            return bob();
        case HairStyle::SIDE_PART:
            return side_part();
        case HairStyle::TOPKNOT:
            return topknot();
        case HairStyle::BUZZ:
            return buzz();
        case HairStyle::PONYTAIL:
            return ponytail();
        case HairStyle::SHORT_CROP:
            return short_crop();
        case HairStyle::CURTAIN:
            return curtain();
        case HairStyle::CURLY:
            return curly();
        case HairStyle::SOFT_SPIKES:
            return soft_spikes();
        case HairStyle::POMPADOUR:
            return pompadour();
        case HairStyle::LONG_FLOWING:
            return long_flowing();
        case HairStyle::SIDE_SWEEP:
            return side_sweep();
        case HairStyle::MOHAWK:
            return mohawk();
        case HairStyle::NONE:
            break;
    }
    return {};
}

// Walks the dome one degree at a time from 165 to 375, left over the top to right. Spike angles
// must be written in that range because nothing wraps: 10 degrees has to be given as 370.
std::vector<Vec2d> HairPainter::_crown(const Style& s) {
    std::vector<Vec2d> out;
    const double from = 165.0, to = 375.0;
    for (double deg = from; deg <= to + 1e-9; deg += 1.0) {
        const double a = deg * DEG;
        Vec2d p = s.dome_center + Vec2d{std::cos(a) * s.dome_radii.x, std::sin(a) * s.dome_radii.y};
        double push = 0.0, lean = 0.0;
        for (const Spike& spike : s.spikes) {
            // The pull falls in a straight line from 1 at the spike's angle to 0 at its spread,
            // which must be above zero. For {270, 58, 12, 4}, 6 degrees off gives k = 0.5, push 29
            // and lean 2. Where spikes overlap the strongest wins; adding them would exceed the
            // listed lengths.
            const double k = 1.0 - std::fabs(deg - spike.angle) / spike.spread;
            if (k > 0.0 && spike.length * k > push) {
                push = spike.length * k;
                lean = spike.lean * k;
            }
        }
        if (push > 0.0) {
            p += Vec2d::from_angle(a + lean * DEG) * push;
        }
        out.push_back(p);
    }
    // The hairline closes the crown across the brow.
    const Vec2d right = out.back(), left = out.front();
    Path line(right);
    // A quadratic curve's middle is half the control point plus half the mean of its ends, so this
    // control height puts it exactly on the hairline. Ends at -4 and a hairline of -40 give -76,
    // and -38 - 2 = -40.
    line.quad({0.0, s.hairline * 2.0 - (left.y + right.y) * 0.5}, left, 16);
    out.insert(out.end(), line.points().begin() + 1, line.points().end() - 1);
    return out;
}

HairPainter::Lock HairPainter::_facing(const FighterLook& look, const Lock& lock) {
    // The fringe swings a little with a turned head; the crown stays put.
    Lock out = lock;
    const double t = look.face.turn;
    // The weight rises from 0 at root height -90 to 1 at -40. A root at -65 gets 0.5, so a turn of
    // 0.5 moves it by 2 units and its tip by 3.5.
    const double fringe = std::clamp((lock.root.y + 90.0) / 50.0, 0.0, 1.0);
    out.root.x += t * 8.0 * fringe;
    out.tip.x += t * 14.0 * fringe;
    return out;
}

// Builds a leaf shape: one curve from a root corner to the tip, another back to the other corner.
// Both control points shift by the bend, whose sign picks the side the lock bows to.
std::vector<Vec2d> HairPainter::_lock(const Lock& lock) {
    const Vec2d axis = lock.tip - lock.root;
    const Vec2d n = axis.normalized().orthogonal();
    const Vec2d mid = lock.root + axis * 0.5 + n * lock.bend;
    const Vec2d a = lock.root + n * (lock.width * 0.5), b = lock.root - n * (lock.width * 0.5);
    Path p(a);
    p.quad(mid + n * (lock.width * 0.3), lock.tip, 10).quad(mid - n * (lock.width * 0.3), b, 10);
    return p.points();
}

void HairPainter::back(Canvas& canvas, const FighterLook& look) {
    const Style s = style_of(look);
    if (s.back.size() >= 3) {
        canvas.draw_polygon(Path::smooth_loop(s.back, 6), look.hair_shade.lerp(look.hair, 0.4));
    }
    // The tail narrows to 18% of its width, so one of 64 units ends at about 11.5.
    if (s.tail.size() >= 2 && s.tail_width > 0.0) {
        canvas.draw_polygon(Path::taper(Path::smooth_line(s.tail, 6), s.tail_width, s.tail_width * 0.18),
                            look.hair);
    }
}

void HairPainter::front(Canvas& canvas, const FighterLook& look) {
    if (look.hair_style == HairStyle::NONE) {
        return;
    }
    const Style s = style_of(look);
    // The bun goes down before the crown, which then covers its foot.
    if (s.bun_radius > 0.0) {
        canvas.draw_polygon(Path::ellipse(s.bun, {s.bun_radius, s.bun_radius * 0.85}, 32), look.hair);
    }
    if (look.hair_style == HairStyle::MOHAWK) {
        // Shaved sides in a stubble tone, and a tall spiked fin down the middle.
        canvas.draw_polygon(_crown(s), look.hair.lerp(look.skin_shade, 0.55));
        const std::vector<Vec2d> fin{{-20.0, -62.0},  {-24.0, -104.0}, {-30.0, -150.0}, {-12.0, -130.0},
                                     {-10.0, -176.0}, {4.0, -146.0},   {18.0, -180.0},  {20.0, -136.0},
                                     {34.0, -150.0},  {24.0, -100.0},  {20.0, -62.0}};
        canvas.draw_polygon(fin, look.hair);
        // Returning here means curls, a roll or locks set on a mohawk style would not be drawn by
        // this pass.
        return;
    }
    canvas.draw_polygon(_crown(s), look.hair);
    for (const Vec2d c : s.curls) {
        canvas.draw_disc(c, s.curl_radius, look.hair);
    }
    if (s.roll_radii.x > 0.0) {
        canvas.draw_polygon(Path::ellipse(s.roll, s.roll_radii, 40, -0.2), look.hair);
    }
    // Overlapping locks merge because they share one colour; the strand lines from shine() tell
    // them apart.
    for (const Lock& lock : s.locks) {
        canvas.draw_polygon(_lock(_facing(look, lock)), look.hair);
    }
}

void HairPainter::shine(Canvas& canvas, const FighterLook& look) {
    if (look.hair_style == HairStyle::NONE) {
        return;
    }
    const Style s = style_of(look);
    const Color light = look.hair_light.with_alpha(0.8);
    // A band of sheen across the lit side of the crown, its lower edge cut into
    // points the way cel-shaded hair catches the light.
    const Vec2d c = s.dome_center + Vec2d{-4.0, 6.0};
    const double rx = s.dome_radii.x * 0.86, ry = s.dome_radii.y * 0.86;
    std::vector<Vec2d> band;
    // The range centres on 245 degrees, near the 236 of the default key light. These angles are
    // fixed and do not follow a shot's own light.
    const double from = 198.0, to = 292.0;
    for (double deg = from; deg <= to + 1e-9; deg += 4.0) {
        band.push_back(c + Vec2d{std::cos(deg * DEG) * rx, std::sin(deg * DEG) * ry});
    }
    int tooth = 0;
    // Goes back the other way so both edges form one closed polygon. Alternate steps at 0.86 and
    // 0.76 of the radius make the points, and fade draws the edge in by up to 10% toward the ends.
    for (double deg = to; deg >= from - 1e-9; deg -= 6.0, ++tooth) {
        const double k = tooth % 2 == 0 ? 0.86 : 0.76;
        const double fade = 1.0 - 0.1 * std::fabs((deg - (from + to) * 0.5) / ((to - from) * 0.5));
        band.push_back(c + Vec2d{std::cos(deg * DEG) * rx * k * fade, std::sin(deg * DEG) * ry * k * fade});
    }
    canvas.draw_polygon(band, light.with_alpha(0.5));
    canvas.draw_arc(c, std::min(rx, ry) * 0.93, 214.0 * DEG, 250.0 * DEG, 10, light, 4.0);
    if (s.roll_radii.x > 0.0) {
        canvas.draw_arc(s.roll, s.roll_radii.x * 0.7, 200.0 * DEG, 260.0 * DEG, 10, light, 6.0);
    }
    for (const Vec2d cc : s.curls) {
        canvas.draw_arc(cc, s.curl_radius * 0.55, 200.0 * DEG, 260.0 * DEG, 6, light.with_alpha(0.6), 3.0);
    }
    // Strands: a thin dark line down the middle of each lock, and light on its lit edge.
    for (const Lock& raw : s.locks) {
        // The same shift as in front() is needed here, or the strand would slide off its lock on a
        // turned head.
        const Lock lock = _facing(look, raw);
        const Vec2d axis = lock.tip - lock.root;
        const Vec2d n = axis.normalized().orthogonal();
        std::vector<Vec2d> strand =
            Path(lock.root + axis * 0.12)
                .quad(lock.root + axis * 0.5 + n * (lock.bend * 0.8), lock.root + axis * 0.86, 8)
                .points();
        canvas.draw_polyline(strand, look.hair_shade.with_alpha(0.8), 2.0);
    }
}

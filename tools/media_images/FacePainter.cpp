#include "FacePainter.h"

#include <algorithm>
#include <cmath>

#include "ArtPalette.h"
#include "Path.h"

namespace {
const Color LINE{0.10f, 0.06f, 0.09f};

Color lip_colour(const FighterLook& look) {
    return look.skin_shade.lerp(Color{0.62f, 0.25f, 0.30f}, look.feminine ? 0.55 : 0.3);
}
}  // namespace

std::vector<Vec2d> FacePainter::face_outline(const FighterLook& look) {
    const double j = look.jaw;
    const double chin = look.feminine ? 94.0 : 100.0 + 4.0 * (j - 1.0);
    // Left half from the crown down to the chin; the jaw widens with `jaw`.
    std::vector<Vec2d> half{{0.0, -96.0},
                            {-44.0, -90.0},
                            {-68.0, -66.0},
                            {-76.0, -30.0},
                            {-75.0, 4.0},
                            {-70.0 - 6.0 * (j - 1.0), 34.0},
                            {-56.0 * (0.85 + 0.15 * j) - 30.0 * std::max(0.0, j - 1.0), 64.0},
                            {-32.0 * (0.8 + 0.2 * j) - 34.0 * std::max(0.0, j - 1.0), 88.0},
                            {-10.0 * j - 26.0 * std::max(0.0, j - 1.0), chin - 2.0},
                            {0.0, chin}};
    return Path::smooth_loop(Path::mirrored(half), 6);
}

void FacePainter::base(Canvas& canvas, const FighterLook& look) {
    if (look.simian) {
        _simian(canvas, look);
        return;
    }
    for (const double side : {-1.0, 1.0}) {
        canvas.draw_polygon(Path::ellipse({side * 74.0, 8.0}, {11.0, 21.0}, 24), look.skin);
        canvas.draw_line({side * 73.0, -2.0}, {side * 76.0, 18.0}, look.skin_shade, 3.0);
    }
    canvas.draw_polygon(face_outline(look), look.skin);
}

void FacePainter::neck(Canvas& canvas, const FighterLook& look) {
    if (look.simian) {
        return;
    }
    const double half = look.feminine ? 27.0 : 33.0 * (0.8 + 0.2 * look.jaw);
    const std::vector<Vec2d> shape{{-half, 40.0}, {half, 40.0}, {half + 8.0, 230.0}, {-half - 8.0, 230.0}};
    canvas.draw_polygon(shape, look.skin_shade);
    // The shadow the jaw throws on the neck.
    canvas.draw_polygon(Path(Vec2d{-half - 2.0, 70.0})
                            .quad({0.0, 132.0}, {half + 2.0, 70.0})
                            .line({half, 40.0})
                            .line({-half, 40.0})
                            .points(),
                        look.skin_shade.lerp(Color::black(), 0.2));
}

void FacePainter::features(Canvas& canvas, const FighterLook& look) {
    if (look.simian) {
        return;
    }
    if (look.masked) {
        _mask(canvas, look);
        return;
    }
    // A blush of warmth: three short strokes on each cheek.
    for (const double side : {-1.0, 1.0}) {
        for (int k = 0; k < 3; ++k) {
            const Vec2d at{side * (36.0 + 7.0 * k), 40.0};
            canvas.draw_line(at + Vec2d{side * 2.5, -4.0}, at + Vec2d{-side * 2.5, 4.0},
                             Color{0.9f, 0.42f, 0.42f, 0.35f}, 2.2);
        }
    }
    _eye(canvas, look, LEFT_EYE, -1.0);
    if (!look.eyepatch) {
        _eye(canvas, look, RIGHT_EYE, 1.0);
    }
    _brow(canvas, look, LEFT_EYE, -1.0);
    _brow(canvas, look, RIGHT_EYE, 1.0);
    // Nose: a soft side shadow and the line under it.
    canvas.draw_polyline(Path(Vec2d{4.0, 18.0}).quad({8.0, 34.0}, {3.0, 44.0}).points(), look.skin_shade,
                         3.0);
    canvas.draw_line({-5.0, 46.0}, {5.0, 45.0}, look.skin_shade.lerp(LINE, 0.3), 2.5);
    if (!look.mouth_cover) {
        _mouth(canvas, look);
    }
    _marks(canvas, look);
}

void FacePainter::_eye(Canvas& canvas, const FighterLook& look, Vec2d c, double side) {
    double lift = 0.0, open = 1.0;
    switch (look.expression) {
        case Expression::FIERCE:
            lift = 6.0;
            open = 0.72;
            break;
        case Expression::STERN:
            lift = 2.0;
            open = 0.7;
            break;
        case Expression::CALM:
            lift = 1.0;
            open = 0.8;
            break;
        case Expression::SMIRK:
            lift = 3.0;
            open = 0.75;
            break;
        case Expression::GENTLE:
            lift = -2.0;
            open = 0.95;
            break;
        case Expression::GRIN:
            lift = 2.0;
            open = 0.62;
            break;
    }
    const double w = look.feminine ? 20.0 : 18.5;
    const Vec2d inner = c + Vec2d{-side * w * 0.85, 4.0};
    const Vec2d outer = c + Vec2d{side * w, -lift};
    const Vec2d top = c + Vec2d{side * 2.0, -11.0 * open};
    const Vec2d bottom = c + Vec2d{side * 1.0, 10.0 * (0.55 + 0.45 * open)};
    std::vector<Vec2d> upper =
        Path(inner).quad(top + (top - (inner + outer) * 0.5) * 0.35, outer, 10).points();
    std::vector<Vec2d> lower =
        Path(outer).quad(bottom + (bottom - (inner + outer) * 0.5) * 0.25, inner, 10).points();
    std::vector<Vec2d> white = upper;
    white.insert(white.end(), lower.begin() + 1, lower.end() - 1);
    const Color sclera = look.glow_eyes ? look.eye.lerp(Color::white(), 0.65) : Color{0.97f, 0.95f, 0.94f};
    canvas.draw_polygon(white, sclera);
    // The iris sits under the lid line, so the lid hides whatever pokes above it.
    const double iris = 8.6 * (0.85 + 0.15 * open);
    const Vec2d iris_at = c + Vec2d{side * 0.5, 1.5};
    canvas.draw_disc(iris_at, iris, look.eye.lerp(Color::black(), 0.35));
    canvas.draw_disc(iris_at + Vec2d{0.0, 1.2}, iris * 0.78, look.eye);
    canvas.draw_disc(iris_at, iris * 0.42, look.glow_eyes ? look.eye.lerp(Color::white(), 0.7) : LINE);
    if (look.glow_eyes) {
        canvas.draw_ring(iris_at, iris * 0.62, look.eye.lerp(Color::white(), 0.85), 1.6);
    }
    canvas.draw_disc(iris_at + Vec2d{-3.0, -3.5}, 2.6, Color::white());
    canvas.draw_polygon(Path::taper(upper, 3.0, 5.5), LINE);
    if (look.feminine) {
        // A lash flick at the outer corner.
        canvas.draw_polygon(
            std::vector<Vec2d>{outer + Vec2d{-side * 3.0, -1.0}, outer + Vec2d{side * 7.0, -6.0},
                               outer + Vec2d{side * 1.0, 2.5}},
            LINE);
    }
    canvas.draw_polyline(lower, LINE.with_alpha(0.55), 1.6);
}

void FacePainter::_brow(Canvas& canvas, const FighterLook& look, Vec2d eye, double side) {
    double inner_y = -16.0, outer_y = -22.0;
    switch (look.expression) {
        case Expression::FIERCE:
            inner_y = -9.0;
            outer_y = -26.0;
            break;
        case Expression::STERN:
            inner_y = -12.0;
            outer_y = -21.0;
            break;
        case Expression::GENTLE:
            inner_y = -20.0;
            outer_y = -19.0;
            break;
        case Expression::SMIRK:
            inner_y = side > 0 ? -20.0 : -13.0;
            outer_y = side > 0 ? -25.0 : -22.0;
            break;
        default:
            break;
    }
    const std::vector<Vec2d> spine =
        Path(eye + Vec2d{-side * 16.0, inner_y})
            .quad(eye + Vec2d{side * 2.0, outer_y - 6.0}, eye + Vec2d{side * 22.0, outer_y + 3.0}, 8)
            .points();
    const double thick = look.feminine ? 4.0 : 7.0 * (0.85 + 0.15 * look.jaw);
    canvas.draw_polygon(Path::taper(spine, thick, 1.5), look.hair_shade.lerp(LINE, 0.5));
}

void FacePainter::_mouth(Canvas& canvas, const FighterLook& look) {
    const Color lip = lip_colour(look);
    switch (look.expression) {
        case Expression::SMIRK:
            canvas.draw_polyline(Path(Vec2d{-14.0, 68.0}).quad({2.0, 70.0}, {16.0, 62.0}).points(), LINE,
                                 3.0);
            break;
        case Expression::GRIN: {
            const std::vector<Vec2d> open = Path(Vec2d{-20.0, 64.0})
                                                .quad({0.0, 84.0}, {20.0, 64.0})
                                                .quad({0.0, 68.0}, {-20.0, 64.0})
                                                .points();
            canvas.draw_polygon(open, Color{0.35f, 0.08f, 0.10f});
            canvas.draw_polygon(Path(Vec2d{-17.0, 65.0})
                                    .quad({0.0, 70.0}, {17.0, 65.0})
                                    .quad({0.0, 73.0}, {-17.0, 65.0})
                                    .points(),
                                Color::white());
            canvas.draw_polyline(open, LINE, 2.0, true);
            break;
        }
        case Expression::FIERCE:
        case Expression::STERN:
            canvas.draw_polyline(Path(Vec2d{-15.0, 68.0}).quad({0.0, 64.0}, {15.0, 68.0}).points(), LINE,
                                 3.0);
            break;
        default:
            canvas.draw_polyline(Path(Vec2d{-12.0, 66.0}).quad({0.0, 71.0}, {12.0, 66.0}).points(), LINE,
                                 2.6);
            break;
    }
    canvas.draw_polyline(Path(Vec2d{-7.0, 75.0}).quad({0.0, 78.0}, {7.0, 75.0}).points(), lip.with_alpha(0.7),
                         2.5);
}

void FacePainter::_marks(Canvas& canvas, const FighterLook& look) {
    switch (look.face_mark) {
        case FaceMark::TEMPLE_CHEVRONS:
            for (const double side : {-1.0, 1.0}) {
                for (int k = 0; k < 2; ++k) {
                    const double x = side * (58.0 + 7.0 * k), y = -4.0 + 12.0 * k;
                    canvas.draw_polygon(std::vector<Vec2d>{{x - side * 10.0, y - 10.0},
                                                           {x + side * 6.0, y},
                                                           {x - side * 10.0, y + 10.0},
                                                           {x - side * 6.0, y}},
                                        look.mark);
                }
            }
            canvas.draw_polygon(Path::star({0.0, -34.0}, 7.0, 2.5, 4), look.mark);
            break;
        case FaceMark::VEINS: {
            const std::vector<Vec2d> trunk =
                Path::smooth_line({{52.0, -26.0}, {60.0, 6.0}, {52.0, 40.0}, {40.0, 72.0}}, 5);
            canvas.draw_polygon(Path::taper(trunk, 4.5, 1.5), look.mark.with_alpha(0.85));
            canvas.draw_polygon(Path::taper({{58.0, 4.0}, {44.0, 14.0}, {36.0, 28.0}}, 3.0, 0.8),
                                look.mark.with_alpha(0.75));
            canvas.draw_polygon(Path::taper({{52.0, 40.0}, {62.0, 54.0}}, 3.0, 0.8),
                                look.mark.with_alpha(0.75));
            canvas.draw_polygon(Path::taper({{54.0, -14.0}, {40.0, -22.0}}, 2.5, 0.8),
                                look.mark.with_alpha(0.7));
            break;
        }
        case FaceMark::MOUTH_SIGILS:
            for (const double side : {-1.0, 1.0}) {
                const Vec2d at{side * 26.0, 70.0};
                canvas.draw_ring(at, 6.5, look.mark, 2.2, 20);
                canvas.draw_line(at + Vec2d{-4.0, 0.0}, at + Vec2d{4.0, 0.0}, look.mark, 2.0);
                canvas.draw_line(at + Vec2d{0.0, -4.0}, at + Vec2d{0.0, 4.0}, look.mark, 2.0);
            }
            break;
        case FaceMark::SCAR:
            canvas.draw_polyline(Path(Vec2d{18.0, -30.0}).quad({30.0, 10.0}, {44.0, 40.0}).points(),
                                 look.skin_shade.lerp(LINE, 0.35), 3.5);
            break;
        case FaceMark::NONE:
            break;
    }
    if (look.stubble) {
        const std::vector<Vec2d> shadow = Path::mirrored({{0.0, 104.0},
                                                          {-40.0, 96.0},
                                                          {-66.0, 60.0},
                                                          {-70.0, 40.0},
                                                          {-50.0, 56.0},
                                                          {-24.0, 62.0},
                                                          {0.0, 58.0}});
        canvas.draw_polygon(Path::smooth_loop(shadow, 4), look.hair.with_alpha(0.22));
    }
    if (look.beard) {
        const std::vector<Vec2d> beard = Path::mirrored({{0.0, 108.0},
                                                         {-30.0, 100.0},
                                                         {-58.0, 70.0},
                                                         {-70.0, 34.0},
                                                         {-64.0, 30.0},
                                                         {-48.0, 60.0},
                                                         {-24.0, 78.0},
                                                         {0.0, 80.0}});
        canvas.draw_polygon(beard, look.hair_shade.lerp(look.hair, 0.6));
        canvas.draw_polygon(Path(Vec2d{-22.0, 60.0})
                                .quad({0.0, 52.0}, {22.0, 60.0})
                                .line({18.0, 66.0})
                                .quad({0.0, 60.0}, {-18.0, 66.0})
                                .points(),
                            look.hair_shade.lerp(look.hair, 0.6));
    }
    if (look.eyepatch) {
        canvas.draw_line({-80.0, -30.0}, {80.0, -12.0}, LINE, 4.0);
        canvas.draw_polygon(
            Path::smooth_loop({{12.0, -8.0}, {50.0, -10.0}, {52.0, 16.0}, {30.0, 26.0}, {12.0, 14.0}}, 5),
            Color{0.12f, 0.1f, 0.1f});
        canvas.draw_polyline(
            Path::smooth_loop({{12.0, -8.0}, {50.0, -10.0}, {52.0, 16.0}, {30.0, 26.0}, {12.0, 14.0}}, 5),
            look.trim, 2.0, true);
    }
}

void FacePainter::_mask(Canvas& canvas, const FighterLook& look) {
    // A smooth carved mask: a brow ridge, one glowing slit and grooves down the cheeks.
    const std::vector<Vec2d> plate = face_outline(look);
    canvas.draw_polygon(plate, look.skin.lerp(Color::white(), 0.15));
    canvas.draw_polygon(std::vector<Vec2d>{{-62.0, -14.0}, {62.0, -14.0}, {54.0, 2.0}, {-54.0, 2.0}},
                        look.skin_shade);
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
    canvas.draw_polygon(Path::ellipse({-12.0, 40.0}, {7.0, 5.0}, 14), ArtPalette::INK.with_alpha(0.85));
    canvas.draw_polygon(Path::ellipse({12.0, 40.0}, {7.0, 5.0}, 14), ArtPalette::INK.with_alpha(0.85));
    canvas.draw_polyline(Path(Vec2d{-26.0, 70.0}).quad({0.0, 78.0}, {26.0, 70.0}).points(), ArtPalette::INK,
                         3.5);
}

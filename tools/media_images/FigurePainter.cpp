#include "FigurePainter.h"

#include "ArtPalette.h"
#include "FacePainter.h"
#include "HairPainter.h"
#include "OutfitPainter.h"
#include "Path.h"
#include "PixelEffects.h"

namespace {
const Color OUTLINE{0.035f, 0.035f, 0.08f};

Color shade_of(const Color& c) {
    return c.lerp(Color{0.10f, 0.08f, 0.22f}, 0.42);
}
}  // namespace

Transform2D FigurePainter::frame_at(Vec2d center, double scale, double turn) {
    return Transform2D::translation(center) * Transform2D::rotation(turn) *
           Transform2D::scaling({scale, scale});
}

PixelBuffer FigurePainter::_part(Studio& studio, const FigureShot& shot,
                                 const std::function<void(Canvas&)>& draw) {
    return studio.layer(shot.width, shot.height, [&](Canvas& c) {
        c.save();
        c.apply_transform(shot.frame);
        draw(c);
        c.restore();
    });
}

void FigurePainter::_accessories(Canvas& c, const FighterLook& look) {
    const Vec2d l = FacePainter::LEFT_EYE, r = FacePainter::RIGHT_EYE;
    if (look.glasses) {
        for (const Vec2d e : {l, r}) {
            c.draw_polyline(Canvas::rounded_rect_points({e.x - 24.0, e.y - 14.0, 48.0, 28.0}, 6.0), OUTLINE,
                            3.5, true);
            c.draw_polygon(Canvas::rounded_rect_points({e.x - 24.0, e.y - 14.0, 48.0, 28.0}, 6.0),
                           Color{0.8f, 0.9f, 1.0f, 0.16f});
            c.draw_line(e + Vec2d{-14.0, -6.0}, e + Vec2d{-4.0, -12.0}, Color::white().with_alpha(0.7), 2.5);
        }
        c.draw_line(l + Vec2d{24.0, -4.0}, r + Vec2d{-24.0, -4.0}, OUTLINE, 3.0);
    }
    if (look.shades) {
        const std::vector<Vec2d> lens = Path::mirrored({{0.0, -4.0},
                                                        {-10.0, -8.0},
                                                        {-56.0, -10.0},
                                                        {-58.0, 8.0},
                                                        {-44.0, 22.0},
                                                        {-18.0, 20.0},
                                                        {-8.0, 6.0},
                                                        {0.0, 2.0}});
        c.draw_polygon(lens, ArtPalette::INK);
        c.draw_polyline(lens, look.trim, 2.5, true);
        c.draw_line({-46.0, 0.0}, {-28.0, 14.0}, look.accent.with_alpha(0.8), 4.0);
        c.draw_line({30.0, 0.0}, {46.0, 12.0}, look.accent.with_alpha(0.8), 4.0);
    }
    if (look.horns) {
        for (const double side : {-1.0, 1.0}) {
            const std::vector<Vec2d> spine = Path::smooth_line(
                {{side * 44.0, -86.0}, {side * 70.0, -128.0}, {side * 110.0, -150.0}, {side * 150.0, -146.0}},
                6);
            c.draw_polygon(Path::taper(spine, 26.0, 2.0), Color{0.16f, 0.06f, 0.08f});
            c.draw_polygon(Path::taper(spine, 8.0, 1.0), look.mark.with_alpha(0.8));
        }
    }
    if (look.headband) {
        const std::vector<Vec2d> band = Path(Vec2d{-82.0, -34.0})
                                            .quad({0.0, -60.0}, {82.0, -34.0})
                                            .line({82.0, -16.0})
                                            .quad({0.0, -42.0}, {-82.0, -16.0})
                                            .points();
        c.draw_polygon(band, look.mark);
        c.draw_polygon(Path::taper({{-80.0, -26.0}, {-118.0, -6.0}, {-140.0, 30.0}}, 16.0, 6.0), look.mark);
        c.draw_polygon(Path::taper({{-80.0, -22.0}, {-106.0, 14.0}, {-112.0, 52.0}}, 14.0, 5.0),
                       look.mark.lerp(Color::black(), 0.2));
        c.draw_polygon(Canvas::rounded_rect_points({-20.0, -52.0, 40.0, 22.0}, 4.0), look.trim);
    }
}

PixelBuffer FigurePainter::paint(Studio& studio, const FighterLook& look, const FigureShot& shot) {
    const double unit = shot.frame.scale_factor();
    auto shade = [&](PixelBuffer& layer, const Color& base) {
        PixelEffects::inner_shade(layer, shot.light, 18.0 * unit, shade_of(base), 0.62);
        PixelEffects::rim_light(layer, shot.light, 5.0 * unit, Color{1.0f, 0.97f, 0.9f}, 0.28);
    };
    auto line = [&](PixelBuffer& layer, double width) {
        PixelEffects::outline(layer, width * unit, OUTLINE);
    };

    PixelBuffer back = _part(studio, shot, [&](Canvas& c) { HairPainter::back(c, look); });
    shade(back, look.hair);
    line(back, 1.6);

    PixelBuffer body = _part(studio, shot, [&](Canvas& c) {
        if (shot.body) {
            OutfitPainter::body(c, look);
        }
    });
    shade(body, look.outfit);
    if (shot.body) {
        studio.draw(body, [&](Canvas& c) {
            c.apply_transform(shot.frame);
            OutfitPainter::details(c, look);
        });
    }
    line(body, 1.6);

    PixelBuffer head = _part(studio, shot, [&](Canvas& c) { FacePainter::base(c, look); });
    PixelEffects::inner_shade(head, shot.light, 16.0 * unit, look.skin_shade, 0.75);
    studio.draw(head, [&](Canvas& c) {
        c.apply_transform(shot.frame);
        FacePainter::features(c, look);
    });
    line(head, 1.4);

    PixelBuffer collar = _part(studio, shot, [&](Canvas& c) {
        if (shot.body) {
            OutfitPainter::collar(c, look);
        }
    });
    shade(collar, look.outfit);
    line(collar, 1.4);

    PixelBuffer crown = _part(studio, shot, [&](Canvas& c) { HairPainter::front(c, look); });
    shade(crown, look.hair);
    studio.draw(crown, [&](Canvas& c) {
        c.apply_transform(shot.frame);
        HairPainter::shine(c, look);
    });
    line(crown, 1.6);

    PixelBuffer extras = _part(studio, shot, [&](Canvas& c) { _accessories(c, look); });

    PixelBuffer figure = std::move(back);
    figure.composite(body);
    figure.composite(head);
    figure.composite(collar);
    figure.composite(crown);
    figure.composite(extras);
    PixelEffects::outline(figure, shot.outline * unit, OUTLINE);
    PixelEffects::rim_light(figure, shot.rim, 7.0 * unit, look.accent, shot.rim_strength);
    if (look.glow_eyes || look.masked) {
        for (const Vec2d e : {FacePainter::LEFT_EYE, FacePainter::RIGHT_EYE}) {
            PixelEffects::glow(figure, shot.frame.xform(e), 16.0 * unit, look.eye, 0.55);
        }
    }
    return figure;
}

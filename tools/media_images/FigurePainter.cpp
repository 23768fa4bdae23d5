/*
 * Paints a fighter as separate layers, each drawn in head units through the shot's frame, then
 * shaded, masked and inked in pixels. paint() joins them from back to front: rear hair, upper
 * arms, body, head, collar, crown, accessories, and raised forearms last. The order of steps
 * inside it matters, because some layers serve as masks or shadow casters for others before they
 * get their own ink. Nothing is kept between calls.
 */
#include "FigurePainter.h"

#include "ArtPalette.h"
#include "FacePainter.h"
#include "HairPainter.h"
#include "OutfitPainter.h"
#include "Path.h"
#include "PixelEffects.h"

namespace {
const Color OUTLINE{0.035f, 0.035f, 0.08f};

// Moves a colour 42% of the way to a dark violet, so shadows turn cooler as well as darker: white
// comes out near (0.62, 0.61, 0.67).
Color shade_of(const Color& c) {
    return c.lerp(Color{0.10f, 0.08f, 0.22f}, 0.42);
}
}  // namespace

// The product acts on a point from right to left: scale, then turn, then move. With centre (256,
// 256), scale 2 and no turn, head point (10, -20) lands on pixel (276, 216).
Transform2D FigurePainter::frame_at(Vec2d center, double scale, double turn) {
    return Transform2D::translation(center) * Transform2D::rotation(turn) *
           Transform2D::scaling({scale, scale});
}

// Draws one piece on its own layer of the shot's size. Parts of one shot share the same frame, so
// the layers line up when composited without any offsets.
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
    const Vec2d l = FacePainter::eye_center(look, -1.0), r = FacePainter::eye_center(look, 1.0);
    auto on_face = [&](const std::vector<Vec2d>& points) {
        std::vector<Vec2d> out;
        for (const Vec2d p : points) {
            out.push_back(FacePainter::turned(look, p));
        }
        return out;
    };
    if (look.glasses) {
        for (const Vec2d e : {l, r}) {
            // The lens box is 48 by 28 units centred on the eye, so its sides lie 24 units out;
            // the bridge below uses the same 24 to meet both frames.
            c.draw_polyline(Canvas::rounded_rect_points({e.x - 24.0, e.y - 14.0, 48.0, 28.0}, 6.0), OUTLINE,
                            3.5, true);
            c.draw_polygon(Canvas::rounded_rect_points({e.x - 24.0, e.y - 14.0, 48.0, 28.0}, 6.0),
                           Color{0.8f, 0.9f, 1.0f, 0.16f});
            c.draw_line(e + Vec2d{-14.0, -6.0}, e + Vec2d{-4.0, -12.0}, Color::white().with_alpha(0.7), 2.5);
        }
        c.draw_line(l + Vec2d{24.0, -4.0}, r + Vec2d{-24.0, -4.0}, OUTLINE, 3.0);
    }
    if (look.shades) {
        // Half the outline is listed, starting and ending on x = 0 so that the mirrored half joins
        // up. It describes a straight face; turned() then makes each point follow the head.
        const std::vector<Vec2d> lens = on_face(Path::mirrored({{0.0, -4.0},
                                                                {-10.0, -8.0},
                                                                {-56.0, -10.0},
                                                                {-58.0, 8.0},
                                                                {-44.0, 22.0},
                                                                {-18.0, 20.0},
                                                                {-8.0, 6.0},
                                                                {0.0, 2.0}}));
        c.draw_polygon(lens, ArtPalette::INK);
        c.draw_polyline(lens, look.trim, 2.5, true);
        c.draw_line(FacePainter::turned(look, {-46.0, 0.0}), FacePainter::turned(look, {-28.0, 14.0}),
                    look.accent.with_alpha(0.8), 4.0);
        c.draw_line(FacePainter::turned(look, {30.0, 0.0}), FacePainter::turned(look, {46.0, 12.0}),
                    look.accent.with_alpha(0.8), 4.0);
    }
    if (look.horns) {
        for (const double side : {-1.0, 1.0}) {
            // Horns and the headband use plain head coordinates and skip turned(), so a head turn
            // leaves them in place.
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

PixelBuffer FigurePainter::forearm(Studio& studio, const FighterLook& look, const FigureShot& shot,
                                   const ArmPose& pose) {
    // The effects measure in pixels, so sizes in head units are multiplied by this: at scale 2 a
    // 1.6 unit line becomes 3.2 pixels.
    const double unit = shot.frame.scale_factor();
    PixelBuffer limb = _part(studio, shot, [&](Canvas& c) { ArmPainter::forearm(c, look, pose); });
    PixelEffects::cel_multiply(limb, shot.light, 18.0 * unit, Color{0.66f, 0.6f, 0.8f});
    PixelBuffer hand = _part(studio, shot, [&](Canvas& c) { ArmPainter::hand(c, look, pose); });
    PixelEffects::cel_shade(hand, shot.light, 10.0 * unit, look.skin_shade, 1.0);
    // The hand is inked before it is laid on the sleeve, which leaves a line where the two meet;
    // the later outline follows their joint shape.
    PixelEffects::outline(hand, 1.2 * unit, OUTLINE);
    // Light along the sleeve's edge keeps a dark sleeve apart from a dark body behind it.
    PixelEffects::rim_light(limb, shot.rim, 5.0 * unit, look.accent, 0.7);
    limb.composite(hand);
    PixelEffects::outline(limb, 1.6 * unit, OUTLINE);
    return limb;
}

PixelBuffer FigurePainter::paint(Studio& studio, const FighterLook& base_look, const FigureShot& shot) {
    FighterLook look = base_look;
    // This tests whether a turn was given, not its value, so 0.0 still straightens the head. The
    // change is made on the local copy, which the painters below must be handed instead of
    // base_look.
    if (shot.turn) {
        look.face.turn = *shot.turn;
    }
    const double unit = shot.frame.scale_factor();
    auto shade = [&](PixelBuffer& layer, const Color& base) {
        PixelEffects::cel_shade(layer, shot.light, 20.0 * unit, shade_of(base), 0.8);
        PixelEffects::rim_light(layer, shot.light, 4.0 * unit, Color{1.0f, 0.97f, 0.9f}, 0.22);
    };
    auto line = [&](PixelBuffer& layer, double width) {
        PixelEffects::outline(layer, width * unit, OUTLINE);
    };
    auto hair_shade = [&](PixelBuffer& layer) {
        PixelEffects::cel_shade(layer, shot.light, 16.0 * unit, look.hair_shade, 0.9);
    };

    PixelBuffer back = _part(studio, shot, [&](Canvas& c) { HairPainter::back(c, look); });
    hair_shade(back);
    line(back, 1.6);

    const bool posed = shot.body && !shot.arms.empty();
    PixelBuffer body = _part(studio, shot, [&](Canvas& c) {
        if (shot.body) {
            OutfitPainter::body(c, look, posed);
        }
    });
    shade(body, look.outfit);
    if (shot.body) {
        // Trims stay inside the body's own shape.
        const PixelBuffer shape = body;
        // Trims go on after the shading, so they keep their flat colours, and before the ink, so
        // the mask holds the cloth without its outline.
        studio.draw(body, [&](Canvas& c) {
            c.apply_transform(shot.frame);
            OutfitPainter::details(c, look, posed);
        });
        body.mask_by(shape);
    }
    line(body, 1.6);

    // The crown stays flat and without ink until its shape has thrown the shadow on the brow;
    // inking it first would widen that shadow.
    PixelBuffer crown = _part(studio, shot, [&](Canvas& c) { HairPainter::front(c, look); });

    // Skin in two tones: the flat colour, then the shadow side, the socket and
    // nose shadows and the hard shadow the fringe throws, all kept inside the head.
    PixelBuffer head = _part(studio, shot, [&](Canvas& c) { FacePainter::base(c, look); });
    PixelBuffer skin_shadow = _part(studio, shot, [&](Canvas& c) { FacePainter::shadows(c, look); });
    if (!look.simian && !look.masked) {
        // The hair shape is pushed down and sideways and recoloured as shade. With a turn of 0.5
        // and 2 pixels per unit it moves by (10, 28) pixels.
        skin_shadow.composite(PixelEffects::silhouette(
            PixelEffects::shifted(crown, Vec2d{3.0 + 4.0 * look.face.turn, 14.0} * unit), look.skin_shade));
    }
    skin_shadow.mask_by(head);
    head.composite(skin_shadow);
    // Features are drawn over the finished shadows, so the fringe shadow does not darken them.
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

    hair_shade(crown);
    // Shine follows the shading, which would otherwise tint it, and is cut to the crown because
    // its shapes ignore the hair's real edge.
    PixelBuffer shine = _part(studio, shot, [&](Canvas& c) { HairPainter::shine(c, look); });
    shine.mask_by(crown);
    crown.composite(shine);
    line(crown, 1.6);

    PixelBuffer extras = _part(studio, shot, [&](Canvas& c) { _accessories(c, look); });

    PixelBuffer figure = std::move(back);
    // Upper arms tuck under the shoulders; lowered forearms go under the body too.
    for (const ArmPose& a : shot.arms) {
        // A lowered arm is one shape from shoulder to wrist; a raised one bends in front at the elbow.
        PixelBuffer upper = _part(studio, shot, [&](Canvas& c) {
            ArmPainter::upper(c, look, a);
            if (!a.front) {
                ArmPainter::forearm(c, look, a);
            }
        });
        PixelEffects::cel_multiply(upper, shot.light, 18.0 * unit, Color{0.66f, 0.6f, 0.8f});
        if (!a.front) {
            PixelBuffer hand = _part(studio, shot, [&](Canvas& c) { ArmPainter::hand(c, look, a); });
            PixelEffects::cel_shade(hand, shot.light, 10.0 * unit, look.skin_shade, 1.0);
            PixelEffects::outline(hand, 1.2 * unit, OUTLINE);
            upper.composite(hand);
        }
        line(upper, 1.6);
        figure.composite(upper);
    }
    figure.composite(body);
    figure.composite(head);
    figure.composite(collar);
    figure.composite(crown);
    figure.composite(extras);
    // Raised forearms pass in front of the face and accessories. Where two arms cross, the later
    // one in the list is on top.
    for (const ArmPose& a : shot.arms) {
        if (a.front) {
            figure.composite(forearm(studio, look, shot, a));
        }
    }
    PixelEffects::outline(figure, shot.outline * unit, OUTLINE);
    PixelEffects::rim_light(figure, shot.rim, 7.0 * unit, look.accent, shot.rim_strength);
    // The glow comes after outline and rim, so neither takes its halo for part of the figure. It
    // works on the buffer in pixels, hence the eye centre is put through the frame here.
    if ((look.glow_eyes || look.masked) && !look.simian) {
        for (const double side : {-1.0, 1.0}) {
            if (side > 0.0 && look.eyepatch) {
                continue;
            }
            PixelEffects::glow(figure, shot.frame.xform(FacePainter::eye_center(look, side)), 16.0 * unit,
                               look.eye, 0.55);
        }
    }
    return figure;
}

// Each fighter's sign, drawn in emblem units (about -1..1 around the origin)
// under whatever transform the caller sets: behind busts, on posters, cards
// and trial art. Colours come from the fighter's look.
#pragma once

#include "FighterLook.h"
#include "engine/render/Canvas.h"

class EmblemPainter {
  public:
    static void draw(Canvas& canvas, const FighterLook& look, Emblem emblem);
    static void draw(Canvas& canvas, const FighterLook& look) { draw(canvas, look, look.emblem); }

    // Pieces other pictures reuse.
    static void orb(Canvas& canvas, Vec2d center, double radius, const Color& color);
    static void wheel(Canvas& canvas, Vec2d center, double radius, const Color& color, double width);
    static void crescent(Canvas& canvas, Vec2d center, double radius, double angle, const Color& color);
    static void fist(Canvas& canvas, Vec2d center, double size, const Color& fill, const Color& line);
    // A fist seen from the side, punching along the angle, with its sleeve behind.
    static void side_fist(Canvas& canvas, Vec2d center, double size, double angle, const Color& fill,
                          const Color& sleeve, const Color& line);
};

// The ground behind a fighter: deep navy lit in the fighter's colour from
// behind the head, with light rays, floating motes and the fighter's emblem,
// shared by portraits, posters and cards so they read as one set.
#pragma once

#include "FighterLook.h"
#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class Backdrop {
  public:
    // `focus` is where the light comes from; `scale` is picture pixels per 512-unit portrait.
    static void paint(Studio& studio, PixelBuffer& target, const FighterLook& look, Rng& rng, Vec2d focus,
                      double scale);
    // The emblem as a glowing sign of `radius` pixels around `center`.
    static void emblem(Studio& studio, PixelBuffer& target, const FighterLook& look, Vec2d center,
                       double radius, double opacity, double turn = 0.0);
    // Scattered motes of light in a rectangle.
    static void motes(Studio& studio, PixelBuffer& target, Rng& rng, const Rect2& area, const Color& color,
                      int count, double size);
    // A soft coloured halo shaped like the layer, laid under nothing (added as light).
    static void aura(PixelBuffer& target, const PixelBuffer& shape, const Color& color, double radius,
                     double strength);
};

// The head of a bust in head units: the centre of the face at the origin,
// about 150 units across the cheeks, the chin near y = 100. The base (neck,
// ears, face) is drawn first and shaded as one shape; the features go on top.
#pragma once

#include <vector>

#include "FighterLook.h"
#include "engine/render/Canvas.h"

class FacePainter {
  public:
    static constexpr Vec2d LEFT_EYE{-31.0, 8.0};
    static constexpr Vec2d RIGHT_EYE{31.0, 8.0};

    static std::vector<Vec2d> face_outline(const FighterLook& look);
    static void base(Canvas& canvas, const FighterLook& look);
    // The neck goes under the clothes, so necklines overlap it.
    static void neck(Canvas& canvas, const FighterLook& look);
    static void features(Canvas& canvas, const FighterLook& look);

  private:
    static void _eye(Canvas& canvas, const FighterLook& look, Vec2d center, double side);
    static void _brow(Canvas& canvas, const FighterLook& look, Vec2d eye, double side);
    static void _mouth(Canvas& canvas, const FighterLook& look);
    static void _marks(Canvas& canvas, const FighterLook& look);
    static void _mask(Canvas& canvas, const FighterLook& look);
    static void _simian(Canvas& canvas, const FighterLook& look);
};

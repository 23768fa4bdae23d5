// The head of a bust in head units: the centre of the face at the origin,
// about 150 units across the cheeks, the chin near y = 100. Every fighter's
// face is built from its FaceShape: the jaw line, the eyes, brows, nose and
// mouth, placed on a head turned up to three quarters. Features are laid
// out on the front of the face and carried round by the turn, so the far
// eye narrows and the nose and chin swing toward the way the head looks.
// The base (neck, ears, face) is drawn first; its cel shadows and then the
// features go on top.
#pragma once

#include <vector>

#include "FighterLook.h"
#include "engine/render/Canvas.h"

class FacePainter {
  public:
    static std::vector<Vec2d> face_outline(const FighterLook& look);
    // Where an eye's centre lands once the head is turned (side -1 left, 1 right).
    static Vec2d eye_center(const FighterLook& look, double side);
    // A point laid out on the front of the face, carried round by the turn; `depth`
    // above 1 stands proud of the face (the tip of the nose).
    static Vec2d turned(const FighterLook& look, Vec2d frontal, double depth = 1.0);

    static void base(Canvas& canvas, const FighterLook& look);
    // The neck goes under the clothes, so necklines overlap it.
    static void neck(Canvas& canvas, const FighterLook& look);
    // The flat second tone of the skin: the side away from the light, under the
    // nose, lip and brow. Drawn on a layer that is then kept inside the face.
    static void shadows(Canvas& canvas, const FighterLook& look);
    static void features(Canvas& canvas, const FighterLook& look);

  private:
    static void _eye(Canvas& canvas, const FighterLook& look, double side);
    static void _brow(Canvas& canvas, const FighterLook& look, double side);
    static void _nose(Canvas& canvas, const FighterLook& look);
    static void _mouth(Canvas& canvas, const FighterLook& look);
    static void _marks(Canvas& canvas, const FighterLook& look);
    static void _mask(Canvas& canvas, const FighterLook& look);
    static void _simian(Canvas& canvas, const FighterLook& look);
};

// A fighter's bust as one finished layer: hair behind, clothes, head, collar,
// crown and accessories, each cel shaded on its own in two flat tones (the
// hair also throws a hard shadow on the brow), then outlined in ink as a
// whole and lit along one edge in the fighter's colour.
#pragma once

#include <optional>

#include "ArmPainter.h"
#include "FighterLook.h"
#include "PixelBuffer.h"
#include "Studio.h"
#include "engine/base/Transform2D.h"

struct FigureShot {
    int width = 512;
    int height = 512;
    Transform2D frame;          // head units to picture pixels
    Vec2d light{-0.55, -0.83};  // toward the key light
    Vec2d rim{0.9, -0.35};      // toward the coloured back light
    double rim_strength = 0.9;
    double outline = 3.2;  // ink width in head units
    bool body = true;      // false paints the head alone
    // The head's three-quarter turn for this picture, when it differs from the
    // fighter's own (say, to face another fighter across the picture).
    std::optional<double> turn;
    // A posed figure: the torso down to the waist with these arms (in head
    // units); none paints the plain bust.
    std::vector<ArmPose> arms;
};

class FigurePainter {
  public:
    static PixelBuffer paint(Studio& studio, const FighterLook& look, const FigureShot& shot);
    // The head at `center` (picture pixels), `scale` picture pixels per head unit.
    static Transform2D frame_at(Vec2d center, double scale, double turn = 0.0);

    // A forearm and its hand alone, shaded and outlined like the figure (for
    // pictures of a fist or a hand, and the arms of a posed figure).
    static PixelBuffer forearm(Studio& studio, const FighterLook& look, const FigureShot& shot,
                               const ArmPose& arm);

  private:
    static PixelBuffer _part(Studio& studio, const FigureShot& shot,
                             const std::function<void(Canvas&)>& draw);
    static void _accessories(Canvas& canvas, const FighterLook& look);
};

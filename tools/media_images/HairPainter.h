// Hair in head units (see FacePainter): the part behind the head (long hair,
// tails), drawn before the face, and the crown with its fringe, drawn over it.
// Each style is a dome with spikes or curls, locks that hang from the hairline
// and an optional back shape; the shine is drawn after the shading.
#pragma once

#include <vector>

#include "FighterLook.h"
#include "engine/render/Canvas.h"

class HairPainter {
  public:
    static void back(Canvas& canvas, const FighterLook& look);
    static void front(Canvas& canvas, const FighterLook& look);
    static void shine(Canvas& canvas, const FighterLook& look);

    struct Spike {
        double angle;  // degrees around the dome, 180 left, 270 top, 360 right
        double length;
        double spread;  // degrees to either side where the spike meets the dome
        double lean;    // degrees the tip turns
    };
    struct Lock {
        Vec2d root;
        Vec2d tip;
        double width;
        double bend;
    };
    struct Style {
        Vec2d dome_center{0.0, -22.0};
        Vec2d dome_radii{86.0, 92.0};
        double hairline = -46.0;
        std::vector<Spike> spikes;
        std::vector<Lock> locks;
        std::vector<Vec2d> back;  // a closed shape behind the head
        std::vector<Vec2d> tail;  // the spine of a tail behind (tapered)
        double tail_width = 0.0;
        std::vector<Vec2d> curls;  // centres of round curls on the crown
        double curl_radius = 0.0;
        Vec2d bun;  // a bun's centre when bun_radius > 0
        double bun_radius = 0.0;
        Vec2d roll;  // a front roll's centre when roll_radii are set
        Vec2d roll_radii;
    };
    static Style style_of(const FighterLook& look);

  private:
    static std::vector<Vec2d> _crown(const Style& style);
    static std::vector<Vec2d> _lock(const Lock& lock);
    static Lock _facing(const FighterLook& look, const Lock& lock);
};

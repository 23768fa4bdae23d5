// Arms and hands in head units (see FacePainter), for figures that strike a
// pose: a sleeve cut to the fighter's outfit from the shoulder through the
// elbow to the wrist, and a hand there in one of a few gestures. Hands are
// drawn in their own frame (the wrist at the origin, the fingers pointing
// up it) and turned into place, with their creases drawn in ink so the
// fingers still read once the figure is shaded and outlined as one shape.
#pragma once

#include <vector>

#include "FighterLook.h"
#include "engine/render/Canvas.h"

enum class HandPose {
    RELAXED,      // fingers together, a little curled
    FIST,         // the knuckles toward the viewer
    OPEN,         // the palm shown, fingers spread
    TWO_FINGERS,  // index and middle finger raised together, the rest folded
    CLAW,         // fingers spread and bent, ready to rake
    POINT,        // the index finger out
};

struct ArmPose {
    Vec2d shoulder;
    Vec2d elbow;
    Vec2d wrist;
    HandPose hand = HandPose::RELAXED;
    double hand_angle = 0.0;  // radians from straight up, clockwise on screen
    double hand_size = 1.0;
    bool mirror = false;  // the other hand: thumb on the other side
    bool front = true;    // the forearm and hand over the body and head (else under the body)
};

class ArmPainter {
  public:
    // The upper arm, which always tucks under the shoulder of the body.
    static void upper(Canvas& canvas, const FighterLook& look, const ArmPose& arm);
    // The forearm from the elbow to the wrist.
    static void forearm(Canvas& canvas, const FighterLook& look, const ArmPose& arm);
    static void hand(Canvas& canvas, const FighterLook& look, const ArmPose& arm);
    // A hand alone at `wrist`, fingers along `angle` (0 points up), in skin and ink.
    static void hand_at(Canvas& canvas, Vec2d wrist, double angle, double size, HandPose pose, bool mirror,
                        const Color& skin, const Color& shade, const Color& line);
    // Both arms hanging at the sides, for a figure in a crowd.
    static std::vector<ArmPose> at_rest(const FighterLook& look);
    // Whether the outfit leaves the forearm bare (short or rolled sleeves, stone, fur).
    static bool bare_forearm(const FighterLook& look);
};

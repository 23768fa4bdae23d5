// A stick figure fleshed out: joints placed by a pose, limbs drawn as
// tapered capsules, a torso between shoulders and hips and a head on top.
// Used for the full figures (the summoned combatant's pose sheet, the meme
// executioner); the painter shades and outlines the result as a layer.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"
#include "engine/render/Canvas.h"

struct RigPose {
    Vec2d head;
    Vec2d neck;
    Vec2d shoulder_l, elbow_l, hand_l;
    Vec2d shoulder_r, elbow_r, hand_r;
    Vec2d hip_l, knee_l, foot_l;
    Vec2d hip_r, knee_r, foot_r;
};

struct RigLook {
    Color skin;
    Color cloth;         // lower body
    Color band;          // bands on arms and legs
    double limb = 22.0;  // upper limb width
    double head_radius = 30.0;
    double chest = 1.0;  // breadth of the chest against the shoulders
};

class BodyRig {
  public:
    // Far limbs first, then torso and head, then near limbs (the left side is the far one).
    static void far_limbs(Canvas& canvas, const RigPose& pose, const RigLook& look);
    static void trunk(Canvas& canvas, const RigPose& pose, const RigLook& look);
    static void near_limbs(Canvas& canvas, const RigPose& pose, const RigLook& look);
    static void limb(Canvas& canvas, Vec2d a, Vec2d b, Vec2d c, double width, const Color& color);
    // The same pose moved and scaled.
    static RigPose placed(const RigPose& pose, Vec2d offset, double scale);
};

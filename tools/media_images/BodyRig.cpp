/*
 * Draws a jointed figure in flat colours from a pose and a look, back to front. Call the far
 * limbs, the trunk and the near limbs in that order on one canvas, because each covers the joints
 * of the one before; nothing here sorts them. Arms and legs share one two-part limb routine, and a
 * pose can be moved and scaled beforehand.
 */
#include "BodyRig.h"

#include "Path.h"

// The discs round off the joints and hide the gap where two tapers meet at an angle. For a width
// of 22 the limb narrows to 18.04 at the middle joint and 13.64 at the end.
void BodyRig::limb(Canvas& c, Vec2d a, Vec2d b, Vec2d d, double width, const Color& color) {
    c.draw_polygon(Path::taper({a, b}, width, width * 0.82), color);
    c.draw_polygon(Path::taper({b, d}, width * 0.82, width * 0.62), color);
    c.draw_disc(a, width * 0.5, color);
    c.draw_disc(b, width * 0.42, color);
    c.draw_disc(d, width * 0.4, color);
}

void BodyRig::far_limbs(Canvas& c, const RigPose& p, const RigLook& look) {
    // Darkening by 18 percent sets the far side back from the near one, which uses the same
    // colours undimmed.
    const Color far_skin = look.skin.lerp(Color::black(), 0.18),
                far_cloth = look.cloth.lerp(Color::black(), 0.18);
    limb(c, p.hip_l, p.knee_l, p.foot_l, look.limb * 1.25, far_cloth);
    c.draw_polygon(Path::ellipse(p.foot_l + Vec2d{look.limb * 0.35, look.limb * 0.1},
                                 {look.limb * 0.7, look.limb * 0.32}, 16),
                   far_cloth.lerp(Color::black(), 0.3));
    limb(c, p.shoulder_l, p.elbow_l, p.hand_l, look.limb, far_skin);
    c.draw_disc(p.hand_l, look.limb * 0.55, far_skin);
}

void BodyRig::trunk(Canvas& c, const RigPose& p, const RigLook& look) {
    const Vec2d hips_mid = (p.hip_l + p.hip_r) * 0.5;
    const Vec2d across = (p.shoulder_r - p.shoulder_l) * 0.5;
    // `across` is half the shoulder span, so a chest of 1.0 keeps the full breadth and 0.8 pulls
    // each side in by a tenth of the span.
    const Vec2d chest_l = p.shoulder_l + across * (1.0 - look.chest),
                chest_r = p.shoulder_r - across * (1.0 - look.chest);
    const std::vector<Vec2d> torso = Path::smooth_loop(
        {chest_l, p.neck + Vec2d{0.0, -4.0}, chest_r, chest_r.lerp(p.hip_r, 0.5) + Vec2d{-4.0, 0.0}, p.hip_r,
         hips_mid + Vec2d{0.0, 6.0}, p.hip_l, chest_l.lerp(p.hip_l, 0.5) + Vec2d{4.0, 0.0}},
        5);
    c.draw_polygon(torso, look.skin);
    // A cloth wrap from the waist down.
    const std::vector<Vec2d> wrap{p.hip_l + Vec2d{-6.0, -14.0}, p.hip_r + Vec2d{6.0, -14.0},
                                  p.hip_r + Vec2d{10.0, 16.0}, hips_mid + Vec2d{0.0, 24.0},
                                  p.hip_l + Vec2d{-10.0, 16.0}};
    c.draw_polygon(wrap, look.cloth);
    c.draw_line(p.hip_l + Vec2d{-6.0, -14.0}, p.hip_r + Vec2d{6.0, -14.0}, look.band, look.limb * 0.35);
    c.draw_polygon(Path::taper({p.neck + Vec2d{0.0, 6.0}, p.head}, look.limb * 0.9, look.limb * 0.8),
                   look.skin);
    c.draw_polygon(Path::ellipse(p.head, {look.head_radius * 0.86, look.head_radius}, 28), look.skin);
}

void BodyRig::near_limbs(Canvas& c, const RigPose& p, const RigLook& look) {
    limb(c, p.hip_r, p.knee_r, p.foot_r, look.limb * 1.25, look.cloth);
    c.draw_polygon(Path::ellipse(p.foot_r + Vec2d{look.limb * 0.35, look.limb * 0.1},
                                 {look.limb * 0.7, look.limb * 0.32}, 16),
                   look.cloth.lerp(Color::black(), 0.3));
    limb(c, p.shoulder_r, p.elbow_r, p.hand_r, look.limb, look.skin);
    c.draw_disc(p.hand_r, look.limb * 0.58, look.skin);
    // The radius is a little more than half the limb's width at these points, so each band shows
    // past both edges.
    for (const Vec2d band : {p.elbow_r.lerp(p.hand_r, 0.7), p.knee_r.lerp(p.foot_r, 0.75)}) {
        c.draw_disc(band, look.limb * 0.46, look.band);
    }
}

// Scales about the pose's origin, then offsets. The list is positional and has to follow the field
// order of RigPose. Widths and head radius live in RigLook and are not scaled here.
RigPose BodyRig::placed(const RigPose& p, Vec2d o, double s) {
    auto m = [&](Vec2d v) { return o + v * s; };
    return {m(p.head),       m(p.neck),    m(p.shoulder_l), m(p.elbow_l), m(p.hand_l),
            m(p.shoulder_r), m(p.elbow_r), m(p.hand_r),     m(p.hip_l),   m(p.knee_l),
            m(p.foot_l),     m(p.hip_r),   m(p.knee_r),     m(p.foot_r)};
}

// The HUD drawing kit every battle screen shares: fighter panels, bars,
// centred text, round button faces with their cooldown sweeps, floating
// damage numbers, the aim guide arrow and the squash-and-stretch of a body.
// Stateless: each operation draws on the target in its current transform,
// so the same call serves canvas-pixel HUDs and world layers under a camera.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/base/Transform2D.h"
#include "engine/base/Vec2d.h"

class Canvas;
class DuelFighter;
struct DuelEffect;

class DuelHudStyle {
  public:
    static constexpr Color BAR_TRACK = Color::hex("242d44");
    static constexpr Color ENERGY_FILL = Color::hex("b79cff");
    static constexpr Color ENERGY_LABEL = Color::hex("ceb8ff");
    static constexpr Color BUTTON_FACE = Color::hex("122137");
    static constexpr Color BUTTON_FACE_PRESSED = Color::hex("203750");
    static constexpr Color COOLDOWN_SHADE{0.02f, 0.04f, 0.08f, 0.55f};
    static constexpr Color DAMAGE_OUTLINE{0.015f, 0.025f, 0.06f, 1.0f};
    static constexpr Color TEXT_OUTLINE{0.02f, 0.03f, 0.06f, 1.0f};
    static constexpr double TEXT_OUTLINE_WIDTH = 3.0;
    static constexpr Color DAMAGE_SMALL = Color::hex("f8fbff");
    static constexpr Color DAMAGE_MEDIUM = Color::hex("fff2a3");
    static constexpr Color DAMAGE_LARGE = Color::hex("ffb37e");
    static constexpr Color DAMAGE_HUGE = Color::hex("ff687d");

    static constexpr double PANEL_WIDTH = 468.0;
    static constexpr int DAMAGE_SIZE_MIN = 38;
    static constexpr int DAMAGE_SIZE_MAX = 98;
    static constexpr double DAMAGE_POP = 0.18;  // a new number swells by this share at its peak
    // Damage at which a number stops growing.
    static constexpr double DAMAGE_SIZE_FULL = 1500.0;
    static constexpr double DAMAGE_OUTLINE_WIDTH = 9.0;
    static constexpr double DEFAULT_AIM_HALF_WIDTH = 45.0;
    // The size a battle view's banner writes a notice at, whoever posted it.
    static constexpr int NOTICE_SIZE = 26;
    // The digits and signs numbers are written with.
    static constexpr const char* NUMBER_GLYPHS = "0123456789.%/·-+× ";

    // The glyphs a printf pattern can write, for warming them: the pattern
    // without its conversions ("%.1f", "%lld"), plus the number glyphs when it had one.
    static std::string pattern_glyphs(std::string_view pattern);

    // The string's horizontal centre on center.x and its baseline on center.y,
    // in the bold UI font, without an outline.
    static void text(Canvas& target, std::string_view value, Vec2d center, int size, const Color& color);
    // The same with the views' and pads' 3 px dark outline, at the colour's opacity.
    // `raster_scale` as for TextDrawer::draw (0: the canvas's).
    static void outlined_text(Canvas& target, std::string_view value, Vec2d center, int size,
                              const Color& color, double raster_scale = 0.0);
    // One fighter's panel: name, health bar and label, energy bar and label; x is its left edge.
    static void fighter(Canvas& target, const DuelFighter& f, double x, std::string_view name,
                        const Color& tint);
    // The track, then the share `ratio` (clamped to 0..1) of it from the left in tint.
    static void bar(Canvas& target, const Rect2& rect, double ratio, const Color& tint);
    // A round button's face with its ring.
    static void circle(Canvas& target, Vec2d center, double radius, const Color& tint, bool pressed = false);
    // Font size of a damage number: grows with the square root of the amount up to 1500.
    static int damage_number_size(double amount);
    // The colour band of a damage amount.
    static Color damage_number_color(double amount);
    // The floating number of a "damage" effect: pop, rise, stagger by id and fade.
    // Its glyphs come from a few rasters whatever its pop and the zoom
    // (`damage_text`).
    static void damage_number(Canvas& target, const DuelEffect& effect, bool reduced_motion = false);
    // A damage number's text at a size, centred on its baseline, in its heavy outline.
    static void damage_text(Canvas& target, Vec2d anchor, std::string_view text, int size, const Color& fill,
                            double opacity);
    // The largest size a damage number reaches at the top of its pop.
    static int damage_size_peak();
    // An arrow band from origin to the target point as wide as the attack.
    static void aim_guide(Canvas& target, Vec2d origin, Vec2d target_point, const Color& tint,
                          double half_width = DEFAULT_AIM_HALF_WIDTH);
    // An area-preserving stretch along `direction` (no translation); the identity under reduced motion.
    static Transform2D body_basis(Vec2d direction, bool dashing, double windup, double recovery, bool flash,
                                  bool reduced);
    // The stretch factor body_basis applies along the direction.
    static double body_stretch(bool dashing, double windup, double recovery, bool flash);
    // The shade and shrinking arc over a button while its cooldown runs; nothing once it is over.
    static void cooldown(Canvas& target, Vec2d center, double radius, double remaining, double total,
                         const Color& tint);

    // The panel's labels: "生命 %d / %d" with whole hit points (fraction dropped) and
    // "咒力 %.1f / %s" with the maximum in its shortest decimal form.
    static std::string health_label(double current_hp, double max_hp);
    static std::string energy_label(double energy, double max_energy);
    // The shortest plain decimal that reads back as the value: 100, 0.5, 87.25.
    static std::string shortest_decimal(double value);
    // The leading integer of a damage text ("1234" is 1234); anything else reads as 0.
    static long long damage_amount(std::string_view text);

  private:
    static void _chevron(Canvas& target, Vec2d tip, Vec2d direction, Vec2d side, const Color& color);
};

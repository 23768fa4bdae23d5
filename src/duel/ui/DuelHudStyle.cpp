/*
 * Turns fight numbers into HUD drawing: panels, bars, buttons, cooldown rings, damage numbers, aim
 * arrows and the stretch of a body. The drawing methods lean on pure helpers beside them, so a
 * damage number's text is parsed back to an amount, which picks its size and colour before
 * damage_text draws it. Ratios and labels pass through clamp_finite, so a NaN or a huge value from
 * the simulation still gives a drawable result. Nothing is kept between calls; motion comes from
 * the clocks passed in.
 */
#include "duel/ui/DuelHudStyle.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "duel/DuelEffect.h"
#include "duel/DuelFighter.h"
#include "engine/render/Canvas.h"
#include "engine/text/TextDrawer.h"
#include "menu/MenuStyle.h"

namespace {

constexpr double PI = std::numbers::pi;
// Labels never print more digits than this, whatever the data says.
constexpr double LABEL_LIMIT = 1e12;

// NaN reads as `fallback`; everything else is clamped to lo..hi.
double clamp_finite(double value, double lo, double hi, double fallback) {
    // std::clamp would hand a NaN straight back, since every comparison with it is false.
    if (std::isnan(value)) {
        return fallback;
    }
    return std::clamp(value, lo, hi);
}

}  // namespace

void DuelHudStyle::text(Canvas& target, std::string_view value, Vec2d center, int size, const Color& color) {
    if (value.empty() || size <= 0) {
        return;
    }
    TextStyle style;
    style.color = color;
    TextDrawer::draw_anchored(target, center, value, MenuStyle::get_ui_font_bold(), size, style);
}

void DuelHudStyle::outlined_text(Canvas& target, std::string_view value, Vec2d center, int size,
                                 const Color& color, double raster_scale) {
    if (value.empty() || size <= 0) {
        return;
    }
    TextStyle style;
    style.color = color;
    // Given a raster scale, the outline is fitted to whole pixels of that raster; at 0 the plain
    // width is used.
    style.outline_width = raster_scale > 0.0
                              ? TextDrawer::whole_pixel_outline(TEXT_OUTLINE_WIDTH, raster_scale)
                              : TEXT_OUTLINE_WIDTH;
    // The outline takes the text's opacity, so both fade together.
    style.outline_color = TEXT_OUTLINE.with_alpha(color.a);
    TextDrawer::draw_anchored(target, center, value, MenuStyle::get_ui_font_bold(), size, style,
                              raster_scale);
}

// Only x varies between panels; the heights are fixed, so two panels line up when called with
// different left edges.
void DuelHudStyle::fighter(Canvas& target, const DuelFighter& f, double x, std::string_view name,
                           const Color& tint) {
    text(target, name, {x + 210.0, 173.0}, 30, tint);
    // The floor of 1 under the maximum avoids a division by zero: with a maximum of 0 and 0 hit
    // points the bar is empty.
    bar(target, {x, 195.0, PANEL_WIDTH, 24.0}, f.health.current_hp / std::max(1.0, f.health.max_hp), tint);
    text(target, health_label(f.health.current_hp, f.health.max_hp), {x + 234.0, 250.0}, 24, Color::white());
    bar(target, {x, 270.0, PANEL_WIDTH, 12.0}, f.energy / std::max(0.001, f.max_energy), ENERGY_FILL);
    text(target, energy_label(f.energy, f.max_energy), {x + 300.0, 320.0}, 24, ENERGY_LABEL);
}

void DuelHudStyle::bar(Canvas& target, const Rect2& rect, double ratio, const Color& tint) {
    target.draw_rect(rect, BAR_TRACK);
    const double share = clamp_finite(ratio, 0.0, 1.0, 0.0);
    if (share > 0.0 && rect.size.x > 0.0) {
        target.draw_rect({rect.position, {rect.size.x * share, rect.size.y}}, tint);
    }
}

void DuelHudStyle::circle(Canvas& target, Vec2d center, double radius, const Color& tint, bool pressed) {
    // Written as a negated comparison so that a NaN radius is turned away as well as zero and
    // negative ones.
    if (!(radius > 0.0)) {
        return;
    }
    target.draw_disc(center, radius, pressed ? BUTTON_FACE_PRESSED : BUTTON_FACE);
    target.draw_ring(center, radius, tint.with_alpha(0.75), 3.0, 48);
}

// The square root makes small hits grow quickly and large ones slowly. An amount of 375 is a
// quarter of the full 1500, its root is 0.5, and the size is 38 + 60 * 0.5 = 68. Negative amounts
// get 38.
int DuelHudStyle::damage_number_size(double amount) {
    const double share = clamp_finite(amount / DAMAGE_SIZE_FULL, 0.0, 1.0, 0.0);
    const long size = std::lround(DAMAGE_SIZE_MIN + (DAMAGE_SIZE_MAX - DAMAGE_SIZE_MIN) * std::sqrt(share));
    return static_cast<int>(std::clamp<long>(size, DAMAGE_SIZE_MIN, DAMAGE_SIZE_MAX));
}

Color DuelHudStyle::damage_number_color(double amount) {
    // Each limit belongs to the band above it, so exactly 250 is already medium.
    if (amount < 250.0) {
        return DAMAGE_SMALL;
    }
    if (amount < 700.0) {
        return DAMAGE_MEDIUM;
    }
    if (amount < 1500.0) {
        return DAMAGE_LARGE;
    }
    return DAMAGE_HUGE;
}

void DuelHudStyle::damage_number(Canvas& target, const DuelEffect& effect, bool reduced_motion) {
    const double amount = static_cast<double>(damage_amount(effect.text));
    // Keeps the division below defined for an effect whose life is zero or negative.
    const double life = std::max(effect.life, 0.01);
    // A broken clock shows the number as spent rather than stuck on screen.
    const double progress = clamp_finite(1.0 - effect.ttl / life, 0.0, 1.0, 1.0);
    // The factor 1.4 holds the number fully opaque for about the first 29% of its life, then fades
    // it in a straight line: 0.7 at half time, 0 at the end.
    const double opacity = std::clamp((1.0 - progress) * 1.4, 0.0, 1.0);
    if (opacity <= 0.0 || effect.text.empty()) {
        return;
    }
    int size = damage_number_size(amount);
    // Half a sine wave over the first 18% of the life, so the size starts and ends the pop at its
    // plain value and peaks at 9%. damage_size_peak relies on that peak being 1 + DAMAGE_POP.
    if (!reduced_motion && progress < 0.18) {
        size = static_cast<int>(std::lround(size * (1.0 + DAMAGE_POP * std::sin(progress / 0.18 * PI))));
    }
    // Consecutive numbers stand left, centre and right by serial, so a flurry stays readable.
    const int lane = ((effect.id % 3) + 3) % 3 - 1;
    // The lane is -1, 0 or 1 even for a negative id, because 3 is added before the second
    // remainder: id -1 gives 2, then lane 1. The text starts 100 units above the effect and climbs
    // to 185.
    const Vec2d anchor = Vec2d(effect.pos) + Vec2d{lane * 42.0, -100.0 - progress * 85.0};
    damage_text(target, anchor, effect.text, size, damage_number_color(amount), opacity);
}

void DuelHudStyle::damage_text(Canvas& target, Vec2d anchor, std::string_view text, int size,
                               const Color& fill, double opacity) {
    // Its size pops and the zoom under it eases: rasters from the ladder keep
    // its glyphs to a few, however many sizes it passes through.
    const double raster = TextDrawer::ladder_scale(target, size);
    TextStyle style;
    style.color = fill.with_alpha(opacity);
    style.outline_width = TextDrawer::whole_pixel_outline(DAMAGE_OUTLINE_WIDTH, raster);
    style.outline_color = DAMAGE_OUTLINE.with_alpha(opacity);
    TextDrawer::draw_anchored(target, anchor, text, MenuStyle::get_ui_font_bold(), size, style, raster);
}

// The largest size times the top of the pop: 98 * 1.18 = 115.64, rounded to 116. It must follow
// damage_number if the pop there changes.
int DuelHudStyle::damage_size_peak() {
    return static_cast<int>(std::lround(DAMAGE_SIZE_MAX * (1.0 + DAMAGE_POP)));
}

void DuelHudStyle::aim_guide(Canvas& target, Vec2d origin, Vec2d target_point, const Color& tint,
                             double half_width) {
    const Vec2d delta = target_point - origin;
    const double distance = delta.length();
    // A zero, NaN or infinite length gives no direction to divide by, so no arrow is drawn.
    if (!(distance > 0.0) || !std::isfinite(distance)) {
        return;
    }
    const Vec2d direction = delta / distance;
    const Vec2d across = direction.orthogonal();
    const double w = std::isfinite(half_width) ? std::max(12.0, half_width) : DEFAULT_AIM_HALF_WIDTH;
    const Vec2d normal = across * w;
    // The head is a fifth of the arrow up to 100 units, which it reaches at a distance of 500;
    // short arrows thus keep a shaft.
    const double head = std::min(100.0, 0.2 * distance);
    const Vec2d shoulder = target_point - direction * head;

    // The points run up one side, round the tip and back down the other, so their order is the
    // outline. The barbs stand 1.6 times as far out as the shaft.
    const std::array<Vec2d, 7> outline = {origin + normal, shoulder + normal,       shoulder + normal * 1.6,
                                          target_point,    shoulder - normal * 1.6, shoulder - normal,
                                          origin - normal};
    target.draw_polygon(outline, tint.with_alpha(0.13));
    target.draw_polyline(outline, tint.with_alpha(0.85), 3.0, true);
    target.draw_line(origin, shoulder, tint.with_alpha(0.65), 5.0);

    // One chevron every 200 units along the shaft, at most 15, none within 200 of the head.
    const double slots = std::floor((distance - head) / 200.0);
    // The cap comes before the cast, so a huge distance cannot overflow the int. At distance 1000
    // the head is 100, slots is 4, and three chevrons stand at 200, 400 and 600. A short arrow
    // gives 0 or -1, and the loop does not run.
    const int chevrons = static_cast<int>(std::min(16.0, slots)) - 1;
    for (int k = 1; k <= chevrons; ++k) {
        _chevron(target, origin + direction * (k * 200.0), direction, across * (0.6 * w),
                 tint.with_alpha(0.7));
    }
}

void DuelHudStyle::_chevron(Canvas& target, Vec2d tip, Vec2d direction, Vec2d side, const Color& color) {
    const Vec2d back = tip - direction * 24.0;
    target.draw_line(back + side, tip, color, 3.0);
    target.draw_line(back - side, tip, color, 3.0);
}

// The order of the tests is the priority: a dash hides a wind-up, and a wind-up hides a recovery.
// Above 1 the body is long along its direction, below 1 it is squashed.
double DuelHudStyle::body_stretch(bool dashing, double windup, double recovery, bool flash) {
    if (dashing) {
        return 1.3;
    }
    if (windup > 0.0) {
        // Gathering while the wind-up runs, then the snap of the release.
        if (windup > 0.025) {
            return 0.82;
        }
        return flash ? 1.32 : 1.14;
    }
    if (recovery > 0.0) {
        // As recovery runs down from 0.16 the stretch swells from 1.0 to 1.12 at 0.08 and returns
        // to 1.0 at zero, so it meets the resting shape without a jump. Longer recoveries wait at
        // 1.0.
        return 1.0 + 0.12 * std::sin(std::min(recovery / 0.16, 1.0) * PI);
    }
    return 1.0;
}

Transform2D DuelHudStyle::body_basis(Vec2d direction, bool dashing, double windup, double recovery,
                                     bool flash, bool reduced) {
    if (reduced) {
        return {};
    }
    const double stretch = body_stretch(dashing, windup, recovery, flash);
    // A direction that is not finite counts as pointing along x, which keeps NaN out of the
    // matrix.
    const double angle = (std::isfinite(direction.x) && std::isfinite(direction.y))
                             ? std::atan2(direction.y, direction.x)
                             : 0.0;
    const Transform2D turn = Transform2D::rotation(angle);
    const Transform2D back = Transform2D::rotation(-angle);
    // Read from the right: turn the direction onto x, stretch there, turn back. The inverse factor
    // across it keeps the area, as 1.3 * (1 / 1.3) is 1.
    Transform2D basis = turn * Transform2D::scaling({stretch, 1.0 / stretch}) * back;
    basis.origin = {};
    return basis;
}

void DuelHudStyle::cooldown(Canvas& target, Vec2d center, double radius, double remaining, double total,
                            const Color& tint) {
    if (!(remaining > 0.0)) {
        return;
    }
    // A remaining time above the total (or a total of 0) draws a whole ring.
    const double ratio = clamp_finite(remaining / std::max(remaining, total), 0.0, 1.0, 1.0);
    if (radius - 4.0 > 0.0) {
        target.draw_disc(center, radius - 4.0, COOLDOWN_SHADE);
    }
    const double ring = radius - 8.0;
    if (!(ring > 0.0)) {
        return;
    }
    target.draw_ring(center, ring, tint.with_alpha(0.14), 6.0, 64);
    // The step count shrinks with the arc to keep its smoothness even: at 2 of 8 seconds left the
    // ratio is 0.25, giving 17 points over a quarter turn from the top. Two points are the least
    // an arc can have.
    const int points = std::max(2, static_cast<int>(std::ceil(64.0 * ratio)) + 1);
    target.draw_arc(center, ring, -PI / 2.0, -PI / 2.0 + ratio * 2.0 * PI, points, tint, 6.0);
}

std::string DuelHudStyle::health_label(double current_hp, double max_hp) {
    const auto whole = [](double value) {
        // The clamp must precede the cast, since converting an out-of-range double to an integer
        // is undefined. The cast drops the fraction, so 99.9 shows as 99.
        return static_cast<long long>(clamp_finite(value, -LABEL_LIMIT, LABEL_LIMIT, 0.0));
    };
    return "生命 " + std::to_string(whole(current_hp)) + " / " + std::to_string(whole(max_hp));
}

std::string DuelHudStyle::energy_label(double energy, double max_energy) {
    double shown = clamp_finite(energy, -LABEL_LIMIT, LABEL_LIMIT, 0.0);
    if (std::fabs(shown) < 0.05) {
        shown = 0.0;  // never "-0.0"
    }
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.1f", shown);
    return std::string("咒力 ") + buffer + " / " + shortest_decimal(max_energy);
}

std::string DuelHudStyle::shortest_decimal(double value) {
    if (!std::isfinite(value) || value == 0.0) {
        return "0";
    }
    // Fixed notation can need over 300 characters for extreme doubles, so the buffer is far larger
    // than usual values call for.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    if (result.ec != std::errc{}) {
        return "0";
    }
    return std::string(buffer, result.ptr);
}

long long DuelHudStyle::damage_amount(std::string_view text) {
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are removed first: "
    // +250" reads as 250. A number too large for long long reads as 0.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} ? value : 0;
}

// Copies byte by byte, which leaves multi-byte UTF-8 characters whole because '%' cannot occur
// inside one. "×%lld" gives "×" followed by NUMBER_GLYPHS.
std::string DuelHudStyle::pattern_glyphs(std::string_view pattern) {
    static constexpr std::string_view SPEC_CHARS = "-+ #0123456789.lhz";
    std::string glyphs;
    bool numbers = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            glyphs += pattern[i];
        } else if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            glyphs += '%';
            ++i;
        } else {
            // Flags, width, precision and length, then the conversion letter.
            ++i;
            // Stops on the conversion letter, which the for loop's own increment then skips: in
            // "%.1f" this passes ".1" and leaves i on "f". The bounds test covers a pattern that
            // ends in a lone '%'.
            while (i < pattern.size() && SPEC_CHARS.find(pattern[i]) != std::string_view::npos) {
                ++i;
            }
            numbers = true;
        }
    }
    if (numbers) {
        glyphs += NUMBER_GLYPHS;
    }
    return glyphs;
}

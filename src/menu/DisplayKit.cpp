/*
 * Turns a parent, a rectangle and some content into ready-styled child controls. The builders
 * share one pattern: a null parent ends the call with nothing made, otherwise the new control is
 * handed to the parent, which owns it from then on, and the pointer returned is only for further
 * adjustment. Labels and buttons start from the ExtractionUi factory and have parts of their look
 * replaced here, so a change in that factory shows through wherever this code sets nothing of its
 * own.
 */
#include "menu/DisplayKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/FontCatalog.h"
#include "engine/ui/Panel.h"
#include "menu/CircleMaskedArt.h"
#include "menu/EdgeShade.h"
#include "menu/MenuStyle.h"
#include "menu/PolylineControl.h"

namespace {
constexpr Color ACTION_PRIMARY_FILL = Color::hex("deefff");
constexpr Color ACTION_PRIMARY_TEXT = Color::hex("07112c");
constexpr Color ACTION_FILL = Color::hex("0d1630");
constexpr Color ACTION_TEXT = Color::hex("d1ddff");
constexpr double ACTION_RADIUS = 4.0;
constexpr double ACTION_BORDER_WIDTH = 3.0;
constexpr double ACTION_PRIMARY_SHADOW = 12.0;

struct FrameStroke {
    double width;
    double opacity;
};
// A wide faint glow, a middle band and a crisp line on top, in that order.
constexpr FrameStroke FRAME_STROKES[] = {{16.0, 0.13}, {5.0, 0.55}, {1.5, 1.0}};

// Turns NaN and infinity into 0 but lets a negative value through, which is why portrait also
// clamps its width.
double finite_or_zero(double value) {
    return std::isfinite(value) ? value : 0.0;
}
}  // namespace

std::shared_ptr<const Font> DisplayKit::brush_font() {
    return FontCatalog::brush_font();
}

std::shared_ptr<const Font> DisplayKit::display_font() {
    // Built on the first call and shared afterwards. The second basis vector (-0.08, 1) shifts a
    // point sideways by -0.08 of its y, so with y running down, a point 100 px above the baseline
    // moves 8 px to the right.
    static const std::shared_ptr<const Font> font =
        FontCatalog::brush_font()
            ->with_embolden(DISPLAY_EMBOLDEN)
            ->with_transform(Transform2D({1.0, 0.0}, {DISPLAY_SLANT, 1.0}, {}));
    return font;
}

Label* DisplayKit::copy(Control* parent, const std::string& text, const Rect2& rect, double font_size,
                        const Color& color) {
    if (!parent) {
        return nullptr;
    }
    auto* label = parent->add(UI::label(text, font_size, color));
    if (font_size >= DISPLAY_SIZE) {
        label->set_font(display_font());
        label->set_outline_size(DISPLAY_OUTLINE);
        label->set_outline_color(DISPLAY_OUTLINE_COLOR);
        label->set_shadow(DISPLAY_SHADOW_COLOR, DISPLAY_SHADOW_OFFSET);
    }
    // The factory has already turned wrapping on, so the size set here is the width the text wraps
    // to; keep this after the font settings.
    label->set_rect(rect);
    return label;
}

void DisplayKit::_place_art(TextureRect& art, const Rect2& rect, const Color& tint) {
    // Without this the image's own pixel size could hold the control larger than its rectangle;
    // COVER then does the fitting.
    art.set_ignore_texture_size(true);
    art.set_stretch(TextureStretch::COVER);
    art.set_tint(tint);
    art.set_mouse_filter(MouseFilter::IGNORE);
    art.set_rect(rect);
}

TextureRect* DisplayKit::art(Control* parent, TexturePtr texture, const Rect2& rect, const Color& tint) {
    if (!parent) {
        return nullptr;
    }
    auto* art = parent->make_child<TextureRect>(std::move(texture));
    _place_art(*art, rect, tint);
    return art;
}

void DisplayKit::shade(Control* parent, const Rect2& rect, double opacity) {
    if (!parent) {
        return;
    }
    auto* cover = parent->make_child<EdgeShade>();
    cover->set_rect(rect);
    // Opacity is held to 0 to 1, so 1.4 gives 1 and -0.2 gives 0. NaN and infinity give the full
    // shade, the same as the default argument.
    cover->set_opacity(std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 1.0);
}

void DisplayKit::frame(Control* parent, const Rect2& rect, const Color& color) {
    if (!parent) {
        return;
    }
    const double w = finite_or_zero(rect.size.x), h = finite_or_zero(rect.size.y);
    const Vec2d o = rect.position;
    const double c = FRAME_CUT;
    // Eight corners clockwise from the left end of the top edge. For a 200 by 100 rectangle at the
    // origin they run (26, 0), (174, 0), (200, 26), (200, 74), (174, 100), (26, 100), (0, 74), (0,
    // 26), and the closed flag draws the last side.
    const std::vector<Vec2d> octagon = {o + Vec2d{c, 0},     o + Vec2d{w - c, 0}, o + Vec2d{w, c},
                                        o + Vec2d{w, h - c}, o + Vec2d{w - c, h}, o + Vec2d{c, h},
                                        o + Vec2d{0, h - c}, o + Vec2d{0, c}};
    for (const FrameStroke& stroke : FRAME_STROKES) {
        // Each stroke is a child of its own with its own copy of the points, so one frame adds
        // three children to the parent.
        parent->make_child<PolylineControl>(octagon, color.faded(stroke.opacity), stroke.width, true);
    }
}

Button* DisplayKit::action(Control* parent, const std::string& text, const Rect2& rect, bool primary) {
    if (!parent) {
        return nullptr;
    }
    auto* button = parent->add(UI::button(text, ACTION_ACCENT));
    button->set_cursor_shape(CursorShape::POINTING_HAND);
    button->set_font_size(ACTION_FONT_SIZE);
    const StyleBox plate =
        MenuStyle::panel_style(primary ? ACTION_PRIMARY_FILL : ACTION_FILL, ACTION_BORDER, ACTION_RADIUS,
                               ACTION_BORDER_WIDTH, primary ? ACTION_PRIMARY_SHADOW : 0.0);
    // One plate for three states keeps the button flat under the pointer; the factory's press
    // squeeze is what still answers a press. Disabled and focus keep the factory's styles.
    for (const ButtonState state : {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED}) {
        button->set_style(state, plate);
    }
    const Color text_color = primary ? ACTION_PRIMARY_TEXT : ACTION_TEXT;
    for (const ButtonState state :
         {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED, ButtonState::FOCUS}) {
        button->set_font_color(state, text_color);
    }
    button->set_rect(rect);
    return button;
}

TextureRect* DisplayKit::portrait(Control* parent, TexturePtr texture, const Rect2& rect, const Color& accent,
                                  bool selected) {
    if (!parent) {
        return nullptr;
    }
    // The ring's radius and the size of the "?" both derive from this width. At 120 the radius is
    // 60, a full circle on a square, and the "?" is 57 px; from 130 it reaches 62 px and copy
    // switches it to the display font.
    const double width = std::max(0.0, finite_or_zero(rect.size.x));
    auto* ring = parent->make_child<Panel>(
        MenuStyle::panel_style(PORTRAIT_FILL, accent, std::floor(width * 0.5), selected ? 3.0 : 1.0, 0.0));
    ring->set_mouse_filter(MouseFilter::IGNORE);
    ring->set_rect(rect);
    if (!texture) {
        auto* mark = copy(parent, "?", rect, std::floor(width * 0.48), PORTRAIT_MISSING);
        mark->set_alignment(HorizontalAlignment::CENTER, VerticalAlignment::CENTER);
        return nullptr;
    }
    auto* art = parent->make_child<CircleMaskedArt>(std::move(texture));
    // The inset of 4 px on each side is wider than the 3 px border of a selected ring, so the art
    // leaves the ring uncovered; a 120 px portrait has 112 px art.
    _place_art(*art, rect.grown(-PORTRAIT_INSET), Color::white());
    return art;
}

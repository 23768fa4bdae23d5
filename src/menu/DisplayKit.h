// The display kit: text, covering art, edge shading, octagonal frames,
// action buttons and circular portraits, each placed at a literal rectangle
// of the parent's pixels and added to the parent. Full-canvas screens (title,
// mode, selection, arena setup, training, meme brawl), the control settings
// and the technique-duel pad build with it.
//
// Which of the three style kits to use when: MenuStyle for fonts and panel
// styles, and for anything drawn straight onto a canvas (views, pads, the
// HUD); ExtractionUi for labels and buttons that live in containers (columns,
// rows, scroll lists, modal panels), for the entry fade and for insets; this
// kit for what a screen places by hand at a rectangle of its layout table,
// and for anything in the brush display face.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"
#include "menu/ExtractionUi.h"

class DisplayKit {
  public:
    using UI = ExtractionUi;

    // From this size `copy` switches to the brush display font.
    static constexpr double DISPLAY_SIZE = 62.0;
    static constexpr double DISPLAY_EMBOLDEN = 0.6;
    static constexpr double DISPLAY_SLANT = -0.08;
    static constexpr double DISPLAY_OUTLINE = 7.0;
    static constexpr Color DISPLAY_OUTLINE_COLOR = Color::hex("080e29");
    static constexpr Color DISPLAY_SHADOW_COLOR = Color::hex("6550bc");
    static constexpr Vec2d DISPLAY_SHADOW_OFFSET{2.0, 4.0};

    static constexpr double FRAME_CUT = 26.0;
    static constexpr Color ACTION_ACCENT = Color::hex("c5d4ff");
    static constexpr Color ACTION_BORDER = Color::hex("8cb7ff");
    static constexpr double ACTION_FONT_SIZE = 36.0;
    static constexpr double PORTRAIT_INSET = 4.0;
    static constexpr Color PORTRAIT_FILL = Color::hex("0a1227");
    static constexpr Color PORTRAIT_MISSING = Color::hex("8491b1");

    // The brush-calligraphy face, falling back to the UI font for what it lacks.
    static std::shared_ptr<const Font> brush_font();
    // The brush face made bolder and slanted forward, made once.
    static std::shared_ptr<const Font> display_font();

    // A factory label at the rectangle: body face below 36, heading face to 61,
    // and from 62 the display font with a dark outline and a violet shadow.
    static Label* copy(Control* parent, const std::string& text, const Rect2& rect, double font_size,
                       const Color& color);
    // The texture covering the rectangle, aspect kept and overflow cropped, tinted.
    static TextureRect* art(Control* parent, TexturePtr texture, const Rect2& rect,
                            const Color& tint = Color::white());
    // Darkens the left side and the top and bottom bands of the rectangle.
    static void shade(Control* parent, const Rect2& rect, double opacity = 1.0);
    // An outline with 26 px cut corners, as three strokes of falling width.
    static void frame(Control* parent, const Rect2& rect, const Color& color);
    // A factory button at the rectangle in the kit's flat look; primary ones are light with dark text.
    static Button* action(Control* parent, const std::string& text, const Rect2& rect, bool primary = false);
    // A ring with the art masked to a circle inside; without a texture a "?"
    // and nothing returned.
    static TextureRect* portrait(Control* parent, TexturePtr texture, const Rect2& rect, const Color& accent,
                                 bool selected);

  private:
    static void _place_art(TextureRect& art, const Rect2& rect, const Color& tint);
};

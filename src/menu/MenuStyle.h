// The menus' shared look: the UI font and its bold face, and the one factory
// of panel styles that screens, views and pads use. Fonts are made on first
// use and shared for the whole run; nothing here holds per-screen state.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Color.h"
#include "engine/text/Font.h"
#include "engine/text/FontCatalog.h"
#include "engine/ui/StyleBox.h"

class MenuStyle {
  public:
    // The UI font is one sans-serif family covering Simplified Chinese; its
    // weights come from the static weights the font catalogue has.
    static constexpr const char* UI_FONT = FontCatalog::UI_FAMILY;
    // The OpenType tag of the weight axis ("wght", packed big-endian), kept for
    // callers that describe a face by axis value.
    static constexpr uint32_t FONT_WEIGHT_TAG = 2003265652;
    static constexpr int BOLD_WEIGHT = 900;
    static constexpr int HEADING_WEIGHT = 750;
    static constexpr int BODY_WEIGHT = 500;

    // Every panel style keeps these inner margins, whatever its caller.
    static constexpr double PANEL_MARGIN_X = 24.0;
    static constexpr double PANEL_MARGIN_Y = 18.0;
    static constexpr double SHADOW_OPACITY = 0.34;

    // The weight-900 face of buttons, number boxes and drawn text.
    static std::shared_ptr<const Font> get_ui_font_bold();
    // The UI font at an axis weight, mapped to the nearest static weight.
    static std::shared_ptr<const Font> ui_face(int weight);

    // A flat style: fill, one border for all sides, one corner radius, a shadow
    // in the border's colour at opacity 0.34 (the border's own opacity does not
    // count) and the fixed content margins.
    static StyleBox panel_style(const Color& background, const Color& border, double radius = 30.0,
                                double border_width = 5.0, double shadow_size = 18.0);
};

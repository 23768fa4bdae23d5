/*
 * Supplies the shared fonts and builds panel styles from a few colours and sizes, cleaning the
 * sizes on the way in.
 */
#include "menu/MenuStyle.h"

#include <algorithm>
#include <cmath>

namespace {
// Widths and radii come from callers' literals and data; nothing negative or NaN reaches the style.
double non_negative(double value) {
    // A width of -3 becomes 0, and so does infinity, which the maximum alone would let through.
    return std::isfinite(value) ? std::max(0.0, value) : 0.0;
}
}  // namespace

std::shared_ptr<const Font> MenuStyle::get_ui_font_bold() {
    static const std::shared_ptr<const Font> bold = FontCatalog::ui_font(BOLD_WEIGHT);
    return bold;
}

// Asks the catalogue on each call; callers such as ExtractionUi::heading_font keep the result
// themselves.
std::shared_ptr<const Font> MenuStyle::ui_face(int weight) {
    return FontCatalog::ui_font(weight);
}

StyleBox MenuStyle::panel_style(const Color& background, const Color& border, double radius,
                                double border_width, double shadow_size) {
    StyleBox style(background, border, non_negative(border_width), non_negative(radius));
    style.shadow = border.with_alpha(SHADOW_OPACITY);
    style.shadow_size = non_negative(shadow_size);
    style.set_content_margins(PANEL_MARGIN_X, PANEL_MARGIN_Y);
    return style;
}

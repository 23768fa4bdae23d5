/*
 * Builds a shaded, centred panel with a column under a given parent, then lets callers append
 * labels and buttons to that column, passing null through rather than failing.
 */
#include "duel/ui/DuelPanelFrame.h"

#include "menu/ExtractionUi.h"
#include "menu/MenuStyle.h"

DuelPanelFrame::Parts DuelPanelFrame::build(Control* parent) {
    Parts parts;
    // A null parent yields Parts whose three pointers are null, so the column can be handed
    // straight to line or action, which return null in turn.
    if (parent == nullptr) {
        return parts;
    }
    parts.shade = parent->make_child<ColorRect>(SHADE, SHADE_NAME);
    parts.shade->set_rect(SCREEN);
    parts.shade->set_mouse_filter(MouseFilter::IGNORE);

    auto* center = parent->make_child<CenterContainer>("Center");
    center->set_rect(SCREEN);
    center->set_mouse_filter(MouseFilter::IGNORE);

    StyleBox style = MenuStyle::panel_style(FILL, BORDER, RADIUS, BORDER_WIDTH, 0.0);
    style.set_content_margins(MARGIN, MARGIN);
    parts.panel = center->make_child<PanelContainer>(style, PANEL_NAME);
    // Height 0.0 sets no floor of its own, so the content decides how tall the panel grows.
    parts.panel->set_custom_minimum_size({MIN_WIDTH, 0.0});

    parts.column = parts.panel->make_child<VBoxContainer>(COLUMN_NAME);
    parts.column->set_separation(SPACING);
    return parts;
}

Label* DuelPanelFrame::line(BoxContainer* column, const std::string& text, double size, const Color& color) {
    if (column == nullptr) {
        return nullptr;
    }
    return column->add(ExtractionUi::label(text, size, color));
}

Button* DuelPanelFrame::action(BoxContainer* column, const std::string& title, bool primary) {
    if (column == nullptr) {
        return nullptr;
    }
    Button* button = column->add(ExtractionUi::button(title, primary ? PRIMARY_ACCENT : ACTION_ACCENT));
    button->set_custom_minimum_size({0.0, ACTION_MIN_HEIGHT});
    return button;
}

/*
 * Makes labels, buttons and layout containers in one common look and runs their two short
 * animations. The factory methods hand over ownership through a unique_ptr, while the container
 * helpers add to a given parent and return a plain pointer. The press and entry animations each
 * run under a fixed tween name, which lets a new one stop its predecessor on the same control.
 */
#include "menu/ExtractionUi.h"

#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/ProjectSettings.h"
#include "engine/platform/ResourcePaths.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollBar.h"

std::shared_ptr<const Font> ExtractionUi::heading_font() {
    // Looked up once; later calls share the same face, so labels do not ask the catalogue again.
    static const std::shared_ptr<const Font> font = MenuStyle::ui_face(MenuStyle::HEADING_WEIGHT);
    return font;
}

std::shared_ptr<const Font> ExtractionUi::body_font() {
    static const std::shared_ptr<const Font> font = MenuStyle::ui_face(MenuStyle::BODY_WEIGHT);
    return font;
}

std::shared_ptr<const Font> ExtractionUi::label_font(double size) {
    return size >= HEADING_SIZE ? heading_font() : body_font();
}

bool ExtractionUi::reduced_motion() {
    return ProjectSettings::shared().reduced_motion();
}

std::unique_ptr<Label> ExtractionUi::label(const std::string& copy, double size, const Color& color) {
    auto label = std::make_unique<Label>(copy);
    // Wrapping first, so a size given later is the width kept.
    label->set_autowrap(true);
    label->set_font(label_font(size));
    label->set_font_size(size);
    label->set_font_color(color);
    label->set_mouse_filter(MouseFilter::IGNORE);
    return label;
}

std::unique_ptr<Button> ExtractionUi::button(const std::string& copy, const Color& accent) {
    auto button = std::make_unique<Button>(copy);
    button->set_font(MenuStyle::get_ui_font_bold());
    button->set_font_size(BUTTON_FONT_SIZE);
    button->set_custom_minimum_size({0.0, BUTTON_MIN_HEIGHT});
    apply_accent(*button, accent);

    // The listeners keep the raw pointer. It stays valid when the unique_ptr is handed on, because
    // only the ownership moves and not the button.
    press_feedback(button.get());
    return button;
}

void ExtractionUi::press_feedback(Button* button) {
    if (!button) {
        return;
    }
    // The button reports a press when a finger or the mouse goes down, and a
    // let-go on release and also when a scroll or a hide drops the press, so
    // the squeeze never sticks.
    button->listen(button->button_down, [button] { _press(button, PRESS_SCALE); });
    button->listen(button->button_up, [button] {
        if (button->scale() != Vec2d{1.0, 1.0}) {
            _press(button, 1.0);
        }
    });
}

// Replaces the style of all five states, so it can be called again on a button that already has
// another accent. The resting border is the accent at half strength, and hover and press bring it
// to full.
void ExtractionUi::apply_accent(Button& button, const Color& accent) {
    const Color hover_fill = PANEL.lightened(0.08);
    button.set_style(ButtonState::NORMAL,
                     MenuStyle::panel_style(PANEL, accent.faded(0.5), BUTTON_RADIUS, 2, 0));
    button.set_style(ButtonState::HOVER, MenuStyle::panel_style(hover_fill, accent, BUTTON_RADIUS, 2, 0));
    button.set_style(ButtonState::PRESSED, MenuStyle::panel_style(INK, accent, BUTTON_RADIUS, 2, 0));
    button.set_style(ButtonState::DISABLED,
                     MenuStyle::panel_style(INK, DISABLED_BORDER, BUTTON_RADIUS, 1, 0));
    // Focus sets only a border on an empty box, so it adds a gold outline and no fill of its own.
    StyleBox focus = StyleBox::empty();
    focus.border = GOLD;
    focus.border_width = 3.0;
    focus.corner_radius = BUTTON_RADIUS;
    button.set_style(ButtonState::FOCUS, focus);

    button.set_font_color(ButtonState::NORMAL, accent);
    button.set_font_color(ButtonState::HOVER, Color::white());
    button.set_font_color(ButtonState::DISABLED, DISABLED_TEXT);
}

void ExtractionUi::_press(Control* control, double amount) {
    if (!control || reduced_motion() || !std::isfinite(amount)) {
        return;
    }
    // Two tweens on the same scale would pull against each other, so the earlier one ends first.
    // The new one starts from whatever scale was reached.
    control->kill_tween(PRESS_TWEEN);
    // The pivot is taken again for each press because the size may have changed since the last
    // one. A 400 px wide button squeezed to 0.975 is 390 px wide, drawn in by 5 px on each side.
    control->set_pivot_offset(control->size() * 0.5);
    auto tween = control->create_tween(PRESS_TWEEN);
    tween->set_curve(EaseCurve::QUART_OUT);
    tween->tween_property(control, &Control::scale, &Control::set_scale, Vec2d{amount, amount},
                          PRESS_SECONDS);
}

// False outside a tree, where there is no input to ask; reveal then goes on to its fade.
bool ExtractionUi::_accept_or_cancel_held(const Control* control) {
    const SceneTree* tree = control->tree();
    return tree &&
           (tree->input().is_action_held(ACTION_ACCEPT) || tree->input().is_action_held(ACTION_CANCEL));
}

void ExtractionUi::reveal(Control* control) {
    if (!control) {
        return;
    }
    control->show();
    control->kill_tween(ENTRY_TWEEN);
    // Full opacity is set before the early return below: a fade stopped halfway would otherwise
    // leave the control partly transparent when accept or cancel is held.
    control->set_opacity(1.0);
    // Someone holding accept or cancel is moving through screens quickly: no fade.
    if (_accept_or_cancel_held(control)) {
        return;
    }
    control->set_opacity(0.0);
    auto tween = control->create_tween(ENTRY_TWEEN);
    tween->set_curve(EaseCurve::QUART_OUT);
    tween->tween_property(control, &Control::opacity, &Control::set_opacity, 1.0, ENTRY_SECONDS);
}

TexturePtr ExtractionUi::image(const Node& node, std::string_view resource) {
    Renderer* renderer = node.tree() ? node.tree()->renderer() : nullptr;
    if (renderer == nullptr || resource.empty()) {
        return nullptr;
    }
    // The resource name is resolved to a path first, and a name that resolves to none gives null
    // without reaching the renderer.
    const auto path = ResourcePaths().resolve(resource);
    return path ? renderer->load_texture(path->string()) : nullptr;
}

MarginContainer* ExtractionUi::inset(Control* parent, double amount) {
    if (!parent) {
        return nullptr;
    }
    auto* margin = parent->make_child<MarginContainer>();
    margin->set_fill_parent(true);
    // NaN and infinity become 0; a negative amount is passed on as it is.
    margin->set_margin_all(std::isfinite(amount) ? amount : 0.0);
    return margin;
}

VBoxContainer* ExtractionUi::scroll_column(ScrollContainer* scroll, const std::string& name, double spacing) {
    if (!scroll) {
        return nullptr;
    }
    // The scroll area gets one child, the margin, and the column sits inside it; rows belong in
    // the returned column. The margin is named after the column, so "List" gives "ListMargin".
    auto* margin = scroll->make_child<MarginContainer>(name + "Margin");
    margin->set_margins({0.0, 0.0, ScrollBar::THICKNESS + SCROLL_BAR_CLEARANCE, 0.0});
    auto* column = margin->make_child<VBoxContainer>(name);
    column->set_separation(std::isfinite(spacing) ? spacing : 0.0);
    return column;
}

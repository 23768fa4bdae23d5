// The UI factory every screen builds its controls with: labels in two
// weights, buttons with per-state panel styles and a press squeeze, an entry
// fade for panels, and margin insets. Static operations only; the faces it
// uses are made once and shared by every label and button.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "menu/MenuStyle.h"

class ExtractionUi {
  public:
    using Style = MenuStyle;

    static constexpr Color INK = Color::hex("080f20");
    static constexpr Color PANEL = Color::hex("111e33");
    static constexpr Color TEXT = Color::hex("edf5ff");
    static constexpr Color MINT = Color::hex("62f1ca");
    static constexpr Color GOLD = Color::hex("ffd27b");
    static constexpr Color DISABLED_TEXT = Color::hex("66768e");
    static constexpr Color DISABLED_BORDER = Color::hex("263247");

    // Labels from this size up use the heading face, below it the body face.
    static constexpr double HEADING_SIZE = 36.0;
    static constexpr double BUTTON_FONT_SIZE = 28.0;
    static constexpr double BUTTON_MIN_HEIGHT = 84.0;
    static constexpr double BUTTON_RADIUS = 22.0;
    static constexpr double PRESS_SCALE = 0.975;
    static constexpr double PRESS_SECONDS = 0.1;
    static constexpr double ENTRY_SECONDS = 0.18;
    static constexpr const char* PRESS_TWEEN = "press_tween";
    static constexpr const char* ENTRY_TWEEN = "entry_tween";

    static std::shared_ptr<const Font> heading_font();
    static std::shared_ptr<const Font> body_font();
    // The face a label of this size gets.
    static std::shared_ptr<const Font> label_font(double size);

    // A word-wrapping label that lets presses through to what lies under it.
    static std::unique_ptr<Label> label(const std::string& copy, double size = 28.0,
                                        const Color& color = TEXT);
    // A button in the bold face, at least 84 px high, text in `accent`, with the
    // press squeeze (none under reduced motion).
    static std::unique_ptr<Button> button(const std::string& copy, const Color& accent = MINT);
    // Gives a button the factory's per-state styles and text colours for an
    // accent; button() uses it, and screens call it again to re-tint one.
    static void apply_accent(Button& button, const Color& accent);

    // The press squeeze of a factory button, given to a button made otherwise
    // (the roster screen's portraits): squeezed when a finger or the mouse goes
    // down, back to full size on release and whenever the press is dropped.
    static void press_feedback(Button* button);
    // Animates the control's scale about its centre to `amount` over 0.1 s,
    // stopping the previous press animation first. Nothing under reduced
    // motion. The roster screen's portrait buttons borrow it.
    static void _press(Control* control, double amount);
    // Shows the control and fades it in from transparent over 0.18 s, stopping
    // any earlier fade; shown at once while accept or cancel is held.
    static void reveal(Control* control);
    // The image a resource names ("assets/duel/veyl"), loaded by the renderer
    // of the tree `node` is in; null outside a drawing tree or for a missing file.
    static TexturePtr image(const Node& node, std::string_view resource);
    // A margin container filling `parent` with `amount` on every side, already added.
    static MarginContainer* inset(Control* parent, double amount = 30.0);
    // The column of a vertical scroll list, named `name`, with `spacing` between
    // its rows and kept clear of the scroll bar along the right edge; already added.
    static VBoxContainer* scroll_column(ScrollContainer* scroll, const std::string& name, double spacing);
    // The gap between a scroll list's content and its scroll bar.
    static constexpr double SCROLL_BAR_CLEARANCE = 10.0;

    // Whether the accessibility setting asks for still menus.
    static bool reduced_motion();

  private:
    static bool _accept_or_cancel_held(const Control* control);
};

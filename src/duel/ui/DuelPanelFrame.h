// The look the duel scene's panels share: a full-canvas shade and, centred on
// it, a bordered panel with a column inside. The scene's pause, result and
// brief panels are built on it, and so is the music modal, so the two always
// match.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/core/DesignCanvas.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"

class DuelPanelFrame {
  public:
    static constexpr Color SHADE{0.015f, 0.02f, 0.045f, 0.88f};
    static constexpr Color FILL = Color::hex("101a2d");
    static constexpr Color BORDER = Color::hex("829ed1");
    static constexpr double RADIUS = 32.0;
    static constexpr double BORDER_WIDTH = 2.0;
    static constexpr double MIN_WIDTH = 870.0;
    static constexpr double MARGIN = 44.0;
    static constexpr double SPACING = 28.0;
    static constexpr Rect2 SCREEN{{0.0, 0.0}, DesignCanvas::DESIGN_SIZE};
    // The small heading over a panel's title.
    static constexpr const char* HEADING = "TESSARIL · MUSIC";
    static constexpr double HEADING_SIZE = 25.0;
    static constexpr Color HEADING_COLOR = Color::hex("8acbff");
    static constexpr double TITLE_SIZE = 64.0;
    // Action buttons: the primary one in light blue, the rest in grey.
    static constexpr Color PRIMARY_ACCENT = Color::hex("84d8ff");
    static constexpr Color ACTION_ACCENT = Color::hex("b9bdd6");
    static constexpr double ACTION_MIN_HEIGHT = 100.0;

    static constexpr const char* SHADE_NAME = "Shade";
    static constexpr const char* PANEL_NAME = "Panel";
    static constexpr const char* COLUMN_NAME = "Column";

    struct Parts {
        ColorRect* shade = nullptr;
        PanelContainer* panel = nullptr;
        VBoxContainer* column = nullptr;
    };

    // Adds the shade and the centred panel to `parent`, which covers the canvas.
    static Parts build(Control* parent);
    // A word-wrapping factory label appended to the column.
    static Label* line(BoxContainer* column, const std::string& text, double size,
                       const Color& color = Color::hex("edf5ff"));
    // A factory button at least 100 px high appended to the column.
    static Button* action(BoxContainer* column, const std::string& title, bool primary = false);
};

// The modal in which the player picks how the dash is triggered: by a short
// tap on the defence button, or by pushing the stick into its outer ring. A
// full-canvas shade that takes every touch, with a heading, the two choices
// as one exclusive pair, a status line and "完成". A choice is saved at once;
// when the save fails the old choice stays in force and on screen. The pause
// panel, the music modal and the arena's play screen open it with open().
#pragma once

#include <array>
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/core/DesignCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonGroup.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"

class ControlSettings : public ColorRect {
  public:
    static constexpr const char* NODE_NAME = "ControlSettings";
    static constexpr const char* MODE_BUTTON_PREFIX = "DashMode";
    static constexpr const char* DONE_NAME = "ControlsDone";

    static constexpr const char* HEADING = "操作设置";
    static constexpr std::array<const char*, 2> MODE_CAPTIONS{"防御按钮冲刺", "摇杆外圈冲刺"};
    static constexpr const char* CHECK_PREFIX = "✓  ";
    static constexpr const char* SAVE_FAILED = "保存失败，请重试";
    static constexpr const char* DONE = "完成";

    static constexpr Color SHADE{0.02f, 0.03f, 0.07f, 0.97f};
    static constexpr Color STATUS_COLOR = Color::hex("ff859a");
    static constexpr double HEADING_SIZE = 64.0;
    static constexpr double STATUS_SIZE = 28.0;

    // Every rectangle of the modal, in canvas pixels.
    struct Layout {
        static constexpr Rect2 SCREEN{{0.0, 0.0}, DesignCanvas::DESIGN_SIZE};
        static constexpr Rect2 HEADING{90.0, 550.0, 900.0, 100.0};
        static constexpr std::array<Rect2, 2> MODES{Rect2{90.0, 730.0, 900.0, 120.0},
                                                    Rect2{90.0, 900.0, 900.0, 120.0}};
        static constexpr Rect2 STATUS{90.0, 1100.0, 900.0, 70.0};
        static constexpr Rect2 DONE{90.0, 1230.0, 900.0, 110.0};
    };

    // Adds the modal to `parent` unless it already has one; answers the modal
    // now on `parent` (null without a parent).
    static ControlSettings* open(Control* parent);

    ControlSettings();

    Button* mode_button(int mode) const { return _modes[mode == 1 ? 1 : 0]; }
    Button* done_button() const { return _done; }
    Label* status() const { return _status; }

  private:
    void _choose(int mode);
    // Presses the button of the mode in force and marks only its caption.
    void _show_mode();

    std::shared_ptr<ButtonGroup> _group = std::make_shared<ButtonGroup>();
    std::array<Button*, 2> _modes{};
    Button* _done = nullptr;
    Label* _status = nullptr;
};

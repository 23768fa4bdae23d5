// Buttons: states, presses by touch and mouse, toggles and exclusive groups.
#include <gtest/gtest.h>

#include "engine/render/RecordingCanvas.h"
#include "engine/ui/Button.h"
#include "support/ControlsScene.h"

namespace {

// Records what a button emits, with the toggles in order. The connected lambdas hold this, so a
// Counter must stay where it is and outlive anything that can still make the button emit.
struct Counter {
    int presses = 0;
    std::vector<bool> toggles;
    void watch(Button& b) {
        b.pressed.connect([this] { ++presses; });
        b.toggled.connect([this](bool on) { toggles.push_back(on); });
    }
};

TEST(ButtonControl, StateFollowsHoverHoldAndDisable) {
    ControlsScene scene;
    auto* b = scene.add<Button>("开始决战", "Start");
    // The button covers x from 100 to 500 and y from 100 to 220, so (200, 150) is on it and (700,
    // 150) is beside it.
    b->set_rect({100, 100, 400, 120});
    EXPECT_EQ(b->draw_state(), ButtonState::NORMAL);
    scene.mouse_move({200, 150});
    EXPECT_EQ(b->draw_state(), ButtonState::HOVER);
    scene.mouse_button({200, 150}, true);
    EXPECT_EQ(b->draw_state(), ButtonState::PRESSED);
    // Held and dragged off, it no longer looks pressed; back on, it does.
    scene.mouse_move({700, 150}, true);
    EXPECT_EQ(b->draw_state(), ButtonState::NORMAL);
    scene.mouse_move({200, 150}, true);
    EXPECT_EQ(b->draw_state(), ButtonState::PRESSED);
    scene.mouse_button({200, 150}, false);
    // The pointer is still over the button after the release, so it goes back to HOVER and not to
    // NORMAL.
    EXPECT_EQ(b->draw_state(), ButtonState::HOVER);
    b->set_disabled(true);
    // Disabling wins over the pointer, which has not moved off the button.
    EXPECT_EQ(b->draw_state(), ButtonState::DISABLED);
}

TEST(ButtonControl, EachStateDrawsItsOwnStyleAndColour) {
    Button b("继续战斗");
    b.set_rect({0, 0, 300, 100});
    const Color fills[] = {Color::hex("111e33"), Color::hex("243043"), Color::hex("080f20")};
    b.set_style(ButtonState::NORMAL, StyleBox(fills[0], Color::hex("84d8ff"), 2, 22));
    b.set_style(ButtonState::DISABLED, StyleBox(fills[2], Color::hex("263247"), 1, 22));
    b.set_font_color(ButtonState::NORMAL, Color::hex("84d8ff"));
    b.set_font_color(ButtonState::DISABLED, Color::hex("66768e"));
    // Neither HOVER_PRESSED nor FOCUS has been given a style here: the first has the same fill as
    // PRESSED, and the second draws nothing.
    EXPECT_EQ(b.style(ButtonState::HOVER_PRESSED).fill, b.style(ButtonState::PRESSED).fill);
    EXPECT_FALSE(b.style(ButtonState::FOCUS).draws_anything());

    // The button is in no scene, so the test has it record its picture directly instead of waiting
    // for a tree to draw it.
    b.update_picture();
    auto polygons = b.picture().of_kind(DrawKind::POLYGON);
    ASSERT_FALSE(polygons.empty());
    EXPECT_EQ(polygons[0]->color, fills[0]);
    // The style box is drawn first and the text last, so the first polygon shows the fill and the
    // last mesh the font colour.
    EXPECT_EQ(b.picture().of_kind(DrawKind::MESH).back()->vertices[0].color, Color::hex("84d8ff"));

    b.set_disabled(true);
    b.update_picture();
    // Fetched again because the earlier pointers belong to the picture recorded before the button
    // was disabled.
    polygons = b.picture().of_kind(DrawKind::POLYGON);
    EXPECT_EQ(polygons[0]->color, fills[2]);
    EXPECT_EQ(b.picture().of_kind(DrawKind::MESH).back()->vertices[0].color, Color::hex("66768e"));
}

TEST(ButtonControl, FiresOnReleaseInsideOnlyAndOncePerFinger) {
    ControlsScene scene;
    auto* b = scene.add<Button>("再战一场");
    b->set_rect({100, 100, 400, 120});
    Counter count;
    count.watch(*b);
    scene.tap({150, 150});
    EXPECT_EQ(count.presses, 1);
    // Released outside: no press.
    scene.touch(0, {150, 150}, true);
    // (900, 900) is outside the button, so the touch begins on it but ends elsewhere.
    scene.drag(0, {900, 900});
    scene.touch(0, {900, 900}, false);
    EXPECT_EQ(count.presses, 1);
    // A touch the system cancels never fires.
    scene.touch(0, {150, 150}, true);
    // The release is inside the button, so only the last argument, which marks it as cancelled,
    // keeps it from counting as a press.
    scene.touch(0, {150, 150}, false, true);
    EXPECT_EQ(count.presses, 1);
    // The mouse event the platform makes up from a touch is ignored.
    InputEvent fake;
    fake.type = InputType::MOUSE_BUTTON;
    fake.button = MouseButton::LEFT;
    // In every other respect this is a proper left click on the button; without the flag, one tap
    // could count twice, as a touch and as a mouse press.
    fake.from_touch = true;
    fake.position = {150, 150};
    fake.pressed = true;
    scene.tree.push_input(fake);
    fake.pressed = false;
    scene.tree.push_input(fake);
    EXPECT_EQ(count.presses, 1);
    // Disabled: nothing.
    b->set_disabled(true);
    scene.tap({150, 150});
    EXPECT_EQ(count.presses, 1);
}

TEST(ButtonControl, ToggleModeFlipsAndSilentSetEmitsNothing) {
    Button b("静音");
    Counter count;
    count.watch(b);
    b.set_toggle_mode(true);
    // Each click counts as a press and flips the state, so two clicks give on, then off.
    b.click();
    b.click();
    EXPECT_EQ(count.presses, 2);
    EXPECT_EQ(count.toggles, (std::vector<bool>{true, false}));
    b.set_pressed_no_signal(true);
    EXPECT_TRUE(b.is_pressed());
    EXPECT_EQ(count.toggles.size(), 2u);
    // Setting the state from code reports the toggle but is not a press, so presses stays at 2.
    b.set_pressed(false);
    EXPECT_EQ(count.toggles, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(count.presses, 2);
}

TEST(ButtonControl, ExclusiveGroupKeepsOnePressed) {
    auto group = std::make_shared<ButtonGroup>();
    Button a("防御按钮冲刺", "DashMode0"), b("摇杆外圈冲刺", "DashMode1"), c("第三", "C");
    Counter ca, cb;
    ca.watch(a);
    cb.watch(b);
    Button* chosen = nullptr;
    group->pressed.connect([&](Button* which) { chosen = which; });
    for (Button* x : {&a, &b, &c}) {
        // Joining a group is enough to turn toggle mode on; no button here asks for it.
        x->set_button_group(group);
        EXPECT_TRUE(x->is_toggle_mode());
    }
    b.set_pressed_no_signal(true);
    EXPECT_EQ(group->pressed_button(), &b);
    EXPECT_TRUE(cb.toggles.empty());

    // One click has to do four things: press a, release b, report a toggle from each, and pass a
    // to the group's own signal.
    a.click();
    EXPECT_EQ(group->pressed_button(), &a);
    EXPECT_FALSE(b.is_pressed());
    EXPECT_EQ(ca.toggles, (std::vector<bool>{true}));
    EXPECT_EQ(cb.toggles, (std::vector<bool>{false}));
    EXPECT_EQ(chosen, &a);

    // Pressing the pressed one again keeps it pressed but still reports the press.
    a.click();
    EXPECT_TRUE(a.is_pressed());
    EXPECT_EQ(ca.presses, 2);
    // A button outside a group would flip off on this second click. Here the press count rises to
    // 2 while the toggle count stays at 1, since the state did not change.
    EXPECT_EQ(ca.toggles.size(), 1u);

    // A silent switch releases the others silently too.
    c.set_pressed_no_signal(true);
    EXPECT_FALSE(a.is_pressed());
    EXPECT_EQ(ca.toggles.size(), 1u);
    EXPECT_EQ(group->pressed_button(), &c);
}

TEST(ButtonControl, GroupForgetsFreedButtons) {
    auto group = std::make_shared<ButtonGroup>();
    // Held by pointer so that it can be destroyed while the group and b live on.
    auto a = std::make_unique<Button>("甲");
    Button b("乙");
    a->set_button_group(group);
    b.set_button_group(group);
    a->set_pressed(true);
    a.reset();
    EXPECT_EQ(group->buttons().size(), 1u);
    // The pressed button itself was freed, so the group must drop it both from its list and as the
    // current choice, or it would keep a dangling pointer. Pressing b next would then try to
    // release a button that is gone.
    EXPECT_EQ(group->pressed_button(), nullptr);
    b.set_pressed(true);
    EXPECT_EQ(group->pressed_button(), &b);
}

TEST(ButtonControl, MinimumSizeHoldsTextAndMargins) {
    Button b("确认选择  →");
    StyleBox style;
    // The margins count on both sides, 2 * 24 = 48 across and 2 * 18 = 36 down, so with the text
    // the minimum must exceed 160 by 64.
    style.set_content_margins(24, 18);
    b.set_style(ButtonState::NORMAL, style);
    const Vec2d min = b.combined_minimum_size();
    EXPECT_GT(min.x, 48 + 4 * 28.0);
    EXPECT_GT(min.y, 36 + 28.0);
    // The 140 is above what the text and margins need down the button, so the larger value wins.
    b.set_custom_minimum_size({0, 140});
    EXPECT_DOUBLE_EQ(b.combined_minimum_size().y, 140);
}

}  // namespace

// The scroll container: dead zone, drag scrolling, notifications, and the
// button or slider under a drag that became a scroll; the wheel over the list.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StyleBox.h"
#include "engine/ui/VBoxContainer.h"
#include "support/ControlsScene.h"
#include "support/ScrollNoticeListener.h"

namespace {

struct ScrollList {
    explicit ScrollList(ControlsScene& scene, double dead_zone = 14.0) {
        scroll = scene.add<ScrollContainer>("AchievementScroll");
        scroll->set_rect({64, 365, 952, 600});
        scroll->set_horizontal_mode(ScrollMode::DISABLED);
        scroll->set_dead_zone(dead_zone);
        column = scroll->make_child<VBoxContainer>("Column");
        column->set_separation(20);
        for (int i = 0; i < 12; ++i) {
            auto* b =
                column->make_child<Button>("试炼 " + std::to_string(i), "Achievement_" + std::to_string(i));
            b->set_custom_minimum_size({0, 218});
            b->pressed.connect([this, i] { fired.push_back(i); });
        }
        noted = column->make_child<ScrollNoticeListener>("Noted");
        scene.frame();
    }
    ScrollContainer* scroll;
    VBoxContainer* column;
    ScrollNoticeListener* noted;
    std::vector<int> fired;
};

TEST(ScrollControl, ContentFillsTheViewWidthAndScrollsWithinItsLength) {
    ControlsScene scene;
    ScrollList list(scene);
    EXPECT_DOUBLE_EQ(list.column->size().x, 952);
    EXPECT_DOUBLE_EQ(list.column->size().y, 12 * 218 + 12 * 20);
    EXPECT_DOUBLE_EQ(list.scroll->max_scroll().y, list.column->size().y - 600);
    list.scroll->set_v_scroll(1e9);
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), list.scroll->max_scroll().y);
    list.scroll->set_v_scroll(-50);
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 0);
    list.scroll->set_h_scroll(100);
    EXPECT_DOUBLE_EQ(list.scroll->h_scroll(), 0) << "horizontal scrolling is off";
    EXPECT_TRUE(list.scroll->bar(true)->is_visible());
    EXPECT_FALSE(list.scroll->bar(false)->is_visible());
}

TEST(ScrollControl, TapInsideTheDeadZoneScrollsNothingAndFires) {
    ControlsScene scene;
    ScrollList list(scene);
    scene.touch(0, {300, 400}, true);
    scene.drag(0, {305, 410});  // about 11 px, inside the 14 px dead zone
    scene.touch(0, {305, 410}, false);
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 0);
    EXPECT_EQ(list.fired, (std::vector<int>{0}));
    // A tracked press always ends with the scroll-end notice, even when it never scrolled.
    EXPECT_EQ(list.noted->heard, (std::vector<Notification>{Notification::SCROLL_END}));
}

TEST(ScrollControl, DragPastTheDeadZoneScrollsAndCancelsTheButton) {
    ControlsScene scene;
    ScrollList list(scene);
    scene.touch(0, {300, 700}, true);
    scene.drag(0, {300, 690});
    EXPECT_FALSE(list.scroll->is_dragging());
    scene.drag(0, {300, 600});  // 100 px up
    EXPECT_TRUE(list.scroll->is_dragging());
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 100);
    scene.drag(0, {340, 450});  // sideways movement does not count: no horizontal scrolling
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 250);
    scene.touch(0, {340, 450}, false);
    EXPECT_TRUE(list.fired.empty()) << "the button the drag began on must not fire";
    EXPECT_EQ(list.noted->heard,
              (std::vector<Notification>{Notification::SCROLL_BEGIN, Notification::SCROLL_BEGIN,
                                         Notification::SCROLL_END}));
    EXPECT_FALSE(list.scroll->is_tracking());

    // The next tap lands on whatever button is under it now, and fires.
    scene.tap({300, 400});
    ASSERT_EQ(list.fired.size(), 1u);
    EXPECT_EQ(list.fired[0], 1) << "scrolled by 250: the second card lies under y 400";
}

TEST(ScrollControl, MouseDragsOnlyWhenAskedTo) {
    ControlsScene scene;
    ScrollList list(scene);
    scene.mouse_button({300, 700}, true);
    scene.mouse_move({300, 500}, true);
    scene.mouse_button({300, 500}, false);
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 0);
    EXPECT_TRUE(list.fired.empty());  // released off the button it pressed

    list.scroll->set_mouse_drag(true);
    scene.mouse_button({300, 700}, true);
    scene.mouse_move({300, 500}, true);
    scene.mouse_button({300, 500}, false);
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 200);
    EXPECT_TRUE(list.fired.empty());
}

TEST(ScrollControl, SecondFingerAndCancelledTouch) {
    ControlsScene scene;
    ScrollList list(scene);
    scene.touch(0, {300, 700}, true);
    scene.touch(1, {300, 800}, true);  // ignored while the first is tracked
    scene.drag(1, {300, 500});
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 0);
    scene.touch(1, {300, 500}, false);
    // The system takes the first finger away: release consumed, begin then end.
    scene.touch(0, {300, 700}, false, true);
    EXPECT_EQ(list.noted->heard,
              (std::vector<Notification>{Notification::SCROLL_BEGIN, Notification::SCROLL_END}));
    EXPECT_TRUE(list.fired.empty());
}

TEST(ScrollControl, CoveredListDoesNotDrag) {
    ControlsScene scene;
    ScrollList list(scene);
    auto* cover = scene.add<ColorRect>(Color::hex("080f20"), "TrialRecords");
    cover->set_rect({0, 0, 1080, 2340});
    scene.touch(0, {300, 700}, true);
    scene.drag(0, {300, 400});
    scene.touch(0, {300, 400}, false);
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 0);
}

TEST(ScrollControl, TheWheelScrollsTheListOverItsButtonsAndPanelsButNotPastItsEnds) {
    ControlsScene scene;
    ScrollList list(scene);
    auto* panel = list.column->make_child<PanelContainer>(StyleBox(), "Group");
    panel->make_child<Button>("恢复默认", "GroupReset")->set_custom_minimum_size({0, 218});
    scene.frame();
    ASSERT_EQ(panel->mouse_filter(), MouseFilter::STOP);

    scene.wheel({300, 400}, -1.0);  // over the first card's button
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 80.0);
    list.scroll->set_v_scroll(list.scroll->max_scroll().y);
    const double bottom = list.scroll->v_scroll();
    scene.wheel({300, 900}, 1.0);  // over the panel's button at the list's end
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), bottom - 80.0);
    scene.wheel({300, 900}, -5.0);
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), list.scroll->max_scroll().y) << "no further than the end";
    list.scroll->set_v_scroll(0.0);
    scene.wheel({300, 400}, 3.0);
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 0.0);
    EXPECT_TRUE(list.fired.empty()) << "turning the wheel presses nothing";

    // Outside the list the wheel moves nothing.
    scene.wheel({300, 1500}, -1.0);
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 0.0);
}

TEST(ScrollControl, ASwipeThatBeganOnASliderScrollsAndLeavesItsValueWhereItWas) {
    ControlsScene scene;
    ScrollList list(scene);
    auto* slider = list.column->make_child<Slider>("VeylHealthSlider");
    slider->set_custom_minimum_size({0, 86});
    slider->set_range(10, 1000);
    slider->set_value(100);
    std::vector<double> seen;
    slider->value_changed.connect([&](double v) { seen.push_back(v); });
    scene.frame();
    list.scroll->set_v_scroll(list.scroll->max_scroll().y);  // the slider lies at the list's foot
    const double bottom = list.scroll->v_scroll();

    scene.touch(0, {300, 920}, true);
    EXPECT_NE(slider->value(), 100) << "a press moves the value to the finger";
    scene.drag(0, {300, 1000});  // down past the dead zone: a scroll
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), bottom - 80);
    EXPECT_DOUBLE_EQ(slider->value(), 100);
    EXPECT_FALSE(slider->is_dragging());
    scene.touch(0, {300, 1000}, false);
    EXPECT_DOUBLE_EQ(slider->value(), 100);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_DOUBLE_EQ(seen.back(), 100) << "whoever follows the slider hears the value come back";

    // Sliding along the track is no scroll: the value follows the finger and stays.
    list.scroll->set_v_scroll(bottom);
    scene.touch(0, {300, 920}, true);
    scene.drag(0, {600, 925});
    scene.touch(0, {600, 925}, false);
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), bottom);
    EXPECT_GT(slider->value(), 500);
}

TEST(ScrollControl, EnsureVisibleScrollsJustEnough) {
    ControlsScene scene;
    ScrollList list(scene);
    auto* last = list.column->find_child_as<Control>("Achievement_11");
    list.scroll->ensure_control_visible(last);
    // Just far enough: the empty noted control and its spacing below stay out of view.
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), list.scroll->max_scroll().y - 20);
    auto* third = list.column->find_child_as<Control>("Achievement_2");
    list.scroll->ensure_control_visible(third);
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 2 * (218 + 20));
}

}  // namespace

// Number boxes, sliders and progress bars: ranges, steps, typed entry past the maximum, silent sets.
#include <gtest/gtest.h>

#include "engine/ui/ProgressBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpinBox.h"
#include "support/ControlsScene.h"

namespace {

// The value expected after the entry is submitted to a box that holds 100, and whether
// submit_text() takes it.
struct EntryCase {
    const char* typed;
    bool allow_greater;
    double expected;
    bool accepted;
};

// Refused entries leave the 100 in place. 1e999 is too large for a double, so it is refused even
// where values past the maximum are allowed, while 5000 is taken as it stands or cut to 1000.
TEST(SpinBoxControl, TypedEntryIsClampedUnlessTheBoxAllowsMore) {
    for (const auto& c : {EntryCase{"5000", false, 1000, true}, EntryCase{"5000", true, 5000, true},
                          EntryCase{"5000%", true, 5000, true}, EntryCase{" 250 % ", false, 250, true},
                          EntryCase{"3", false, 10, true},     // below the minimum: clamped up
                          EntryCase{"123", false, 120, true},  // snapped to the step of 10
                          EntryCase{"abc", false, 100, false}, EntryCase{"", true, 100, false},
                          EntryCase{"1e999", true, 100, false}}) {
        // A fresh box for each case keeps an earlier entry from passing as the 100 that a refused
        // one must leave.
        SpinBox box;
        box.set_range(10, 1000);
        box.set_step(10);
        box.set_suffix("%");
        box.set_allow_greater(c.allow_greater);
        box.set_value(100);
        EXPECT_EQ(box.submit_text(c.typed), c.accepted) << c.typed;
        EXPECT_DOUBLE_EQ(box.value(), c.expected) << c.typed;
    }
}

TEST(SpinBoxControl, DigitKeysTypeAndEnterCommits) {
    ControlsScene scene;
    auto* box = scene.add<SpinBox>("Custom_health");
    box->set_rect({100, 100, 220, 86});
    box->set_range(10, 1000);
    box->set_step(10);
    box->set_allow_greater(true);
    box->set_suffix("%");
    box->set_value(100);
    std::vector<double> changes;
    box->value_changed.connect([&](double v) { changes.push_back(v); });
    // Key events carry no position, so the box must hold focus before the digits are pushed.
    box->grab_focus();
    for (Key k : {Key::NUM_5, Key::NUM_0, Key::NUM_0, Key::NUM_0}) {
        InputEvent e;
        e.type = InputType::KEY;
        e.key = k;
        e.pressed = true;
        scene.tree.push_input(e);
    }
    EXPECT_TRUE(box->is_editing());
    // The first digit replaces the old 100 instead of extending it. While editing, the text ends
    // in a caret and the suffix is hidden.
    EXPECT_EQ(box->display_text(), "5000|");
    EXPECT_TRUE(changes.empty());
    InputEvent enter;
    enter.type = InputType::KEY;
    enter.key = Key::ENTER;
    enter.pressed = true;
    scene.tree.push_input(enter);
    EXPECT_FALSE(box->is_editing());
    EXPECT_DOUBLE_EQ(box->value(), 5000);
    EXPECT_EQ(box->display_text(), "5000%");
    // A single change is heard, on Enter; the partial values 5, 50 and 500 never reach listeners.
    EXPECT_EQ(changes, (std::vector<double>{5000}));
}

TEST(SpinBoxControl, SilentSetAndDecimalsFollowTheStep) {
    SpinBox box;
    box.set_range(0.01, 0.6);
    box.set_step(0.01);
    box.set_suffix(" 秒");
    int signals = 0;
    box.value_changed.connect([&](double) { ++signals; });
    box.set_value_no_signal(0.25);
    EXPECT_EQ(signals, 0);
    EXPECT_EQ(box.display_text(), "0.25 秒");
    // In doubles this sum is slightly above 0.3. The step of 0.01 rounds it and also sets the two
    // decimals shown, hence 0.30.
    box.set_value(0.1 + 0.2);
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(box.value_text(), "0.30");
    box.set_value(0.3);  // same value: no signal
    EXPECT_EQ(signals, 1);
}

TEST(RangeValues, BoundsNeverCrossAndBadNumbersAreIgnored) {
    Slider s;
    s.set_range(100, 10);  // a maximum below the minimum is raised to it
    EXPECT_DOUBLE_EQ(s.min_value(), 100);
    EXPECT_DOUBLE_EQ(s.max_value(), 100);
    EXPECT_DOUBLE_EQ(s.ratio(), 0.0);  // empty range: no division by zero
    s.set_range(0, 100);
    s.set_value(std::nan(""));
    EXPECT_DOUBLE_EQ(s.value(), 100);  // clamped into the new range earlier, NaN changes nothing
    // A ratio maps linearly onto the range: 0 + 0.25 * (100 - 0) = 25.
    s.set_ratio(0.25);
    EXPECT_DOUBLE_EQ(s.value(), 25);
}

// The grabber's centre travels from x = 116 to 516, half a grabber in from both ends. A press at
// 216 is 100 of 400 px, so 25, and a drag to 416 gives 75.
TEST(SliderControl, PressAndDragMoveTheValue) {
    ControlsScene scene;
    auto* slider = scene.add<Slider>("BattleMusicSlider");
    slider->set_rect({100, 100, 432, 86});  // 400 px of travel with the 32 px plain grabber
    slider->set_range(0, 100);
    std::vector<double> seen;
    slider->value_changed.connect([&](double v) { seen.push_back(v); });
    scene.touch(0, {100 + 16 + 100, 140}, true);
    EXPECT_DOUBLE_EQ(slider->value(), 25);
    scene.drag(0, {100 + 16 + 300, 140});
    EXPECT_DOUBLE_EQ(slider->value(), 75);
    // A finger past the right end still drives the slider, and the value stops at the maximum.
    scene.drag(0, {2000, 140});
    EXPECT_DOUBLE_EQ(slider->value(), 100);
    scene.touch(0, {2000, 140}, false);
    EXPECT_FALSE(slider->is_dragging());
    // Releasing adds no fourth entry, because the value is already 100.
    EXPECT_EQ(seen, (std::vector<double>{25, 75, 100}));
}

TEST(ProgressBarControl, FillFollowsTheValue) {
    ProgressBar bar;
    bar.set_range(0, 12);
    bar.set_value(3);
    bar.set_show_percentage(false);
    bar.set_rect({0, 0, 952, 12});
    EXPECT_DOUBLE_EQ(bar.fill_rect().size.x, 952 * 0.25);
    // 50 lies above the maximum of 12, so the fill stops at the bar's full width.
    bar.set_value(50);
    EXPECT_DOUBLE_EQ(bar.fill_rect().size.x, 952);
}

}  // namespace

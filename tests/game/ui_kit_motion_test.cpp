// Press squeeze and entry fade of the UI factory: timing, one animation per
// control, reduced motion, and the fade skipped while accept or cancel is held.
#include <gtest/gtest.h>

#include "engine/core/Tween.h"
#include "menu/DisplayKit.h"
#include "menu/ExtractionUi.h"
#include "ui_kit_fixture.h"

namespace {

// The raw button pointer is borrowed: the scene's tree owns the button, so it is valid only while
// this struct lives. Tests put their ReducedMotion guard before it, so the setting is in force
// while the button is built and until the scene is gone.
struct PressScene {
    PressScene() {
        button = scene.root->add(ExtractionUi::button("开始决战"));
        button->set_rect({100, 300, 400, 84});
        scene.frame();
    }
    UiKitScene scene;
    Button* button = nullptr;
    // Centre of the rectangle set above: 100 + 400 / 2 = 300 and 300 + 84 / 2 = 342. Change both
    // together, or the touches may miss the button.
    const Vec2d middle{300, 342};
};

TEST(UiKitMotion, PressSqueezesAboutTheCentreAndReleaseRestores) {
    ReducedMotion motion(false);
    PressScene s;
    int fired = 0;
    s.button->pressed.connect([&] { ++fired; });
    s.scene.touch(0, s.middle, true);
    // Half of 400 by 84. With the pivot left in a corner, the button would slide as it shrinks.
    EXPECT_EQ(s.button->pivot_offset(), (Vec2d{200, 42}));
    ASSERT_TRUE(s.button->tween(ExtractionUi::PRESS_TWEEN));
    // Three frames of 1/60 s, which must catch the squeeze part way.
    s.scene.run(0.05);
    EXPECT_LT(s.button->scale().x, 1.0);
    EXPECT_GT(s.button->scale().x, 0.975);
    // 0.07 s rounds up to five frames, so 8/60 = 0.133 s have passed since the touch and the scale
    // must have landed exactly.
    s.scene.run(0.07);
    EXPECT_DOUBLE_EQ(s.button->scale().x, 0.975);
    EXPECT_DOUBLE_EQ(s.button->scale().y, 0.975);

    s.scene.touch(0, s.middle, false);
    // Checked before any further frame: the signal comes with the release and does not wait for
    // the scale to return.
    EXPECT_EQ(fired, 1);
    s.scene.run(0.12);
    EXPECT_DOUBLE_EQ(s.button->scale().x, 1.0);
}

TEST(UiKitMotion, RepeatedPressesKeepOneAnimation) {
    ReducedMotion motion(false);
    PressScene s;
    s.scene.touch(0, s.middle, true);
    s.scene.frame();
    // Kept across the release, so the replaced squeeze can still be asked whether it runs. Both
    // lookups use the same key.
    const auto first = s.button->tween(ExtractionUi::PRESS_TWEEN);
    s.scene.touch(0, s.middle, false);
    const auto second = s.button->tween(ExtractionUi::PRESS_TWEEN);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->is_running()) << "the earlier squeeze was stopped";
    EXPECT_TRUE(second->is_running());
}

TEST(UiKitMotion, APressDroppedWithoutReleaseStillRestoresTheScale) {
    ReducedMotion motion(false);
    PressScene s;
    s.scene.touch(0, s.middle, true);
    s.scene.run(0.12);
    // Without a full squeeze first, the final check for 1.0 would prove nothing.
    ASSERT_DOUBLE_EQ(s.button->scale().x, 0.975);
    s.button->hide();  // drops the press without a release event
    s.scene.run(0.12);
    EXPECT_DOUBLE_EQ(s.button->scale().x, 1.0);
}

TEST(UiKitMotion, ReducedMotionLeavesFactoryAndActionButtonsUnscaled) {
    ReducedMotion motion(true);
    UiKitScene scene;
    Button* factory = scene.root->add(ExtractionUi::button("返回"));
    factory->set_rect({0, 0, 300, 84});
    Button* action = DisplayKit::action(scene.root, "开始对战", {0, 400, 300, 100}, true);
    scene.frame();
    for (Button* b : {factory, action}) {
        const Vec2d at = b->position() + b->size() * 0.5;
        scene.touch(0, at, true);
        // Three frames in, the moment at which the first test sees a normal squeeze below 1.0.
        scene.run(0.05);
        EXPECT_EQ(b->scale(), (Vec2d{1, 1}));
        EXPECT_FALSE(b->tween(ExtractionUi::PRESS_TWEEN));
        scene.touch(0, at, false);
        scene.run(0.12);
        EXPECT_EQ(b->scale(), (Vec2d{1, 1}));
    }
}

TEST(UiKitMotion, RevealFadesTheControlInOverItsEntryTime) {
    ReducedMotion motion(true);  // the entry fade is not a motion effect: it runs anyway
    UiKitScene scene;
    auto* panel = scene.root->make_child<Control>("Panel");
    // Hidden first, so that the visibility seen below can only come from reveal.
    panel->hide();
    ExtractionUi::reveal(panel);
    EXPECT_TRUE(panel->is_visible());
    EXPECT_DOUBLE_EQ(panel->opacity(), 0.0);
    scene.run(0.09);
    EXPECT_GT(panel->opacity(), 0.5) << "eased out: most of the way at half time";
    EXPECT_LT(panel->opacity(), 1.0);
    // Both runs are six frames each, 0.2 s in all, by which time the fade must be complete.
    scene.run(0.1);
    EXPECT_DOUBLE_EQ(panel->opacity(), 1.0);
}

TEST(UiKitMotion, RevealingAgainRestartsFromZeroWithOneFade) {
    UiKitScene scene;
    auto* panel = scene.root->make_child<Control>("Panel");
    ExtractionUi::reveal(panel);
    scene.run(0.1);
    const auto first = panel->tween(ExtractionUi::ENTRY_TWEEN);
    ExtractionUi::reveal(panel);
    EXPECT_DOUBLE_EQ(panel->opacity(), 0.0);
    const auto second = panel->tween(ExtractionUi::ENTRY_TWEEN);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->is_running());
    // This brings the time since the first reveal to 0.2 s, enough to finish that fade. An opacity
    // still below 1 shows that the second one started afresh.
    scene.run(0.1);
    EXPECT_LT(panel->opacity(), 1.0) << "the new fade runs its whole time";
    scene.run(0.1);
    EXPECT_DOUBLE_EQ(panel->opacity(), 1.0);
}

TEST(UiKitMotion, RevealWhileAcceptOrCancelIsHeldShowsAtOnce) {
    for (const Key held : {Key::ENTER, Key::ESCAPE}) {
        UiKitScene scene;
        auto* panel = scene.root->make_child<Control>("Panel");
        ExtractionUi::reveal(panel);
        scene.run(0.05);  // a fade is under way
        scene.key(held, true);
        ExtractionUi::reveal(panel);
        EXPECT_DOUBLE_EQ(panel->opacity(), 1.0);
        EXPECT_FALSE(panel->tween(ExtractionUi::ENTRY_TWEEN)) << "the running fade was stopped";
        // Longer than a whole fade, so a leftover animation would show by pulling the opacity down
        // again.
        scene.run(0.2);
        EXPECT_DOUBLE_EQ(panel->opacity(), 1.0);
        scene.key(held, false);
    }
}

}  // namespace

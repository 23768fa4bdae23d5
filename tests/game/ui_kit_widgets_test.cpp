// The owner-drawn button skin and the drag-scroll container: one skin per
// button, heat and flash, the quiet look, and taps against drags on buttons
// inside a dragged list.
#include <gtest/gtest.h>

#include "engine/ui/VBoxContainer.h"
#include "menu/CursedButtonSkin.h"
#include "menu/DragScrollContainer.h"
#include "menu/ExtractionUi.h"
#include "support/ScrollNoticeListener.h"
#include "ui_kit_fixture.h"

namespace {

// Looks at direct children only and matches by node name, so a skin nested deeper or stored under
// another name would not be counted.
int count_skins(const Button* b) {
    int n = 0;
    for (const Node* c : b->children()) {
        n += c->name() == CursedButtonSkin::NODE_NAME ? 1 : 0;
    }
    return n;
}

// One button at y 500 to 610 and x 100 to 700, so the tap at (400, 555) lands on its exact centre.
// The pressed handler captures this, so a SkinScene has to stay where it was built; copying or
// moving it would leave the handler counting into the old object.
struct SkinScene {
    SkinScene() {
        button = scene.root->make_child<Button>("进入试炼  →");
        button->set_rect({100, 500, 600, 110});
        button->pressed.connect([this] { ++fired; });
    }
    void press() {
        scene.touch(0, {400, 555}, true);
        scene.touch(0, {400, 555}, false);
    }
    UiKitScene scene;
    Button* button = nullptr;
    int fired = 0;
};

TEST(UiKitSkin, ApplyingTwiceKeepsOneSkinAndOneConfirmConnection) {
    ReducedMotion motion(false);
    SkinScene s;
    // The fixture's own counter is already connected to pressed, so the check below compares
    // against this baseline instead of a fixed number. Two applies may add one connection between
    // them; a second one would confirm twice for each press.
    const size_t before = s.button->pressed.connection_count();
    CursedButtonSkin* first = CursedButtonSkin::apply(s.button, Color::hex("83cbff"));
    // The flags after the accent are primary, selected and quiet, as the field checks below show.
    // Primary and selected are both set here, and the expected MAIN_TEXT shows that primary
    // decides the text colour. The next apply sets selected alone and gets ACTIVE_TEXT, and the
    // last one sets neither and gets PLAIN_TEXT, so a repeated apply also clears old flags.
    CursedButtonSkin* second = CursedButtonSkin::apply(s.button, Color::hex("ff829d"), true, true, true);
    EXPECT_EQ(first, second);
    EXPECT_EQ(count_skins(s.button), 1);
    EXPECT_EQ(s.button->pressed.connection_count(), before + 1);
    EXPECT_EQ(second->accent, Color::hex("ff829d"));
    EXPECT_TRUE(second->primary);
    EXPECT_TRUE(second->selected);
    EXPECT_TRUE(second->quiet);
    EXPECT_EQ(s.button->font_color(ButtonState::NORMAL), CursedButtonSkin::MAIN_TEXT);
    CursedButtonSkin::apply(s.button, Color::hex("83cbff"), false, true);
    EXPECT_EQ(s.button->font_color(ButtonState::HOVER), CursedButtonSkin::ACTIVE_TEXT);
    CursedButtonSkin::apply(s.button, Color::hex("83cbff"));
    EXPECT_EQ(s.button->font_color(ButtonState::PRESSED), CursedButtonSkin::PLAIN_TEXT);
    EXPECT_EQ(s.button->font_color(ButtonState::DISABLED), CursedButtonSkin::DISABLED_TEXT);

    // The skin is a child lying over its button, so it must let input pass and draw behind the
    // label. The button's own styles must draw nothing, or they would show together with the
    // skin's plate.
    EXPECT_EQ(first->mouse_filter(), MouseFilter::IGNORE);
    EXPECT_TRUE(first->draws_behind_parent());
    for (const ButtonState st : {ButtonState::NORMAL, ButtonState::HOVER, ButtonState::PRESSED,
                                 ButtonState::FOCUS, ButtonState::DISABLED}) {
        EXPECT_FALSE(s.button->style(st).draws_anything());
    }
    s.scene.frame();
    s.press();
    EXPECT_EQ(s.fired, 1);
    EXPECT_DOUBLE_EQ(first->flash, 1.0) << "one confirm per press";
}

TEST(UiKitSkin, CursorFollowsTheDisabledStateAtApply) {
    SkinScene s;
    s.button->set_disabled(true);
    CursedButtonSkin::apply(s.button, Color::hex("83cbff"));
    EXPECT_EQ(s.button->cursor_shape(), CursorShape::ARROW);
    // Enabling the button is followed by a second apply before the cursor is checked, because the
    // cursor is tied to the state found at apply time.
    s.button->set_disabled(false);
    CursedButtonSkin::apply(s.button, Color::hex("83cbff"));
    EXPECT_EQ(s.button->cursor_shape(), CursorShape::POINTING_HAND);
}

TEST(UiKitSkin, HeatRisesWhileHeldAndFlashDecays) {
    ReducedMotion motion(false);
    SkinScene s;
    CursedButtonSkin* skin = CursedButtonSkin::apply(s.button, Color::hex("83cbff"));
    s.scene.frame();
    // The finger stays down over both frames. Heat gains 12 * 0.05 = 0.6 in the first; the second
    // would reach 1.2 and is capped at 1.
    s.scene.touch(0, {400, 555}, true);
    s.scene.frame(0.05);
    EXPECT_NEAR(skin->heat, 0.6, 1e-9) << "12 per second toward 1";
    s.scene.frame(0.05);
    EXPECT_DOUBLE_EQ(skin->heat, 1.0);
    EXPECT_EQ(skin->size(), s.button->size());
    s.scene.touch(0, {400, 555}, false);
    EXPECT_DOUBLE_EQ(skin->flash, 1.0);
    // The flash loses 0.6 in 0.1 s, a rate of 6 per second. The 0.4 left would be used up in under
    // 0.07 s, so the 0.2 s run below also checks that it stops at zero and does not go negative.
    s.scene.frame(0.1);
    EXPECT_NEAR(skin->flash, 0.4, 1e-9);
    s.scene.run(0.2);
    EXPECT_DOUBLE_EQ(skin->flash, 0.0);
    EXPECT_DOUBLE_EQ(skin->heat, 0.0);
}

TEST(UiKitSkin, DisabledButtonsGiveNoFlash) {
    SkinScene s;
    CursedButtonSkin* skin = CursedButtonSkin::apply(s.button, Color::hex("83cbff"));
    // Disabled after the skin was applied, so the refusal has to come from the button's present
    // state, not from one remembered at apply. The touch, click() and a direct confirm() cover
    // three separate ways to a flash.
    s.button->set_disabled(true);
    s.scene.frame();
    s.press();
    s.button->click();
    skin->confirm();
    EXPECT_DOUBLE_EQ(skin->flash, 0.0);
    EXPECT_EQ(s.fired, 0);
}

TEST(UiKitSkin, ReducedMotionJumpsHeatAndNeverFlashes) {
    ReducedMotion motion(true);
    SkinScene s;
    CursedButtonSkin* skin = CursedButtonSkin::apply(s.button, Color::hex("83cbff"));
    s.scene.frame();
    EXPECT_TRUE(skin->reduced);
    s.scene.touch(0, {400, 555}, true);
    // At the normal rate this step would add only 12 * 0.001 = 0.012, so a full heat of 1 can only
    // come from the jump. The press itself must still fire.
    s.scene.frame(0.001);
    EXPECT_DOUBLE_EQ(skin->heat, 1.0);
    s.scene.touch(0, {400, 555}, false);
    EXPECT_DOUBLE_EQ(skin->flash, 0.0);
    EXPECT_EQ(s.fired, 1);
}

TEST(UiKitSkin, AQuietSkinAtRestIsTranslucentWithoutSheenOrHighlight) {
    SkinScene s;
    CursedButtonSkin* quiet = CursedButtonSkin::apply(s.button, Color::hex("83cbff"), false, false, true);
    s.scene.frame();
    EXPECT_NEAR(quiet->fill_color().a, 0.15, 1e-6);
    // The picture is brought up to date by hand before its draw commands are counted. A plain skin
    // adds a second polygon and a line to the plate, as the other button below shows.
    quiet->update_picture();
    EXPECT_EQ(quiet->picture().count(DrawKind::POLYGON), 1u) << "the plate only";
    EXPECT_EQ(quiet->picture().count(DrawKind::LINE), 0u);

    CursedButtonSkin* loud =
        CursedButtonSkin::apply(s.scene.root->make_child<Button>("开始"), Color::hex("83cbff"));
    loud->button->set_rect({100, 900, 600, 110});
    loud->queue_redraw();
    loud->update_picture();
    EXPECT_EQ(loud->picture().count(DrawKind::POLYGON), 2u) << "plate and sheen";
    EXPECT_EQ(loud->picture().count(DrawKind::LINE), 1u) << "the highlight";
}

TEST(UiKitSkin, PlateCutsTwoCornersAndShrinksWithHeat) {
    // The cut corners are the top left and the bottom right. With a cut of 18 on a 300 by 100
    // plate, the right edge stops at 100 - 18 = 82 and the bottom edge starts at 300 - 18 = 282.
    // The order of the points matters, because the vectors are compared element by element.
    const auto points = CursedButtonSkin::plate_points({0, 0, 300, 100}, 18);
    const std::vector<Vec2d> expected = {{18, 0}, {300, 0}, {300, 82}, {282, 100}, {0, 100}, {0, 18}};
    EXPECT_EQ(points, expected);

    SkinScene s;
    CursedButtonSkin* skin = CursedButtonSkin::apply(s.button, Color::hex("83cbff"), false, true);
    // Heat is written straight to the field and no frame runs afterwards, so it is still exactly 1
    // when the picture is drawn. The redraw is requested by hand for the same reason.
    skin->heat = 1.0;
    skin->queue_redraw();
    skin->update_picture();
    const auto plates = skin->picture().of_kind(DrawKind::POLYGON);
    ASSERT_FALSE(plates.empty());
    // Full heat insets the plate by 2 on every side, so the 110 high button leaves a height of
    // 106. The cut is 0.18 * 106 = 19.08, which puts the first point at x = 21.08.
    EXPECT_NEAR(plates[0]->points.front().x, 2 + 0.18 * 106, 1e-9) << "cut = 0.18 of the shrunk height";
    EXPECT_DOUBLE_EQ(plates[0]->points.front().y, 2);
    EXPECT_EQ(skin->picture().count(DrawKind::LINE), 2u) << "highlight and the selected underline";
}

// Ten rows of 180 with gaps of 20 repeat every 200 px, so at offset 0 row i covers y from 400 +
// 200i to 580 + 200i. A touch at 490 hits row 0 and one at 700 hits row 1. The rows and gaps need
// 1980 px in a view of 800, which leaves ample room for the offsets used below. Handlers capture
// this, so the object must not be copied or moved.
struct DragList {
    DragList() {
        scroll = scene.root->make_child<DragScrollContainer>("RosterScroll");
        scroll->set_rect({40, 400, 1000, 800});
        scroll->set_horizontal_mode(ScrollMode::DISABLED);
        scroll->set_dead_zone(16);
        auto* column = scroll->make_child<VBoxContainer>();
        column->set_separation(20);
        for (int i = 0; i < 10; ++i) {
            Button* b = column->add(ExtractionUi::button("角色 " + std::to_string(i)));
            b->set_custom_minimum_size({0, 180});
            b->pressed.connect([this, i] { fired.push_back(i); });
            buttons.push_back(b);
        }
        listener = column->make_child<ScrollNoticeListener>();
        // The rows need their places before a test can touch them by coordinates.
        scene.frame();
    }
    UiKitScene scene;
    DragScrollContainer* scroll = nullptr;
    std::vector<Button*> buttons;
    ScrollNoticeListener* listener = nullptr;
    std::vector<int> fired;
};

TEST(UiKitDragScroll, ATapInsideTheDeadZoneFiresTheButtonAndScrollsNothing) {
    DragList list;
    list.scene.touch(0, {500, 490}, true);
    list.scene.drag(0, {505, 480});  // 11 px, under the dead zone
    list.scene.touch(0, {505, 480}, false);
    // The braces make a vector holding the single index 0, not an empty one: row 0 fired, and
    // fired once.
    EXPECT_EQ(list.fired, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 0);
    EXPECT_EQ(list.listener->heard, std::vector<Notification>{Notification::SCROLL_END})
        << "no scroll began; letting go still ends the tracking";
}

TEST(UiKitDragScroll, ADragPastTheDeadZoneScrollsAndTheButtonNeverFires) {
    ReducedMotion motion(false);
    DragList list;
    list.scene.touch(0, {500, 700}, true);
    list.scene.run(0.12);
    EXPECT_LT(list.buttons[1]->scale().x, 1.0);
    // Moves 10 px from the press point, still inside the dead zone of 16.
    list.scene.drag(0, {500, 690});
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 0);
    // The offset is the whole distance from the press, 700 - 600 = 100; the dead zone is not
    // subtracted once it has been crossed.
    list.scene.drag(0, {500, 600});
    EXPECT_TRUE(list.scroll->is_dragging());
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 100);
    EXPECT_FALSE(list.buttons[1]->is_held()) << "the press was dropped when scrolling began";
    // The finger has travelled 700 - 450.4 = 249.6 px, which is rounded to 250.
    list.scene.drag(0, {500, 450.4});
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 250) << "whole pixels";
    list.scene.touch(0, {500, 450}, false);
    EXPECT_TRUE(list.fired.empty());
    EXPECT_FALSE(list.scroll->is_tracking());
    ASSERT_GE(list.listener->heard.size(), 2u);
    EXPECT_EQ(list.listener->heard.front(), Notification::SCROLL_BEGIN);
    EXPECT_EQ(list.listener->heard.back(), Notification::SCROLL_END);
    list.scene.run(0.12);
    EXPECT_DOUBLE_EQ(list.buttons[1]->scale().x, 1.0) << "the squeeze lets go with the dropped press";
}

TEST(UiKitDragScroll, TheMouseDragsTheListLikeAFinger) {
    DragList list;
    list.scene.mouse_button({500, 700}, true);
    list.scene.mouse_move({500, 650}, true);
    list.scene.mouse_move({500, 560}, true);
    list.scene.mouse_button({500, 560}, false);
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 140);
    EXPECT_TRUE(list.fired.empty());

    // The list keeps its offset of 140, so this click falls at 700 - 400 + 140 = 440 inside the
    // content, which is row 2 and not row 1. Only the number of presses is checked.
    list.scene.mouse_button({500, 700}, true);
    list.scene.mouse_button({500, 700}, false);
    EXPECT_EQ(list.fired.size(), 1u) << "a click without moving still presses";
}

TEST(UiKitDragScroll, ASecondFingerIsIgnoredWhileOneIsTracked) {
    DragList list;
    list.scene.touch(0, {500, 700}, true);
    list.scene.touch(1, {500, 900}, true);
    // The second finger moves 400 px, far past the dead zone, and the offset must stay at 0. The
    // first finger's 50 px then count in full.
    list.scene.drag(1, {500, 500});
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 0);
    list.scene.drag(0, {500, 650});
    EXPECT_DOUBLE_EQ(list.scroll->v_scroll(), 50);
    list.scene.touch(0, {500, 650}, false);
    list.scene.touch(1, {500, 500}, false);
}

TEST(UiKitDragScroll, ACancelledTouchConsumesTheReleaseAndSendsBeginThenEnd) {
    DragList list;
    list.scene.touch(0, {500, 490}, true);
    // The fourth argument marks the release as cancelled. A plain tap hears only the end notice;
    // here a begin comes first and the button stays silent.
    list.scene.touch(0, {500, 490}, false, true);
    EXPECT_TRUE(list.fired.empty());
    EXPECT_EQ(list.listener->heard,
              (std::vector<Notification>{Notification::SCROLL_BEGIN, Notification::SCROLL_END}));
}

TEST(UiKitDragScroll, HidingOrLosingFocusEndsTheDrag) {
    DragList list;
    list.scene.touch(0, {500, 700}, true);
    list.scene.drag(0, {500, 600});
    ASSERT_TRUE(list.scroll->is_dragging());
    list.scene.tree.notify(Notification::FOCUS_OUT);
    EXPECT_FALSE(list.scroll->is_tracking());
    EXPECT_EQ(list.listener->heard.back(), Notification::SCROLL_END);

    // Finger 0 was never lifted, so a different finger presses here. That it gets tracked shows
    // the lost focus really released the first one.
    list.scene.touch(1, {500, 700}, true);
    ASSERT_TRUE(list.scroll->is_tracking());
    list.scroll->hide();
    EXPECT_FALSE(list.scroll->is_tracking());
}

}  // namespace

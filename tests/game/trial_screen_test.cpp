// The brief and trial screen, driven by node names and taps: the side
// buttons locked and relabelled by trial and free on the duel page, the
// start button's two events, the custom panel storing typed and dragged
// values (clamped, and kept when the panel is opened again), the records
// panel per level, the two pages' texts and the credit's place, and the
// cancel key with each panel open.
#include "trials/ui/TrialScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/ProgressBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpinBox.h"
#include "menu/AuthorCredit.h"
#include "support/TempFolder.h"
#include "trials/TrialCatalog.h"
#include "ui_kit_fixture.h"

namespace {

using Layout = TrialScreen::Layout;

class TrialScreenTest : public ::testing::Test {
  protected:
    // A screen with the given inputs, in the tree; its events are counted.
    TrialScreen& open(bool trials = true, const std::string& selected = "limitless", int level = 0) {
        // The inputs are set before the screen joins the tree, so it builds its pages with them
        // already in place.
        auto made = std::make_unique<TrialScreen>();
        made->trial_enabled = trials;
        made->selected = selected;
        made->trial_difficulty = level;
        screen = scene.root->add(std::move(made));
        // The events are written into the fixture's own lists and counters, which lets a test
        // check both that an event came and that the other one did not.
        screen->listen(screen->start_requested,
                       [this](std::string id, int side, int lvl, TrialTuning tuning) {
                           starts.emplace_back(id, side, lvl, tuning);
                       });
        screen->listen(screen->duel_start_requested, [this] { ++duel_starts; });
        screen->listen(screen->duel_side_changed, [this](int side) { side_changes.push_back(side); });
        screen->listen(screen->back_requested, [this] { ++backs; });
        screen->listen(screen->sound_requested, [this] { ++sounds; });
        // One frame settles the layout. The taps aim at the middle of a control, so they need its
        // final place.
        scene.frame();
        return *screen;
    }
    // A tap in the middle of a control, wherever it sits.
    void tap(const Control* control) {
        // A failed ASSERT returns from tap, so a null control is reported and never followed.
        ASSERT_NE(control, nullptr);
        // A tap on a hidden control would land on whatever is shown there and could pass for the
        // wrong reason.
        ASSERT_TRUE(control->is_visible_in_tree()) << control->name();
        scene.tap_middle(*control);
    }
    void tap_name(const std::string& name) { tap(screen->find_descendant_as<Control>(name)); }
    // The strip scrolled to the card first, as a player drags it into view.
    void tap_card(const std::string& id) {
        // A card outside the visible part of the strip cannot be hit. The frame after the scroll
        // lets the new offset reach the card's place before the tap is aimed.
        screen->find_descendant_as<ScrollContainer>(TrialScreen::SELECTOR_NAME)
            ->ensure_control_visible(screen->card(id));
        scene.frame();
        tap(screen->card(id));
    }
    // Looks for a label first and then for a button. With neither, the marker carries the name
    // into the failed comparison instead of a null being followed.
    std::string text(const std::string& name) const {
        if (const auto* label = screen->find_descendant_as<Label>(name)) {
            return label->text();
        }
        if (const auto* button = screen->find_descendant_as<Button>(name)) {
            return button->text();
        }
        return "<no " + name + ">";
    }
    // Writes one finished run to the achievements file. The tests call it before open, so the
    // screen finds the runs when it loads.
    void record(const std::string& id, double seconds, int level) {
        ASSERT_TRUE(TrialCatalog::record(id, seconds, TrialCatalog::save_path(), level).ok());
    }
    void key(Key k) {
        scene.key(k, true);
        scene.key(k, false);
        scene.frame();
    }
    // Looked up anew on each call, because the boxes belong to the panel and a pointer kept across
    // closing and opening it could be stale.
    SpinBox* box(const std::string& key) const {
        return screen->find_descendant_as<SpinBox>(std::string(TrialScreen::CUSTOM_PREFIX) + key);
    }

    // The order of these members matters. The folder must exist before its path goes into the
    // environment, and both must be ready before a screen asks for the save path. Destruction runs
    // backwards, so the scene goes first and the folder last. Each test thus starts without
    // records and leaves the player's own files alone.
    TempFolder user;
    ScopedEnv user_dir{"TESSARIL_USER_DIR", user.path().string()};
    UiKitScene scene;
    TrialScreen* screen = nullptr;
    std::vector<std::tuple<std::string, int, int, TrialTuning>> starts;
    int duel_starts = 0;
    std::vector<int> side_changes;
    int backs = 0;
    int sounds = 0;
};

}  // namespace

TEST_F(TrialScreenTest, BuildsBothPagesAndTheSharedFrame) {
    TrialScreen& s = open();
    EXPECT_EQ(s.rect(), Layout::SCREEN);
    EXPECT_EQ(s.mouse_filter(), MouseFilter::STOP);
    // Driven by the catalogue, so a new trial is checked for its card, name and least size without
    // a change here.
    for (const TrialEntry& entry : TrialCatalog::ITEMS) {
        Button* card = s.card(std::string(entry.id));
        ASSERT_NE(card, nullptr) << entry.id;
        EXPECT_EQ(card->name(), "Trial_" + std::string(entry.id));
        EXPECT_GE(card->size().x, 430.0);
        EXPECT_GE(card->size().y, 84.0);
    }
    // Levels 0 to 2 are fixed and 3 is the custom one, whose button has a place of its own in the
    // layout.
    for (int level = 0; level < 4; ++level) {
        ASSERT_NE(s.level_button(level), nullptr);
        EXPECT_EQ(s.level_button(level)->name(), "TrialDifficulty" + std::to_string(level));
        EXPECT_EQ(s.level_button(level)->text(), TrialCatalog::difficulty(level).name);
    }
    EXPECT_EQ(s.level_button(1)->rect(), (Rect2{389.0, 1760.0, 302.0, 120.0}));
    EXPECT_EQ(s.level_button(3)->rect(), Layout::CUSTOM_LEVEL);
    EXPECT_EQ(s.side_button(0)->name(), "VeylSelect");
    EXPECT_EQ(s.side_button(1)->rect(), (Rect2{586.0, 434.0, 430.0, 76.0}));
    EXPECT_EQ(s.start_button()->name(), "StartTrial");
    ASSERT_NE(s.duel_column, nullptr);
    EXPECT_EQ(s.duel_column->child_count(), 0u) << "the root fills the duel page's column";
    EXPECT_NE(s.find_descendant(TrialScreen::DESCRIPTION_SCROLL_NAME), nullptr);

    tap_name(TrialScreen::SOUND_NAME);
    EXPECT_EQ(sounds, 1);
    tap(s.back_button());
    EXPECT_EQ(backs, 1);
}

TEST_F(TrialScreenTest, TheStripShowsTheSelectedCard) {
    // The chosen trial is given before the screen is built, so no tap or drag brings its card into
    // view; the screen has to scroll there itself.
    TrialScreen& s = open(true, "challenger");
    scene.frame();
    const auto* strip = s.find_descendant_as<ScrollContainer>(TrialScreen::SELECTOR_NAME);
    const Button* card = s.card("challenger");
    // The card's corner goes to window coordinates and back into the strip's, so the result counts
    // the scroll offset and is measured from the strip's visible left edge.
    const Vec2d left = strip->window_to_local(card->local_to_window({}));
    // A positive offset proves that the strip really had to move; otherwise the two checks below
    // could hold without any scrolling.
    EXPECT_GT(strip->h_scroll(), 0.0);
    EXPECT_GE(left.x, 0.0);
    EXPECT_LE(left.x + card->size().x, strip->size().x);
}

TEST_F(TrialScreenTest, PagesSetTheirTextsLayersAndCreditPlace) {
    TrialScreen& s = open(false);
    // Asked for afresh each time, because changing the page may replace the credit and a kept
    // pointer would then be stale.
    auto credit = [&s] { return s.find_child_as<Control>(AuthorCredit::CREDIT_NAME); };
    ASSERT_NE(credit(), nullptr);
    EXPECT_EQ(s.page_title()->text(), "决战模式");
    EXPECT_EQ(s.start_button()->text(), "进入决战  →");
    EXPECT_DOUBLE_EQ(credit()->position().y, 520.0);
    EXPECT_FALSE(s.trial_content()->is_visible());
    EXPECT_TRUE(s.brief_scroll()->is_visible());
    tap(s.start_button());
    EXPECT_EQ(duel_starts, 1);
    // The one start button has two events, and the page decides which is sent. The duel page must
    // not send the trial's as well.
    EXPECT_TRUE(starts.empty());

    s.set_mode(true);
    EXPECT_TRUE(s.trial_enabled);
    EXPECT_EQ(s.page_title()->text(), "试炼模式");
    EXPECT_EQ(s.start_button()->text(), "进入试炼  →");
    EXPECT_DOUBLE_EQ(credit()->position().y, 2270.0);
    EXPECT_TRUE(s.trial_content()->is_visible());
    EXPECT_FALSE(s.brief_scroll()->is_visible());
    // Counts direct children only, where the credit is placed. Two would mean that the page change
    // added a credit without removing or moving the old one.
    int credits = 0;
    for (const Node* child : s.children()) {
        credits += child->name() == AuthorCredit::CREDIT_NAME ? 1 : 0;
    }
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(s.find_child(AuthorCredit::NOTICE_NAME), nullptr) << "the footer goes without the notice";
}

TEST_F(TrialScreenTest, SideButtonsFollowTheTrialsFixedSide) {
    // This trial fixes no side, so both buttons are free at the start.
    TrialScreen& s = open(true, "fists");
    tap(s.side_button(1));
    EXPECT_EQ(s.side, 1) << "an open trial lets the player pick";
    EXPECT_EQ(s.side_button(1)->text(), "你操控 · 莫拉克");
    EXPECT_EQ(s.side_button(0)->text(), "对手 · 维尔");

    // This trial is fixed to side 1, which is already chosen. The texts therefore stay the same
    // and only the lock is new.
    tap_card("challenger");
    EXPECT_EQ(s.selected, "challenger");
    EXPECT_EQ(s.side, 1);
    EXPECT_EQ(s.side_button(0)->text(), "对手 · 维尔");
    EXPECT_EQ(s.side_button(1)->text(), "你操控 · 莫拉克");
    EXPECT_TRUE(s.side_button(0)->is_disabled());
    EXPECT_TRUE(s.side_button(1)->is_disabled());
    // A disabled button has its own font colour and border, so the tint has to be set for that
    // state too, or the locked side would no longer show who is controlled.
    EXPECT_EQ(s.side_button(1)->font_color(ButtonState::DISABLED), TrialScreen::SIDE_TINTS[1])
        << "a locked button keeps its controlled tint";
    EXPECT_EQ(s.side_button(1)->style(ButtonState::DISABLED).border, TrialScreen::SIDE_TINTS[1]);

    // Fixed to side 0, so the choice of side 1 is overridden, and the tap that follows lands on a
    // disabled button.
    tap_card("limitless");
    EXPECT_EQ(s.side, 0) << "a fixed trial sets the side";
    tap(s.side_button(1));
    EXPECT_EQ(s.side, 0) << "and keeps it";

    // Written directly, since the locked buttons would refuse it. With 1 here, a reset to 0 on
    // choosing the open trial would show.
    s.side = 1;
    tap_card("fists");
    EXPECT_FALSE(s.side_button(0)->is_disabled());
    EXPECT_FALSE(s.side_button(1)->is_disabled());
    EXPECT_EQ(s.side, 1) << "an open trial keeps the side chosen before";
    // The tick marks the selected card alone, so it has moved here from the card checked next.
    EXPECT_EQ(s.card("fists")->text(), "✓ 拳锋相接");
    EXPECT_EQ(s.card("limitless")->text(), "最强的不止澈幕");
}

TEST_F(TrialScreenTest, OnTheDuelPageTheSideButtonsOnlyAsk) {
    // The selected trial is one that fixes the side, which shows that its lock does not reach the
    // duel page.
    TrialScreen& s = open(false, "challenger");
    s.duel_side = 0;
    // Writing duel_side alone changes no text; update_roles puts the new side on the buttons.
    s.update_roles();
    EXPECT_FALSE(s.side_button(0)->is_disabled());
    EXPECT_FALSE(s.side_button(1)->is_disabled());
    EXPECT_EQ(s.side_button(0)->text(), "你操控 · 维尔");
    tap(s.side_button(1));
    EXPECT_EQ(side_changes, std::vector<int>{1});
    EXPECT_EQ(s.duel_side, 0) << "the root switches the side and calls update_roles";
    // Until the owner of the screen answers the event, the button keeps the old role. A switch
    // that is turned down would thus leave no wrong text behind.
    EXPECT_EQ(s.side_button(1)->text(), "对手 · 莫拉克");
    s.duel_side = 1;
    s.update_roles();
    EXPECT_EQ(s.side_button(1)->text(), "你操控 · 莫拉克");
    EXPECT_TRUE(starts.empty());
}

TEST_F(TrialScreenTest, StartSendsTheTrialSideLevelAndACopyOfTheTuning) {
    TrialScreen& s = open(true, "reverse");
    // Only one value is changed, so the test can tell a tuning passed on whole from one rebuilt
    // from the defaults: attack_gap below must still be the default.
    s.trial_custom.health = 2.5;
    tap(s.side_button(1));
    tap(s.start_button());
    ASSERT_EQ(starts.size(), 1u);
    const auto& [id, side, level, tuning] = starts.front();
    EXPECT_EQ(id, "reverse");
    EXPECT_EQ(side, 1);
    EXPECT_EQ(level, 0);
    EXPECT_DOUBLE_EQ(tuning.health, 2.5) << "level 0 still sends the custom tuning";
    EXPECT_DOUBLE_EQ(tuning.attack_gap, TrialCatalog::CUSTOM_DEFAULTS.attack_gap);
    EXPECT_EQ(duel_starts, 0);
}

TEST_F(TrialScreenTest, TheSelectedTrialShowsItsTextsAndRecord) {
    // Two runs of the same trial, the faster one first. The slower run raises the count to 2 but
    // must not replace the best time, and 48.26 is shown as 48.3.
    record("fusion", 48.26, 0);
    record("fusion", 51.0, 0);
    TrialScreen& s = open(true, "fusion");
    EXPECT_EQ(s.heading()->text(), "虚式的答案");
    EXPECT_GE(s.heading()->size().y, 46.0);
    EXPECT_EQ(s.rules()->text(), TrialCatalog::entry("fusion")->rules);
    EXPECT_EQ(s.goal()->text(), "达成条件\r\n" + std::string(TrialCatalog::entry("fusion")->goal));
    EXPECT_EQ(s.record_line()->text(), "◆ 已达成  ·  完成 2 次  ·  最快 48.3 秒");
    // The two marks are independent: the tick in front means selected, the diamond behind means
    // achieved at this level.
    EXPECT_EQ(s.card("fusion")->text(), "✓ 虚式的答案  ◆");
    tap_card("forces");
    EXPECT_EQ(s.record_line()->text(), "未达成 · 首次完成解锁同名成就");
    // Choosing another trial takes the tick away and leaves the diamond.
    EXPECT_EQ(s.card("fusion")->text(), "虚式的答案  ◆");
}

TEST_F(TrialScreenTest, ALevelReloadsItsRecordsAndMarks) {
    // Each record belongs to one level. At level 0 only the first counts, at level 2 only the
    // second, so the diamond has to change cards when the level does.
    record("limitless", 41.7, 0);
    record("fists", 80.0, 2);
    TrialScreen& s = open(true, "limitless");
    EXPECT_EQ(s.card("limitless")->text(), "✓ 最强的不止澈幕  ◆");
    EXPECT_EQ(s.card("fists")->text(), "拳锋相接");

    tap(s.level_button(2));
    EXPECT_EQ(s.trial_difficulty, 2);
    // The selection outlives the change of level: the tick stays while the diamond goes.
    EXPECT_EQ(s.card("limitless")->text(), "✓ 最强的不止澈幕");
    EXPECT_EQ(s.record_line()->text(), "未达成 · 首次完成解锁同名成就");
    EXPECT_EQ(s.card("fists")->text(), "拳锋相接  ◆");
    EXPECT_EQ(s.custom_panel(), nullptr) << "only the custom level opens the panel";
}

TEST_F(TrialScreenTest, TheRecordsPanelCountsAndMarksTheChosenLevel) {
    for (const char* id : {"limitless", "alone", "dead_line"}) {
        record(id, 60.0, 1);
    }
    // A second, faster run of a trial already achieved. It changes the count and best time on that
    // card, but the total stays at 3 because trials are counted, not runs.
    record("alone", 33.34, 1);
    // Achieved at another level, so this trial must show as open in the panel for level 1.
    record("forces", 50.0, 0);
    TrialScreen& s = open(true, "limitless", 1);
    tap(s.records_button());
    Control* panel = s.records_panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "TrialRecords");
    EXPECT_EQ(panel->rect(), Layout::SCREEN);
    EXPECT_EQ(panel->mouse_filter(), MouseFilter::STOP);
    EXPECT_EQ(text("RecordsTitle"), "困难 · 试炼成就");
    EXPECT_EQ(text("RecordsCount"), "已达成 3 / 12 · 本机记录");
    auto* bar = panel->find_descendant_as<ProgressBar>("AchievementProgress");
    ASSERT_NE(bar, nullptr);
    // The bar counts trials directly, 3 of 12, so it needs no conversion to a percentage.
    EXPECT_DOUBLE_EQ(bar->max_value(), 12.0);
    EXPECT_DOUBLE_EQ(bar->value(), 3.0);
    EXPECT_DOUBLE_EQ(bar->size().y, 12.0);

    struct Card {
        const char* id;
        std::string name;
        std::string line;
    };
    // The filled diamond stands for achieved and the hollow one for open. Times have one decimal
    // place even when whole, as in 60.0, and 33.34 becomes 33.3.
    for (const Card& c :
         {Card{"alone", "◆  不借神将", "完成 2 次    ·    最快 33.3 秒"},
          Card{"limitless", "◆  最强的不止澈幕", "完成 1 次    ·    最快 60.0 秒"},
          Card{"forces", "◇  苍引，赫返", "尚未达成"}, Card{"challenger", "◇  你才是挑战者", "尚未达成"}}) {
        Node* card = panel->find_descendant(std::string("Achievement_") + c.id);
        ASSERT_NE(card, nullptr) << c.id;
        EXPECT_EQ(card->find_descendant_as<Label>("Name")->text(), c.name);
        EXPECT_EQ(card->find_descendant_as<Label>("Line")->text(), c.line);
    }
    // Focus moves into the panel on opening and back to the start button on closing, so the
    // keyboard never acts on a control under the cover.
    EXPECT_TRUE(panel->find_descendant_as<Control>("CloseRecords")->has_focus());

    // The panel covers the whole screen and stops touches, so this tap cannot reach the button
    // under it.
    tap(s.records_button());
    EXPECT_EQ(s.records_panel(), panel) << "never opened twice";
    tap_name("CloseRecords");
    EXPECT_EQ(s.records_panel(), nullptr);
    EXPECT_TRUE(s.start_button()->has_focus());
}

TEST_F(TrialScreenTest, WithoutAnAchievementsFileNothingIsAchieved) {
    TrialScreen& s = open(true, "limitless", 0);
    // The fixture's folder is new and nothing was recorded, so loading finds no file. That has to
    // count as an empty list, not as an error.
    EXPECT_TRUE(s.records.empty());
    s.open_records();
    EXPECT_EQ(text("RecordsTitle"), "普通 · 试炼成就");
    EXPECT_EQ(text("RecordsCount"), "已达成 0 / 12 · 本机记录");
    EXPECT_EQ(s.record_line()->text(), "未达成 · 首次完成解锁同名成就");
}

TEST_F(TrialScreenTest, CustomValuesAreStoredClampedAndKeptAcrossThePanel) {
    TrialScreen& s = open(true, "limitless");
    tap(s.level_button(3));
    ASSERT_NE(s.custom_panel(), nullptr);
    EXPECT_EQ(s.custom_panel()->name(), "TrialCustomSettings");
    EXPECT_EQ(s.trial_difficulty, 3);
    // The health box works in percent: a factor of 1.0 in the tuning is shown as 100. The reaction
    // value is shown as it is stored.
    EXPECT_DOUBLE_EQ(box("health")->value(), 100.0);
    EXPECT_DOUBLE_EQ(box("reaction")->value(), 0.22);

    // Typed past the slider's end: the box keeps it inside the range.
    box("health")->type_text("5000");
    // Typing alone only fills the entry; committing it is what sets the value.
    box("health")->commit_entry();
    EXPECT_DOUBLE_EQ(box("health")->value(), 1000.0);
    // 5000 is cut to 1000 in the box, and 1000 percent is stored as the factor 10.0. The tuning
    // must receive the clamped value, not the typed one.
    EXPECT_DOUBLE_EQ(s.trial_custom.health, 10.0);
    box("reaction")->type_text("0.45");
    box("reaction")->commit_entry();
    EXPECT_DOUBLE_EQ(s.trial_custom.reaction, 0.45);

    tap_name("CustomDone");
    EXPECT_EQ(s.custom_panel(), nullptr);
    // Closing the panel leaves the custom level chosen, so the values stay in use.
    EXPECT_EQ(s.trial_difficulty, 3);
    tap(s.level_button(3));
    ASSERT_NE(s.custom_panel(), nullptr);
    EXPECT_DOUBLE_EQ(box("health")->value(), 1000.0) << "the panel shows what was entered before";
    EXPECT_DOUBLE_EQ(box("reaction")->value(), 0.45);
    // Tapped with the panel already open. The count below looks at the screen's children, because
    // custom_panel() alone could not show a second one.
    tap(s.level_button(3));
    int panels = 0;
    for (const Node* child : s.children()) {
        panels += child->name() == "TrialCustomSettings" ? 1 : 0;
    }
    EXPECT_EQ(panels, 1) << "never opened twice";
}

TEST_F(TrialScreenTest, ASliderMoveReachesTheCustomTuning) {
    TrialScreen& s = open(true, "limitless", 3);
    s.open_custom_settings();
    // The slider needs its laid-out size before the tap can be aimed at its end.
    scene.frame();
    auto* slider = s.custom_panel()->find_descendant_as<Slider>("Custom_damageSlider");
    ASSERT_NE(slider, nullptr);
    // A press at the slider's far end drags the value there; the box follows
    // silently, and the tuning must still hear of it.
    scene.tap(slider->local_to_window({slider->size().x - 1.0, slider->size().y * 0.5}));
    scene.frame();
    // The same move is checked in three places: the slider and the box both stand at 1000, and the
    // tuning holds 1000 / 100 = 10.0.
    EXPECT_DOUBLE_EQ(slider->value(), 1000.0);
    EXPECT_DOUBLE_EQ(box("damage")->value(), 1000.0);
    EXPECT_DOUBLE_EQ(s.trial_custom.damage, 10.0);
    tap(s.start_button());
    EXPECT_TRUE(starts.empty()) << "the panel's cover takes the touches";
}

TEST_F(TrialScreenTest, TheCancelKeyClosesRecordsOrGoesBack) {
    TrialScreen& s = open(true, "limitless");
    s.open_records();
    key(Key::ESCAPE);
    EXPECT_EQ(s.records_panel(), nullptr);
    EXPECT_TRUE(s.start_button()->has_focus());
    // The records panel uses up the key, so one press closes the panel without also leaving the
    // screen.
    EXPECT_EQ(backs, 0);

    s.open_custom_settings();
    key(Key::ESCAPE);
    EXPECT_EQ(backs, 1) << "the custom panel does not catch the key";
    EXPECT_NE(s.custom_panel(), nullptr);
    s.close_custom_settings();
    // With no panel open the key simply goes back, which makes the second event.
    key(Key::ESCAPE);
    EXPECT_EQ(backs, 2);
}

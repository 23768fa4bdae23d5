// The roster selection screen, driven by node names and taps: the grid's
// geometry and captions, the two steps with their texts, colours and rings,
// picks from portraits, the random button and the forms page (the prequel
// form through slot 13, kept across screens), name sizes, the details page
// from the fighter's definition (its facts lines, the card copy standing in
// for a missing description, a missing definition), the cancel key, and the
// tables read from the roster.
#include "menu/ArenaSelectScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "arena/ArenaMatch.h"
#include "data/DuelDomainData.h"
#include "menu/AuthorCredit.h"
#include "support/TempFolder.h"
#include "ui_kit_fixture.h"

namespace {

using Screen = ArenaSelectScreen;
using Layout = ArenaSelectScreen::Layout;

// Roster indices, not grid slots: 15 has no portrait of its own and is reached through slot 13.
constexpr int PREQUEL = 15;
constexpr int COMPANION = 13;

// A fighter file with one technique of each kind the facts lines tell apart.
const char* FIGHTER_FILE = R"({
  "id": "duel_veyl", "display_name": "维尔", "contributor": "试笔人",
  "max_health": 5200, "attack": 63.5, "max_energy": 240, "speed": 300.25,
  "passive_description": "  第一条。第二条。\n第三条。  ",
  "passive_parameters": {"clearveil_discount": 0.35},
  "techniques": [
    {"id": "blue", "display_name": "苍", "description": "", "energy_cost": 8, "cooldown": 1.1,
     "windup": 0.18, "recovery": 0.16},
    {"id": "purple", "display_name": "茈", "description": "自带说明。", "energy_cost": 30},
    {"id": "world", "display_name": "长按斩", "energy_cost": 30, "cooldown": 10, "windup": 0.3,
     "recovery": 0.2, "hold_seconds": 0.45},
    {"class": "DuelDomainData", "id": "domain", "display_name": "领域", "energy_cost": 55, "cooldown": 20,
     "windup": 0.8, "recovery": 0.5, "duration": 12},
    {"id": "heal", "display_name": "反转术式", "energy_cost": 20, "upkeep_per_second": 10, "windup": 0.2,
     "duration": 5, "cooldown": 8},
    {"id": "infinity", "display_name": "澈幕", "upkeep_per_second": 1.2, "cooldown": 0}
  ]
})";

// Runs a real screen inside a UiKitScene and records what it signals. The records belong to the
// test, not to the screen, so they add up when a test closes one screen and opens another.
class ArenaSelectTest : public ::testing::Test {
  protected:
    // The chosen form is a static that outlives any screen, so it is reset before and after a
    // test; otherwise results would depend on the order in which tests run.
    ArenaSelectTest() { Screen::_lioren_form = COMPANION; }
    ~ArenaSelectTest() override { Screen::_lioren_form = COMPANION; }

    Screen& open(std::array<int, 2> choices = {0, 1}) {
        auto made = std::make_unique<Screen>();
        // The choices are in place before the screen joins the tree, so what it builds there can
        // already show them.
        made->choices = choices;
        // The scene's tree takes ownership; the member is a plain pointer for the test's use.
        screen = scene.root->add(std::move(made));
        screen->listen(screen->selection_changed, [this](std::array<int, 2> c) { changes.push_back(c); });
        screen->listen(screen->setup_requested, [this] { ++setups; });
        screen->listen(screen->back_requested, [this] { ++backs; });
        screen->listen(screen->sound_requested, [this] { ++sounds; });
        scene.frame();
        return *screen;
    }
    // Frees the screen, as the root does when it shows another.
    void close() {
        screen->queue_free();
        scene.frame();
        // The pointer is cleared because the screen must not be used after this frame; open has to
        // run again before any helper that needs it.
        screen = nullptr;
    }
    void tap(const Control* control) {
        // A failed ASSERT leaves this helper only, not the test that called it, so the test
        // carries on with the tap not made.
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->is_visible_in_tree()) << control->name();
        scene.tap_middle(*control);
    }
    void tap_name(const std::string& name) { tap(screen->find_descendant_as<Control>(name)); }
    // A portrait brought into view first, as a player scrolls to it.
    void tap_slot(int slot) {
        screen->grid_scroll()->ensure_control_visible(screen->portrait_button(slot));
        // The tap aims at the control's middle, so a frame runs first to let the scrolled position
        // take effect.
        scene.frame();
        tap(screen->portrait_button(slot));
    }
    void cancel() {
        // Press and release are both sent so that the key is not left held for later input.
        scene.key(Key::ESCAPE, true);
        scene.key(Key::ESCAPE, false);
        scene.frame();
    }
    Label* label(const std::string& name) const { return screen->find_descendant_as<Label>(name); }
    const StyleBox& plate(int slot) const {
        return screen->portrait_button(slot)->style(ButtonState::NORMAL);
    }

    UiKitScene scene;
    Screen* screen = nullptr;
    std::vector<std::array<int, 2>> changes;
    int setups = 0;
    int backs = 0;
    int sounds = 0;
};

// A data root of its own, holding only the files a test writes.
class ArenaSelectDataTest : public ArenaSelectTest {
  protected:
    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = root.path() / relative;
        // The temporary root starts without data/duel, and an ofstream does not create missing
        // folders.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The order of these two members matters: root_env reads root.path() when it is built, so root
    // must come first. The variable is set before the test body opens a screen, and members go in
    // reverse order, so root_env is destroyed while the folder object still exists.
    TempFolder root;
    ScopedEnv root_env{"TESSARIL_ROOT", root.path().string()};
};

}  // namespace

TEST(ArenaSelectTables, AreReadFromTheRosterTable) {
    for (const RosterEntry& entry : FighterRoster::ENTRIES) {
        EXPECT_EQ(Screen::NAMES[entry.index], entry.display_name);
        EXPECT_EQ(Screen::PORTRAITS[entry.index], entry.portrait);
    }
    // The tables accept any index: below 0 or above 15 they answer with an empty text or null
    // instead of reading past an array.
    EXPECT_EQ(Screen::NAMES[-1], "");
    EXPECT_EQ(Screen::PORTRAITS[16], "");
    EXPECT_EQ(Screen::DEFINITIONS[16], nullptr);
    ASSERT_NE(Screen::DEFINITIONS[0], nullptr);
    EXPECT_EQ(Screen::DEFINITIONS[0]->id, "duel_veyl");
    // This compares pointers, so a second load that produced a new object would fail even with
    // equal contents.
    EXPECT_EQ(Screen::DEFINITIONS[0], Screen::DEFINITIONS[0]) << "loaded once";
    for (const RosterEntry& entry : FighterRoster::ENTRIES) {
        // The cards show each fighter as the ruins fight it, adjustments included.
        const CombatantDefinition& fought =
            *ArenaMatch::shipped_definitions()[static_cast<size_t>(entry.index)];
        ASSERT_NE(Screen::DEFINITIONS[entry.index], nullptr) << entry.id;
        EXPECT_EQ(Screen::DEFINITIONS[entry.index]->max_health, fought.max_health) << entry.id;
        EXPECT_EQ(Screen::DEFINITIONS[entry.index]->attack, fought.attack) << entry.id;
    }

    // Fifteen slots serve sixteen fighters. Slot and index agree from 0 to 14; index 15 maps back
    // to slot 13. The two lookups report failure differently: index_at_slot gives -1, slot_of
    // gives nullopt.
    EXPECT_EQ(Screen::BASE_CHARACTER_COUNT, 15);
    for (int index = 0; index < 15; ++index) {
        EXPECT_EQ(Screen::slot_of(index), index);
        EXPECT_EQ(Screen::index_at_slot(index), index);
    }
    EXPECT_EQ(Screen::slot_of(PREQUEL), COMPANION) << "the prequel form is the second form of slot 13";
    EXPECT_EQ(Screen::index_at_slot(15), -1);
    EXPECT_EQ(Screen::slot_of(16), std::nullopt);

    // The art paths carry no file extension.
    EXPECT_EQ(Screen::hero_art(0), "assets/duel/veyl_card");
    EXPECT_EQ(Screen::hero_art(14), "assets/menu/arena_jaxtel");
    EXPECT_EQ(Screen::hero_art(1), "assets/duel/morrak");
    EXPECT_EQ(Screen::hero_art(PREQUEL), "assets/duel/roster/lioren_prequel");
}

TEST(ArenaSelectTables, EveryFighterHasWellFormedCardCopy) {
    for (int index = 0; index < FighterRoster::COUNT; ++index) {
        const CharacterCopy& copy = Screen::CHARACTER_COPY[static_cast<size_t>(index)];
        const std::string quote(copy.quote), summary(copy.summary);
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(quote.rfind("「", 0), 0u) << index;
        EXPECT_TRUE(quote.ends_with("」")) << index;
        for (std::string_view tag : copy.tags) {
            EXPECT_FALSE(tag.empty()) << index;
        }
        // A summary has exactly two lines: one line feed must be found, no second one may follow,
        // and both halves end in a full stop.
        const size_t line = summary.find('\n');
        ASSERT_NE(line, std::string::npos) << index;
        EXPECT_EQ(summary.find('\n', line + 1), std::string::npos) << index;
        EXPECT_TRUE(summary.substr(0, line).ends_with("。")) << index;
        EXPECT_TRUE(summary.ends_with("。")) << index;
        // The skill texts must be empty exactly for indices above 1, so adding fallbacks to a
        // third fighter fails here.
        EXPECT_EQ(copy.skills.empty(), index > 1) << "only the two fixed fighters carry fallbacks";
    }
    for (const char* key : {"blue", "red", "purple", "super", "domain", "heal"}) {
        EXPECT_FALSE(Screen::CHARACTER_COPY[0].skill(key).empty()) << key;
    }
    for (const char* key : {"dismantle", "cleave", "world", "super", "domain", "heal"}) {
        EXPECT_FALSE(Screen::CHARACTER_COPY[1].skill(key).empty()) << key;
    }
    // Asking for another fighter's skill gives an empty text rather than an error.
    EXPECT_EQ(Screen::CHARACTER_COPY[1].skill("blue"), "");
}

TEST(ArenaSelectFormat, NumbersDropTrailingZeros) {
    struct Case {
        double value;
        const char* shown;
    };
    // Values are rounded to two decimals and then lose trailing zeros and a bare point, so 1.999
    // becomes 2.00 and then "2", while the zeros of 100 stay. A value that rounds to zero loses
    // its minus sign, as -0.001 does, and NaN and infinity show as "0".
    for (const Case& c :
         {Case{1.5, "1.5"}, Case{2.0, "2"}, Case{0.25, "0.25"}, Case{12.3, "12.3"}, Case{100.0, "100"},
          Case{0.5, "0.5"}, Case{0.0, "0"}, Case{5.2, "5.2"}, Case{0.004, "0"}, Case{-0.001, "0"},
          Case{-1.25, "-1.25"}, Case{1.999, "2"}, Case{std::numeric_limits<double>::quiet_NaN(), "0"},
          Case{std::numeric_limits<double>::infinity(), "0"}}) {
        EXPECT_EQ(Screen::_number(c.value), c.shown) << c.value;
    }
}

TEST(ArenaSelectFormat, NameSizesFollowTheNameAndForm) {
    for (int index = 0; index < FighterRoster::COUNT; ++index) {
        // The prequel form's longer name gets the smaller size; all other names share one.
        EXPECT_DOUBLE_EQ(Screen::name_size(index), index == PREQUEL ? 54.0 : 92.0) << index;
    }
}

TEST_F(ArenaSelectTest, TheGridHoldsFifteenPortraitsInFourColumns) {
    Screen& s = open();
    EXPECT_EQ(s.rect(), Layout::SCREEN);
    EXPECT_EQ(s.mouse_filter(), MouseFilter::STOP);
    ScrollContainer* scroll = s.grid_scroll();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->name(), "CharacterScroll");
    EXPECT_EQ(scroll->size(), (Vec2d{984.0, 552.0}));
    EXPECT_EQ(scroll->horizontal_mode(), ScrollMode::DISABLED);
    EXPECT_DOUBLE_EQ(scroll->dead_zone(), 16.0);
    EXPECT_TRUE(scroll->follows_focus());
    const auto* grid = scroll->find_descendant_as<Control>("CharacterGrid");
    ASSERT_NE(grid, nullptr);
    // Fifteen portraits in four columns make four rows. The last row starts at 16 + 3 * 278 = 850
    // and its 244 high cells end at 1094, which leaves 18 below them.
    EXPECT_EQ(grid->size(), (Vec2d{960.0, 1112.0}));

    for (int slot = 0; slot < 15; ++slot) {
        Button* button = s.portrait_button(slot);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->name(), "Character" + std::to_string(slot));
        EXPECT_EQ(button->size(), (Vec2d{180.0, 180.0}));
        EXPECT_EQ(button->mouse_filter(), MouseFilter::PASS);
        const auto* cell = dynamic_cast<const Control*>(button->parent());
        // Column is slot % 4 and row is slot / 4 in whole numbers: slot 6 is column 2, row 1, so
        // it stands at 30 + 480 = 510 across and 16 + 278 = 294 down.
        EXPECT_EQ(cell->position(), (Vec2d{30.0 + 240.0 * (slot % 4), 16.0 + 278.0 * (slot / 4)})) << slot;
        EXPECT_EQ(cell->size(), (Vec2d{180.0, 244.0}));
        EXPECT_EQ(cell->find_child_as<Label>("Name")->text(), Screen::NAMES[slot]);
        // The radius exceeds half of the button's 180 side, which asks for a fully round plate.
        EXPECT_DOUBLE_EQ(plate(slot).corner_radius, 96.0);
    }
    EXPECT_EQ(s.portrait_button(15), nullptr);
    EXPECT_EQ(s.find_descendant("Character15"), nullptr);
    EXPECT_NE(s.find_child(AuthorCredit::CREDIT_NAME), nullptr);
    EXPECT_EQ(s.find_child(AuthorCredit::NOTICE_NAME), nullptr);
    tap_name("SoundButton");
    EXPECT_EQ(sounds, 1);
}

TEST_F(ArenaSelectTest, TheGridScrollsToTheChosenSlot) {
    Screen& s = open({14, 1});
    scene.frame();
    // The last row's cell, 850 to 1094 down the grid, just inside the 552 px view.
    EXPECT_DOUBLE_EQ(s.grid_scroll()->v_scroll(), 1094.0 - 552.0);
    // Scrolled to 542, the view has left the first row's cell, 16 to 260, above it. The smallest
    // move that shows the cell puts its top at the view's top, hence 16 and not 0.
    s.pick(0);
    scene.frame();
    EXPECT_DOUBLE_EQ(s.grid_scroll()->v_scroll(), 16.0) << "just far enough for the first row";
}

TEST_F(ArenaSelectTest, TheTwoStepsShowTheirTextsColoursAndRings) {
    Screen& s = open();
    EXPECT_EQ(s.heading()->text(), "选择我方角色");
    EXPECT_EQ(s.hero_name()->text(), "维尔");
    EXPECT_EQ(s.hero_quote()->text(), Screen::CHARACTER_COPY[0].quote);
    EXPECT_EQ(s.hero_summary()->text(), Screen::CHARACTER_COPY[0].summary);
    EXPECT_EQ(s.confirm_button()->text(), "确认选择  →");
    EXPECT_EQ(s.step_label(0)->text(), "①  选择我方");
    // The current step's label takes its side's colour, blue or red. Steps still to come are
    // 667797, and a step already passed turns 98abc9, as the checks after the first confirm show.
    EXPECT_EQ(s.step_label(0)->font_color(), Screen::BLUE);
    EXPECT_EQ(s.step_label(1)->font_color(), Color::hex("667797"));
    EXPECT_EQ(s.step_label(2)->font_color(), Color::hex("667797"));
    EXPECT_EQ(plate(0).border, Screen::BLUE);
    EXPECT_DOUBLE_EQ(plate(0).border_width, 5.0);
    EXPECT_DOUBLE_EQ(plate(0).shadow_size, 18.0);
    EXPECT_DOUBLE_EQ(plate(1).border_width, 2.0);
    EXPECT_DOUBLE_EQ(plate(1).shadow_size, 0.0);
    // Fighter 0 has no second form, so the forms button is off while the details stay available.
    EXPECT_TRUE(s.forms_button()->is_disabled());
    EXPECT_FALSE(s.details_button()->is_disabled());

    // Confirming means different things by step: in step 0 it moves on to the enemy without a
    // signal, in step 1 it asks the owner for the setup screen.
    tap(s.confirm_button());
    EXPECT_EQ(s.step, 1);
    EXPECT_EQ(setups, 0);
    EXPECT_EQ(s.heading()->text(), "选择敌方角色");
    EXPECT_EQ(s.hero_name()->text(), "莫拉克");
    EXPECT_EQ(s.confirm_button()->text(), "战前调试  →");
    EXPECT_EQ(s.step_label(0)->font_color(), Color::hex("98abc9"));
    EXPECT_EQ(s.step_label(1)->font_color(), Screen::RED);
    EXPECT_EQ(s.step_label(2)->font_color(), Color::hex("667797")) << "the third step is never current here";
    EXPECT_EQ(plate(1).border, Screen::RED);
    // The ring marks the current step's choice alone: fighter 0 is still chosen for the first side
    // but loses the thick border.
    EXPECT_DOUBLE_EQ(plate(0).border_width, 2.0);

    tap(s.confirm_button());
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(s.step, 1) << "the step stays while the root moves on";

    // Back undoes one step at a time. From step 1 it returns to step 0 inside the screen, and only
    // from step 0 does it signal the owner.
    tap_name("BackButton");
    EXPECT_EQ(s.step, 0);
    EXPECT_EQ(backs, 0);
    tap_name("BackButton");
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(changes.empty()) << "steps and back pick nothing";
}

TEST_F(ArenaSelectTest, PicksFillTheCurrentStepAndMaySendTheSameFighterTwice) {
    Screen& s = open();
    tap_slot(7);
    EXPECT_EQ(s.choices, (std::array<int, 2>{7, 1}));
    EXPECT_EQ(s.hero_name()->text(), "布伦尼");
    EXPECT_EQ(plate(7).border, Screen::BLUE);
    EXPECT_DOUBLE_EQ(plate(0).border_width, 2.0);
    // Called directly to reach the enemy step, so that the next picks fill choices[1] and leave
    // choices[0] at 7.
    s._confirm_choice();
    tap_slot(7);
    EXPECT_EQ(s.choices, (std::array<int, 2>{7, 7})) << "both sides may hold one fighter";
    tap_slot(7);
    ASSERT_EQ(changes.size(), 3u) << "picking the chosen fighter again still reports";
    EXPECT_EQ(changes.back(), (std::array<int, 2>{7, 7}));

    // The seed makes the roll repeatable. The checks ask only for a valid roster index, not for a
    // different fighter, since a roll may land on the one already chosen.
    s.dice.set_seed(99);
    tap_name("RandomButton");
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_GE(s.choices[1], 0);
    EXPECT_LT(s.choices[1], FighterRoster::COUNT);
    EXPECT_EQ(s.choices[0], 7);
}

TEST_F(ArenaSelectTest, ThePrequelFormIsChosenOnTheFormsPageAndKeptAcrossScreens) {
    Screen& s = open({13, 1});
    EXPECT_FALSE(s.forms_button()->is_disabled());
    tap(s.forms_button());
    ASSERT_TRUE(s.page_open());
    EXPECT_EQ(s.details_layer()->name(), "CharacterForms");
    auto* chosen = s.find_descendant_as<Button>("SelectForm13");
    auto* other = s.find_descendant_as<Button>("SelectForm15");
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(chosen->text(), "已选择");
    EXPECT_EQ(other->text(), "选择形态");
    EXPECT_FALSE(s.portrait_button(0)->is_visible_in_tree()) << "the screen under the page is hidden";

    // One tap does four things: it closes the page, stores the form in the shared static, puts it
    // into the current side's choice and reports a single change.
    tap(other);
    EXPECT_FALSE(s.page_open());
    EXPECT_EQ(Screen::_lioren_form, PREQUEL);
    EXPECT_EQ(s.choices[0], PREQUEL);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(s.details_button()->has_focus());
    EXPECT_TRUE(s.portrait_button(0)->is_visible_in_tree());

    // Slot 13 now stands for the prequel form; its caption stays the first form's name.
    tap_slot(0);
    tap_slot(COMPANION);
    EXPECT_EQ(s.choices[0], PREQUEL);
    EXPECT_EQ(s.hero_name()->text(), "利奥伦（前传卷）");
    EXPECT_DOUBLE_EQ(s.hero_name()->font_size(), 54.0);
    EXPECT_EQ(s.hero_name()->font(), DisplayKit::display_font()) << "the brush face stays";
    EXPECT_EQ(plate(COMPANION).border, Screen::BLUE);
    EXPECT_EQ(s.portrait_button(COMPANION)->parent()->find_child_as<Label>("Name")->text(), "利奥伦");
    ASSERT_NE(Screen::DEFINITIONS[PREQUEL], nullptr);
    EXPECT_EQ(s.hero_summary()->text(), std::string(Screen::CHARACTER_COPY[PREQUEL].summary) + "\n投稿人：" +
                                            Screen::DEFINITIONS[PREQUEL]->contributor)
        << "the form's summary names its contributor";

    // A later visit starts at step 0 and keeps the form.
    close();
    // This is a new object with its own step and choices, so the form can have come only from the
    // static.
    Screen& again = open({0, 1});
    again.pick(COMPANION);
    EXPECT_EQ(again.choices[0], PREQUEL);
    // The page also opens while the choice is 15, since both forms share it; choosing 13 there is
    // the way back to the first form.
    again._open_forms();
    tap_name("SelectForm13");
    EXPECT_EQ(Screen::_lioren_form, COMPANION);
    again.pick(COMPANION);
    EXPECT_EQ(again.choices[0], COMPANION);
}

TEST_F(ArenaSelectTest, ARandomPickOfEitherFormFollowsTheSharedSlot) {
    Screen& s = open();
    // A pick of 15 also switches the stored form to the prequel.
    s.pick(PREQUEL);  // what the random button does when it rolls 15
    EXPECT_EQ(s.choices[0], PREQUEL);
    EXPECT_EQ(Screen::_lioren_form, PREQUEL);
    // A pick of 13 does not switch it back: it is treated as the shared slot and resolves to the
    // stored form, 15.
    s.pick(COMPANION);  // and when it rolls 13
    EXPECT_EQ(s.choices[0], PREQUEL);
    s.pick(16);
    EXPECT_EQ(s.choices[0], PREQUEL) << "an index outside the roster picks nothing";
    // Two picks were reported; the refused index 16 sent no signal.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ArenaSelectTest, TheFormsPageOpensOnlyForTheCompanion) {
    Screen& s = open({4, 1});
    // This goes past the disabled button, so the refusal must come from the method itself.
    s._open_forms();
    EXPECT_FALSE(s.page_open());
    cancel();
    EXPECT_EQ(backs, 0) << "without a page the screen takes no keys";
}

TEST_F(ArenaSelectTest, TheDetailsPageShowsTheFighterOfTheCurrentStep) {
    Screen& s = open({0, 1});
    // The page describes the fighter of the current step, so moving to step 1 makes it show
    // choices[1], Morrak, and not choices[0].
    s._confirm_choice();
    tap(s.details_button());
    ASSERT_TRUE(s.page_open());
    EXPECT_EQ(s.details_layer()->name(), "CharacterDetails");
    EXPECT_EQ(s.details_layer()->mouse_filter(), MouseFilter::STOP);
    EXPECT_EQ(label("DetailsTitle")->text(), "莫拉克");
    EXPECT_DOUBLE_EQ(label("DetailsTitle")->font_size(), 88.0);
    const CombatantDefinition* morrak = Screen::DEFINITIONS[1];
    ASSERT_NE(morrak, nullptr);
    EXPECT_EQ(label("DetailsStats")->text(), Screen::stats(*morrak));
    EXPECT_NE(label("SkillFacts_dismantle"), nullptr);
    // Focus moves into the page and the buttons beneath stop taking it, so keys cannot work the
    // covered screen; closing restores both the focus mode and the focus.
    EXPECT_TRUE(s.find_descendant_as<Control>("CloseDetails")->has_focus());
    EXPECT_EQ(s.details_button()->focus_mode(), FocusMode::NONE) << "the screen's buttons give up focus";

    // A second request while the page is up must not stack another page, which the count of
    // children by name checks.
    s._open_details();
    int pages = 0;
    for (const Node* child : s.children()) {
        pages += child->name() == "CharacterDetails" ? 1 : 0;
    }
    EXPECT_EQ(pages, 1);
    // With a page open the cancel key closes that page and goes no further.
    cancel();
    EXPECT_FALSE(s.page_open());
    EXPECT_EQ(s.details_button()->focus_mode(), FocusMode::ALL);
    EXPECT_TRUE(s.details_button()->has_focus());
}

TEST_F(ArenaSelectDataTest, TheDetailsPageReadsTheDefinition) {
    // Written before the screen opens, because definitions are loaded once and a later file would
    // come too late.
    write("data/duel/veyl.json", FIGHTER_FILE);
    Screen& s = open({0, 1});
    s._open_details();
    ASSERT_TRUE(s.page_open());
    // The file holds no tags; these come from the card copy.
    EXPECT_EQ(label("Tags")->text(), "苍赫合流 · 澈幕常驻 · 寂穹域");
    EXPECT_EQ(label("Contributor")->text(), "投稿人：试笔人");
    EXPECT_EQ(label("DetailsStats")->text(), "生命  5200       攻击  63.5\n咒力  240       移速  300.25");
    EXPECT_DOUBLE_EQ(label("DetailsStats")->line_spacing(), 12.0);
    // Outer spaces are trimmed and each full stop ends a line. The line feed already in the file
    // after the second sentence does not add a blank line.
    EXPECT_EQ(label("Mechanics")->text(), "第一条。\n第二条。\n第三条。");

    // The card copy stands in for a technique without a description of its own.
    const Node* blue = s.find_descendant("Technique_blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->find_child("Lines")->find_child_as<Label>("Description")->text(),
              Screen::CHARACTER_COPY[0].skill("blue"));
    EXPECT_EQ(s.find_descendant("Technique_purple")->find_descendant_as<Label>("Description")->text(),
              "自带说明。");
    EXPECT_EQ(s.find_descendant("Technique_world")->find_descendant_as<Label>("Description"), nullptr)
        << "no description and no fallback: only the name and facts";

    struct Facts {
        const char* id;
        const char* lines;
    };
    // Costs are shown after the fighter's clearveil_discount of 0.35, so they are multiplied by
    // 0.65: blue 8 to 5.2, world 30 to 19.5, domain 55 to 35.75. Upkeep is cut the same way, 10 to
    // 6.5 and 1.2 to 0.78, while cooldowns and times stay as written. The hold line appears for
    // world, which has hold_seconds.
    for (const Facts& f : {
             Facts{"blue", "最终消耗 5.2 咒力  ·  冷却 1.1 秒\n前摇 0.18 秒  ·  后摇 0.16 秒"},
             Facts{"purple", "苍赫碰撞触发，不额外扣除合流咒力。"},
             Facts{"world",
                   "最终消耗 19.5 咒力  ·  冷却 10 秒\n前摇 0.3 秒  ·  后摇 0.2 秒\n长按触发 0.45 秒"},
             Facts{"domain",
                   "最终消耗 35.75 咒力  ·  冷却 20 秒\n前摇 0.8 秒  ·  后摇 0.5 秒\n"
                   "领域持续 12 秒；领域恢复须等待，不能耗血跳过。"},
             Facts{"heal",
                   "每秒 6.5 咒力 · 恢复最大生命5%\n前摇 0.2 秒 · 最多 5 秒 · 结束后冷却 8 秒\n"
                   "治疗期间伤害降低40%（消耗已计入角色减免）"},
             Facts{"infinity", "常驻维持：每秒 0.78 咒力（已计入澄瞳减免）"},
         }) {
        Label* facts = label(std::string("SkillFacts_") + f.id);
        ASSERT_NE(facts, nullptr) << f.id;
        EXPECT_EQ(facts->text(), f.lines) << f.id;
    }
}

TEST(ArenaSelectFormat, OnlyTheFirstFixedFightersPurpleIsTheFusionLine) {
    // A default fighter has no discount, so 30 stays 30 in the ordinary line below.
    CombatantDefinition fighter;
    DuelTechniqueData purple;
    purple.id = "purple";
    purple.energy_cost = 30.0;
    purple.cooldown = 12.0;
    EXPECT_EQ(Screen::facts(fighter, purple, 0), "苍赫碰撞触发，不额外扣除合流咒力。");
    // The same technique on fighter 4 gets the ordinary cost line, so the fusion text depends on
    // the fighter's index as well as on the id.
    EXPECT_EQ(Screen::facts(fighter, purple, 4), "最终消耗 30 咒力  ·  冷却 12 秒\n前摇 0 秒  ·  后摇 0 秒");
    // An upkeep wins over every other line but the heal's.
    purple.upkeep_per_second = 2.0;
    EXPECT_EQ(Screen::facts(fighter, purple, 0), "常驻维持：每秒 2 咒力（已计入澄瞳减免）");
}

TEST_F(ArenaSelectDataTest, AMissingDefinitionShowsTheCardWithoutFacts) {
    Screen& s = open({5, 1});
    // No file was written into this test's own root, so the lookup gives null; name and quote
    // still appear because they come from the built-in tables.
    EXPECT_EQ(Screen::DEFINITIONS[5], nullptr);
    EXPECT_EQ(s.hero_name()->text(), "凯丝琳");
    EXPECT_EQ(s.hero_quote()->text(), Screen::CHARACTER_COPY[5].quote);
    s._open_details();
    ASSERT_TRUE(s.page_open());
    EXPECT_EQ(label("DetailsTitle")->text(), "凯丝琳");
    EXPECT_NE(label("Tags"), nullptr);
    // Without a definition the labels for stats and contributor are not created at all, rather
    // than left empty.
    EXPECT_EQ(label("DetailsStats"), nullptr);
    EXPECT_EQ(label("Contributor"), nullptr);
    EXPECT_NE(label("Closing"), nullptr);

    // The prequel form's summary still names a contributor line, empty without a file.
    s.pick(PREQUEL);
    EXPECT_TRUE(s.hero_summary()->text().ends_with("\n投稿人："));
}

TEST_F(ArenaSelectDataTest, TheFormsPageNamesContributorsThatExist) {
    write("data/duel/lioren_prequel.json", R"({"id": "lioren_prequel", "contributor": "旧卷抄录人"})");
    write("data/duel/lioren.json", R"({"id": "lioren", "contributor": ""})");
    // Opens with 15 as the choice while the stored form is still 13, so the page has to mark the
    // chosen form from the choice and not from the static.
    Screen& s = open({15, 1});
    EXPECT_EQ(s.hero_summary()->text(),
              std::string(Screen::CHARACTER_COPY[15].summary) + "\n投稿人：旧卷抄录人");
    s._open_forms();
    EXPECT_EQ(label("FormContributor15")->text(), "投稿人：旧卷抄录人");
    // An empty contributor in the file gets no label on this page, unlike the prequel's summary,
    // which keeps its line even when the name is empty.
    EXPECT_EQ(label("FormContributor13"), nullptr);
    EXPECT_EQ(s.find_descendant_as<Button>("SelectForm15")->text(), "已选择");
    tap_name("CloseForms");
    EXPECT_FALSE(s.page_open());
    EXPECT_EQ(Screen::_lioren_form, COMPANION) << "closing without a choice changes nothing";
    EXPECT_TRUE(changes.empty());
}

// The battle recap: its number and duration formats, shares against a side
// with no damage, a row with no hits, the outcome line and the title button,
// the player's side first, row tints and order, rows kept open across tabs,
// the slot-machine fighter's figures, the chant badge on three lines, the
// title picker and the cancel key.
#include "results/ui/BattleRecap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ProgressBar.h"
#include "menu/AuthorCredit.h"
#include "results/BattleRecord.h"
#include "ui_kit_fixture.h"

namespace {

// Drives the recap page with hand-built snapshots and reads the result back from its node tree.
// duel() supplies the data, BattleRecapTest::open puts a page holding it into the scene, and the
// fixture's helpers then find rows, amounts and buttons by node name. They all go through `recap`,
// so open has to run first, and they follow the page opened last. Clicks and keys act on the page,
// whose back and retry requests end up in two counters. The format tests need no scene and call
// BattleRecap's functions directly.
BattleSkillRow skill(const std::string& id, const std::string& name, double damage, int hits, int casts) {
    BattleSkillRow row;
    row.id = id;
    row.name = name;
    row.damage = damage;
    row.hits = hits;
    row.casts = casts;
    return row;
}

// A won duel of side `player`: side 0 dealt 4500.4 through three rows, side 1 nothing.
BattleSnapshot duel(int player = 0, int winner = 0) {
    // Passing -1 as the winner gives a draw.
    BattleSnapshot s;
    s.player = player;
    s.winner = winner;
    s.duration = 125.9;
    BattleSnapshotSide& veyl = s.sides[0];
    veyl.id = "duel_veyl";
    veyl.name = "维尔";
    veyl.hp = 3120.0;
    veyl.max_hp = 5200.0;
    // The sum of the three rows below: 1500.2 + 1500.2 + 1500.0.
    veyl.damage = 4500.4;
    veyl.black_flashes = 2;
    veyl.skills["blue"] = skill("blue", "苍", 1500.2, 6, 8);
    // Ties with blue, which leaves the order of those two to their keys. Purple is 0.2 behind them
    // and has casts but no hits.
    veyl.skills["punch"] = skill("punch", "拳", 1500.2, 12, 15);
    veyl.skills["purple"] = skill("purple", "虚式·茈", 1500.0, 0, 3);
    BattleSnapshotSide& morrak = s.sides[1];
    morrak.id = "duel_morrak";
    morrak.name = "莫拉克";
    morrak.hp = 0.0;
    morrak.max_hp = 4600.0;
    morrak.taken = 4500.4;
    morrak.skills["dismantle"] = skill("dismantle", "解", 0.0, 0, 2);
    return s;
}

// Visits a node before its children and the children in order. Tests that take labels(...)[0]
// depend on this to get the topmost text of a subtree.
void collect(const Node* under, const std::function<void(const Node*)>& visit) {
    visit(under);
    for (const Node* child : under->children()) {
        collect(child, visit);
    }
}

std::vector<std::string> labels(const Node* under) {
    std::vector<std::string> texts;
    collect(under, [&texts](const Node* n) {
        // A label that reports itself queued for deletion is left out, so text on its way out
        // cannot satisfy a test.
        if (const auto* l = dynamic_cast<const Label*>(n); l && !n->is_queued_for_deletion()) {
            texts.push_back(l->text());
        }
    });
    return texts;
}

// Compares whole label texts, so "4,500" is not found inside a longer line.
bool has_text(const Node* under, const std::string& text) {
    for (const std::string& t : labels(under)) {
        if (t == text) {
            return true;
        }
    }
    return false;
}

class BattleRecapTest : public ::testing::Test {
  protected:
    // The snapshot and titles are set before add moves the page into the scene root, so it enters
    // the tree with its data. After the move only the raw pointer is kept, and the listeners are
    // attached to that. Calling open again redirects `recap` to the new page but leaves the
    // earlier one to the caller.
    BattleRecap& open(BattleSnapshot snapshot, std::vector<std::string> titles = {}) {
        auto made = std::make_unique<BattleRecap>();
        made->snapshot = std::move(snapshot);
        made->titles = std::move(titles);
        recap = scene.root->add(std::move(made));
        recap->listen(recap->back_requested, [this] { ++backs; });
        recap->listen(recap->retry_requested, [this] { ++retries; });
        return *recap;
    }
    // The body's skill panels' ids, top to bottom.
    std::vector<std::string> row_ids() const {
        std::vector<std::string> ids;
        for (const Node* child : recap->body()->children()) {
            // rfind with position 0 is a starts-with test. The 6 in the next step is the length of
            // SKILL_PREFIX and has to change with it.
            if (child->name().rfind(BattleRecap::SKILL_PREFIX, 0) == 0) {
                ids.push_back(child->name().substr(6));
            }
        }
        return ids;
    }
    // Gives null when the body has no such row, and amount() and open_row() use the result
    // unchecked. Ask only for rows of the side whose tab is selected.
    const Node* row(const std::string& id) const {
        return recap->body()->find_child(BattleRecap::SKILL_PREFIX + id);
    }
    std::string amount(const std::string& id) const {
        return row(id)->find_descendant_as<Label>(BattleRecap::AMOUNT_NAME)->text();
    }
    // The details node exists only while the row is open, so finding it is the test.
    bool open_row(const std::string& id) const {
        return row(id)->find_descendant(BattleRecap::DETAILS_PREFIX + id) != nullptr;
    }
    void press_row(const std::string& id) {
        recap->body()->find_descendant_as<Button>(BattleRecap::EXPAND_PREFIX + id)->click();
    }

    UiKitScene scene;
    BattleRecap* recap = nullptr;
    int backs = 0;
    int retries = 0;
};

}  // namespace

TEST(BattleRecapFormat, NumbersAndDurations) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Number {
        double value;
        const char* shown;
    };
    // Halves round away from zero: 0.5 gives 1 and 2.5 gives 3, where rounding to even would give
    // 0 and 2. Negative values, NaN and infinity all read "0", and -0.4 must not turn into "-0".
    for (const Number& n :
         {Number{0, "0"}, Number{999, "999"}, Number{1000, "1,000"}, Number{4500.4, "4,500"},
          Number{10000.6, "10,001"}, Number{0.5, "1"}, Number{2.5, "3"}, Number{-0.4, "0"}, Number{-250, "0"},
          Number{nan, "0"}, Number{1234567.49, "1,234,567"},
          Number{std::numeric_limits<double>::infinity(), "0"}}) {
        EXPECT_EQ(BattleRecap::format_number(n.value), n.shown) << n.value;
    }
    struct Duration {
        double seconds;
        const char* shown;
    };
    // Seconds are cut, not rounded: 125.9 becomes 125 = 2 * 60 + 5, and 59.999 stays at 59.
    // Minutes run on past an hour, so 6000 seconds read 100:00.
    for (const Duration& d :
         {Duration{0, "00:00"}, Duration{125.9, "02:05"}, Duration{59.999, "00:59"}, Duration{60, "01:00"},
          Duration{6000, "100:00"}, Duration{-3, "00:00"}, Duration{nan, "00:00"}}) {
        EXPECT_EQ(BattleRecap::format_duration(d.seconds), d.shown) << d.seconds;
    }
    EXPECT_DOUBLE_EQ(BattleRecap::share(0.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(BattleRecap::share(0.5, 0.0), 50.0) << "a total below 1 counts as 1";
    EXPECT_DOUBLE_EQ(BattleRecap::share(250.0, 1000.0), 25.0);
    EXPECT_DOUBLE_EQ(BattleRecap::share(-5.0, 100.0), 0.0);
}

TEST(BattleRecapFormat, TintsAndCountLinesBySkill) {
    struct Case {
        const char* id;
        Color tint;
    };
    const Color violet = Color::hex("b79bff"), gold = Color::hex("efd58a"), ember = Color::hex("ff9c7e");
    for (const Case& c :
         {Case{"black_flash", BattleRecap::PINK}, Case{"purple", violet}, Case{"unlimited", violet},
          Case{"domain", violet}, Case{"punch", gold}, Case{"precision", gold}, Case{"collapse", gold},
          Case{"red", ember}, Case{"fire", ember}, Case{"blood_poison", ember},
          Case{"blue", BattleRecap::BLUE}, Case{"quorvath", BattleRecap::BLUE}}) {
        EXPECT_EQ(BattleRecap::row_tint(c.id), c.tint) << c.id;
    }
    // The first two ids get a fixed text without a count. For the others the number is the casts,
    // 3 and 2, not the hits, which are 1 throughout; purple also has a verb of its own.
    EXPECT_EQ(BattleRecap::count_text(skill("blood_poison", "", 1, 1, 0)), "持续伤害");
    EXPECT_EQ(BattleRecap::count_text(skill("wall", "", 1, 1, 0)), "碰撞伤害");
    EXPECT_EQ(BattleRecap::count_text(skill("purple", "", 1, 1, 3)), "生成 3 次");
    EXPECT_EQ(BattleRecap::count_text(skill("red", "", 1, 1, 2)), "释放 2 次");
}

TEST(BattleRecapFormat, TheChantBadgeIsLaidOutFromItsItems) {
    EXPECT_EQ(BattleRecord::CHANT_BADGE, "「潮汐倒悬」「群星失序」「光暗相噬」「归于寂无」「虚式·茈」")
        << "the titles read as they always did";
    // Five items become two lines of two and a last line whose brackets are dropped. Only this
    // badge takes the smaller size of 48.
    EXPECT_EQ(BattleRecap::title_text(BattleRecord::CHANT_BADGE),
              "「潮汐倒悬」「群星失序」\n「光暗相噬」「归于寂无」\n虚式·茈");
    EXPECT_DOUBLE_EQ(BattleRecap::title_size(BattleRecord::CHANT_BADGE), 48.0);
    // Only the badge itself: a title that merely starts like it stands as it is.
    const std::string lookalike = "「潮汐倒悬」之后";
    EXPECT_EQ(BattleRecap::title_text(lookalike), lookalike);
    EXPECT_DOUBLE_EQ(BattleRecap::title_size(lookalike), 62.0);
}

TEST_F(BattleRecapTest, BuildsTheHeaderCardsAndOutcome) {
    BattleRecap& r = open(duel(), {BattleRecord::VICTORY_BADGE});
    EXPECT_EQ(r.name(), "BattleRecap");
    EXPECT_EQ(r.rect(), BattleRecap::Layout::SCREEN);
    EXPECT_EQ(r.mouse_filter(), MouseFilter::STOP);
    EXPECT_TRUE(has_text(&r, "战绩复盘"));
    EXPECT_TRUE(has_text(&r, "02:05"));
    // 3120 of 5200 hit points is 60%.
    EXPECT_TRUE(has_text(&r, "你  ·  剩余生命 60%"));
    EXPECT_TRUE(has_text(&r, "对手  ·  剩余生命 0%"));
    EXPECT_TRUE(has_text(&r, "胜利  /  沃斯特决战"));
    ASSERT_NE(r.title_button(), nullptr);
    EXPECT_EQ(r.title_button()->name(), "RecapTitle");
    EXPECT_EQ(r.title_button()->text(), BattleRecord::VICTORY_BADGE);
    EXPECT_DOUBLE_EQ(r.title_button()->font_size(), 62.0);
    EXPECT_EQ(r.back_button()->text(), "返回结算");
    EXPECT_EQ(r.retry_button()->text(), "再战一局  →");
    r.retry_button()->click();
    r.back_button()->click();
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(scene.root->find_child("BattleRecap"), &r) << "the page never closes itself";
}

TEST_F(BattleRecapTest, ADrawWithoutTitlesShowsNoTitleButton) {
    // No winner and no titles: the accessor has to return null, so callers must check it before
    // using the button.
    BattleRecap& r = open(duel(0, -1));
    EXPECT_TRUE(has_text(&r, "平局  /  沃斯特决战"));
    EXPECT_EQ(r.title_button(), nullptr);
    EXPECT_EQ(r.find_descendant("RecapTitle"), nullptr);
}

TEST_F(BattleRecapTest, ThePlayersSideComesFirst) {
    BattleRecap& r = open(duel(1, 0));
    EXPECT_EQ(r.selected_side, 1);
    EXPECT_TRUE(has_text(&r, "落败  /  沃斯特决战"));
    // Cards and tabs are named by side number but placed by player. With side 1 as the player,
    // Card1 and tab(1) come first, although their number is the higher one.
    const Node* cards = r.find_descendant("MatchUp");
    ASSERT_EQ(cards->child_count(), 2u);
    EXPECT_EQ(cards->child(0)->name(), "Card1");
    EXPECT_EQ(cards->child(1)->name(), "Card0");
    EXPECT_EQ(labels(cards->child(0))[0], "莫拉克");
    EXPECT_EQ(r.tab(1)->text(), "我方数据");
    EXPECT_EQ(r.tab(1)->index_in_parent(), 0);
    EXPECT_EQ(r.tab(0)->text(), "敌方数据");
    EXPECT_EQ(row_ids(), (std::vector<std::string>{"dismantle"})) << "the body opens on side 1";
    // The chosen tab at full brightness, the other dimmed.
    EXPECT_EQ(r.tab(1)->font_color(ButtonState::NORMAL), BattleRecap::BLUE);
    const Color pink = BattleRecap::PINK, dim = BattleRecap::DIMMED_TAB;
    // Dimming multiplies each colour channel and leaves alpha at 1, so the tab darkens without
    // turning transparent.
    EXPECT_EQ(r.tab(0)->font_color(ButtonState::NORMAL),
              (Color{pink.r * dim.r, pink.g * dim.g, pink.b * dim.b, 1.0f}));
}

TEST_F(BattleRecapTest, RowsRunByDamageThenKeyWithTheirShares) {
    BattleRecap& r = open(duel());
    EXPECT_EQ(row_ids(), (std::vector<std::string>{"blue", "punch", "purple"}));
    // 1500.2 of 4500.4 is 33.33%. Purple's 1500.0 rounds to the same text, so only the order of
    // the rows shows that it dealt less.
    EXPECT_EQ(amount("blue"), "1,500   /   33.3%");
    EXPECT_EQ(amount("purple"), "1,500   /   33.3%");
    EXPECT_EQ(r.body()->find_descendant_as<Button>("Expand_blue")->text(), "苍   +");
    const auto* bar = row("punch")->find_descendant_as<ProgressBar>(BattleRecap::BAR_NAME);
    // The bar runs on a scale of 0 to 100, not 0 to 1.
    EXPECT_NEAR(bar->value(), 33.3, 0.05);
    EXPECT_TRUE(has_text(row("purple"), "生成 3 次"));
}

TEST_F(BattleRecapTest, ASideWithoutDamageShowsEmptyShares) {
    BattleRecap& r = open(duel());
    r.tab(1)->click();
    EXPECT_EQ(r.selected_side, 1);
    // The side's total is 0, and share() counts a total below 1 as 1, so the division gives 0
    // instead of NaN.
    EXPECT_EQ(amount("dismantle"), "0   /   0.0%");
    EXPECT_DOUBLE_EQ(row("dismantle")->find_descendant_as<ProgressBar>(BattleRecap::BAR_NAME)->value(), 0.0);
    EXPECT_TRUE(has_text(r.body(), "4,500")) << "taken";

    BattleSnapshot bare = duel();
    bare.sides[0].skills.clear();
    // `r` is not used after this. The next open points `recap` at the second page, and the checks
    // read that page's own body.
    r.queue_free();
    BattleRecap& empty = open(bare);
    EXPECT_TRUE(has_text(empty.body(), "本局暂无技能记录"));
}

TEST_F(BattleRecapTest, ARowWithoutHitsAveragesItsWholeDamage) {
    open(duel());
    EXPECT_FALSE(open_row("purple"));
    press_row("purple");
    ASSERT_TRUE(open_row("purple"));
    // The average divides by at least one hit: 1500.0 damage over 0 hits reads 1,500. The text is
    // compared exactly, including its runs of spaces.
    EXPECT_EQ(row("purple")->find_descendant_as<Label>("Details_purple")->text(),
              "伤害命中  0 次     单次均伤  1,500");
    EXPECT_EQ(recap->body()->find_descendant_as<Button>("Expand_purple")->text(), "虚式·茈   −");
    press_row("purple");
    EXPECT_FALSE(open_row("purple"));
}

TEST_F(BattleRecapTest, OpenRowsAreKeptPerSideAcrossTabs) {
    BattleRecap& r = open(duel());
    // Both sides get an open row, and each must still be open after leaving its tab and coming
    // back. The closed "blue" shows that only the pressed row is remembered, not the whole tab.
    press_row("punch");
    r.tab(1)->click();
    EXPECT_FALSE(open_row("dismantle"));
    press_row("dismantle");
    r.tab(0)->click();
    EXPECT_TRUE(open_row("punch"));
    EXPECT_FALSE(open_row("blue"));
    r.tab(1)->click();
    EXPECT_TRUE(open_row("dismantle"));
}

TEST_F(BattleRecapTest, TheSlotMachineFighterShowsItsJackpotsEvenWithoutStats) {
    BattleSnapshot s = duel();
    // Only the id is changed and no figures are filled in, so the panel has to appear because of
    // the id, with zeros. It belongs to side 1 and is absent while side 0 is selected.
    s.sides[1].id = "jaxtel";
    BattleRecap& r = open(s);
    EXPECT_EQ(r.body()->find_child("JaxtelRecapStats"), nullptr);
    r.select_side(1);
    const Node* jackpots = r.body()->find_child("JaxtelRecapStats");
    ASSERT_NE(jackpots, nullptr);
    EXPECT_EQ(labels(jackpots),
              (std::vector<std::string>{"中奖次数", "0", "最长连庄", "0", "大奖伤害", "0"}));
}

TEST_F(BattleRecapTest, TheTitlePickerChoosesATitleAndOpensOnce) {
    BattleRecap& r = open(duel(), {BattleRecord::CHANT_BADGE, BattleRecord::VICTORY_BADGE});
    EXPECT_EQ(r.title_button()->text(), BattleRecap::title_text(BattleRecord::CHANT_BADGE));
    EXPECT_DOUBLE_EQ(r.title_button()->font_size(), 48.0);
    r.title_button()->click();
    r.title_button()->click();
    int pickers = 0;
    for (const Node* child : r.children()) {
        // Counted by name among the page's children, because title_picker() hands back one node
        // and would not reveal a second.
        pickers += child->name() == "TitlePicker" ? 1 : 0;
    }
    EXPECT_EQ(pickers, 1);
    Control* picker = r.title_picker();
    EXPECT_EQ(picker->rect(), BattleRecap::Layout::SCREEN);
    EXPECT_EQ(labels(picker)[0], "本局获得");
    auto* second = picker->find_descendant_as<Button>("Title_1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), BattleRecord::VICTORY_BADGE);
    // Title_1 is index 1 in the titles, counted from 0. This click closes the picker, so `picker`
    // and `second` are not used again and the reopened picker is looked up afresh.
    second->click();
    EXPECT_FALSE(r.title_picker_open());
    EXPECT_EQ(r.selected_title, 1);
    EXPECT_EQ(r.title_button()->text(), BattleRecord::VICTORY_BADGE);
    EXPECT_DOUBLE_EQ(r.title_button()->font_size(), 62.0);

    r.open_title_picker();
    r.title_picker()->find_descendant_as<Button>("PickerBack")->click();
    EXPECT_FALSE(r.title_picker_open());
    EXPECT_EQ(r.selected_title, 1) << "back changes nothing";
}

TEST_F(BattleRecapTest, CancelClosesThePickerFirstThenAsksToGoBack) {
    BattleRecap& r = open(duel(), {BattleRecord::VICTORY_BADGE});
    r.open_title_picker();
    scene.key(Key::ESCAPE, true);
    // The release makes the next press a new one and not a held key. The first press is used up by
    // the picker, so `backs` stays 0 until the second.
    scene.key(Key::ESCAPE, false);
    EXPECT_FALSE(r.title_picker_open());
    EXPECT_EQ(backs, 0);
    scene.key(Key::ESCAPE, true);
    EXPECT_EQ(backs, 1);
}

TEST_F(BattleRecapTest, TheCreditLinesKeepClearOfTheFooter) {
    // With a site configured the update line shows too.
    AuthorCredit::use_official_url("https://tessaril.example.org/get");
    BattleRecap& r = open(duel());
    // Reset as soon as the page is built, because the setting is not tied to this page and would
    // carry over into later tests.
    AuthorCredit::use_official_url(std::nullopt);
    scene.frame();
    const auto* footer = r.find_child_as<Control>("Footer");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->rect(), BattleRecap::Layout::FOOTER);
    const Rect2 buttons = footer->rect();
    for (const char* line : {"AuthorCredit", "FreeUpdateCredit", "FreeEntryNotice"}) {
        const auto* credit = r.find_child_as<Control>(line);
        ASSERT_NE(credit, nullptr) << line;
        const Rect2 at = credit->rect();
        // A line is clear when it ends at or above the footer's top or starts at or below its
        // bottom; touching edges are allowed. Only y is compared, so standing beside the footer's
        // buttons does not count as clear.
        const bool apart = at.end().y <= buttons.position.y || at.position.y >= buttons.end().y;
        EXPECT_TRUE(apart) << line << " draws over the footer";
        EXPECT_GE(at.position.y, BattleRecap::Layout::SCROLL.end().y) << line << " sits under the scroll";
    }
    const Rect2 credit = r.find_child_as<Control>("AuthorCredit")->rect();
    const Rect2 update = r.find_child_as<Control>("FreeUpdateCredit")->rect();
    // y grows downwards, so the update line's lower edge must not pass the credit's upper one.
    EXPECT_LE(update.end().y, credit.position.y) << "the update line stands over the credit";
}

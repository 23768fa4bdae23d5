// What the technique-duel pad's buttons show: the cooldown notes and sweeps
// with their totals, the precedence of burnout, the domain's lock and the
// trial lock, the punch's styles and black-flash chance, the defence against
// a domain, the ultimate of each fighter, the heal and the side buttons, and
// what reaches the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "duel/DuelMath.h"
#include "duel/ui/PlayerMobilityControls.h"
#include "duel/v2/ui/DuelV2Controls.h"
#include "duel_v2_pad_fixture.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/text/GlyphAtlas.h"

namespace {

using Mobility = PlayerMobilityControls;

// The tests read a PadButtonFace straight from the pad, so they check texts, flags and ring shares
// without going through drawing. The case tables hold plain lambdas that take a PadFacesTest&, not
// test bodies, so what they touch here and in PadTest has to stay public.
class PadFacesTest : public PadTest {
  public:
    // The result of find() is dereferenced unchecked, so action has to be one of the Layout button
    // names. The face is returned by value: one taken earlier does not follow later changes to the
    // fighters, which is why the tests ask again after each step.
    PadButtonFace face(std::string_view action) const { return pad->face(*Layout::find(action)); }
    // A fresh fight for the side, every caption back at its start.
    void fresh(int side) {
        // The first call builds the pad through play(); later calls keep that pad and start the
        // match anew under it. Loops can therefore call this once per case, but the pad outlives
        // the fight and its held inputs have to be cleared separately.
        if (!pad) {
            play(side);
        } else {
            // The match has already been started here, so it is paused before the side changes;
            // play() has no such step because it sets the side before the first start.
            battle.set_paused(true);
            battle.set_player(side);
            battle.start();
            pad->clear_inputs();
        }
        // refused and unlock_left belong to PadMatch, which adds no start() of its own, so
        // starting the base match cannot clear them. A refusal left from the previous case would
        // turn the next note into the trial lock's text.
        battle.refused.clear();
        battle.unlock_left.reset();
    }
    // Builds the expected price from the match's own cost and the shared formatter, so a change of
    // the balance data moves the expectation with it. It uses the current side, so call it after
    // fresh().
    std::string price(std::string_view key) const {
        return duel_math::price_text(battle.skill_cost(side(), key));
    }
};

struct FaceCase {
    const char* name;
    int side;
    std::function<void(PadFacesTest&)> arrange;
    std::string_view action;
    std::string title;  // empty: not checked
    std::string note;
};

// --- cooldowns -------------------------------------------------------------------------------

TEST_F(PadFacesTest, CooldownNotesRoundUpToTheTenthAndRingsMeasureTheTotal) {
    // note is the caption, while remaining and total are the seconds behind the sweep. They are
    // checked apart because the caption is rounded and the ring is not: 1.23 s reads 1.3s but
    // stays 1.23 in the face.
    struct CooldownCase {
        const char* name;
        std::function<void(PadFacesTest&)> arrange;
        std::string_view action;
        const char* note;
        double remaining;
        double total;
    };
    // Blue's two rows show how the total is chosen. With 0.01 s left it is 1.1 s; with 1.23 s
    // left, which is more than that, it grows to 1.23, so the ring is just full and its share does
    // not pass 1. Rounding goes up to the tenth, so 0.12 reads 0.2s, but an exact 1.2 must not
    // slip to 1.3s.
    const std::vector<CooldownCase> cases = {
        {"1.23 s left reads 1.3s", [](PadFacesTest& t) { t.battle.cooldowns[0]["blue"] = 1.23; },
         Layout::BLUE, "1.3s", 1.23, 1.23},
        {"0.01 s left reads 0.1s", [](PadFacesTest& t) { t.battle.cooldowns[0]["blue"] = 0.01; },
         Layout::BLUE, "0.1s", 0.01, 1.1},
        {"a whole tenth stays", [](PadFacesTest& t) { t.battle.cooldowns[0]["red"] = 1.2; }, Layout::RED,
         "1.2s", 1.2, 1.6},
        {"half the cooldown taken off halves the total",
         [](PadFacesTest& t) {
             // The scale is the share taken off, not the share kept: 0.0 leaves a cooldown whole,
             // and the 6.0 s expected here is half of 12.0. The 4.0 s left is written into the
             // match directly and is shown as it stands.
             t.battle.side_scales[0].cooldown = 0.5;
             t.battle.cooldowns[0]["purple_instant"] = 4.0;
         },
         Layout::ULTIMATE, "4.0s", 4.0, 6.0},
        {"after a domain its lock counts against the longer burnout",
         [](PadFacesTest& t) { t.me().domain_lock = 4.0; }, Layout::DOMAIN, "4.0s", 4.0, 6.0},
        {"a domain's own cooldown when it is the longer",
         [](PadFacesTest& t) {
             // Both waits are running and the longer one is shown: 15.0 s of cooldown beats 4.0 s
             // of lock and brings its own total of 20.0. In the row above the lock stands alone
             // and is measured against 6.0.
             t.me().domain_lock = 4.0;
             t.battle.cooldowns[0]["domain"] = 15.0;
         },
         Layout::DOMAIN, "15.0s", 15.0, 20.0},
        {"the heal counts its own cooldown, unscaled",
         [](PadFacesTest& t) {
             // The heal's wait lives on the fighter and not in battle.cooldowns. The scale is set
             // here to prove it is left out: the total stays 8.0, where a scaled one would be 4.0.
             t.battle.side_scales[0].cooldown = 0.5;
             t.me().heal_cooldown = 4.2;
         },
         Layout::HEAL, "4.2s", 4.2, 8.0},
        {"the punch", [](PadFacesTest& t) { t.battle.cooldowns[0]["punch"] = 0.12; }, Layout::PUNCH, "0.2s",
         0.12, 0.18},
    };
    for (const CooldownCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(0);
        // fresh() does not touch the scale itself, so the 0.5 of an earlier row is taken back
        // here. It has to happen before arrange(), which may set a scale of its own.
        battle.side_scales[0].cooldown = 0.0;
        c.arrange(*this);
        const PadButtonFace f = face(c.action);
        EXPECT_EQ(f.note, c.note);
        EXPECT_TRUE(f.cooling);
        EXPECT_FALSE(f.ready);
        EXPECT_NEAR(f.remaining, c.remaining, 1e-9);
        EXPECT_NEAR(f.total, c.total, 1e-9);
        // cooldown_state() is a second way to the same two numbers, and it must agree with the
        // face for the ring and its caller to match.
        const auto [remaining, total] = pad->cooldown_state(c.action);
        EXPECT_NEAR(remaining, c.remaining, 1e-9);
        EXPECT_NEAR(total, c.total, 1e-9);
    }
    battle.side_scales[0].cooldown = 0.0;
}

// Follows one stick through rest, the other control mode and a dash, in a single fight. The steps
// build on each other, so their order matters.
TEST_F(PadFacesTest, TheStickShowsTheDashAndNeverTheTrialLock) {
    fresh(0);
    PadButtonFace stick = face(Layout::MOVE);
    EXPECT_EQ(stick.title, "拖动移动");
    EXPECT_EQ(stick.note, "推至外圈冲刺");
    EXPECT_FALSE(stick.cooling);
    ASSERT_TRUE(stick.knob.has_value());
    EXPECT_EQ(*stick.knob, Layout::center_of(Layout::MOVE));

    // The mode is saved while the pad is already up, and the next face shows it at once. The
    // setting is program-wide; PadTest resets it before and after a test, so it does not leak into
    // the next one.
    ASSERT_EQ(Mobility::save_mode(0), StoreError::OK);
    EXPECT_EQ(face(Layout::MOVE).note, "短按冲刺 · 长按防御");

    // With both keys refused, the note below is still the dash's cooldown and locked stays false,
    // although other buttons would show the trial lock.
    battle.refused = {"move", "dash"};
    // The vector has length 1, a stick pushed fully. The knob is then expected 85 px from the
    // centre: 0.6 * 85 = 51 to the right and 0.8 * 85 = 68 upwards.
    pad->stick = Vec2{0.6, -0.8};
    ASSERT_TRUE(battle.begin_dash(0, {1, 0}));
    stick = face(Layout::MOVE);
    EXPECT_EQ(stick.title, "冲刺中");
    EXPECT_EQ(stick.note, "冲刺 1.0s");
    EXPECT_TRUE(stick.cooling);
    EXPECT_DOUBLE_EQ(stick.total, battle.settings().dash_cooldown);
    EXPECT_FALSE(stick.locked);
    EXPECT_EQ(*stick.knob, Layout::center_of(Layout::MOVE) + Vec2d(51, -68));
}

// --- precedence ---------------------------------------------------------------------------

TEST_F(PadFacesTest, BurnoutThenTheDomainLockThenTheTrialLockDecideTheNote) {
    // The three flags are independent of the note. A button can be locked and burnt out together,
    // or locked and cooling; the precedence decides the text alone.
    struct Case {
        const char* name;
        std::function<void(PadFacesTest&)> arrange;
        std::string_view action;
        const char* note;
        bool cooling;
        bool burnt;
        bool locked;
        bool ready = false;
    };
    // Sets every competing state at once, so a row can pass only through the order of precedence.
    // The domain shows this best: its lock has 6.0 s to run, yet the note counts the 2.5 s of
    // burnout.
    const auto burnt = [](PadFacesTest& t) {
        t.me().burnout = 2.5;
        t.battle.cooldowns[0]["blue"] = 1.0;
        t.battle.cooldowns[0]["red"] = 1.0;
        t.me().domain_lock = 6.0;
        t.me().heal_cooldown = 3.0;
    };
    const std::vector<Case> cases = {
        {"burnout hides a technique's cooldown", burnt, Layout::BLUE, "长按修复", false, true, false},
        {"and the ultimate's", burnt, Layout::ULTIMATE, "长按修复", false, true, false},
        {"the domain counts the burnout down", burnt, Layout::DOMAIN, "熔断 2.5s", false, true, false},
        {"the heal keeps its cooldown", burnt, Layout::HEAL, "3.0s", true, false, false},
        {"the punch is no technique", burnt, Layout::PUNCH, "连续命中积累机会", false, false, false, true},
        {"a trial lock wins over a burnout",
         [burnt](PadFacesTest& t) {
             // Runs the whole burnout setup first and then refuses red. The burnt flag is still
             // expected to be true, while the note has become the lock's.
             burnt(t);
             t.battle.refused = {"red"};
         },
         Layout::RED, "试炼禁用", false, true, true},
        {"a trial lock wins over a cooldown, which still sweeps",
         [](PadFacesTest& t) {
             // The cooldown stays in place behind the refusal, so cooling is expected to be true
             // and the sweep goes on under the lock's text.
             t.battle.cooldowns[0]["domain"] = 8.0;
             t.battle.refused = {"domain"};
         },
         Layout::DOMAIN, "试炼禁用", true, false, true},
        {"the lock reads the technique the button casts",
         [](PadFacesTest& t) {
             // The refusal names the technique, not the button. The row passes only if the pad
             // turns the purple mode into its key before it asks action_allowed(); asking for the
             // ultimate button's own name would find nothing refused.
             t.me().purple_mode = "super";
             t.battle.refused = {"super"};
         },
         Layout::ULTIMATE, "试炼禁用", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(0);
        c.arrange(*this);
        const PadButtonFace f = face(c.action);
        EXPECT_EQ(f.note, c.note);
        EXPECT_EQ(f.cooling, c.cooling);
        EXPECT_EQ(f.burnt_out, c.burnt);
        EXPECT_EQ(f.locked, c.locked);
        // The grey belongs to the lock alone. A note for a burnout or a cooldown keeps the
        // button's tint.
        EXPECT_EQ(f.note_color, c.locked ? Color::hex("65728b") : f.tint);
        EXPECT_EQ(f.ready, c.ready);
    }
}

// --- captions per button -------------------------------------------------------------------

TEST_F(PadFacesTest, EachFighterWearsItsOwnCaptions) {
    const auto nothing = [](PadFacesTest&) {};
    // Returns a function and not a text, because the cost can only be asked once the row's fight
    // has been set up. The pointers are captured as they are, so pass string literals. The pattern
    // must contain %s: without it find() gives npos and replace() throws.
    const auto price = [](const char* pattern, int side, const char* key) {
        return [=](PadFacesTest& t) {
            std::string text = pattern;
            text.replace(text.find("%s"), 2, duel_math::price_text(t.battle.skill_cost(side, key)));
            return text;
        };
    };
    struct Row {
        const char* name;
        int side;
        std::function<void(PadFacesTest&)> arrange;
        std::string_view action;
        std::string title;
        std::function<std::string(PadFacesTest&)> note;
    };
    const auto is = [](std::string text) { return [text](PadFacesTest&) { return text; }; };
    // The running heal's time is not rounded up like a cooldown: 2.04 s left reads 2.0s here,
    // where the cooldown rule would give 2.1s. The space slash rows go through its states one at a
    // time: still locked, learned, counting down in the arena, adapting and beaten.
    const std::vector<Row> rows = {
        {"blue", 0, nothing, Layout::BLUE, "苍", price("拖动弹道 · %s咒力", 0, "blue")},
        {"red", 0, nothing, Layout::RED, "赫", price("拖动弹道 · %s咒力", 0, "red")},
        {"the instant purple", 0, nothing, Layout::ULTIMATE, "瞬发茈",
         price("拖动发射 · %s", 0, "purple_instant")},
        {"the chanted purple", 0, [](PadFacesTest& t) { t.me().purple_mode = "purple_chant"; },
         Layout::ULTIMATE, "咏唱茈", price("长按咏唱 · %s", 0, "purple_chant")},
        {"the centred blast", 0, [](PadFacesTest& t) { t.me().purple_mode = "super"; }, Layout::ULTIMATE,
         "无界 · 茈爆", price("自身爆炸 · %s", 0, "super")},
        {"domain", 0, nothing, Layout::DOMAIN, "领域", price("%s 咒力", 0, "domain")},
        {"heal at rest", 0, nothing, Layout::HEAL, "反转",
         [](PadFacesTest& t) { return duel_math::price_text(t.battle.skill_upkeep(0, "heal")) + "/s"; }},
        {"heal running", 0, [](PadFacesTest& t) { t.me().heal_left = 2.04; }, Layout::HEAL, "反转",
         is("治疗 2.0s")},
        {"dismantle", 1, nothing, Layout::BLUE, "解", price("拖动弹道 · %s咒力", 1, "dismantle")},
        {"cleave", 1, nothing, Layout::RED, "捌", price("近身切割 · %s咒力", 1, "cleave")},
        {"the space slash before adaptation", 1, nothing, Layout::ULTIMATE, "空间斩", is("适应后解锁")},
        {"the space slash learned", 1, [](PadFacesTest& t) { t.me().world_learned = true; }, Layout::ULTIMATE,
         "空间斩", is("长按空间斩")},
        {"the arena's countdown", 1, [](PadFacesTest& t) { t.battle.unlock_left = 24.0; }, Layout::ULTIMATE,
         "空间斩", is("24.0s")},
        {"adapting while the summon lives", 1,
         [](PadFacesTest& t) {
             // The used flag and the record work together. With hp above zero the summon still
             // lives and the note says adapting; the next row leaves the record's hp at its
             // default and reads as beaten.
             t.battle.quorvath_used = true;
             t.battle.quorvath = SummonRecord{};
             t.battle.quorvath->hp = 500.0;
         },
         Layout::ULTIMATE, "空间斩", is("适应中")},
        {"the summon beaten", 1,
         [](PadFacesTest& t) {
             t.battle.quorvath_used = true;
             t.battle.quorvath = SummonRecord{};
         },
         Layout::ULTIMATE, "空间斩", is("已击破")},
        {"amplification off", 1, nothing, Layout::AMPLIFICATION, "展延", is("关")},
        {"amplification on", 1, [](PadFacesTest& t) { t.me().amplification = true; }, Layout::AMPLIFICATION,
         "展延", is("开")},
        {"fire", 1, nothing, Layout::FIRE, "火矢",
         [](PadFacesTest& t) { return duel_math::price_text(t.battle.skill_cost(1, "super")); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fresh(r.side);
        // The summon is cleared by hand before the row is arranged, so that the adapting and
        // beaten rows cannot colour the ones after them.
        battle.quorvath.reset();
        battle.quorvath_used = false;
        r.arrange(*this);
        const PadButtonFace f = face(r.action);
        EXPECT_EQ(f.title, r.title);
        EXPECT_EQ(f.note, r.note(*this));
    }
}

TEST_F(PadFacesTest, ThePunchShowsItsStyleAndTheChanceOfABlackFlash) {
    struct PunchCase {
        const char* name;
        int side;
        std::function<void(PadFacesTest&)> arrange;
        const char* title;  // null: the punch technique's name
        std::string note;
        // An empty arc means the face must have no arcs at all, not that the arc goes unchecked.
        std::optional<PadArc> arc;
    };
    // The expected arcs lie just inside this radius: the chance ring at 95 - 10 = 85 with width 6,
    // the flash ring at 95 - 9 = 86 with width 5. The gold marks a chance and the red a flash.
    const double r = 95.0;
    const Color gold = Color::hex("f5d47b");
    const std::vector<PunchCase> cases = {
        {"a blue punch next", 0, [](PadFacesTest&) {}, "苍拳", "苍引 · 0.65咒力", std::nullopt},
        {"a red punch next", 0,
         [](PadFacesTest& t) {
             // Both fields are set together: alternation is switched on and the red punch is
             // marked as the next one. The price in the note follows the style, 1.3 instead of the
             // blue punch's 0.65.
             t.battle.alternate_punches = true;
             t.me().next_red_punch = true;
         },
         "赫拳", "外推 · 1.3咒力", std::nullopt},
        {"no energy for a style", 0, [](PadFacesTest& t) { t.me().energy = 0.0; }, nullptr,
         "连续命中积累机会", std::nullopt},
        {"two hits in: the third's chance", 0, [](PadFacesTest& t) { t.me().punch_hits = 2; }, "苍拳",
         "下拳黑闪机会 60%", PadArc{r - 10, 0.6, 6, gold}},
        {"four hits in", 0, [](PadFacesTest& t) { t.me().punch_hits = 4; }, "苍拳", "下拳黑闪机会 100%",
         PadArc{r - 10, 1.0, 6, gold}},
        {"one hit is no chain yet", 0, [](PadFacesTest& t) { t.me().punch_hits = 1; }, "苍拳",
         "苍引 · 0.65咒力", std::nullopt},
        {"the second fighter's chance", 1, [](PadFacesTest& t) { t.me().punch_hits = 2; }, nullptr,
         "下拳黑闪机会 40%", PadArc{r - 10, 0.4, 6, gold}},
        {"a flash offered", 0,
         [](PadFacesTest& t) {
             // Three hits alone would show a chance, as two and four do above. With the offer set
             // as well, the note and the ring must be those of the offer.
             t.me().punch_hits = 3;
             t.me().flash_offer = true;
         },
         "苍拳", "黑闪机会·点黑闪确认", PadArc{r - 9, 1.0, 5, Color{1.0f, 0.2f, 0.35f, 0.65f}}},
        {"a flash ready", 1, [](PadFacesTest& t) { t.me().flash_ready = 1.0; }, "黑闪", "下一拳黑闪",
         PadArc{r - 9, 1.0, 5, Color{1.0f, 0.2f, 0.35f, 0.65f}}},
    };
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(c.side);
        c.arrange(*this);
        const PadButtonFace f = face(Layout::PUNCH);
        EXPECT_EQ(f.title, c.title ? std::string(c.title) : battle.skill_data(c.side, "punch")->display_name);
        EXPECT_EQ(f.note, c.note);
        if (!c.arc) {
            EXPECT_TRUE(f.arcs.empty());
            // Ends the case before arcs[0] is read, since the list is empty here.
            continue;
        }
        ASSERT_EQ(f.arcs.size(), 1u);
        EXPECT_DOUBLE_EQ(f.arcs[0].radius, c.arc->radius);
        EXPECT_NEAR(f.arcs[0].share, c.arc->share, 1e-9);
        EXPECT_DOUBLE_EQ(f.arcs[0].width, c.arc->width);
        EXPECT_NEAR(f.arcs[0].color.r, c.arc->color.r, 1e-6);
        EXPECT_NEAR(f.arcs[0].color.a, c.arc->color.a, 1e-6);  // the pulse at game time 0
    }
}

// Walks one fight through the defence button's states. Nothing is restarted in between, so each
// state is taken back by hand before the next; otherwise an earlier caption could hide the one
// being tested.
TEST_F(PadFacesTest, TheDefenceSaysWhatAPressDoes) {
    fresh(0);
    PadButtonFace f = face(Layout::DEFENSE);
    EXPECT_EQ(f.title, "防御");
    EXPECT_EQ(f.note, "长按防御");
    EXPECT_TRUE(f.arcs.empty());

    me().flash_ready = 1.0;
    f = face(Layout::DEFENSE);
    EXPECT_EQ(f.title, "黑闪");
    EXPECT_EQ(f.note, "点按出拳");
    ASSERT_EQ(f.arcs.size(), 1u);
    EXPECT_EQ(f.arcs[0].color, Color::hex("ff557c"));
    // The ready flash is cleared before the offer is made, so the confirm note can only come from
    // the offer.
    me().flash_ready = 0.0;
    me().flash_offer = true;
    EXPECT_EQ(face(Layout::DEFENSE).note, "点按确认");
    me().flash_offer = false;

    // Against an open domain: the simple domain's price, then its hold.
    enemy().domain = 5.0;
    const std::string cost = duel_math::price_text(battle.simple_domain_cost(0));
    EXPECT_EQ(face(Layout::DEFENSE).note, "长按 · 简易领域 " + cost + "咒力");
    me().defense_held = true;  // held halfway to the simple domain
    // Half a ring at 0.075 s means the hold is full at 0.15 s. The value is written directly, so
    // the share does not depend on frame steps.
    pad->defense_hold = 0.075;
    f = face(Layout::DEFENSE);
    ASSERT_EQ(f.arcs.size(), 1u);
    EXPECT_NEAR(f.arcs[0].share, 0.5, 1e-9);
    EXPECT_EQ(f.arcs[0].color, Color::hex("a8e8ff"));
    // The defence is still held and the count still stands at 0.075, yet the ring must go once the
    // simple domain is up. The note changes from the price of raising it to the price per second
    // of keeping it.
    battle.simple_domains[0] = true;
    f = face(Layout::DEFENSE);
    EXPECT_EQ(f.note, "简易领域 · 每秒" + duel_math::price_text(battle.simple_domain_cost(0, true)) + "咒力");
    EXPECT_TRUE(f.arcs.empty());
    me().defense_held = false;

    ASSERT_EQ(Mobility::save_mode(0), StoreError::OK);
    battle.simple_domains[0] = false;
    enemy().domain = 0.0;
    f = face(Layout::DEFENSE);
    EXPECT_EQ(f.title, "防御 / 冲刺");
    EXPECT_EQ(f.note, "短按冲刺 · 长按防御");
}

TEST_F(PadFacesTest, TheSpaceSlashChargesUnderTheFinger) {
    fresh(1);
    me().world_learned = true;
    // The hold time is read from the technique's data, so the shares of 0.5 and 1.0 below stay
    // right if it is tuned.
    const double needed = battle.skill_data(1, "world")->hold_seconds;
    // The finger really goes down, so the button counts as held, but the time is then written by
    // hand. No frame runs in between that could move the count away from the exact half.
    press(Layout::ULTIMATE);
    pad->ultimate_hold = needed * 0.5;
    PadButtonFace f = face(Layout::ULTIMATE);
    ASSERT_EQ(f.arcs.size(), 1u);
    EXPECT_NEAR(f.arcs[0].share, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(f.arcs[0].width, 7.0);
    EXPECT_EQ(f.note, "长按空间斩");
    pad->ultimate_hold = needed;
    f = face(Layout::ULTIMATE);
    EXPECT_NEAR(f.arcs[0].share, 1.0, 1e-9);
    EXPECT_EQ(f.title, "空间斩");
    // At the full hold the caption turns from asking for a hold to asking for the release, and the
    // price appears only now.
    EXPECT_EQ(f.note, "松手释放 · " + price("world"));
    EXPECT_TRUE(f.held);
}

TEST_F(PadFacesTest, AButtonGlowsWhenAPressWouldAct) {
    fresh(0);
    EXPECT_TRUE(face(Layout::BLUE).ready);
    EXPECT_TRUE(face(Layout::DEFENSE).ready);
    // One point of energy separates the buttons: it falls short of blue and the domain, but the
    // punch still glows, its blue style costing 0.65.
    me().energy = 1.0;
    EXPECT_FALSE(face(Layout::BLUE).ready);
    EXPECT_FALSE(face(Layout::DOMAIN).ready);
    EXPECT_TRUE(face(Layout::PUNCH).ready);
    fresh(1);
    EXPECT_FALSE(face(Layout::ULTIMATE).ready);  // the space slash is still to be learned
    me().world_learned = true;
    EXPECT_TRUE(face(Layout::ULTIMATE).ready);
}

// --- the canvas -------------------------------------------------------------------------------

TEST_F(PadFacesTest, TheFirstFighterHasNoSideButtonsAndNoMatchDrawsNothing) {
    fresh(0);
    EXPECT_FALSE(pad->shows(*Layout::find(Layout::FIRE)));
    EXPECT_FALSE(pad->shows(*Layout::find(Layout::AMPLIFICATION)));
    // The tests change the match behind the pad's back, so a redraw is requested first and the
    // picture is then built at once, without running a frame. Drawn texts are found by the labels
    // of their mesh commands.
    const auto texts = [this] {
        pad->queue_redraw();
        pad->update_picture();
        std::vector<std::string> labels;
        for (const DrawCommand* c : pad->picture().of_kind(DrawKind::MESH)) {
            labels.push_back(c->label);
        }
        return labels;
    };
    // Compares whole labels, so a caption is found only if it was drawn as one mesh with exactly
    // this text.
    const auto has = [](const std::vector<std::string>& labels, const std::string& text) {
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    };
    std::vector<std::string> shown = texts();
    EXPECT_TRUE(has(shown, "苍"));
    EXPECT_FALSE(has(shown, "火矢"));
    // A press on the hidden side buttons' places does nothing.
    tap(Layout::FIRE);
    tap(Layout::AMPLIFICATION);
    EXPECT_TRUE(battle.requests.empty());

    fresh(1);
    shown = texts();
    EXPECT_TRUE(has(shown, "火矢"));
    EXPECT_TRUE(has(shown, "展延"));

    // The pad stays in the tree without a match. It has to cope with the null pointer and leave no
    // text from the last fight behind.
    pad->set_battle(nullptr);
    EXPECT_TRUE(texts().empty());
}

TEST_F(PadFacesTest, TheFirstDrawReadiesTheGlyphsOfEveryCaptionEitherFighterShows) {
    fresh(1);
    GlyphAtlas& atlas = GlyphAtlas::shared();
    // The atlas is shared by the whole program. Emptying it makes this the first draw again;
    // glyphs left by an earlier test could otherwise hide a caption that was not readied.
    atlas.clear();
    const auto draw = [this] {
        pad->queue_redraw();
        pad->update_picture();
    };
    draw();
    const uint64_t warm = atlas.rasterised_count();
    // Without this check the comparisons below would also hold if nothing were ever rasterised.
    ASSERT_GT(warm, 0u);
    // Captions with numbers, long notes fitted smaller, both fighters' titles.
    const std::vector<std::pair<const char*, std::function<void(PadFacesTest&)>>> states = {
        {"cooldowns and a dash",
         [](PadFacesTest& t) {
             t.battle.cooldowns[t.side()]["dismantle"] = 3.47;
             t.battle.cooldowns[t.side()]["domain"] = 12.0;
             t.battle.dashes[t.side()].cooldown = 0.83;
             t.me().heal_left = 2.04;
         }},
        {"a chain of hits", [](PadFacesTest& t) { t.me().punch_hits = 3; }},
        {"a flash offered", [](PadFacesTest& t) { t.me().flash_offer = true; }},
        {"an enemy domain", [](PadFacesTest& t) { t.enemy().domain = 5.0; }},
        {"a simple domain up",
         [](PadFacesTest& t) {
             t.enemy().domain = 5.0;
             t.battle.simple_domains[t.side()] = true;
         }},
        {"a burnout", [](PadFacesTest& t) { t.me().burnout = 6.2; }},
        {"a trial lock", [](PadFacesTest& t) { t.battle.refused.insert("cleave"); }},
    };
    // The atlas was warmed by a draw for side 1. Side 0 comes second and shows that the same draw
    // also covered the titles of the fighter who was not on screen.
    for (const int side : {1, 0}) {
        for (const auto& [name, arrange] : states) {
            SCOPED_TRACE(name);
            fresh(side);
            arrange(*this);
            draw();
            // Compares with the count after the first draw, not with the previous state's, so one
            // glyph rasterised late fails this state and the ones after it.
            EXPECT_EQ(atlas.rasterised_count(), warm) << "side " << side;
        }
    }
}

}  // namespace

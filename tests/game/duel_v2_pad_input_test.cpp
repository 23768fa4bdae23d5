// The technique-duel pad's input against a real match: relative aiming with
// its dead zone and snapping, the chant holds, the cleave on the press, the
// held space slash, burnout repairs, one notice per side and the refusals it
// explains, the simple domain raised by a held defence, the purple modes, the
// key map, the mouse, cancelled touches and lost focus.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "duel/v2/ui/DuelV2Controls.h"
#include "duel_v2_pad_fixture.h"
#include "engine/ui/Button.h"

namespace {

using Pad = DuelV2Controls;

// Drives the pad through the scene tree and judges it by what the match received. hold() advances
// the scene but does not tick the match, so holds grow while energy, cooldowns and chants stand
// still unless the pad itself changes them.
class PadInputTest : public PadTest {
  public:
    // A fresh fight on the same side; the host clears the pad's input at every start.
    void restart() {
        // The match is paused before it is reset. A test that changes sides calls set_player()
        // between its own pause and this method, so that the new fight starts with the new human.
        battle.set_paused(true);
        battle.reset();
        battle.start();
        pad->clear_inputs();
        battle.refused.clear();
        // Requests are counted from here, so a case can expect an exact list without subtracting
        // those of the case before it.
        battle.requests.clear();
        battle.unlock_left.reset();
    }
    // mode indexes the row from the left: 0 is purple_instant, 1 is purple_chant and 2 is super.
    // The pad keeps ownership of the button.
    Button* purple_button(int mode) const { return pad->purple_buttons[mode]; }
    // Taps with finger 5, because the tests hold pad buttons with finger 0 at the same time and
    // one finger cannot do both.
    void click_purple(int mode) { scene.tap(purple_button(mode)->rect().center(), 5); }
};

// --- aiming ------------------------------------------------------------------------------

TEST_F(PadInputTest, DraggingAimsRelativelyPastTheDeadZoneAndSnapsToTheRange) {
    // Covers the whole way of an aim: the drag in pixels, the point the pad stores, the preview in
    // the match and the aim of the final request.
    struct AimCase {
        const char* name;
        int side;
        const char* purple_mode;
        std::string_view action;
        Vec2d drag;
        std::function<Vec2(const PadInputTest&)> aim;  // where the release casts
        std::optional<Vec2> shown;                     // the preview, relative to the fighter; none: the aim
        const char* key;                               // cast on release
    };
    // The offset is added when the returned function is called, not here, since the fighter's
    // position is known only once the case's fight has started.
    const auto from_me = [](Vec2 offset) {
        return
            [offset](const PadInputTest& t) { return t.battle.fighters[t.battle.player_index].pos + offset; };
    };
    const auto default_aim = [](const PadInputTest& t) {
        return t.battle.default_aim(t.battle.player_index);
    };
    // The drag (-30, 40) is 50 px long, so its direction is (-0.6, 0.8). At a reach of 1800 the
    // purple must land at an offset of (-1080, 1440).
    const double s = 0.6, c = 0.8;  // the direction of (-30, 40)
    // Two rules are at work. Snapping techniques take just the direction from the drag: 100 px
    // sends blue to 1100, and 60 px already sends red to its full 1300. The centred blast keeps
    // the distance, at 5 units per pixel, so 100 px gives 500 and 50 px gives 250. Inside the dead
    // zone the default aim stands.
    const std::vector<AimCase> cases = {
        {"8 px is inside the dead zone", 0, "purple_instant", Layout::BLUE, {8, 0}, default_aim, {}, "blue"},
        {"100 px right reaches blue's range that way",
         0,
         "purple_instant",
         Layout::BLUE,
         {100, 0},
         from_me({1100, 0}),
         {},
         "blue"},
        {"red snaps to its own range",
         0,
         "purple_instant",
         Layout::RED,
         {0, -60},
         from_me({0, -1300}),
         {},
         "red"},
        {"the instant purple flies its full reach",
         0,
         "purple_instant",
         Layout::ULTIMATE,
         {-30, 40},
         from_me({-s * 1800, c * 1800}),
         {},
         "purple_instant"},
        {"the centred blast keeps its target and shows on the fighter",
         0,
         "super",
         Layout::ULTIMATE,
         {100, 0},
         from_me({500, 0}),
         Vec2{0, 0},
         "super"},
        {"half the drag, half the distance",
         0,
         "super",
         Layout::ULTIMATE,
         {50, 0},
         from_me({250, 0}),
         Vec2{0, 0},
         "super"},
        {"the dismantle snaps",
         1,
         "purple_instant",
         Layout::BLUE,
         {100, 0},
         from_me({1400, 0}),
         {},
         "dismantle"},
        {"the second fighter's fire arrow snaps",
         1,
         "purple_instant",
         Layout::FIRE,
         {0, 100},
         from_me({0, 2200}),
         {},
         "super"},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!pad) {
            play(c.side);
        } else if (side() != c.side) {
            // The side changes only under a pause; restart() below then begins the fight for it.
            battle.set_paused(true);
            battle.set_player(c.side);
        }
        restart();
        // Set after the restart and before the press, so that the touch begins with the mode the
        // row asks for.
        me().purple_mode = c.purple_mode;
        // No hold() runs between the press and the release, so blue and red stay plain casts and
        // do not turn into chants.
        press(c.action);
        scene.drag(0, at(c.action) + c.drag);
        const Vec2 aim = c.aim(*this);
        // drag_points is keyed by finger and holds the aim in the match's coordinates, not the
        // finger's place on the screen.
        expect_near(pad->drag_points.at(0), aim);
        ASSERT_TRUE(battle.aim_preview.has_value());
        EXPECT_EQ(battle.aim_preview->kind, std::string(c.action));
        EXPECT_EQ(battle.aim_preview->owner, c.side);
        // For the centred blast the preview and the aim part ways: the preview sits on the
        // fighter, while the request below still carries the point dragged to.
        expect_near(battle.aim_preview->target, c.shown ? me().pos + *c.shown : aim);

        // The finger lifts where the drag ended. The plain release() would lift it at the button's
        // centre, which is a different point.
        release_at(at(c.action) + c.drag);
        EXPECT_FALSE(battle.aim_preview.has_value());
        ASSERT_EQ(battle.requests.size(), 1u);
        EXPECT_EQ(battle.requests[0].key, c.key);
        ASSERT_TRUE(battle.requests[0].aim.has_value());
        expect_near(*battle.requests[0].aim, aim);
        // A release must empty all three maps. A leftover entry would keep the finger tied to this
        // button when it next comes down.
        EXPECT_TRUE(pad->pointers.empty());
        EXPECT_TRUE(pad->drag_points.empty());
        EXPECT_TRUE(pad->aim_starts.empty());
    }
}

// --- the first fixed fighter's chants -------------------------------------------------------

TEST_F(PadInputTest, BlueTappedCastsPlainAndBlueHeldChantsUntilLetGo) {
    play(0);
    // A tap shorter than the hold casts a plain blue on release.
    press(Layout::BLUE);
    hold(0.3);
    EXPECT_TRUE(battle.requests.empty());
    release(Layout::BLUE);
    EXPECT_EQ(battle.requested(), std::vector<std::string>{"blue"});
    // The request was accepted and became a cast, with no chant attached; the check below tells
    // the plain blue from the chanted one.
    EXPECT_EQ(me().cast_kind, "blue");
    EXPECT_FALSE(me().spell_chant.has_value());

    // Held to the hold time it chants instead, and the drag steers the chant.
    restart();
    press(Layout::BLUE);
    hold(0.5);
    ASSERT_TRUE(me().spell_chant.has_value());
    EXPECT_EQ(me().spell_chant->key, "blue");
    EXPECT_TRUE(pad->_owns_chant(0));
    EXPECT_TRUE(battle.requests.empty());  // a chant is no request
    scene.drag(0, at(Layout::BLUE) + Vec2d{100, 0});
    // A drag during the chant has to move both the target the match will fire at and the preview
    // the player sees.
    expect_near(me().cast_target, me().pos + Vec2{1100, 0});
    expect_near(battle.aim_preview->target, me().pos + Vec2{1100, 0});

    // Let go during the chant: it fires now, without the chant's bonus.
    release_at(at(Layout::BLUE) + Vec2d{100, 0});
    ASSERT_TRUE(me().spell_chant.has_value());
    // The chant is still there after the release because the match is not ticked. What the release
    // changed is its state: the bonus is gone and no casting time is left, so nothing more has to
    // be waited for.
    EXPECT_FALSE(me().spell_chant->empowered);
    EXPECT_DOUBLE_EQ(me().cast_left, 0.0);
    EXPECT_TRUE(battle.requests.empty());
    EXPECT_TRUE(pad->spell_holds.empty());
}

TEST_F(PadInputTest, TheChantedPurpleStartsOnlyFromAHold) {
    play(0);
    me().purple_mode = "purple_chant";
    press(Layout::ULTIMATE);
    // Unlike blue, the chanted purple has no plain form to fall back on, so a short press ends
    // without a cast, a request or a notice.
    hold(0.2);
    release(Layout::ULTIMATE);
    EXPECT_TRUE(battle.requests.empty());
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(me().cast_kind.empty());

    press(Layout::ULTIMATE);
    hold(0.5);
    ASSERT_TRUE(me().spell_chant.has_value());
    EXPECT_EQ(me().spell_chant->key, "purple_chant");
}

TEST_F(PadInputTest, ARefusedChantSaysWhyOnceAndCastsNothingOnRelease) {
    play(0);
    me().energy = 0.0;
    // The text is taken from the match before the press, so the test checks that the pad passes on
    // the rules' own reason.
    const std::string why = battle.cast_block_reason(0, "red");
    press(Layout::RED);
    // At 0.3 s the hold has not yet come to its chant, so there is nothing to refuse. The next 0.5
    // s passes that point and then goes on, which shows that the refusal is not repeated frame
    // after frame.
    hold(0.3);
    EXPECT_TRUE(notices().empty());
    hold(0.5);
    EXPECT_EQ(notices(), std::vector<std::string>{why});
    EXPECT_FALSE(me().spell_chant.has_value());
    // started without a cast_id is how a refused hold is remembered. It keeps the pad from trying
    // again, and it keeps the release from falling back to a plain cast.
    EXPECT_TRUE(pad->spell_holds.at(0).started);
    EXPECT_FALSE(pad->spell_holds.at(0).cast_id.has_value());
    me().energy = me().max_energy;  // even with energy back, the held press stays spent
    release(Layout::RED);
    EXPECT_TRUE(battle.requests.empty());
    EXPECT_TRUE(me().cast_kind.empty());
    EXPECT_EQ(notices(), std::vector<std::string>{why});
}

TEST_F(PadInputTest, ACancelledTouchOrLostFocusWithdrawsTheChant) {
    play(0);
    for (const bool focus : {false, true}) {
        SCOPED_TRACE(focus ? "focus lost" : "touch cancelled");
        restart();
        press(Layout::BLUE);
        hold(0.5);
        ASSERT_TRUE(me().spell_chant.has_value());
        // Read after the chant has begun, so its price is already gone. With the match not
        // ticking, a refund would be the one thing to move it.
        const double energy = me().energy;
        if (focus) {
            battle.begin_dash(0, {0, -1});  // a dash under way stops too
            scene.tree.notify(Notification::FOCUS_OUT);
            EXPECT_DOUBLE_EQ(battle.dashes[0].remaining, 0.0);
        } else {
            // The last argument marks the touch as cancelled, which the pad must not treat as a
            // release that casts.
            scene.touch(0, at(Layout::BLUE), false, true);
        }
        EXPECT_FALSE(me().spell_chant.has_value());
        EXPECT_TRUE(me().cast_kind.empty());
        EXPECT_DOUBLE_EQ(me().energy, energy);  // what was paid stays paid
        EXPECT_FALSE(battle.aim_preview.has_value());
        EXPECT_TRUE(pad->pointers.empty());
        EXPECT_TRUE(pad->spell_holds.empty());
        // The finger may still report its release later. The pad no longer knows it, so nothing
        // may come of it.
        release(Layout::BLUE);
        EXPECT_TRUE(battle.requests.empty());
    }
}

// --- the second fixed fighter ------------------------------------------------------------------

TEST_F(PadInputTest, TheCleaveCastsOnThePressAndItsReleaseDoesNothing) {
    play(1);
    // Brings the fighter to 200 units from the enemy, within the cleave's reach; the next part
    // leaves out this step and gets the distance notice instead.
    me().pos = enemy().pos + Vec2{200, 0};
    press(Layout::RED);
    EXPECT_EQ(battle.requested(), std::vector<std::string>{"cleave"});
    EXPECT_TRUE(battle.requests[0].accepted);
    EXPECT_EQ(me().cast_kind, "cleave");
    EXPECT_FALSE(battle.aim_preview.has_value());
    // The drag and the release show that the press spent the touch: no second request may follow,
    // wherever the finger goes.
    scene.drag(0, at(Layout::RED) + Vec2d{0, 120});
    release_at(at(Layout::RED) + Vec2d{0, 120});
    EXPECT_EQ(battle.requests.size(), 1u);

    // Out of reach it says so at once.
    restart();
    tap(Layout::RED);
    EXPECT_EQ(notice(), "距离不足");

    // The dismantle says it went.
    restart();
    tap(Layout::BLUE);
    EXPECT_EQ(notice(), "解 · 已释放");
}

TEST_F(PadInputTest, TheSpaceSlashNeedsItsHoldTime) {
    play(1);
    me().world_learned = true;
    const double needed = battle.skill_data(1, "world")->hold_seconds;
    // Makes sure that the short hold below, 0.1 s less than needed, is still a real hold of more
    // than 0.2 s and not almost a tap.
    ASSERT_GT(needed, 0.3);
    press(Layout::ULTIMATE);
    hold(needed - 0.1);
    release(Layout::ULTIMATE);
    EXPECT_TRUE(battle.requests.empty());
    // Letting go early counts as a change of mind: it neither asks the match nor shows a refusal.
    EXPECT_TRUE(notices().empty());

    press(Layout::ULTIMATE);
    EXPECT_DOUBLE_EQ(pad->ultimate_hold, 0.0);  // a new press starts the count again
    hold(needed);
    release(Layout::ULTIMATE);
    EXPECT_EQ(battle.requested(), std::vector<std::string>{"world"});
    EXPECT_TRUE(battle.requests[0].accepted);
}

// --- burnout -----------------------------------------------------------------------------

TEST_F(PadInputTest, ATechniqueHeldThroughABurnoutRepairsIt) {
    struct RepairCase {
        const char* name;
        double held;
        double health;  // none at 0
        const char* notice;
        bool repaired;
    };
    // The rows stand on both sides of the half second, 0.4 against 0.5, and the last one holds
    // long enough but cannot pay. The early release ends with the same text the press showed.
    const std::vector<RepairCase> cases = {
        {"held half a second", 0.5, 0.0, "术式已修复 · 领域仍需等待恢复", true},
        {"let go at 0.4 s", 0.4, 0.0, "长按术式 0.5 秒，松手耗血修复", false},
        {"too little health to pay", 0.5, 1.0, "生命不足 · 无法修复术式", false},
    };
    play(0);
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Set after the restart and before the press, because the press decides whether the finger
        // repairs or casts.
        me().burnout = 3.0;
        if (c.health > 0.0) {
            me().health.current_hp = c.health;
        }
        press(Layout::RED);
        // The pointer carries the repair mark in place of the button's name. That is what sends
        // the release to the repair instead of to a cast of red.
        EXPECT_EQ(pad->pointers.at(0), Pad::REPAIR_MARK);
        EXPECT_EQ(notice(), "长按术式 0.5 秒，松手耗血修复");
        hold(c.held);
        release(Layout::RED);
        EXPECT_EQ(notice(), c.notice);
        // Only a paid repair ends the burnout. In the other two rows it must still be running
        // after the release.
        EXPECT_EQ(me().burnout > 0.0, !c.repaired);
        EXPECT_TRUE(pad->repair_holds.empty());
        EXPECT_TRUE(me().cast_kind.empty());  // no red comes of it
    }

    // The domain only says how long the burnout lasts.
    restart();
    me().burnout = 3.0;
    press(Layout::DOMAIN);
    // The domain's finger gets a different mark from a technique's. Holding it for a second, twice
    // the repair time, must not start anything.
    EXPECT_EQ(pad->pointers.at(0), Pad::BURNOUT_MARK);
    EXPECT_EQ(notice(), "术式熔断 · 等待 3.0 秒");
    hold(1.0);
    release(Layout::DOMAIN);
    EXPECT_TRUE(battle.requests.empty());
}

// --- notices and refusals ------------------------------------------------------------------

TEST_F(PadInputTest, ARefusalReplacesTheSidesNoticeAndLeavesTheOthers) {
    play(0);
    battle.fx("notice", enemy().pos, 1, 0.9, "对手的提示", 0.0);
    battle.cooldowns[0]["blue"] = 0.5;
    battle.cooldowns[0]["red"] = 1.2;
    tap(Layout::BLUE);
    EXPECT_EQ(notices(), std::vector<std::string>{"术式冷却 · 0.5秒"});
    tap(Layout::RED);
    // Red's reason stands alone now: the notice blue left a moment ago was taken away, so the list
    // does not grow with each refusal.
    EXPECT_EQ(notices(), std::vector<std::string>{"术式冷却 · 1.2秒"});
    // The replacement goes by owner. The other side's notice was there before both refusals and
    // must outlive them.
    EXPECT_EQ(notices(1), std::vector<std::string>{"对手的提示"});
    // The new notice is the last effect in the list, and its life, radius and place are checked on
    // that entry.
    const DuelEffect& shown = battle.effects.back();
    EXPECT_EQ(shown.kind, "notice");
    EXPECT_DOUBLE_EQ(shown.life, Pad::NOTICE_LIFE);
    EXPECT_DOUBLE_EQ(shown.radius, 0.0);
    EXPECT_EQ(shown.pos, me().pos);
}

TEST_F(PadInputTest, EachRefusalGivesTheFirstReasonThatHolds) {
    // Every row also makes the rules after it hold, so only the order picks the text.
    struct ReasonCase {
        const char* name;
        int side;
        std::function<void(PadInputTest&)> arrange;
        std::string_view button;
        const char* reason;
    };
    const std::vector<ReasonCase> cases = {
        {"a naming domain before a stun", 0,
         [](PadInputTest& t) {
             t.me().chant_left = 1.0;
             t.me().stun = 1.0;
         },
         Layout::BLUE, "领域咏唱中"},
        {"a stun before a cooldown", 0,
         [](PadInputTest& t) {
             // Waiting times are shown to one decimal: 0.26 s of stun reads 0.3, and the 0.66 s
             // cooldown further down reads 0.7.
             t.me().stun = 0.26;
             t.battle.cooldowns[0]["blue"] = 0.5;
         },
         Layout::BLUE, "受击硬直 · 0.3秒"},
        {"amplification switching before amplified", 1,
         [](PadInputTest& t) {
             t.me().amplification_switch = 0.2;
             t.me().amplification = true;
         },
         Layout::BLUE, "展延切换中"},
        {"amplified before guarding", 1,
         [](PadInputTest& t) {
             t.me().amplification = true;
             t.me().guard = true;
         },
         Layout::BLUE, "领域展延中 · 点展延关闭后释放"},
        {"guarding before dashing", 0,
         [](PadInputTest& t) {
             t.me().guard = true;
             t.battle.dashes[0].remaining = 0.2;
         },
         Layout::RED, "防御中 · 松开防御后释放"},
        {"dashing before a cooldown", 0,
         [](PadInputTest& t) {
             t.battle.dashes[0].remaining = 0.2;
             t.battle.cooldowns[0]["red"] = 0.5;
         },
         Layout::RED, "冲刺中 · 落定后释放"},
        {"a cooldown before busy", 0,
         [](PadInputTest& t) {
             t.battle.cooldowns[0]["red"] = 0.66;
             t.me().busy = 1.0;
         },
         Layout::RED, "术式冷却 · 0.7秒"},
        {"busy before short of energy", 0,
         [](PadInputTest& t) {
             t.me().busy = 1.0;
             t.me().energy = 0.0;
         },
         Layout::RED, "动作恢复中 · 1.0秒"},
        {"the domain's lock", 0, [](PadInputTest& t) { t.me().domain_lock = 1.5; }, Layout::DOMAIN,
         "领域恢复中 · 1.5 秒"},
        {"the space slash before adaptation", 1,
         [](PadInputTest& t) {
             // The energy is emptied too, so the lack of adaptation has to be reported ahead of
             // the price.
             t.me().energy = 0.0;
             t.pad->ultimate_hold = 10.0;
         },
         Layout::ULTIMATE, "奎尔瓦适应后解锁"},
        {"the space slash in the arena's countdown", 1, [](PadInputTest& t) { t.battle.unlock_left = 24.0; },
         Layout::ULTIMATE, "24.0s"},
        {"the space slash in a domain", 1,
         [](PadInputTest& t) {
             // The technique is learned here, which gets the case past the adaptation rule and on
             // to the one about the fighter's own domain.
             t.me().world_learned = true;
             t.me().domain = 2.0;
         },
         Layout::ULTIMATE, "领域结束后可释放空间斩"},
        {"short of energy", 0, [](PadInputTest& t) { t.me().energy = 0.0; }, Layout::BLUE,
         "咒力不足 · 需要 5.2"},
        {"short of energy for the domain", 1, [](PadInputTest& t) { t.me().energy = 1.0; }, Layout::DOMAIN,
         "咒力不足 · 需要 55.0"},
    };
    play(0);
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.name);
        battle.set_paused(true);
        battle.set_player(c.side);
        restart();
        // The states are set after the restart and before the press, since a new fight would undo
        // them and the pad already looks at some of them on the press.
        c.arrange(*this);
        press(c.button);
        // The space slash has to pass its hold time or it would ask for nothing, so it gets 0.7 s.
        // The others get no hold at all, because a held technique would turn into a chant and take
        // another path.
        hold(c.button == Layout::ULTIMATE ? 0.7 : 0.0);  // the space slash is held first
        release(c.button);
        ASSERT_FALSE(battle.requests.empty());
        // These refusals come from the match: the request is recorded and turned down. A trial
        // lock, tested next, stops the press before a request is made.
        EXPECT_FALSE(battle.requests.back().accepted);
        EXPECT_EQ(notice(), c.reason);
    }
}

TEST_F(PadInputTest, ATrialLockedButtonIsNotHeldAndOnlySaysSo) {
    play(0);
    battle.refused = {"blue", "domain"};
    press(Layout::BLUE);
    // The finger is not registered at all, so its release finds nothing to cast.
    EXPECT_TRUE(pad->pointers.empty());
    EXPECT_EQ(notice(), "试炼规则 · 此技能禁用");
    release(Layout::BLUE);
    // The domain's key meets the same refusal as the blue button. Its notice takes the place of
    // the first, so one remains at the end.
    scene.key(Key::P, true);
    scene.key(Key::P, false);
    EXPECT_TRUE(battle.requests.empty());
    EXPECT_EQ(notices().size(), 1u);
}

TEST_F(PadInputTest, SomeRefusalsStaySilent) {
    play(1);
    // An empty pool together with the two cooldowns gives each of the actions below a reason to
    // fail, and none of them may put it on the screen.
    me().energy = 0.0;
    battle.cooldowns[1]["punch"] = 1.0;
    me().heal_cooldown = 3.0;
    scene.key(Key::F, true);  // the fire arrow by key
    scene.key(Key::F, false);
    tap(Layout::PUNCH);
    tap(Layout::HEAL);
    tap(Layout::DEFENSE);
    scene.key(Key::SPACE, true);  // a dash without the energy
    scene.key(Key::SPACE, false);
    // The arrow and the punch do ask the match and are turned down. The heal, the defence and the
    // dash leave no entry in this list, so the dash is checked by its remaining time below.
    EXPECT_EQ(battle.requested(), (std::vector<std::string>{"super", "punch"}));
    for (const PadMatch::Request& r : battle.requests) {
        EXPECT_FALSE(r.accepted) << r.key;
    }
    EXPECT_DOUBLE_EQ(battle.dashes[1].remaining, 0.0);
    EXPECT_TRUE(notices().empty());
}

// --- the simple domain ---------------------------------------------------------------------

TEST_F(PadInputTest, AHeldDefenceRaisesOneSimpleDomainPerHold) {
    play(0);
    enemy().domain = 5.0;
    enemy().domain_kind = "shrine";
    // The match does not tick during the holds, so the one thing that can lower the energy is the
    // price of raising the simple domain.
    const double energy = me().energy;
    press(Layout::DEFENSE);
    // The hold is full at 0.15 s, as its ring shows in the faces tests. The first 0.1 s falls
    // short of that, and the second brings it to 0.2 s.
    hold(0.1);
    EXPECT_FALSE(battle.simple_domains[0]);
    hold(0.1);
    EXPECT_TRUE(battle.simple_domains[0]);
    EXPECT_TRUE(pad->defense_simple_triggered);
    EXPECT_DOUBLE_EQ(me().energy, energy - battle.simple_domain_cost(0));

    // It falls while the defence is still held: no second one this hold.
    battle.simple_domains[0] = false;
    // Half a second is more than three times the hold, and the enemy's domain is still open. What
    // stops a second one is defense_simple_triggered, which stays set until the defence is let go.
    hold(0.5);
    EXPECT_FALSE(battle.simple_domains[0]);

    // A fresh press may raise another.
    release(Layout::DEFENSE);
    press(Layout::DEFENSE);
    hold(0.2);
    EXPECT_TRUE(battle.simple_domains[0]);
}

TEST_F(PadInputTest, TheSimpleDomainHoldWaitsWhileItCannotRise) {
    play(0);
    enemy().domain = 5.0;
    press(Layout::DEFENSE);
    me().stun = 1.0;  // cannot rise: the count stays at zero
    hold(0.3);
    EXPECT_DOUBLE_EQ(pad->defense_hold, 0.0);
    EXPECT_FALSE(battle.simple_domains[0]);
    me().stun = 0.0;
    // The time spent stunned does not count, so the hold starts from zero once the stun is gone
    // and needs its full length again.
    hold(0.2);
    EXPECT_TRUE(battle.simple_domains[0]);
}

// --- purple modes -----------------------------------------------------------------------

TEST_F(PadInputTest, ThePurpleRowPicksTheModeUnlessTheUltimateIsBusy) {
    play(0);
    for (int mode = 0; mode < 3; ++mode) {
        ASSERT_NE(purple_button(mode), nullptr);
        EXPECT_EQ(purple_button(mode)->name(), "PurpleMode" + std::to_string(mode));
        EXPECT_TRUE(purple_button(mode)->is_visible_in_tree());
        // The kit's plates would keep it at 79 px or more; the row is 58 px high.
        EXPECT_EQ(purple_button(mode)->size(), (Vec2d{320, 58}));
        // The buttons are 320 px wide at a step of 336, which leaves gaps of 16: they start at x =
        // 44, 380 and 716, and the last one ends at 1036.
        EXPECT_EQ(purple_button(mode)->position(), (Vec2d{44.0 + 336.0 * mode, 1770.0}));
    }
    EXPECT_TRUE(purple_button(0)->is_pressed());

    // A preview for the ultimate is planted by hand. It belongs to the mode being left, so
    // choosing another one must remove it.
    battle.aim_preview = AimPreview{"ultimate", {1, 2}, 0};
    click_purple(2);
    EXPECT_EQ(me().purple_mode, "super");
    EXPECT_FALSE(battle.aim_preview.has_value());
    EXPECT_EQ((std::vector<bool>{purple_button(0)->is_pressed(), purple_button(1)->is_pressed(),
                                 purple_button(2)->is_pressed()}),
              (std::vector<bool>{false, false, true}));

    // Refused while the ultimate is held or a chant runs; the toggles stay as they were.
    press(Layout::ULTIMATE);
    // Finger 5 clicks while finger 0 still holds the ultimate. The toggles are checked as well as
    // the mode, since a pressed look without the mode behind it would mislead the player.
    click_purple(1);
    EXPECT_EQ(me().purple_mode, "super");
    EXPECT_FALSE(purple_button(1)->is_pressed());
    EXPECT_TRUE(purple_button(2)->is_pressed());
    // Cancelled and not released, so that the held ultimate ends without casting and leaves the
    // fighter free for the next part.
    scene.touch(0, at(Layout::ULTIMATE), false, true);

    press(Layout::BLUE);
    hold(0.5);
    ASSERT_TRUE(me().spell_chant.has_value());
    click_purple(0);
    EXPECT_EQ(me().purple_mode, "super");
    release(Layout::BLUE);
    // Letting go of blue leaves the chant in place until the match ticks, and it does not tick
    // here. It is removed by hand so that nothing blocks the last click.
    me().spell_chant.reset();
    click_purple(0);
    EXPECT_EQ(me().purple_mode, "purple_instant");
}

TEST_F(PadInputTest, ThePurpleRowNamesItsTechniquesAndTheirCooldowns) {
    play(0);
    // The row does not round up like the big buttons: 3.25 s reads 3.2s here, where their rule
    // would give 3.3s.
    battle.cooldowns[0]["purple_chant"] = 3.25;
    // The texts are refreshed as the frames run, so one frame has to pass before they are read;
    // the same goes for the row's visibility below.
    hold(FRAME);
    EXPECT_EQ(purple_button(0)->text(), battle.skill_data(0, "purple_instant")->display_name);
    EXPECT_EQ(purple_button(1)->text(), battle.skill_data(0, "purple_chant")->display_name + " 3.2s");
    EXPECT_EQ(purple_button(2)->text(), battle.skill_data(0, "super")->display_name);

    // The row belongs to the first fixed fighter's player.
    battle.set_paused(true);
    battle.set_player(1);
    battle.start();
    hold(FRAME);
    EXPECT_FALSE(purple_button(0)->is_visible_in_tree());
}

TEST_F(PadInputTest, OnTheArenaScreenThePurpleRowSitsHigher) {
    // The control is a plain one, so its name is what tells the pad it is on the arena screen. It
    // joins the tree before play() adds the pad. The row then sits 30 px higher, at 1740 instead
    // of 1770.
    scene.root->add(std::make_unique<Control>("FreeArenaView"));
    play(0);
    EXPECT_DOUBLE_EQ(purple_button(0)->position().y, 1740.0);
}

// --- keys, the mouse and pointers ------------------------------------------------------------

TEST_F(PadInputTest, TheKeysPlayTheWholeFight) {
    struct KeyCase {
        const char* name;
        int side;
        Key key;
        std::vector<Key> held;  // movement keys down first
        std::function<void(PadInputTest&)> check;
    };
    // The expected keys are captured by value, because the returned check outlives the argument it
    // was made from.
    const auto requested = [](std::vector<std::string> keys) {
        return [keys](PadInputTest& t) { EXPECT_EQ(t.battle.requested(), keys); };
    };
    // The checks run after the key has gone down and up again, so what needs a key held down
    // presses it once more inside the check.
    const std::vector<KeyCase> cases = {
        {"J casts blue at the default aim",
         0,
         Key::J,
         {},
         [](PadInputTest& t) {
             ASSERT_EQ(t.battle.requested(), std::vector<std::string>{"blue"});
             expect_near(*t.battle.requests[0].aim, t.battle.default_aim(0));
         }},
        {"O casts red", 0, Key::O, {}, requested({"red"})},
        {"K casts the purple of the mode", 0, Key::K, {}, requested({"purple_instant"})},
        {"P opens the domain", 0, Key::P, {}, requested({"domain"})},
        {"U punches", 0, Key::U, {}, requested({"punch"})},
        {"H heals",
         0,
         Key::H,
         {},
         [](PadInputTest& t) {
             // The loop's own H came before the health was lowered. It is pressed again now that
             // there is something to heal, and it is still down when the cast is read.
             t.me().health.current_hp = 1000.0;
             t.scene.key(Key::H, true);
             EXPECT_EQ(t.me().cast_kind, "heal");
         }},
        {"L guards",
         0,
         Key::L,
         {},
         [](PadInputTest& t) {
             // Guarding lasts as long as the key, and the loop has already let go of it. The key
             // left down here is dropped by clear_inputs() when the next row restarts.
             t.scene.key(Key::L, true);
             EXPECT_TRUE(t.me().defense_held);
         }},
        {"space dashes where the keys point",
         0,
         Key::SPACE,
         {Key::D},
         [](PadInputTest& t) {
             expect_near(t.battle.dashes[0].direction, {1, 0});
         }},
        {"space without keys dashes at the enemy",
         0,
         Key::SPACE,
         {},
         [](PadInputTest& t) {
             // With no movement key down the dash takes the line to the enemy. The positions do
             // not change before the check, since the match is not ticked.
             expect_near(t.battle.dashes[0].direction, t.me().pos.direction_to(t.enemy().pos));
             EXPECT_GT(t.battle.dashes[0].remaining, 0.0);
         }},
        {"J casts the dismantle", 1, Key::J, {}, requested({"dismantle"})},
        {"F looses the fire arrow",
         1,
         Key::F,
         {},
         [](PadInputTest& t) {
             ASSERT_EQ(t.battle.requested(), std::vector<std::string>{"super"});
             EXPECT_TRUE(t.battle.requests[0].accepted);
         }},
        {"I switches amplification",
         1,
         Key::I,
         {},
         [](PadInputTest& t) { EXPECT_TRUE(t.me().amplification || t.me().amplification_switch > 0.0); }},
        {"F does nothing for the first fighter", 0, Key::F, {}, requested({})},
    };
    play(0);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        battle.set_paused(true);
        battle.set_player(c.side);
        restart();
        // The movement keys go down before the action and come up after it, because the dash takes
        // its direction at the moment it starts.
        for (Key k : c.held) {
            scene.key(k, true);
        }
        scene.key(c.key, true);
        scene.key(c.key, false);
        for (Key k : c.held) {
            scene.key(k, false);
        }
        c.check(*this);
        EXPECT_TRUE(pad->pointers.empty());
    }
}

TEST_F(PadInputTest, HeldKeysChantAndSlashLikeHeldTouches) {
    play(0);
    scene.key(Key::J, true);
    // A key takes a pointer id of its own and is then tracked under the button's name like a
    // finger, which is why holds work the same for both.
    EXPECT_EQ(pad->pointers.at(Pad::KEY_BLUE_POINTER), "blue");
    hold(0.5);
    ASSERT_TRUE(me().spell_chant.has_value());
    scene.key(Key::J, false);
    EXPECT_FALSE(me().spell_chant->empowered);

    battle.set_paused(true);
    battle.set_player(1);
    restart();
    me().world_learned = true;
    scene.key(Key::K, true);
    // Long enough for the space slash, whose cast then follows from letting the key go, just as
    // with a touch.
    hold(0.7);
    scene.key(Key::K, false);
    EXPECT_EQ(battle.requested(), std::vector<std::string>{"world"});
}

TEST_F(PadInputTest, AKeyForAButtonAFingerHoldsDoesNothing) {
    play(0);
    press(Layout::BLUE);
    // The finger came first and owns the button. The key must not take a second pointer, and its
    // release must not fire the blue that the finger is still holding.
    scene.key(Key::J, true);
    scene.key(Key::J, false);
    EXPECT_EQ(pad->pointers.size(), 1u);
    EXPECT_TRUE(battle.requests.empty());
    release(Layout::BLUE);
    EXPECT_EQ(battle.requested(), std::vector<std::string>{"blue"});

    // Nor a second finger on it.
    restart();
    press(Layout::RED, 0);
    press(Layout::RED, 1);
    EXPECT_EQ(pad->pointers.size(), 1u);
    // The second finger was not registered, so lifting it casts nothing while the first keeps
    // holding red.
    release(Layout::RED, 1);
    EXPECT_TRUE(battle.requests.empty());
}

TEST_F(PadInputTest, TheCancelKeyIsLeftForThePause) {
    play(0);
    // The event is built by hand so that its handled flag can be read afterwards. It has to stay
    // false, or the key would not get past the pad to whatever opens the pause.
    InputEvent escape;
    escape.type = InputType::KEY;
    escape.key = Key::ESCAPE;
    escape.pressed = true;
    scene.tree.push_input(escape);
    EXPECT_FALSE(escape.handled);
}

TEST_F(PadInputTest, TheMouseAimsAsPointerMinusOneAndMadeUpClicksAreIgnored) {
    play(0);
    scene.mouse_button(at(Layout::BLUE), true);
    EXPECT_EQ(pad->pointers.at(DuelTouchControls::MOUSE_POINTER), "blue");
    scene.mouse_move(at(Layout::BLUE) + Vec2d{0, 100}, true);
    scene.mouse_button(at(Layout::BLUE) + Vec2d{0, 100}, false);
    ASSERT_EQ(battle.requested(), std::vector<std::string>{"blue"});
    expect_near(*battle.requests[0].aim, me().pos + Vec2{0, 1100});

    InputEvent made_up;
    made_up.type = InputType::MOUSE_BUTTON;
    made_up.button = MouseButton::LEFT;
    made_up.position = at(Layout::RED);
    made_up.pressed = true;
    // Marks a click the platform made up from a touch. The touch itself has already been dealt
    // with, so accepting the click as well would press the button twice.
    made_up.from_touch = true;
    scene.tree.push_input(made_up);
    EXPECT_TRUE(pad->pointers.empty());
}

TEST_F(PadInputTest, TheStickMovesAndDashesFromItsOuterRing) {
    play(0);
    press(Layout::MOVE);
    scene.drag(0, at(Layout::MOVE) + Vec2d{55, 0});
    // 55 px gives half speed, so the stick's radius is 110 px; the next drag of 165 px is 1.5
    // times that.
    expect_near(me().move, {0.5, 0});
    scene.drag(0, at(Layout::MOVE) + Vec2d{0, -165});  // 1.5 stick radii: the outer ring
    EXPECT_GT(battle.dashes[0].remaining, 0.0);
    expect_near(battle.dashes[0].direction, {0, -1});
    // The ring is disarmed by the dash, so a finger resting there does not dash again. Letting go
    // arms it once more.
    EXPECT_FALSE(pad->mobility.outer_armed);
    release_at(at(Layout::MOVE) + Vec2d{0, -165});
    EXPECT_EQ(pad->stick, Vec2{});
    EXPECT_TRUE(pad->mobility.outer_armed);
}

TEST_F(PadInputTest, NothingReactsWhilePausedOrEnded) {
    play(0);
    battle.set_paused(true);
    tap(Layout::BLUE);
    // The key goes down during the pause and is not let go, so the check at the end also shows
    // that it is not taken up when the pause is over.
    scene.key(Key::P, true);
    battle.set_paused(false);
    // The pause is lifted before the fight is marked as ended, so red is refused for the end
    // alone.
    battle.ended = true;
    tap(Layout::RED);
    EXPECT_TRUE(pad->pointers.empty());
    EXPECT_TRUE(battle.requests.empty());
    EXPECT_TRUE(notices().empty());
}

TEST_F(PadInputTest, ClearingDropsEveryHoldAndTheQueuedCast) {
    play(0);
    // Three fingers hold three different things, the stick, the defence and red, long enough for
    // red to have become a chant. One call has to drop them together.
    press(Layout::MOVE, 0);
    press(Layout::DEFENSE, 1);
    press(Layout::RED, 2);
    hold(0.5);
    // Queued by hand and without an aim. If it stayed, the fighter could still cast blue after the
    // inputs were cleared.
    me().buffered_cast = BufferedCast{"blue", std::nullopt};
    pad->clear_inputs();
    EXPECT_TRUE(pad->pointers.empty());
    EXPECT_TRUE(pad->spell_holds.empty());
    EXPECT_TRUE(pad->drag_points.empty());
    EXPECT_TRUE(pad->aim_starts.empty());
    EXPECT_FALSE(me().spell_chant.has_value());
    EXPECT_FALSE(me().defense_held);
    EXPECT_FALSE(me().buffered_cast.has_value());
    EXPECT_FALSE(battle.aim_preview.has_value());
    EXPECT_DOUBLE_EQ(pad->defense_hold, 0.0);
    // The three fingers lift over red after the clearing. The pad has forgotten them, so none of
    // these releases may cast it.
    for (int finger : {0, 1, 2}) {
        scene.touch(finger, at(Layout::RED), false);
    }
    EXPECT_TRUE(battle.requests.empty());
}

}  // namespace

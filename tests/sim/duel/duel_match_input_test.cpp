// Input operations of the base match: live sides, movement, punch and
// defence presses, the guard, casts and their refusals, the repair and the
// amplification stance.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DuelMatchProbe.h"

namespace {

// Drives a match through its input calls and checks what a fighter accepts, refuses and sets in
// motion. A press or cast is judged at the moment of the call and sets timers such as busy,
// cast_left or chant_left; tick() then runs these down and completes the action, so the tests
// alternate between calls and ticks. A refusal shows as a false return or as state that stayed as
// it was. Where a test must land past a time limit it often adds one STEP, so that a sum of steps
// rounding just short of the limit does not decide the result.
constexpr double STEP = DuelMatchProbe::STEP;
constexpr double EPS = 1e-9;

// The match is started but the fighters are not placed, so positions are the starting ones; tests
// compare against a fighter's own position or a distance walked.
class DuelMatchInputTest : public ::testing::Test {
  protected:
    void SetUp() override { match.start(); }
    DuelFighter& veyl() { return match.fighters[0]; }
    DuelFighter& morrak() { return match.fighters[1]; }
    DuelMatchProbe match;
};

// --- live sides --------------------------------------------------------------

TEST(DuelMatchLiveTest, ASideThatIsNotLiveRefusesEveryInputSilently) {
    struct Case {
        const char* why;
        std::function<void(DuelMatchProbe&)> setup;
        int side;
    };
    // The first four cases fail on the state of the match or fighter, the last two on the index,
    // which has to be checked before it is used to reach a fighter.
    const std::vector<Case> cases{
        {"never started", [](DuelMatchProbe&) {}, 1},
        {"paused", [](DuelMatchProbe& m) { m.start(), m.set_paused(true); }, 1},
        {"ended", [](DuelMatchProbe& m) { m.start(), m.knock_out(0); }, 1},
        {"fighter down", [](DuelMatchProbe& m) { m.start(), m.fighters[1].health.current_hp = 0.0; }, 1},
        {"side -1", [](DuelMatchProbe& m) { m.start(); }, -1},
        {"side 2", [](DuelMatchProbe& m) { m.start(); }, 2},
    };
    for (const Case& c : cases) {
        DuelMatchProbe match;
        c.setup(match);
        // Counted after the setup, because ending the match may already have left effects of its
        // own.
        const size_t effects = match.effects.size();
        match.set_move(c.side, Vec2{1.0, 0.0});
        EXPECT_FALSE(match.punch_press(c.side)) << c.why;
        // The press is judged by defense_held below, not by a return value.
        match.defense_press(c.side);
        EXPECT_FALSE(match.cast(c.side, "dismantle")) << c.why;
        EXPECT_FALSE(match.heal(c.side)) << c.why;
        EXPECT_FALSE(match.set_amplification(c.side, true)) << c.why;
        // The second fighter is checked in every case. For the two invalid sides this catches an
        // index that was clamped instead of refused: side 2 would then move this fighter.
        const DuelFighter& f = match.fighters[1];
        EXPECT_TRUE(f.move.is_zero()) << c.why;
        EXPECT_FALSE(f.punch_held) << c.why;
        EXPECT_FALSE(f.defense_held) << c.why;
        EXPECT_TRUE(f.cast_kind.empty()) << c.why;
        EXPECT_FALSE(f.amplification_target) << c.why;
        EXPECT_EQ(match.effects.size(), effects) << c.why;
    }
}

TEST(DuelMatchLiveTest, ADefenceReleaseEndsTheDefenceEvenWhenTheSideIsNotLive) {
    DuelMatchProbe match;
    DuelFighter& f = match.fighters[0];
    f.defense_held = true;
    f.defense_hold_time = 0.05;
    f.guard = true;
    f.flash_offer = true;
    // A release must work even when presses do not. If it were ignored during a pause, the guard
    // would stay up afterwards with no button down to hold it.
    match.defense_release(0);  // paused: not live
    EXPECT_FALSE(f.defense_held);
    EXPECT_FALSE(f.guard);
    EXPECT_DOUBLE_EQ(f.defense_hold_time, 0.0);
}

// --- movement ----------------------------------------------------------------

TEST_F(DuelMatchInputTest, TheMoveVectorIsLimitedToLengthOne) {
    // The length of (3, 4) is 5, so it shrinks to (0.6, 0.8) with its direction kept. The shorter
    // vector below is not stretched to one, which leaves room for walking slowly.
    match.set_move(0, Vec2{3.0, 4.0});
    EXPECT_NEAR(veyl().move.x, 0.6, EPS);
    EXPECT_NEAR(veyl().move.y, 0.8, EPS);
    match.set_move(0, Vec2{0.3, 0.0});
    EXPECT_EQ(veyl().move, (Vec2{0.3, 0.0}));
}

TEST_F(DuelMatchInputTest, FightersWalkAtTheirSpeedAndAtAFifthWhileGuarding) {
    const double speed = veyl().definition.speed;
    const Vec2 start = veyl().pos;
    match.set_move(0, Vec2{0.0, -1.0});
    match.tick(0.5);
    // Walking up lowers y, hence start minus end. At a speed of 200, half a second would cover
    // 100.
    EXPECT_NEAR(start.y - veyl().pos.y, speed * 0.5, EPS);

    // The guard is set directly, without holding defence, to measure the walking factor alone. A
    // speed of 200 would now cover 200 * 0.2 * 0.5 = 20.
    veyl().guard = true;
    const Vec2 guarded = veyl().pos;
    match.tick(0.5);
    EXPECT_NEAR(guarded.y - veyl().pos.y, speed * 0.2 * 0.5, EPS);
}

// --- punches and defence ----------------------------------------------------

TEST_F(DuelMatchInputTest, HoldingThePunchButtonGivesOnePunch) {
    ASSERT_TRUE(match.punch_press(0));
    EXPECT_EQ(veyl().cast_kind, "punch");
    EXPECT_NEAR(veyl().cast_left, DuelRules::PUNCH_WINDUP, EPS);
    // Busy is set once at the press and spans wind-up and recovery together, so the fighter stays
    // occupied after the blow has come out.
    EXPECT_NEAR(veyl().busy, DuelRules::PUNCH_WINDUP + DuelRules::PUNCH_RECOVERY, EPS);
    ASSERT_EQ(match.effects_of("punch_windup").size(), 1u);
    EXPECT_EQ(match.effects_of("punch_windup")[0].to, morrak().pos);

    match.tick(0.5);  // long free again, button still down
    // The refusal comes from the button that is still held, not from the busy time, which has run
    // out. Only a release arms the next punch.
    EXPECT_FALSE(match.punch_press(0));
    match.punch_release(0);
    EXPECT_TRUE(match.punch_press(0));
}

TEST_F(DuelMatchInputTest, APressRefusedWhileBusyKeepsTheButtonHeldAndNeverFiresLater) {
    veyl().busy = 0.2;
    EXPECT_FALSE(match.punch_press(0));
    // Even a refused press marks the button as held. The press is thereby used up: it does not
    // fire when the fighter is free again, and the next press needs a release first.
    EXPECT_TRUE(veyl().punch_held);
    match.tick(0.5);
    EXPECT_TRUE(veyl().cast_kind.empty());
    EXPECT_FALSE(match.punch_press(0));
}

TEST_F(DuelMatchInputTest, PunchesAreRefusedWhileGuardingOrHoldingDefence) {
    // No time passes, so the guard is not up yet; holding the button is already enough to refuse
    // the punch.
    match.defense_press(0);
    EXPECT_FALSE(match.punch_press(0));
}

TEST_F(DuelMatchInputTest, ACompletedPunchIsCountedAsACastOfItsKey) {
    ASSERT_TRUE(match.punch_press(0));
    // Long enough for the wind-up to finish, so the cast has been completed by the time the record
    // is read.
    match.tick(0.1);
    EXPECT_TRUE(veyl().cast_kind.empty());
    EXPECT_EQ(match.record.side(0).skills.at("punch").casts, 1);
}

TEST_F(DuelMatchInputTest, AReadyBlackFlashMakesTheNextPunchAFlashPunch) {
    // A ready flash on top of a running chain lets the test see that the press itself spends the
    // readiness and resets the chain, before the blow lands.
    veyl().flash_ready = 0.8;
    veyl().punch_hits = 3;
    veyl().punch_chain_left = 0.4;
    ASSERT_TRUE(match.punch_press(0));
    EXPECT_TRUE(veyl().punch_flash);
    EXPECT_DOUBLE_EQ(veyl().flash_ready, 0.0);
    EXPECT_EQ(veyl().punch_hits, 0);
    EXPECT_NEAR(veyl().cast_left, DuelRules::BLACK_FLASH_WINDUP, EPS);
    // The readiness is gone as soon as the flash punch starts, so the button stops offering it.
    EXPECT_EQ(match.melee_prompt(0, true), "");

    // Its last 0.025 s crawl at a quarter of the speed, which stretches the wind-up to 0.155 s.
    match.tick_until([&] { return veyl().cast_kind.empty(); });
    // The slow part takes 0.025 / 0.25 = 0.1 s and follows 0.055 s at normal speed, 0.155 s in
    // all. The tolerance is one step because the wind-up can only end on a step.
    EXPECT_NEAR(match.elapsed, 0.055 + 0.1, STEP);
    EXPECT_EQ(match.record.side(0).skills.at("black_flash").casts, 1);
}

TEST_F(DuelMatchInputTest, TheMeleePromptShowsAReadyBlackFlashOnTheAttackButton) {
    veyl().flash_ready = 0.5;
    EXPECT_EQ(match.melee_prompt(0, true), "黑闪");
    // The second argument tells which button is asked about; the readiness shows on the attack
    // button and not on the other one.
    EXPECT_EQ(match.melee_prompt(0, false), "");
}

TEST_F(DuelMatchInputTest, AHeldDefenceBecomesAGuardAfterItsHoldTime) {
    match.defense_press(0);
    // The guard needs 0.18 s of holding: 0.17 is just short, and the next tick carries the hold
    // just past it.
    match.tick(0.17);
    EXPECT_FALSE(veyl().guard);
    match.tick(0.01 + STEP);
    EXPECT_TRUE(veyl().guard);
    match.defense_release(0);
    EXPECT_FALSE(veyl().guard);
    EXPECT_FALSE(veyl().defense_held);
}

TEST_F(DuelMatchInputTest, AnEarlyHoldTurnsIntoAGuardOnTheFirstStepAfterRecovery) {
    // The hold time also counts while the fighter is busy. At 0.29 s it is well past 0.18 but the
    // recovery still blocks the guard, which then comes up right after 0.3 s. Counting only from
    // the recovery would delay it to 0.48 s.
    veyl().busy = 0.3;
    match.defense_press(0);
    match.tick(0.29);
    EXPECT_FALSE(veyl().guard);
    match.tick(0.01 + STEP);
    EXPECT_TRUE(veyl().guard);
}

TEST_F(DuelMatchInputTest, DefenceIsRefusedWhileStunnedNamingOrInSlashRecovery) {
    // Pointers to members let one loop set a different timer in a fresh match each time, so every
    // timer is shown to refuse the press by itself.
    for (double DuelFighter::*timer :
         {&DuelFighter::stun, &DuelFighter::chant_left, &DuelFighter::slash_recovery_left}) {
        DuelMatchProbe probe;
        probe.start();
        probe.fighters[0].*timer = 0.5;
        probe.defense_press(0);
        EXPECT_FALSE(probe.fighters[0].defense_held);
    }
}

TEST_F(DuelMatchInputTest, AQuickDefenceTapConfirmsAnOfferedBlackFlash) {
    veyl().flash_offer = true;
    veyl().punch_hits = 3;
    match.defense_press(0);
    // A hold of 0.1 s is shorter than the 0.18 s a guard needs, so the release counts as a tap and
    // accepts the offer.
    match.tick(0.1);
    match.defense_release(0);
    EXPECT_DOUBLE_EQ(veyl().flash_ready, DuelRules::BLACK_FLASH_READY_SECONDS);
    EXPECT_FALSE(veyl().flash_offer);
    // Accepting spends the chain that earned the offer, so the same hits cannot be used for a
    // second one.
    EXPECT_EQ(veyl().punch_hits, 0);
    ASSERT_EQ(match.effects_of("notice").size(), 1u);
    EXPECT_EQ(match.effects_of("notice")[0].text, "黑闪已准备 · 下一拳");

    match.tick(1.0 + STEP);  // unused, it lapses
    EXPECT_DOUBLE_EQ(veyl().flash_ready, 0.0);
}

TEST_F(DuelMatchInputTest, ADefenceHeldPastTheGuardTimeConfirmsNothing) {
    veyl().flash_offer = true;
    veyl().punch_hits = 3;
    // The chain is given far more time than the test takes. The offer can then not lapse by
    // itself, and finding it still open shows that the long hold left it alone.
    veyl().punch_chain_left = 5.0;
    match.defense_press(0);
    // At 0.2 s the hold has already become a guard, so the release only lowers it.
    match.tick(0.2);
    match.defense_release(0);
    EXPECT_DOUBLE_EQ(veyl().flash_ready, 0.0);
    EXPECT_TRUE(veyl().flash_offer);
}

TEST_F(DuelMatchInputTest, AnOfferLapsesWithTheChain) {
    veyl().flash_offer = true;
    veyl().punch_hits = 3;
    veyl().punch_chain_left = DuelRules::PUNCH_CHAIN_WINDOW;
    // The offer has no timer of its own here: when the chain's window closes, the hit count and
    // the offer go together.
    match.tick(0.5 + STEP);
    EXPECT_FALSE(veyl().flash_offer);
    EXPECT_EQ(veyl().punch_hits, 0);
}

// --- casts -------------------------------------------------------------------

// Each case breaks one rule; where two rules meet, the earlier one decides.
TEST(DuelMatchCastTest, RefusalsComeInTheirOrder) {
    struct Case {
        const char* why;
        int side;
        std::string key;
        // Receives the match as well as the acting fighter, because a clash belongs to the match
        // and not to one side.
        std::function<void(DuelMatchProbe&, DuelFighter&)> setup;
        bool allowed;
    };
    const auto none = [](DuelMatchProbe&, DuelFighter&) {};
    // Some cases set two conditions to fix the order. Busy refuses a repair that burnout would
    // allow, while a repair passes both the amplified stance and the guard. Super may be cast from
    // a guard, but the stance is asked first and refuses it. Heal is the exception that passes the
    // stance and burnout; it still needs missing health, some energy, no running heal and no
    // cooldown. World costs 30, so 29.99 is refused and exactly 30 is enough.
    const std::vector<Case> cases{
        {"a plain cast", 1, "dismantle", none, true},
        {"naming a domain", 1, "dismantle", [](auto&, DuelFighter& f) { f.chant_left = 1.0; }, false},
        {"busy", 1, "dismantle", [](auto&, DuelFighter& f) { f.busy = 0.1; }, false},
        {"stunned", 1, "dismantle", [](auto&, DuelFighter& f) { f.stun = 0.1; }, false},
        {"busy beats repair", 1, "repair", [](auto&, DuelFighter& f) { f.burnout = 3.0, f.busy = 0.1; },
         false},
        {"repair needs burnout", 1, "repair", none, false},
        {"repair comes before the stance", 1, "repair",
         [](auto&, DuelFighter& f) { f.burnout = 3.0, f.amplification = true; }, true},
        {"repair comes before the guard", 1, "repair",
         [](auto&, DuelFighter& f) { f.burnout = 3.0, f.guard = true; }, true},
        {"amplified slash", 1, "dismantle", [](auto&, DuelFighter& f) { f.amplification = true; }, false},
        {"switching stance", 1, "cleave", [](auto&, DuelFighter& f) { f.amplification_switch = 0.2; }, false},
        {"amplified super while guarding", 1, "super",
         [](auto&, DuelFighter& f) { f.amplification = true, f.guard = true; }, false},
        {"amplified heal", 1, "heal",
         [](auto&, DuelFighter& f) { f.amplification = true, f.health.current_hp -= 100.0; }, true},
        {"burnout", 1, "dismantle", [](auto&, DuelFighter& f) { f.burnout = 1.0; }, false},
        {"heal in burnout", 1, "heal",
         [](auto&, DuelFighter& f) { f.burnout = 1.0, f.health.current_hp -= 100.0; }, true},
        {"unlisted key", 1, "lunge", none, false},
        {"unlisted key beats guard", 1, "lunge", [](auto&, DuelFighter& f) { f.guard = true; }, false},
        {"guarding", 1, "dismantle", [](auto&, DuelFighter& f) { f.guard = true; }, false},
        {"domain while guarding", 1, "domain", [](auto&, DuelFighter& f) { f.guard = true; }, true},
        {"super while guarding", 1, "super", [](auto&, DuelFighter& f) { f.guard = true; }, true},
        {"world finish while guarding", 1, "world_finish", [](auto&, DuelFighter& f) { f.guard = true; },
         true},
        {"purple", 0, "purple", none, false},
        {"veyl slash", 0, "dismantle", none, false},
        {"veyl world", 0, "world", none, false},
        {"morrak blue", 1, "blue", none, false},
        {"veyl blue", 0, "blue", none, true},
        {"domain while own domain open", 1, "domain", [](auto&, DuelFighter& f) { f.domain = 2.0; }, false},
        {"super during a clash", 1, "super", [](DuelMatchProbe& m, DuelFighter&) { m.clash = DomainClash{}; },
         false},
        {"slash during a clash", 1, "dismantle",
         [](DuelMatchProbe& m, DuelFighter&) { m.clash = DomainClash{}; }, true},
        {"heal at full health", 1, "heal", none, false},
        {"heal while healing", 1, "heal",
         [](auto&, DuelFighter& f) { f.health.current_hp -= 100, f.heal_left = 1; }, false},
        {"heal on cooldown", 1, "heal",
         [](auto&, DuelFighter& f) { f.health.current_hp -= 100, f.heal_cooldown = 1; }, false},
        {"heal at no energy", 1, "heal",
         [](auto&, DuelFighter& f) { f.health.current_hp -= 100, f.energy = 0; }, false},
        {"heal hurt", 1, "heal", [](auto&, DuelFighter& f) { f.health.current_hp -= 100.0; }, true},
        {"cannot pay", 1, "world", [](auto&, DuelFighter& f) { f.energy = 29.99; }, false},
        {"pays exactly", 1, "world", [](auto&, DuelFighter& f) { f.energy = 30.0; }, true},
    };
    for (const Case& c : cases) {
        DuelMatchProbe match;
        match.start();
        DuelFighter& f = match.fighters[c.side];
        c.setup(match, f);
        // Read after the setup, since some cases change the energy themselves.
        const double energy = f.energy;
        EXPECT_EQ(match.cast(c.side, c.key), c.allowed) << c.why;
        if (!c.allowed) {
            EXPECT_DOUBLE_EQ(f.energy, energy) << c.why << ": a refused cast costs nothing";
        }
    }
}

TEST_F(DuelMatchInputTest, ACastWindsUpTowardItsTargetAndShowsItsCharge) {
    ASSERT_TRUE(match.cast(1, "dismantle"));
    // A reference, so the checks after the tick below see the fighter's new state.
    const DuelFighter& f = morrak();
    EXPECT_EQ(f.cast_kind, "dismantle");
    EXPECT_EQ(f.cast_id, match.event_serial - 1);  // the charge effect took the next id
    EXPECT_NEAR(f.cast_left, 0.2, EPS);
    // Busy outlasts the 0.2 s wind-up by another 0.2 s of recovery.
    EXPECT_NEAR(f.busy, 0.4, EPS);
    EXPECT_EQ(f.cast_target, veyl().pos);
    EXPECT_EQ(f.cast_origin, f.pos);
    EXPECT_NEAR(f.cast_direction.x, f.pos.direction_to(veyl().pos).x, EPS);
    // The cost is taken when the wind-up begins, not when the slash comes out, and the second
    // fighter pays the full 7.
    EXPECT_NEAR(f.energy, 200.0 - 7.0, EPS);
    const auto charge = match.effects_of("charge");
    ASSERT_EQ(charge.size(), 1u);
    EXPECT_EQ(charge[0].text, "解");
    EXPECT_NEAR(charge[0].life, 0.2, EPS);
    EXPECT_DOUBLE_EQ(charge[0].radius, 110.0);
    EXPECT_EQ(charge[0].to, veyl().pos);

    match.tick(0.2 + STEP);
    EXPECT_TRUE(f.cast_kind.empty());
    EXPECT_EQ(match.record.side(1).skills.at("dismantle").casts, 1);
}

TEST_F(DuelMatchInputTest, TheSupersAimAndRootAsTheirFighterDictates) {
    // A running push is set so that the stop on casting becomes visible.
    veyl().velocity = Vec2{100.0, 0.0};
    ASSERT_TRUE(match.cast(0, "super"));
    EXPECT_EQ(veyl().cast_target, (Vec2{500.0, 700.0}));  // veyl's super gathers at the centre
    EXPECT_TRUE(veyl().velocity.is_zero());
    ASSERT_EQ(match.effects_of("unlimited_charge").size(), 1u);
    EXPECT_DOUBLE_EQ(match.effects_of("unlimited_charge")[0].radius, 220.0);

    ASSERT_TRUE(match.cast(1, "super"));
    EXPECT_EQ(morrak().cast_target, veyl().pos);
    ASSERT_EQ(match.effects_of("fire_charge").size(), 1u);

    // Winding up, the second fighter stands rooted even when pushed or steered.
    match.set_move(1, Vec2{1.0, 0.0});
    morrak().velocity = Vec2{500.0, 0.0};
    // Steering and a push of 500 act at the same time; an unchanged position shows that both are
    // ignored during this wind-up, not just the input.
    const Vec2 rooted_at = morrak().pos;
    match.tick(0.5);
    EXPECT_EQ(morrak().pos, rooted_at);

    match.tick(1.0);
    // The record files a super under the technique it turns into, unlimited or fire, and not under
    // the key that was pressed.
    EXPECT_EQ(match.record.side(0).skills.at("unlimited").casts, 1);
    EXPECT_EQ(match.record.side(1).skills.at("fire").casts, 1);
}

TEST_F(DuelMatchInputTest, VeylsRedAimsAtItsOwnBlueField) {
    // The opponent's blue field is put first in the list, so a search by kind alone would aim at
    // (100, 100). The owner has to match too.
    match.fields.push_back(DuelField{"blue", 1, Vec2{100.0, 100.0}, 120.0, 2.0, 0.0, std::nullopt});
    match.fields.push_back(DuelField{"blue", 0, Vec2{400.0, 300.0}, 120.0, 2.0, 0.0, std::nullopt});
    ASSERT_TRUE(match.cast(0, "red"));
    EXPECT_EQ(veyl().cast_target, (Vec2{400.0, 300.0}));
    EXPECT_NEAR(veyl().cast_direction.x, veyl().pos.direction_to(Vec2{400.0, 300.0}).x, EPS);
    // The discount of 0.3 turns the cost of 14 into 9.8 and leaves 190.2.
    EXPECT_NEAR(veyl().energy, 200.0 - 14.0 * 0.7, EPS);  // veyl's discount
}

TEST_F(DuelMatchInputTest, TheWorldSlashShowsItsChargeAndSlowsItsCaster) {
    ASSERT_TRUE(match.cast(1, "world"));
    ASSERT_EQ(match.effects_of("world_charge").size(), 1u);
    EXPECT_EQ(match.effects_of("world_charge")[0].text, "空间斩 · 蓄力");
    match.set_move(1, Vec2{-1.0, 0.0});
    const double x = morrak().pos.x;
    match.tick(0.5);
    // The walk goes toward smaller x, hence start minus end. A speed of 200 would cover 200 * 0.6
    // * 0.5 = 60 in this half second.
    EXPECT_NEAR(x - morrak().pos.x, morrak().definition.speed * 0.6 * 0.5, EPS);
}

TEST_F(DuelMatchInputTest, NamingADomainClearsInputAndStopsTheFighter) {
    // Movement, push and guard are all set beforehand, so that the cast has something to clear.
    match.set_move(0, Vec2{1.0, 0.0});
    veyl().velocity = Vec2{200.0, 0.0};
    veyl().guard = true;
    ASSERT_TRUE(match.cast(0, "domain"));
    // Naming runs on chant_left and leaves cast_kind empty, so code that asks only for a running
    // cast will miss a fighter who is naming a domain.
    EXPECT_NEAR(veyl().chant_left, 1.8, EPS);
    EXPECT_TRUE(veyl().move.is_zero());
    EXPECT_TRUE(veyl().velocity.is_zero());
    EXPECT_FALSE(veyl().guard);
    EXPECT_TRUE(veyl().cast_kind.empty());
    // Paid when the naming starts: 55 * 0.7 = 38.5, leaving 161.5.
    EXPECT_NEAR(veyl().energy, 200.0 - 55.0 * 0.7, EPS);
    ASSERT_EQ(match.effects_of("domain_voice").size(), 1u);
    EXPECT_NEAR(match.effects_of("domain_voice")[0].life, 5.0, EPS);

    match.set_move(0, Vec2{1.0, 0.0});  // still live, but naming holds it in place
    const Vec2 at = veyl().pos;
    match.tick(0.5);
    EXPECT_EQ(veyl().pos, at);
}

TEST(DuelMatchCostTest, SkillCostsComeFromTheTableWithVeylsDiscountRounded) {
    struct Case {
        int side;
        const char* key;
        double cost;
    };
    // An uneven discount makes the rounding to two decimals visible: 8 * 0.667 = 5.336 becomes
    // 5.34, and 55 * 0.667 = 36.685 becomes 36.69. The instant purple keeps its full 80, the
    // second fighter gets no discount, and the unlisted key lunge costs 0 instead of failing.
    DuelMatchProbe match(FighterFixture("duel_veyl").passive("clearveil_discount", 0.333).build(),
                         FighterFixture::morrak());
    for (const Case c :
         {Case{0, "blue", 5.34}, Case{0, "domain", 36.69}, Case{0, "purple_instant", 80.0},
          Case{1, "blue", 8.0}, Case{1, "domain", 55.0}, Case{1, "punch", 0.0}, Case{1, "lunge", 0.0}}) {
        EXPECT_DOUBLE_EQ(match.skill_cost(c.side, c.key), c.cost) << c.key;
    }
}

TEST(DuelMatchCostTest, ADiscountOutsideZeroToOneIsKeptInside) {
    // Left as it is, a discount of 3.0 would make red cost 14 * (1 - 3) = -28, and casting it
    // would add energy. Limited to 1, the cost is 0.
    DuelMatchProbe match(FighterFixture("duel_veyl").passive("clearveil_discount", 3.0).build(),
                         FighterFixture::morrak());
    EXPECT_DOUBLE_EQ(match.skill_cost(0, "red"), 0.0);
}

// --- repair ------------------------------------------------------------------

TEST_F(DuelMatchInputTest, ARepairPaysHealthToEndTheBurnout) {
    morrak().burnout = 4.0;
    const double max_hp = morrak().health.max_hp;
    ASSERT_TRUE(match.cast(1, "repair"));
    // At full health, 8 percent of the maximum and 8 percent of the current health are the same
    // amount; the next test tells the two rules apart.
    EXPECT_NEAR(morrak().health.current_hp, max_hp * 0.92, EPS);
    EXPECT_DOUBLE_EQ(morrak().burnout, 0.0);
    EXPECT_DOUBLE_EQ(morrak().busy, 0.35);
    EXPECT_EQ(match.record.side(1).skills.at("repair").casts, 1);
    EXPECT_DOUBLE_EQ(match.record.side(1).taken, 0.0);  // no hit
    ASSERT_EQ(match.effects_of("heal").size(), 1u);
    EXPECT_EQ(match.effects_of("heal")[0].text, "术式修复");
    // The price comes off the health without passing through damage(), so it counts neither as
    // damage taken nor as a hit.
    EXPECT_TRUE(match.damage_calls.empty());
}

TEST(DuelMatchRepairTest, TheRepairPriceFollowsTheDefinitionAndLeavesAtLeastOneHitPoint) {
    struct Case {
        bool current;
        double hp;
        bool allowed;
        double left;
    };
    // With a maximum of 4000 the fixed price is 320, while the share of current health at 2000 is
    // 160. At least one point must remain: 320.5 would leave 0.5 and is refused, 321 leaves
    // exactly 1 and is allowed. With the share rule, 1.0 would fall to 0.92 and is refused too.
    for (const Case c :
         {Case{false, 2000.0, true, 2000.0 - 320.0}, Case{true, 2000.0, true, 1840.0},
          Case{false, 320.5, false, 320.5}, Case{false, 321.0, true, 1.0}, Case{true, 1.0, false, 1.0}}) {
        CombatantDefinition definition = FighterFixture("repairer").attributes(4000.0, 50.0, 100.0).build();
        // Chooses whether the 8 percent is taken from the current or from the maximum health.
        definition.repair_uses_current_health = c.current;
        DuelMatchProbe match(definition, FighterFixture::morrak());
        match.start();
        DuelFighter& f = match.fighters[0];
        f.burnout = 2.0;
        f.health.current_hp = c.hp;
        EXPECT_EQ(match.cast(0, "repair"), c.allowed) << c.hp;
        EXPECT_NEAR(f.health.current_hp, c.left, 1e-6) << c.hp;
    }
}

// --- amplification -----------------------------------------------------------

TEST_F(DuelMatchInputTest, AmplificationSwitchesAfterItsTransition) {
    EXPECT_FALSE(match.set_amplification(0, true));  // only the second fixed fighter has the stance
    ASSERT_TRUE(match.set_amplification(1, true));
    // The target changes at once, while the stance itself follows only when the switch time has
    // run out. Until then the two differ on purpose.
    EXPECT_TRUE(morrak().amplification_target);
    EXPECT_NEAR(morrak().amplification_switch, 0.35, EPS);
    EXPECT_NEAR(morrak().busy, 0.35, EPS);
    ASSERT_EQ(match.effects_of("amplification_switch").size(), 1u);
    EXPECT_EQ(match.effects_of("amplification_switch")[0].text, "展延");
    EXPECT_FALSE(match.set_amplification(1, true));   // already switching
    EXPECT_FALSE(match.set_amplification(1, false));  // busy with the switch

    // Stops one step before the end of the switch; the two steps after it cross the limit
    // whichever way the sum of steps rounds.
    match.tick(0.35 - STEP);
    EXPECT_FALSE(morrak().amplification);
    match.tick(2 * STEP);
    EXPECT_TRUE(morrak().amplification);
    EXPECT_FALSE(match.set_amplification(1, true));  // already in that state
    EXPECT_FALSE(match.cast(1, "dismantle"));

    ASSERT_TRUE(match.set_amplification(1, false));
    // The newest switch effect is the one for leaving the stance, so it is read from the back.
    EXPECT_EQ(match.effects_of("amplification_switch").back().text, "术式");
    match.tick(0.35 + STEP);
    EXPECT_FALSE(morrak().amplification);
    EXPECT_TRUE(match.cast(1, "dismantle"));
}

TEST_F(DuelMatchInputTest, AmplificationDrainsEnergyWithoutRegenerationAndEndsWhenDry) {
    morrak().energy = 2.0;
    ASSERT_TRUE(match.set_amplification(1, true));
    match.tick(0.35 + STEP);
    ASSERT_TRUE(morrak().amplification);
    // Taken only once the stance is active, so that any energy change during the switch stays out
    // of the measurement.
    const double energy = morrak().energy;
    match.tick(0.1);
    // At 6 per second, 0.1 s costs 0.6. Any regeneration running alongside would make the
    // difference smaller.
    EXPECT_NEAR(energy - morrak().energy, 6.0 * 0.1, EPS);  // drain 6 per second, no regeneration

    match.tick(0.5);  // dry within a third of a second, and out of the stance in that step
    EXPECT_FALSE(morrak().amplification);
    // The target falls together with the stance, so no switch back into it is left pending.
    EXPECT_FALSE(morrak().amplification_target);
    ASSERT_EQ(match.effects_of("amplification_end").size(), 1u);
    EXPECT_EQ(match.effects_of("amplification_end")[0].text, "展延解除");
}

TEST_F(DuelMatchInputTest, AmplificationCannotBeginWithoutEnergyAndASwitchThatFindsNoneFails) {
    morrak().energy = 0.0;
    EXPECT_FALSE(match.set_amplification(1, true));

    morrak().energy = 1.0;
    ASSERT_TRUE(match.set_amplification(1, true));
    // Emptied after the switch was accepted, because energy is checked twice: when the switch is
    // asked for and again when it completes.
    morrak().energy = 0.0;
    // Without this, regeneration during the 0.35 s switch could refill the tank and let the stance
    // begin.
    morrak().definition.energy_regen = 0.0;
    match.tick(0.5);
    EXPECT_FALSE(morrak().amplification);
}

class PermanentAmplification : public DuelMatchProbe {
  public:
    // Answers yes for both sides, so the test depends only on the fighter's energy and stance.
    bool permanent_amplification(int /*index*/) const override { return true; }
};

TEST(DuelMatchAmplificationTest, PermanentAmplificationSurvivesAnEmptyTank) {
    PermanentAmplification match;
    match.start();
    DuelFighter& f = match.fighters[1];
    // Set directly, which skips the switch and its energy check.
    f.amplification = true;
    f.energy = 0.5;
    match.tick(1.0);
    EXPECT_TRUE(f.amplification);
    // One second at 6 per second asks for far more than the 0.5 left. The energy stops at zero
    // instead of going negative, and the stance goes on.
    EXPECT_DOUBLE_EQ(f.energy, 0.0);
}

TEST(DuelMatchAmplificationTest, ATransitionOfNoLengthSwitchesAtOnce) {
    // This fighter is built from bare attributes, without the 0.35 s switch the standard one shows
    // above. The stance therefore changes inside the call, and no tick is needed before it is
    // read.
    DuelMatchProbe match(FighterFixture::veyl(),
                         FighterFixture("duel_morrak").attributes(3000, 60, 100).build());
    match.start();
    ASSERT_TRUE(match.set_amplification(1, true));
    EXPECT_TRUE(match.fighters[1].amplification);
}

}  // namespace

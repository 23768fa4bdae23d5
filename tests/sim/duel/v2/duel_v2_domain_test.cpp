// The technique duel's domains: naming in real time, the void's exposure and
// lock, the shrine's sure-hit ticks, the clash and its two ways of breaking,
// and what the end of a domain leaves behind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/DuelV2MatchProbe.h"

namespace {

// Takes domains from naming, through opening, to their end or a clash. Tests either cast and let
// the naming run, or call _open_domain() to skip it, and a second opening on top of the first
// creates the clash. Real time and game time part ways during naming, cinematics and hitstop, so
// durations are measured on whichever clock the rule uses. Side 0 owns the void, which locks its
// enemy after exposure, and side 1 the shrine, which cuts at a fixed interval. Closing a domain
// leaves a burnout and a lock behind.
constexpr double STEP = DuelV2MatchProbe::STEP;

// Starts a match with the fighters at known places, 400 apart between centres, and adds helpers to
// move them and to measure game time.
class DuelV2DomainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        match.start();
        place(Vec2{1000.0, 1600.0}, Vec2{1400.0, 1600.0});
    }
    void place(Vec2 veyl_at, Vec2 morrak_at) {
        veyl().pos = veyl_at;
        morrak().pos = morrak_at;
    }
    DuelFighter& veyl() { return match.fighters[0]; }
    DuelFighter& morrak() { return match.fighters[1]; }
    // Ticks until `done`, answering the game time that passed.
    template <typename Done>
    double game_time_until(Done done) {
        // The match's own clock is read because tick_until() answers real time, which also counts
        // slowed and frozen steps.
        const double before = match.elapsed;
        match.tick_until(done);
        return match.elapsed - before;
    }

    DuelV2MatchProbe match;
};

TEST_F(DuelV2DomainTest, NamingRunsInRealTimeWhileTheFightRunsAtAThird) {
    struct Case {
        int side;
        double naming;
        const char* text;
    };
    for (const Case& c : {Case{0, 1.8, "寂穹域"}, Case{1, 2.3, "血庖殿"}}) {
        DuelV2MatchProbe m;
        m.start();
        ASSERT_TRUE(m.cast(c.side, "domain")) << c.side;
        EXPECT_DOUBLE_EQ(m.fighters[c.side].chant_left, c.naming);
        EXPECT_DOUBLE_EQ(m.time_scale(), 1.0 / 3.0);
        const double real = m.tick_until([&] { return m.fighters[c.side].domain > 0.0; });
        EXPECT_NEAR(real, c.naming, STEP) << c.side;
        // At a third of the speed, a naming of 1.8 s takes 0.6 s of the fight.
        EXPECT_NEAR(m.elapsed, c.naming / 3.0, STEP) << c.side;
        EXPECT_DOUBLE_EQ(m.fighters[c.side].domain, m.domain_data(c.side)->duration);
        const auto opened = m.effects_of("domain");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].text, c.text);
        ASSERT_TRUE(m.feedback);
        EXPECT_EQ(m.feedback->kind, "domain");
        EXPECT_EQ(m.feedback->tier, 3);
    }
}

TEST_F(DuelV2DomainTest, TheVoidLocksItsEnemyAfterItsLockTimeAtAnyDistance) {
    place(Vec2{300.0, 300.0}, Vec2{2100.0, 2900.0});
    // Opens the domain at once, with no naming and no price.
    match._open_domain(0);
    // Walking input is planted so that the lock can be seen to clear it.
    morrak().move = Vec2{1.0, 0.0};
    const double lock = match.domain_data(0)->lock_seconds;
    const double exposed = game_time_until([&] { return match.void_locked(1); });
    EXPECT_NEAR(exposed, lock, STEP);
    const auto overload = match.effects_of("overload");
    ASSERT_EQ(overload.size(), 1u);
    EXPECT_EQ(overload[0].text, "寂穹域 · 行动停止");
    EXPECT_EQ(overload[0].owner, 0);
    EXPECT_EQ(morrak().move, Vec2{});
    EXPECT_FALSE(match.punch_press(1));
    EXPECT_FALSE(match.cast(1, "dismantle"));

    // Locked until the domain ends; then everything it held is let go.
    const double burnout = match.domain_data(0)->burnout_seconds;
    match.tick_until([&] { return veyl().domain <= 0.0; });
    EXPECT_FALSE(match.void_locked(1));
    EXPECT_DOUBLE_EQ(morrak().void_exposure, 0.0);
    // The summon's exposure is held in its own field and has to be let go together with the
    // fighter's.
    EXPECT_DOUBLE_EQ(match.quorvath_void_exposure, 0.0);
    // The lock on opening another domain starts when this one closes and lasts as long as the
    // burnout; a step may already have run off it.
    EXPECT_NEAR(veyl().domain_lock, burnout, STEP);
    bool noticed = false;
    for (const DuelEffect& notice : match.effects_of("notice")) {
        noticed = noticed || notice.text == "领域结束 · 术式熔断 5.0秒";
    }
    EXPECT_TRUE(noticed);
}

TEST_F(DuelV2DomainTest, ShrineTicksCutHarderUpCloseAndFeedBackAtMostEveryPointSixFiveSeconds) {
    struct Case {
        const char* name;
        double gap;
        double per_tick;
    };
    // The default data supplies the expected values, so the fixture's shrine must use the same
    // ranges and damage.
    const DuelDomainData defaults;
    for (const Case& c : {Case{"close", defaults.close_range - 1.0, defaults.close_tick_damage},
                          Case{"far", defaults.close_range + 1.0, defaults.far_tick_damage}}) {
        DuelV2MatchProbe m;
        m.start();
        // The range is measured between the fighters' edges, so both radii are added to place the
        // centres. One unit to either side of the close range picks the harder or the weaker tick.
        const double centres = c.gap + m.fighters[0].definition.radius + m.fighters[1].definition.radius;
        m.fighters[0].pos = Vec2{1000.0, 1600.0};
        m.fighters[1].pos = Vec2{1000.0 + centres, 1600.0};
        m._open_domain(1);
        m.fighters[1].busy = 0.0;
        const double before = m.fighters[0].health.current_hp;
        const double hitstop = m.hitstop;
        // The opening's freeze is remembered for the last check and then removed, so that all 96
        // steps move the shrine's clock.
        m.hitstop = 0.0;
        // A cut is visible for several steps, so ids are collected in a set and each cut counts
        // once.
        std::set<int> cuts;                      // the cuts fade fast; gather them as they come
        for (int step = 0; step < 96; ++step) {  // ten ticks of 0.08 s
            m.tick(STEP);
            for (const DuelEffect& cut : m.effects_of("world_cut")) {
                EXPECT_EQ(cut.attack, "shrine");
                cuts.insert(cut.id);
            }
        }
        EXPECT_NEAR(before - m.fighters[0].health.current_hp, 10 * c.per_tick, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(m.hitstop, 0.0) << c.name;  // ticks never freeze the fight
        EXPECT_EQ(cuts.size(), 10u) << c.name;
        // The opening's own feedback, then the ticks at 0.08 s and 0.8 s only.
        ASSERT_TRUE(m.feedback);
        EXPECT_EQ(m.feedback->kind, "shrine");
        // The opening raises the first and the tick at 0.08 s the second. The tick at 0.72 s comes
        // only 0.64 s later and is too soon; the one at 0.80 s, after 0.72 s, raises the third.
        EXPECT_EQ(m.feedback_serial, 3) << c.name;
        EXPECT_GT(hitstop, 0.0);
    }
}

TEST_F(DuelV2DomainTest, ASimpleDomainAnswersEveryCutUntilTheShrineCloses) {
    match._open_domain(1);
    ASSERT_TRUE(match.activate_simple_domain(0));
    // Refilled after the simple domain has been paid for, so that a lack of energy cannot decide
    // the outcome.
    veyl().energy = veyl().max_energy;
    const double before = veyl().health.current_hp;
    match.hitstop = 0.0;
    match.tick(1.0);
    EXPECT_DOUBLE_EQ(veyl().health.current_hp, before);
    EXPECT_TRUE(match.effects_of("world_cut").empty());
    EXPECT_GT(morrak().domain_tick, 0.0);  // the clock keeps running
    // The clock must keep starting over although the cuts are answered. Staying within one
    // interval shows that no ticks pile up for later.
    EXPECT_LT(morrak().domain_tick, match.domain_data(1)->tick_interval);
    match.tick_until([&] { return morrak().domain <= 0.0; });
    EXPECT_FALSE(match.simple_domains[0]);
}

TEST_F(DuelV2DomainTest, ADomainOpeningOnAnOpenOneStartsAClashAndUndoesTheLock) {
    match._open_domain(0);
    match.tick_until([&] { return match.void_locked(1); });
    morrak().stun = 1.0;
    // Written directly, because a locked fighter cannot cast. One step of naming is left, so its
    // domain opens on the next tick.
    morrak().chant_left = STEP;  // its own naming completes while it is locked
    match.tick(STEP);
    ASSERT_TRUE(match.clash);
    EXPECT_FALSE(match.void_locked(1));
    EXPECT_DOUBLE_EQ(morrak().void_exposure, 0.0);
    // The stun was set to a full second, so zero means that the clash cleared it and not that it
    // ran out.
    EXPECT_DOUBLE_EQ(morrak().stun, 0.0);
    EXPECT_DOUBLE_EQ(match.hitstop, 0.3);
    EXPECT_DOUBLE_EQ(match.clash->barriers[0], 100.0);
    // The void's barrier is held both in the per-side array and in a field of its own, and the two
    // must agree.
    EXPECT_DOUBLE_EQ(match.clash->barrier, 100.0);
    EXPECT_DOUBLE_EQ(match.cinematic_scale, 1.0 / 3.0);
    EXPECT_NEAR(match.cinematic_left, 0.5, STEP);
    const auto collision = match.effects_of("domain_collision");
    ASSERT_EQ(collision.size(), 1u);
    EXPECT_EQ(collision[0].text, "领域对冲");
    EXPECT_EQ(collision[0].owner, 1);
    EXPECT_EQ(match.feedback->kind, "domain_clash");
}

TEST_F(DuelV2DomainTest, TheVoidsClashBarrierWearsOutInFiveSecondsAndOnlyItBreaks) {
    match._open_domain(1);
    // Made long enough that the shrine cannot run out before the void's barrier does.
    morrak().domain = 30.0;
    match._open_domain(0);
    ASSERT_TRUE(match.clash);
    const double lasted = game_time_until([&] { return !match.clash; });
    // The barrier holds 100 and loses 20 per second of game time, which gives 5 s.
    EXPECT_NEAR(lasted, 100.0 / 20.0, STEP);
    EXPECT_DOUBLE_EQ(veyl().domain, 0.0);
    EXPECT_NEAR(veyl().burnout, match.domain_data(0)->broken_burnout, STEP);
    EXPECT_GT(morrak().domain, 0.0);  // the shrine goes on, uncontested
    const auto end = match.effects_of("clash_end");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].text, "结界破碎");
}

TEST_F(DuelV2DomainTest, TheShrineBreaksOnceItsOwnerHasTakenItsShareInTheClash) {
    match._open_domain(1);
    match._open_domain(0);
    // Prolonged so that the void cannot be the domain that ends the clash.
    veyl().domain = 30.0;
    match.hitstop = 0.0;
    // The shrine's limit is a share of its owner's maximum health. Two hits of half that amount
    // reach it exactly, and reaching it is enough.
    const double limit = morrak().health.max_hp * match.domain_data(1)->break_damage_ratio;
    DamageExtras exact;
    exact.ignore_defense = true;
    // Neither defence nor the side's scale may change the amount, or the two halves would not add
    // up to the limit.
    exact.pre_scaled = true;
    ASSERT_NEAR(match.damage(0, "wall", limit * 0.5, 0.0, exact), limit * 0.5, 1e-9);
    EXPECT_NEAR(match.clash->morrak_damage, limit * 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(match.clash->damage[1], match.clash->morrak_damage);
    match.tick(STEP);
    // Half the share is not enough, so the clash must still be going after this step.
    ASSERT_TRUE(match.clash);
    match.damage(0, "wall", limit * 0.5, 0.0, exact);
    // A freeze from the second hit would delay the check for a break, so it is removed before the
    // step.
    match.hitstop = 0.0;
    match.tick(STEP);
    EXPECT_FALSE(match.clash);
    EXPECT_DOUBLE_EQ(morrak().domain, 0.0);
    EXPECT_DOUBLE_EQ(morrak().burnout, match.domain_data(1)->broken_burnout);
    EXPECT_GT(veyl().domain, 0.0);
}

TEST_F(DuelV2DomainTest, BothBreakingInOneStepOrRunningOutCountAsBroken) {
    // One preparation and which sides must come out as broken. The closing text differs when both
    // break.
    struct Case {
        const char* name;
        void (*prepare)(DuelV2MatchProbe&);
        bool veyl_broken;
        bool morrak_broken;
        const char* text;
    };
    const Case cases[] = {
        {"both at their limits",
         [](DuelV2MatchProbe& m) {
             m.clash->barrier = 0.0;  // the mirrors are what the clash reads
             m.clash->morrak_damage = m.fighters[1].health.max_hp;
         },
         true, true, "双方领域崩解"},
        {"the void runs out", [](DuelV2MatchProbe& m) { m.fighters[0].domain = STEP / 4.0; }, true, false,
         "结界破碎"},
    };
    for (const Case& c : cases) {
        DuelV2MatchProbe m;
        m.start();
        m._open_domain(1);
        m._open_domain(0);
        // The clash freezes the fight as it starts; without this the single step below would be
        // spent in the freeze.
        m.hitstop = 0.0;
        c.prepare(m);
        m.tick(STEP);
        EXPECT_FALSE(m.clash) << c.name;
        const double broken_burnout = m.domain_data(0)->broken_burnout;
        // The burnout's exact value serves as the sign of a break. Both sides are compared with
        // the first fighter's number, so the two domains must share it.
        EXPECT_EQ(m.fighters[0].burnout == broken_burnout, c.veyl_broken) << c.name;
        EXPECT_EQ(m.fighters[1].burnout == broken_burnout, c.morrak_broken) << c.name;
        const auto end = m.effects_of("clash_end");
        ASSERT_EQ(end.size(), 1u) << c.name;
        EXPECT_EQ(end[0].text, c.text) << c.name;
    }
}

TEST_F(DuelV2DomainTest, ARepairClearsTheBurnoutButNotTheDomainLock) {
    match._open_domain(0);
    // One step of the domain is left, so two steps are sure to take it past its end.
    veyl().domain = STEP;
    match.hitstop = 0.0;
    match.tick(2 * STEP);
    ASSERT_DOUBLE_EQ(veyl().domain, 0.0);
    veyl().burnout = 0.0;  // as a repair leaves it
    veyl().energy = veyl().max_energy;
    // With burnout, energy and busy time all cleared, the domain lock is the one thing left to
    // refuse the cast.
    veyl().busy = 0.0;
    EXPECT_GT(veyl().domain_lock, 4.0);
    EXPECT_FALSE(match.cast(0, "domain"));
    match.tick(veyl().domain_lock + 2 * STEP);
    veyl().busy = 0.0;
    // The domain's own cooldown could still refuse after the lock is gone, so it is cleared to
    // show that the lock has ended.
    match.cooldowns[0].clear();
    EXPECT_TRUE(match.cast(0, "domain"));
}

}  // namespace

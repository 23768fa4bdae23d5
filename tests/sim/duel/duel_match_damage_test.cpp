// The base match's damage rule: guard, true damage and the attacker's
// factors, the record, the impact and damage effects, hitstop, knockback and
// the end of the match that a landed hit can bring.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DuelMatchProbe.h"

namespace {

// Checks how one call of damage(side, kind, amount, knockback, extras) turns a raw amount into
// lost health, and what else that call changes. The tests write fighter state straight into the
// match, land a hit, then read the returned amount, the effect list, the record and the fighters.
// start() has to come first, because a paused match lands no hits. The table tests build a fresh
// probe per case, since health, effects and hitstop carry over from one hit to the next within a
// match. The last tests follow a hit into what it sets off inside the same call: the end of the
// match, a draw or the last stand.
constexpr double EPS = 1e-9;

class DuelMatchDamageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        match.start();
        // Both stand at the same height, 400 apart, so a push from the attacker to the victim runs
        // purely along positive x. The knockback test relies on that.
        match.place(Vec2{300.0, 700.0}, Vec2{700.0, 700.0});
    }
    // Both accessors return references into the match, so what a test writes through them changes
    // the live fighter.
    DuelFighter& veyl() { return match.fighters[0]; }
    DuelFighter& morrak() { return match.fighters[1]; }
    DuelMatchProbe match;
};

TEST_F(DuelMatchDamageTest, GuardTakesSixTenthsUnlessTheHitIsTrueDamageOrSaysOtherwise) {
    struct Case {
        const char* why;
        bool victim_guards;
        DamageExtras extra;
        double removed;
        bool guarded;
    };
    // The guarded field has three states: unset leaves the decision to the victim's current guard,
    // while false or true overrides it in either direction. A hit can therefore carry a guard
    // state that differs from the victim's at the moment of impact.
    DamageExtras unguarded;
    unguarded.guarded = false;
    DamageExtras guarded;
    guarded.guarded = true;
    // A guarded hit of 100 removes 100 * 0.4 = 40. With true damage the guard counts for nothing:
    // all 100 go through and the impact is marked unguarded as well.
    DamageExtras true_damage;
    true_damage.true_damage = true;
    for (const Case& c :
         {Case{"open victim", false, {}, 100.0, false}, Case{"guarding victim", true, {}, 40.0, true},
          Case{"guard ignored by the hit", true, unguarded, 100.0, false},
          Case{"guard captured earlier", false, guarded, 40.0, true},
          Case{"true damage through a guard", true, true_damage, 100.0, false}}) {
        DuelMatchProbe probe;
        probe.start();
        probe.fighters[1].guard = c.victim_guards;
        EXPECT_NEAR(probe.damage(0, "red", 100.0, 0.0, c.extra), c.removed, EPS) << c.why;
        const std::vector<DuelEffect> impacts = probe.effects_of("impact");
        // An assertion rather than an expectation, because the next line indexes the first impact
        // and an empty list would be read out of bounds.
        ASSERT_EQ(impacts.size(), 1u) << c.why;
        EXPECT_EQ(impacts[0].guarded, c.guarded) << c.why;
    }
}

TEST_F(DuelMatchDamageTest, TheAttackersHealingAndBlackFlashBoostScaleItsHitsUnlessPreScaled) {
    veyl().heal_left = 2.0;  // while healing the fixture deals 0.6 of its damage
    veyl().flash_boost = 1.5;
    // Both factors belong to the attacker and multiply: 100 * 0.6 * 1.5 = 90.
    EXPECT_NEAR(match.damage(0, "red", 100.0), 90.0, EPS);

    // A pre-scaled amount already contains the attacker's factors, so applying them here would
    // count them twice. Healing and boost are still set on the fighter, yet 100 stays 100.
    DamageExtras pre_scaled;
    pre_scaled.pre_scaled = true;
    EXPECT_NEAR(match.damage(0, "red", 100.0, 0.0, pre_scaled), 100.0, EPS);

    // True damage drops the guard and the situational factors, not the attacker's own.
    morrak().cast_kind = "world";
    // The victim's world wind-up would normally add its 1.15 and give 103.5. A result of 90 shows
    // that this factor is gone while 0.6 * 1.5 still applies.
    DamageExtras true_damage;
    true_damage.true_damage = true;
    EXPECT_NEAR(match.damage(0, "red", 100.0, 0.0, true_damage), 90.0, EPS);
}

TEST_F(DuelMatchDamageTest, SituationalFactorsMultiply) {
    struct Case {
        const char* why;
        std::string kind;
        bool veyl_domain;
        bool victim_winds_world;
        double removed;
    };
    for (const Case& c : {Case{"blue in its own domain", "blue", true, false, 120.0},
                          Case{"red in its own domain", "red", true, false, 120.0},
                          Case{"a punch gets no domain bonus", "body", true, false, 100.0},
                          Case{"victim winding up its world slash", "body", false, true, 115.0},
                          Case{"both at once", "red", true, true, 100.0 * 1.2 * 1.15},
                          Case{"a black flash finds no opening", "black_flash", false, true, 100.0}}) {
        DuelMatchProbe probe;
        probe.start();
        // A domain value of 3.0 counts as open and 0.0 as closed; it is set directly, so no domain
        // has to be cast first.
        probe.fighters[0].domain = c.veyl_domain ? 3.0 : 0.0;
        probe.fighters[1].cast_kind = c.victim_winds_world ? "world" : "";
        EXPECT_NEAR(probe.damage(0, c.kind, 100.0), c.removed, EPS) << c.why;
    }
    // The domain bonus is the first fixed fighter's alone.
    DuelMatchProbe probe;
    probe.start();
    probe.fighters[1].domain = 3.0;
    EXPECT_NEAR(probe.damage(1, "red", 100.0), 100.0, EPS);
}

TEST_F(DuelMatchDamageTest, ALandedHitIsRecordedAndShownAtTheVictim) {
    DuelTechniqueData punch;
    punch.id = "punch";
    punch.hit_sound = "heavy_knuckle";
    DuelMatchProbe probe(
        FighterFixture("duel_veyl").attributes(4000.0, 60.0, 200.0).technique(punch).build());
    probe.start();
    probe.place(Vec2{300.0, 700.0}, Vec2{450.0, 700.0});
    // The fraction is deliberate: the record must keep 61.6, while the number shown to the player
    // is a whole one.
    EXPECT_NEAR(probe.damage(0, "body", 61.6), 61.6, EPS);

    const BattleSideStats& dealt = probe.record.side(0);
    EXPECT_NEAR(dealt.damage, 61.6, EPS);
    EXPECT_EQ(dealt.skills.at("punch").hits, 1);  // punch hits share the punch's row
    EXPECT_NEAR(probe.record.side(1).taken, 61.6, EPS);

    const std::vector<DuelEffect> impacts = probe.effects_of("impact");
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_EQ(impacts[0].pos, probe.fighters[1].pos);
    // The impact sits at the victim and its second point is the attacker, so the direction of the
    // blow can be read from the effect alone.
    EXPECT_EQ(impacts[0].to, probe.fighters[0].pos);
    EXPECT_EQ(impacts[0].owner, 0);
    EXPECT_DOUBLE_EQ(impacts[0].life, 0.24);
    EXPECT_DOUBLE_EQ(impacts[0].radius, 85.0);
    EXPECT_EQ(impacts[0].attack, "body");
    EXPECT_EQ(impacts[0].hit_sound, "heavy_knuckle");

    const std::vector<DuelEffect> numbers = probe.effects_of("damage");
    ASSERT_EQ(numbers.size(), 1u);
    // Rounded to the nearest whole number: 61.6 shows as 62, where cutting off the fraction would
    // give 61.
    EXPECT_EQ(numbers[0].text, "62");
    EXPECT_DOUBLE_EQ(numbers[0].life, 0.7);
    EXPECT_DOUBLE_EQ(numbers[0].radius, 0.0);

    // Other kinds make a larger impact and carry no hit sound.
    probe.damage(0, "red", 10.0);
    // The punch's impact is still in the list because no time has passed, so the newest one is
    // taken from the back. It is copied so that it outlives the list it came from.
    const DuelEffect red = probe.effects_of("impact").back();
    EXPECT_DOUBLE_EQ(red.radius, 145.0);
    EXPECT_EQ(red.attack, "red");
    EXPECT_FALSE(red.hit_sound.has_value());
}

TEST(DuelMatchHitSoundTest, APunchWithoutASoundOfItsOwnSoundsLikeAPunch) {
    DuelTechniqueData silent;
    silent.id = "punch";
    silent.hit_sound = "";
    // The same hit is run with the punch replaced and with the fixture's own; either way the
    // impact carries user_punch.
    for (const CombatantDefinition& attacker :
         {FighterFixture("duel_veyl").technique(silent).build(), FighterFixture("duel_veyl").build()}) {
        DuelMatchProbe probe(attacker);
        probe.start();
        probe.damage(0, "body", 10.0);
        // at() throws if no impact was made, where plain indexing would read past the end.
        EXPECT_EQ(probe.effects_of("impact").at(0).hit_sound, "user_punch");
    }
}

TEST_F(DuelMatchDamageTest, AHitFlashesTheVictimAndDropsItsQueuedCast) {
    morrak().buffer_cast("dismantle", std::nullopt);
    match.damage(0, "red", 10.0);
    // The queued key and its timer are cleared together, so nothing of the queued cast is left to
    // fire after the hit.
    EXPECT_FALSE(morrak().buffered_cast.has_value());
    EXPECT_DOUBLE_EQ(morrak().buffer_left, 0.0);
    EXPECT_DOUBLE_EQ(morrak().hit_flash, 0.12);
}

TEST_F(DuelMatchDamageTest, HitstopDependsOnTheKindAndOnlyEverRises) {
    struct Case {
        std::string kind;
        double hitstop;
    };
    // Light kinds freeze the match for 0.025 s and heavy ones for 0.045 s; the last three bring no
    // hitstop through this rule.
    for (const Case& c :
         {Case{"body", 0.025}, Case{"dismantle", 0.025}, Case{"wall", 0.025}, Case{"red", 0.045},
          Case{"fire", 0.045}, Case{"burn", 0.0}, Case{"shrine", 0.0}, Case{"black_flash", 0.0}}) {
        DuelMatchProbe probe;
        probe.start();
        probe.damage(0, c.kind, 10.0);
        EXPECT_DOUBLE_EQ(probe.hitstop, c.hitstop) << c.kind;
    }
    // The hit takes the larger of the running and its own hitstop: body would bring 0.025, so 0.04
    // stays. Plain assignment would cut a longer freeze short.
    match.hitstop = 0.04;
    match.damage(0, "body", 10.0);
    EXPECT_DOUBLE_EQ(match.hitstop, 0.04);
}

TEST_F(DuelMatchDamageTest, AHitThatTakesNothingLeavesNoTrace) {
    struct Case {
        const char* why;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*setup)(DuelMatchProbe&);
        double amount;
    };
    // The first three cases fail on the state of the match, the last three on the amount. NaN
    // needs a check of its own kind, since every ordered comparison with it is false and a test
    // such as amount <= 0 would let it through into the health.
    for (const Case& c : {
             Case{"paused", [](DuelMatchProbe& m) { m.set_paused(true); }, 100.0},
             Case{"attacker down", [](DuelMatchProbe& m) { m.fighters[0].health.current_hp = 0.0; }, 100.0},
             Case{"victim already down", [](DuelMatchProbe& m) { m.fighters[1].health.current_hp = 0.0; },
                  100.0},
             Case{"a negative amount", [](DuelMatchProbe&) {}, -50.0},
             Case{"an amount that is no number", [](DuelMatchProbe&) {}, std::nan("")},
             Case{"an endless amount", [](DuelMatchProbe&) {}, std::numeric_limits<double>::infinity()},
         }) {
        DuelMatchProbe probe;
        probe.start();
        c.setup(probe);
        // Read after the setup, because one case has already put the victim's health at zero.
        const double hp = probe.fighters[1].health.current_hp;
        // A knockback of 900 is passed along so that the zero velocity below proves the push is
        // skipped together with the damage.
        EXPECT_DOUBLE_EQ(probe.damage(0, "red", c.amount, 900.0), 0.0) << c.why;
        EXPECT_DOUBLE_EQ(probe.fighters[1].health.current_hp, hp) << c.why;
        EXPECT_TRUE(probe.effects.empty()) << c.why;
        EXPECT_DOUBLE_EQ(probe.hitstop, 0.0) << c.why;
        EXPECT_TRUE(probe.fighters[1].velocity.is_zero()) << c.why;
        // Not even an empty row may appear for red, so the record has to be left alone before a
        // row is created.
        EXPECT_TRUE(probe.record.side(0).skills.empty()) << c.why;
    }
}

TEST_F(DuelMatchDamageTest, KnockbackPushesAwayFromTheAttackerOrTheGivenOrigin) {
    // The push is the unit vector from origin to victim times the strength. From (300, 700) to
    // (700, 700) that is (1, 0) * 300.
    match.damage(0, "red", 10.0, 300.0);
    EXPECT_NEAR(morrak().velocity.x, 300.0, EPS);
    EXPECT_NEAR(morrak().velocity.y, 0.0, EPS);

    // Cleared so that the velocity read next comes from the second push alone.
    morrak().velocity = Vec2{};
    DamageExtras from_above;
    // The origin lies 200 from the victim along y, which gives the direction (0, 1) and a velocity
    // of (0, 200). The attacker's own position no longer matters.
    from_above.knockback_origin = Vec2{700.0, 500.0};
    match.damage(0, "red", 10.0, 200.0, from_above);
    EXPECT_NEAR(morrak().velocity.x, 0.0, EPS);
    EXPECT_NEAR(morrak().velocity.y, 200.0, EPS);

    // From the victim's own point the push has no direction of its own: it goes along x.
    morrak().velocity = Vec2{};
    DamageExtras on_the_spot;
    on_the_spot.knockback_origin = morrak().pos;
    match.damage(0, "red", 10.0, 50.0, on_the_spot);
    // The inner parentheses keep the preprocessor from splitting the macro argument at the comma
    // between the braces.
    EXPECT_EQ(morrak().velocity, (Vec2{50.0, 0.0}));
}

TEST_F(DuelMatchDamageTest, AHeavyPushBreaksAWorldWindUp) {
    for (const double knockback : {699.0, 700.0}) {
        DuelMatchProbe probe;
        probe.start();
        DuelFighter& victim = probe.fighters[1];
        victim.cast_kind = "world";
        victim.cast_left = 0.5;
        victim.busy = 0.9;
        probe.damage(0, "red", 10.0, knockback);
        // The limit is inclusive: 699 leaves the wind-up running and 700 breaks it.
        const bool broken = knockback >= 700.0;
        EXPECT_EQ(victim.cast_kind.empty(), broken) << knockback;
        EXPECT_EQ(probe.effects_of("interrupt").size(), broken ? 1u : 0u) << knockback;
        if (broken) {
            EXPECT_DOUBLE_EQ(victim.cast_left, 0.0);
            // The busy time is replaced, not extended: 0.9 falls to 0.25, so the victim is not
            // held for the rest of a cast it has lost.
            EXPECT_DOUBLE_EQ(victim.busy, 0.25);
            // The interrupt belongs to the victim, unlike the impact, whose owner is the attacker.
            EXPECT_EQ(probe.effects_of("interrupt")[0].owner, 1);
            EXPECT_EQ(probe.effects_of("interrupt")[0].text, "蓄力中断");
        }
    }
}

TEST_F(DuelMatchDamageTest, AKillingHitTakesWhatIsLeftShowsTheFullAmountAndEndsTheMatch) {
    morrak().health.current_hp = 300.0;
    // Some time has to pass before the blow, or the duration in the snapshot could not be told
    // from an unset zero.
    match.tick(0.25);
    // Two amounts part here: the return value and the record count the 300 health really lost,
    // while the number on screen shows the full 5000.
    EXPECT_NEAR(match.damage(0, "red", 5000.0), 300.0, EPS);
    EXPECT_EQ(match.effects_of("damage").back().text, "5000");
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(match.winner, 0);
    ASSERT_EQ(match.effects_of("result").size(), 1u);
    EXPECT_EQ(match.effects_of("result")[0].owner, 0);

    // The record froze with the killing blow in it.
    ASSERT_TRUE(match.record.snapshot().has_value());
    const BattleSnapshot& snapshot = *match.record.snapshot();
    EXPECT_EQ(snapshot.winner, 0);
    EXPECT_NEAR(snapshot.duration, 0.25, EPS);
    EXPECT_NEAR(snapshot.sides[0].damage, 300.0, EPS);
    EXPECT_DOUBLE_EQ(snapshot.sides[1].hp, 0.0);
    ASSERT_TRUE(snapshot.last_hit.has_value());
    EXPECT_EQ(snapshot.last_hit->side, 0);
    EXPECT_EQ(snapshot.last_hit->source, "red");

    // After the end nothing lands, and the snapshot no longer changes.
    EXPECT_DOUBLE_EQ(match.damage(1, "red", 100.0), 0.0);
    // Written straight to the record, past the match's own refusal, to show that the record itself
    // is closed.
    match.record.record_damage(0, "red", 50.0);
    EXPECT_NEAR(match.record.snapshot()->sides[0].damage, 300.0, EPS);
}

// A health rule that makes every hit wound the attacker as much as its victim.
class RecoilProbe : public DuelMatchProbe {
  public:
    // The attacker is wounded first and the base rule then handles the victim, so both are at zero
    // before the match checks for its end. 1 - victim turns 0 into 1 and 1 into 0.
    double apply_health_damage(int victim, double amount) override {
        fighters[1 - victim].health.apply_damage(amount);
        return DuelMatchProbe::apply_health_damage(victim, amount);
    }
};

TEST(DuelMatchEndTest, NobodyWinsWhenTheCheckAfterAHitFindsBothDown) {
    RecoilProbe match;
    match.start();
    match.fighters[0].health.current_hp = 100.0;
    match.fighters[1].health.current_hp = 100.0;
    match.damage(0, "red", 500.0);
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(match.winner, -1);
    EXPECT_EQ(match.record.snapshot()->winner, -1);
    // The result effect still names owner 0 in a draw, so only the winner of -1 tells that nobody
    // won.
    EXPECT_EQ(match.effects_of("result")[0].owner, 0);
}

TEST_F(DuelMatchDamageTest, AHitThatLeavesBothBelowAThousandBringsTheLastStandAtOnce) {
    veyl().health.current_hp = 900.0;
    veyl().energy = 0.0;
    morrak().health.current_hp = 1050.0;
    morrak().energy = 150.0;
    // Before the hit only the attacker is below 1000; 1050 - 100 = 950 brings the victim under as
    // well. No tick follows, so the check has to run inside the damage call.
    match.damage(0, "red", 100.0);
    EXPECT_TRUE(match.last_stand_used);
    EXPECT_DOUBLE_EQ(veyl().energy, 100.0);
    EXPECT_DOUBLE_EQ(morrak().energy, 200.0);  // capped at its maximum
    EXPECT_EQ(match.effects_of("heal").size(), 2u);
}

}  // namespace

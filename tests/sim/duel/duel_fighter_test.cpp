/*
 * Checks a single fighter on its own, with no match around it: construction, energy bounds, the
 * queued cast, healing and the black-flash boost. The tests write the fighter's public fields
 * directly (busy, heal_left, energy, stun) to reach a state, then call its take or tick methods
 * with a step of 1/120 s and compare the fields and return values. Two helpers, run_queue and
 * heal_until_done, repeat such steps until the queue or the heal is over and report how long that
 * took. Since a method can end an action partway through a step, timing checks allow up to one
 * step of slack, while bounds and end states are compared far more tightly.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "duel/DuelFighter.h"
#include "duel/DuelRules.h"
#include "support/FighterFixture.h"

namespace {

// About 0.00833 s; many expected values below depend on whether an action ends before or after one
// such step.
constexpr double STEP = 1.0 / 120.0;

// With the defaults, 1000 health and 100 energy make the sums easy: healing restores 0.02 * 1000 =
// 20 health per second and costs 10 energy per second. The tests set heal_left themselves, so each
// one chooses which limit ends the heal first: time, energy or full health.
CombatantDefinition healer(double upkeep = 10.0, double ratio = 0.02, double cooldown = 5.0) {
    return FighterFixture("healer")
        .attributes(1000.0, 50.0, 100.0)
        .heal(upkeep, ratio, 10.0, cooldown)
        .build();
}

// --- construction ----------------------------------------------------------

TEST(DuelFighterTest, ConstructionFillsFromTheDefinition) {
    const CombatantDefinition definition =
        FighterFixture("duel_veyl").attributes(4200.0, 60.0, 240.0).build();
    const DuelFighter fighter(definition, Vec2{850, 1900});
    EXPECT_EQ(fighter.pos, (Vec2{850, 1900}));
    EXPECT_DOUBLE_EQ(fighter.health.max_hp, 4200.0);
    EXPECT_DOUBLE_EQ(fighter.health.current_hp, 4200.0);
    EXPECT_DOUBLE_EQ(fighter.max_energy, 240.0);
    EXPECT_DOUBLE_EQ(fighter.energy, 240.0);
    EXPECT_EQ(fighter.cast_direction, (Vec2{1, 0}));
    // The starting value lies far below any clock that begins at 0.
    EXPECT_DOUBLE_EQ(fighter.last_offensive_hit, -100.0);
    EXPECT_EQ(fighter.purple_mode, "purple_instant");
    EXPECT_TRUE(fighter.alive());
    EXPECT_EQ(fighter.character, nullptr);  // a module comes only with a match
}

// get_technique and get_domain_technique hand out pointers into the definition, so a copy that
// shared its techniques would let one fighter's tuning reach every other holder of the same
// definition.
TEST(DuelFighterTest, TuningTheFightersCopyLeavesTheDefinitionAlone) {
    const CombatantDefinition shared = FighterFixture::veyl();
    DuelFighter fighter(shared, Vec2{});
    fighter.definition.get_technique("blue")->cooldown = 0.0;
    fighter.definition.get_domain_technique()->duration = 99.0;
    EXPECT_DOUBLE_EQ(shared.get_technique("blue")->cooldown, 1.0);
    EXPECT_DOUBLE_EQ(shared.get_domain_technique()->duration, 6.0);
    // The copy keeps the domain a domain.
    ASSERT_NE(fighter.definition.get_domain_technique(), nullptr);
}

// --- energy ------------------------------------------------------------------

TEST(DuelFighterTest, SpendAndAddEnergyStayWithinBounds) {
    DuelFighter fighter(FighterFixture().attributes(1000, 50, 100).build(), Vec2{});
    fighter.energy = 10.0;
    // A cost above the energy at hand is refused whole: 10.5 against 10 takes nothing, not even
    // the part that could be paid. A cost equal to the energy is accepted and leaves exactly 0.
    EXPECT_FALSE(fighter.spend(10.5));
    EXPECT_DOUBLE_EQ(fighter.energy, 10.0);
    EXPECT_TRUE(fighter.spend(10.0));
    EXPECT_DOUBLE_EQ(fighter.energy, 0.0);
    // add_energy clamps at both ends: a negative amount at 0 stays at 0, and 500 more stops at the
    // maximum of 100.
    fighter.add_energy(-5.0);
    EXPECT_DOUBLE_EQ(fighter.energy, 0.0);
    fighter.add_energy(500.0);
    EXPECT_DOUBLE_EQ(fighter.energy, 100.0);
}

// --- the queued cast ---------------------------------------------------------

// Runs sub-steps of real time `STEP`, with busy falling by the scaled step,
// until the queued cast fires or the queue empties; returns the real time at
// which it fired, or a negative number when it never did.
double run_queue(DuelFighter& fighter, double time_scale, int max_steps = 200) {
    for (int step = 1; step <= max_steps; ++step) {
        // Busy falls before the cast is tried, so a fighter who becomes free in this step can fire
        // in it. Only busy is scaled; the queue's own time below gets the full STEP, and that
        // difference is what the slow-motion test relies on.
        fighter.busy = std::max(0.0, fighter.busy - STEP * time_scale);
        if (fighter.take_buffered_cast(STEP)) {
            return step * STEP;
        }
        // An empty queue after a failed take means the cast lapsed, so more steps could not make
        // it fire. The max_steps limit only keeps a queue that never empties from looping forever.
        if (!fighter.buffered_cast) {
            return -1.0;
        }
    }
    return -1.0;
}

TEST(DuelFighterTest, AQueuedCastWaitsWhileBusyAndFiresOnTheFirstFreeStep) {
    DuelFighter fighter(FighterFixture().build(), Vec2{});
    fighter.busy = 0.1;
    fighter.buffer_cast("blue", Vec2{300, 400});
    ASSERT_TRUE(fighter.buffered_cast.has_value());
    EXPECT_DOUBLE_EQ(fighter.buffer_left, 0.12);

    // The single try runs on a copy because every call uses up some of the queue's 0.12 s; the
    // original must enter run_queue with its full time.
    DuelFighter copy = fighter;
    const auto first = copy.take_buffered_cast(STEP);
    EXPECT_FALSE(first.has_value());  // still busy: it stays queued
    EXPECT_TRUE(copy.buffered_cast.has_value());

    const double fired_at = run_queue(fighter, 1.0);
    // 0.1 s of busy is 12 steps, but repeated subtraction may leave a tiny remainder and push the
    // cast to step 13, hence one step of tolerance. Both are inside the 0.12 s the queue lasts.
    EXPECT_NEAR(fired_at, 0.1, STEP + 1e-9);
    EXPECT_FALSE(fighter.buffered_cast.has_value());
}

TEST(DuelFighterTest, TheQueueCarriesItsKeyAndAim) {
    DuelFighter fighter(FighterFixture().build(), Vec2{});
    fighter.buffer_cast("red", std::nullopt);
    // The queue holds one cast. Replacing it must bring the new aim along with the new key, so the
    // first cast is given no aim and a mixed-up pair would show.
    fighter.buffer_cast("blue", Vec2{5, 6});  // a newer cast replaces the older one
    const auto taken = fighter.take_buffered_cast(STEP);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->key, "blue");
    EXPECT_EQ(taken->aim, (std::optional<Vec2>{Vec2{5, 6}}));
    // Taking a cast also removes it, so a second call in the same free state cannot fire it twice.
    EXPECT_FALSE(fighter.take_buffered_cast(STEP).has_value());
}

TEST(DuelFighterTest, AQueuedCastWaitsForAWindUpToo) {
    DuelFighter fighter(FighterFixture().build(), Vec2{});
    fighter.cast_kind = "red";
    // Busy stays 0 here, so the running wind-up alone holds the cast back. The cast must be kept,
    // unlike under guard or stun, which drop it.
    fighter.cast_left = 0.05;
    fighter.buffer_cast("blue", std::nullopt);
    EXPECT_FALSE(fighter.take_buffered_cast(STEP).has_value());
    EXPECT_TRUE(fighter.buffered_cast.has_value());
}

TEST(DuelFighterTest, AQueuedCastLapsesAfterItsRealTime) {
    DuelFighter fighter(FighterFixture().build(), Vec2{});
    // 0.2 s of busy outlasts the 0.12 s queue: the time runs out on about the 15th step, with some
    // 0.075 s of busy still left.
    fighter.busy = 0.2;
    fighter.buffer_cast("blue", std::nullopt);
    EXPECT_LT(run_queue(fighter, 1.0), 0.0);
    EXPECT_FALSE(fighter.buffered_cast.has_value());
}

TEST(DuelFighterTest, SlowedTimeLetsAQueuedCastLapseBeforeTheFighterIsFree) {
    // 0.1 s of busy at a third of the speed takes 0.3 s of real time.
    DuelFighter fighter(FighterFixture().build(), Vec2{});
    fighter.busy = 0.1;
    fighter.buffer_cast("blue", std::nullopt);
    // While the queue's 0.12 s pass, busy falls by only about 0.04 s, so roughly 0.06 s remains
    // when the cast lapses. At full speed the same 0.1 s of busy would have let it fire.
    EXPECT_LT(run_queue(fighter, DuelRules::CHANT_TIME_SCALE), 0.0);
    EXPECT_GT(fighter.busy, 0.0);
    EXPECT_FALSE(fighter.buffered_cast.has_value());
}

TEST(DuelFighterTest, GuardDefenceStunOrAFallDropTheQueueAtOnce) {
    // Each case gets a fresh fighter with no busy time, for whom the cast would fire on this very
    // step. Both halves of the result matter: the spoiled cast must not fire now, and it must not
    // stay queued to fire once the guard or stun ends.
    const auto drops = [](void (*spoil)(DuelFighter&)) {
        DuelFighter fighter(FighterFixture().build(), Vec2{});
        fighter.buffer_cast("blue", std::nullopt);
        spoil(fighter);
        const bool fired = fighter.take_buffered_cast(STEP).has_value();
        return !fired && !fighter.buffered_cast.has_value();
    };
    EXPECT_TRUE(drops([](DuelFighter& f) { f.guard = true; }));
    EXPECT_TRUE(drops([](DuelFighter& f) { f.defense_held = true; }));
    EXPECT_TRUE(drops([](DuelFighter& f) { f.stun = 0.2; }));
    // Far more damage than the fixture's health, so the fighter falls.
    EXPECT_TRUE(drops([](DuelFighter& f) { f.health.apply_damage(1e9); }));
    EXPECT_TRUE(drops([](DuelFighter& f) { f.clear_input(); }));
}

TEST(DuelFighterTest, ClearInputDropsEveryHeldInput) {
    DuelFighter fighter(FighterFixture().build(), Vec2{});
    fighter.buffer_cast("blue", std::nullopt);
    fighter.move = Vec2{1, 0};
    fighter.guard = fighter.defense_held = fighter.punch_held = fighter.ult_held = fighter.normal_held = true;
    fighter.defense_hold_time = 0.3;
    fighter.ult_hold = 0.4;
    fighter.clear_input();
    EXPECT_FALSE(fighter.buffered_cast.has_value());
    EXPECT_DOUBLE_EQ(fighter.buffer_left, 0.0);
    EXPECT_TRUE(fighter.move.is_zero());
    EXPECT_FALSE(fighter.guard || fighter.defense_held || fighter.punch_held || fighter.ult_held ||
                 fighter.normal_held);
    EXPECT_DOUBLE_EQ(fighter.defense_hold_time, 0.0);
    EXPECT_DOUBLE_EQ(fighter.ult_hold, 0.0);
}

// --- healing -----------------------------------------------------------------

struct HealRun {
    // Sum of what tick_healing returned, meaning the health gained and not the energy paid.
    double restored = 0.0;
    int steps = 0;
};

// The step in which healing stops is counted too, so steps * STEP can exceed the true healing time
// by up to one step. The discount is passed on to every tick, and max_steps bounds a heal that
// fails to end.
HealRun heal_until_done(DuelFighter& fighter, double discount = 1.0, int max_steps = 10000) {
    HealRun run;
    while (fighter.healing() && run.steps < max_steps) {
        run.restored += fighter.tick_healing(STEP, discount);
        ++run.steps;
    }
    return run;
}

TEST(DuelFighterTest, HealingEndsExactlyWhenTheEnergyRunsDry) {
    DuelFighter fighter(healer(10.0, 0.02, 5.0), Vec2{});
    fighter.health.apply_damage(500.0);
    // 3 energy at 10 per second lasts 0.3 s, or 36 steps. The 500 missing health and the 10 s of
    // heal_left are both far from used up, so energy is the limit that ends this heal.
    fighter.energy = 3.0;
    fighter.heal_left = 10.0;
    const HealRun run = heal_until_done(fighter);

    EXPECT_EQ(fighter.energy, 0.0);  // exactly: no residue keeps the heal alive
    EXPECT_FALSE(fighter.healing());
    EXPECT_NEAR(run.restored, 20.0 * 0.3, 1e-9);  // 0.3 s at 2 % of 1000 per second
    EXPECT_NEAR(run.steps * STEP, 0.3, STEP + 1e-9);
    // The cooldown starts within the last step, at the moment healing stopped.
    EXPECT_LE(fighter.heal_cooldown, 5.0);
    // The part of the last step left after healing stopped already counts against the cooldown,
    // which is why it may be slightly under 5 but by no more than a step.
    EXPECT_GE(fighter.heal_cooldown, 5.0 - STEP);
}

TEST(DuelFighterTest, HealingThatFillsTheHealthEndsInTheSameStep) {
    DuelFighter fighter(healer(10.0, 0.02, 5.0), Vec2{});
    fighter.health.apply_damage(0.1);  // 0.005 s of healing at 20 per second
    fighter.heal_left = 10.0;
    const double restored = fighter.tick_healing(STEP, 1.0);
    // The step is longer than the healing needed, so only the missing 0.1 is reported, not the 20
    // * STEP = 0.167 that a full step would restore.
    EXPECT_NEAR(restored, 0.1, 1e-12);
    EXPECT_EQ(fighter.health.current_hp, fighter.health.max_hp);
    EXPECT_FALSE(fighter.healing());
    // Only 0.005 s of the 0.00833 s step is spent healing. The remaining 0.00333 s comes off the
    // cooldown, leaving about 4.99667, and the upkeep is charged for the 0.005 s alone: 0.05
    // energy.
    EXPECT_NEAR(fighter.heal_cooldown, 5.0 - (STEP - 0.005), 1e-9);
    EXPECT_NEAR(fighter.energy, 100.0 - 10.0 * 0.005, 1e-9);
}

TEST(DuelFighterTest, AWeakenedHealStillEndsOnTheStepHealthIsFull) {
    DuelFighter fighter(healer(10.0, 0.02, 5.0), Vec2{});
    fighter.health.apply_damage(0.02);  // 0.002 s of healing at half of 20 per second
    // The time needed has to follow from the weakened rate. Taken from the full 20 per second it
    // would be 0.001 s, which restores only 0.01 at half strength and leaves health just short of
    // full with the heal still running.
    fighter.health.healing_multiplier = 0.5;
    fighter.heal_left = 10.0;
    fighter.tick_healing(STEP, 1.0);
    EXPECT_EQ(fighter.health.current_hp, fighter.health.max_hp);
    EXPECT_FALSE(fighter.healing());
}

TEST(DuelFighterTest, HealCostMultiplierAndDiscountScaleTheUpkeep) {
    // Returns the energy one step costs, relying on the fighter starting at its full 100. The 500
    // damage leaves enough room that the step is not cut short by full health.
    const auto energy_after_one_step = [](double cost_multiplier, double discount) {
        DuelFighter fighter(healer(12.0, 0.02), Vec2{});
        fighter.health.apply_damage(500.0);
        fighter.rct_cost_multiplier = cost_multiplier;
        fighter.heal_left = 10.0;
        const double restored = fighter.tick_healing(STEP, discount);
        EXPECT_NEAR(restored, 20.0 * STEP, 1e-12);  // the healing itself is the same
        return 100.0 - fighter.energy;
    };
    const double plain = energy_after_one_step(1.0, 1.0);
    // 12 * STEP is 0.1 energy, so the multiplier of 1.3 gives 0.13 and the discount of 0.65 gives
    // 0.065.
    EXPECT_NEAR(plain, 12.0 * STEP, 1e-12);
    EXPECT_NEAR(energy_after_one_step(1.3, 1.0), plain * 1.3, 1e-12);
    EXPECT_NEAR(energy_after_one_step(1.0, 0.65), plain * 0.65, 1e-12);
}

TEST(DuelFighterTest, HealingRunsOutOfTimeAndCoolsDown) {
    // With an upkeep of 0 energy cannot end the heal, and 900 missing health is out of reach at 10
    // per second, so the 0.5 s of heal_left decides.
    DuelFighter fighter(healer(0.0, 0.01, 4.0), Vec2{});
    fighter.health.apply_damage(900.0);
    fighter.heal_left = 0.5;
    const HealRun run = heal_until_done(fighter);
    EXPECT_NEAR(run.restored, 10.0 * 0.5, 1e-9);
    EXPECT_NEAR(fighter.heal_cooldown, 4.0, STEP);
    // Once the heal is over, its cooldown counts down and stops at 0.
    for (int i = 0; i < 600; ++i) {
        // The same method runs the cooldown once healing is over. 600 steps are 5 s, longer than
        // the 4 s cooldown, so the last steps show it staying at 0 and not going negative.
        fighter.tick_healing(STEP, 1.0);
    }
    EXPECT_DOUBLE_EQ(fighter.heal_cooldown, 0.0);
}

TEST(DuelFighterTest, AFallenFighterStopsHealingWithoutPaying) {
    DuelFighter fighter(healer(), Vec2{});
    fighter.heal_left = 3.0;
    // The heal is running when the fighter falls. The next tick must cancel it before charging or
    // restoring anything, so energy stays at the full 100.
    fighter.health.apply_damage(1e9);
    EXPECT_DOUBLE_EQ(fighter.tick_healing(STEP, 1.0), 0.0);
    EXPECT_FALSE(fighter.healing());
    EXPECT_DOUBLE_EQ(fighter.energy, 100.0);
}

TEST(DuelFighterTest, WithoutAHealTechniqueThereIsNoHealingAndNoDamageFactor) {
    DuelFighter fighter(FighterFixture().build(), Vec2{});
    fighter.health.apply_damage(100.0);
    // Time is set although the definition has no heal technique. The damage factor must ignore it,
    // and the next tick clears it without touching the 900 health left.
    fighter.heal_left = 2.0;
    EXPECT_DOUBLE_EQ(fighter.healing_damage_scale(), 1.0);
    EXPECT_DOUBLE_EQ(fighter.tick_healing(STEP, 1.0), 0.0);
    EXPECT_FALSE(fighter.healing());
    EXPECT_DOUBLE_EQ(fighter.health.current_hp, 900.0);
}

TEST(DuelFighterTest, AHealingFighterDealsLessDamage) {
    DuelFighter fighter(healer(), Vec2{});
    EXPECT_DOUBLE_EQ(fighter.healing_damage_scale(), 1.0);
    fighter.heal_left = 1.0;
    // The factor depends on the heal being active: the same fighter dealt full damage until
    // heal_left was set.
    EXPECT_DOUBLE_EQ(fighter.healing_damage_scale(), 0.6);
}

TEST(DuelFighterTest, HealingFeedsTheRestoredEvent) {
    DuelFighter fighter(healer(), Vec2{});
    double counted = 0.0;
    fighter.health.restored.connect([&counted](double amount) { counted += amount; });
    fighter.health.apply_damage(50.0);
    // 1 s at 20 per second restores 20 of the 50 missing, so neither full health nor energy cuts
    // the total short.
    fighter.heal_left = 1.0;
    const HealRun run = heal_until_done(fighter);
    EXPECT_NEAR(counted, run.restored, 1e-12);
    EXPECT_NEAR(counted, 20.0, 1e-9);
}

// --- black-flash boost ---------------------------------------------------------

TEST(DuelFighterTest, BlackFlashesWithinThreeSecondsCompoundTheBoost) {
    DuelFighter fighter(FighterFixture().build(), Vec2{});
    fighter.gain_flash_boost();
    EXPECT_NEAR(fighter.flash_boost, 1.1, 1e-12);
    // 2.9 s leaves 0.1 s of the 3 s window, so the next flash still multiplies: 1.1 * 1.1 = 1.21,
    // then 1.331. Without a renewed window the second wait of 2.9 s would reset the boost.
    fighter.tick_flash_boost(2.9);
    fighter.gain_flash_boost();
    EXPECT_NEAR(fighter.flash_boost, 1.21, 1e-12);
    fighter.tick_flash_boost(2.9);
    fighter.gain_flash_boost();
    EXPECT_NEAR(fighter.flash_boost, 1.331, 1e-12);
    // A flash sets the window back to 3 s; it does not add to the 0.1 s that was left.
    EXPECT_DOUBLE_EQ(fighter.flash_boost_left, 3.0);
}

TEST(DuelFighterTest, ThreeQuietSecondsResetTheBoost) {
    DuelFighter fighter(FighterFixture().build(), Vec2{});
    fighter.gain_flash_boost();
    fighter.gain_flash_boost();
    int steps = 0;
    // The exact comparison works because a reset must restore 1.0 itself, not something near it.
    // If it did not, the loop would stop at 1000 steps, about 8.3 s, and fail the check against 3
    // s.
    while (fighter.flash_boost != 1.0 && steps < 1000) {
        fighter.tick_flash_boost(STEP);
        ++steps;
    }
    EXPECT_NEAR(steps * STEP, 3.0, STEP + 1e-9);
    EXPECT_DOUBLE_EQ(fighter.flash_boost_left, 0.0);
}

TEST(DuelFighterTest, DovrenBoostsHarder) {
    DuelFighter fighter(FighterFixture("dovren").build(), Vec2{});
    fighter.gain_flash_boost();
    // The name given to the fixture selects a factor of 1.25 in place of 1.1, and it compounds the
    // same way: 1.25 * 1.25 = 1.5625.
    EXPECT_DOUBLE_EQ(fighter.flash_boost, 1.25);
    fighter.gain_flash_boost();
    EXPECT_DOUBLE_EQ(fighter.flash_boost, 1.5625);
}

}  // namespace

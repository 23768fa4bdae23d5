// Reset, configuration, start and pause, the event serial and the end of a
// base match.
#include <gtest/gtest.h>

#include "support/DuelMatchProbe.h"

namespace {

// Used where a value is summed over sub-steps and picks up rounding. Values that are stored once
// and read back are compared with EXPECT_DOUBLE_EQ instead.
constexpr double EPS = 1e-9;

TEST(DuelMatchLifecycleTest, AFreshMatchIsPausedAndDoesNotTickUntilStarted) {
    DuelMatchProbe match;
    EXPECT_TRUE(match.paused);
    EXPECT_TRUE(match.fresh());
    EXPECT_FALSE(match.ended);
    EXPECT_EQ(match.winner, -1);
    match.tick(0.5);
    EXPECT_EQ(match.steps, 0);
    EXPECT_DOUBLE_EQ(match.active_elapsed, 0.0);

    match.start();
    match.tick(0.5);
    EXPECT_FALSE(match.paused);
    EXPECT_NEAR(match.elapsed, 0.5, EPS);
}

TEST(DuelMatchLifecycleTest, FightersStartAtTheBasePointsAndSwapWhenThePlayerTakesSideOne) {
    DuelMatchProbe match;
    EXPECT_EQ(match.fighters[0].pos, (Vec2{300.0, 800.0}));
    EXPECT_EQ(match.fighters[1].pos, (Vec2{700.0, 600.0}));
    EXPECT_EQ(match.fighters[0].definition.id, "duel_veyl");

    // Only the start points trade places: index 0 keeps its fighter and moves to (700, 600), so
    // the side the player takes is the one that stands at (300, 800).
    match.set_player(1);
    EXPECT_EQ(match.player_index, 1);
    EXPECT_EQ(match.fighters[0].pos, (Vec2{700.0, 600.0}));
    EXPECT_EQ(match.fighters[1].pos, (Vec2{300.0, 800.0}));
    EXPECT_EQ(match.fighters[0].definition.id, "duel_veyl");  // sides keep their fighters
}

TEST(DuelMatchLifecycleTest, SetPlayerTakesOnlySideZeroOrOne) {
    DuelMatchProbe match;
    // An index outside 0 and 1 is ignored, not clamped. The 2 is what proves it, since a clamp
    // would store 1; a clamped -1 would end at 0 as well.
    match.set_player(2);
    match.set_player(-1);
    EXPECT_EQ(match.player_index, 0);
}

TEST(DuelMatchLifecycleTest, ConfigurationIsRefusedAfterTheFirstTickEvenWhenPausedAgain) {
    DuelMatchProbe match;
    match.set_difficulty(1);
    match.start();
    match.tick(0.1);
    // Pausing again must not reopen the configuration. What counts is that a tick has run, so
    // fresh() stays false although the match is paused as at the beginning.
    match.set_paused(true);
    EXPECT_FALSE(match.fresh());

    match.set_player(1);
    match.set_difficulty(2);
    EXPECT_EQ(match.player_index, 0);
    EXPECT_EQ(match.difficulty, 1);
    // Had set_player(1) been accepted, fighter 0 would now stand at x 700.
    EXPECT_EQ(match.fighters[0].pos.x, 300.0);  // not reset
}

TEST(DuelMatchLifecycleTest, ConfigurationIsRefusedWhileRunningAndAfterTheEnd) {
    DuelMatchProbe running;
    running.start();
    running.set_difficulty(2);
    EXPECT_EQ(running.difficulty, 0);

    DuelMatchProbe ended;
    // start() is not called on this match, so the refusal below comes from its end and not from a
    // running clock.
    ended.knock_out(1);
    ended.set_difficulty(2);
    ended.set_player(1);
    EXPECT_EQ(ended.difficulty, 0);
    EXPECT_EQ(ended.player_index, 0);
}

TEST(DuelMatchLifecycleTest, DifficultyIsClampedToTheTableRows) {
    struct Case {
        int asked;
        int stored;
        const char* name;
    };
    // The rows run from 0 to 2, and unlike the player index a value beyond them is moved to the
    // nearest row: -1 becomes 0 and 7 becomes 2.
    for (const Case c : {Case{-1, 0, "普通"}, Case{1, 1, "困难"}, Case{7, 2, "最强"}}) {
        DuelMatchProbe match;
        match.set_difficulty(c.asked);
        EXPECT_EQ(match.difficulty, c.stored);
        EXPECT_EQ(match.difficulty_profile().name, c.name);
    }
    // A value set directly is clamped when the profile is read.
    DuelMatchProbe match;
    // Writing the field goes round the setter's clamp, so the lookup has to clamp for itself or 9
    // would index past the last row.
    match.difficulty = 9;
    EXPECT_EQ(match.difficulty_profile().name, "最强");
}

TEST(DuelMatchLifecycleTest, ResetStartsTheSerialAgainAndReplacesEverything) {
    DuelMatchProbe match;
    match.start();
    EXPECT_EQ(match.fx("a", Vec2{}, 0, 1.0)->id, 1);
    EXPECT_TRUE(match.punch_press(0));
    EXPECT_EQ(match.fighters[0].cast_id, 2);
    EXPECT_EQ(match.effects.back().id, 3);            // its wind-up effect
    EXPECT_EQ(match.fx("b", Vec2{}, 0, 1.0)->id, 4);  // effects and casts share the serial
    match.record.release(0, "blue");
    match.fields.push_back(DuelField{"blue", 0, Vec2{}, 100.0, 3.0, 0.0, std::nullopt});
    match.hitstop = 0.2;
    // The tick moves the active clock and ends the fresh state, so the checks after reset() see
    // values that really had to be put back.
    match.tick(0.5);

    match.reset();
    EXPECT_TRUE(match.fresh());
    EXPECT_TRUE(match.effects.empty());
    EXPECT_TRUE(match.fields.empty());
    EXPECT_TRUE(match.record.side(0).skills.empty());
    EXPECT_DOUBLE_EQ(match.hitstop, 0.0);
    EXPECT_DOUBLE_EQ(match.active_elapsed, 0.0);
    EXPECT_TRUE(match.fighters[0].cast_kind.empty());
    // The serial begins at 1 again, so an id is unique only between two resets and must not be
    // kept across one.
    EXPECT_EQ(match.fx("c", Vec2{}, 0, 1.0)->id, 1);
}

TEST(DuelMatchLifecycleTest, RebuiltFightersReportHealingToTheNewRecordUnderTheirOwnSide) {
    DuelMatchProbe match;
    // This healing goes into the record that reset() replaces. If it survived, or if the new
    // fighters still reported to the old record, side 0 would not read 15 below.
    match.record.heal(500.0, 0);
    match.reset();
    for (int side = 0; side < 2; ++side) {
        // Taking 300 first leaves room for both heals, so neither can reach the maximum health.
        match.fighters[side].health.apply_damage(300.0);
    }
    // The two amounts differ so that a report filed under the wrong side shows as swapped numbers.
    match.fighters[1].health.heal(40.0);
    match.fighters[0].health.heal(15.0);
    EXPECT_DOUBLE_EQ(match.record.side(0).healing, 15.0);
    EXPECT_DOUBLE_EQ(match.record.side(1).healing, 40.0);
}

TEST(DuelMatchLifecycleTest, PausingAndResumingBothDropHeldInput) {
    DuelMatchProbe match;
    match.start();
    match.set_move(0, Vec2{1.0, 0.0});
    match.defense_press(1);
    match.set_paused(true);
    EXPECT_TRUE(match.fighters[0].move.is_zero());
    EXPECT_FALSE(match.fighters[1].defense_held);

    // Pausing has already cleared the input, so the flag is set by hand to show that resuming
    // clears it by itself.
    match.fighters[0].punch_held = true;  // as if held through the pause
    match.set_paused(false);
    EXPECT_FALSE(match.fighters[0].punch_held);
}

TEST(DuelMatchLifecycleTest, TheEndNamesTheWinnerClearsThePlayAndCannotBeRestarted) {
    DuelMatchProbe match;
    match.start();
    DuelFighter& f = match.fighters[0];
    f.flash_offer = true;
    f.punch_hits = 2;
    f.heal_left = 3.0;
    f.chant_left = 1.0;
    match.projectiles.push_back(DuelProjectile{});
    match.melee_events.push_back(MeleeEvent{});
    match.clash = DomainClash{};

    // Side 1 goes down, so side 0 wins. The same end check must also empty the lists and the
    // timers filled above, or leftovers could still act after the result.
    match.knock_out(1);
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(match.winner, 0);
    EXPECT_TRUE(match.projectiles.empty());
    EXPECT_TRUE(match.melee_events.empty());
    EXPECT_FALSE(match.clash.has_value());
    EXPECT_FALSE(f.flash_offer);
    EXPECT_EQ(f.punch_hits, 0);
    EXPECT_DOUBLE_EQ(f.heal_left, 0.0);
    EXPECT_DOUBLE_EQ(f.chant_left, 0.0);
    ASSERT_EQ(match.effects_of("result").size(), 1u);
    EXPECT_EQ(match.effects_of("result")[0].owner, 0);
    // The result is shown at the middle of the arena, not at either fighter.
    EXPECT_EQ(match.effects_of("result")[0].pos, (Vec2{500.0, 700.0}));

    // start() does not revive an ended match; the reset() further down is what makes it startable
    // again.
    match.start();
    EXPECT_TRUE(match.ended);
    match.knock_out(0);  // a second end check changes nothing
    EXPECT_EQ(match.winner, 0);
    EXPECT_EQ(match.effects_of("result").size(), 1u);

    match.reset();
    EXPECT_TRUE(match.fresh());
    match.start();
    EXPECT_FALSE(match.paused);
}

TEST(DuelMatchLifecycleTest, NobodyWinsWhenBothAreDownAtTheSameCheck) {
    DuelMatchProbe match;
    // This only empties the health and runs no end check. Calling knock_out for both sides in turn
    // would end the match at the first call and name a winner.
    match.fighters[0].health.apply_damage(1e9);
    match.knock_out(1);
    EXPECT_EQ(match.winner, -1);
    // With winner at -1 the effect still needs a valid side, so its owner falls back to 0.
    EXPECT_EQ(match.effects_of("result")[0].owner, 0);
}

TEST(DuelMatchLifecycleTest, TheLastStandGivesEnergyOnceWhenBothDropBelowAThousand) {
    DuelMatchProbe match;
    match.start();
    for (DuelFighter& f : match.fighters) {
        f.health.current_hp = 900.0;
        f.energy = 10.0;
    }
    // One sub-step is enough for the grant: both stand at 900, below the limit, and 10 + 100 gives
    // 110 energy.
    match.tick(DuelMatchProbe::STEP);
    EXPECT_TRUE(match.last_stand_used);
    EXPECT_NEAR(match.fighters[0].energy, 110.0, 1.0);  // plus a sub-step of regeneration
    ASSERT_EQ(match.effects_of("heal").size(), 2u);
    EXPECT_EQ(match.effects_of("heal")[0].text, "最后一搏 · 咒力恢复");

    // Both fighters are still below a thousand here, so a second grant would lift the energy past
    // 110. Regeneration alone keeps it under 20.
    match.fighters[0].energy = 10.0;
    match.tick(0.5);
    EXPECT_LT(match.fighters[0].energy, 20.0);
}

TEST(DuelMatchLifecycleTest, EffectsKeepAtMostNinetySixAndIdsKeepRising) {
    DuelMatchProbe match;
    // The 97 calls hand out ids 1 to 97. The last one exceeds the cap of 96, so the oldest, id 1,
    // is dropped from the front.
    for (int n = 0; n < 97; ++n) {
        match.fx("spark", Vec2{}, 0, 1.0);
    }
    ASSERT_EQ(match.effects.size(), 96u);
    EXPECT_EQ(match.effects.front().id, 2);
    EXPECT_EQ(match.effects.back().id, 97);
}

TEST(DuelMatchLifecycleTest, EffectsAgeWithTheGameClockAndGoAtZero) {
    DuelMatchProbe match;
    match.start();
    match.fx("spark", Vec2{}, 0, 0.1, "", 40.0, Vec2{5.0, 6.0});
    // This reference is read only before the next tick, because ticks remove entries; afterwards
    // the effect is looked up again by kind.
    const DuelEffect& spark = match.effects.back();
    EXPECT_EQ(spark.to, (Vec2{5.0, 6.0}));
    EXPECT_DOUBLE_EQ(spark.radius, 40.0);
    match.tick(0.05);
    ASSERT_EQ(match.effects_of("spark").size(), 1u);
    EXPECT_NEAR(match.effects_of("spark")[0].ttl, 0.05, EPS);
    // Together the ticks cover 0.11 s, just past the life of 0.1 s.
    match.tick(0.06);
    EXPECT_TRUE(match.effects_of("spark").empty());
}

TEST(DuelMatchLifecycleTest, AMissingDefinitionFightsWithTheClassDefaults) {
    // Null entries in the roster are allowed: each side then takes the default definition, with
    // 1000 health.
    DuelMatch match(DuelMatch::Roster{nullptr, nullptr});
    EXPECT_DOUBLE_EQ(match.fighters[0].health.max_hp, 1000.0);
    match.start();
    match.tick(1.0);
    EXPECT_FALSE(match.ended);
}

TEST(DuelMatchLifecycleTest, TheDefaultMatchFightsTheShippedFixedFighters) {
    DuelMatch match;
    EXPECT_EQ(match.fighters[0].definition.id, "duel_veyl");
    EXPECT_EQ(match.fighters[1].definition.id, "duel_morrak");
    EXPECT_TRUE(match.is_veyl(0));
    EXPECT_TRUE(match.is_morrak(1));
    // An index that is no side answers false instead of reading past the two fighters.
    EXPECT_FALSE(match.is_veyl(2));
}

TEST(DuelMatchLifecycleTest, TwoFixtureFightersRunHeadlessForAMinute) {
    DuelMatchProbe match;
    match.start();
    // 3600 frames of 1/60 s make 60 s. Both fighters walk at each other and attack twice a second,
    // so movement, contacts, punches and casts overlap.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        match.set_move(0, Vec2{1.0, 0.3});
        match.set_move(1, Vec2{-1.0, -0.2});
        if (frame % 30 == 0) {
            match.punch_press(0);
            match.punch_release(0);
            match.cast(1, "dismantle");
        }
        match.tick(1.0 / 60.0);
    }
    // The active clock has to count the whole minute, including time spent in a hitstop.
    EXPECT_NEAR(match.active_elapsed, 60.0, 1e-6);
    EXPECT_LE(match.effects.size(), 96u);
    EXPECT_GE(match.gap(), -1e-6);
}

}  // namespace

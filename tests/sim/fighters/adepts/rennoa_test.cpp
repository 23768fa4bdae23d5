// The weapon fighter: its counter stance's window, facing and re-entrant
// strike, the polearm and dagger it takes up, its martial points and staff
// state, and what its weapons do to its basic attack.
#include <gtest/gtest.h>

#include "fighters/adepts/RennoaRules.h"
#include "sim/fighters/adepts/AdeptArena.h"

namespace {

using A = AdeptArena;

constexpr double STEP = A::STEP;

// The dummy on side 1 throws a plain hit of `kind` at the weapon fighter from where it stands.
double hit_from_dummy(A& arena, const std::string& kind = "body", double amount = 100.0) {
    return arena.damage(1, kind, amount, 0.0);
}

TEST(RennoaCounterTest, TheStanceCatchesAHitOnlyWithinItsWindow) {
    struct Case {
        double after;  // seconds after the stance went up
        bool caught;
    };
    // The stance lasts 0.35 s, summed from sub-steps: one sub-step either side of its end.
    // It is set in the step its wind-up ends and counts down in that step already.
    const Case cases[] = {{0.0, true}, {0.35 - 2.0 * STEP, true}, {0.35 + STEP, false}, {0.6, false}};
    for (const Case& c : cases) {
        A arena(A::RENNOA, A::DUMMY);
        arena.square_off(150.0);
        ASSERT_TRUE(arena.cast_at_enemy(0, "rennoa_counter"));
        ASSERT_GT(arena.h().counter[0], 0.0);
        arena.run(c.after);
        const double rennoa = arena.health(0);
        const double dummy = arena.health(1);
        const double taken = hit_from_dummy(arena);
        SCOPED_TRACE(c.after);
        EXPECT_EQ(taken == 0.0, c.caught);
        EXPECT_EQ(arena.health(0) == rennoa, c.caught);
        // A caught body blow from within reach is answered: the dummy is hurt and stunned.
        EXPECT_EQ(arena.health(1) < dummy, c.caught);
        EXPECT_EQ(arena.fighters[1].stun > 0.0, c.caught);
        EXPECT_EQ(arena.h().counter[0], 0.0);
        // The catch is worth 25 points, and the answer that landed 4 more.
        EXPECT_DOUBLE_EQ(arena.h().martial[0], c.caught ? 29.0 : 0.0);
        EXPECT_EQ(arena.effects_of("specialist_counter").size(), c.caught ? 1u : 0u);
    }
}

TEST(RennoaCounterTest, WhatTheStanceCatchesAndAnswers) {
    struct Case {
        const char* what;
        double gap;
        Vec2 facing;
        std::string kind;
        bool caught;
        bool answered;
    };
    const Case cases[] = {
        {"a body blow in front, in reach", 150.0, {1.0, 0.0}, "body", true, true},
        // cos 70 degrees is about 0.34: a blow at 60 degrees off is still in front.
        {"a body blow at 60 degrees", 150.0, Vec2{1.0, 0.0}.rotated(1.047), "body", true, true},
        {"a body blow at 80 degrees", 150.0, Vec2{1.0, 0.0}.rotated(1.396), "body", false, false},
        {"a body blow from behind", 150.0, {-1.0, 0.0}, "body", false, false},
        {"a technique is caught but not answered", 150.0, {1.0, 0.0}, "dismantle", true, false},
        {"a body blow from beyond the strike's reach", 500.0, {1.0, 0.0}, "body", true, false},
        {"burning ground is never caught", 150.0, {1.0, 0.0}, "burn", false, false},
        {"a shrine tick is never caught", 150.0, {1.0, 0.0}, "shrine", false, false},
    };
    for (const Case& c : cases) {
        A arena(A::RENNOA, A::DUMMY);
        arena.square_off(c.gap);
        arena.h().counter[0] = 0.3;
        arena.fighters[0].cast_direction = c.facing;
        const double dummy = arena.health(1);
        const double taken = hit_from_dummy(arena, c.kind);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(taken == 0.0, c.caught);
        EXPECT_EQ(arena.h().counter[0] == 0.0, c.caught);
        EXPECT_EQ(arena.health(1) < dummy, c.answered);
        EXPECT_EQ(arena.fighters[1].stun > 0.0, c.answered);
    }
}

TEST(RennoaCounterTest, AHitFromTheStancesOwnSpotIsJudgedByWhereItsAttackerStands) {
    struct Case {
        const char* what;
        double attacker;  // how far in front of the stance
        Vec2 facing;
        bool caught;
    };
    const Case cases[] = {{"attacker in front", 150.0, {1.0, 0.0}, true},
                          {"attacker behind", 150.0, {-1.0, 0.0}, false},
                          {"attacker on top of it too", 0.0, {-1.0, 0.0}, true}};
    for (const Case& c : cases) {
        A arena(A::RENNOA, A::DUMMY);
        arena.square_off(c.attacker);
        arena.h().counter[0] = 0.3;
        arena.fighters[0].cast_direction = c.facing;
        DamageExtras extra;
        extra.knockback_origin = arena.fighters[0].pos;
        EXPECT_EQ(arena.damage(1, "dismantle", 100.0, 0.0, extra) == 0.0, c.caught) << c.what;
    }
}

TEST(RennoaCounterTest, AStunnedStanceCatchesNothing) {
    A arena(A::RENNOA, A::DUMMY);
    arena.square_off(150.0);
    arena.h().counter[0] = 0.3;
    arena.fighters[0].stun = 0.2;
    EXPECT_GT(hit_from_dummy(arena), 0.0);
}

TEST(RennoaCounterTest, InAMirrorTheAttackersStanceCatchesTheCounterAndStrikesBack) {
    A arena(A::RENNOA, A::RENNOA);
    arena.square_off(150.0);
    arena.h().counter = {0.3, 0.3};
    const double side0 = arena.health(0);
    const double side1 = arena.health(1);
    // Side 0 throws a blow into side 1's stance.
    EXPECT_EQ(arena.damage(0, "body", 100.0, 0.0), 0.0);
    // Side 1's answer met side 0's stance, whose own answer landed on side 1.
    EXPECT_EQ(arena.health(0), side0);
    EXPECT_LT(arena.health(1), side1);
    EXPECT_GT(arena.fighters[1].stun, 0.0);
    EXPECT_EQ(arena.fighters[0].stun, 0.0);
    EXPECT_EQ(arena.h().counter, (std::array<double, 2>{0.0, 0.0}));
    EXPECT_EQ(arena.h().parrying, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(arena.effects_of("specialist_counter").size(), 2u);
}

TEST(RennoaWeaponTest, TheFirstSweepTakesUpThePolearmAndOnlyTheNextOneStrikes) {
    A arena(A::RENNOA, A::DUMMY);
    arena.square_off(250.0);
    const double energy = arena.fighters[0].energy;
    ASSERT_TRUE(arena.cast_at_enemy(0, "rennoa_sweep"));
    EXPECT_EQ(arena.h().rennoa_weapon[0], RennoaRules::POLEARM);
    EXPECT_EQ(arena.health(1), A::HEALTH);
    EXPECT_EQ(arena.effects_of("weapon_switch").size(), 1u);
    EXPECT_EQ(arena.effects_of("specialist_rennoa_sweep").size(), 1u);
    EXPECT_LT(arena.fighters[0].energy, energy);
    EXPECT_GT(arena.cooldowns[0]["rennoa_sweep"], 0.0);
    EXPECT_TRUE(arena.h().armed_attack(arena, 0));

    arena.square_off(250.0);
    arena.ready(0);
    const int before = arena.event_serial;
    ASSERT_TRUE(arena.cast_at_enemy(0, "rennoa_sweep"));
    EXPECT_LT(arena.health(1), A::HEALTH);
    EXPECT_EQ(arena.posted_since(before, "weapon_switch"), 0u);
}

TEST(RennoaWeaponTest, TheVaultTakesUpTheDaggerAndShowsTheSwitchOnlyWhenItChanges) {
    A arena(A::RENNOA, A::DUMMY);
    arena.square_off(250.0);
    ASSERT_TRUE(arena.cast_at_enemy(0, "rennoa_vault"));
    EXPECT_EQ(arena.h().rennoa_weapon[0], RennoaRules::DAGGER);
    EXPECT_EQ(arena.effects_of("weapon_switch").size(), 1u);
    arena.ready(0);
    const int before = arena.event_serial;
    ASSERT_TRUE(arena.cast_at_enemy(0, "rennoa_vault"));
    EXPECT_EQ(arena.posted_since(before, "weapon_switch"), 0u);
    EXPECT_EQ(arena.health(1), A::HEALTH);
}

TEST(RennoaWeaponTest, TheWeaponInHandShapesTheBasicAttack) {
    struct Case {
        const char* what;
        int weapon;
        double cloud;
        double focus;
        double speed;  // the punch's wind-up and busy time are divided by it
        double body;   // the "body" damage factor
        double technique;
        const char* caption;
    };
    const Case cases[] = {
        {"bare hands", RennoaRules::BARE_HANDS, 0.0, 0.0, 1.0, 1.0, 1.0, "徒手连拳"},
        {"polearm", RennoaRules::POLEARM, 0.0, 0.0, 1.0, 1.15, 1.0, "长柄横击"},
        {"dagger", RennoaRules::DAGGER, 0.0, 0.0, 1.4, 0.85, 1.0, "短刀连斩"},
        {"dagger under release", RennoaRules::DAGGER, 0.0, 5.0, 1.4 * 1.25, 0.85 * 1.2, 1.2, "短刀连斩"},
        {"staff, dagger set aside", RennoaRules::DAGGER, 5.0, 0.0, 1.0, 1.3, 1.3, "流棍三节击"},
    };
    A plain(A::RENNOA, A::DUMMY);
    plain.square_off(150.0);
    ASSERT_TRUE(plain.punch_press(0));
    const double windup = plain.fighters[0].cast_left;
    const double busy = plain.fighters[0].busy;
    for (const Case& c : cases) {
        A arena(A::RENNOA, A::DUMMY);
        arena.square_off(150.0);
        arena.h().rennoa_weapon[0] = c.weapon;
        arena.h().cloud[0] = c.cloud;
        arena.h().focus[0] = c.focus;
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(arena.punch_press(0));
        EXPECT_NEAR(arena.fighters[0].cast_left, windup / c.speed, 1e-12);
        EXPECT_NEAR(arena.fighters[0].busy, busy / c.speed, 1e-12);
        EXPECT_NEAR(arena.h().damage_multiplier(arena, 0, "body"), c.body, 1e-12);
        EXPECT_NEAR(arena.h().damage_multiplier(arena, 0, "rennoa_sweep"), c.technique, 1e-12);
        EXPECT_EQ(arena.h().attack_name(arena, 0), c.caption);
        EXPECT_EQ(arena.h().armed_attack(arena, 0), c.weapon != RennoaRules::BARE_HANDS || c.cloud > 0.0);
    }
}

TEST(RennoaMartialTest, PointsFillToTheStaffStateWhichHoldsThemAndEmptiesThemWhenItEnds) {
    A arena(A::RENNOA, A::DUMMY);
    arena.square_off(150.0);
    ArenaAdepts& h = arena.h();
    h.gain_martial(arena, 0, 96.0);
    EXPECT_DOUBLE_EQ(h.martial[0], 96.0);
    EXPECT_EQ(h.cloud[0], 0.0);
    // A landed hit is worth four: exactly the hundred.
    ASSERT_GT(arena.damage(0, "body", 50.0, 0.0), 0.0);
    arena.hitstop = 0.0;
    EXPECT_DOUBLE_EQ(h.martial[0], 100.0);
    EXPECT_DOUBLE_EQ(h.cloud[0], 8.0);
    EXPECT_EQ(arena.effects_of("specialist_cloud").size(), 1u);
    EXPECT_EQ(h.attack_name(arena, 0), "流棍三节击");
    // The staff state refuses the weapon keys and ignores new points.
    EXPECT_FALSE(arena.available(0, "rennoa_sweep"));
    EXPECT_FALSE(arena.available(0, "rennoa_vault"));
    h.gain_martial(arena, 0, 25.0);
    EXPECT_DOUBLE_EQ(h.martial[0], 100.0);
    arena.run(8.0 - STEP);
    EXPECT_DOUBLE_EQ(h.martial[0], 100.0);
    arena.run(2.0 * STEP);
    EXPECT_EQ(h.cloud[0], 0.0);
    EXPECT_EQ(h.martial[0], 0.0);
    EXPECT_TRUE(arena.available(0, "rennoa_sweep"));
}

TEST(RennoaMartialTest, OnlyTheLivingWeaponFighterGathersPoints) {
    A other(A::KADREL, A::DUMMY);
    other.h().gain_martial(other, 0, 100.0);
    EXPECT_EQ(other.h().martial[0], 0.0);
    A fallen(A::RENNOA, A::DUMMY);
    fallen.fighters[0].health.current_hp = 0.0;
    fallen.h().gain_martial(fallen, 0, 100.0);
    EXPECT_EQ(fallen.h().martial[0], 0.0);
}

TEST(RennoaFocusTest, ReleaseSpeedsTheFighterAndMakesItsWeaponKeysInstant) {
    A arena(A::RENNOA, A::DUMMY);
    arena.square_off(250.0);
    EXPECT_DOUBLE_EQ(arena.h().speed_multiplier(arena, 0), 1.0);
    ASSERT_TRUE(arena.cast_at_enemy(0, "rennoa_focus"));
    EXPECT_NEAR(arena.h().focus[0], 8.0 - STEP, 1e-9);  // it counts down in its own step already
    EXPECT_DOUBLE_EQ(arena.h().speed_multiplier(arena, 0), 1.15);
    EXPECT_FALSE(arena.available(0, "rennoa_focus"));
    arena.ready(0);
    ASSERT_TRUE(arena.cast(0, "rennoa_sweep", arena.fighters[1].pos));
    EXPECT_EQ(arena.fighters[0].cast_left, 0.0);
    arena.tick(STEP);
    EXPECT_EQ(arena.h().rennoa_weapon[0], RennoaRules::POLEARM);
}

}  // namespace

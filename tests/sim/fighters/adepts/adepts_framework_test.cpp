// What every specialist shares: its keys, the refusal of every cast while a
// guided move carries it, stopping a fighter, the effect each release shows,
// the tokens of the module's own attacks, what it places kept inside the
// ruins, and a module that changes nothing for fighters that are not its own.
#include <gtest/gtest.h>

#include "fighters/adepts/CompanionUnitRules.h"
#include "sim/fighters/adepts/AdeptArena.h"

namespace {

using A = AdeptArena;

constexpr double STEP = A::STEP;

TEST(AdeptsFrameworkTest, EachFighterHasItsFourKeysInButtonOrder) {
    struct Case {
        int fighter;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {A::RENNOA, {"rennoa_sweep", "rennoa_vault", "rennoa_counter", "rennoa_focus"}},
        {A::KADREL, {"kadrel_weapon", "kadrel_ambush", "kadrel_break", "kadrel_chain"}},
        {A::WENDRIK, {"speech_stop", "speech_blast", "speech_crush", "throat_medicine"}},
        {A::BRUML, {"bruml_form", "bruml_brace", "bruml_charge", "bruml_roar"}},
        {A::LIOREN, {"sevra_call", "lioren_slash", "lioren_reverse", "domain"}},
        // Before its copied speech is chosen the prequel's third key is the first speech.
        {A::PREQUEL, {"prequel_follow", "prequel_guard", "speech_stop", "prequel_love"}},
        {A::DUMMY, {}},
        {A::VEYL, {}},
    };
    for (const Case& c : cases) {
        A arena(c.fighter, A::DUMMY);
        EXPECT_EQ(arena.h().keys(arena, 0), c.keys) << c.fighter;
    }
}

TEST(AdeptsFrameworkTest, WhatItPlacesStaysInsideTheShippedRuins) {
    // Near the ruins' left wall, which stands well inside the arena's rectangle.
    struct Case {
        const char* what;
        int fighter;
        Vec2 from;
        Vec2 aim;  // where the rule would put it, out past the wall
    };
    const Case cases[] = {
        {"a guided move", A::KADREL, {400.0, 1600.0}, {-600.0, 1600.0}},
        {"a guided move near a corner", A::BRUML, {500.0, 700.0}, {-200.0, 0.0}},
        {"the companion unit", A::LIOREN, {400.0, 1600.0}, {10.0, 1600.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        A arena(c.fighter, A::DUMMY, nullptr, RuinsBoundary::shipped());
        arena.fighters[0].pos = c.from;
        arena.fighters[1].pos = c.from + Vec2{0.0, 900.0};
        ArenaAdepts& h = arena.h();
        const bool unit = c.fighter == A::LIOREN;
        const double radius = unit ? CompanionUnitRules::UNIT_RADIUS : A::RADIUS;
        const Vec2 kept = arena.constrain_to_ruins(c.aim, radius);
        ASSERT_GT(kept.distance_to(c.aim), 100.0);  // the wall, not the arena's edge, stops it
        if (unit) {
            CompanionUnit placed;
            placed.pos = c.aim;
            placed.hp = 100.0;
            placed.life = 5.0;
            h.sevras[0] = placed;
            arena.run(STEP);
            ASSERT_TRUE(h.sevras[0]);
            EXPECT_NEAR(h.sevras[0]->pos.distance_to(arena.constrain_to_ruins(h.sevras[0]->pos, radius)), 0.0,
                        1e-6);
            EXPECT_NEAR(h.sevras[0]->pos.x, kept.x, 5.0);
            continue;
        }
        h.begin_move(arena, 0, h.keys(arena, 0)[2], c.aim, 0.2, false);
        ASSERT_TRUE(h.moves[0]);
        EXPECT_NEAR(h.moves[0]->destination.distance_to(kept), 0.0, 1e-9);
        arena.run(0.2 + 2 * STEP);
        EXPECT_FALSE(h.moves[0]);
        EXPECT_NEAR(arena.fighters[0].pos.distance_to(kept), 0.0, 1e-6);
    }
}

TEST(AdeptsFrameworkTest, AGuidedMoveRefusesEveryKeyUntilItEnds) {
    for (const int fighter : {A::RENNOA, A::KADREL, A::WENDRIK, A::BRUML}) {
        A arena(fighter, A::DUMMY);
        arena.h().moves[0] = GuidedMove{};
        for (const std::string& key : arena.h().keys(arena, 0)) {
            EXPECT_FALSE(arena.h().permitted(arena, 0, key)) << key;
        }
        arena.h().moves[0].reset();
        EXPECT_TRUE(arena.h().permitted(arena, 0, arena.h().keys(arena, 0)[2])) << fighter;
    }
}

TEST(AdeptsFrameworkTest, StoppingAFighterInterruptsEverythingItWasDoing) {
    A arena(A::KADREL, A::MORRAK);
    arena.square_off(400.0);
    DuelFighter& f = arena.fighters[1];
    ASSERT_TRUE(arena.begin_dash(1, Vec2{0.0, 1.0}));
    f.cast_kind = "dismantle";
    f.cast_left = 0.2;
    f.busy = 0.4;
    f.stun = 0.2;
    f.chant_left = 0.5;
    f.buffered_cast = BufferedCast{"cleave", std::nullopt};
    f.normal_held = true;
    f.ult_held = true;
    arena.h().moves[1] = GuidedMove{};
    arena.h().stop_actor(arena, 1, 0.6);
    EXPECT_DOUBLE_EQ(f.stun, 0.6);
    EXPECT_TRUE(f.cast_kind.empty());
    EXPECT_EQ(f.cast_left, 0.0);
    EXPECT_EQ(f.chant_left, 0.0);
    EXPECT_EQ(f.busy, 0.0);
    EXPECT_FALSE(f.buffered_cast.has_value());
    EXPECT_FALSE(f.normal_held || f.ult_held);
    EXPECT_FALSE(arena.dash_in_progress(1));
    EXPECT_FALSE(arena.h().moves[1].has_value());
    // A shorter stop never shortens a longer stun.
    arena.h().stop_actor(arena, 1, 0.1);
    EXPECT_DOUBLE_EQ(f.stun, 0.6);
}

TEST(AdeptsFrameworkTest, EachReleaseShowsItsOwnEffectAlongItsLine) {
    struct Case {
        int fighter;
        const char* key;
        double windup;
        double radius;  // at least 90, else the technique's larger radius
        double life;    // at least 0.3, else its wind-up
    };
    const Case cases[] = {
        {A::WENDRIK, "speech_blast", 0.2, 160.0, 0.3},
        {A::RENNOA, "rennoa_counter", 0.02, 90.0, 0.3},
        {A::BRUML, "bruml_form", 0.5, 90.0, 0.5},
    };
    for (const Case& c : cases) {
        A arena(c.fighter, A::DUMMY);
        arena.square_off(1500.0);
        DuelTechniqueData* t = arena.fighters[0].definition.get_technique(c.key);
        ASSERT_NE(t, nullptr);
        t->windup = c.windup;
        ASSERT_TRUE(arena.cast_at_enemy(0, c.key));
        const std::vector<DuelEffect> shown = arena.effects_of(std::string("specialist_") + c.key);
        ASSERT_EQ(shown.size(), 1u) << c.key;
        EXPECT_DOUBLE_EQ(shown[0].radius, c.radius) << c.key;
        EXPECT_DOUBLE_EQ(shown[0].life, c.life) << c.key;
        EXPECT_EQ(shown[0].pos, arena.fighters[0].pos);
        const Vec2 end = arena.fighters[0].pos + Vec2{t->cast_range, 0.0};
        EXPECT_EQ(shown[0].to, end);
        EXPECT_EQ(shown[0].target, shown[0].to);
    }
}

TEST(AdeptsFrameworkTest, ModuleTokensNameTheSideAndRiseAcrossBothSides) {
    A arena(A::RENNOA, A::KADREL);
    EXPECT_EQ(arena.h().token(1), "specialist:1:1");
    EXPECT_EQ(arena.h().token(0), "specialist:0:2");
    // The counter strike carries one; an evasion of it spares its target.
    arena.square_off(150.0);
    arena.h().counter[1] = 0.3;
    arena.evasion.avoided["specialist:1:3"] = 0;
    EXPECT_EQ(arena.damage(0, "body", 100.0, 0.0), 0.0);
    EXPECT_EQ(arena.health(0), A::HEALTH);
    EXPECT_EQ(arena.fighters[0].stun, 0.0);
}

// A fight of two fighters the module does not serve runs as if it were not there.
TEST(AdeptsFrameworkTest, AMatchWithoutSpecialistsIsUntouched) {
    A arena(A::DUMMY, A::MORRAK);
    arena.square_off(300.0);
    for (DuelFighter& f : arena.fighters) {
        f.health.healing_multiplier = 0.8;
        f.rct_cost_multiplier = 1.2;
    }
    arena.run(1.0);
    ArenaAdepts& h = arena.h();
    for (int side = 0; side < 2; ++side) {
        EXPECT_DOUBLE_EQ(arena.fighters[side].health.healing_multiplier, 0.8);
        EXPECT_DOUBLE_EQ(arena.fighters[side].rct_cost_multiplier, 1.2);
        EXPECT_DOUBLE_EQ(h.damage_multiplier(arena, side, "body"), 1.0);
        EXPECT_DOUBLE_EQ(h.speed_multiplier(arena, side), 1.0);
        EXPECT_FALSE(h.armed_attack(arena, side));
        EXPECT_TRUE(h.threats(arena, side).empty());
        EXPECT_FALSE(h.revive_core(arena, side));
    }
    EXPECT_EQ(h.serial, 0);
    EXPECT_TRUE(arena.run(STEP));
}

}  // namespace

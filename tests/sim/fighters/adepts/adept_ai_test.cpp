// The specialists' AI: each fighter, played by the arena's AI on side 1
// against a sparring partner that closes in and punches, casts every key of
// the kit its rules name; and the movement and fallbacks of a single decision.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fighters/adepts/AdeptAi.h"
#include "fighters/adepts/RennoaRules.h"
#include "sim/fighters/adepts/AdeptArena.h"

namespace {

using A = AdeptArena;

constexpr double FRAME = 1.0 / 60.0;

// The keys the side cast at least once.
std::set<std::string> cast_keys(const A& arena, int side) {
    std::set<std::string> keys;
    for (const auto& [key, row] : arena.record.side(side).skills) {
        if (row.casts > 0) {
            keys.insert(key);
        }
    }
    return keys;
}

// One fight of the fighter on side 1, played by the arena's AI, against a
// partner on side 0 that closes in and punches, hitting twice as hard; every
// four seconds a partner that keeps away dashes off and casts for a second.
std::set<std::string> fight(int fighter, bool keeps_away) {
    std::array<ArenaScales, 2> scales;
    scales[0].damage = 2.0;
    A arena(A::MORRAK, fighter);
    arena.pick(A::MORRAK, fighter, scales);
    arena.ai_enabled = true;
    arena.start();
    double wait = 0.0;
    for (double t = 0.0; t < 60.0 && !arena.ended; t += FRAME) {
        const Vec2 self = arena.fighters[0].pos;
        const Vec2 enemy = arena.fighters[1].pos;
        const double phase = std::fmod(t, 4.0);
        const bool away = keeps_away && phase > 3.0;
        if (keeps_away && phase < FRAME) {
            arena.dash(0, enemy.direction_to(self));
        }
        arena.set_move(0, away                              ? enemy.direction_to(self)
                          : self.distance_to(enemy) > 180.0 ? self.direction_to(enemy)
                                                            : Vec2{});
        wait -= FRAME;
        if (wait <= 0.0) {
            arena.cast(0, away ? "dismantle" : "punch", enemy);
            wait = 0.3;
        }
        arena.tick(FRAME);
    }
    return cast_keys(arena, 1);
}

TEST(AdeptAiTest, EachFighterCastsItsWholeKit) {
    struct Case {
        int fighter;
        std::set<std::string> kit;
    };
    // The three-core fighter's AI leaves the way back to its plain core to the drain.
    const Case cases[] = {
        {A::RENNOA, {"rennoa_sweep", "rennoa_vault", "rennoa_counter", "rennoa_focus"}},
        {A::KADREL, {"kadrel_weapon", "kadrel_ambush", "kadrel_break", "kadrel_chain"}},
        {A::WENDRIK, {"speech_stop", "speech_blast", "speech_crush", "throat_medicine"}},
        {A::BRUML, {"bruml_form", "bruml_brace", "bruml_charge"}},
    };
    for (const Case& c : cases) {
        // The weapon fighter takes up its polearm at a distance and its dagger up close.
        std::set<std::string> cast = fight(c.fighter, false);
        cast.merge(fight(c.fighter, true));
        for (const std::string& key : c.kit) {
            EXPECT_TRUE(cast.count(key)) << c.fighter << " never cast " << key;
        }
    }
}

TEST(AdeptAiTest, TheSpeechFighterKeepsItsDistanceAndTheOthersCloseIn) {
    struct Case {
        int fighter;
        double gap;
        Vec2 move;  // for side 1, standing to the right of side 0
    };
    // Sideways is the perpendicular (y, -x) of the direction to the enemy, times the strafe sign.
    const Case cases[] = {
        {A::WENDRIK, 800.0, {-1.0, 0.0}}, {A::WENDRIK, 200.0, {1.0, 0.0}}, {A::WENDRIK, 400.0, {0.0, -0.2}},
        {A::RENNOA, 400.0, {-1.0, 0.0}},  {A::RENNOA, 200.0, {0.0, -0.2}},
    };
    for (const Case& c : cases) {
        A arena(A::DUMMY, c.fighter);
        arena.square_off(c.gap);
        AiCombatBrain brain;
        brain.strafe_sign = -1.0;
        arena.fighters[1].busy = 1.0;  // decide the movement only
        AdeptAi::decide(arena.h(), arena, 1, brain);
        EXPECT_NEAR(arena.fighters[1].move.x, c.move.x, 1e-12) << c.fighter << " at " << c.gap;
        EXPECT_NEAR(arena.fighters[1].move.y, c.move.y, 1e-12) << c.fighter << " at " << c.gap;
    }
}

TEST(AdeptAiTest, WithNothingToCastItPunchesWithinReachAndDashesInFromAfar) {
    struct Case {
        double gap;
        bool punches;
        bool dashes;
    };
    // The three-core fighter's punch reaches its punch technique's cast range
    // and no further: a punch thrown from beyond it would only whiff.
    const A sizing(A::DUMMY, A::BRUML);
    const double reach = ArenaAdepts::technique(sizing, 1, "punch")->cast_range;
    ASSERT_LT(reach + 5.0, AdeptAi::PUNCH_DISTANCE);
    const Case cases[] = {{reach - 5.0, true, false},
                          {reach + 5.0, false, false},
                          {500.0, false, false},
                          {1000.0, false, true}};
    for (const Case c : cases) {
        A arena(A::DUMMY, A::BRUML);
        arena.square_off(c.gap);
        arena.h().cores[1] = {true, false, false};  // no core to switch to
        arena.cooldowns[1]["bruml_charge_0"] = 5.0;
        AiCombatBrain brain;
        AdeptAi::decide(arena.h(), arena, 1, brain);
        SCOPED_TRACE(c.gap);
        EXPECT_EQ(arena.fighters[1].cast_kind == "punch", c.punches);
        EXPECT_EQ(arena.dashes[1].in_progress(), c.dashes);
    }
}

TEST(AdeptAiTest, TheWeaponSwitchFighterPicksItsBladeAndChainForItsFoe) {
    struct Case {
        int enemy;
        bool enemy_casting;
        int blade_before;
        bool switches;
        int mode;
    };
    const Case cases[] = {
        {A::DUMMY, false, 0, true, 0},  // anyone but the barrier fighter meets the soul blade
        {A::VEYL, false, 0, false, 0},  // the nullifying blade is kept for the barrier
        {A::VEYL, true, 0, false, 2},   // and its chain cuts a technique under way
        {A::DUMMY, true, 1, false, 0},
    };
    for (const Case& c : cases) {
        A arena(c.enemy, A::KADREL);
        arena.square_off(600.0);
        arena.h().weapon[1] = c.blade_before;
        if (c.enemy_casting) {
            arena.fighters[0].cast_kind = "punch";
        }
        std::vector<std::string> keys = AdeptAi::candidates(arena.h(), arena, 1);
        SCOPED_TRACE(testing::Message() << c.enemy << (c.enemy_casting ? " casting" : ""));
        EXPECT_EQ(!keys.empty() && keys.front() == "kadrel_weapon", c.switches);
        EXPECT_EQ(arena.h().chain_mode[1], c.mode);
    }
}

TEST(AdeptAiTest, TheWeaponFighterTakesUpTheWeaponItsDistanceCallsFor) {
    struct Case {
        double gap;
        int weapon_before;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {600.0, RennoaRules::BARE_HANDS, {"rennoa_focus", "rennoa_sweep"}},
        {200.0, RennoaRules::BARE_HANDS, {"rennoa_focus", "rennoa_vault"}},
        {200.0, RennoaRules::POLEARM, {"rennoa_focus", "rennoa_sweep"}},
        // The dagger already in hand is not taken up again: the turn goes to a punch.
        {200.0, RennoaRules::DAGGER, {"rennoa_focus"}},
        {600.0, RennoaRules::DAGGER, {"rennoa_focus", "rennoa_sweep"}},
    };
    for (const Case& c : cases) {
        A arena(A::DUMMY, A::RENNOA);
        arena.square_off(c.gap);
        arena.h().rennoa_weapon[1] = c.weapon_before;
        SCOPED_TRACE(testing::Message() << c.gap << " holding " << c.weapon_before);
        EXPECT_EQ(AdeptAi::candidates(arena.h(), arena, 1), c.keys);
    }
}

}  // namespace

// The companion unit on the field: whom it pursues, when its claw lands and
// what it reaches, its drift and its end, which side may hit it, and the
// specialists' attacks the evasion model is told of.
#include <gtest/gtest.h>

#include "fighters/adepts/CompanionUnitRules.h"
#include "sim/fighters/adepts/AdeptArena.h"

namespace {

using A = AdeptArena;
using U = CompanionUnitRules;

constexpr double STEP = A::STEP;
constexpr double FRAME = 1.0 / 60.0;

CompanionUnit unit_at(Vec2 pos, double life = 20.0) {
    CompanionUnit unit;
    unit.owner = 0;
    unit.pos = pos;
    unit.hp = 500.0;
    unit.max_hp = 500.0;
    unit.life = life;
    return unit;
}

// The companion fighter on side 0 with its unit out; the dummy `gap` away.
class UnitArena : public A {
  public:
    explicit UnitArena(double gap, Vec2 unit_offset = {0.0, 0.0}) : A(A::LIOREN, A::DUMMY) {
        square_off(gap);
        h().sevras[0] = unit_at(fighters[0].pos + unit_offset);
    }
    CompanionUnit& unit() { return *h().sevras[0]; }
};

TEST(CompanionUnitTest, ItHuntsTheEnemyWithinTheLeashAndFollowsItsOwnerBeyond) {
    struct Case {
        double gap;
        bool hunts;
    };
    for (const Case c : {Case{600.0, true}, Case{800.0, false}}) {
        UnitArena arena(c.gap, {0.0, 400.0});
        SCOPED_TRACE(c.gap);
        bool clawed = false;
        for (int i = 0; i < 600 && !arena.ended; ++i) {
            arena.tick(STEP);
            clawed = clawed || arena.unit().windup > 0.0;
        }
        EXPECT_EQ(clawed, c.hunts);
        EXPECT_EQ(arena.health(1) < A::HEALTH, c.hunts);
        if (!c.hunts) {
            // It closes in on its owner to its pursuit distance and no nearer.
            const double apart = arena.unit().pos.distance_to(arena.fighters[0].pos);
            EXPECT_LE(apart, U::PURSUIT_DISTANCE + 1e-6);
            EXPECT_GT(apart, U::PURSUIT_DISTANCE - 10.0);
        }
    }
}

TEST(CompanionUnitTest, AClawStartedLandsWhereverTheEnemyWentAndHitsOnlyInReachAndInFront) {
    struct Case {
        const char* what;
        Vec2 enemy;  // from the unit, once the claw is under way
        bool hit;
    };
    const Case cases[] = {
        {"stayed in front", {150.0, 0.0}, true},
        {"at the edge of reach", {220.0 + A::RADIUS, 0.0}, true},
        {"stepped out of reach", {220.0 + A::RADIUS + 5.0, 0.0}, false},
        {"went behind", {-150.0, 0.0}, false},
        {"to the side", {20.0, 150.0}, false},
    };
    for (const Case& c : cases) {
        UnitArena arena(600.0);
        CompanionUnit& unit = arena.unit();
        unit.pos = arena.fighters[1].pos - Vec2{150.0, 0.0};
        arena.tick(STEP);
        ASSERT_GT(unit.windup, 0.0) << c.what;
        EXPECT_EQ(unit.direction, (Vec2{1.0, 0.0}));
        EXPECT_EQ(unit.token.rfind("specialist:0:", 0), 0u);
        arena.fighters[1].pos = unit.pos + c.enemy;
        arena.run(U::CLAW_WINDUP + STEP);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(unit.windup, 0.0);
        EXPECT_EQ(arena.effects_of("specialist_sevra_claw").size(), 1u);
        EXPECT_EQ(arena.health(1) < A::HEALTH, c.hit);
    }
}

TEST(CompanionUnitTest, AClawHitsForTheOwnersAttackTimesItsPowerAndWaitsItsInterval) {
    UnitArena arena(600.0);
    CompanionUnit& unit = arena.unit();
    unit.pos = arena.fighters[1].pos - Vec2{150.0, 0.0};
    arena.tick(STEP);
    ASSERT_GT(unit.windup, 0.0);
    EXPECT_DOUBLE_EQ(unit.wait, 1.0);
    arena.tick_until([&] { return unit.windup <= 0.0; }, STEP, 1.0);
    const BattleSideStats& dealt = arena.record.side(0);
    ASSERT_EQ(dealt.skills.count("sevra_strike"), 1u);
    EXPECT_EQ(dealt.skills.at("sevra_strike").hits, 1);
    // The next claw waits out the interval once the last one has landed.
    arena.hitstop = 0.0;
    arena.fighters[1].pos = unit.pos + Vec2{150.0, 0.0};
    arena.fighters[1].velocity = Vec2{};
    arena.run(1.0 - 3.0 * STEP);
    EXPECT_EQ(unit.windup, 0.0);
    arena.run(4.0 * STEP);
    EXPECT_GT(unit.windup, 0.0);
}

TEST(CompanionUnitTest, APushedUnitDriftsAndSlowsToAStop) {
    UnitArena arena(800.0, {0.0, 50.0});  // near its owner, out of the leash: it stays put
    CompanionUnit& unit = arena.unit();
    const Vec2 start = unit.pos;
    unit.velocity = Vec2{600.0, 0.0};
    arena.run(0.5 + STEP);
    EXPECT_EQ(unit.velocity, Vec2{});
    // 600 per second falling by 1200 per second squared covers 150.
    EXPECT_NEAR(unit.pos.x - start.x, 150.0, 6.0);
}

TEST(CompanionUnitTest, ItLeavesWhenItsLifeOrHealthRunsOutOrItsOwnerFalls) {
    struct Case {
        const char* what;
        double life;
        double hp;
        bool owner_down;
    };
    const Case cases[] = {{"life runs out", 0.1, 500.0, false},
                          {"no health left", 20.0, 0.0, false},
                          {"its owner fell", 20.0, 500.0, true}};
    for (const Case& c : cases) {
        UnitArena arena(800.0);
        arena.unit().life = c.life;
        arena.unit().hp = c.hp;
        if (c.owner_down) {
            arena.fighters[0].health.current_hp = 0.0;
            arena.h()._tick_sevra(arena, 0, STEP);
        } else {
            arena.run(0.1 + STEP);
        }
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(arena.h().sevras[0].has_value());
        EXPECT_EQ(arena.effects_of("specialist_sevra_end").size(), 1u);
    }
}

TEST(CompanionUnitTest, InAFightThatTheArenaAiPlaysTheUnitClawsAndTheEnemysAttacksFindIt) {
    // The weapon-switch fighter, played by the arena AI, against the
    // companion fighter's unit put out beside it: the unit needs no one to
    // steer it, its claws land, and the AI's own swings strike it.
    A arena(A::KADREL, A::LIOREN);
    arena.ai_enabled = true;
    arena.square_off(600.0);
    CompanionUnit unit = unit_at(arena.fighters[0].pos + Vec2{250.0, 0.0}, 30.0);
    unit.owner = 1;
    unit.hp = unit.max_hp = 3000.0;
    arena.h().sevras[1] = unit;
    int seen = arena.event_serial;
    int claws = 0;
    double unit_hp = unit.hp;
    for (int frame = 0; frame < 60 * 20 && !arena.ended && arena.h().sevras[1]; ++frame) {
        arena.ai_turn(0, FRAME);
        arena.tick(FRAME);
        claws += static_cast<int>(arena.posted_since(seen, "specialist_sevra_claw"));
        seen = arena.event_serial;
        if (arena.h().sevras[1]) {
            unit_hp = arena.h().sevras[1]->hp;
        }
    }
    EXPECT_GT(claws, 0);
    EXPECT_LT(arena.health(0), A::HEALTH);
    EXPECT_LT(unit_hp, unit.hp);
}

TEST(CompanionUnitTest, OnlyTheOtherSideMayHitAUnitThatStands) {
    UnitArena arena(600.0);
    ArenaAdepts& h = arena.h();
    ASSERT_EQ(h.targets(arena, 1).size(), 1u);
    EXPECT_EQ(h.targets(arena, 1)[0], &arena.unit());
    EXPECT_TRUE(h.targets(arena, 0).empty());
    ASSERT_EQ(arena.enemy_units(1).size(), 1u);
    arena.unit().hp = 0.0;
    EXPECT_TRUE(h.targets(arena, 1).empty());
}

TEST(AdeptThreatsTest, LinesMovesAndClawsUnderWayAreThreatsWithTheirOwnIds) {
    const double window = A(A::DUMMY, A::RENNOA).settings().evasion_window;
    // A sweep winding up along a line through the target, and one aimed past it.
    for (const double offset : {0.0, 200.0}) {
        A arena(A::DUMMY, A::RENNOA);
        arena.square_off(300.0);
        arena.h().rennoa_weapon[1] = 1;
        ASSERT_TRUE(arena.cast(1, "rennoa_sweep", arena.fighters[0].pos + Vec2{0.0, offset}));
        arena.fighters[1].cast_left = window / 2.0;
        const std::vector<EvasionThreat> threats = arena.h().threats(arena, 0);
        const bool named = !threats.empty() && threats[0].id == arena.cast_token(1);
        EXPECT_EQ(named, offset == 0.0) << offset;
        if (named) {
            EXPECT_DOUBLE_EQ(threats[0].eta, window / 2.0);
        }
    }
    // An attacking move heading for it.
    A moving(A::DUMMY, A::KADREL);
    moving.square_off(500.0);
    GuidedMove move;
    move.destination = moving.fighters[0].pos + Vec2{250.0, 0.0};
    move.left = window / 2.0;
    move.token = "cast:1:99";
    moving.h().moves[1] = move;
    ASSERT_EQ(moving.h().threats(moving, 0).size(), 1u);
    EXPECT_EQ(moving.h().threats(moving, 0)[0].id, "cast:1:99");
    moving.h().moves[1]->attack = false;
    EXPECT_TRUE(moving.h().threats(moving, 0).empty());
    // A claw within reach, and the same claw once evaded.
    A clawing(A::DUMMY, A::LIOREN);
    clawing.square_off(600.0);
    CompanionUnit unit = unit_at(clawing.fighters[0].pos + Vec2{150.0, 0.0});
    unit.owner = 1;
    unit.windup = window / 2.0;
    unit.token = "specialist:1:7";
    clawing.h().sevras[1] = unit;
    ASSERT_EQ(clawing.h().threats(clawing, 0).size(), 1u);
    EXPECT_EQ(clawing.h().threats(clawing, 0)[0].id, "specialist:1:7");
    clawing.evasion.avoided["specialist:1:7"] = 0;
    EXPECT_TRUE(clawing.h().threats(clawing, 0).empty());
    // Nothing for a wind-up still too far off to evade.
    clawing.evasion.avoided.clear();
    clawing.h().sevras[1]->windup = window * 2.0;
    EXPECT_TRUE(clawing.h().threats(clawing, 0).empty());
}

}  // namespace

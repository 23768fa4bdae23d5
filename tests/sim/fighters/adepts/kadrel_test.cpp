// The weapon-switch fighter: switching and stowing its blades, the nullify
// and the soul wound its hits leave (and the healing they hold, in this match
// only), the breaking strike, the ambush, the chain's three modes and the
// dispel line.
#include <gtest/gtest.h>

#include "fighters/adepts/KadrelRules.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/shikigami/ShikigamiModule.h"
#include "sim/fighters/adepts/AdeptArena.h"

namespace {

using A = AdeptArena;

// The tests run the match in units of this step. A cast made through the arena may already have
// used one, which is why several expected times below are given plus or minus one STEP.
constexpr double STEP = A::STEP;

// Only the five values passed in are set, and the rest of the field keeps its defaults. The tests
// push the result straight into arena.fields, so no cast is needed to have a field of either side
// on the ground.
DuelField field(const char* kind, int owner, Vec2 at, double radius, double life) {
    DuelField made;
    made.kind = kind;
    made.owner = owner;
    made.pos = at;
    made.radius = radius;
    made.life = life;
    return made;
}

// The key does two things in one press when the blade is stowed: it draws and it switches. The
// first half checks the plain switch, the second sets stowed by hand and presses again.
TEST(KadrelWeaponTest, TheWeaponKeySwitchesBladesAndDrawsAStowedOne) {
    A arena(A::KADREL, A::DUMMY);
    arena.square_off(300.0);
    ArenaAdepts& h = arena.h();
    EXPECT_EQ(h.weapon[0], KadrelRules::NULLIFYING_BLADE);
    EXPECT_EQ(h.attack_name(arena, 0), "断术匕刺击");
    ASSERT_TRUE(arena.cast_at_enemy(0, "kadrel_weapon"));
    EXPECT_EQ(h.weapon[0], KadrelRules::SOUL_BLADE);
    EXPECT_EQ(h.attack_name(arena, 0), "斩灵刃斩击");
    EXPECT_EQ(arena.effects_of("weapon_switch").size(), 1u);

    arena.ready(0);
    // Set directly and not through toggle_stow, so neither its conditions nor its busy time play a
    // part here.
    h.stowed[0] = true;
    EXPECT_EQ(h.attack_name(arena, 0), "徒手重拳");
    EXPECT_FALSE(h.armed_attack(arena, 0));
    // The blade was SOUL_BLADE when it was stowed, and this press brings out NULLIFYING_BLADE.
    // Drawing by the weapon key therefore does not give back the blade put away, while toggle_stow
    // leaves weapon[0] as it was.
    ASSERT_TRUE(arena.cast_at_enemy(0, "kadrel_weapon"));
    EXPECT_FALSE(h.stowed[0]);
    EXPECT_EQ(h.weapon[0], KadrelRules::NULLIFYING_BLADE);
    EXPECT_TRUE(h.armed_attack(arena, 0));
}

// toggle_stow is called directly, without a cast. Each refusal is set up alone, with ready(0) in
// between, so busy time and the weapon key's cooldown are each shown to be enough to refuse it.
TEST(KadrelWeaponTest, StowingNeedsTheWeaponKeyReadyAndLeavesTheFighterBusyAMoment) {
    A arena(A::KADREL, A::DUMMY);
    arena.square_off(300.0);
    ArenaAdepts& h = arena.h();
    arena.fighters[0].busy = 0.05;
    EXPECT_FALSE(h.toggle_stow(arena, 0));
    arena.ready(0);
    arena.cooldowns[0]["kadrel_weapon"] = 0.3;
    EXPECT_FALSE(h.toggle_stow(arena, 0));
    arena.ready(0);
    // Taken just before the toggle: stowing costs no energy and, as checked below, starts no
    // cooldown on the weapon key, although it needs that key to be ready.
    const double energy = arena.fighters[0].energy;
    ASSERT_TRUE(h.toggle_stow(arena, 0));
    EXPECT_TRUE(h.stowed[0]);
    // Exact equality holds because no step runs between the toggle and this check, so the busy
    // time has not begun to count down.
    EXPECT_DOUBLE_EQ(arena.fighters[0].busy, KadrelRules::STOW_BUSY);
    EXPECT_EQ(arena.fighters[0].energy, energy);
    EXPECT_EQ(arena.cooldown_left(0, "kadrel_weapon"), 0.0);
    EXPECT_EQ(h.weapon[0], KadrelRules::NULLIFYING_BLADE);
    // Stowed: no weapon factors, and neither the ambush nor the chain.
    arena.ready(0);
    EXPECT_DOUBLE_EQ(h.damage_multiplier(arena, 0, "body"), 1.0);
    EXPECT_FALSE(arena.available(0, "kadrel_ambush"));
    EXPECT_FALSE(arena.available(0, "kadrel_chain"));
    // The breaking strike is the one of the three that does not need a drawn blade.
    EXPECT_TRUE(arena.available(0, "kadrel_break"));
    // The same call draws the blade again. It relies on the ready(0) above, since the busy time of
    // the first toggle would refuse it.
    ASSERT_TRUE(h.toggle_stow(arena, 0));
    EXPECT_FALSE(h.stowed[0]);
    // Only the weapon-switch fighter stows.
    A other(A::RENNOA, A::DUMMY);
    EXPECT_FALSE(other.h().toggle_stow(other, 0));
}

// Damage factors are read from damage_multiplier, while the timing factor is measured on a real
// punch against a stowed fighter's punch.
TEST(KadrelWeaponTest, EachBladeShapesItsHitsAndItsBasicAttack) {
    struct Case {
        int blade;
        double damage;
        double timing;
    };
    // The nullifying blade is the quicker and weaker one, at 0.9 for both damage and wind-up. The
    // soul blade is slower and stronger, at 1.1 for both.
    const Case cases[] = {{KadrelRules::NULLIFYING_BLADE, 0.9, 0.9}, {KadrelRules::SOUL_BLADE, 1.1, 1.1}};
    A plain(A::KADREL, A::DUMMY);
    // Stowed, the fighter has no weapon factor, so the wind-up read below is the plain one that
    // both blades are compared with.
    plain.h().stowed[0] = true;
    plain.square_off(150.0);
    ASSERT_TRUE(plain.punch_press(0));
    const double windup = plain.fighters[0].cast_left;
    for (const Case& c : cases) {
        A arena(A::KADREL, A::DUMMY);
        arena.square_off(150.0);
        arena.h().weapon[0] = c.blade;
        SCOPED_TRACE(c.blade);
        // These kinds count as hits of the blade and take its factor. The foreign kind asked for
        // after the loop keeps 1.0 with either blade in hand.
        for (const char* kind : {"body", "kadrel_break", "kadrel_soul"}) {
            EXPECT_DOUBLE_EQ(arena.h().damage_multiplier(arena, 0, kind), c.damage) << kind;
        }
        EXPECT_DOUBLE_EQ(arena.h().damage_multiplier(arena, 0, "rennoa_sweep"), 1.0);
        ASSERT_TRUE(arena.punch_press(0));
        // This works only if cast_left still holds the whole wind-up. Had a step s been taken from
        // both punches, 0.9 * w - s would not equal 0.9 * (w - s).
        EXPECT_NEAR(arena.fighters[0].cast_left, windup * c.timing, 1e-12);
    }
}

// The victim is first loaded with everything the nullify is meant to break off, partly by a real
// cast and partly by writing state. One hit then has to clear it all and leave the attacker's own
// field alone.
TEST(KadrelNullifyTest, TheNullifyingBladeCutsOffTechniquesButNotFistsGuardOrDash) {
    A arena(A::KADREL, A::MORRAK);
    arena.square_off(150.0);
    DuelFighter& victim = arena.fighters[1];
    // The cast is left in its wind-up, so there is a technique to interrupt when the hit arrives.
    ASSERT_TRUE(arena.cast(1, "dismantle", arena.fighters[0].pos));
    ASSERT_EQ(victim.cast_kind, "dismantle");
    // Both fields have the same kind, place, radius and life. Only the owner differs, so the one
    // that survives proves that ownership decides.
    arena.fields.push_back(field("burn", 1, victim.pos, 80.0, 3.0));
    arena.fields.push_back(field("burn", 0, victim.pos, 80.0, 3.0));
    victim.heal_left = 2.0;
    victim.amplification = true;
    // A hold, a pending swap and a conversion of the expansion fighters' break off too.
    ArenaRosterExpansion& held = *arena.expansion();
    held.compression[1] = 0.4;
    held.compression_released[1] = true;
    held.swap_pending[1] = true;
    held.swap_left[1] = 1.0;
    held.converting[1] = true;
    // The hit is dealt directly, without a punch. The assertion on its damage matters because the
    // checks that follow are about a hit that landed.
    ASSERT_GT(arena.damage(0, "body", 50.0, 0.0), 0.0);
    // The idle value of a hold is NO_COMPRESSION, so this is compared with the constant and not
    // with zero.
    EXPECT_EQ(held.compression[1], ArenaRosterExpansion::NO_COMPRESSION);
    EXPECT_FALSE(held.compression_released[1]);
    EXPECT_FALSE(held.swap_pending[1]);
    EXPECT_EQ(held.swap_left[1], 0.0);
    EXPECT_FALSE(held.converting[1]);
    EXPECT_TRUE(victim.cast_kind.empty());
    EXPECT_EQ(victim.busy, 0.0);
    EXPECT_EQ(victim.heal_left, 0.0);
    EXPECT_FALSE(victim.amplification);
    ASSERT_EQ(arena.fields.size(), 1u);
    EXPECT_EQ(arena.fields[0].owner, 0);
    // Read before a step has run, so the full 3.0 is still there.
    EXPECT_DOUBLE_EQ(arena.h().suppressed[1], 3.0);
    arena.ready(1);
    // ready(1) has just run, and the key is still refused: the suppression is not among the things
    // ready() lifts, so it alone accounts for the refusal.
    EXPECT_FALSE(arena.available(1, "dismantle"));
    EXPECT_FALSE(arena.available(1, "cleave"));
    EXPECT_TRUE(arena.available(1, "punch"));
    EXPECT_TRUE(arena.available(1, "dash"));
    EXPECT_TRUE(arena.available(1, "guard"));
    // It wears off by time.
    arena.hitstop = 0.0;
    arena.run(3.0 + STEP);
    // The extra STEP in the run carries the timer past its end despite rounding. It then rests at
    // exactly 0.0 and does not go below.
    EXPECT_EQ(arena.h().suppressed[1], 0.0);
    arena.ready(1);
    EXPECT_TRUE(arena.available(1, "dismantle"));
}

// Whether a hit marks depends on its kind, on the chain's mode and on the blade being drawn. The
// table covers the first two, and the last block covers the stowed blade.
TEST(KadrelNullifyTest, OnlyTheBladesOwnHitsMarkAndAPunchWindUpIsKept) {
    struct Case {
        const char* kind;
        int chain_mode;
        bool marks;
    };
    // The chain appears twice because its kind alone does not decide: the same hit marks in mode 2
    // and not in mode 0. A black_flash does not mark even with the nullifying blade in hand.
    const Case cases[] = {{"body", 0, true},          {"kadrel_ambush", 0, true}, {"kadrel_break", 0, true},
                          {"kadrel_chain", 0, false}, {"kadrel_chain", 2, true},  {"black_flash", 0, false}};
    for (const Case& c : cases) {
        // A new arena for each case, as the suppression left by one hit would make the next case
        // seem to mark.
        A arena(A::KADREL, A::MORRAK);
        arena.square_off(150.0);
        arena.h().chain_mode[0] = c.chain_mode;
        ASSERT_GT(arena.damage(0, c.kind, 50.0, 0.0), 0.0);
        EXPECT_EQ(arena.h().suppressed[1] > 0.0, c.marks) << c.kind << " mode " << c.chain_mode;
    }
    // A punch is a physical action: its wind-up survives the nullify.
    A arena(A::KADREL, A::MORRAK);
    arena.square_off(150.0);
    // The opposite of the dismantle above: that wind-up is cut off by the same body hit, and this
    // one has to be still running after it.
    ASSERT_TRUE(arena.punch_press(1));
    ASSERT_GT(arena.damage(0, "body", 50.0, 0.0), 0.0);
    EXPECT_EQ(arena.fighters[1].cast_kind, "punch");
    // With the weapon stowed nothing marks.
    A stowed(A::KADREL, A::MORRAK);
    stowed.square_off(150.0);
    stowed.h().stowed[0] = true;
    ASSERT_GT(stowed.damage(0, "body", 50.0, 0.0), 0.0);
    EXPECT_EQ(stowed.h().suppressed[1], 0.0);
}

// Suppression leaves physical actions usable, so a fighter whose every key is physical loses
// nothing by it. The keys are taken from keys(), so a key added to one of these three is checked
// as well.
TEST(KadrelNullifyTest, TheWeaponFightersKeepEveryKeyWhileSuppressed) {
    for (const int index : {A::RENNOA, A::KADREL, A::BRUML}) {
        A arena(A::KADREL, index);
        arena.h().suppressed[1] = 2.0;
        for (const std::string& key : arena.h().keys(arena, 1)) {
            EXPECT_TRUE(arena.h().physical_action(arena, 1, key)) << key;
        }
    }
    // The counterpart, with a fighter that has both sorts of key. Suppression is not set here,
    // which shows that physical_action classifies the key and does not depend on the fighter being
    // suppressed.
    A arena(A::KADREL, A::WENDRIK);
    EXPECT_FALSE(arena.h().physical_action(arena, 1, "speech_stop"));
    EXPECT_TRUE(arena.h().physical_action(arena, 1, "punch"));
}

// The hit writes the wound and both multipliers at once, before a step has run. After that the
// test stops just before and just after the wound's end.
TEST(KadrelSoulTest, TheSoulBladeWoundsAtOnceAndTheWoundHealsBackByTime) {
    A arena(A::KADREL, A::DUMMY);
    arena.square_off(150.0);
    arena.h().weapon[0] = KadrelRules::SOUL_BLADE;
    ASSERT_GT(arena.damage(0, "kadrel_break", 50.0, 0.0), 0.0);
    arena.hitstop = 0.0;
    // A reference, not a copy, so the later checks read the fighter as the steps have left it.
    const DuelFighter& victim = arena.fighters[1];
    EXPECT_DOUBLE_EQ(arena.h().wounds[1], 5.0);
    EXPECT_DOUBLE_EQ(victim.health.healing_multiplier, 0.5);
    EXPECT_DOUBLE_EQ(victim.rct_cost_multiplier, 1.3);
    // The two blades exclude each other's effect: a soul hit wounds and does not suppress.
    EXPECT_EQ(arena.h().suppressed[1], 0.0);
    // One step of the 5.0 is left after this, so the penalty has to be whole still: it does not
    // fade with the time that has passed. The two steps that follow cross the end, and both
    // multipliers go back to 1.0 together.
    arena.run(5.0 - STEP);
    EXPECT_DOUBLE_EQ(victim.health.healing_multiplier, 0.5);
    arena.run(2.0 * STEP);
    EXPECT_EQ(arena.h().wounds[1], 0.0);
    EXPECT_DOUBLE_EQ(victim.health.healing_multiplier, 1.0);
    EXPECT_DOUBLE_EQ(victim.rct_cost_multiplier, 1.0);
}

// The wound is the victim's: without the weapon-switch fighter in the match
// its step leaves every fighter's healing as others set it.
TEST(KadrelSoulTest, TheStepWritesHealingOnlyAcrossFromTheWeaponSwitchFighter) {
    struct Case {
        int side0;
        int side1;
        bool side0_written;
        bool side1_written;
    };
    // The side written is the one facing the weapon-switch fighter, never that fighter for its own
    // sake. In the mirror match each side faces one, so both are written.
    const Case cases[] = {{A::RENNOA, A::DUMMY, false, false},
                          {A::DUMMY, A::BRUML, false, false},
                          {A::KADREL, A::DUMMY, false, true},
                          {A::DUMMY, A::KADREL, true, false},
                          {A::KADREL, A::KADREL, true, true}};
    for (const Case& c : cases) {
        A arena(c.side0, c.side1);
        for (DuelFighter& f : arena.fighters) {
            // 0.7 and 1.6 match neither the wounded values (0.5 and 1.3) nor the neutral 1.0, so a
            // value that was overwritten can be told from one left alone.
            f.health.healing_multiplier = 0.7;
            f.rct_cost_multiplier = 1.6;
        }
        // One step is enough. No wound is present, so a side that is written gets the neutral 1.0
        // and loses what the test put there.
        arena.run(STEP);
        const bool written[] = {c.side0_written, c.side1_written};
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(testing::Message() << c.side0 << " v " << c.side1 << " side " << side);
            EXPECT_DOUBLE_EQ(arena.fighters[side].health.healing_multiplier, written[side] ? 1.0 : 0.7);
            EXPECT_DOUBLE_EQ(arena.fighters[side].rct_cost_multiplier, written[side] ? 1.0 : 1.6);
        }
    }
}

// The hop is a move that starts at the strike's release whether or not it landed. Its end point is
// the same in both cases, so the distance does not depend on the hit.
TEST(KadrelBreakTest, TheBreakStunsOnAHitAndHopsBackEitherWay) {
    struct Case {
        double gap;
        bool hits;
    };
    for (const Case c : {Case{200.0, true}, Case{700.0, false}}) {
        A arena(A::KADREL, A::DUMMY);
        arena.square_off(c.gap);
        // Taken before the cast, because the hop may already have begun by the time the cast call
        // returns.
        const Vec2 start = arena.fighters[0].pos;
        ASSERT_TRUE(arena.cast_at_enemy(0, "kadrel_break"));
        SCOPED_TRACE(c.gap);
        EXPECT_EQ(arena.health(1) < A::HEALTH, c.hits);
        ASSERT_TRUE(arena.h().moves[0].has_value());
        // The hop shares moves[] with the ambush. This flag separates them: a move with attack set
        // strikes at its end, and the hop must not.
        EXPECT_FALSE(arena.h().moves[0]->attack);
        if (c.hits) {
            EXPECT_NEAR(arena.fighters[1].stun, 0.45 - STEP, 1e-9);  // counted down once in its own step
        }
        arena.hitstop = 0.0;
        arena.run(0.2 + STEP);
        EXPECT_FALSE(arena.h().moves[0].has_value());
        // The enemy stands on the +x side, so 220 less in x is straight away from it, and y stays
        // the same.
        EXPECT_NEAR(arena.fighters[0].pos.x, start.x - 220.0, 1e-6);
        EXPECT_NEAR(arena.fighters[0].pos.y, start.y, 1e-6);
    }
}

TEST(KadrelAmbushTest, AnAmbushStopsShortOfTheTargetAndStrikesAheadAtItsEnd) {
    struct Case {
        double gap;
        double travel;  // to the gap less both bodies and the margin, at most its range
    };
    // The travel is the gap less 140, kept between 0 and 650. A gap of 100 would give -40 and
    // becomes 0, 500 gives 360, and 1200 would give 1060 and is cut to 650.
    const Case cases[] = {{100.0, 0.0}, {500.0, 500.0 - 120.0 - 20.0}, {1200.0, 650.0}};
    for (const Case& c : cases) {
        A arena(A::KADREL, A::DUMMY);
        arena.square_off(c.gap);
        ASSERT_TRUE(arena.cast_at_enemy(0, "kadrel_ambush"));
        // The move's own origin is used because the fighter may have moved during the cast's step.
        // The condition keeps an empty optional from being dereferenced before the assertion below
        // can report it.
        const Vec2 start = arena.h().moves[0] ? arena.h().moves[0]->origin : Vec2{};
        SCOPED_TRACE(c.gap);
        ASSERT_TRUE(arena.h().moves[0].has_value());
        EXPECT_TRUE(arena.h().moves[0]->attack);
        arena.run(0.18 + STEP);
        EXPECT_FALSE(arena.h().moves[0].has_value());
        EXPECT_NEAR(arena.fighters[0].pos.x - start.x, c.travel, 1e-6);
        // The strike comes once in every case, even with a travel of 0 and even where the enemy is
        // too far away to be hit.
        EXPECT_EQ(arena.effects_of("specialist_blade").size(), 1u);
        // The strike reaches 300 ahead: the enemy is hit unless it stands beyond that.
        const double beyond = arena.fighters[1].pos.x - arena.fighters[0].pos.x;
        // Both positions are read after the move. From a gap of 1200 the travel of 650 leaves 550
        // and a miss is expected; gaps of 500 and 100 leave about 140 and 100, within reach.
        EXPECT_EQ(arena.health(1) < A::HEALTH, beyond <= 300.0 + A::RADIUS + 70.0);
    }
}

// The stun arrives in the middle of the move, so the test covers both what the move had already
// done and what it must no longer do.
TEST(KadrelAmbushTest, AStunnedFightersAmbushIsDroppedWithoutAStrike) {
    A arena(A::KADREL, A::DUMMY);
    arena.square_off(400.0);
    ASSERT_TRUE(arena.cast_at_enemy(0, "kadrel_ambush"));
    // Short of the 0.18 that the test above allows for a whole ambush, so the move is still under
    // way, as the next line asserts.
    arena.run(0.06);
    ASSERT_TRUE(arena.h().moves[0].has_value());
    const Vec2 stopped = arena.fighters[0].pos;
    arena.fighters[0].stun = 0.5;
    // Longer than what remained of the move. The missing strike is therefore not just one that has
    // yet to come.
    arena.run(0.3);
    EXPECT_FALSE(arena.h().moves[0].has_value());
    // Exact equality: the step that drops the move must not carry the fighter any further.
    EXPECT_EQ(arena.fighters[0].pos, stopped);
    EXPECT_TRUE(arena.effects_of("specialist_blade").empty());
    EXPECT_EQ(arena.health(1), A::HEALTH);
}

// Each case casts one chain, lets the pull finish and compares where both fighters stand with side
// 0's start. A miss moves nobody.
TEST(KadrelChainTest, EachModePullsItsWayOnAHitAndNothingOnAMiss) {
    struct Case {
        int mode;
        double gap;
        bool hits;
        double kadrel_x;  // where each stands afterwards, from side 0's start
        double enemy_x;
    };
    // A pull ends with the two 180 apart, whichever of them moves: from a gap of 800 the fighter
    // goes to 620, or the enemy comes to 180. At 1100 the chain falls short.
    const Case cases[] = {
        {KadrelRules::PULL_SELF, 800.0, true, 800.0 - 180.0, 800.0},
        {KadrelRules::PULL_ENEMY, 800.0, true, 0.0, 180.0},
        {KadrelRules::NULLIFY, 800.0, true, 0.0, 800.0},
        {KadrelRules::PULL_SELF, 1100.0, false, 0.0, 1100.0},
        {KadrelRules::PULL_ENEMY, 1100.0, false, 0.0, 1100.0},
    };
    for (const Case& c : cases) {
        A arena(A::KADREL, A::DUMMY);
        arena.square_off(c.gap);
        arena.h().chain_mode[0] = c.mode;
        const Vec2 start = arena.fighters[0].pos;
        ASSERT_TRUE(arena.cast_at_enemy(0, "kadrel_chain"));
        // Any speed the hit gave the enemy is removed, so that only the pull can move it and the
        // tolerance of 1.0 holds.
        arena.fighters[1].velocity = Vec2{};
        arena.hitstop = 0.0;
        arena.run(0.22 + STEP);
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " gap " << c.gap);
        EXPECT_EQ(arena.health(1) < A::HEALTH, c.hits);
        EXPECT_NEAR(arena.fighters[0].pos.x - start.x, c.kadrel_x, 1.0);
        EXPECT_NEAR(arena.fighters[1].pos.x - start.x, c.enemy_x, 1.0);
        EXPECT_EQ(arena.h().suppressed[1] > 0.0, c.hits && c.mode == KadrelRules::NULLIFY);
        if (c.hits && c.mode == KadrelRules::PULL_ENEMY) {
            EXPECT_GT(arena.fighters[1].stun, 0.0);
        }
    }
}

// Nothing is aimed at the shots and the field: the chain is cast at the enemy 800 away and removes
// what lies along its line.
TEST(KadrelChainTest, TheNullifyingChainCutsThroughTheEnemysShotsAndFields) {
    A arena(A::KADREL, A::MORRAK);
    arena.square_off(800.0);
    arena.h().chain_mode[0] = KadrelRules::NULLIFY;
    const Vec2 start = arena.fighters[0].pos;
    // Speed 0 and a life of 5.0 keep a shot where it was placed during the cast, so a missing shot
    // has been cut and has neither flown off nor run out.
    const auto shot = [](int owner, Vec2 at) {
        DuelProjectile p;
        p.owner = owner;
        p.pos = at;
        p.radius = 20.0;
        p.life = 5.0;
        p.speed = 0.0;
        return p;
    };
    arena.projectiles = {shot(1, start + Vec2{300.0, 40.0}), shot(1, start + Vec2{300.0, 200.0}),
                         shot(0, start + Vec2{400.0, 0.0})};
    // The centre is 150 off the line and the radius 120, so the field's edge stops 30 short of the
    // line itself. It is cut only because the chain has a width of its own.
    arena.fields = {field("burn", 1, start + Vec2{500.0, 150.0}, 120.0, 5.0)};
    ASSERT_TRUE(arena.cast_at_enemy(0, "kadrel_chain"));
    // The enemy's shot on the line and its field reaching the line are gone;
    // its shot off the line and side 0's own stay.
    ASSERT_EQ(arena.projectiles.size(), 2u);
    // What is left keeps its order, so the shot off the line comes first and side 0's own second.
    EXPECT_EQ(arena.projectiles[0].pos.y, start.y + 200.0);
    EXPECT_EQ(arena.projectiles[1].owner, 0);
    EXPECT_TRUE(arena.fields.empty());
}

// Builds a waiting strike for the module's attack list. The evade_id is made of owner and y, for
// example "shadow:1:1114.000000" for side 1 at y 1114. The x is not in it, so strikes of one side
// need different y values to have different ids.
ShikigamiAttack strike(int owner, Vec2 at, double radius) {
    ShikigamiAttack made;
    made.key = "nue";
    made.owner = owner;
    made.pos = at;
    made.origin = at;
    made.radius = radius;
    made.left = 400.0;
    made.delay = 5.0;  // it waits where it was put
    made.evade_id = "shadow:" + std::to_string(owner) + ":" + std::to_string(at.y);
    return made;
}

// The same punch is thrown with each blade at the same three strikes. The soul blade is the
// control: all three must survive it.
TEST(KadrelDispelTest, TheNullifyingBasicAttackCutsTheShikigamisStrikesAlongItsReach) {
    for (const int blade : {KadrelRules::NULLIFYING_BLADE, KadrelRules::SOUL_BLADE}) {
        A arena(A::KADREL, A::SHIKIGAMI);
        arena.square_off(700.0);
        arena.h().weapon[0] = blade;
        const Vec2 start = arena.fighters[0].pos;
        ShikigamiModule& shadow = *arena.shadows();
        // With its radius of 40 the first strike, 30 off the line, overlaps it. The second is 400
        // off, and the third lies right on the line but belongs to side 0.
        shadow.attacks = {strike(1, start + Vec2{120.0, 30.0}, 40.0),
                          strike(1, start + Vec2{120.0, 400.0}, 40.0),
                          strike(0, start + Vec2{120.0, 0.0}, 40.0)};
        ASSERT_TRUE(arena.punch_press(0));
        // Long enough for the punch to be released and far below the strikes' delay of 5.0, so
        // none of them goes off by itself meanwhile.
        arena.run(0.5);
        SCOPED_TRACE(blade);
        if (blade == KadrelRules::SOUL_BLADE) {
            EXPECT_EQ(shadow.attacks.size(), 3u);
            continue;
        }
        // The enemy's strike on the reach is gone; the one far off it and side 0's own stay.
        ASSERT_EQ(shadow.attacks.size(), 2u);
        EXPECT_EQ(shadow.attacks[0].pos.y, start.y + 400.0);
        EXPECT_EQ(shadow.attacks[1].owner, 0);
    }
}

// dispel_line is called directly with a line from x 1000 to 1600 at y 1000 and a half-width of 75.
// For each sort of thing one is placed just inside the limit and one just outside, and most sorts
// also have one of side 0's own that must stay.
TEST(KadrelDispelTest, TheDispelLineTakesOnlyTheOtherSidesThingsNearIt) {
    A arena(A::KADREL, A::VEYL);
    const Vec2 from{1000.0, 1000.0};
    const Vec2 to{1600.0, 1000.0};
    BlueFlight near_flight;
    near_flight.owner = 1;
    // 119 off the line is taken and 121, set below for far_flight, is not. A blue flight thus gets
    // an allowance of about 45 on top of the half-width.
    near_flight.pos = {1300.0, 1000.0 + 75.0 + 44.0};
    BlueFlight far_flight = near_flight;
    far_flight.pos.y = 1000.0 + 75.0 + 46.0;
    BlueFlight own_flight = near_flight;
    own_flight.owner = 0;
    arena.blue_flights = {near_flight, far_flight, own_flight};
    // A field counts by its radius: 75 + 30 = 105 from the end point at x 1600. The one at 1710 is
    // 110 away and stays; the one at 1700 is 100 away and goes.
    arena.fields = {field("blue", 1, {1710.0, 1000.0}, 30.0, 5.0),
                    field("blue", 1, {1700.0, 1000.0}, 30.0, 5.0)};
    // A shikigami strike counts by its own radius: 75 + 40 reaches 114 off the line, not 116.
    arena.shadows()->attacks = {strike(1, {1300.0, 1000.0 + 114.0}, 40.0),
                                strike(1, {1300.0, 1000.0 + 116.0}, 40.0), strike(0, {1300.0, 1000.0}, 40.0)};
    // The expansion fighters' shots count by their radius, a blood ball by the radius it touches with.
    const auto shot = [](int owner, const char* key, double y, double radius, double contact) {
        ExpansionAttack made;
        made.owner = owner;
        made.key = key;
        made.pos = {1300.0, 1000.0 + y};
        made.radius = radius;
        made.contact_radius = contact;
        return made;
    };
    // A nail reaches 75 + 30 = 105, so 100 goes and 110 stays. The other kind reaches 75 + 40 =
    // 115 by its contact radius, so 110 goes and 120 stays; by its radius of 200 both would go.
    arena.expansion()->attacks = {shot(1, "nail", 100.0, 30.0, 0.0), shot(1, "nail", 110.0, 30.0, 0.0),
                                  shot(1, ExpansionKeys::SUPERNOVA.data(), 110.0, 200.0, 40.0),
                                  shot(1, ExpansionKeys::SUPERNOVA.data(), 120.0, 200.0, 40.0),
                                  shot(0, "nail", 0.0, 30.0, 0.0)};
    arena.h().dispel_line(arena, 0, from, to, 75.0);
    const std::vector<ExpansionAttack>& left = arena.expansion()->attacks;
    // The survivors keep their order, which lets the checks below tell them apart by index.
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].pos.y, 1000.0 + 110.0);
    EXPECT_EQ(left[1].pos.y, 1000.0 + 120.0);
    EXPECT_EQ(left[2].owner, 0);
    ASSERT_EQ(arena.shadows()->attacks.size(), 2u);
    EXPECT_EQ(arena.shadows()->attacks[0].pos.y, 1000.0 + 116.0);
    EXPECT_EQ(arena.shadows()->attacks[1].owner, 0);
    ASSERT_EQ(arena.blue_flights.size(), 2u);
    EXPECT_EQ(arena.blue_flights[0].pos.y, far_flight.pos.y);
    EXPECT_EQ(arena.blue_flights[1].owner, 0);
    // Beyond the end the distance counts from the end point: 110 is out of reach, 100 in it.
    ASSERT_EQ(arena.fields.size(), 1u);
    EXPECT_EQ(arena.fields[0].pos.x, 1710.0);
}

}  // namespace

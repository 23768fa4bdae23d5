// The training enemy's skills: its rotating choice and what holds a skill
// back, the wind-up of a shaped cast, what each of the eleven shapes puts in
// play, how fields and shots hit, and what the player can dodge of them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/training/TrainingMatchProbe.h"

namespace {

using Probe = TrainingMatchProbe;
using Skills = std::vector<std::string>;
constexpr int PLAYER = TrainingMatch::PLAYER;
constexpr int ENEMY = TrainingMatch::ENEMY;

// The enemy's health set to a share of its maximum.
void wound(Probe& match, double share) {
    // Health is written directly, so no damage rule or hit record comes into it and the share is
    // met exactly: of a maximum of 1000, 0.61 leaves 610.
    HealthComponent& health = match.fighters[ENEMY].health;
    health.current_hp = health.max_hp * share;
}

// Casts the key and runs until its wind-up has been released.
void cast_and_release(Probe& match, const std::string& key) {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(match.enemy_skills.cast(match, key)) << key;
    // The cast kind empties when the wind-up is released. The run stops in that very sub-step, so
    // new shots and fields are seen almost untouched; the 2 s limit leaves ample room for the 0.4
    // s wind-up.
    match.run_until([&] { return match.fighters[ENEMY].cast_kind.empty(); }, 2.0);
}

// ---------------------------------------------------------------------------
// Choice

TEST(TrainingEnemyTest, TheChoiceRotatesThroughTheReadySkillsInListOrder) {
    Probe match;
    match.fight(Probe::curse());
    TrainingEnemy& enemy = match.enemy_skills;
    const Skills three{"projectile", "line", "target"};
    std::vector<std::string> picked;
    // Choosing casts nothing, so no energy or cooldown is spent between picks and only the cursor
    // moves. Five picks from three keys show it wrapping round after the third.
    for (int i = 0; i < 5; ++i) {
        picked.push_back(enemy.choose_skill(match, three));
    }
    EXPECT_EQ(picked, (Skills{"projectile", "line", "target", "projectile", "line"}));

    // What the enemy lacks, what cools down and what it cannot pay for is passed over.
    enemy.cursor = 0;
    match.cooldowns[ENEMY]["line"] = 1.0;
    EXPECT_EQ(enemy.choose_skill(match, {"nothing_of_its_own", "line", "target"}), "target");
    // Starting at 0, the search passes over index 0 (no such technique) and index 1 (cooling down)
    // and takes index 2. The cursor is left one past the pick, at 3, and is not wrapped back to 0
    // yet.
    EXPECT_EQ(enemy.cursor, 3);
    // One point short of the cost is enough to hold all three skills back, and then nothing is
    // chosen; an empty list ends the same way.
    match.fighters[ENEMY].energy = Probe::SKILL_COST - 1.0;
    EXPECT_EQ(enemy.choose_skill(match, three), "");
    EXPECT_EQ(enemy.choose_skill(match, {}), "");
}

TEST(TrainingEnemyTest, HealthSharesAndUseHoldSkillsBack) {
    // The key is offered alone, so the answer is either that key or no skill at all, and chosen
    // says which.
    struct Case {
        const char* name;
        TrainingTier rank;
        double health;
        std::string key;
        bool chosen;
    };
    // The limits are inclusive: 0.60 and 0.30 let the skill through, 0.61 and 0.31 do not. Rank
    // matters too, as an elite may use root_bind and its domain at full health where a boss has to
    // wait.
    const std::vector<Case> cases{
        {"a boss above 60 % keeps its heavy skills", TrainingTier::boss, 0.61, "root_bind", false},
        {"at 60 % a boss may bind", TrainingTier::boss, 0.60, "root_bind", true},
        {"the remnant likewise", TrainingTier::boss, 0.61, "remnant", false},
        {"and the meteor", TrainingTier::boss, 0.61, "meteor", false},
        {"an elite binds whenever", TrainingTier::elite, 1.0, "root_bind", true},
        {"the bloom waits for 30 %", TrainingTier::boss, 0.31, "root_bloom", false},
        {"at 30 % it blooms", TrainingTier::boss, 0.30, "root_bloom", true},
        {"a boss's domain waits for 30 %", TrainingTier::boss, 0.31, "domain", false},
        {"an elite opens its domain whenever", TrainingTier::elite, 1.0, "domain", true},
    };
    for (const Case& c : cases) {
        // A new match for each row keeps the cursor and the used set of one from touching the
        // next.
        Probe match;
        match.fight(Probe::curse(), {}, c.rank);
        wound(match, c.health);
        EXPECT_EQ(match.enemy_skills.choose_skill(match, {c.key}) == c.key, c.chosen) << c.name;
    }

    Probe match;
    match.fight(Probe::curse(), {}, TrainingTier::boss);
    // At 20 % both skills are below their 30 % limit, so from here on only the used set can hold
    // them back.
    wound(match, 0.2);
    for (const char* once : {"root_bloom", "domain"}) {
        // The key is marked by hand, which tests the rule without having to play out a bloom or a
        // domain first.
        match.enemy_skills.used.insert(once);
        EXPECT_EQ(match.enemy_skills.choose_skill(match, {once}), "") << once << " comes once a battle";
    }
    // A running shield holds back curse_guard alone; the search goes on to the next key.
    match.enemy_skills.shield_left = 1.0;
    EXPECT_EQ(match.enemy_skills.choose_skill(match, {"curse_guard", "line"}), "line")
        << "no second shell while the shield holds";
}

TEST(TrainingEnemyTest, TheHiddenOpponentAmplifiesUpCloseAndDropsItFarAway) {
    Probe match;
    match.fight(FighterFixture::morrak(), {}, TrainingTier::hidden);
    const Skills list{"amplification", "dismantle"};
    // Distance is taken between centres: 700 - 300 = 400.
    match.place(Vec2{300.0, 800.0}, Vec2{700.0, 800.0});
    EXPECT_EQ(match.enemy_skills.choose_skill(match, list), "amplification") << "400 away: closer than 450";
    // The same key switches amplification on and off, so whether it is chosen depends on this flag
    // as well as on the distance.
    match.fighters[ENEMY].amplification = true;
    EXPECT_EQ(match.enemy_skills.choose_skill(match, list), "dismantle") << "amplified and near: no toggle";
    match.place(Vec2{300.0, 800.0}, Vec2{950.0, 800.0});
    EXPECT_EQ(match.enemy_skills.choose_skill(match, list), "amplification") << "650 away: farther than 600";
    // Its finishers wait for its health to fall.
    match.fighters[ENEMY].amplification = false;
    EXPECT_EQ(match.enemy_skills.choose_skill(match, {"domain"}), "");
    // 65 % is well above the 30 % at which a boss may open its domain, so the hidden opponent
    // follows a limit of its own.
    wound(match, 0.65);
    EXPECT_EQ(match.enemy_skills.choose_skill(match, {"domain"}), "domain");
}

// ---------------------------------------------------------------------------
// Cast

TEST(TrainingEnemyTest, ACastWindsUpTowardThePlayerOrIsRefusedWithNothingChanged) {
    Probe match;
    match.fight(Probe::curse());
    match.start();
    DuelFighter& enemy = match.fighters[ENEMY];
    // The energy is noted first because a cast is paid for when it begins, not when it is
    // released.
    const double energy = enemy.energy;
    ASSERT_TRUE(match.enemy_skills.cast(match, "target"));
    EXPECT_EQ(enemy.cast_kind, "target");
    // A cast takes a fresh event serial as its id, which tells it from earlier casts of the same
    // skill.
    EXPECT_EQ(enemy.cast_id, match.event_serial);
    EXPECT_DOUBLE_EQ(enemy.cast_left, Probe::WINDUP);
    // The enemy is busy through wind-up and recovery together: 0.4 + 0.2 = 0.6 s.
    EXPECT_DOUBLE_EQ(enemy.busy, Probe::WINDUP + Probe::RECOVERY);
    // Target, origin and direction are fixed as the cast begins. From (900, 800) to (300, 800) the
    // way is (-600, 0), which normalises to (-1, 0).
    EXPECT_EQ(enemy.cast_target, Probe::PLAYER_AT);
    EXPECT_EQ(enemy.cast_origin, Probe::CURSE_AT);
    EXPECT_EQ(enemy.cast_direction, (Vec2{-1.0, 0.0}));
    EXPECT_TRUE(enemy.line_locked);
    // Wind-up and recovery are added to the cooldown, 3.0 + 0.4 + 0.2 = 3.6 s, so the full 3 s are
    // still left when the enemy is free again.
    EXPECT_DOUBLE_EQ(match.cooldown_left(ENEMY, "target"), Probe::COOLDOWN + Probe::WINDUP + Probe::RECOVERY);
    EXPECT_DOUBLE_EQ(enemy.energy, energy - Probe::SKILL_COST);
    EXPECT_TRUE(match.effects_of("charge").empty()) << "the telegraph shows the wind-up, not an effect";

    // spoil changes one condition of a ready match. A plain function pointer is enough since none
    // of the lambdas captures anything.
    struct Case {
        const char* name;
        std::string key;
        void (*spoil)(Probe&);
    };
    // The first two rows fail by their key: the curse has no "nothing", and its punch has no entry
    // in the shapes table. The others ask for "line", which the curse does have, and block it by
    // state.
    const std::vector<Case> refusals{
        {"a key it has no technique for", "nothing", [](Probe&) {}},
        {"a technique without a shape", "punch", [](Probe&) {}},
        {"busy", "line", [](Probe& m) { m.fighters[ENEMY].busy = 0.1; }},
        {"stunned", "line", [](Probe& m) { m.fighters[ENEMY].stun = 0.1; }},
        {"burnt out", "line", [](Probe& m) { m.fighters[ENEMY].burnout = 0.1; }},
        {"fallen", "line", [](Probe& m) { m.fighters[ENEMY].health.current_hp = 0.0; }},
        {"the match is over", "line", [](Probe& m) { m.ended = true; }},
        {"cooling down", "line", [](Probe& m) { m.cooldowns[ENEMY]["line"] = 0.5; }},
        {"too little energy", "line", [](Probe& m) { m.fighters[ENEMY].energy = Probe::SKILL_COST - 1.0; }},
    };
    for (const Case& c : refusals) {
        Probe refused;
        refused.fight(Probe::curse());
        c.spoil(refused);
        // Read after spoil, because the last row changes the energy itself.
        const double before = refused.fighters[ENEMY].energy;
        const int serial = refused.event_serial;
        EXPECT_FALSE(refused.enemy_skills.cast(refused, c.key)) << c.name;
        EXPECT_TRUE(refused.fighters[ENEMY].cast_kind.empty()) << c.name;
        EXPECT_DOUBLE_EQ(refused.fighters[ENEMY].energy, before) << c.name;
        // A refusal must not use up an event serial, or it would look like a cast that took place.
        EXPECT_EQ(refused.event_serial, serial) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Release, hits and the evasion model

TEST(TrainingEnemyTest, EveryShapeHitsThePlayerAndOneDodgeVoidsExactlyOneHit) {
    struct Case {
        const char* key;
        Vec2 player;
        int hits;  // without a dodge
    };
    // A field strikes once and then hits each 0.55 s while it lasts. The vortex's 3 s give hits at
    // 0, 0.55, 1.1, 1.65, 2.2 and 2.75, six in all; the 1 s fields give two. The circle lies
    // around the caster with radius 300, so its player stands 200 away instead of the usual 600.
    const std::vector<Case> cases{
        {"projectile", Probe::PLAYER_AT, 1},
        {"fan", Vec2{600.0, 800.0}, 3},  // close enough for the side shots to land too
        {"burst", Probe::PLAYER_AT, 3},
        {"rush", Probe::PLAYER_AT, 1},
        {"line", Probe::PLAYER_AT, 1},    // gone before a second tick
        {"target", Probe::PLAYER_AT, 3},  // the strike, then a hit every 0.55 s of its 1.2 s
        {"circle", Vec2{700.0, 800.0}, 2},
        {"safe_area", Probe::PLAYER_AT, 2},
        {"vortex", Probe::PLAYER_AT, 6},
        {"blaze", Probe::PLAYER_AT, 3},
    };
    for (const Case& c : cases) {
        for (const bool dodging : {false, true}) {
            Probe match;
            match.fight(Probe::curse());
            match.place(c.player, Probe::CURSE_AT);
            match.start();
            ASSERT_TRUE(match.enemy_skills.cast(match, c.key)) << c.key;
            if (dodging) {
                // The first thing due is met within half the window.
                match.run_until(
                    [&] {
                        const std::vector<EvasionThreat> due = match.evasion.threats(match, PLAYER);
                        // Half the window leaves a margin, so the tap is sure to fall inside it
                        // despite the sub-steps.
                        return !due.empty() && due.front().eta <= match.settings().evasion_window * 0.5;
                    },
                    3.0);
                EXPECT_TRUE(match.dodge()) << c.key;
            }
            // Six seconds outlast the 0.4 s wind-up and even the vortex's 3 s, so the count below
            // is final.
            match.run(6.0);
            // Exactly one hit is taken off: a projectile goes from 1 to 0, a vortex from 6 to 5.
            // Dodging a field's strike does not cover its later ticks.
            EXPECT_EQ(match.hits_of(c.key), c.hits - (dodging ? 1 : 0))
                << c.key << (dodging ? " with a dodge" : " without one");
        }
    }
}

TEST(TrainingEnemyTest, AFieldWindingUpIsAThreatUnderTheCastTokenAShotOnlyOnceItFlies) {
    Probe match;
    match.fight(Probe::curse());
    match.start();
    const double window = match.settings().evasion_window;
    ASSERT_TRUE(match.enemy_skills.cast(match, "target"));
    EXPECT_TRUE(match.enemy_skills.threats(match, PLAYER).empty())
        << "due in the whole wind-up: past the window";
    // This leaves half a window of wind-up, which is the eta expected below, give or take the one
    // sub-step that run may be off by.
    match.run(Probe::WINDUP - window * 0.5);
    std::vector<EvasionThreat> due = match.enemy_skills.threats(match, PLAYER);
    ASSERT_EQ(due.size(), 1u);
    // The field keeps this token after its release, as the test on where fields lie checks, so a
    // dodge made during the wind-up still counts against the strike.
    EXPECT_EQ(due[0].id, DuelEvasion::cast_token(match, ENEMY));
    EXPECT_NEAR(due[0].eta, window * 0.5, Probe::STEP);
    EXPECT_TRUE(match.enemy_skills.threats(match, ENEMY).empty()) << "the enemy dodges nothing of its own";
    // Out of the field's future place, nothing is due.
    match.fighters[PLAYER].pos = Vec2{300.0, 1200.0};
    // The player is now 400 from the field's centre, far beyond its radius of 150. The threat is
    // judged against the fixed target, not against wherever the player goes.
    EXPECT_TRUE(match.enemy_skills.threats(match, PLAYER).empty());

    Probe shot;
    shot.fight(Probe::curse());
    shot.start();
    ASSERT_TRUE(shot.enemy_skills.cast(shot, "projectile"));
    // One sub-step before release the shot is as close to flying as it can be and must still not
    // be reported.
    shot.run(Probe::WINDUP - Probe::STEP);
    EXPECT_TRUE(shot.enemy_skills.threats(shot, PLAYER).empty()) << "a shot in the hand is no threat";
    // The shot starts 600 away at speed 1000, so it becomes a threat on its way, once its arrival
    // falls within the window.
    shot.run_until([&] { return !shot.enemy_skills.threats(shot, PLAYER).empty(); }, 2.0);
    due = shot.enemy_skills.threats(shot, PLAYER);
    ASSERT_EQ(due.size(), 1u);
    ASSERT_EQ(shot.enemy_skills.attacks.size(), 1u);
    EXPECT_EQ(due[0].id, shot.enemy_skills.attacks[0].evade_id);
    // rfind from position 0 works as a starts-with test: a shot's id has its own prefix and is no
    // cast token.
    EXPECT_EQ(due[0].id.rfind("training:", 0), 0u);
    EXPECT_LE(due[0].eta, window + 1e-9);
}

TEST(TrainingEnemyTest, FansSpreadBurstsFollowOneLineAndEveryShotLeavesFromTheEnemy) {
    Probe match;
    match.fight(Probe::curse());
    match.start();
    cast_and_release(match, "fan");
    const std::vector<TrainingAttack>& fan = match.enemy_skills.attacks;
    ASSERT_EQ(fan.size(), 3u);
    for (size_t i = 0; i < fan.size(); ++i) {
        // The index less one gives turns of -1, 0 and 1 steps, so the middle shot flies straight
        // along the cast direction.
        const double turn = (static_cast<double>(i) - 1.0) * TrainingEnemy::FAN_STEP;
        const Vec2 way = Vec2{-1.0, 0.0}.rotated(turn);
        EXPECT_NEAR(fan[i].dir.x, way.x, 1e-12) << i;
        EXPECT_NEAR(fan[i].dir.y, way.y, 1e-12) << i;
        EXPECT_EQ(fan[i].shape, TrainingShape::projectile);
        EXPECT_DOUBLE_EQ(fan[i].radius, 30.0) << "a shot's hit radius";
        // Each shot carries the full attack; the damage is not shared out among the three.
        EXPECT_DOUBLE_EQ(fan[i].amount, Probe::CURSE_ATTACK);
    }

    Probe burst;
    // This curse walks, unlike the first one, so that the enemy's place and the shots' origin can
    // drift apart.
    burst.fight(Probe::curse(200.0));
    burst.start();
    ASSERT_TRUE(burst.enemy_skills.cast(burst, "burst"));
    burst.run_until([&] { return burst.enemy_skills.attacks.size() == 3u; }, 2.0);
    // run_until stops in the sub-step that adds the shots, so this is where the burst was
    // released.
    const Vec2 released_at = burst.fighters[ENEMY].pos;
    // A copy, because the run further down changes the live list while these values are still
    // needed.
    const std::vector<TrainingAttack> shots = burst.enemy_skills.attacks;
    ASSERT_EQ(shots.size(), 3u);
    for (size_t i = 0; i < shots.size(); ++i) {
        // All three shots exist at once and wait out delays of 0, 1 and 2 burst steps. The
        // tolerance allows for a sub-step that may already have been counted off.
        EXPECT_NEAR(shots[i].delay, static_cast<double>(i) * TrainingEnemy::BURST_STEP, Probe::STEP + 1e-9)
            << i;
        EXPECT_EQ(shots[i].dir, shots[0].dir);
        EXPECT_EQ(shots[i].origin, shots[0].origin);
    }
    // The enemy walks on, but the late shots leave from where the burst was released.
    burst.run(0.3);
    // The first shots may have gone on their way, but back() is the last of the burst and the one
    // released latest.
    ASSERT_GE(burst.enemy_skills.attacks.size(), 1u);
    EXPECT_NE(burst.fighters[ENEMY].pos, released_at);
    EXPECT_EQ(burst.enemy_skills.attacks.back().origin, shots[0].origin);
}

TEST(TrainingEnemyTest, FieldsLieWhereTheCastBeganWhateverMovedSince) {
    struct Case {
        const char* key;
        bool at_target;
    };
    // Line and circle start from the caster; the other four lie on the point aimed at.
    const std::vector<Case> cases{{"line", false},     {"circle", false}, {"target", true},
                                  {"safe_area", true}, {"vortex", true},  {"blaze", true}};
    for (const Case& c : cases) {
        // Both fighters are given speed, since with either standing still the places at cast and
        // at release would be the same and prove nothing.
        Probe match(7, 250.0);
        match.fight(Probe::curse(250.0));
        match.start();
        ASSERT_TRUE(match.enemy_skills.cast(match, c.key));
        // Origin, target and token are copied while the cast is still winding up, because the
        // fighter's cast is cleared on release.
        const Vec2 origin = match.fighters[ENEMY].cast_origin;
        const Vec2 target = match.fighters[ENEMY].cast_target;
        const std::string token = DuelEvasion::cast_token(match, ENEMY);
        match.run_until([&] { return !match.enemy_skills.fields.empty(); }, 2.0);
        ASSERT_EQ(match.enemy_skills.fields.size(), 1u) << c.key;
        const TrainingAttack& field = match.enemy_skills.fields[0];
        EXPECT_NE(match.fighters[ENEMY].pos, origin) << c.key << ": the enemy wanders during the wind-up";
        EXPECT_NE(match.fighters[PLAYER].pos, target) << c.key << ": and so does the player";
        EXPECT_EQ(field.pos, c.at_target ? target : origin) << c.key;
        EXPECT_EQ(field.origin, origin) << c.key << ": the push comes from the caster";
        EXPECT_EQ(field.evade_id, token) << c.key;
        EXPECT_NEAR(field.delay, TrainingEnemy::FIELD_DELAY, Probe::STEP + 1e-9) << c.key;
        // The direction comes from the two stored points, not from where the fighters have got to
        // by now.
        EXPECT_EQ(field.dir, (target - origin).normalized()) << c.key;
        if (std::string(c.key) == "safe_area") {
            // The hole is not centred on the field: it is moved from the target back towards the
            // caster by a share of the field's radius of 500. Its own radius is the 200 of the
            // curse's "safe_radius" passive.
            EXPECT_EQ(field.safe, target - field.dir * (500.0 * TrainingEnemy::SAFE_HOLE_SHIFT));
            EXPECT_DOUBLE_EQ(field.safe_radius, 200.0);
        } else {
            // A radius of zero stands for a field without a hole.
            EXPECT_DOUBLE_EQ(field.safe_radius, 0.0) << c.key;
        }
    }
}

TEST(TrainingEnemyTest, AFieldStrikesOnceThenHitsEveryTickWhileThePlayerStaysInside) {
    Probe match;
    match.fight(Probe::curse());
    match.start();
    cast_and_release(match, "vortex");
    // Simulated time is used because a hit brings hitstop, during which the field's clock stands
    // still; counting real time would fall behind it.
    match.run_simulated(TrainingEnemy::FIELD_DELAY);
    EXPECT_EQ(match.hits_of("vortex"), 1) << "the strike when its delay ends";
    // Stopping two sub-steps short of the tick and then adding them pins the second hit to that
    // moment, with room for rounding to whole sub-steps.
    match.run_simulated(TrainingEnemy::FIELD_TICK - 2.0 * Probe::STEP);
    EXPECT_EQ(match.hits_of("vortex"), 1);
    match.run_simulated(2.0 * Probe::STEP);
    EXPECT_EQ(match.hits_of("vortex"), 2) << "then one hit every field tick of simulated time";
    // Stepping out stops the hits; the pull acts only inside.
    match.fighters[PLAYER].pos = Vec2{300.0, 1300.0};
    // Any speed left from the pull is cleared, so the zero found after the run shows that nothing
    // pulled on the player outside.
    match.fighters[PLAYER].velocity = Vec2{};
    // The player is 500 from the centre of a field of radius 250, and 1.2 s would be enough for
    // two more ticks.
    match.run(1.2);
    EXPECT_EQ(match.hits_of("vortex"), 2);
    EXPECT_EQ(match.fighters[PLAYER].velocity, Vec2{});

    // Standing off-centre inside, the vortex draws the player in.
    match.fighters[PLAYER].pos = Probe::PLAYER_AT + Vec2{0.0, 200.0};
    // The vortex lasts 3 s and is still running. The player stands 200 below its centre, inside
    // the 250, so the pull is towards smaller y; one sub-step adds 210 * STEP of speed.
    match.tick(Probe::STEP);
    EXPECT_LT(match.fighters[PLAYER].velocity.y, 0.0);
    EXPECT_NEAR(match.fighters[PLAYER].velocity.length(), 210.0 * Probe::STEP, 1e-6);
}

TEST(TrainingEnemyTest, ARootBindStunsOnceEveryFewSeconds) {
    Probe match;
    match.fight(Probe::curse());
    match.start();
    cast_and_release(match, "root_bind");
    match.run(TrainingEnemy::FIELD_DELAY + Probe::STEP);
    ASSERT_EQ(match.hits_of("root_bind"), 1);
    // Stun and lock are set by the strike and start to run down at once, hence the tolerance of
    // two sub-steps.
    EXPECT_NEAR(match.fighters[PLAYER].stun, TrainingEnemy::CONTROL_SECONDS, 2.0 * Probe::STEP);
    EXPECT_NEAR(match.enemy_skills.control_lock, TrainingEnemy::CONTROL_IMMUNITY, 2.0 * Probe::STEP);
    // Its repeated hits land but do not stun again while the lock runs.
    match.run(1.2);
    // The strike and the ticks at 0.55 and 1.1 s make three. Had the last of them stunned again,
    // the stun checked next would not be zero.
    EXPECT_EQ(match.hits_of("root_bind"), 3);
    EXPECT_DOUBLE_EQ(match.fighters[PLAYER].stun, 0.0);
    // Once the lock is over a new bind stuns again.
    match.run(TrainingEnemy::CONTROL_IMMUNITY);
    // The skill's own cooldown is cleared by hand, leaving the lock as the only thing that could
    // prevent the second stun.
    match.cooldowns[ENEMY].clear();
    cast_and_release(match, "root_bind");
    match.run(TrainingEnemy::FIELD_DELAY + Probe::STEP);
    EXPECT_GT(match.fighters[PLAYER].stun, 0.0);
}

TEST(TrainingEnemyTest, AFireFieldMakesRoomByDroppingTheOldestStandingField) {
    struct Case {
        double limit;
        size_t standing;  // after the fire is placed among three
    };
    // A limit below one counts as one: the fire always finds room for itself.
    const std::vector<Case> cases{{3.0, 3u}, {2.0, 2u}, {1.0, 1u}, {0.0, 1u}, {-4.0, 1u}, {1.9, 1u}};
    // With a limit of 2, "first" and "second" go and leave "third" and the fire. The limit of 1.9
    // acts as 1: the fraction is dropped, not rounded up.
    for (const Case& c : cases) {
        CombatantDefinition curse = Probe::curse();
        // The limit is one of the definition's passives, so it is set on the curse before the
        // fight is configured with it.
        curse.passive_parameters.set_number("field_limit", c.limit);
        Probe match;
        match.fight(curse);
        match.start();
        TrainingAttack old;
        old.shape = TrainingShape::circle;
        // Five seconds keep the old fields standing past the 0.4 s wind-up, and hit marks their
        // strike as done. Only the fire's arrival can remove them.
        old.left = 5.0;
        old.hit = true;
        for (const char* key : {"first", "second", "third"}) {
            old.key = key;
            match.enemy_skills.fields.push_back(old);
        }
        cast_and_release(match, "blaze");
        const std::vector<TrainingAttack>& fields = match.enemy_skills.fields;
        ASSERT_EQ(fields.size(), c.standing) << c.limit;
        EXPECT_EQ(fields.back().key, "blaze") << c.limit;
        // With a limit of one the fire stands alone and there is no field before it to look at.
        if (c.standing >= 2) {
            EXPECT_EQ(fields[fields.size() - 2].key, "third") << c.limit << ": the oldest go first";
        }
    }

    // A field that has run out and only fades takes no room and is left to fade.
    Probe match;
    match.fight(Probe::curse());
    match.start();
    TrainingAttack fading;
    fading.key = "fading";
    fading.shape = TrainingShape::target;
    fading.hit = true;
    // left at zero means that the field no longer acts; visual_left alone keeps it in the list,
    // and 1 s of it outlasts the wind-up.
    fading.left = 0.0;
    fading.visual_left = 1.0;  // still glowing when the fire lands
    TrainingAttack standing = fading;
    standing.key = "standing";
    standing.left = 5.0;
    // The fading field is put first on purpose: as the oldest it would be the first to go if it
    // were counted.
    match.enemy_skills.fields = {fading, standing, standing};
    cast_and_release(match, "blaze");
    std::vector<std::string> keys;
    for (const TrainingAttack& f : match.enemy_skills.fields) {
        keys.push_back(f.key);
    }
    EXPECT_EQ(keys, (Skills{"fading", "standing", "standing", "blaze"}));
}

TEST(TrainingEnemyTest, ASafeAreaWipesThePlayAndSparesWhoeverStandsInItsHole) {
    Probe match;
    match.fight(Probe::curse());
    match.start();
    TrainingAttack stray;
    stray.key = "projectile";
    // Without speed the shot never uses up its range, so it stays in the list until something
    // wipes it.
    stray.speed = 0.0;
    stray.range = 100.0;
    match.enemy_skills.attacks = {stray};
    match.enemy_skills.fields = {TrainingAttack{}};
    ASSERT_TRUE(match.enemy_skills.cast(match, "safe_area"));
    EXPECT_TRUE(match.enemy_skills.attacks.empty()) << "wiped when cast";
    EXPECT_TRUE(match.enemy_skills.fields.empty());
    // The shot is put back after the cast has wiped it, so that the release has something to clear
    // as well.
    match.enemy_skills.attacks = {stray};
    match.run_until([&] { return !match.enemy_skills.fields.empty(); }, 2.0);
    EXPECT_TRUE(match.enemy_skills.attacks.empty()) << "and again when released";
    ASSERT_EQ(match.enemy_skills.fields.size(), 1u);
    // The player steps fully into the hole before the strike.
    const TrainingAttack& field = match.enemy_skills.fields[0];
    // The field is read before the run, as the reference points into the live list and may not
    // outlast the field.
    match.fighters[PLAYER].pos = field.safe;
    // The run covers the field's delay and its full second, so the later tick must spare the
    // player as well as the strike.
    match.run(1.5);
    EXPECT_EQ(match.hits_of("safe_area"), 0);
    // Half in the hole is no shelter.
    Probe edge;
    edge.fight(Probe::curse());
    edge.start();
    cast_and_release(edge, "safe_area");
    const TrainingAttack& placed = edge.enemy_skills.fields[0];
    // The player's centre is 200 - 30 = 170 from the hole's centre. With a radius of 60 the body
    // reaches 230, which is 30 outside; to be sheltered, the centre may be at most 140 away.
    edge.fighters[PLAYER].pos = placed.safe + Vec2{0.0, placed.safe_radius - Probe::PLAYER_RADIUS * 0.5};
    // Long enough for the strike but shorter than a field tick, so exactly one hit can land.
    edge.run(0.2);
    EXPECT_EQ(edge.hits_of("safe_area"), 1);
}

TEST(TrainingEnemyTest, ARushCarriesTheEnemyPastItsHitUnlessTheEnemyIsStopped) {
    Probe match;
    match.fight(Probe::curse());
    match.start();
    cast_and_release(match, "rush");
    ASSERT_TRUE(match.enemy_skills.rushing());
    match.run_until([&] { return match.hits_of("rush") > 0; }, 2.0);
    ASSERT_EQ(match.hits_of("rush"), 1);
    EXPECT_TRUE(match.enemy_skills.rushing()) << "it drags on after the hit";
    // The enemy rushes towards smaller x, so start minus present place is the way covered.
    const double travelled = Probe::CURSE_AT.x - match.fighters[ENEMY].pos.x;
    EXPECT_GT(travelled, 0.0);
    // A range of 500 at speed 1000 takes half a second, so one second is enough to spend it.
    match.run(1.0);
    EXPECT_FALSE(match.enemy_skills.rushing()) << "until its range is spent";
    EXPECT_EQ(match.hits_of("rush"), 1) << "a rush hits once";

    Probe stopped;
    stopped.fight(Probe::curse());
    stopped.start();
    cast_and_release(stopped, "rush");
    // The stun comes after the release, when the rush is already under way.
    stopped.fighters[ENEMY].stun = 0.5;
    const Vec2 held = stopped.fighters[ENEMY].pos;
    stopped.tick(Probe::STEP);
    EXPECT_FALSE(stopped.enemy_skills.rushing());
    // The rush is ended, not paused, and the enemy does not move even in the sub-step that ends
    // it.
    EXPECT_EQ(stopped.fighters[ENEMY].pos, held);
}

TEST(TrainingEnemyTest, AShieldHalvesWhatThePlayerDeals) {
    Probe match;
    match.fight(Probe::curse());
    match.start();
    EXPECT_DOUBLE_EQ(match.enemy_skills.damage_multiplier(match), 1.0);
    cast_and_release(match, "curse_guard");
    EXPECT_NEAR(match.enemy_skills.shield_left, 4.0, Probe::STEP);
    // A shield is kept only as time left on the enemy: it adds neither a shot nor a field.
    EXPECT_TRUE(match.enemy_skills.attacks.empty());
    EXPECT_TRUE(match.enemy_skills.fields.empty());
    EXPECT_DOUBLE_EQ(match.enemy_skills.damage_multiplier(match), 0.5);
    // The first argument is the one who deals the damage, so the shield halves the player's 100 to
    // 50.
    EXPECT_DOUBLE_EQ(match.incoming_damage(PLAYER, "lunge", 100.0), 50.0);
    EXPECT_DOUBLE_EQ(match.incoming_damage(ENEMY, "line", 100.0), 100.0) << "the enemy's own hits are whole";
    match.run(4.0);
    EXPECT_DOUBLE_EQ(match.enemy_skills.shield_left, 0.0);
    EXPECT_DOUBLE_EQ(match.enemy_skills.damage_multiplier(match), 1.0);

    // A reduction outside a share is held to one.
    for (const double reduction : {-1.0, 2.0}) {
        CombatantDefinition curse = Probe::curse();
        curse.passive_parameters.set_number("shield_reduction", reduction);
        Probe odd;
        odd.fight(curse);
        // The shield is switched on by hand, as only the multiplier is under test and no cast is
        // needed.
        odd.enemy_skills.shield_left = 1.0;
        // The multiplier is one minus the reduction. A reduction of -1 is held to 0 and gives 1.0,
        // so hits never grow; 2 is held to 1 and gives 0.0, so damage never turns negative.
        EXPECT_DOUBLE_EQ(odd.enemy_skills.damage_multiplier(odd), reduction < 0.0 ? 1.0 : 0.0) << reduction;
    }
}

TEST(TrainingEnemyTest, AWeakenedBossForksItsRootSpike) {
    // The two shares lie on either side of the limit, which is inclusive: at 0.60 the spike forks,
    // at 0.61 it does not.
    for (const double health : {0.61, 0.60}) {
        Probe match;
        match.fight(Probe::curse(), {}, TrainingTier::boss);
        match.start();
        wound(match, health);
        cast_and_release(match, "root_spike");
        const std::vector<TrainingAttack>& fields = match.enemy_skills.fields;
        ASSERT_EQ(fields.size(), health > 0.6 ? 1u : 3u) << health;
        if (fields.size() == 3u) {
            // The first field is the straight spike; the side spikes are measured from it, one
            // turned each way by the same angle.
            const Vec2 ahead = fields[0].dir;
            EXPECT_EQ(fields[1].dir, ahead.rotated(-TrainingEnemy::SPIKE_FORK_ANGLE));
            EXPECT_EQ(fields[2].dir, ahead.rotated(TrainingEnemy::SPIKE_FORK_ANGLE));
            for (size_t i = 1; i < 3; ++i) {
                EXPECT_EQ(fields[i].pos, fields[0].pos);
                // All three share one evade id, so to a dodge they count as the same attack.
                EXPECT_EQ(fields[i].evade_id, fields[0].evade_id);
                // Only the side spikes carry the fork delay, so the loop leaves out the first
                // field.
                EXPECT_NEAR(fields[i].delay, TrainingEnemy::SPIKE_FORK_DELAY, Probe::STEP + 1e-9);
            }
        }
    }
}

}  // namespace

// The training match: its rules file and configuration, the pinball
// wandering and its walls, the slingshot and its slow motion, contacts,
// melee clashes, black-flash pursuits, and the hooks by which it changes the
// arena's damage, domains, world cut and end.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/training/TrainingMatchProbe.h"
#include "support/TempFolder.h"

namespace {

using Probe = TrainingMatchProbe;
using json = nlohmann::json;
// Side indices into the per-side arrays such as fighters, auto_directions and cooldowns. The
// player is the side that launches, guards and presses the punch button in these tests.
constexpr int PLAYER = TrainingMatch::PLAYER;
constexpr int ENEMY = TrainingMatch::ENEMY;
// One step of the fight. Timing checks lean on it: they stop two steps short of a limit, then run
// those two, so a timer that is off by more than that shows up.
constexpr double STEP = Probe::STEP;

// The two bodies exactly touching, the player on the left.
void touch(Probe& match) {
    // The distance between the centres is the sum of the two radii, so the gap is exactly zero.
    // Being too far apart can then never explain a contact that fails to happen.
    match.place(Vec2{500.0, 800.0}, Vec2{500.0 + Probe::PLAYER_RADIUS + Probe::CURSE_RADIUS, 800.0});
}

// A contact that never turns into a clash and never offers a black flash, or always does.
json odds(double clash, double flash) {
    // The clash chance comes first, then the flash chance. Tests pass 0 or 1 so that the outcome
    // does not hang on a random draw.
    return json{{"clash_chance", clash}, {"black_flash_chance", flash}};
}

// A key that was never recorded counts as zero hits. The lookup uses find because the record is
// const here and asking must not add an entry.
int hits(const Probe& match, int side, const std::string& key) {
    const auto& skills = match.record.side(side).skills;
    const auto found = skills.find(key);
    return found == skills.end() ? 0 : found->second.hits;
}

// ---------------------------------------------------------------------------
// Rules and configuration

TEST(TrainingMatchTest, TheRulesFileGivesItsNumbersAndTheBuiltInRulesStandForTheRest) {
    // Empty means that no value was given, not that none can be read: rule() still answers 1200
    // for the arena's width. A name without a built-in value returns the fallback passed by the
    // caller.
    const TrainingRules none;
    EXPECT_TRUE(none.empty());
    EXPECT_DOUBLE_EQ(none.rule(TrainingRules::ARENA_WIDTH), 1200.0);
    EXPECT_DOUBLE_EQ(none.rule("camera_margin", 180.0), 180.0);

    // Each bad value falls back on its own, without spoiling its neighbours: the width becomes 900
    // while the worded clash chance stays at 0.1. The flag matters because a lenient conversion
    // would turn true into 1.
    const TrainingRules some = TrainingRules::from_json(json{
        {"arena_width", 900}, {"clash_chance", "often"}, {"launch_cost", true}, {"camera_margin", 12.5}});
    EXPECT_DOUBLE_EQ(some.rule(TrainingRules::ARENA_WIDTH), 900.0);
    EXPECT_DOUBLE_EQ(some.rule(TrainingRules::ARENA_HEIGHT), 1600.0);
    EXPECT_DOUBLE_EQ(some.rule(TrainingRules::CLASH_CHANCE), 0.1) << "a word is no number";
    EXPECT_DOUBLE_EQ(some.rule(TrainingRules::LAUNCH_COST), 0.5) << "nor is a flag";
    EXPECT_DOUBLE_EQ(some.rule("camera_margin", 180.0), 12.5) << "the view's numbers come the same way";

    TempFolder dir;
    struct Case {
        const char* text;
        bool read;
    };
    // Only a JSON object is accepted as rules. A well-formed array, a text cut short and an empty
    // file must all leave the rules empty, and none of them may throw out of load().
    const std::vector<Case> files{
        {"{\"arena_width\": 800}", true}, {"[800]", false}, {"{\"arena_width\": ", false}, {"", false}};
    for (const Case& c : files) {
        const std::string path = dir.write("rules.json", c.text);
        EXPECT_EQ(TrainingRules::load(path).empty(), !c.read) << c.text;
    }
    // A path that does not exist behaves like an unreadable text: empty rules, so the built-in
    // numbers apply.
    EXPECT_TRUE(TrainingRules::load((dir.path() / "missing").string()).empty());
    EXPECT_FALSE(TrainingRules::load().empty()) << "the shipped rules file";
}

TEST(TrainingMatchTest, ABattleSetsTheCompanionAgainstTheEnemyAtTheEncountersScales) {
    Probe match;
    TrainingEncounter battle = Probe::encounter_of(Probe::curse(), {"line"}, TrainingTier::boss);
    battle.health_scale = 1.5;
    battle.damage_scale = 1.15;
    // Set before the configuration on purpose, so that the later check can tell whether the reset
    // wiped it.
    match.launch_direction = Vec2{1.0, 0.0};
    ASSERT_TRUE(match._configure(Probe::COMPANION, battle, 0.4));
    EXPECT_EQ(match.choices, (ArenaChoices{Probe::COMPANION, 1}));
    EXPECT_EQ(match.identity(ENEMY), "test_curse");
    EXPECT_EQ(match.player_index, PLAYER);
    EXPECT_FALSE(match.ai_enabled);
    EXPECT_TRUE(match.paused);
    // The start positions are fractions of the arena: 0.35 * 1200 = 420 and 0.62 * 1600 = 992 for
    // the player, 780 and 608 for the enemy. The two points mirror each other through the centre.
    EXPECT_EQ(match.fighters[PLAYER].pos, (Vec2{0.35 * 1200.0, 0.62 * 1600.0}));
    EXPECT_EQ(match.fighters[ENEMY].pos, (Vec2{0.65 * 1200.0, 0.38 * 1600.0}));
    EXPECT_DOUBLE_EQ(match.fighters[PLAYER].health.current_hp, 0.4 * match.fighters[PLAYER].health.max_hp);
    // The health scale multiplies the maximum, 3000 * 1.5 = 4500, whereas the player's entry
    // health of 0.4 lowers only its current health.
    EXPECT_DOUBLE_EQ(match.fighters[ENEMY].health.max_hp, 3000.0 * 1.5);
    EXPECT_DOUBLE_EQ(match.side_scales[ENEMY].damage, 1.15);
    EXPECT_DOUBLE_EQ(match.side_scales[PLAYER].damage, 1.0);
    EXPECT_EQ(match.enemy_skills.rank, TrainingTier::boss);
    EXPECT_DOUBLE_EQ(match.enemy_decision_left, TrainingMatch::FIRST_DECISION);
    EXPECT_DOUBLE_EQ(match.slow_budget, 0.6);
    EXPECT_TRUE(match.contact_ready);
    // A unit vector about 55 degrees above the horizontal, y growing downwards. It is not the
    // straight line to the enemy, which from these positions would be about (0.684, -0.730).
    EXPECT_NEAR(match.auto_directions[PLAYER].x, 0.5735, 1e-4);
    EXPECT_NEAR(match.auto_directions[PLAYER].y, -0.8192, 1e-4);
    EXPECT_EQ(match.auto_directions[ENEMY], match.auto_directions[PLAYER] * -1.0);
    EXPECT_EQ(match.launch_direction, (Vec2{1.0, 0.0})) << "the screen's stick survives a reset";
    EXPECT_EQ(match.constrain_to_ruins(Vec2{5.0, 5.0}, 80.0), (Vec2{5.0, 5.0}))
        << "a plain rectangle: no ruins";

    // The entry health lasts across resets; an arena narrower than a body centres it.
    match.rules(json{{"arena_width", 100}});
    // The new width takes effect on the fighters' positions through this reset. The usual
    // fractions would give x = 35 and x = 65, but neither body fits there, so both end at 100 / 2
    // = 50.
    match.reset();
    EXPECT_DOUBLE_EQ(match.fighters[PLAYER].health.ratio(), 0.4);
    EXPECT_DOUBLE_EQ(match.fighters[PLAYER].pos.x, 50.0);
    EXPECT_DOUBLE_EQ(match.fighters[ENEMY].pos.x, 50.0);
}

TEST(TrainingMatchTest, AnEnemyTheCatalogueDoesNotKnowBuildsNoBattle) {
    TrainingMatch match;
    const TrainingNode unknown{TrainingNodeKind::battle, "nobody", TrainingTier::normal, 0, 0};
    EXPECT_FALSE(match.configure_training(0, unknown));
    EXPECT_FALSE(match.encounter);
    // Starting without a configured enemy must leave the match paused. The tick that follows then
    // adds nothing to elapsed, so no fight runs against an empty side.
    match.start();
    EXPECT_TRUE(match.paused) << "no side 1 to fight";
    match.tick(0.5);
    EXPECT_DOUBLE_EQ(match.elapsed, 0.0);

    // The same match object is used again: a failed configuration must not keep a later one with a
    // known enemy from succeeding.
    const TrainingNode known{TrainingNodeKind::battle, "gorlith", TrainingTier::normal, 0, 0};
    ASSERT_TRUE(match.configure_training(0, known, 0.75));
    EXPECT_EQ(match.identity(ENEMY), "gorlith");
    EXPECT_EQ(match.identity(PLAYER), "duel_veyl");
    EXPECT_EQ(match.encounter->allowed_skills, (std::vector<std::string>{"curse_bolt"}));
    EXPECT_DOUBLE_EQ(match.arena_size().x, 1200.0);
    match.start();
    EXPECT_FALSE(match.paused);
}

// ---------------------------------------------------------------------------
// Pinball movement

TEST(TrainingMatchTest, FightersWanderInStraightLinesThatTurnAwayFromEveryWall) {
    const double speed = 300.0;
    const double r = Probe::PLAYER_RADIUS;
    struct Case {
        const char* wall;
        Vec2 at;
        Vec2 heading;
        Vec2 turned;
    };
    // Each start leaves half a unit between body and wall, so a heading towards the wall must be
    // turned in the very first step. The 0.6 and 0.8 headings have length 1, which makes the
    // expected distances exact. Only the component facing the wall changes sign: at the left wall
    // (-0.6, 0.8) becomes (0.6, 0.8).
    const std::vector<Case> cases{
        {"left", Vec2{r + 0.5, 800.0}, Vec2{-0.6, 0.8}, Vec2{0.6, 0.8}},
        {"right", Vec2{1200.0 - r - 0.5, 800.0}, Vec2{0.6, 0.8}, Vec2{-0.6, 0.8}},
        {"top", Vec2{300.0, r + 0.5}, Vec2{0.6, -0.8}, Vec2{0.6, 0.8}},
        {"bottom", Vec2{300.0, 1600.0 - r - 0.5}, Vec2{0.6, 0.8}, Vec2{0.6, -0.8}},
        {"open floor", Vec2{300.0, 800.0}, Vec2{-0.6, 0.8}, Vec2{-0.6, 0.8}},
    };
    for (const Case& c : cases) {
        Probe match(7, speed);
        match.fight(Probe::curse());
        match.start();
        match.fighters[PLAYER].pos = c.at;
        match.auto_directions[PLAYER] = c.heading;
        // The stick points in a direction that none of the headings has, so any steering by it
        // would show in the measured movement.
        match.set_move(PLAYER, Vec2{0.0, -1.0});  // the stick does not steer
        match.tick(STEP);
        EXPECT_EQ(match.auto_directions[PLAYER], c.turned) << c.wall;
        // Comparing the movement with the turned heading proves the order within a step: first
        // turn, then move. At the left wall the body travels 0.6 * 300 * STEP to the right, losing
        // nothing to the bounce.
        const Vec2 moved = match.fighters[PLAYER].pos - c.at;
        EXPECT_NEAR(moved.x, c.turned.x * speed * STEP, 1e-9) << c.wall << ": full speed along the heading";
        EXPECT_NEAR(moved.y, c.turned.y * speed * STEP, 1e-9) << c.wall;
    }
}

TEST(TrainingMatchTest, WanderingWaitsWhileTheFighterCoastsIsStunnedPausesOrRushes) {
    struct Case {
        const char* name;
        int side;
        void (*hold)(Probe&);
    };
    const std::vector<Case> cases{
        {"coasting faster than 100", PLAYER,
         [](Probe& m) {
             m.fighters[PLAYER].velocity = Vec2{0.0, 101.0};
         }},
        {"stunned", PLAYER, [](Probe& m) { m.fighters[PLAYER].stun = 1.0; }},
        {"after a contact", PLAYER, [](Probe& m) { m.contact_pause = 0.5; }},
        {"the enemy during its rush", ENEMY,
         [](Probe& m) {
             // The attack is queued by hand with a long delay, so it is still pending during the
             // single step that the test runs.
             TrainingAttack rush;
             rush.shape = TrainingShape::rush;
             rush.key = "rush";
             rush.delay = 5.0;
             m.enemy_skills.attacks.push_back(rush);
         }},
    };
    for (const Case& c : cases) {
        Probe match(7, 300.0);
        // The enemy gets a walking speed as well. Without one, standing still during its rush
        // would prove nothing.
        match.fight(Probe::curse(300.0));
        match.start();
        c.hold(match);
        match.tick(STEP);
        // The check reads the move input, not the position, since a coasting body still travels
        // with its velocity while its wandering is held back.
        EXPECT_EQ(match.fighters[c.side].move, Vec2{}) << c.name;
    }
    // Coasting below 100 the fighter walks again.
    Probe match(7, 300.0);
    match.fight(Probe::curse());
    match.start();
    // Together with the 101 used above, this brackets the limit of 100 from both sides. Walking
    // resumes while some velocity is still left.
    match.fighters[PLAYER].velocity = Vec2{0.0, 99.0};
    match.tick(STEP);
    EXPECT_EQ(match.fighters[PLAYER].move, match.auto_directions[PLAYER]);
}

// ---------------------------------------------------------------------------
// The slingshot

TEST(TrainingMatchTest, ALaunchThrowsThePlayerAlongTheStickAsFastAsItWasCharged) {
    struct Case {
        double held;  // s of real time
        double speed;
    };
    // Speed grows in a straight line from 900 to 2200 over 0.6 s of charging: 0.3 s gives 900 +
    // 1300 * 0.5 = 1550. Holding for 2 s adds nothing beyond the full charge.
    const std::vector<Case> cases{{0.0, 900.0}, {0.3, 1550.0}, {0.6, 2200.0}, {2.0, 2200.0}};
    for (const Case& c : cases) {
        Probe match;
        match.fight(Probe::curse());
        match.start();
        DuelFighter& player = match.fighters[PLAYER];
        const double energy = player.energy;
        ASSERT_TRUE(match.begin_launch());
        match.run(c.held);
        // The stick vector has length 3 and must be reduced to its direction. Used as it stands,
        // it would triple the launch speed.
        ASSERT_TRUE(match.release_launch(Vec2{0.0, -3.0})) << c.held;
        EXPECT_FALSE(match.charge_active);
        EXPECT_NEAR(player.velocity.y, -c.speed, 1e-6) << c.held;
        EXPECT_DOUBLE_EQ(player.velocity.x, 0.0);
        // The launch also replaces the wandering heading, so the fighter keeps going the way it
        // was thrown once it has coasted down.
        EXPECT_EQ(match.auto_directions[PLAYER], (Vec2{0.0, -1.0}));
        // The two halves cancel, so a launch takes exactly what the match asks for a dash, however
        // long the charge was held.
        EXPECT_DOUBLE_EQ(player.energy, energy - 0.5 * match.cost(PLAYER, "dash") / 0.5);
        EXPECT_DOUBLE_EQ(match.launch_cooldown, 2.5);
        EXPECT_DOUBLE_EQ(match.slow_budget, 0.6) << "a launch refills the slow motion";
        EXPECT_FALSE(match.effects_of("dash").empty());
    }

    // The next launch waits 2.5 s of real time, slow motion or not.
    Probe match;
    match.fight(Probe::curse());
    match.start();
    ASSERT_TRUE(match.begin_launch());
    ASSERT_TRUE(match.release_launch(Vec2{1.0, 0.0}));
    // Stops just short of the cooldown, so the refusal and the acceptance that follow pin its end
    // to within two steps.
    match.run(2.5 - 2.0 * STEP);
    EXPECT_FALSE(match.begin_launch());
    match.run(2.0 * STEP);
    EXPECT_TRUE(match.begin_launch());

    // A full charge that takes no time launches at full speed.
    Probe instant;
    instant.fight(Probe::curse());
    // With a zero charge time the held share of it has no value, so this case needs its own
    // answer: full charge, hence 2200.
    instant.rules(json{{"launch_charge", 0}});
    instant.start();
    ASSERT_TRUE(instant.begin_launch());
    instant.tick(STEP);
    ASSERT_TRUE(instant.release_launch(Vec2{1.0, 0.0}));
    EXPECT_DOUBLE_EQ(instant.fighters[PLAYER].velocity.x, 2200.0);
}

TEST(TrainingMatchTest, ARefusedLaunchSpendsNothingAndStartsNoCooldown) {
    struct Case {
        const char* name;
        void (*spoil)(Probe&);
        bool press_refused;
    };
    // The flag tells when the trouble strikes. True spoils the match before the press, which must
    // then be refused; false lets the press succeed and spoils the match during the charge, so the
    // release has to check the conditions again.
    const std::vector<Case> cases{
        {"paused", [](Probe& m) { m.set_paused(true); }, true},
        {"over", [](Probe& m) { m.ended = true; }, true},
        {"cooling down", [](Probe& m) { m.launch_cooldown = 0.1; }, true},
        {"in a melee clash", [](Probe& m) { m.melee_clash_left = 1.0; }, true},
        {"stunned", [](Probe& m) { m.fighters[PLAYER].stun = 1.0; }, true},
        {"busy", [](Probe& m) { m.fighters[PLAYER].busy = 1.0; }, true},
        {"no energy for a dash", [](Probe& m) { m.fighters[PLAYER].energy = 0.0; }, true},
        {"busy by the release", [](Probe& m) { m.fighters[PLAYER].busy = 1.0; }, false},
        {"too poor by the release", [](Probe& m) { m.fighters[PLAYER].energy = 0.2; }, false},
    };
    for (const Case& c : cases) {
        Probe match;
        match.fight(Probe::curse());
        match.start();
        if (c.press_refused) {
            c.spoil(match);
            EXPECT_FALSE(match.begin_launch()) << c.name;
            EXPECT_FALSE(match.charge_active) << c.name;
            continue;
        }
        ASSERT_TRUE(match.begin_launch()) << c.name;
        c.spoil(match);
        // Read after the spoiling, because one case changes the energy itself. The comparison then
        // shows only what the refused release took.
        const double energy = match.fighters[PLAYER].energy;
        EXPECT_FALSE(match.release_launch(Vec2{1.0, 0.0})) << c.name;
        EXPECT_FALSE(match.charge_active) << c.name << ": the charge ends anyway";
        EXPECT_DOUBLE_EQ(match.fighters[PLAYER].energy, energy) << c.name;
        EXPECT_DOUBLE_EQ(match.launch_cooldown, 0.0) << c.name;
    }

    // A stick let go near its centre only cancels, and the slow motion stays as drained as it was.
    Probe match;
    match.fight(Probe::curse());
    match.start();
    const double energy = match.fighters[PLAYER].energy;
    ASSERT_TRUE(match.begin_launch());
    match.run(0.2);
    // The stick is about 0.07 long, too short to name a direction. This release still ends the
    // charge, which is why the next one fails although its stick is fully tilted.
    EXPECT_FALSE(match.release_launch(Vec2{0.05, 0.05}));
    EXPECT_FALSE(match.release_launch(Vec2{1.0, 0.0})) << "nothing is charging any more";
    EXPECT_DOUBLE_EQ(match.fighters[PLAYER].energy, energy);
    EXPECT_DOUBLE_EQ(match.launch_cooldown, 0.0);
    EXPECT_EQ(match.fighters[PLAYER].velocity, Vec2{});
    // Charging for 0.2 s of the 0.6 s budget leaves 0.4. A cancelled charge must not refill it, or
    // tapping the launch button would give endless slow motion.
    EXPECT_NEAR(match.slow_budget, 0.4, STEP);
}

TEST(TrainingMatchTest, ChargingSlowsTheFightUntilItsBudgetIsSpent) {
    Probe match;
    match.fight(Probe::curse());
    match.start();
    EXPECT_DOUBLE_EQ(match.time_scale(), 1.0);
    ASSERT_TRUE(match.begin_launch());
    EXPECT_DOUBLE_EQ(match.time_scale(), 0.25);
    // The budget is spent in real time while the fight's own clock runs at a quarter: 0.6 s of
    // holding moves elapsed by only about 0.15 s.
    match.run(0.6);
    EXPECT_NEAR(match.elapsed, 0.6 * 0.25, 2.0 * STEP) << "the fight crawled for the whole budget";
    EXPECT_DOUBLE_EQ(match.slow_budget, 0.0);
    EXPECT_DOUBLE_EQ(match.time_scale(), 1.0) << "then runs on while the charge is held";
    match.run(0.5);
    EXPECT_DOUBLE_EQ(match.charge_time, 0.6) << "the charge stays full";
    // A charge cancelled leaves the budget empty: no slow motion until a launch succeeds.
    match.cancel_launch();
    ASSERT_TRUE(match.begin_launch());
    EXPECT_DOUBLE_EQ(match.time_scale(), 1.0);
    // A launch succeeds even with the slow motion used up, and it is this success that refills the
    // budget. The wait of 2.5 s afterwards only lets the cooldown pass so that the next press is
    // accepted.
    ASSERT_TRUE(match.release_launch(Vec2{1.0, 0.0}));
    match.run(2.5);
    ASSERT_TRUE(match.begin_launch());
    EXPECT_DOUBLE_EQ(match.time_scale(), 0.25);
}

// ---------------------------------------------------------------------------
// Contacts, clashes and the black flash

TEST(TrainingMatchTest, AContactThrowsBothPunchesAndBouncesThemApartOnceUntilTheyPart) {
    Probe match;
    match.fight(Probe::curse());
    match.rules(odds(0.0, 0.0));
    match.start();
    touch(match);
    // The contact check is called directly instead of through a tick, so nothing moves the
    // fighters from their touching positions beforehand.
    match._contacts();
    EXPECT_FALSE(match.contact_ready);
    // The pause outlasts the punch's wind-up by 0.025 s. Wandering stops meanwhile, so the
    // fighters do not walk out of reach before the blows land.
    EXPECT_DOUBLE_EQ(match.contact_pause, match.cast_windup(PLAYER, "punch") + 0.025);
    EXPECT_EQ(match.fighters[PLAYER].cast_kind, "punch");
    EXPECT_EQ(match.fighters[ENEMY].cast_kind, "punch");
    // The new headings point away from each other, each within the bounce's spread.
    const double spread = std::cos(TrainingMatch::BOUNCE_SPREAD) - 1e-12;
    EXPECT_GE(match.auto_directions[PLAYER].dot(Vec2{-1.0, 0.0}), spread);
    EXPECT_GE(match.auto_directions[ENEMY].dot(Vec2{1.0, 0.0}), spread);

    // Still touching: no second contact. Parted by more than 50, the next touch counts again.
    const std::array<Vec2, 2> headings = match.auto_directions;
    const int serial = match.fighters[PLAYER].cast_id;
    // Clears the running cast, the busy time and the cooldowns, which could each stop a new punch.
    // An unchanged cast_id then points to contact_ready still being false.
    match.fighters[PLAYER].cast_kind.clear();
    match.fighters[PLAYER].busy = 0.0;
    match.cooldowns[PLAYER].clear();
    touch(match);
    match._contacts();
    EXPECT_EQ(match.fighters[PLAYER].cast_id, serial);
    EXPECT_EQ(match.auto_directions, headings);
    // The gap is 51, just past the 50 needed to arm the next contact. This check only sets
    // contact_ready again; the punch comes with the following touch.
    match.place(Vec2{500.0, 800.0}, Vec2{500.0 + 130.0 + 51.0, 800.0});
    match._contacts();
    EXPECT_TRUE(match.contact_ready);
    touch(match);
    match._contacts();
    EXPECT_NE(match.fighters[PLAYER].cast_id, serial);

    // Punch hits are never counted, so every punch pushes lightly and no chain offers a flash.
    match.run(0.5);
    EXPECT_EQ(match.fighters[PLAYER].punch_hits, 0);
    EXPECT_EQ(match.fighters[ENEMY].punch_hits, 0);
}

TEST(TrainingMatchTest, AGuardingPlayerNeverClashesAndABusyOrGuardingSideDoesNotPunch) {
    Probe match;
    match.fight(Probe::curse());
    // A certain clash chance, so the missing clash can come only from the guard here, and from the
    // busy enemy in the second match.
    match.rules(odds(1.0, 0.0));
    match.start();
    touch(match);
    match.fighters[PLAYER].guard = true;
    match._contacts();
    EXPECT_DOUBLE_EQ(match.melee_clash_left, 0.0);
    EXPECT_TRUE(match.fighters[PLAYER].cast_kind.empty()) << "the guard does not punch";
    EXPECT_EQ(match.fighters[ENEMY].cast_kind, "punch");
    // Only the side of the heading is checked: a dot product of zero or more means that the player
    // is not sent back towards the enemy.
    EXPECT_GE(match.auto_directions[PLAYER].dot(Vec2{-1.0, 0.0}), 0.0) << "but they still bounce";

    Probe busy;
    busy.fight(Probe::curse());
    busy.rules(odds(1.0, 0.0));
    busy.start();
    touch(busy);
    busy.fighters[ENEMY].busy = 0.3;
    busy._contacts();
    EXPECT_DOUBLE_EQ(busy.melee_clash_left, 0.0) << "a busy fighter cannot lock into a clash";
    EXPECT_EQ(busy.fighters[PLAYER].cast_kind, "punch");
    EXPECT_TRUE(busy.fighters[ENEMY].cast_kind.empty());
}

TEST(TrainingMatchTest, AMeleeClashHoldsBothStillWhileTheyTradeTaps) {
    // Both fighters are given walking speed, so positions that do not change show that the clash
    // holds them.
    Probe match(7, 300.0);
    match.fight(Probe::curse(300.0), {"projectile"});
    match.rules(odds(1.0, 0.0));
    match.start();
    touch(match);
    match._contacts();
    ASSERT_DOUBLE_EQ(match.melee_clash_left, 2.0);
    EXPECT_DOUBLE_EQ(match.enemy_tap_left, 0.2);
    EXPECT_EQ(match.effects_of("punch_clash").size(), 1u);
    EXPECT_TRUE(match.fighters[PLAYER].cast_kind.empty()) << "no punches thrown";
    EXPECT_FALSE(match.begin_launch()) << "no launching";
    const Vec2 player = match.fighters[PLAYER].pos;
    const Vec2 enemy = match.fighters[ENEMY].pos;
    // The enemy is due to decide at once, yet it must cast nothing during the clash. The waiting
    // decision then falls on the first step after it.
    match.enemy_decision_left = 0.0;

    match.run(0.2 - 2.0 * STEP);
    EXPECT_EQ(hits(match, ENEMY, "punch"), 0);
    match.run(2.0 * STEP);
    EXPECT_EQ(hits(match, ENEMY, "punch"), 1) << "the enemy taps first 0.2 s in";
    // One tap has already landed, and three more waits bring the count to 4. The extra STEP for
    // each wait keeps rounding up to whole steps from adding up to a missed tap.
    match.run(3.0 * (0.18 + STEP));  // each wait ends on the first sub-step past it
    EXPECT_EQ(hits(match, ENEMY, "punch"), 4) << "then every 0.18 s";
    EXPECT_EQ(match.fighters[PLAYER].pos, player);
    EXPECT_EQ(match.fighters[ENEMY].pos, enemy);
    EXPECT_EQ(match.fighters[PLAYER].velocity, Vec2{}) << "taps push nobody";
    EXPECT_TRUE(match.fighters[ENEMY].cast_kind.empty()) << "and the enemy decides nothing";

    // The player's own taps: a fifth of its attack each.
    const double before = match.fighters[ENEMY].health.current_hp;
    // A button press in a clash lands its damage immediately, without a wind-up, so health can be
    // compared without running the match.
    match.training_punch();
    EXPECT_DOUBLE_EQ(before - match.fighters[ENEMY].health.current_hp,
                     match.fighters[PLAYER].definition.base_attack() * 0.2);
    const std::vector<DuelEffect> tapped = match.effects_of("punch_clash");
    ASSERT_FALSE(tapped.empty());
    EXPECT_EQ(tapped.back().pos, match.fighters[ENEMY].pos);
    EXPECT_DOUBLE_EQ(tapped.back().radius, 70.0);
    // Any hit in a clash has no push.
    match.damage(ENEMY, "line", 10.0, 500.0);
    EXPECT_EQ(match.fighters[PLAYER].velocity, Vec2{});

    // When it runs out the fighters bounce and the enemy decides at once.
    match.run_until([&] { return match.melee_clash_left <= 0.0; }, 3.0);
    EXPECT_GE(match.auto_directions[PLAYER].dot(Vec2{-1.0, 0.0}), 0.0);
    match.tick(STEP);
    EXPECT_EQ(match.fighters[ENEMY].cast_kind, "projectile");
}

TEST(TrainingMatchTest, WhoeverFallsInAClashStaysUpUntilItRunsOut) {
    Probe match;
    match.fight(Probe::curse());
    match.rules(odds(1.0, 0.0));
    match.start();
    touch(match);
    match._contacts();
    // One health point left, so a single tap fells the enemy while nearly the whole clash is still
    // to run.
    match.fighters[ENEMY].health.current_hp = 1.0;
    match.training_punch();
    EXPECT_FALSE(match.fighters[ENEMY].alive());
    EXPECT_FALSE(match.ended);
    // The enemy's first tap would be due 0.2 s in, so a full second without a hit shows that
    // falling stopped it. The next 1.1 s carry the match past the 2 s of the clash, and only then
    // is a winner named.
    match.run(1.0);
    EXPECT_FALSE(match.ended);
    EXPECT_EQ(hits(match, ENEMY, "punch"), 0) << "a fallen enemy taps no more";
    match.run(1.1);
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(match.winner, PLAYER);
}

TEST(TrainingMatchTest, ATakenBlackFlashOfferLandsInAClashOrBecomesAPursuit) {
    // Outside a clash the button starts a pursuit that lands on contact.
    Probe match;
    match.fight(Probe::curse());
    // With a flash chance of zero, the offer in this match is the one made by hand below.
    match.rules(odds(0.0, 0.0));
    match.start();
    match._offer_flash();
    // The offer borrows the punch chain's timer as its window. If it is not taken within 1 s, it
    // is withdrawn, as the last match of this test shows.
    EXPECT_DOUBLE_EQ(match.fighters[PLAYER].punch_chain_left, 1.0);
    match.training_punch();
    EXPECT_FALSE(match.fighters[PLAYER].flash_offer);
    EXPECT_DOUBLE_EQ(match.pursuit_left, 0.65);
    const double gap_before = match.gap(PLAYER);
    match.tick(STEP);
    // The pursuit closes the gap at 4200 units a second from its first step, far faster than a
    // full launch.
    EXPECT_NEAR(gap_before - match.gap(PLAYER), 4200.0 * STEP, 1e-6);
    // The timer reaches zero either by arrival or by expiry, so the recorded black flash hit is
    // what tells the two apart.
    match.run_until([&] { return match.pursuit_left <= 0.0; }, 1.0);
    EXPECT_EQ(hits(match, PLAYER, "black_flash"), 1);
    EXPECT_NEAR(match.fighters[PLAYER].flash_boost_left, 6.0, 0.1) << "training stretches the boost";
    EXPECT_GE(match.auto_directions[PLAYER].dot(Vec2{-1.0, 0.0}), 0.0) << "and they bounce";

    // In a clash it lands at once.
    Probe clash;
    clash.fight(Probe::curse());
    clash.rules(odds(1.0, 0.0));
    clash.start();
    touch(clash);
    clash._contacts();
    clash._offer_flash();
    clash.training_punch();
    EXPECT_EQ(hits(clash, PLAYER, "black_flash"), 1);
    EXPECT_DOUBLE_EQ(clash.pursuit_left, 0.0);

    // Taken while busy it is simply lost; left alone it is withdrawn after its window.
    Probe busy;
    busy.fight(Probe::curse());
    busy.start();
    busy._offer_flash();
    // The offer is made first and the player becomes busy afterwards. Pressing must use up the
    // offer without starting a pursuit, so it cannot be saved for later.
    busy.fighters[PLAYER].busy = 0.5;
    busy.training_punch();
    EXPECT_FALSE(busy.fighters[PLAYER].flash_offer);
    EXPECT_DOUBLE_EQ(busy.pursuit_left, 0.0);
    busy._offer_flash();
    busy.run_simulated(1.0 + STEP);
    EXPECT_FALSE(busy.fighters[PLAYER].flash_offer);
}

TEST(TrainingMatchTest, APursuitThatNeverReachesSimplyEnds) {
    Probe match;
    match.fight(Probe::curse());
    match.start();
    match._offer_flash();
    match.training_punch();
    // The stun comes after the pursuit has started, so the press itself is accepted and only the
    // movement is blocked. The pursuit then has to end by its own 0.65 s timer, without a hit.
    match.fighters[PLAYER].stun = 2.0;  // held where it stands
    const Vec2 held = match.fighters[PLAYER].pos;
    match.run_simulated(0.65 + STEP);
    EXPECT_DOUBLE_EQ(match.pursuit_left, 0.0);
    EXPECT_EQ(match.fighters[PLAYER].pos, held);
    EXPECT_EQ(hits(match, PLAYER, "black_flash"), 0);
}

TEST(TrainingMatchTest, ADefenceTapNeverReadiesAnOfferThePunchButtonTakesIt) {
    Probe match;
    match.fight(Probe::curse());
    match.start();
    match._offer_flash();
    // Press and release without any time between them make up a tap. It must neither raise
    // flash_ready nor use up the offer, which stays for the punch button.
    match.defense_press(PLAYER);
    match.defense_release(PLAYER);
    EXPECT_DOUBLE_EQ(match.fighters[PLAYER].flash_ready, 0.0);
    EXPECT_TRUE(match.fighters[PLAYER].flash_offer) << "the offer still stands";
}

// ---------------------------------------------------------------------------
// Damage, domains, the world cut and the end

TEST(TrainingMatchTest, DuringAPursuitOnlyTheEnemysGroundStillLands) {
    struct Case {
        const char* kind;
        bool lands;
    };
    const std::vector<Case> cases{
        {"line", false}, {"body", false}, {"shrine", true}, {"domain", true}, {"burn", true}};
    for (const Case& c : cases) {
        Probe match;
        match.fight(Probe::curse());
        match.start();
        // The pursuit is set by its timer alone, with nobody moved. damage() returns what it
        // dealt, so a result of zero means that the pursuit voided the hit.
        match.pursuit_left = 0.5;
        EXPECT_EQ(match.damage(ENEMY, c.kind, 40.0) > 0.0, c.lands) << c.kind;
        EXPECT_GT(match.damage(PLAYER, "lunge", 40.0), 0.0) << "the pursuer's own hits land";
    }
}

TEST(TrainingMatchTest, TheEnemyOpensItsDomainOnceWithAChantAndItsOwnName) {
    Probe match;
    match.fight(Probe::curse(), {"domain"});
    match.start();
    DuelFighter& enemy = match.fighters[ENEMY];
    // The enemy is set moving first, so that the zero velocity after the cast shows the chant
    // stopping it.
    enemy.velocity = Vec2{50.0, 0.0};
    const double energy = enemy.energy;
    ASSERT_TRUE(match.cast(ENEMY, "domain"));
    EXPECT_DOUBLE_EQ(enemy.chant_left, Probe::DOMAIN_WINDUP);
    EXPECT_EQ(enemy.velocity, Vec2{});
    EXPECT_DOUBLE_EQ(enemy.energy, energy - 60.0);
    EXPECT_DOUBLE_EQ(match.cooldown_left(ENEMY, "domain"), 20.0);
    EXPECT_TRUE(match.enemy_skills.used.contains("domain"));
    const std::vector<DuelEffect> charge = match.effects_of("charge");
    ASSERT_EQ(charge.size(), 1u);
    EXPECT_EQ(charge[0].text, Probe::DOMAIN_NAME);
    EXPECT_DOUBLE_EQ(charge[0].radius, 400.0);
    EXPECT_NEAR(match.time_scale(), 1.0 / 3.0, 1e-12) << "the chant slows everything";

    // The chant counts down in real time although the fight runs at a third of its speed. Counted
    // in the fight's time, the domain would still be closed here.
    match.run(Probe::DOMAIN_WINDUP + STEP);
    EXPECT_GT(enemy.domain, 0.0);
    EXPECT_EQ(enemy.domain_kind, "test_curse");
    for (const DuelEffect& e : match.effects_of("domain")) {
        EXPECT_EQ(e.text, Probe::DOMAIN_NAME);
    }
    // Its sure hit cuts the player, and no dodge voids it.
    match.run_simulated(1.0);
    EXPECT_GE(hits(match, ENEMY, "domain"), 2);

    // Clears the cooldown and closes the domain, so neither can be the reason for the refusal; the
    // skill stays in enemy_skills.used.
    match.cooldowns[ENEMY].clear();
    enemy.domain = 0.0;
    EXPECT_FALSE(match.available(ENEMY, "domain")) << "once a battle";
    EXPECT_FALSE(match.cast(ENEMY, "domain"));
}

TEST(TrainingMatchTest, ACurseDomainBreaksInAClashOnceItTakesItsShareOfHealth) {
    // The two shares lie on either side of the limit, and 0.12 itself already breaks the domain.
    // With 3000 health, 330 damage holds and 360 breaks.
    for (const double share : {0.11, 0.12}) {
        Probe match;
        match.fight(Probe::curse(), {}, TrainingTier::normal, 0, 0);  // the first fixed fighter's domain
        match.start();
        match.fighters[PLAYER].domain = 5.0;
        match.fighters[ENEMY].domain = 5.0;
        DomainClash contest;
        // The contest is built by hand with barriers that are far from falling, so only the damage
        // the enemy has taken can end it.
        contest.barriers = {1000.0, 1000.0};  // the fixed fighter's barrier stands
        contest.barrier = 1000.0;
        match.clash = contest;
        match.clash->damage[ENEMY] = match.fighters[ENEMY].health.max_hp * share;
        match._tick_domains(STEP);
        const bool broken = share >= 0.12;  // the domain's break share
        EXPECT_EQ(!match.clash.has_value(), broken) << share;
        EXPECT_EQ(match.fighters[ENEMY].domain <= 0.0, broken) << share;
        const std::vector<DuelEffect> ended = match.effects_of("clash_end");
        EXPECT_EQ(ended.size(), broken ? 1u : 0u) << share;
        if (broken) {
            EXPECT_EQ(ended[0].text, "结界破碎");
            // This point is the centre of the 1200 by 1600 arena and also the midpoint between the
            // two starting positions, since nobody has moved.
            EXPECT_EQ(ended[0].pos, (Vec2{600.0, 800.0}));
            // The lower bound allows for the burnout having already lost one step in the same
            // call.
            EXPECT_GE(match.fighters[ENEMY].burnout, 6.0 - STEP) << "the broken burnout";
            EXPECT_GT(match.fighters[PLAYER].domain, 0.0) << "the fixed fighter's domain holds";
        }
    }
}

TEST(TrainingMatchTest, TheWorldCutFollowsTheFloorForThePlayerAndHealthForTheEnemy) {
    Probe floor0;
    floor0.fight(Probe::curse(), {}, TrainingTier::normal, 0, 1);
    EXPECT_FALSE(floor0.world_unlocked(PLAYER));
    Probe floor1;
    floor1.fight(Probe::curse(), {}, TrainingTier::normal, 1, 1);
    EXPECT_TRUE(floor1.world_unlocked(PLAYER));
    EXPECT_FALSE(floor1.world_unlocked(ENEMY)) << "a curse has no world cut";

    Probe hidden;
    hidden.fight(FighterFixture::morrak(), {}, TrainingTier::hidden, 2, 0);
    HealthComponent& health = hidden.fighters[ENEMY].health;
    // Just above the limit the cut stays locked; at exactly 0.3 of the maximum it opens, so the
    // comparison includes the limit.
    health.current_hp = health.max_hp * 0.31;
    EXPECT_FALSE(hidden.world_unlocked(ENEMY));
    health.current_hp = health.max_hp * 0.3;
    EXPECT_TRUE(hidden.world_unlocked(ENEMY));

    // The arena's notice still comes after 25 s, and unlocks nothing on the first floor.
    floor0.start();
    // Enough health for the enemy to outlast the 25 s. If the match ended earlier, the notice
    // would never come.
    floor0.fighters[ENEMY].health.reset(1e9);
    floor0.run_simulated(ArenaMatch::WORLD_UNLOCK_SECONDS + STEP);
    // Learning and unlocking are separate: the notice sets world_learned, while world_unlocked()
    // goes by the floor and stays false on floor 0.
    EXPECT_TRUE(floor0.fighters[PLAYER].world_learned);
    EXPECT_FALSE(floor0.world_unlocked(PLAYER));
}

TEST(TrainingMatchTest, NoLastStandAndNoPunchClashInTraining) {
    Probe match;
    match.fight(Probe::curse());
    match.start();
    for (DuelFighter& f : match.fighters) {
        // Low health with no energy is where a last stand could step in. The energy staying under
        // 50 shows that nothing refilled it.
        f.health.current_hp = 500.0;
        f.energy = 0.0;
    }
    match.tick(STEP);
    EXPECT_FALSE(match.last_stand_used);
    EXPECT_LT(match.fighters[PLAYER].energy, 50.0);

    // Punches released together land one after the other instead of clashing.
    for (DuelFighter& f : match.fighters) {
        // The energy was emptied for the first half of the test and is restored here, so that a
        // lack of it cannot hold back a punch.
        f.energy = f.max_energy;
    }
    touch(match);
    match.rules(odds(0.0, 0.0));
    match._contacts();
    match.run(0.4);
    EXPECT_TRUE(match.effects_of("punch_clash").empty());
    // The two hits are added up because the order in which they land does not matter, only that
    // neither cancels the other.
    EXPECT_EQ(hits(match, PLAYER, "punch") + hits(match, ENEMY, "punch"), 2);
}

TEST(TrainingMatchTest, TheEnemyDecidesEveryQuarterSecondAfterItsFirstWait) {
    Probe match;
    match.fight(Probe::curse(), {"punch", "projectile"});
    match.start();
    match.run_simulated(TrainingMatch::FIRST_DECISION - 2.0 * STEP);
    EXPECT_TRUE(match.fighters[ENEMY].cast_kind.empty());
    EXPECT_EQ(match.enemy_skills.cursor, 0);
    // The cursor moves on although "punch" starts no cast, so an entry without a shape costs one
    // decision and cannot block the list. The next decision, 0.25 s later, reaches "projectile".
    match.run_simulated(2.0 * STEP);
    // "punch" has no shape: chosen, not cast, and the decision is spent.
    EXPECT_EQ(match.enemy_skills.cursor, 1);
    EXPECT_TRUE(match.fighters[ENEMY].cast_kind.empty());
    EXPECT_NEAR(match.enemy_decision_left, 0.25, STEP);
    match.run_simulated(0.25);
    EXPECT_EQ(match.fighters[ENEMY].cast_kind, "projectile");

    // The hidden opponent's keys go through the match's own cast.
    Probe hidden;
    hidden.fight(FighterFixture::morrak(), {"dismantle"}, TrainingTier::hidden, 2, Probe::COMPANION);
    hidden.start();
    // One step past the first wait is enough for the decision. The key must start a cast and also
    // be entered in enemy_skills.used, as the curse's own domain was.
    hidden.run_simulated(TrainingMatch::FIRST_DECISION + STEP);
    EXPECT_EQ(hidden.fighters[ENEMY].cast_kind, "dismantle");
    EXPECT_TRUE(hidden.enemy_skills.used.contains("dismantle"));
}

}  // namespace

// The arena AI: its decision clock and the routines of the fighters it plays
// itself (the delayed-punch, the adaptive and the shikigami fighters), on
// the fixture roster. Each routine is shown by the cast it starts from a
// staged distance, one decision at a time.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/ArenaAiGeometry.h"
#include "arena/ArenaMatch.h"
#include "fighters/shikigami/ShikigamiModule.h"
#include "support/ArenaMatchProbe.h"
#include "support/ShikigamiFixture.h"

namespace {

// Roster indexes as pick and configure take them, side 0 first and side 1 second. Side 1 is the
// one most tests here put under the AI.
constexpr int VEYL = 0;
constexpr int QUORVATH = 2;
constexpr int DOVREN = 3;
constexpr int ILVANE = 4;
constexpr double FRAME = 1.0 / 60.0;
const Vec2 MIDDLE{1200.0, 1600.0};

// Side 1 at the middle, side 0 `distance` to its left.
void stage(ArenaMatch& match, double distance) {
    // Only the positions are written; speed, casts and cooldowns carry over from whatever ran
    // before. With side 0 on the left, a step toward it shows as a negative move.x.
    match.fighters[1].pos = MIDDLE;
    match.fighters[0].pos = MIDDLE - Vec2{distance, 0.0};
}

// One decision of side 1 now, whatever its clock says.
void decide(ArenaMatch& match, int side = 1) {
    // With the wait at zero, a step of one millisecond is enough to reach a decision, and it is
    // too short to move other timers noticeably.
    match.states[side].ai_wait = 0.0;
    match.ai_turn(side, 0.001);
}

// A fighter free to act again: full of energy, not busy, nothing winding
// up, nothing but its domain cooling down.
void free_again(ArenaMatch& match, int side = 1) {
    // Health, position, domain and adaptation are left as they are, so a test that needs them set
    // must do so itself. Anything it sets on energy or cooldowns has to come after this call,
    // which would otherwise overwrite it.
    DuelFighter& f = match.fighters[side];
    f.energy = f.max_energy;
    f.busy = 0.0;
    f.cast_kind.clear();
    f.cast_left = 0.0;
    // Clearing comes first because the domain entry on the next line has to survive it.
    match.cooldowns[side].clear();
    match.cooldowns[side]["domain"] = 99.0;  // or the AI would open it first
    match.dashes[side] = DashState{};
}

// Side 1 just beyond and just within its fist's reach, both inside the AI's
// punch range: it walks in from beyond and punches only from within.
// `quiet` silences its other moves at that distance.
template <typename Quiet>
void expect_walks_in_past_reach(ArenaMatch& match, Quiet quiet) {
    const double reach = match.basic_attack_range(1);
    const double punch_range = ArenaAiGeometry::measure(match, 1, match.ai_brain(1)).punch_range;
    // The farther staging is reach + 10, so a margin of 20 keeps it inside the punch range with
    // room to spare. Without that margin, standing still or walking in could be explained by the
    // punch range alone and the reach check would go untested.
    ASSERT_LT(reach + 20.0, punch_range) << "the fixture's fist reaches less far than the AI's punch range";
    for (const double distance : {reach + 10.0, reach - 10.0}) {
        stage(match, distance);
        free_again(match);
        // Silencing runs after free_again, which refills the energy and empties the cooldowns that
        // the callbacks change.
        quiet(match);
        decide(match);
        const bool reaches = distance <= reach;
        EXPECT_EQ(match.fighters[1].cast_kind, reaches ? "punch" : "") << distance;
        if (!reaches) {
            EXPECT_LT(match.fighters[1].move.x, 0.0) << "it steps toward the enemy on its left";
        }
    }
}

}  // namespace

// The run lasts 150 frames of 1/60 s, or 2.5 s, so decisions one second apart fall near frames 0,
// 60 and 120 and a fourth does not fit.
TEST(ArenaAiTest, DecidesOnTheFirstTickAndThenOncePerInterval) {
    ArenaMatchProbe match;
    match.configure({DOVREN, DOVREN}, {}, 1.0);
    match.start();
    std::vector<int> decisions;
    double strafe_before = match.ai_brain(1).strafe_left;
    int bookkeeping = 0;
    for (int frame = 0; frame < 150; ++frame) {
        // Far apart with its dash cooling down, each decision only walks it in.
        stage(match, 1500.0);
        // Renewed on every frame so that it cannot run out during the test; a dash would change
        // what a decision looks like.
        match.dashes[1].cooldown = 99.0;
        // Cleared before the tick, so a move that is not zero afterwards was written by this very
        // tick and marks a decision.
        match.fighters[1].move = Vec2{};
        match.tick(FRAME);
        if (!match.fighters[1].move.is_zero()) {
            decisions.push_back(frame);
        }
        // The strafe timer is compared with its value one frame earlier, which counts the frames
        // that touched it, whether or not a decision fell on them.
        bookkeeping += match.ai_brain(1).strafe_left != strafe_before ? 1 : 0;
        strafe_before = match.ai_brain(1).strafe_left;
    }
    ASSERT_EQ(decisions.size(), 3u);
    EXPECT_EQ(decisions[0], 0) << "the first decision comes on the first tick";
    // One frame of tolerance, because sums of 1/60 can land just before or just after a whole
    // second.
    EXPECT_NEAR(decisions[1], 60, 1);
    EXPECT_NEAR(decisions[2], 120, 1);
    EXPECT_EQ(bookkeeping, 150) << "the brain's bookkeeping runs every frame";
}

TEST(ArenaAiTest, EitherSideCanBePlayedButTheGameDrivesOnlySideOne) {
    // Walking, casting, chanting and dashing all count as acting, since the three fighters tried
    // here may open in different ways.
    const auto acting = [](const ArenaMatch& match, int side) {
        const DuelFighter& f = match.fighters[side];
        return !f.move.is_zero() || !f.cast_kind.empty() || f.chant_left > 0.0 ||
               match.dashes[side].in_progress();
    };
    for (const int pick : {DOVREN, VEYL, ILVANE}) {
        ArenaMatchProbe match;
        match.pick(pick, pick);
        match.start();
        bool side0 = false;
        for (int frame = 0; frame < 30; ++frame) {
            match.tick(FRAME);
            side0 = side0 || acting(match, 0);
        }
        EXPECT_FALSE(side0) << pick << ": nobody plays the player's side";
        // This loop is skipped if side 0 already acted above, so the check after it says something
        // new only when the first one held.
        for (int frame = 0; frame < 30 && !side0; ++frame) {
            match.ai_turn(0, FRAME);
            // Read right after the decision, before the tick moves the match on and may finish
            // what was started.
            side0 = acting(match, 0);
            match.tick(FRAME);
        }
        EXPECT_TRUE(side0) << pick << ": a benchmark may play side 0";
    }
}

// Each row gets a fresh match, so cooldowns, energy and guards of one row cannot leak into the
// next. The distances step down through the fighter's bands: 1000 dashes, 900 waits, 700 lunges,
// 600 steps and 150 is close combat.
TEST(ArenaAiTest, TheDelayedPunchFighterPicksItsMoveByDistance) {
    struct Case {
        const char* name;
        double distance;
        std::vector<std::string> cooling;
        bool enemy_guards;
        double energy;
        std::string cast;  // "" for none
        bool dashes;
    };
    const Case cases[] = {
        {"far away it dashes in", 1000.0, {}, false, 200.0, "", true},
        {"at exactly the lunge distance it waits", 900.0, {}, false, 200.0, "", false},
        {"short of the lunge distance it lunges", 700.0, {}, false, 200.0, "lunge", false},
        {"within step range it steps", 600.0, {}, false, 200.0, "dovren_step", false},
        {"with the step cooling down it lunges", 600.0, {"dovren_step"}, false, 200.0, "lunge", false},
        {"up close against a guard it breaks the guard", 150.0, {}, true, 200.0, "crushing", false},
        {"up close it strikes twice", 150.0, {}, false, 200.0, "divergent", false},
        {"up close with the echo cooling down it punches",
         150.0,
         {"divergent"},
         false,
         200.0,
         "punch",
         false},
        {"up close and low on energy it only punches", 150.0, {}, true, 30.0, "punch", false},
    };
    for (const Case& c : cases) {
        ArenaMatchProbe match;
        match.pick(VEYL, DOVREN);
        match.start();
        stage(match, c.distance);
        for (const std::string& key : c.cooling) {
            match.cooldowns[1][key] = 5.0;
        }
        match.fighters[0].guard = c.enemy_guards;
        match.fighters[1].energy = c.energy;
        decide(match);
        EXPECT_EQ(match.fighters[1].cast_kind, c.cast) << c.name;
        // Checked on every row, so the row at 900 proves that neither a cast nor a dash starts,
        // and the lunging rows that no dash goes with the lunge.
        EXPECT_EQ(match.dashes[1].running(), c.dashes) << c.name;
    }
}

TEST(ArenaAiTest, TheDelayedPunchFighterWalksInRatherThanPunchingPastItsReach) {
    ArenaMatchProbe match;
    match.pick(VEYL, DOVREN);
    match.start();
    expect_walks_in_past_reach(match, [](ArenaMatch& m) {
        // Its two other close moves are put on cooldown, which leaves the punch as the one to
        // choose once the fist can reach.
        m.cooldowns[1]["divergent"] = 5.0;
        m.cooldowns[1]["crushing"] = 5.0;
    });
}

TEST(ArenaAiTest, TheAdaptiveFighterThrowsItsSlashOnlyOnceItsClockIsFull) {
    ArenaMatchProbe match;
    match.pick(VEYL, QUORVATH);
    match.start();
    const double full = match.settings().adaptation_seconds[0];
    // A full clock of zero would make the three partial readings meaningless, as none of them
    // would lie between empty and full.
    ASSERT_GT(full, 0.0);
    for (const double clock : {0.0, full * 0.5, full - 0.05}) {
        // Two casts are acceptable at this distance, so each reading is tried over 20 decisions
        // instead of one.
        for (int turn = 0; turn < 20; ++turn) {
            stage(match, 550.0);
            free_again(match);
            // Set last before the decision. The highest partial reading is 0.05 short of full, far
            // more than the 0.001 that decide lets pass, so the clock cannot fill on the way.
            match.states[1].adaptation = clock;
            decide(match);
            EXPECT_NE(match.fighters[1].cast_kind, "model") << "clock " << clock;
            EXPECT_TRUE(match.fighters[1].cast_kind == "sweep" || match.fighters[1].cast_kind == "stomp")
                << "within the sweep's reach it sweeps or stomps, not " << match.fighters[1].cast_kind;
        }
    }
    // The distance is still 550 from the loop, so the clock is the only thing that differs from
    // the decisions above.
    free_again(match);
    match.states[1].adaptation = full;
    decide(match);
    EXPECT_EQ(match.fighters[1].cast_kind, "model");
}

TEST(ArenaAiTest, TheShikigamiSummonerKeepsOneDogAndReachesForTheRabbitsWhenCornered) {
    ArenaMatchProbe match(ShikigamiFixture::table());
    match.pick(VEYL, ILVANE);
    match.start();
    free_again(match);
    stage(match, 250.0);
    decide(match);
    ASSERT_EQ(match.fighters[1].cast_kind, "dog");
    // The cast has to run out before the dog exists, and the decisions that follow depend on a
    // living dog.
    match.tick_until([&] { return match.fighters[1].cast_kind.empty(); });
    ASSERT_NE(match.shadows()->dog_of(1), nullptr);

    for (int turn = 0; turn < 3; ++turn) {
        // This also wipes the dog's cooldown, so only the dog already on the field can keep the AI
        // from calling another.
        free_again(match);
        stage(match, 250.0);
        decide(match);
        EXPECT_EQ(match.fighters[1].cast_kind, "toad") << "no second dog while the first one hunts";
    }
    // The dog's entry stays in the list with no health and no tick runs in between, so the AI has
    // to go by its health and not by the entry being there.
    match.shadows()->dogs.front().hp = 0.0;
    free_again(match);
    decide(match);
    EXPECT_EQ(match.fighters[1].cast_kind, "dog") << "a fallen dog may be called again";

    free_again(match);
    stage(match, 200.0);
    match.fighters[1].health.current_hp = match.fighters[1].health.max_hp * 0.25;
    decide(match);
    EXPECT_EQ(match.fighters[1].cast_kind, "rabbits");

    free_again(match);
    stage(match, 200.0);
    // Health is still at a quarter from the step before, so this also shows that low energy
    // outweighs the wish for the rabbits.
    match.fighters[1].energy = 20.0;  // low: no shikigami, the fists
    decide(match);
    EXPECT_EQ(match.fighters[1].cast_kind, "punch");
}

TEST(ArenaAiTest, TheShikigamiSummonerCallsItsRitualOnceTheEnemyIsWithinItsReach) {
    ArenaMatchProbe match(ShikigamiFixture::table());
    match.pick(VEYL, ILVANE);
    match.start();
    // Read from the skill data, so the two distances follow the table when its range changes.
    const double reach = match.skill_data(1, "ritual")->cast_range;
    free_again(match);
    stage(match, reach + 30.0);
    decide(match);
    EXPECT_EQ(match.fighters[1].cast_kind, "dog") << "out of the ritual's reach the shikigami come first";

    free_again(match);
    stage(match, reach - 20.0);
    decide(match);
    EXPECT_EQ(match.fighters[1].cast_kind, "ritual") << "within its reach, before any shikigami";
    match.tick_until([&] { return match.fighters[1].cast_kind.empty(); });
    EXPECT_EQ(match.shadows()->rituals.size(), 1u);

    // Cooldowns are wiped again, so the refusal below must come from the ritual having been used,
    // not from waiting. The last check asks for some other cast, since an idle fighter would pass
    // the first one too.
    free_again(match);
    stage(match, reach - 20.0);
    decide(match);
    EXPECT_NE(match.fighters[1].cast_kind, "ritual") << "once a match";
    EXPECT_FALSE(match.fighters[1].cast_kind.empty());
}

TEST(ArenaAiTest, TheShikigamiSummonerWalksInRatherThanPunchingPastItsReach) {
    ArenaMatchProbe match(ShikigamiFixture::table());
    match.pick(VEYL, ILVANE);
    match.start();
    expect_walks_in_past_reach(match, [](ArenaMatch& m) {
        m.fighters[1].energy = 0.0;  // no shikigami: the fists decide
    });
}

TEST(ArenaAiTest, AFighterWithNoEnergyToSpeakOfFightsWithItsFists) {
    // The fixture summoner's punch is free, so it can still throw it.
    ArenaMatchProbe match(ShikigamiFixture::table());
    ArenaScales drained;
    drained.energy = 0.0;
    // Scales are given per side: side 0 keeps the defaults and only side 1 is drained.
    match.configure({VEYL, ILVANE}, {ArenaScales{}, drained});
    match.start();
    ASSERT_DOUBLE_EQ(match.fighters[1].max_energy, 0.0);
    stage(match, 200.0);
    decide(match);
    EXPECT_EQ(match.fighters[1].cast_kind, "punch");
    const ArenaAiGeometry g = ArenaAiGeometry::measure(match, 1, match.ai_brain(1));
    EXPECT_TRUE(g.low_energy && g.melee) << "a share of no maximum reads as none";
    // Energy as a share of a maximum of zero would be 0/0, which is not a number and would spread
    // into the movement; a finite move shows that it did not.
    EXPECT_TRUE(std::isfinite(match.fighters[1].move.x) && std::isfinite(match.fighters[1].move.y));
}

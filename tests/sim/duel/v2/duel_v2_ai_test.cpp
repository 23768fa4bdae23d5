// The technique-duel AI: how often it decides (by difficulty, on the scaled
// clock, never in hitstop), the domain first, the guard always dropped, the
// seeded choices and aim, the barrier rules of the second fixed fighter, the
// edges, and whole AI-vs-AI duels that keep every fighter value in bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "duel/v2/DuelV2Ai.h"
#include "support/DuelV2CastProbe.h"

namespace {

constexpr double STEP = DuelMatch::SUB_STEP;

// Fixed fighters with a punch and nothing else: no domain can slow the clock.
CombatantDefinition fists_only(const char* id) {
    return FighterFixture(id).attributes(4000.0, 60.0, 200.0, 300.0).punch().build();
}

// The real times (in frames of `frame`) at which the AI decided, over `frames` frames.
// A decision resets the countdown upward; nothing else raises it.
std::vector<int> decision_frames(DuelV2Ai& ai, DuelV2Match& match, int frames, double frame = STEP) {
    std::vector<int> at;
    for (int n = 0; n < frames; ++n) {
        const double before = ai.decision;
        // The AI alone is ticked here. The match never advances, so no hit, hitstop or recovery
        // can disturb the rhythm being measured.
        ai.tick(match, frame);
        if (ai.decision > before) {
            at.push_back(n);
        }
    }
    return at;
}

// Every gap between decisions is the interval in frames, allowing one frame for rounding.
void expect_gaps(const std::vector<int>& at, double interval, double frame, const std::string& what) {
    // Three decisions give at least two gaps to compare. The assertion also guards at.front(),
    // which is undefined on an empty vector.
    ASSERT_GE(at.size(), 3u) << what;
    EXPECT_EQ(at.front(), 0) << what << ": the first decision is due at once";
    // The interval rarely fits a whole number of frames. At 0.32 s and 60 frames a second it is
    // 19.2, so real gaps of 19 or 20 both have to pass.
    const double expected = interval / frame;
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_NEAR(at[i] - at[i - 1], expected, 1.0) << what << " gap " << i;
    }
}

std::vector<std::string> keys_of(const std::vector<DuelV2Ai::TechniqueChoice>& choices) {
    std::vector<std::string> keys;
    for (const auto& choice : choices) {
        keys.push_back(choice.key);
    }
    return keys;
}

bool contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// --- cadence ---

TEST(DuelV2AiTest, DecidesOncePerReactionTimeOfEachDifficulty) {
    struct Case {
        int difficulty;
        double custom;
        double interval;
    };
    // Every row sets a custom reaction time, but it may count at difficulty 3 alone. Rows 0 to 2
    // pass 0.22 as well and must still show the intervals of their own difficulty.
    for (const Case c : {Case{0, 0.22, 0.32}, Case{1, 0.22, 0.30}, Case{2, 0.22, 0.22}, Case{3, 0.05, 0.05},
                         Case{3, 0.6, 0.6}}) {
        // Two frame lengths show that the interval is kept in seconds and not in calls of tick.
        for (const double frame : {STEP, 1.0 / 60.0}) {
            DuelV2MatchProbe match(fists_only("duel_veyl"), fists_only("duel_morrak"));
            match.set_difficulty(c.difficulty);
            match.configure_custom_difficulty(c.custom, 0.75, 1.0, 0.65);
            match.start();
            DuelV2Ai ai(1);
            ASSERT_NEAR(match.difficulty_profile().reaction, c.interval, 1e-12);
            // Four seconds hold more than six of the longest interval, 0.6 s, which is enough for
            // the three decisions that expect_gaps demands.
            const int frames = static_cast<int>(std::ceil(4.0 / frame));
            expect_gaps(decision_frames(ai, match, frames, frame), c.interval, frame,
                        "difficulty " + std::to_string(c.difficulty) + " frame " + std::to_string(frame));
        }
    }
}

TEST(DuelV2AiTest, DomainNamingStretchesTheIntervalInRealTime) {
    DuelV2MatchProbe match(fists_only("duel_veyl"), fists_only("duel_morrak"));
    match.set_difficulty(2);
    match.start();
    match.fighters[0].chant_left = 1000.0;  // side 0 names a domain for the whole test
    ASSERT_NEAR(match.time_scale(), 1.0 / 3.0, 1e-12);
    DuelV2Ai ai(1);
    // 0.22 s of scaled time at a third of real speed: every 0.66 s of frames.
    expect_gaps(decision_frames(ai, match, 600), 0.66, STEP, "domain naming");
}

TEST(DuelV2AiTest, NothingRunsDuringHitstopOrWhilePausedOrEnded) {
    DuelV2MatchProbe match(fists_only("duel_veyl"), fists_only("duel_morrak"));
    match.start();
    match.fighters[0].pos = Vec2{1000, 1500};
    match.fighters[1].pos = Vec2{1600, 1500};
    DuelV2Ai ai(1);
    // Both countdowns start above zero so that any running time would show. The same AI goes
    // through hitstop, pause and end in turn, and its values must still be untouched after the
    // last.
    ai.decision = 0.1;
    ai.close_choice_left = 0.3;
    const auto frozen_for = [&](const char* what) {
        // The strafe time is whatever the brain holds at the moment, so it is read first and
        // compared with itself after the 120 ticks.
        const double strafe = ai.brain.strafe_left;
        for (int n = 0; n < 120; ++n) {
            ai.tick(match, STEP);
        }
        EXPECT_DOUBLE_EQ(ai.decision, 0.1) << what;
        EXPECT_DOUBLE_EQ(ai.close_choice_left, 0.3) << what;
        EXPECT_DOUBLE_EQ(ai.brain.strafe_left, strafe) << what;
        EXPECT_TRUE(match.fighters[1].move.is_zero()) << what;
    };
    match.hitstop = 5.0;
    frozen_for("hitstop");
    match.hitstop = 0.0;
    match.set_paused(true);
    frozen_for("paused");
    match.start();
    match.knock_out(0);
    ASSERT_TRUE(match.ended);
    frozen_for("ended");
}

// --- the first steps of a decision ---

TEST(DuelV2AiTest, OpensTheDomainAtTheFirstDecisionItIsAffordableWhateverTheDistance) {
    DuelV2CastProbe match;
    match.start();
    // The fighters stand about 2828 units apart, so a domain opened here cannot depend on being
    // close to the enemy.
    match.place(Vec2{200, 200}, Vec2{2200, 2200});
    DuelFighter& morrak = match.fighters[1];
    const double cost = match.skill_cost(1, "domain");
    // One point short of the price is enough to refuse. The price is read from the match, so the
    // test follows any change to it.
    morrak.energy = cost - 1.0;
    DuelV2Ai ai(1);
    ai.tick(match, STEP);
    EXPECT_DOUBLE_EQ(morrak.chant_left, 0.0) << "short of energy: no domain";

    // The first decision dashed in; with the match held still, clear that
    // away and give it exactly the price.
    match.cancel_dash(1);
    match.dashes[1].cooldown = 0.0;
    morrak.busy = 0.0;
    morrak.energy = cost;
    // The loop stops when one more tick will bring the countdown to zero, so the tick after it is
    // the deciding one. Energy is sufficient all along, yet no chant may start inside the loop:
    // affordability is looked at when a decision falls due, not in between.
    while (ai.decision - STEP > DuelV2Ai::TIME_EPSILON) {
        ai.tick(match, STEP);
        ASSERT_DOUBLE_EQ(morrak.chant_left, 0.0) << "not before the next decision";
    }
    ai.tick(match, STEP);
    EXPECT_GT(morrak.chant_left, 0.0);
    // Opening the domain also starts the waiting time that holds back the next emergency domain.
    EXPECT_DOUBLE_EQ(ai.morrak_domain_wait, DuelV2Ai::MORRAK_EMERGENCY_DOMAIN_GAP);
}

TEST(DuelV2AiTest, ADomainOnItsLockOrCooldownIsNotTried) {
    // Each blocker is set alone on a new match, so each must suffice by itself. The wait staying
    // at zero shows that the AI did not count a domain as opened, since a successful opening sets
    // it.
    for (const char* blocker : {"lock", "burnout", "open"}) {
        DuelV2CastProbe match;
        match.start();
        DuelFighter& morrak = match.fighters[1];
        if (std::string(blocker) == "lock") {
            morrak.domain_lock = 10.0;
        } else if (std::string(blocker) == "burnout") {
            morrak.burnout = 10.0;
        } else {
            morrak.domain = 3.0;
        }
        DuelV2Ai ai(1);
        ai.tick(match, STEP);
        EXPECT_DOUBLE_EQ(morrak.chant_left, 0.0) << blocker;
        EXPECT_DOUBLE_EQ(ai.morrak_domain_wait, 0.0) << blocker;
    }
}

TEST(DuelV2AiTest, AGuardIsDroppedAtTheNextDecisionAndNotBefore) {
    DuelV2MatchProbe match(fists_only("duel_veyl"), fists_only("duel_morrak"));
    match.start();
    DuelV2Ai ai(1);
    ai.tick(match, STEP);  // the first decision
    DuelFighter& f = match.fighters[1];
    // The fields of a held guard are set by hand right after a decision. This puts the guard in
    // the middle of an interval, where the loop can check that it survives until the next
    // decision.
    f.guard = true;
    f.defense_held = true;
    f.defense_hold_time = 1.0;
    while (ai.decision - STEP > DuelV2Ai::TIME_EPSILON) {
        ai.tick(match, STEP);
        ASSERT_TRUE(f.guard) << "between decisions the guard stays as it is";
    }
    ai.tick(match, STEP);
    EXPECT_FALSE(f.guard);
    EXPECT_FALSE(f.defense_held);
}

// --- choices and aim ---

TEST(DuelV2AiTest, TheSameSeedChoosesAndAimsTheSameAndAnotherSeedDoesNot) {
    // Each call builds its own match with the same positions, so the seed is the one thing that
    // can make two results differ.
    const auto choices_for = [](uint64_t seed) {
        DuelV2CastProbe match;
        match.start();
        match.place(Vec2{1000, 1600}, Vec2{1800, 1600});
        match.fighters[1].velocity = Vec2{};
        DuelV2Ai ai(0, seed);
        return ai.technique_choices(match, 800.0);
    };
    const auto first = choices_for(5);
    const auto again = choices_for(5);
    const auto other = choices_for(6);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), again.size());
    // Another seed may change the number of choices as well as the aims, and either counts as a
    // difference. The index check in the loop protects against a shorter second list.
    bool differs = first.size() != other.size();
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].key, again[i].key);
        // Aims and scores are compared exactly, without a tolerance, because the same seed has to
        // replay the same numbers to the last bit.
        EXPECT_EQ(first[i].aim, again[i].aim);
        EXPECT_EQ(first[i].score, again[i].score);
        if (i > 0) {
            EXPECT_GE(first[i - 1].score, first[i].score) << "best first";
        }
        if (i < other.size()) {
            differs = differs || first[i].aim != other[i].aim;
        }
    }
    EXPECT_TRUE(differs);
    // A projectile is aimed within the miss radius of the still enemy.
    for (const auto& choice : first) {
        EXPECT_LE(choice.aim.distance_to(Vec2{1800, 1600}), AiCombatBrain::AIM_ERROR + 1e-9) << choice.key;
    }
}

TEST(DuelV2AiTest, ChoicesRespectReachCooldownEnergyAndTheBarrier) {
    struct Case {
        const char* what;
        double distance;
        bool barrier;
        bool sure_hit;
        std::vector<std::string> expected;  // as a set
    };
    // The list shows which rule removes what. Going from 300 to 1000 units costs the cleave its
    // reach, the barrier leaves the world slash alone, and a sure hit lets the ordinary slashes
    // through again while the open domain takes away the world slash and the super.
    const std::vector<Case> cases{
        {"in cleave reach", 300.0, false, false, {"dismantle", "cleave", "world", "super"}},
        {"past cleave reach", 1000.0, false, false, {"dismantle", "world", "super"}},
        {"against the barrier", 300.0, true, false, {"world"}},
        // The open domain itself rules out the world slash and the super.
        {"the shrine's sure hit passes the barrier", 300.0, true, true, {"dismantle", "cleave"}},
        {"beyond every reach", 3000.0, false, false, {}},
    };
    for (const Case& c : cases) {
        DuelV2CastProbe match(DuelV2MatchProbe::veyl_with_barrier(), DuelV2CastProbe::morrak());
        match.start();
        match.place(Vec2{1000, 1300}, Vec2{1000 + c.distance, 1300});
        match.fighters[1].world_learned = true;
        // The barrier is down while it recharges, so this flag switches it for each row. The two
        // assertions below confirm that the state set by hand is the one the match sees.
        match.fighters[0].infinity_recharging = !c.barrier;
        if (c.sure_hit) {
            match.fighters[1].domain = 5.0;
            match.fighters[1].domain_kind = "shrine";
            // Centring the shrine on its owner keeps the enemy, 300 units away, inside it, which
            // the sure hit needs.
            match.fighters[1].domain_center = match.fighters[1].pos;
        }
        ASSERT_EQ(match.infinity_active(0), c.barrier) << c.what;
        ASSERT_EQ(match.shrine_sure_hit_active(1), c.sure_hit) << c.what;
        DuelV2Ai ai(1);
        std::vector<std::string> keys = keys_of(ai.technique_choices(match, c.distance));
        // The choices come best first by a score that depends on the seed, so both lists are
        // sorted to compare them as sets.
        std::sort(keys.begin(), keys.end());
        std::vector<std::string> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected) << c.what;
    }

    DuelV2CastProbe match;
    match.start();
    match.place(Vec2{1000, 1300}, Vec2{1300, 1300});
    match.cooldowns[1]["dismantle"] = 0.5;
    // A shortage of 0.01 is already too little: the price has to be covered in full. The dismantle
    // is ruled out by its cooldown at the same time, so one call checks both.
    match.fighters[1].energy = match.skill_cost(1, "cleave") - 0.01;
    DuelV2Ai ai(1);
    const auto keys = keys_of(ai.technique_choices(match, 300.0));
    EXPECT_FALSE(contains(keys, "dismantle")) << "on cooldown";
    EXPECT_FALSE(contains(keys, "cleave")) << "short of energy";
    match.fighters[1].energy = 0.0;
    match.fighters[1].burnout = 1.0;
    EXPECT_TRUE(ai.technique_choices(match, 300.0).empty()) << "burnt out";
}

TEST(DuelV2AiTest, AFreshlyLearnedWorldSlashOutranksEverything) {
    // Scores vary with the seed, so a single run could put the world slash first by luck. Twenty
    // seeds check that the pending first use outweighs that variation.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        DuelV2CastProbe match;
        match.start();
        match.place(Vec2{1000, 1300}, Vec2{1300, 1300});
        match.fighters[1].world_learned = true;
        match.world_first_pending = true;
        DuelV2Ai ai(1, seed);
        const auto choices = ai.technique_choices(match, 300.0);
        ASSERT_FALSE(choices.empty());
        EXPECT_EQ(choices.front().key, "world") << seed;
    }
}

// --- the second fixed fighter against the barrier ---

struct BarrierDuel : DuelV2CastProbe {
    BarrierDuel() : DuelV2CastProbe(DuelV2MatchProbe::veyl_with_barrier(0.0), DuelV2CastProbe::morrak()) {
        start();
        // At 250 units the fighters are close enough for amplification to be worth raising against
        // the barrier. The helper below puts them back at these same positions in each step.
        place(Vec2{1000, 1300}, Vec2{1250, 1300});
        fighters[1].energy = fighters[1].max_energy;
        fighters[1].domain_lock = 1000.0;  // keeps the domain out of these decisions
    }
    // Switches of the amplification the AI makes over `seconds`, with the barrier held up.
    int switches_over(DuelV2Ai& ai, double seconds) {
        int switches = 0;
        bool last = fighters[1].amplification_target;
        for (double t = 0.0; t < seconds; t += STEP) {
            // Positions and energy are restored before each decision. Otherwise walking, dashes
            // and spending would change the conditions, and a switch could come from distance or
            // lack of energy instead of the rule being tested.
            fighters[0].pos = Vec2{1000, 1300};
            fighters[1].pos = Vec2{1250, 1300};
            fighters[1].energy = fighters[1].max_energy;
            ai.tick(*this, STEP);
            tick(STEP);
            // The count follows the wanted state, not how far the amplification has actually built
            // up, so each change of mind counts once.
            if (fighters[1].amplification_target != last) {
                ++switches;
                last = fighters[1].amplification_target;
            }
        }
        return switches;
    }
};

TEST(DuelV2AiTest, AmplifiesAgainstTheBarrierWithinReach) {
    BarrierDuel match;
    ASSERT_TRUE(match.infinity_active(0));
    DuelV2Ai ai(1);
    // The first tick already decides, so one call is enough to see the barrier rule at work.
    ai.tick(match, STEP);
    EXPECT_TRUE(match.fighters[1].amplification_target);
}

TEST(DuelV2AiTest, WithTheWorldSlashItStopsSwitchingAmplificationAgainstTheBarrier) {
    BarrierDuel match;
    match.fighters[1].world_learned = true;
    match.cooldowns[1]["world"] = 1000.0;  // nothing to cast: every decision reaches the switches
    DuelV2Ai ai(1);
    // Raised once for the barrier, dropped once for the world slash, then left off.
    EXPECT_LE(match.switches_over(ai, 6.0), 2);
    EXPECT_FALSE(match.fighters[1].amplification_target);

    // Forgetting the world slash gives the barrier back its say.
    match.fighters[1].world_learned = false;
    match.switches_over(ai, 1.0);
    EXPECT_TRUE(match.fighters[1].amplification_target);
}

// --- the arena's pressure routine ---

TEST(DuelV2AiTest, AgainstAnyoneButTheFirstFixedFighterThreePunchesStartRangedPressure) {
    DuelV2CastProbe match(fists_only("fixture_fighter"), DuelV2CastProbe::morrak());
    match.start();
    DuelFighter& morrak = match.fighters[1];
    morrak.domain_lock = 1000.0;  // no counter or emergency domain here
    DuelV2Ai ai(1);
    int punches = 0;
    int last_punch = -1;
    for (double t = 0.0; t < 10.0 && ai.morrak_pressure_left <= 0.0; t += STEP) {
        // Distance, enemy health and energy are reset in each step, so neither a knock-out,
        // drifting apart nor an empty energy bar can cut the series of punches short.
        match.place(Vec2{1000, 1300}, Vec2{1200, 1300});
        match.fighters[0].health.current_hp = match.fighters[0].health.max_hp;
        morrak.energy = morrak.max_energy;
        ai.tick(match, STEP);
        // A punch stays the current cast for several ticks, so counting by cast_kind alone would
        // count it repeatedly. The new cast_id marks a new punch.
        if (morrak.cast_kind == "punch" && morrak.cast_id != last_punch) {
            last_punch = morrak.cast_id;
            ++punches;
        }
        match.tick(STEP);
    }
    EXPECT_EQ(punches, DuelV2Ai::MORRAK_MELEE_ATTACKS);
    // The tenth of a second allows for the part of the pressure time that has run off by the time
    // the loop notices it. The punch counter is back at zero, ready for the next series.
    EXPECT_GT(ai.morrak_pressure_left, DuelV2Ai::MORRAK_PRESSURE_SECONDS - 0.1);
    EXPECT_EQ(ai.morrak_punches, 0);

    // Under pressure and too close, it dashes away instead of punching again.
    match.place(Vec2{1000, 1300}, Vec2{1200, 1300});
    // A fresh dash state, together with clearing busy and the cast, removes leftovers of the loop
    // that could keep the fighter from dashing at the decision forced below.
    match.dashes[1] = DashState{};
    morrak.busy = 0.0;
    morrak.cast_kind.clear();
    ai.decision = 0.0;  // the next decision, now
    ai.tick(match, STEP);
    EXPECT_TRUE(match.dash_in_progress(1));
    // The enemy stands at x = 1000 and the AI's fighter at 1200, so away means a positive x.
    EXPECT_GT(match.dashes[1].direction.x, 0.0) << "away from the enemy";
}

// --- movement ---

TEST(DuelV2AiTest, NearTheTopLeftCornerItNeverHeadsFurtherOut) {
    // Which way it circles can depend on the seed, so several seeds are tried. From (100, 100) a
    // negative x or y would lead towards the edge.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        DuelV2CastProbe match;
        match.start();
        match.place(Vec2{600, 500}, Vec2{100, 100});  // in casting range: it circles
        match.fighters[1].domain_lock = 1000.0;
        DuelV2Ai ai(1, seed);
        ai.tick(match, STEP);
        const Vec2 move = match.fighters[1].move;
        const Vec2 dash = match.dashes[1].direction;
        // The decision may end in a dash or in a walk, and the rule has to hold for whichever was
        // chosen. Without a dash in progress its stored direction says nothing.
        if (match.dash_in_progress(1)) {
            EXPECT_GE(dash.x, 0.0) << seed;
            EXPECT_GE(dash.y, 0.0) << seed;
        } else {
            EXPECT_GE(move.x, 0.0) << seed;
            EXPECT_GE(move.y, 0.0) << seed;
        }
    }
}

TEST(DuelV2AiTest, LowOnEnergyItWalksInAndTakesABlackFlashOfferButNotOtherwise) {
    for (const bool low : {true, false}) {
        DuelV2CastProbe match;
        match.start();
        match.place(Vec2{1000, 1300}, Vec2{1500, 1300});
        DuelFighter& f = match.fighters[1];
        // A tenth of the maximum stands for being low on energy. Both runs make the same flash
        // offer, so energy alone decides whether it is taken.
        f.energy = low ? f.max_energy * 0.1 : f.max_energy;
        f.domain_lock = 1000.0;
        f.flash_offer = true;
        DuelV2Ai ai(1);
        ai.tick(match, STEP);
        if (low) {
            EXPECT_GT(f.flash_ready, 0.0);
            // The enemy is exactly to the left, so heading straight for it gives a move of about
            // (-1, 0). A bound of -0.99 leaves almost no room for strafing.
            EXPECT_LT(f.move.x, -0.99) << "straight at the enemy";
        } else {
            EXPECT_DOUBLE_EQ(f.flash_ready, 0.0);
        }
    }
}

// --- whole duels ---

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void expect_in_bounds(const DuelV2Match& match, const std::string& when) {
    const Vec2 arena = match.arena_size();
    for (int side = 0; side < 2; ++side) {
        const DuelFighter& f = match.fighters[side];
        const std::string who = when + " side " + std::to_string(side);
        ASSERT_TRUE(std::isfinite(f.health.current_hp)) << who;
        ASSERT_GE(f.health.current_hp, 0.0) << who;
        ASSERT_LE(f.health.current_hp, f.health.max_hp) << who;
        ASSERT_TRUE(std::isfinite(f.energy)) << who;
        ASSERT_GE(f.energy, 0.0) << who;
        // Energy and the length of the move may exceed their limits by a rounding error. Health
        // and position get no such allowance and must lie within their limits exactly.
        ASSERT_LE(f.energy, f.max_energy + 1e-9) << who;
        ASSERT_TRUE(finite(f.pos) && finite(f.velocity) && finite(f.move)) << who;
        ASSERT_LE(f.move.length(), 1.0 + 1e-9) << who;
        ASSERT_GE(f.pos.x, 0.0) << who;
        ASSERT_LE(f.pos.x, arena.x) << who;
        ASSERT_GE(f.pos.y, 0.0) << who;
        ASSERT_LE(f.pos.y, arena.y) << who;
        for (const double timer :
             {f.busy, f.stun, f.burnout, f.domain_lock, f.chant_left, f.domain, f.cast_left, f.flash_ready}) {
            ASSERT_TRUE(std::isfinite(timer) && timer >= 0.0) << who;
        }
    }
}

struct DuelOutcome {
    bool ended = false;
    int winner = -1;
    double duration = 0.0;
    std::array<double, 2> hp{};
};

DuelOutcome run_duel(uint64_t seed, int difficulty, double cap) {
    // The seeds of the match and the two AIs are all different. For seed 1 they are 1, 4 and 5,
    // for seed 2 they are 2, 7 and 8, so no AI repeats the numbers of the other or of the match.
    DuelV2Match match(DuelMatch::default_roster(), Rng(seed));
    match.set_difficulty(difficulty);
    DuelV2Ai veyl_ai(0, seed * 3 + 1);
    DuelV2Ai ai(1, seed * 3 + 2);
    match.start();
    const double frame = 1.0 / 60.0;
    int frames = 0;
    // The cap ends a duel that nobody wins, and the outcome then has ended false.
    while (!match.ended && match.active_elapsed < cap) {
        // Both AIs act before the match advances, in the same order in each frame. An exact replay
        // relies on this fixed order.
        veyl_ai.tick(match, frame);
        ai.tick(match, frame);
        match.tick(frame);
        // Bounds are checked every sixth frame, ten times a second of frames, and once more in the
        // frame that ends the duel, whatever its number.
        if (++frames % 6 == 0 || match.ended) {
            expect_in_bounds(match,
                             "seed " + std::to_string(seed) + " t " + std::to_string(match.active_elapsed));
            // A fatal assertion inside expect_in_bounds returns from that helper alone. This check
            // is what stops the duel, or the same failure would be reported again and again.
            if (::testing::Test::HasFatalFailure()) {
                break;
            }
            EXPECT_TRUE(std::isfinite(veyl_ai.decision) && std::isfinite(ai.decision));
        }
    }
    return DuelOutcome{match.ended,
                       match.winner,
                       match.active_elapsed,
                       {match.fighters[0].health.current_hp, match.fighters[1].health.current_hp}};
}

TEST(DuelV2AiTest, SeededAiDuelsStayInBoundsAndReplayExactly) {
    for (const uint64_t seed : {1u, 2u, 3u}) {
        for (const int difficulty : {0, 2}) {
            const DuelOutcome first = run_duel(seed, difficulty, 180.0);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            const DuelOutcome again = run_duel(seed, difficulty, 180.0);
            // The replay is compared without tolerance, duration and health included, so any
            // source of chance outside the seeds would show up here.
            EXPECT_EQ(first.ended, again.ended);
            EXPECT_EQ(first.winner, again.winner);
            EXPECT_EQ(first.duration, again.duration);
            EXPECT_EQ(first.hp, again.hp);
            // Something happened: the AIs fought rather than stood still.
            EXPECT_TRUE(first.ended || first.hp[0] < 4200.0 || first.hp[1] < 4600.0) << seed;
        }
    }
}

}  // namespace

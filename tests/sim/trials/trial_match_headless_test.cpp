// Every trial at its first level, fought headless by two seeded AIs (one on
// the player's side), runs to its end or ten minutes of game time without a
// fault, keeps every fighter value finite and replays exactly.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "duel/v2/DuelV2Ai.h"
#include "trials/TrialCatalog.h"
#include "trials/TrialMatch.h"

namespace {

constexpr double GAME_TIME_LIMIT = 600.0;
// Slow time stretches game time; real time is capped too so a stuck slow-down cannot hang the test.
constexpr double REAL_TIME_LIMIT = 1800.0;
constexpr double FRAME = 1.0 / 60.0;

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void expect_finite(const TrialMatch& match, const std::string& who) {
    for (int side = 0; side < 2; ++side) {
        const DuelFighter& f = match.fighters[side];
        const std::string at = who + " side " + std::to_string(side);
        ASSERT_TRUE(finite(f.pos) && finite(f.velocity) && finite(f.move)) << at;
        ASSERT_TRUE(finite(f.cast_target) && finite(f.cast_direction) && finite(f.cast_origin)) << at;
        for (const double value : {f.health.current_hp, f.health.max_hp, f.energy, f.max_energy, f.busy,
                                   f.stun, f.burnout, f.cast_left, f.domain, f.chant_left, f.heal_left}) {
            ASSERT_TRUE(std::isfinite(value)) << at;
        }
    }
    ASSERT_TRUE(std::isfinite(match.blue_boost) && match.blue_boost >= 0.0) << who;
}

struct TrialRun {
    bool ended = false;
    int winner = -1;
    double elapsed = 0.0;
    std::array<double, 2> hp{};
    bool success = false;
};

TrialRun run_trial(const std::string& id, uint64_t seed) {
    TrialMatch match(DuelMatch::default_roster(), Rng(seed));
    match.configure_trial(id, 0, 0);
    DuelV2Ai veyl_ai(0, seed * 5 + 1);
    DuelV2Ai ai(1, seed * 5 + 2);
    match.start();
    int frames = 0;
    while (!match.ended && match.elapsed < GAME_TIME_LIMIT && match.active_elapsed < REAL_TIME_LIMIT) {
        veyl_ai.tick(match, FRAME);
        ai.tick(match, FRAME);
        match.tick(FRAME);
        if (++frames % 12 == 0 || match.ended) {
            expect_finite(match, id + " t " + std::to_string(match.active_elapsed));
            if (::testing::Test::HasFatalFailure()) {
                break;
            }
        }
    }
    return TrialRun{match.ended,
                    match.winner,
                    match.elapsed,
                    {match.fighters[0].health.current_hp, match.fighters[1].health.current_hp},
                    match.trial_success()};
}

}  // namespace

TEST(TrialMatchHeadlessTest, EveryTrialRunsToItsEndWithFiniteFightersAndReplaysExactly) {
    for (const TrialEntry& entry : TrialCatalog::ITEMS) {
        const std::string id(entry.id);
        const TrialRun first = run_trial(id, 17);
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << id;
        const TrialRun again = run_trial(id, 17);
        EXPECT_EQ(first.ended, again.ended) << id;
        EXPECT_EQ(first.winner, again.winner) << id;
        EXPECT_EQ(first.elapsed, again.elapsed) << id;
        EXPECT_EQ(first.hp, again.hp) << id;
        EXPECT_EQ(first.success, again.success) << id;
        // Either someone fell or the time ran out; nothing stopped the clock.
        EXPECT_TRUE(first.ended || first.elapsed >= GAME_TIME_LIMIT - 1.0) << id << " " << first.elapsed;
    }
}

// Whole meme battles run headless: every pairing reaches its end within the
// time limit with sane values, and a seed gives the same battle whatever the
// frame times, pauses or speed, because steps are fixed and every draw comes
// from the battle's own generator in step order.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "meme_brawl/MemeMatch.h"
#include "sim/meme_brawl/MemeFixture.h"

namespace {

// Rejects NaN as well as both infinities.
bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Everything the battle holds, as numbers in a fixed order.
std::vector<double> state_of(const MemeMatch& match) {
    // The accumulator is left out on purpose of comparison: it holds leftover frame time, which
    // may differ between frame drivers that have run the same steps.
    std::vector<double> state{static_cast<double>(match.steps), match.elapsed,
                              static_cast<double>(match.winner), match.ended ? 1.0 : 0.0};
    for (const MemeActor& a : match.actors) {
        state.insert(state.end(), {a.hp, a.pos.x, a.pos.y, a.velocity.x, a.velocity.y, a.contact_cd,
                                   a.skill_cooldown, a.cast_left, a.pull_left, a.knock_left, a.hit_flash,
                                   a.buff_left, a.seal_left, a.sword ? 1.0 : 0.0});
    }
    for (const MemeProjectile& p : match.projectiles) {
        state.insert(state.end(), {p.pos.x, p.pos.y, p.life});
    }
    for (const MemeSummon& s : match.summons) {
        state.insert(state.end(), {s.pos.x, s.pos.y, s.life, s.cooldown});
    }
    // Nothing is added when no drag runs, so a drag present in only one of two battles changes the
    // length or shifts the later numbers, and the vectors differ.
    if (match.drag) {
        state.insert(state.end(), {match.drag->elapsed, static_cast<double>(match.drag->ticks)});
    }
    for (const MemeEffect& e : match.effects) {
        state.insert(state.end(), {static_cast<double>(e.kind), e.pos.x, e.pos.y, e.life, e.amount});
    }
    for (const BattleSideStats& side : match.record.sides()) {
        state.insert(state.end(), {side.damage, side.taken, static_cast<double>(side.evades),
                                   static_cast<double>(side.black_flashes)});
        // Row ids are not stored, only their numbers in the map's order.
        for (const auto& [id, row] : side.skills) {
            state.insert(state.end(),
                         {row.damage, static_cast<double>(row.hits), static_cast<double>(row.casts)});
        }
    }
    // Only the number of queued sounds is compared, not which ones they are.
    state.push_back(static_cast<double>(match.sounds.size()));
    return state;
}

// A battle of the pair and seed, run to its end by the given frame driver.
template <typename Driver>
MemeMatch battle(std::array<int, 2> pick, uint64_t seed, Driver&& drive) {
    MemeMatch match(meme_test::SHIPPED);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns a match.
    EXPECT_TRUE(match.start(pick, seed));
    int frames = 0;
    // The frame cap turns a battle that never ends into a failed comparison instead of a hang.
    while (!match.ended && frames < 1000000) {
        drive(match, frames++);
    }
    return match;
}

// Six characters in ordered pairs give 36 pairings, so each pair is also played with its sides
// swapped; two seeds make 72 battles.
TEST(MemeHeadlessTest, EveryPairingReachesItsEndWithSaneValues) {
    const MemeMatch reference(meme_test::SHIPPED);
    const MemeArena& arena = reference.rules.arena;
    // The one step added leaves room for rounding when elapsed time is compared with the limit.
    const double step_limit = arena.time_limit * MemeMatch::STEPS_PER_SECOND + 1.0;
    int knockouts = 0;
    for (int first = 0; first < MemeRoster::COUNT; ++first) {
        for (int second = 0; second < MemeRoster::COUNT; ++second) {
            for (const uint64_t seed : {11ULL, 20260101ULL}) {
                MemeMatch match(meme_test::SHIPPED);
                ASSERT_TRUE(match.start({first, second}, seed));
                // One flag gathers the result of all checks and stays false once any fails, so a
                // bad battle reports a single message with its pair instead of one for each frame.
                bool sane = true;
                // The step limit also bounds the loop, so a battle that overruns fails the ended
                // check below rather than running forever.
                while (!match.ended && static_cast<double>(match.steps) <= step_limit) {
                    match.advance(1.0 / 60.0);
                    for (const MemeActor& actor : match.actors) {
                        // Checked after each frame, which is every second step at 60 frames a
                        // second. bounds() returns a position already inside unchanged, so
                        // equality means the centre is within the arena; a NaN fails it too.
                        sane = sane && finite(actor.pos) && finite(actor.velocity) &&
                               std::isfinite(actor.hp) && actor.hp >= 0.0 && actor.hp <= actor.max_hp &&
                               actor.pos == match.bounds(actor.pos);
                    }
                    for (const MemeProjectile& slash : match.projectiles) {
                        // Slashes need only be finite, since they are not required to stay inside
                        // the arena as actors and summons are.
                        sane = sane && finite(slash.pos);
                    }
                    for (const MemeSummon& summon : match.summons) {
                        sane = sane && finite(summon.pos) && summon.pos == match.bounds(summon.pos);
                    }
                }
                const std::string pair =
                    std::string(MemeRoster::KEYS[first]) + " vs " + std::string(MemeRoster::KEYS[second]);
                EXPECT_TRUE(sane) << pair;
                ASSERT_TRUE(match.ended) << pair;
                EXPECT_LE(static_cast<double>(match.steps), step_limit) << pair;
                ASSERT_TRUE(match.record.snapshot().has_value()) << pair;
                for (int side = 0; side < 2; ++side) {
                    // Nothing heals, so health lost is exactly what the other side dealt.
                    const BattleSideStats& stats = match.record.side(side);
                    const MemeActor& actor = match.actors[side];
                    // Both sides of the comparison are built from many small floating-point
                    // changes, hence the tolerance instead of exact equality.
                    EXPECT_NEAR(actor.max_hp - actor.hp, stats.taken, 1e-6) << pair;
                    EXPECT_NEAR(stats.taken, match.record.side(1 - side).damage, 1e-6) << pair;
                }
                // A draw has winner -1 and adds nothing. The bound of 36 below is half of the 72
                // battles, so more than half must end with a winner.
                knockouts += match.winner >= 0 ? 1 : 0;
            }
        }
    }
    // A lively roster: most battles are decided before the time runs out.
    EXPECT_GT(knockouts, 36);
}

TEST(MemeHeadlessTest, TheSameSeedGivesTheSameBattleWhateverTheFramesAndSpeed) {
    for (const std::array<int, 2> pick : {std::array<int, 2>{5, 5}, std::array<int, 2>{2, 3},
                                          std::array<int, 2>{0, 4}, std::array<int, 2>{1, 5}}) {
        const uint64_t seed = 977;
        // One frame here is four steps. The next driver runs one step a frame, and the one after
        // it reaches four again through 1/60 second at double speed.
        const MemeMatch coarse = battle(pick, seed, [](MemeMatch& m, int) { m.advance(1.0 / 30.0); });
        const MemeMatch fine = battle(pick, seed, [](MemeMatch& m, int) { m.advance(1.0 / 120.0); });
        const MemeMatch doubled = battle(pick, seed, [](MemeMatch& m, int) { m.advance(1.0 / 60.0, 2); });
        // The frame times have their own generator, so drawing them cannot disturb the battle's
        // draws. Its fixed seed repeats the same ragged sequence on each run.
        std::mt19937 frames(42);
        std::uniform_real_distribution<double> frame_time(0.0005, 0.4);  // stalls past the cap too
        const MemeMatch ragged = battle(pick, seed, [&](MemeMatch& m, int frame) {
            m.paused = frame % 7 == 3;  // a pause here and there
            // Frames 0 and 1 of every five run at double speed. A full quarter second then holds
            // 60 steps, so pauses, speed changes and very long frames are all mixed in one battle.
            m.advance(frame_time(frames), frame % 5 < 2 ? 2 : 1);
            m.paused = false;
        });
        const std::vector<double> expected = state_of(coarse);
        // Equality is exact, without tolerance. It also requires advance() to stop at the step
        // that ends the battle: a coarse frame may have steps left over, and running them would
        // change the state.
        EXPECT_EQ(state_of(fine), expected) << pick[0] << " vs " << pick[1];
        EXPECT_EQ(state_of(doubled), expected) << pick[0] << " vs " << pick[1];
        EXPECT_EQ(state_of(ragged), expected) << pick[0] << " vs " << pick[1];
        EXPECT_EQ(coarse.record.snapshot()->winner, ragged.record.snapshot()->winner);
    }
}

TEST(MemeHeadlessTest, OneCoarseFrameEqualsFourFineOnesStepByStep) {
    MemeMatch coarse(meme_test::SHIPPED);
    MemeMatch fine(meme_test::SHIPPED);
    coarse.start({3, 2}, 5);
    fine.start({3, 2}, 5);
    // 900 frames of 1/30 second cover up to 30 seconds, or 3600 steps. Comparing after each frame
    // pins a divergence to where it begins, which a comparison of end states cannot do.
    for (int frame = 0; frame < 900 && !coarse.ended; ++frame) {
        coarse.advance(1.0 / 30.0);
        for (int i = 0; i < 4; ++i) {
            fine.advance(1.0 / 120.0);
        }
        // Checked first, so a difference in step count is told apart from a difference in what the
        // steps did.
        ASSERT_EQ(coarse.steps, fine.steps);
        ASSERT_EQ(state_of(coarse), state_of(fine)) << "frame " << frame;
    }
}

TEST(MemeHeadlessTest, FramesAreCappedAndLeftoverTimeWaits) {
    MemeMatch match(meme_test::SHIPPED);
    match.start({0, 1}, 1);
    match.advance(1.0);  // a stall counts as a quarter second
    EXPECT_EQ(match.steps, 30);
    // The cap applies before the speed: 1.0 is cut to 0.25, doubled to 0.5, and gives 60 more
    // steps. Capping last would give only 30.
    match.advance(1.0, 2);
    EXPECT_EQ(match.steps, 90);
    // Half a step runs nothing but is kept, and the next half completes step 91.
    match.advance(0.5 / 120.0);
    EXPECT_EQ(match.steps, 90);
    match.advance(0.5 / 120.0);
    EXPECT_EQ(match.steps, 91);
    // Negative and NaN frame times must run no step.
    match.advance(-1.0);
    match.advance(std::nan(""));
    EXPECT_EQ(match.steps, 91);
}

TEST(MemeHeadlessTest, APausedBattleHoldsStillAndResumesWhereItStopped) {
    MemeMatch match(meme_test::SHIPPED);
    match.start({4, 0}, 8);
    // Runs one step and leaves half a step in the accumulator.
    match.advance(1.5 / 120.0);
    const std::vector<double> before = state_of(match);
    const double left = match.accumulator;
    match.paused = true;
    // Time passed while paused is neither run nor stored; otherwise resuming would release a burst
    // of 30 steps.
    match.advance(0.25);
    EXPECT_EQ(state_of(match), before);
    // state_of leaves the accumulator out, so it needs its own check.
    EXPECT_DOUBLE_EQ(match.accumulator, left);
    match.paused = false;
    // The half step kept from before the pause and this half make the second step.
    match.advance(0.5 / 120.0);
    EXPECT_EQ(match.steps, 2);
}

TEST(MemeHeadlessTest, StartResetsEverythingAndRefusesUnknownChoices) {
    MemeMatch match(meme_test::SHIPPED);
    // Valid choices run from 0 to 5, so 6 is the first one past the end and -1 the first one
    // below.
    EXPECT_FALSE(match.start({0, 6}, 1));
    EXPECT_FALSE(match.start({-1, 0}, 1));
    EXPECT_TRUE(match.actors.empty());
    // With no actors after a refused start, advancing must do nothing.
    match.advance(0.25);
    EXPECT_EQ(match.steps, 0);

    ASSERT_TRUE(match.start({2, 3}, 99));
    const std::vector<double> fresh = state_of(match);
    while (!match.ended) {
        match.advance(0.25, 2);
    }
    // The same object is reused after a whole battle, so health, effects, sounds or record rows
    // left behind would show up against the fresh state.
    ASSERT_TRUE(match.start({2, 3}, 99));
    EXPECT_EQ(state_of(match), fresh);
    // The first battle's end froze the record; start() has to open it again or the new battle
    // would count nothing.
    EXPECT_FALSE(match.record.frozen());
    EXPECT_EQ(match.choices, (std::array<int, 2>{2, 3}));
    for (int side = 0; side < 2; ++side) {
        const MemeActor& actor = match.actors[side];
        EXPECT_DOUBLE_EQ(actor.hp, match.character_of(side).hp);
        EXPECT_DOUBLE_EQ(actor.skill_cooldown, match.skill_of(side).initial_cooldown());
        EXPECT_NEAR(actor.velocity.length(), match.character_of(side).speed, 1e-9);
        // Start points pass through bounds(), so the expected position is the clamped one.
        EXPECT_EQ(actor.pos, match.bounds(MemeMatch::START_POINTS[side]));
    }
    // Side 0 sets off rightward, side 1 leftward, each within the spread.
    EXPECT_GT(match.actors[0].velocity.x, 0.0);
    EXPECT_LT(match.actors[1].velocity.x, 0.0);
}

}  // namespace

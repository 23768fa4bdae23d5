// How a meme battle ends: a fall or the time limit, the winner (a draw when
// both stand at the time limit, whatever their health), and the snapshot the
// recap reads, fixed from then on.
#include <gtest/gtest.h>

#include "meme_brawl/MemeMatch.h"
#include "sim/meme_brawl/MemeFixture.h"

namespace {

using meme_test::near;
using meme_test::quiet_match;
using meme_test::run_steps;
using meme_test::touch;

// quiet_match keeps the actors far apart with no skill ready, so the clock is the only thing that
// can end this battle.
TEST(MemeFinishTest, TheTimeLimitWithBothStandingIsADraw) {
    MemeMatch match = quiet_match(MemeRoster::HALF_VEYL, MemeRoster::MORRAK_BLOB);
    // A rule that favoured the healthier side would name side 0 here, so the -1 below shows that
    // health is not compared.
    match.actors[1].hp = 10.0;  // far behind, but standing
    const double limit = match.rules.arena.time_limit;
    while (!match.ended) {
        match.advance(1.0 / 60.0);
    }
    // At 120 steps a second, a limit of 60 seconds would mean 7200 steps. The tolerance of one
    // allows for rounding where elapsed time meets the limit.
    EXPECT_NEAR(static_cast<double>(match.steps), limit * 120.0, 1.0);
    EXPECT_EQ(match.winner, -1);
    ASSERT_TRUE(match.record.snapshot().has_value());
    EXPECT_EQ(match.record.snapshot()->winner, -1);
    EXPECT_DOUBLE_EQ(match.record.snapshot()->duration, match.elapsed);
    EXPECT_FALSE(match.record.snapshot()->last_hit.has_value());  // nothing was dealt
}

TEST(MemeFinishTest, AFallEndsTheBattleWithASnapshotForTheRecap) {
    MemeMatch match = quiet_match(MemeRoster::HALF_VEYL, MemeRoster::MORRAK_BLOB);
    touch(match);
    // With one point left, a single contact hit is enough, so the fall comes in the very first
    // step and the duration is exactly one STEP.
    match.actors[1].hp = 1.0;
    run_steps(match);
    ASSERT_TRUE(match.ended);
    EXPECT_EQ(match.winner, 0);
    ASSERT_TRUE(match.record.snapshot().has_value());
    const BattleSnapshot& snapshot = *match.record.snapshot();
    EXPECT_EQ(snapshot.winner, 0);
    EXPECT_EQ(snapshot.player, 0);
    EXPECT_DOUBLE_EQ(snapshot.duration, MemeMatch::STEP);
    for (int side = 0; side < 2; ++side) {
        const BattleSnapshotSide& entry = snapshot.sides[side];
        EXPECT_EQ(entry.id, match.actors[side].key);
        EXPECT_EQ(entry.name, match.character_of(side).character_name);
        EXPECT_EQ(entry.portrait, match.character_of(side).portrait);
        EXPECT_DOUBLE_EQ(entry.hp, match.actors[side].hp);
        EXPECT_DOUBLE_EQ(entry.max_hp, match.actors[side].max_hp);
        ASSERT_EQ(entry.skills.count("contact"), 1U);
        EXPECT_EQ(entry.skills.at("contact").name, "碰撞体术");
        EXPECT_EQ(entry.skills.at("contact").casts, 1);
    }
    // The record counts health actually removed, not the strength of the hit: the victim had 1.0
    // left, so 1.0 is booked as dealt by side 0 and as taken by side 1.
    EXPECT_DOUBLE_EQ(snapshot.sides[0].damage, 1.0);
    EXPECT_DOUBLE_EQ(snapshot.sides[1].taken, 1.0);
    // The fallen side's own hit of the same collision still landed, and was the last.
    ASSERT_TRUE(snapshot.last_hit.has_value());
    EXPECT_EQ(snapshot.last_hit->side, 1);
    EXPECT_EQ(snapshot.last_hit->source, "contact");

    // Nothing moves or counts any more.
    const int64_t steps = match.steps;
    // A quarter second would be 30 steps in a running battle. After the end it must run none, a
    // second finish() must change nothing, and the frozen record must ignore the extra 50, leaving
    // 1.0 rather than 51.0.
    match.advance(0.25);
    match.finish();
    match.record.record_damage(0, "contact", 50.0);
    EXPECT_EQ(match.steps, steps);
    EXPECT_DOUBLE_EQ(match.record.snapshot()->sides[0].damage, 1.0);
}

TEST(MemeFinishTest, TheSnapshotNamesEveryRowAndShowsTheSwordHolderAwakened) {
    MemeMatch match = quiet_match(MemeRoster::OSTRAND, MemeRoster::SEVRA_BLOB);
    // The sword is handed over directly, so the awakened portrait and the sword's row can be
    // checked without playing up to that point.
    match.actors[0].sword = true;
    touch(match);
    run_steps(match);
    match.finish();
    ASSERT_TRUE(match.record.snapshot().has_value());
    const BattleSnapshot& snapshot = *match.record.snapshot();
    EXPECT_EQ(snapshot.sides[0].portrait, match.character_of(0).awakened_portrait);
    EXPECT_EQ(snapshot.sides[1].portrait, match.character_of(1).portrait);
    // at() throws when the key is absent, so the row has to be recorded before finish() freezes
    // the record.
    EXPECT_EQ(snapshot.sides[0].skills.at("execution_sword").name, "裁决长刃");
    EXPECT_EQ(snapshot.winner, -1);  // both standing when it was called off
    // Goes through the whole table, which also covers rows this short battle never wrote.
    for (const auto& entry : meme_record_key::ENTRIES) {
        EXPECT_FALSE(entry.caption.empty()) << entry.id;
    }
}

TEST(MemeFinishTest, FinishDropsARunningDragWithoutAThrow) {
    MemeMatch match = quiet_match(MemeRoster::SEVRA_BLOB, MemeRoster::MORRAK_BLOB);
    near(match);
    // Undoes the far-off cooldown from quiet_match for side 0 alone, so its grab starts in the
    // next step while side 1 stays idle.
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    ASSERT_TRUE(match.drag.has_value());
    match.finish();
    EXPECT_FALSE(match.drag.has_value());
    // A throw would leave the dragged actor with a velocity, so zero shows that the drag was
    // dropped and not completed.
    EXPECT_EQ(match.actors[1].velocity, Vec2{});
    EXPECT_EQ(match.winner, -1);
}

}  // namespace

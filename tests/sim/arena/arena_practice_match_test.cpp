// The practice variant of the arena: no AI, no end, and a fallen fighter
// refilled at once with a notice; a health scale of nothing plays as 1.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "arena/ArenaPracticeMatch.h"
#include "support/ArenaFixture.h"
#include "support/ProbeQueries.h"

namespace {

// Runs the practice match through a thin subclass and checks that it keeps going whatever happens
// to the fighters. The subclass fixes the seed, resets once and opens up _check_end, so a test can
// run the end check without a hit. Each test calls configure and then start, and reads fighters,
// record and effects directly. Refills leave no mark in the healing total, so they are counted
// through their notices.
constexpr int VEYL = 0;
constexpr int DOVREN = 3;
constexpr int ILVANE = 4;
constexpr double FRAME = 1.0 / 60.0;

class Practice : public ArenaPracticeMatch {
  public:
    Practice() : ArenaPracticeMatch(ArenaFixture::table(), Rng(7), std::make_shared<const DuelV2Settings>()) {
        fix_seed(7);
        reset();
    }
    using ArenaPracticeMatch::_check_end;

    // Counts the refill notices of one side that are in the effects list now. Owner and text both
    // have to match, since other events may use the same kind.
    int refills(int side) const {
        int count = 0;
        for (const DuelEffect& e : records_of_kind(effects, "notice")) {
            count += e.owner == side && e.text == REFILL_NOTICE ? 1 : 0;
        }
        return count;
    }
};

}  // namespace

TEST(ArenaPracticeMatchTest, AHealthScaleOfNothingPlaysAsOne) {
    struct Case {
        std::optional<double> health;
        double max_hp;
    };
    // Zero, a negative number and no value at all give the table's full 4000, while 0.5 is a real
    // scale and gives 2000.
    const Case cases[] = {{0.0, 4000.0}, {-3.0, 4000.0}, {std::nullopt, 4000.0}, {0.5, 2000.0}};
    for (const Case& c : cases) {
        Practice match;
        ArenaScales scale;
        scale.health = c.health;
        match.configure({DOVREN, DOVREN}, {scale, scale});
        match.start();
        EXPECT_FALSE(match.ended);
        for (int side = 0; side < 2; ++side) {
            EXPECT_DOUBLE_EQ(match.fighters[side].health.max_hp, c.max_hp) << c.health.value_or(1.0);
            EXPECT_DOUBLE_EQ(match.fighters[side].health.current_hp, c.max_hp);
        }
    }
}

TEST(ArenaPracticeMatchTest, SideOneNeverActsOnItsOwn) {
    for (const int opponent : {VEYL, DOVREN, ILVANE}) {
        Practice match;
        match.configure({DOVREN, opponent}, {});
        match.start();
        EXPECT_FALSE(match.ai_enabled);
        const Vec2 start = match.fighters[1].pos;
        // 180 frames of 1/60 s make three seconds, and cast and dash are checked in every frame so
        // that a short action cannot slip by.
        for (int frame = 0; frame < 180; ++frame) {
            match.tick(FRAME);
            EXPECT_TRUE(match.fighters[1].cast_kind.empty()) << opponent;
            EXPECT_FALSE(match.dashes[1].in_progress()) << opponent;
        }
        EXPECT_EQ(match.fighters[1].pos, start) << opponent << " stands where it started";
        match.reset();
        EXPECT_FALSE(match.ai_enabled) << "a reset keeps the AI off";
    }
}

TEST(ArenaPracticeMatchTest, AFallenFighterIsRefilledInTheSameStepAndTheMatchGoesOn) {
    Practice match;
    match.configure({DOVREN, DOVREN}, {});
    match.start();
    for (int side = 0; side < 2; ++side) {
        DuelFighter& f = match.fighters[side];
        f.health.current_hp = 1.0;
        const double healed_before = match.record.side(side).healing;
        // The damage is far above the one health point left. The match never ticks in this loop,
        // so the refill has to happen inside the damage call itself.
        EXPECT_GT(match.damage(1 - side, "body", 1e6), 0.0);
        EXPECT_DOUBLE_EQ(f.health.current_hp, f.health.max_hp)
            << "back at full within the hit that felled it";
        EXPECT_EQ(match.refills(side), 1);
        EXPECT_DOUBLE_EQ(match.record.side(side).healing, healed_before) << "a refill is no heal";
    }
    // Both at once.
    for (DuelFighter& f : match.fighters) {
        // Writing the health directly bypasses the damage call, so nothing reacts until _check_end
        // runs. One call has to refill both sides, which takes each count from 1 to 2.
        f.health.current_hp = 0.0;
    }
    match._check_end();
    EXPECT_EQ(match.refills(0), 2);
    EXPECT_EQ(match.refills(1), 2);
    for (int frame = 0; frame < 60; ++frame) {
        match.tick(FRAME);
    }
    EXPECT_FALSE(match.ended);
    EXPECT_EQ(match.winner, -1);
    EXPECT_FALSE(match.record.frozen());
    EXPECT_TRUE(records_of_kind(match.effects, "result").empty());
}

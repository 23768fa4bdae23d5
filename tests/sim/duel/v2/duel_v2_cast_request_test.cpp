// The player's cast requests: casting at once, the one-slot queue that holds
// a request for the last moments of a recovery, and what a refused request
// leaves behind (nothing).
#include <gtest/gtest.h>

#include <string>

#include "support/DuelV2CastProbe.h"

namespace {

constexpr double STEP = DuelV2MatchProbe::STEP;

// A running match with side 0 recovering (busy, no wind-up) for `busy` seconds.
struct Recovering {
    DuelV2CastProbe match;
    explicit Recovering(double busy) {
        match.start();
        match.fighters[0].busy = busy;
    }
    DuelFighter& veyl() { return match.fighters[0]; }
};

TEST(DuelV2CastRequestTest, AFreeFighterStartsAtOnceAndPaysOnce) {
    DuelV2CastProbe match;
    match.start();
    DuelFighter& veyl = match.fighters[0];
    const double energy = veyl.energy;
    ASSERT_TRUE(match.request_cast(0, "blue", Vec2{1500, 1900}));
    EXPECT_EQ(veyl.cast_kind, "blue");
    EXPECT_FALSE(veyl.buffered_cast);
    EXPECT_DOUBLE_EQ(energy - veyl.energy, 6.0);  // 8 less the discount of 0.25
    EXPECT_DOUBLE_EQ(match.cooldown_left(0, "blue"), 1.0);

    // Winding up and releasing takes nothing more, and the cooldown runs on from the start.
    const double after_start = veyl.energy;
    const double ticked = match.tick_until_released(0);
    EXPECT_GE(veyl.energy, after_start);
    EXPECT_NEAR(match.cooldown_left(0, "blue"), 1.0 - ticked, STEP);
    EXPECT_EQ(match.blue_flights.size(), 1u);
}

TEST(DuelV2CastRequestTest, ARequestIsQueuedOnlyInTheLastMomentsOfARecovery) {
    struct Case {
        double busy;
        bool queued;
    };
    for (const Case c : {Case{0.05, true}, Case{0.12, true}, Case{0.13, false}, Case{0.4, false}}) {
        Recovering r(c.busy);
        const double energy = r.veyl().energy;
        EXPECT_EQ(r.match.request_cast(0, "red"), c.queued) << c.busy;
        EXPECT_EQ(r.veyl().buffered_cast.has_value(), c.queued) << c.busy;
        // Queued or refused, nothing has started or been paid yet.
        EXPECT_TRUE(r.veyl().cast_kind.empty()) << c.busy;
        EXPECT_DOUBLE_EQ(r.veyl().energy, energy) << c.busy;
        EXPECT_DOUBLE_EQ(r.match.cooldown_left(0, "red"), 0.0) << c.busy;
    }
}

TEST(DuelV2CastRequestTest, AQueuedCastStartsOnTheFirstStepTheFighterIsFree) {
    Recovering r(0.1);
    ASSERT_TRUE(r.match.request_cast(0, "red", Vec2{1500, 1900}));
    const double ticked = r.match.tick_until([&] { return !r.veyl().cast_kind.empty(); }, STEP, 1.0);
    EXPECT_NEAR(ticked, 0.1, STEP);
    EXPECT_EQ(r.veyl().cast_kind, "red");
    EXPECT_FALSE(r.veyl().buffered_cast);
    // It was aimed where the request aimed: along +x.
    EXPECT_NEAR(r.veyl().cast_direction.x, 1.0, 1e-9);
}

TEST(DuelV2CastRequestTest, AQueuedPunchIsPressedAndReleasedAtOnce) {
    Recovering r(0.05);
    ASSERT_TRUE(r.match.request_cast(0, "punch"));
    ASSERT_TRUE(r.veyl().buffered_cast);
    r.match.tick_until([&] { return !r.veyl().cast_kind.empty(); }, STEP, 0.2);
    EXPECT_EQ(r.veyl().cast_kind, "punch");
    EXPECT_FALSE(r.veyl().punch_held);  // the next press needs no release first
}

TEST(DuelV2CastRequestTest, OnlyACastThatWouldThenBeAllowedIsQueued) {
    struct Case {
        const char* name;
        void (*arrange)(DuelV2CastProbe&);
        bool queued;
    };
    for (const Case& c : {
             Case{"free to cast then", [](DuelV2CastProbe&) {}, true},
             Case{"cooldown ends with the recovery", [](DuelV2CastProbe& m) { m.cooldowns[0]["red"] = 0.1; },
                  true},
             Case{"cooldown outlasts the recovery", [](DuelV2CastProbe& m) { m.cooldowns[0]["red"] = 0.11; },
                  false},
             Case{"energy short of the cost", [](DuelV2CastProbe& m) { m.fighters[0].energy = 10.0; }, false},
             Case{"winding up", [](DuelV2CastProbe& m) { m.fighters[0].cast_kind = "blue"; }, false},
             Case{"stunned", [](DuelV2CastProbe& m) { m.fighters[0].stun = 0.05; }, false},
             Case{"guarding", [](DuelV2CastProbe& m) { m.fighters[0].guard = true; }, false},
             Case{"holding defence", [](DuelV2CastProbe& m) { m.fighters[0].defense_held = true; }, false},
             Case{"dashing", [](DuelV2CastProbe& m) { m.dashes[0].remaining = 0.2; }, false},
             Case{"naming a domain", [](DuelV2CastProbe& m) { m.fighters[0].chant_left = 1.0; }, false},
             Case{"not permitted (burnout)", [](DuelV2CastProbe& m) { m.fighters[0].burnout = 1.0; }, false},
         }) {
        Recovering r(0.1);
        c.arrange(r.match);
        EXPECT_EQ(r.match.can_buffer_cast(0, "red"), c.queued) << c.name;
        EXPECT_EQ(r.match.request_cast(0, "red"), c.queued) << c.name;
        EXPECT_EQ(r.veyl().buffered_cast.has_value(), c.queued) << c.name;
    }
    // A punch is queued whatever its energy, since styled punches pay when they land.
    Recovering r(0.1);
    r.veyl().energy = 0.0;
    EXPECT_TRUE(r.match.can_buffer_cast(0, "punch"));
}

TEST(DuelV2CastRequestTest, ANewerRequestReplacesTheQueuedOneAndAHitDropsIt) {
    Recovering r(0.1);
    ASSERT_TRUE(r.match.request_cast(0, "blue"));
    ASSERT_TRUE(r.match.request_cast(0, "red", Vec2{100, 100}));
    ASSERT_TRUE(r.veyl().buffered_cast);
    EXPECT_EQ(r.veyl().buffered_cast->key, "red");
    EXPECT_EQ(r.veyl().buffered_cast->aim, (Vec2{100, 100}));

    // A refused request still clears the slot: the newest press is the one that counts.
    EXPECT_FALSE(r.match.request_cast(0, "dismantle"));
    EXPECT_FALSE(r.veyl().buffered_cast);

    ASSERT_TRUE(r.match.request_cast(0, "red"));
    r.match.damage(1, "body", 50.0);
    EXPECT_FALSE(r.veyl().buffered_cast);
    r.match.tick(0.3);
    EXPECT_TRUE(r.veyl().cast_kind.empty());
    EXPECT_DOUBLE_EQ(r.match.cooldown_left(0, "red"), 0.0);
}

TEST(DuelV2CastRequestTest, TheQueueRunsInRealTimeAndLapsesUnderSlowMotionOrHitstop) {
    struct Case {
        const char* name;
        void (*slow)(DuelV2CastProbe&);
    };
    for (const Case& c : {
             // The other side naming its domain runs the match at a third of real time.
             Case{"slow motion", [](DuelV2CastProbe& m) { m.fighters[1].chant_left = 1.5; }},
             Case{"hitstop", [](DuelV2CastProbe& m) { m.hitstop = 0.2; }},
         }) {
        Recovering r(0.1);
        c.slow(r.match);
        ASSERT_TRUE(r.match.request_cast(0, "red")) << c.name;
        r.match.tick(0.5);
        EXPECT_LE(r.veyl().busy, 0.0) << c.name;
        EXPECT_FALSE(r.veyl().buffered_cast) << c.name;
        EXPECT_TRUE(r.veyl().cast_kind.empty()) << c.name;
        EXPECT_DOUBLE_EQ(r.match.cooldown_left(0, "red"), 0.0) << c.name;
    }
}

TEST(DuelV2CastRequestTest, APunchRequestAnswersWhetherAPunchStartedNow) {
    DuelV2CastProbe match;
    match.start();
    match.place(Vec2{1000, 1500}, Vec2{1200, 1500});
    EXPECT_TRUE(match.request_cast(0, "punch"));
    EXPECT_EQ(match.fighters[0].cast_kind, "punch");
    const int punch = match.fighters[0].cast_id;
    match.punch_release(0);
    // Still winding up the first: the second press starts nothing and says so.
    EXPECT_FALSE(match.request_cast(0, "punch"));
    EXPECT_EQ(match.fighters[0].cast_id, punch);
}

TEST(DuelV2CastRequestTest, ARefusedRequestPaysNothingAndStartsNoCooldown) {
    struct Case {
        const char* name;
        int side;
        const char* key;
        void (*arrange)(DuelV2CastProbe&);
    };
    for (const Case& c : {
             // Passes the technique duel's own checks, then the base start refuses it.
             Case{"guarding", 0, "blue", [](DuelV2CastProbe& m) { m.fighters[0].guard = true; }},
             Case{"short of energy", 0, "super", [](DuelV2CastProbe& m) { m.fighters[0].energy = 40.0; }},
             Case{"on cooldown", 0, "red", [](DuelV2CastProbe& m) { m.cooldowns[0]["red"] = 0.5; }},
             Case{"dashing", 1, "dismantle", [](DuelV2CastProbe& m) { m.dashes[1].remaining = 0.2; }},
             Case{"stunned", 1, "dismantle", [](DuelV2CastProbe& m) { m.fighters[1].stun = 0.3; }},
         }) {
        DuelV2CastProbe match;
        match.start();
        c.arrange(match);
        const double energy = match.fighters[c.side].energy;
        const double cooldown = match.cooldown_left(c.side, c.key);
        EXPECT_FALSE(match.request_cast(c.side, c.key)) << c.name;
        EXPECT_DOUBLE_EQ(match.fighters[c.side].energy, energy) << c.name;
        EXPECT_DOUBLE_EQ(match.cooldown_left(c.side, c.key), cooldown) << c.name;
        EXPECT_TRUE(match.fighters[c.side].cast_kind.empty()) << c.name;
    }
}

}  // namespace

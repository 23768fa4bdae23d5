// The speech fighter: the throat meter a speech fills (weighed by the
// enemy's energy), the casts it refuses, its recovery and the medicine, and
// the lock a speech hit lays on its victim with the immunity that follows.
#include <gtest/gtest.h>

#include "sim/fighters/adepts/AdeptArena.h"

namespace {

using A = AdeptArena;

constexpr double STEP = A::STEP;

TEST(WendrikThroatTest, ASpeechIsAllowedUpToTheTopOfTheMeterAndNoFurther) {
    struct Case {
        double throat;
        bool allowed;  // the stop speech adds 30 against an enemy of the same energy
    };
    for (const Case c : {Case{0.0, true}, Case{70.0, true}, Case{70.5, false}, Case{100.0, false}}) {
        A arena(A::WENDRIK, A::DUMMY);
        arena.h().throat[0] = c.throat;
        EXPECT_EQ(arena.h().permitted(arena, 0, "speech_stop"), c.allowed) << c.throat;
        EXPECT_EQ(arena.available(0, "speech_stop"), c.allowed) << c.throat;
    }
}

TEST(WendrikThroatTest, TheBurdenFollowsTheEnemysEnergyWithinItsBounds) {
    struct Case {
        double own;
        double theirs;
        double burden;  // of the stop speech, whose base burden is 30
    };
    const Case cases[] = {{200.0, 200.0, 30.0}, {200.0, 400.0, 60.0}, {200.0, 600.0, 75.0},
                          {200.0, 50.0, 15.0},  {0.0, 100.0, 75.0},   {0.0, 0.0, 15.0}};
    for (const Case& c : cases) {
        A arena(A::WENDRIK, A::DUMMY);
        arena.fighters[0].max_energy = c.own;
        arena.fighters[1].max_energy = c.theirs;
        EXPECT_DOUBLE_EQ(arena.h().speech_load(arena, 0, "speech_stop"), c.burden)
            << c.own << " v " << c.theirs;
    }
}

TEST(WendrikThroatTest, ACastFillsTheMeterWhichRecoversOnlyAfterItsDelay) {
    A arena(A::WENDRIK, A::DUMMY);
    arena.square_off(1500.0);  // out of reach: nothing holds the fight still
    ArenaAdepts& h = arena.h();
    ASSERT_TRUE(arena.cast(0, "speech_crush", arena.fighters[1].pos));
    // The burden lands as the cast starts, before its wind-up ends.
    EXPECT_DOUBLE_EQ(h.throat[0], 40.0);
    EXPECT_DOUBLE_EQ(h.throat_delay[0], 2.5);
    arena.run(2.5 - STEP);
    EXPECT_DOUBLE_EQ(h.throat[0], 40.0);
    arena.run(1.0 + STEP);
    EXPECT_NEAR(h.throat[0], 32.0, 8.0 * 2.0 * STEP);
    arena.run(10.0);
    EXPECT_EQ(h.throat[0], 0.0);
}

TEST(WendrikThroatTest, TheMedicineNeedsABurdenAndClearsItsReliefOfIt) {
    struct Case {
        double throat;
        bool allowed;
        double after;
    };
    for (const Case c : {Case{0.0, false, 0.0}, Case{80.0, true, 25.0}, Case{30.0, true, 0.0}}) {
        A arena(A::WENDRIK, A::DUMMY);
        arena.h().throat[0] = c.throat;
        arena.h().throat_delay[0] = 5.0;  // no recovery meanwhile
        EXPECT_EQ(arena.available(0, "throat_medicine"), c.allowed) << c.throat;
        if (c.allowed) {
            ASSERT_TRUE(arena.cast_at_enemy(0, "throat_medicine"));
            EXPECT_DOUBLE_EQ(arena.h().throat[0], c.after) << c.throat;
        }
    }
}

TEST(WendrikLockTest, ASpeechHitLocksItsVictimAndGuardHalvesTheLock) {
    struct Case {
        const char* key;
        bool guarding;
        double lock;
    };
    const Case cases[] = {{"speech_stop", false, 0.9},
                          {"speech_stop", true, 0.45},
                          {"speech_blast", false, 0.4},
                          {"speech_crush", true, 0.3}};
    for (const Case& c : cases) {
        A arena(A::WENDRIK, A::DUMMY);
        arena.square_off(400.0);
        if (c.guarding) {
            arena.defense_press(1);
            arena.run(0.4);
            ASSERT_TRUE(arena.fighters[1].guard);
        }
        ASSERT_TRUE(arena.cast(0, c.key, arena.fighters[1].pos));
        const double health = arena.health(1);
        arena.tick_until([&] { return arena.health(1) < health; }, STEP, 1.0);
        SCOPED_TRACE(testing::Message() << c.key << (c.guarding ? " guarding" : ""));
        ASSERT_LT(arena.health(1), health);
        // Both were counted down once already, in the step the speech landed.
        EXPECT_NEAR(arena.fighters[1].stun, c.lock - STEP, 1e-9);
        EXPECT_NEAR(arena.h().speech_immunity[1], 2.5 + c.lock - STEP, 1e-9);
        const std::vector<DuelEffect> locks = arena.effects_of("specialist_speech_lock");
        ASSERT_EQ(locks.size(), 1u);
        EXPECT_DOUBLE_EQ(locks[0].life, c.lock);
    }
}

TEST(WendrikLockTest, ASecondSpeechWithinTheImmunityHurtsButLocksNothingMore) {
    A arena(A::WENDRIK, A::DUMMY);
    arena.square_off(400.0);
    ASSERT_TRUE(arena.cast_at_enemy(0, "speech_stop"));
    const double immunity = arena.h().speech_immunity[1];
    ASSERT_GT(immunity, 0.0);
    arena.fighters[1].stun = 0.0;
    const double health = arena.health(1);
    EXPECT_GT(arena.damage(0, "speech_crush", 50.0, 0.0), 0.0);
    EXPECT_LT(arena.health(1), health);
    EXPECT_EQ(arena.fighters[1].stun, 0.0);
    EXPECT_EQ(arena.h().speech_immunity[1], immunity);
    EXPECT_EQ(arena.effects_of("specialist_speech_resist").size(), 1u);
}

TEST(WendrikLockTest, ASpeechThatDealsNothingLocksNothing) {
    A arena(A::WENDRIK, A::DUMMY);
    arena.square_off(1500.0);  // beyond every speech's reach
    ASSERT_TRUE(arena.cast_at_enemy(0, "speech_stop"));
    EXPECT_EQ(arena.health(1), A::HEALTH);
    EXPECT_EQ(arena.fighters[1].stun, 0.0);
    EXPECT_EQ(arena.h().speech_immunity[1], 0.0);
}

}  // namespace

// The slot-machine fighter's jackpot: what its start clears, the healing by a
// ratio per second with only the time still left healing in its last step,
// its free energy, and what its end leaves ready.
#include <functional>

#include <gtest/gtest.h>

#include "sim/fighters/slot_machine/JaxtelFixture.h"

namespace {

// Drives the jackpot of side 0 directly on the Jaxtel module: a test takes a match from the
// fixture, writes the clocks, health and energy it needs, and then calls the module's tick or
// start_jackpot instead of running a whole match. The results are read back from three places that
// must agree: the module's own clock, the fighter and cooldowns it changes, and the match record.
// State is written after the match is built and before the call, since the call acts on what it
// finds.
constexpr double STEP = ArenaMatchProbe::STEP;

TEST(JaxtelJackpotTest, TheLastStepHealsOnlyTheTimeLeftEndsTheJackpotAndLeavesTheDomainReady) {
    ArenaMatchProbe match = JaxtelFixture::match();
    Jaxtel& slot = *match.jaxtel();
    DuelFighter& f = match.fighters[0];
    f.health.current_hp = 1000.0;
    // Shorter than one step: 120 steps make one second in the next test, so a step is about 0.0083
    // s. Healing for the whole step would give about twice the expected amount.
    constexpr double LEFT = 0.004;
    slot.jackpot[0] = LEFT;
    // Writing the clock by hand bypasses start_jackpot, so the record is switched on here too;
    // otherwise its being off afterwards would prove nothing.
    match.record.jaxtel_jackpot(0, true);
    // These three values are far longer than one step, so finding them at zero means the end
    // cleared them and not that they ran out.
    match.cooldowns[0]["domain"] = 15.0;
    f.burnout = 2.0;
    f.domain_lock = 1.0;

    slot.tick(match, STEP);
    EXPECT_NEAR(f.health.current_hp, 1000.0 + JaxtelFixture::MAX_HEALTH * JaxtelFixture::HEAL_RATIO * LEFT,
                1e-9);
    EXPECT_DOUBLE_EQ(slot.jackpot[0], 0.0);
    EXPECT_FALSE(slot.in_jackpot(0));
    EXPECT_FALSE(match.record.jaxtel_active()[0]);
    EXPECT_DOUBLE_EQ(f.energy, f.max_energy);
    EXPECT_DOUBLE_EQ(f.burnout, 0.0);
    EXPECT_DOUBLE_EQ(f.domain_lock, 0.0);
    EXPECT_DOUBLE_EQ(match.cooldowns[0]["domain"], 0.0);
    EXPECT_TRUE(match.available(0, "domain"));
}

TEST(JaxtelJackpotTest, TheJackpotHealsARatioOfMaximumHealthPerSecondAndKeepsEnergyFull) {
    ArenaMatchProbe match = JaxtelFixture::match();
    Jaxtel& slot = *match.jaxtel();
    DuelFighter& f = match.fighters[0];
    f.health.current_hp = 1000.0;
    slot.jackpot[0] = JaxtelFixture::JACKPOT;
    for (int i = 0; i < 120; ++i) {
        // Emptied before each step, so that the refill has to happen in every one of them and not
        // just at the start.
        f.energy = 0.0;
        slot.tick(match, STEP);
        EXPECT_DOUBLE_EQ(f.energy, f.max_energy);
    }
    // The tolerance is wider than in the single-step test because 120 small additions gather
    // rounding.
    EXPECT_NEAR(f.health.current_hp, 1000.0 + JaxtelFixture::MAX_HEALTH * JaxtelFixture::HEAL_RATIO, 1e-6);
    EXPECT_NEAR(slot.jackpot[0], JaxtelFixture::JACKPOT - 1.0, 1e-9);
}

TEST(JaxtelJackpotTest, AStartClearsTheDomainTheClashAndTheBurnoutAndIsRefusedWhenItCannotStart) {
    struct Case {
        const char* name;
        std::function<void(ArenaMatchProbe&)> setup;
        bool starts;
    };
    const Case cases[] = {
        {"a standing fighter", [](ArenaMatchProbe&) {}, true},
        {"already in jackpot", [](ArenaMatchProbe& m) { m.jaxtel()->jackpot[0] = 1.0; }, false},
        {"fallen", [](ArenaMatchProbe& m) { m.fighters[0].health.current_hp = 0.0; }, false},
    };
    for (const Case& c : cases) {
        ArenaMatchProbe match = JaxtelFixture::match();
        Jaxtel& slot = *match.jaxtel();
        JaxtelFixture::open_round(match);
        // An open round and a clash are both present before the start, so that a successful start
        // has something to clear and a refused one something to leave alone.
        match.clash = DomainClash{};
        DuelFighter& f = match.fighters[0];
        f.burnout = 3.0;
        f.energy = 1.0;
        // Runs after the shared state is laid down, so a case can override it.
        c.setup(match);
        // Read after the setup: for the fighter already in jackpot it is 1.0, which shows that a
        // second start does not extend the clock.
        const double before = slot.jackpot[0];
        slot.start_jackpot(match, 0);
        if (!c.starts) {
            EXPECT_DOUBLE_EQ(slot.jackpot[0], before) << c.name;
            EXPECT_TRUE(slot.round_active[0]) << c.name;
            EXPECT_TRUE(match.clash) << c.name;
            continue;
        }
        EXPECT_DOUBLE_EQ(slot.jackpot[0], JaxtelFixture::JACKPOT) << c.name;
        EXPECT_FALSE(slot.round_active[0]) << c.name;
        EXPECT_DOUBLE_EQ(f.domain, 0.0) << c.name;
        EXPECT_EQ(f.domain_kind, "") << c.name;
        EXPECT_FALSE(match.clash) << c.name;
        EXPECT_DOUBLE_EQ(f.burnout, 0.0) << c.name;
        EXPECT_DOUBLE_EQ(f.energy, f.max_energy) << c.name;
        EXPECT_TRUE(match.record.jaxtel_active()[0]) << c.name;
        const std::vector<DuelEffect> shown = match.effects_of("jaxtel_jackpot");
        // Guards the indexing below; a failure here leaves the whole test, not just this case.
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_DOUBLE_EQ(shown[0].life, Jaxtel::JACKPOT_FX_LIFE) << c.name;
        EXPECT_DOUBLE_EQ(shown[0].radius, Jaxtel::JACKPOT_FX_RADIUS) << c.name;
    }
}

TEST(JaxtelJackpotTest, AJackpotOfNoLengthIsOverAtOnce) {
    CombatantDefinition brief = JaxtelFixture::definition();
    // The length has to be changed in the definition before the match is built from it.
    brief.passive_parameters.set_number("jackpot_seconds", 0.0);
    ArenaMatchProbe match = JaxtelFixture::match(brief);
    Jaxtel& slot = *match.jaxtel();
    match.cooldowns[0]["domain"] = 10.0;
    slot.start_jackpot(match, 0);
    // No tick has run: start_jackpot itself goes through the ending, which also takes the domain's
    // cooldown from 10 to 0.
    EXPECT_FALSE(slot.in_jackpot(0));
    EXPECT_FALSE(match.record.jaxtel_active()[0]);
    EXPECT_DOUBLE_EQ(match.cooldowns[0]["domain"], 0.0);
}

}  // namespace

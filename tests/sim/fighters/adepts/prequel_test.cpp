// The prequel companion fighter: its guardian set up from the health scale,
// the speech copied from the speech fighter, what the attached guardian takes
// of a hit and blocks, sending it out and calling it back with its health
// kept, its end, the beam it charges and strengthens, its bonus claw, the
// copied speech's lock, and a fighter set up without a guardian.
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "fighters/adepts/LiorenPrequel.h"
#include "sim/fighters/adepts/CompanionArena.h"

namespace {

using A = AdeptArena;
using C = CompanionArena;
using P = LiorenPrequel;

constexpr double STEP = A::STEP;

// The prequel fighter on side 0 facing the idle dummy `gap` away.
class PrequelArena : public A {
  public:
    // The roster defaults to the unchanged fixture table; a test passes its own, made by with(),
    // to force a chance or take a number away. The fighters are placed here, so every test starts
    // from a known distance.
    explicit PrequelArena(double gap = 750.0, std::shared_ptr<const Definitions> roster = C::table())
        : A(A::PREQUEL, A::DUMMY, std::move(roster)) {
        square_off(gap);
    }
    // Hands out the live state of the running match, so what a test writes through it, such as a
    // cleared wait, counts from the next step on.
    P& prequel() { return h().prequel; }
    // Casts the key and lets the fighter act again at once afterwards.
    void use(const std::string& key) {
        // A failed ASSERT leaves only this function: the fighter is then not made ready, and the
        // calling test carries on with its next line.
        ASSERT_TRUE(cast_at_enemy(0, key)) << key;
        ready(0);
    }
};

// The prequel fighter with one passive number changed.
std::shared_ptr<const ArenaMatch::Definitions> with(const std::string& name, double value) {
    // The lambdas hold name and value by reference, so the edit has to run before with() returns.
    return C::table([&](ArenaMatch::Definitions& roster) {
        C::edit(roster, A::PREQUEL,
                [&](CombatantDefinition& d) { d.passive_parameters.set_number(name, value); });
    });
}

TEST(PrequelTest, TheGuardianStartsAttachedWithHealthByTheScaleAndTheChosenSpeechIsCopied) {
    // An empty health or choice leaves that scale unset, which is a different input from 1.0 or a
    // named speech.
    struct Case {
        const char* name;
        std::optional<double> health;
        std::optional<std::string> choice;
        std::string speech;
    };
    const Case cases[] = {
        {"nothing chosen", std::nullopt, std::nullopt, "speech_stop"},
        {"the crushing speech at half health", 0.5, "speech_crush", "speech_crush"},
        {"the blast", 2.0, "speech_blast", "speech_blast"},
        {"a speech it cannot copy", 1.0, "fireball", "speech_stop"},
    };
    for (const Case& c : cases) {
        // A bare match probe is used because the scales go in with pick(), while PrequelArena's
        // constructor takes only a gap and a roster.
        ArenaMatchProbe match(C::table());
        ArenaScales scale;
        scale.health = c.health;
        scale.prequel_speech = c.choice;
        match.pick(A::PREQUEL, A::DUMMY, {scale, ArenaScales{}});
        const P& prequel = match.specialists()->prequel;
        // An unset scale counts as 1, so 0.5 expects half the guardian's health and 2.0 twice.
        // Current and maximum health are both scaled: the guardian starts unhurt in each case.
        const double health = C::GUARDIAN_HEALTH * c.health.value_or(1.0);
        EXPECT_DOUBLE_EQ(prequel.max_hp[0], health) << c.name;
        EXPECT_DOUBLE_EQ(prequel.hp[0], health) << c.name;
        EXPECT_TRUE(prequel.attached(0)) << c.name;
        // Must stop the test on failure, since the lines below read through the speech.
        ASSERT_TRUE(prequel.speech[0]) << c.name;
        EXPECT_EQ(prequel.speech[0]->id, c.speech) << c.name;
        EXPECT_EQ(prequel.speech[0]->display_name, "复制·招式·" + c.speech) << c.name;
        EXPECT_DOUBLE_EQ(prequel.speech[0]->cooldown, C::SPEECH_COOLDOWN) << c.name;
        // The match finds the copy as the fighter's own technique and button.
        ASSERT_NE(match.skill_data(0, c.speech), nullptr) << c.name;
        EXPECT_EQ(match.skill_data(0, c.speech)->display_name, prequel.speech[0]->display_name) << c.name;
        EXPECT_EQ(match.buttons(0)[2].key, c.speech) << c.name;
        // Picks a speech that was not copied: speech_blast when the copy is speech_stop, otherwise
        // speech_stop. Looking it up must find nothing, so the copy does not bring the other
        // speech along.
        const std::string other = c.speech == "speech_stop" ? "speech_blast" : "speech_stop";
        EXPECT_EQ(match.skill_data(0, other), nullptr) << c.name;
    }
}

TEST(PrequelTest, TheAttachedGuardianAbsorbsHitsUpToItsHealthAndSpillsTheRestOntoHealth) {
    PrequelArena arena;
    P& prequel = arena.prequel();
    const double first = arena.apply_health_damage(0, 300.0);
    EXPECT_DOUBLE_EQ(first, 300.0);  // what the guardian took counts as dealt
    EXPECT_DOUBLE_EQ(prequel.hp[0], C::GUARDIAN_HEALTH - 300.0);
    EXPECT_DOUBLE_EQ(arena.health(0), A::HEALTH);
    // The guardian has 700 of its 1000 left, so it takes 700 of this hit and 300 reach the
    // fighter. The returned 1000 is the sum of both shares.
    const double second = arena.apply_health_damage(0, 1000.0);
    EXPECT_DOUBLE_EQ(second, 1000.0);
    EXPECT_DOUBLE_EQ(prequel.hp[0], 0.0);
    EXPECT_DOUBLE_EQ(arena.health(0), A::HEALTH - 300.0);
    EXPECT_FALSE(prequel.attached(0));
    // With the guardian at zero nothing is absorbed: the whole 100 joins the 300 spilled before,
    // which makes 400.
    arena.apply_health_damage(0, 100.0);
    EXPECT_DOUBLE_EQ(arena.health(0), A::HEALTH - 400.0);
}

TEST(PrequelTest, ABlockTakesItsShareOffTheHitBeforeTheGuardianAbsorbsIt) {
    // A chance of 1 makes the block certain, so the result does not hang on a random roll.
    PrequelArena arena(750.0, with("block_chance", 1.0));
    const int since = arena.event_serial;
    // Unlike the share the guardian absorbs, the blocked share is missing from the returned damage
    // as well.
    EXPECT_DOUBLE_EQ(arena.apply_health_damage(0, 500.0), 500.0 * (1.0 - C::BLOCK_REDUCTION));
    EXPECT_DOUBLE_EQ(arena.prequel().hp[0], C::GUARDIAN_HEALTH - 500.0 * (1.0 - C::BLOCK_REDUCTION));
    EXPECT_EQ(arena.posted_since(since, "specialist_sevra_block"), 1u);
}

TEST(PrequelTest, SentOutTheGuardianFollowsWithItsHealthAndCalledBackKeepsWhatItHasLeft) {
    PrequelArena arena;
    P& prequel = arena.prequel();
    // Wounded first, so that health carried over can be told from a guardian sent out fresh at its
    // maximum.
    arena.apply_health_damage(0, 200.0);
    EXPECT_TRUE(arena.available(0, "prequel_follow"));
    EXPECT_FALSE(arena.available(0, "prequel_guard"));
    arena.use("prequel_follow");
    ASSERT_TRUE(arena.h().sevras[0]);
    const CompanionUnit& unit = *arena.h().sevras[0];
    EXPECT_DOUBLE_EQ(unit.hp, C::GUARDIAN_HEALTH - 200.0);
    EXPECT_DOUBLE_EQ(unit.max_hp, C::GUARDIAN_HEALTH);
    EXPECT_EQ(unit.life, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(prequel.attached(0));
    EXPECT_FALSE(arena.available(0, "prequel_follow"));
    EXPECT_TRUE(arena.available(0, "prequel_guard"));
    // Follow and guard share one cooldown.
    EXPECT_EQ(arena.cooldown_key(0, "prequel_guard"), "prequel_switch");

    // Hits on the fighter now go straight to health; the unit's wounds are the guardian's.
    const double before = arena.health(0);
    arena.apply_health_damage(0, 150.0);
    EXPECT_DOUBLE_EQ(arena.health(0), before - 150.0);
    // The unit's health is changed directly, and the step after it carries the loss back to the
    // fighter's record: 200 lost while attached and 100 outside make 300.
    arena.h().sevras[0]->hp -= 100.0;
    arena.run(STEP);
    EXPECT_DOUBLE_EQ(prequel.hp[0], C::GUARDIAN_HEALTH - 300.0);

    const int since = arena.event_serial;
    // This works straight after the follow only because use() made the fighter ready again; the
    // shared cooldown would otherwise stand in the way.
    arena.use("prequel_guard");
    EXPECT_FALSE(arena.h().sevras[0]);
    EXPECT_EQ(arena.posted_since(since, "specialist_sevra_end"), 0u);  // taken back, not ended
    EXPECT_TRUE(prequel.attached(0));
    EXPECT_DOUBLE_EQ(prequel.hp[0], C::GUARDIAN_HEALTH - 300.0);
    arena.use("prequel_follow");
    ASSERT_TRUE(arena.h().sevras[0]);
    EXPECT_DOUBLE_EQ(arena.h().sevras[0]->hp, C::GUARDIAN_HEALTH - 300.0);
}

TEST(PrequelTest, AGuardianStruckDownIsGoneForGoodAndTheBeamFiresNarrowerAndWeaker) {
    PrequelArena arena(500.0);
    P& prequel = arena.prequel();
    arena.use("prequel_follow");
    // Setting the health to zero removes nothing by itself; the next step finds the fallen unit,
    // takes it away and writes the zero back to the fighter's record.
    arena.h().sevras[0]->hp = 0.0;
    arena.run(STEP);
    EXPECT_FALSE(arena.h().sevras[0]);
    EXPECT_DOUBLE_EQ(prequel.hp[0], 0.0);
    EXPECT_FALSE(arena.available(0, "prequel_follow"));
    EXPECT_FALSE(arena.available(0, "prequel_guard"));

    const double before = arena.health(1);
    const int since = arena.event_serial;
    arena.use("prequel_love");
    EXPECT_NEAR(before - arena.health(1), C::BEAM_DAMAGE * C::SOLO_SCALE, 1e-6);
    EXPECT_EQ(arena.posted_since(since, "specialist_sevra_partial"), 0u);
    bool narrow = false;
    for (const DuelEffect& e : arena.effects) {
        // Only effects newer than the cast count. The width is a product of doubles, hence the
        // small tolerance instead of an exact match.
        narrow = narrow || (e.kind == "specialist_sevra_beam" && e.id > since &&
                            std::abs(e.radius - C::LOVE_WIDTH * P::SOLO_WIDTH) < 1e-9);
    }
    EXPECT_TRUE(narrow);
}

TEST(PrequelTest, TheBeamChargesFasterWhileTheGuardianIsAttachedAndHitsInFull) {
    struct Case {
        const char* name;
        bool follow;
        double windup;
    };
    const Case cases[] = {
        {"attached", false, C::GUARD_CHARGE},
        {"following", true, C::LOVE_WINDUP},
    };
    for (const Case& c : cases) {
        PrequelArena arena(1000.0);  // beyond the guardian's leash
        if (c.follow) {
            arena.use("prequel_follow");
        }
        const double before = arena.health(1);
        const int since = arena.event_serial;
        const double cast_at = arena.elapsed;
        // Plain cast() is used because the full wind-up must still be there to read;
        // cast_at_enemy() would run on past it.
        ASSERT_TRUE(arena.cast(0, "prequel_love", arena.fighters[1].pos)) << c.name;
        EXPECT_DOUBLE_EQ(arena.fighters[0].cast_left, c.windup) << c.name;
        EXPECT_DOUBLE_EQ(arena.fighters[0].busy, c.windup + C::LOVE_RECOVERY) << c.name;
        arena.tick_until([&] { return arena.health(1) < before; }, STEP, 3.0);
        // The hit is noticed only at the end of a step, so the measured time may be off by a step
        // or two.
        EXPECT_NEAR(arena.elapsed - cast_at, c.windup, 2.0 * STEP) << c.name;
        EXPECT_NEAR(before - arena.health(1), C::BEAM_DAMAGE, 1e-6) << c.name;
        // The guardian still standing shows behind the fighter as it fires.
        EXPECT_EQ(arena.posted_since(since, "specialist_sevra_partial"), 1u) << c.name;
    }
}

TEST(PrequelTest, TheAttachedGuardianAddsABonusClawToAPunchOncePerItsCooldown) {
    PrequelArena arena(150.0, with("bonus_chance", 1.0));
    // Returns how many claws one punch brought. ready() must leave bonus_wait alone: with the
    // chance at 1, the second punch expects no claw only because that wait is still running.
    const auto punch = [&] {
        arena.ready(0);
        const double before = arena.health(1);
        const int since = arena.event_serial;
        EXPECT_TRUE(arena.cast_at_enemy(0, "punch"));
        arena.tick_until([&] { return arena.health(1) < before; }, STEP, 1.0);
        // One more step, so that a claw following the punch's landing is counted too.
        arena.run(STEP);
        return arena.posted_since(since, "specialist_sevra_claw");
    };
    const double before = arena.health(1);
    EXPECT_EQ(punch(), 1u);
    // The wait has been counting down since the claw, so a few steps may already be gone from it.
    EXPECT_NEAR(arena.prequel().bonus_wait[0], C::BONUS_COOLDOWN, 3.0 * STEP);
    const double punched = A::ATTACK;
    EXPECT_NEAR(before - arena.health(1), punched + C::BONUS_DAMAGE, 1e-6);
    EXPECT_EQ(punch(), 0u);  // still cooling down
    // With the wait cleared and the chance still 1, guarding is the one condition left that can
    // hold the third claw back.
    arena.prequel().bonus_wait[0] = 0.0;
    arena.prequel().guarding[0] = false;
    EXPECT_EQ(punch(), 0u);  // only the attached guardian claws this way
}

TEST(PrequelTest, TheCopiedSpeechLocksByTheSpeechFightersNumbersWithItsOwnCooldownAndNoBurden) {
    PrequelArena arena(400.0);
    ASSERT_TRUE(arena.cast_at_enemy(0, "speech_stop"));
    ASSERT_LT(arena.health(1), A::HEALTH);
    // The lock and the immunity after it are the speech fighter's, counted down once in the landing step.
    constexpr double STOP = 0.9;
    // The immunity outlasts the lock instead of running alongside it: 2.5 + 0.9 gives 3.4 s, less
    // the step already counted.
    constexpr double IMMUNITY = 2.5;
    EXPECT_NEAR(arena.fighters[1].stun, STOP - STEP, 1e-9);
    EXPECT_NEAR(arena.h().speech_immunity[1], IMMUNITY + STOP - STEP, 1e-9);
    // The speech fighter's throat meter stays empty, so the copy is not limited by it.
    EXPECT_DOUBLE_EQ(arena.h().throat[0], 0.0);
    // Its own cooldown, begun at the cast, not the speech fighter's 6 s.
    EXPECT_LE(arena.cooldown_left(0, "speech_stop"), C::SPEECH_COOLDOWN);
    // Some of the cooldown has run off during the cast, so it is held between two bounds and not
    // compared exactly.
    EXPECT_GT(arena.cooldown_left(0, "speech_stop"), 6.0);
}

TEST(PrequelTest, WithoutGuardianHealthItFightsAloneFromTheStart) {
    // Zero guardian health is the setting for no guardian at all: the maximum is zero too, and
    // neither switch key is offered.
    PrequelArena arena(500.0, with("sevra_health", 0.0));
    P& prequel = arena.prequel();
    EXPECT_DOUBLE_EQ(prequel.max_hp[0], 0.0);
    EXPECT_FALSE(prequel.attached(0));
    EXPECT_FALSE(arena.available(0, "prequel_follow"));
    EXPECT_FALSE(arena.available(0, "prequel_guard"));
    arena.apply_health_damage(0, 100.0);
    EXPECT_DOUBLE_EQ(arena.health(0), A::HEALTH - 100.0);
    const double before = arena.health(1);
    ASSERT_TRUE(arena.cast(0, "prequel_love", arena.fighters[1].pos));
    // The shorter charge belongs to an attached guardian, so without one the wind-up is the same
    // as when it is away following.
    EXPECT_DOUBLE_EQ(arena.fighters[0].cast_left, C::LOVE_WINDUP);
    // Waits for the release and not for a loss of health, so a beam that misses still ends the
    // loop and fails the check below.
    arena.tick_until([&] { return arena.fighters[0].cast_kind.empty(); }, STEP, 3.0);
    EXPECT_NEAR(before - arena.health(1), C::BEAM_DAMAGE * C::SOLO_SCALE, 1e-6);
}

}  // namespace

// The three-core fighter: the core switches it may make, the charge's own
// cooldown in each form, the energy a core drains, the gorilla and sister
// cores' factors, the carrying charge, and the revival on a spare core, once
// per core.
#include <algorithm>

#include <gtest/gtest.h>

#include "arena/ArenaPracticeMatch.h"
#include "fighters/adepts/BrumlRules.h"
#include "sim/fighters/adepts/AdeptArena.h"

namespace {

using A = AdeptArena;
using B = BrumlRules;

constexpr double STEP = A::STEP;

// A fighter that makes no energy of its own, so a drain shows as it is.
class CoreArena : public A {
  public:
    // Energy regeneration is zeroed before any test runs, so a change in energy comes from a
    // cast's price or a core's drain alone. The drain tests below rely on this for their exact
    // sums.
    explicit CoreArena(int opponent = A::DUMMY) : A(A::BRUML, opponent) {
        fighters[0].definition.energy_regen = 0.0;
        square_off(300.0);
    }
    // The blow goes through the ordinary damage path, so a revival happens just as it would in a
    // fight. Ten times the current health outweighs a reducing factor such as the sister core's
    // 0.7, and the added 1000 keeps the blow large when little health is left.
    void fell() { damage(1, "body", fighters[0].health.current_hp * 10.0 + 1000.0, 0.0); }
};

// The form key leads to the gorilla core and the brace key to the sister core, but pressed in its
// own form each leads back to the plain core, as the roar does. So in gorilla form without the
// plain core, both the form key and the roar are refused while the brace stays open.
TEST(BrumlCoreTest, EachSwitchNeedsItsCoreAndTheWayBackNeedsThePlainOne) {
    struct Case {
        int form;
        // Indexed by form: plain, gorilla, sister. True means that core is still whole.
        std::array<bool, 3> cores;
        bool roar;
        bool gorilla;
        bool sister;
    };
    const Case cases[] = {
        {B::PLAIN, {true, true, true}, false, true, true},
        {B::GORILLA, {true, true, true}, true, true, true},
        {B::SISTER, {true, true, true}, true, true, true},
        // Without the plain core there is no way back, but the other spare core can still be taken.
        {B::GORILLA, {false, true, true}, false, false, true},
        {B::SISTER, {false, true, true}, false, true, false},
        {B::PLAIN, {true, false, true}, false, false, true},
        {B::SISTER, {true, true, false}, true, true, false},
    };
    for (const Case& c : cases) {
        CoreArena arena;
        arena.h().form[0] = c.form;
        arena.h().cores[0] = c.cores;
        SCOPED_TRACE(testing::Message()
                     << "form " << c.form << " cores " << c.cores[0] << c.cores[1] << c.cores[2]);
        EXPECT_EQ(arena.available(0, "bruml_roar"), c.roar);
        EXPECT_EQ(arena.available(0, "bruml_form"), c.gorilla);
        EXPECT_EQ(arena.available(0, "bruml_brace"), c.sister);
    }
}

TEST(BrumlCoreTest, TheSwitchesSetTheirFormsAndTheWayBackIsFree) {
    CoreArena arena;
    ArenaAdepts& h = arena.h();
    ASSERT_TRUE(arena.cast_at_enemy(0, "bruml_form"));
    EXPECT_EQ(h.form[0], B::GORILLA);
    arena.ready(0);
    ASSERT_TRUE(arena.cast_at_enemy(0, "bruml_brace"));  // one spare core for the other
    EXPECT_EQ(h.form[0], B::SISTER);
    arena.ready(0);
    // Read only after the earlier switches are paid for, so the comparison below covers the way
    // back alone.
    const double energy = arena.fighters[0].energy;
    // The price depends on the current form: in sister form the brace is the way back and costs
    // nothing.
    EXPECT_EQ(arena.cost(0, "bruml_brace"), 0.0);
    ASSERT_TRUE(arena.cast_at_enemy(0, "bruml_brace"));
    EXPECT_EQ(h.form[0], B::PLAIN);
    EXPECT_NEAR(arena.fighters[0].energy, energy,
                3.0 * 0.2);  // only the sister core's drain while it wound up
    arena.ready(0);
    ASSERT_TRUE(arena.cast_at_enemy(0, "bruml_form"));
    arena.ready(0);
    ASSERT_TRUE(arena.cast_at_enemy(0, "bruml_roar"));
    EXPECT_EQ(h.form[0], B::PLAIN);
}

// The cooldown is stored under a key that ends in the form's number, so a charge made in one form
// leaves the other two ready. Only what would block the next cast is reset between rounds; the
// cooldowns stay, because the second loop needs all three.
TEST(BrumlChargeTest, EachFormKeepsItsOwnChargeCooldown) {
    CoreArena arena;
    ArenaAdepts& h = arena.h();
    for (const int form : {B::PLAIN, B::GORILLA, B::SISTER}) {
        h.form[0] = form;
        arena.fighters[0].busy = 0.0;
        arena.fighters[0].energy = arena.fighters[0].max_energy;
        h.moves[0].reset();
        const std::string own = "bruml_charge_" + std::to_string(form);
        SCOPED_TRACE(own);
        EXPECT_EQ(arena.cooldown_key(0, "bruml_charge"), own);
        ASSERT_TRUE(arena.available(0, "bruml_charge"));
        ASSERT_TRUE(arena.cast(0, "bruml_charge", arena.fighters[1].pos));
        // No time runs after the cast, so the full 3.5 is still there and can be compared exactly.
        EXPECT_DOUBLE_EQ(arena.cooldowns[0][own], 3.5);
        // Nothing may be stored under the plain key name, or one form's charge could be mistaken
        // for a cooldown shared by all.
        EXPECT_EQ(arena.cooldowns[0].count("bruml_charge"), 0u);
        // The wind-up is dropped by hand, since this test never runs the clock to finish it.
        arena.fighters[0].cast_kind.clear();
    }
    // Each form finds its own charge cooling down.
    arena.fighters[0].busy = 0.0;
    for (const int form : {B::PLAIN, B::GORILLA, B::SISTER}) {
        h.form[0] = form;
        EXPECT_FALSE(arena.available(0, "bruml_charge")) << form;
    }
}

// The charge is a guided move whose strike waits for the arrival. From a gap of 600 it covers 480
// and ends 120 short of where the enemy stood, and the enemy's health is still full while the move
// is under way.
TEST(BrumlChargeTest, ThePlainChargeRushesInAndStrikesAtItsEnd) {
    CoreArena arena;
    arena.square_off(600.0);
    const Vec2 start = arena.fighters[0].pos;
    ASSERT_TRUE(arena.cast_at_enemy(0, "bruml_charge"));
    ASSERT_TRUE(arena.h().moves[0].has_value());
    EXPECT_EQ(arena.health(1), A::HEALTH);
    // One step beyond the 0.28 of travel, so the step that ends the move and strikes has surely
    // run.
    arena.run(0.28 + STEP);
    EXPECT_FALSE(arena.h().moves[0].has_value());
    EXPECT_NEAR(arena.fighters[0].pos.x - start.x, 480.0, 1e-6);
    EXPECT_LT(arena.health(1), A::HEALTH);
    EXPECT_EQ(arena.effects_of("specialist_bruml_strike").size(), 1u);
    EXPECT_TRUE(arena.effects_of("specialist_blade").empty());
}

// The gorilla charge strikes without a guided move. The internal blow is recorded as a skill of
// its own and has to follow the first hit both ways: present at a gap of 300, absent at 900.
TEST(BrumlChargeTest, TheGorillaChargeAddsAnInternalBlowOnlyWhenItLands) {
    for (const double gap : {300.0, 900.0}) {
        CoreArena arena;
        arena.square_off(gap);
        arena.h().form[0] = B::GORILLA;
        ASSERT_TRUE(arena.cast_at_enemy(0, "bruml_charge"));
        const BattleSideStats& dealt = arena.record.side(0);
        // The count is checked first because at() throws for a skill that was never recorded, as
        // may happen on a miss.
        const bool landed =
            dealt.skills.count("bruml_charge") && dealt.skills.at("bruml_charge").damage > 0.0;
        EXPECT_EQ(landed, gap < 480.0) << gap;
        const bool internal =
            dealt.skills.count("bruml_internal") && dealt.skills.at("bruml_internal").damage > 0.0;
        EXPECT_EQ(internal, landed) << gap;
        EXPECT_FALSE(arena.h().moves[0].has_value());
    }
}

TEST(BrumlChargeTest, TheSisterChargeCarriesTheEnemyAndPulsesButCatchesNoBarrier) {
    struct Case {
        int opponent;
        bool caught;
    };
    for (const Case c : {Case{A::DUMMY, true}, Case{A::VEYL, false}}) {
        CoreArena arena(c.opponent);
        arena.square_off(250.0);
        arena.h().form[0] = B::SISTER;
        SCOPED_TRACE(c.opponent);
        // Confirms the setup before the charge: the opponent that is not to be caught has its
        // barrier up, and the other has none.
        ASSERT_EQ(arena.infinity_active(1), !c.caught);
        const double health = arena.health(1);
        ASSERT_TRUE(arena.cast_at_enemy(0, "bruml_charge"));
        ASSERT_TRUE(arena.h().moves[0].has_value());
        EXPECT_TRUE(arena.h().moves[0]->carry);
        arena.run(0.4);
        if (c.caught) {
            ASSERT_TRUE(arena.h().moves[0].has_value());
            EXPECT_TRUE(arena.h().moves[0]->caught);
            // Held 160 ahead of the charging fighter, and stunned.
            EXPECT_NEAR(arena.fighters[1].pos.x - arena.fighters[0].pos.x, 160.0, 1e-6);
            EXPECT_GT(arena.fighters[1].stun, 0.0);
        }
        // Each pulse holds the fight a moment; the carry still ends.
        arena.tick_until([&] { return !arena.h().moves[0]; }, STEP, 2.0);
        EXPECT_FALSE(arena.h().moves[0].has_value());
        EXPECT_EQ(arena.health(1) < health, c.caught);
        // A carrying charge has no closing strike.
        EXPECT_TRUE(arena.effects_of("specialist_bruml_strike").empty());
        EXPECT_TRUE(arena.effects_of("specialist_blade").empty());
    }
}

// The gorilla core drains four a second: 6 falls to 2 after one second, and the rest lasts another
// half second. The extra step lets the fall back to the plain core take place.
TEST(BrumlDrainTest, ACoreDrainsEnergyAndAnEmptyOneFallsBackToThePlainCore) {
    CoreArena arena;
    ArenaAdepts& h = arena.h();
    h.form[0] = B::GORILLA;
    arena.fighters[0].energy = 6.0;
    arena.run(1.0);
    EXPECT_NEAR(arena.fighters[0].energy, 2.0, 1e-9);
    EXPECT_EQ(h.form[0], B::GORILLA);
    arena.run(0.5 + STEP);
    EXPECT_EQ(arena.fighters[0].energy, 0.0);
    EXPECT_EQ(h.form[0], B::PLAIN);
    // The sister core drains three a second.
    h.form[0] = B::SISTER;
    arena.fighters[0].energy = 10.0;
    arena.run(1.0);
    EXPECT_NEAR(arena.fighters[0].energy, 7.0, 1e-9);
}

TEST(BrumlDrainTest, WithoutThePlainCoreADrainedCoreStaysButLosesItsDamageFactors) {
    struct Case {
        int form;
        double out;  // on its own hits, full and empty
        double out_empty;
        double speed_empty;
    };
    const Case cases[] = {{B::GORILLA, 1.3, 1.0, 1.15}, {B::SISTER, 1.0, 1.0, 1.0}};
    for (const Case& c : cases) {
        CoreArena arena;
        ArenaAdepts& h = arena.h();
        h.form[0] = c.form;
        // With the plain core broken there is nothing to fall back to, which is what keeps the
        // form in place at zero energy.
        h.cores[0][B::PLAIN] = false;
        SCOPED_TRACE(c.form);
        EXPECT_DOUBLE_EQ(h.damage_multiplier(arena, 0, "body"), c.out);
        // One point lasts a quarter of a second in gorilla form and a third in sister form, so a
        // run of one second surely ends empty.
        arena.fighters[0].energy = 1.0;
        arena.run(1.0);
        EXPECT_EQ(arena.fighters[0].energy, 0.0);
        EXPECT_EQ(h.form[0], c.form);
        EXPECT_DOUBLE_EQ(h.damage_multiplier(arena, 0, "body"), c.out_empty);
        EXPECT_DOUBLE_EQ(h.damage_multiplier(arena, 1, "body"), 1.0);  // the sister core guards nothing empty
        EXPECT_DOUBLE_EQ(h.speed_multiplier(arena, 0), c.speed_empty);
        arena.ready(0);
        arena.fighters[0].energy = 0.0;
        EXPECT_FALSE(arena.available(0, "bruml_roar"));
    }
}

// The walking direction decides which way it faces, and the aim counts only while it stands still.
// Exactly side on still counts as the front.
TEST(BrumlSisterTest, TheSisterCoreTakesLessFromTheFrontAndMoreFromBehind) {
    struct Case {
        const char* what;
        Vec2 move;
        Vec2 aim;
        double factor;
    };
    // The attacker stands to the right (+x) of the three-core fighter.
    const Case cases[] = {
        {"standing, aiming at it", {0.0, 0.0}, {1.0, 0.0}, 0.7},
        {"standing, aiming away", {0.0, 0.0}, {-1.0, 0.0}, 1.15},
        {"walking away while aiming at it", {-1.0, 0.0}, {1.0, 0.0}, 1.15},
        {"walking toward it while aiming away", {0.6, 0.0}, {-1.0, 0.0}, 0.7},
        {"side on", {0.0, 1.0}, {-1.0, 0.0}, 0.7},
    };
    for (const Case& c : cases) {
        CoreArena arena;
        arena.h().form[0] = B::SISTER;
        arena.fighters[0].move = c.move;
        arena.fighters[0].cast_direction = c.aim;
        // Asked for side 1, because the sister core's guard is applied as a factor on the
        // attacker's damage.
        EXPECT_DOUBLE_EQ(arena.h().damage_multiplier(arena, 1, "body"), c.factor) << c.what;
    }
    // An attacker right on top of it meets the front.
    CoreArena arena;
    arena.h().form[0] = B::SISTER;
    arena.fighters[1].pos = arena.fighters[0].pos;
    arena.fighters[0].cast_direction = {-1.0, 0.0};
    EXPECT_DOUBLE_EQ(arena.h().damage_multiplier(arena, 1, "body"), 0.7);
}

// A fall breaks the core in use, not a spare one. Gorilla breaks first and the plain core takes
// over at 45% health; then plain breaks and the sister core, the last one, takes over at 30%. The
// third fall finds no core and loses the match.
TEST(BrumlReviveTest, EachFallBreaksTheActiveCoreUntilNoneIsLeft) {
    CoreArena arena;
    ArenaAdepts& h = arena.h();
    const double max = arena.fighters[0].health.max_hp;
    h.form[0] = B::GORILLA;
    arena.fell();
    ASSERT_FALSE(arena.ended);
    EXPECT_EQ(h.cores[0], (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(h.form[0], B::PLAIN);
    EXPECT_DOUBLE_EQ(arena.health(0), max * 0.45);
    EXPECT_EQ(arena.fighters[0].stun, 0.0);
    EXPECT_EQ(arena.effects_of("specialist_core_break").size(), 1u);

    arena.fell();
    ASSERT_FALSE(arena.ended);
    EXPECT_EQ(h.cores[0], (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(h.form[0], B::SISTER);
    EXPECT_DOUBLE_EQ(arena.health(0), max * 0.3);

    arena.fell();
    EXPECT_TRUE(arena.ended);
    EXPECT_EQ(arena.winner, 1);
    EXPECT_EQ(h.cores[0], (std::array<bool, 3>{false, false, false}));
}

TEST(BrumlReviveTest, OnlyAFallenThreeCoreFighterWithHealthToRestoreRevives) {
    CoreArena standing;
    EXPECT_FALSE(standing.h().revive_core(standing, 0));
    EXPECT_EQ(standing.h().cores[0], (std::array<bool, 3>{true, true, true}));
    A other(A::RENNOA, A::DUMMY);
    // Health is set to zero directly, so the refusal is due to the fighter being another one and
    // not to its still standing.
    other.fighters[0].health.current_hp = 0.0;
    EXPECT_FALSE(other.h().revive_core(other, 0));
    // A fighter configured with no health at all has nothing to come back to.
    AdeptArena empty(A::BRUML, A::DUMMY);
    std::array<ArenaScales, 2> scales;
    scales[0].health = 0.0;
    empty.pick(A::BRUML, A::DUMMY, scales);
    empty.start();
    EXPECT_TRUE(empty.ended);
    EXPECT_EQ(empty.winner, 1);
}

// The practice refill steps in only at a fall that no core can answer. The first two falls are
// ordinary revivals, breaking plain and then gorilla; the third restores all three cores, the
// plain form and full health, and posts a notice.
TEST(BrumlReviveTest, InPracticeTheCoresAreUsedUpFirstAndThenAllComeBack) {
    ArenaPracticeMatch match(A::table(), Rng(3), std::make_shared<const DuelV2Settings>());
    match.configure({A::BRUML, A::DUMMY}, {});
    match.start();
    ArenaAdepts& h = *match.specialists();
    const double max = match.fighters[0].health.max_hp;
    const auto fell = [&] {
        match.damage(1, "body", match.fighters[0].health.current_hp * 10.0 + 1000.0, 0.0);
    };
    fell();
    EXPECT_EQ(h.cores[0], (std::array<bool, 3>{false, true, true}));
    EXPECT_DOUBLE_EQ(match.fighters[0].health.current_hp, max * 0.45);
    fell();
    EXPECT_EQ(h.cores[0], (std::array<bool, 3>{false, false, true}));
    h.form[0] = B::SISTER;
    fell();
    EXPECT_FALSE(match.ended);
    EXPECT_EQ(h.cores[0], (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(h.form[0], B::PLAIN);
    EXPECT_DOUBLE_EQ(match.fighters[0].health.current_hp, max);
    const bool noticed = std::any_of(match.effects.begin(), match.effects.end(), [](const DuelEffect& e) {
        return e.kind == "notice" && e.text == ArenaPracticeMatch::REFILL_NOTICE;
    });
    EXPECT_TRUE(noticed);
}

}  // namespace

// Energy in the technique duel: technique costs and upkeeps with the first
// fixed fighter's discount, dash and simple-domain prices, the guard's drain,
// and when energy may regenerate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/DuelV2MatchProbe.h"

namespace {

// Checks what a duelist pays and when energy comes back. The pricing tests query a match that has
// not been started, so they read the rules alone. The energy, cooldown and burnout tests write a
// fighter's state straight into the match, advance it by steps, and look at what is left. Fighter
// 0 is the first fixed fighter and fighter 1 the second, and that index decides some of the
// prices.
constexpr double STEP = DuelV2MatchProbe::STEP;

// Builds a technique with just an id, a cost and an upkeep; its other fields keep their defaults,
// so a test that uses it should ask about prices only.
DuelTechniqueData priced(const std::string& key, double cost, double upkeep = 0.0) {
    DuelTechniqueData technique;
    technique.id = key;
    technique.energy_cost = cost;
    technique.upkeep_per_second = upkeep;
    return technique;
}

// Both fighters carry the same discount and the same odd-priced technique.
DuelV2MatchProbe discounted_match(double discount) {
    CombatantDefinition veyl = FighterFixture::veyl();
    CombatantDefinition morrak = FighterFixture::morrak();
    for (CombatantDefinition* d : {&veyl, &morrak}) {
        // Both sides get the discount on purpose: a rule tied to the side then gives different
        // results from a rule tied to carrying the parameter.
        d->passive_parameters.set_number("clearveil_discount", discount);
        d->add_technique(priced("odd", 7.777, 3.0));
    }
    return DuelV2MatchProbe(veyl, morrak);
}

TEST(DuelV2CostsTest, TechniqueCostsAreRoundedToCentsAndDiscountedForTheFirstFixedFighterOnly) {
    struct Case {
        int side;
        const char* key;
        double cost;
    };
    DuelV2MatchProbe match = discounted_match(1.0 / 3.0);
    // The table's answer is dereferenced unchecked, so "super" must keep an entry there for this
    // test to run.
    const double super_fallback = *DuelRules::cost_of("super");
    for (const Case c : {
             Case{0, "blue", 5.33},      // 8 x 2/3 = 5.333...
             Case{0, "odd", 5.18},       // 7.777 x 2/3 = 5.1846...
             Case{1, "odd", 7.78},       // no discount for the second fixed fighter
             Case{1, "dismantle", 7.0},  // its technique's own price
             Case{0, "super",
                  std::round(super_fallback * 2.0 / 3.0 * 100.0) / 100.0},  // no data: the rule table
             Case{1, "super", super_fallback},
         }) {
        // The cost is already rounded inside the match, so an exact comparison works: 7.777
        // becomes 7.78 at full price and 5.18 after the discount.
        EXPECT_DOUBLE_EQ(match.skill_cost(c.side, c.key), c.cost) << c.side << " " << c.key;
    }
}

TEST(DuelV2CostsTest, UpkeepsAndFixedPricesAreDiscountedForAnyFighterThatCarriesTheDiscount) {
    DuelV2MatchProbe match = discounted_match(1.0 / 3.0);
    // Unlike technique costs, these prices fall for both sides, so one set of expected values
    // serves the two of them.
    for (int side : {0, 1}) {
        EXPECT_DOUBLE_EQ(match.skill_upkeep(side, "odd"), 3.0 * (1.0 - 1.0 / 3.0));  // not rounded
        EXPECT_DOUBLE_EQ(match.skill_upkeep(side, "heal"), 10.0 * (1.0 - 1.0 / 3.0));
        // The full price is 0.5, and two thirds of it is 0.3333..., cut to nine decimals. The
        // simple domain's 10 and 5 shrink the same way.
        EXPECT_DOUBLE_EQ(match.dash_cost(side), 0.333333333);  // to the nearest billionth
        EXPECT_DOUBLE_EQ(match.simple_domain_cost(side), 6.666666667);
        EXPECT_DOUBLE_EQ(match.simple_domain_cost(side, true), 3.333333333);
    }
    EXPECT_DOUBLE_EQ(match.skill_upkeep(0, "world"), 0.0);  // no such technique

    // A default match shows the full prices; the second fighter is asked because it has no
    // discount there.
    DuelV2MatchProbe plain;
    EXPECT_DOUBLE_EQ(plain.dash_cost(1), 0.5);
    EXPECT_DOUBLE_EQ(plain.simple_domain_cost(1), 10.0);
    EXPECT_DOUBLE_EQ(plain.simple_domain_cost(1, true), 5.0);
}

TEST(DuelV2CostsTest, AGuardRunsDryAndDropsAtNoEnergy) {
    DuelV2MatchProbe match;
    match.start();
    DuelFighter& morrak = match.fighters[1];
    match.defense_press(1);
    // The guard goes up only after the button has been held for a while, so the test waits for it
    // instead of assuming it.
    match.tick_until([&] { return morrak.guard; });
    ASSERT_TRUE(morrak.guard);
    morrak.energy = 0.2;  // 0.4 s of guarding at 0.5 per second
    const double held = match.tick_until([&] { return !morrak.guard; });
    EXPECT_NEAR(held, 0.4, STEP);
    EXPECT_DOUBLE_EQ(morrak.energy, 0.0);
    match.tick(0.5);  // still holding the button: no guard at 0 energy, and no regeneration
    EXPECT_FALSE(morrak.guard);
    EXPECT_DOUBLE_EQ(morrak.energy, 0.0);
}

TEST(DuelV2CostsTest, AGuardRaisedWithinAStepPaysOnlyFromWhenItWentUp) {
    DuelV2MatchProbe match;
    match.start();
    DuelFighter& morrak = match.fighters[1];
    morrak.defense_held = true;
    // The hold time is a quarter step short of the threshold. The guard therefore rises a quarter
    // of the way into the next step and owes energy for the other three quarters, at 0.5 per
    // second.
    morrak.defense_hold_time = DuelRules::GUARD_HOLD_TIME - 0.25 * STEP;
    const double before = morrak.energy;
    // Calling the fighter's own tick keeps the measurement to a single step of exactly this
    // length.
    match._tick_fighter(1, STEP);
    ASSERT_TRUE(morrak.guard);
    EXPECT_NEAR(before - morrak.energy, 0.5 * 0.75 * STEP, 1e-12);
}

TEST(DuelV2CostsTest, AGuardThatUsesNoEnergyNeverDrains) {
    class FreeGuard : public DuelV2MatchProbe {
      public:
        // While the base constructor runs, virtual calls do not reach this class's override.
        // Resetting from here repeats the setup with the override in force.
        FreeGuard() { reset(); }
        bool guard_uses_energy(int /*index*/) const override { return false; }
    };
    FreeGuard match;
    match.start();
    match.fighters[1].guard = true;
    match.fighters[1].defense_held = true;
    // Guard, button and hold time are set together so that the guard is consistent with a button
    // that is still held, and the one-second tick keeps it up.
    match.fighters[1].defense_hold_time = 1.0;
    match.fighters[1].energy = 0.2;
    match.tick(1.0);
    EXPECT_TRUE(match.fighters[1].guard);
    EXPECT_DOUBLE_EQ(match.fighters[1].energy, 0.2);
}

TEST(DuelV2CostsTest, EnergyRegeneratesOnlyWithoutGuardDefenceSimpleDomainOrBarrier) {
    struct Case {
        const char* name;
        void (*arrange)(DuelV2MatchProbe&);
        bool allowed;
    };
    const Case cases[] = {
        {"free", [](DuelV2MatchProbe&) {}, true},
        {"guarding", [](DuelV2MatchProbe& m) { m.fighters[0].guard = true; }, false},
        {"holding defence", [](DuelV2MatchProbe& m) { m.fighters[0].defense_held = true; }, false},
        {"simple domain", [](DuelV2MatchProbe& m) { m.simple_domains[0] = true; }, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh match, so one arrangement cannot carry over into the next.
        DuelV2MatchProbe match;
        c.arrange(match);
        EXPECT_EQ(match.energy_regen_allowed(0), c.allowed) << c.name;
        // The other fighter is asked every time, because one side's guard or simple domain must
        // not stop the other side's regeneration.
        EXPECT_TRUE(match.energy_regen_allowed(1)) << c.name;
    }
    DuelV2MatchProbe barrier(DuelV2MatchProbe::veyl_with_barrier());
    EXPECT_FALSE(barrier.energy_regen_allowed(0));
    // A barrier that is recharging is not being held up, so it no longer blocks regeneration.
    barrier.infinity_recharging() = true;
    EXPECT_TRUE(barrier.energy_regen_allowed(0));
}

TEST(DuelV2CostsTest, TheHealCooldownIsMirroredAndTheDomainLockRunsDown) {
    DuelV2MatchProbe match;
    match.start();
    DuelFighter& morrak = match.fighters[1];
    // The field is written directly and then read back through the general cooldown query, which
    // must show the same remaining time.
    morrak.heal_cooldown = 3.0;
    morrak.domain_lock = 2.0;
    match.tick(1.0);
    EXPECT_NEAR(match.cooldown_left(1, "heal"), 2.0, 1e-9);
    EXPECT_NEAR(morrak.domain_lock, 1.0, 1e-9);
}

TEST(DuelV2CostsTest, TheEndOfABurnoutIsAnnounced) {
    DuelV2MatchProbe match;
    match.start();
    match.fighters[1].burnout = 0.5;
    // This leaves 0.1 s of burnout, so no notice may appear yet; the following 0.2 s crosses zero
    // and must raise exactly one.
    match.tick(0.4);
    EXPECT_TRUE(match.effects_of("notice").empty());
    match.tick(0.2);
    const auto notices = match.effects_of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "术式已恢复");
    EXPECT_EQ(notices[0].owner, 1);
    EXPECT_DOUBLE_EQ(notices[0].radius, 0.0);
}

}  // namespace

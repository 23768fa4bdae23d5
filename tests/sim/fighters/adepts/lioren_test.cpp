// The companion fighter: its summon and the joint beam the call becomes while
// the companion is out, the energy the companion feeds, the summon's cooldown
// that waits for it to leave, the follow-up on the third blow of the combo,
// the copied cleave and what arms it, the domain's pick-up swords, and the
// reverse technique's healing; a companion summoned without health.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "fighters/adepts/LiorenMechanics.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "sim/fighters/adepts/CompanionArena.h"

namespace {

using A = AdeptArena;
using C = CompanionArena;
using L = LiorenMechanics;

// Cooldown checks below allow a difference of one or two of these, because a timer may already
// have counted down in the step in which it was started.
constexpr double STEP = A::STEP;

// The companion fighter on side 0, facing the idle dummy `gap` away.
class LiorenArena : public A {
  public:
    // The default gap keeps the dummy out of the companion's reach, so its claws do not disturb
    // health checks. Tests that need other numbers pass an edited roster, which goes to the base
    // before the fighters are placed.
    explicit LiorenArena(double gap = 750.0, std::shared_ptr<const Definitions> roster = C::table())
        : A(A::LIOREN, A::DUMMY, std::move(roster)) {
        square_off(gap);
    }
    // Returns the live state, so tests can both read it and write it.
    L& lioren() { return h().lioren; }
    // Summons the companion and lets the fighter act again at once.
    void summon() {
        // A fatal assertion ends only this function, not the test that called it. After a failed
        // summon the test goes on, so later failures may only be consequences of this one.
        ASSERT_TRUE(cast_at_enemy(0, "sevra_call"));
        ASSERT_TRUE(h().sevras[0]);
        ready(0);
    }
};

TEST(LiorenTest, TheCallSummonsTheCompanionAndThenFiresTheBeamUntilItLeaves) {
    LiorenArena arena;  // beyond the companion's leash, so it never claws
    arena.fighters[0].energy = 100.0;
    arena.summon();
    // A copy, so these values stay those of the moment after the summon.
    const CompanionUnit unit = *arena.h().sevras[0];
    EXPECT_DOUBLE_EQ(unit.hp, C::SEVRA_HEALTH);
    EXPECT_NEAR(unit.life, C::SEVRA_LIFE - STEP, 1e-9);  // it set off in its summon's step
    EXPECT_TRUE(arena.lioren().full(arena.h(), 0));
    EXPECT_EQ(arena.posted_since(0, "specialist_sevra_call"), 1u);

    // While it is out the call is the beam, with the beam's own cooldown.
    EXPECT_EQ(arena.skill_data(0, "sevra_call")->id, "sevra_beam");
    // Which skill the key stands for is decided by the companion being out, and the cooldown
    // follows that skill. The two cooldowns can therefore run apart, as the checks after the beam
    // show.
    EXPECT_EQ(arena.cooldown_key(0, "sevra_call"), "sevra_beam");
    const double before = arena.health(1);
    ASSERT_TRUE(arena.cast_at_enemy(0, "sevra_call"));
    // Records that this cast was made as a beam, so its release need not work it out from the key
    // again.
    EXPECT_TRUE(arena.lioren().full_cast[0]);
    EXPECT_EQ(arena.record_release_key(0, "sevra_call"), "sevra_beam");
    EXPECT_NEAR(before - arena.health(1), A::ATTACK * C::BEAM_POWER, 1e-6);
    EXPECT_EQ(arena.posted_since(0, "specialist_sevra_beam"), 1u);
    EXPECT_GT(arena.cooldown_left(0, "sevra_beam"), 0.0);
    EXPECT_DOUBLE_EQ(arena.cooldown_left(0, "sevra_call"), 0.0);

    // The summon starts cooling down only once the companion has left.
    arena.tick_until([&] { return !arena.h().sevras[0]; }, STEP, C::SEVRA_LIFE + 1.0);
    ASSERT_FALSE(arena.h().sevras[0]);
    EXPECT_FALSE(arena.lioren().full(arena.h(), 0));
    EXPECT_EQ(arena.skill_data(0, "sevra_call")->id, "sevra_call");
    // Counted from the companion's leaving. The wait stops at the first step that finds it gone,
    // so at most about one step of the cooldown has passed.
    EXPECT_NEAR(arena.cooldown_left(0, "sevra_call"), C::CALL_COOLDOWN, STEP);
    // Once that has run out, a beam still cooling down holds no summon back.
    arena.cooldowns[0]["sevra_call"] = 0.0;
    // The key stands for the summon again, so a long cooldown on the beam must not matter. Energy
    // is filled up as well, so that a lack of it cannot be the reason for a refusal.
    arena.cooldowns[0]["sevra_beam"] = 100.0;
    arena.fighters[0].energy = arena.fighters[0].max_energy;
    EXPECT_TRUE(arena.available(0, "sevra_call"));
}

TEST(LiorenTest, TheSummonTakesNoCooldownAndGivesEnergyAndTheCompanionFeedsMore) {
    LiorenArena arena;
    arena.fighters[0].energy = 50.0;
    // Read before the cast, while the key still stands for the summon; with the companion out it
    // would mean the beam.
    const double price = arena.cost(0, "sevra_call");
    ASSERT_TRUE(arena.cast_at_enemy(0, "sevra_call"));
    EXPECT_DOUBLE_EQ(arena.cooldown_left(0, "sevra_call"), 0.0);
    // A lower bound and not an equality, since regeneration during the cast may add a little to 50
    // less the price plus the restored amount.
    EXPECT_GE(arena.fighters[0].energy, 50.0 - price + C::ENERGY_RESTORE - 1e-9);

    // Over a second the companion adds its regeneration to the fighter's own.
    LiorenArena alone;
    arena.ready(0);
    // Both fighters start from the same energy and run for the same time, so their own
    // regeneration cancels out in the difference and only the companion's share is left.
    arena.fighters[0].energy = 50.0;
    alone.fighters[0].energy = 50.0;
    alone.run(1.0);
    arena.run(1.0);
    EXPECT_NEAR(arena.fighters[0].energy - alone.fighters[0].energy, C::ENERGY_REGEN, 1e-6);
}

// The cast was begun as a beam, and it stays one at its release. With the companion gone it
// neither fires nor falls back to the summon that the key stands for by then.
TEST(LiorenTest, ABeamWhoseCompanionLeftDuringItsWindUpDoesNothing) {
    LiorenArena arena;
    arena.summon();
    // This only begins the wind-up, which leaves time to shorten the companion's life before the
    // release.
    ASSERT_TRUE(arena.cast(0, "sevra_call", arena.fighters[1].pos));
    arena.h().sevras[0]->life = STEP;  // gone before the beam's wind-up ends
    const double before = arena.health(1);
    // Marks the present place in the event log, so that only what is posted from here on is
    // counted.
    const int since = arena.event_serial;
    arena.run(1.0);
    EXPECT_DOUBLE_EQ(arena.health(1), before);
    EXPECT_EQ(arena.posted_since(since, "specialist_sevra_beam"), 0u);
    EXPECT_FALSE(arena.h().sevras[0]);  // and no summon instead
}

// The combo is built up with real punches, so the follow-up is called by the hit itself. It is
// aimed at a fixed point, and the enemy's step afterwards decides whether it lands.
TEST(LiorenTest, OnlyTheThirdBlowOfTheComboCallsTheFollowUpWhichLandsWhereTheEnemyStood) {
    struct Case {
        const char* name;
        Vec2 moved;  // the enemy's step after the call
        bool lands;
    };
    // The moves end 10 inside and 10 outside the reach plus the enemy's radius: touching the
    // struck area with the body's edge is enough.
    const Case cases[] = {
        {"the enemy stays", {0.0, 0.0}, true},
        {"the enemy steps aside but not far", {0.0, L::FOLLOWUP_REACH + A::RADIUS - 10.0}, true},
        {"the enemy has moved away", {0.0, L::FOLLOWUP_REACH + A::RADIUS + 10.0}, false},
    };
    for (const Case& c : cases) {
        LiorenArena arena(150.0);
        for (int blow = 0; blow < 3; ++blow) {
            arena.ready(0);
            const double before = arena.health(1);
            ASSERT_TRUE(arena.cast_at_enemy(0, "punch")) << c.name;
            // Waits for the blow to land before the next one starts, since the call hangs on the
            // hit and not on the press.
            arena.tick_until([&] { return arena.health(1) < before; }, STEP, 1.0);
            ASSERT_LT(arena.health(1), before) << c.name << " blow " << blow;
            EXPECT_EQ(arena.lioren().followups[0].has_value(), blow == 2) << c.name << " blow " << blow;
        }
        // A copy, because the slot is emptied once the follow-up has struck.
        const L::Followup called = *arena.lioren().followups[0];
        EXPECT_EQ(called.pos, arena.fighters[1].pos) << c.name;
        // The cooldown starts with the call, not with the landing.
        EXPECT_NEAR(arena.lioren().followup_ready[0], C::FOLLOWUP_COOLDOWN, STEP) << c.name;
        arena.fighters[1].pos += c.moved;
        // Taken after the third blow has landed, so the difference below holds the follow-up's
        // damage alone.
        const double before = arena.health(1);
        arena.tick_until([&] { return !arena.lioren().followups[0]; }, STEP, 2.0);
        arena.tick(STEP);
        EXPECT_NEAR(before - arena.health(1), c.lands ? A::ATTACK * C::FOLLOWUP_POWER : 0.0, 1e-6) << c.name;
    }
}

// on_hit is called directly with the combo stage set by hand, so each refusal has one cause: first
// the cooldown, then the kind of hit.
TEST(LiorenTest, AFollowUpWaitsOutItsCooldown) {
    LiorenArena arena(150.0);
    ArenaRosterExpansion& expansion = *arena.expansion();
    expansion.current_combo[0] = L::FOLLOWUP_STAGE;
    arena.lioren().on_hit(arena, arena.h(), 0, "body");
    ASSERT_TRUE(arena.lioren().followups[0]);
    // Empties the slot, so that a follow-up found there after the next hit could only be a new
    // one.
    arena.lioren().followups[0].reset();
    arena.lioren().on_hit(arena, arena.h(), 0, "body");
    EXPECT_FALSE(arena.lioren().followups[0]);  // still cooling down
    arena.lioren().followup_ready[0] = 0.0;
    arena.lioren().on_hit(arena, arena.h(), 0, "rennoa_sweep");
    EXPECT_FALSE(arena.lioren().followups[0]);  // only fists call it
    // A black_flash counts as a fist here. That it succeeds also shows that the refused hit before
    // it did not start the cooldown.
    arena.lioren().on_hit(arena, arena.h(), 0, "black_flash");
    EXPECT_TRUE(arena.lioren().followups[0]);
}

// The rule in the table is: the companion out, or both the domain open and a sword held. Either
// half of the second condition alone is refused.
TEST(LiorenTest, TheCleaveIsArmedByTheCompanionOrByASwordInTheDomain) {
    struct Case {
        const char* name;
        bool out;
        bool domain;
        bool sword;
        bool permitted;
    };
    const Case cases[] = {
        {"nothing", false, false, false, false},
        {"the companion out", true, false, false, true},
        {"a sword in the domain", false, true, true, true},
        {"the domain without a sword", false, true, false, false},
        {"a sword without the domain", false, false, true, false},
    };
    for (const Case& c : cases) {
        LiorenArena arena(300.0);
        if (c.out) {
            arena.summon();
        }
        if (c.domain) {
            arena._open_domain(0);
            arena.ready(0);
        }
        // Written last, with no step before the question below, so the state asked about is just
        // the one in the table.
        arena.lioren().held_sword[0] = c.sword;
        EXPECT_EQ(arena.available(0, "lioren_slash"), c.permitted) << c.name;
    }
}

// Arming is checked twice. The sword is paid when the cast begins, and at the release the domain
// must still stand or the companion be out.
TEST(LiorenTest, ACleaveCastWithASwordSpendsItAtOnceAndNeedsTheDomainAtItsRelease) {
    struct Case {
        const char* name;
        bool domain_ends;
        bool out;
        bool hits;
    };
    const Case cases[] = {
        {"the domain holds", false, false, true},
        {"the domain ends first", true, false, false},
        {"the domain ends first but the companion is out", true, true, true},
    };
    for (const Case& c : cases) {
        LiorenArena arena(300.0);
        if (c.out) {
            arena.summon();
        }
        arena._open_domain(0);
        arena.ready(0);
        arena.lioren().held_sword[0] = true;
        ASSERT_TRUE(arena.cast(0, "lioren_slash", arena.fighters[1].pos)) << c.name;
        // The sword goes even in the case where the companion is out and would have armed the
        // cleave without it. sword_cast keeps the fact for the release.
        EXPECT_FALSE(arena.lioren().held_sword[0]) << c.name;
        EXPECT_TRUE(arena.lioren().sword_cast[0]) << c.name;
        if (c.domain_ends) {
            arena._end_domain(0, 0.0);
        }
        const double before = arena.health(1);
        const int since = arena.event_serial;
        // An empty cast_kind means the wind-up is over, so the release has been decided either
        // way.
        arena.tick_until([&] { return arena.fighters[0].cast_kind.empty(); }, STEP, 1.0);
        EXPECT_EQ(arena.posted_since(since, "specialist_lioren_cleave") > 0, c.hits) << c.name;
        EXPECT_EQ(arena.health(1) < before, c.hits) << c.name;
    }
}

TEST(LiorenTest, TheCleaveCutsAheadWithinItsReachPastPartOfTheDefence) {
    struct Case {
        const char* name;
        Vec2 enemy;  // from the fighter, which faces +x
        bool hits;
    };
    const double reach = C::SLASH_RANGE + A::RADIUS;
    // The enemy's radius counts towards the reach, hence the cases 1 inside and 1 outside it.
    // {200, 200} is 45 degrees off at a distance of about 283 and is hit; {0, 250} is 90 degrees
    // off and is not.
    const Case cases[] = {
        {"ahead", {300.0, 0.0}, true},
        {"at the edge of its reach", {reach - 1.0, 0.0}, true},
        {"beyond its reach", {reach + 1.0, 0.0}, false},
        {"at an angle within its cone", {200.0, 200.0}, true},
        {"beside it", {0.0, 250.0}, false},
        {"behind", {-250.0, 0.0}, false},
    };
    constexpr double DEFENSE = 40.0;
    // Gives the dummy a known defence, so that the part the cleave ignores shows up in the damage.
    const auto armour = [](ArenaMatch::Definitions& roster) {
        C::edit(roster, A::DUMMY, [](CombatantDefinition& d) { d.defense = DEFENSE; });
    };
    for (const Case& c : cases) {
        LiorenArena arena(300.0, C::table(armour));
        arena.summon();
        arena.fighters[1].pos = arena.fighters[0].pos + c.enemy;
        const double before = arena.health(1);
        // Aimed at a point straight ahead and not at the enemy, so the fighter keeps facing +x and
        // the enemy's place alone decides the angle.
        ASSERT_TRUE(arena.cast(0, "lioren_slash", arena.fighters[0].pos + Vec2{100.0, 0.0})) << c.name;
        arena.fighters[1].pos = arena.fighters[0].pos + c.enemy;  // the cast does not turn it
        arena.tick_until([&] { return arena.fighters[0].cast_kind.empty(); }, STEP, 1.0);
        // Only the part of the defence that is not ignored is taken off: 40 times one minus the
        // ignored share.
        const double cut = A::ATTACK * C::SLASH_POWER - DEFENSE * (1.0 - C::DEFENSE_IGNORE);
        EXPECT_NEAR(before - arena.health(1), c.hits ? cut : 0.0, 1e-6) << c.name;
    }
}

// Most steps call the mechanics' own tick and not the arena's, so the fighter stays where it was
// put and only the swords' rules run.
TEST(LiorenTest, TheDomainScattersSwordsThatAreRefilledPickedUpAndGoneWithIt) {
    LiorenArena arena;
    L& l = arena.lioren();
    arena._open_domain(0);
    const Vec2 center = arena.fighters[0].pos;
    ASSERT_EQ(l.swords[0].size(), 3u);
    for (const Vec2 sword : l.swords[0]) {
        EXPECT_GE(sword.distance_to(center), L::SWORD_NEAR - 1e-6);
        EXPECT_LE(sword.distance_to(center), L::SWORD_FAR + 1e-6);
    }
    // None is picked up while a cleave winds up.
    arena.fighters[0].pos = l.swords[0].front();
    // Set by hand to stand for a cleave winding up. The fighter is on the sword in both ticks, so
    // clearing this is the one change that allows the pick-up.
    arena.fighters[0].cast_kind = "lioren_slash";
    arena.lioren().tick(arena, arena.h(), STEP);
    EXPECT_FALSE(l.held_sword[0]);
    arena.fighters[0].cast_kind.clear();
    const int since = arena.event_serial;
    arena.lioren().tick(arena, arena.h(), STEP);
    EXPECT_TRUE(l.held_sword[0]);
    EXPECT_EQ(l.swords[0].size(), 2u);
    EXPECT_EQ(arena.posted_since(since, "specialist_sword_pickup"), 1u);

    // Refilled every respawn time; one held is not refilled.
    arena.lioren().tick(arena, arena.h(), C::SWORD_RESPAWN);
    // One sword joins the two left on the ground. The held one does not count towards the three,
    // so it neither blocks the refill nor is lost by it.
    EXPECT_EQ(l.swords[0].size(), 3u);
    EXPECT_TRUE(l.held_sword[0]);

    arena._end_domain(0, 0.0);
    // The tick after the domain's end has to leave neither swords on the ground nor one in hand.
    arena.lioren().tick(arena, arena.h(), STEP);
    EXPECT_TRUE(l.swords[0].empty());
    EXPECT_FALSE(l.held_sword[0]);
}

TEST(LiorenTest, TheReverseTechniqueHealsAShareOfMaximumHealthAndSaysHowMuch) {
    struct Case {
        const char* name;
        double health;
        bool allowed;
        double after;
        const char* said;
    };
    const double share = A::HEALTH * C::HEAL_RATIO;  // 800
    // The first case gains the full 800, from 1000 to 1800. The second lacks only 50.4, so it
    // stops at the maximum, and the notice names the amount really healed, without its fraction:
    // 50.
    const Case cases[] = {
        {"well down", 1000.0, true, 1000.0 + share, "反转 +800"},
        {"near the top, stopping at the maximum", A::HEALTH - 50.4, true, A::HEALTH, "反转 +50"},
        {"at full health", A::HEALTH, false, A::HEALTH, ""},
    };
    for (const Case& c : cases) {
        LiorenArena arena;
        arena.fighters[0].health.current_hp = c.health;
        // At full health the key is refused outright, so there is no cast and no notice to look
        // for.
        EXPECT_EQ(arena.available(0, "lioren_reverse"), c.allowed) << c.name;
        if (!c.allowed) {
            continue;
        }
        ASSERT_TRUE(arena.cast_at_enemy(0, "lioren_reverse")) << c.name;
        EXPECT_NEAR(arena.health(0), c.after, 1e-6) << c.name;
        bool said = false;
        // Other effects may be present, so the whole list is searched for a notice with exactly
        // this text.
        for (const DuelEffect& e : arena.effects) {
            said = said || (e.kind == "notice" && e.text == c.said);
        }
        EXPECT_TRUE(said) << c.name;
    }
}

// With zero health the summon still succeeds as a cast, and the companion is removed by the next
// step at the latest. The cooldown then starts as it does after a normal leaving.
TEST(LiorenTest, ACompanionWithoutHealthLeavesAtOnceAndTheSummonCoolsDown) {
    const auto frail = C::table([](ArenaMatch::Definitions& roster) {
        C::edit(roster, A::LIOREN,
                [](CombatantDefinition& d) { d.passive_parameters.set_number("sevra_health", 0.0); });
    });
    LiorenArena arena(750.0, frail);
    ASSERT_TRUE(arena.cast_at_enemy(0, "sevra_call"));
    arena.run(STEP);
    EXPECT_FALSE(arena.h().sevras[0]);
    EXPECT_FALSE(arena.lioren().full(arena.h(), 0));
    EXPECT_EQ(arena.skill_data(0, "sevra_call")->id, "sevra_call");
    // Two steps are allowed, as the companion may leave in the cast's own step, with the run after
    // it counting off another.
    EXPECT_NEAR(arena.cooldown_left(0, "sevra_call"), C::CALL_COOLDOWN, 2.0 * STEP);
}

}  // namespace

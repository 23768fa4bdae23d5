// The technique duel's own evasion model at work: a fresh model at every
// reset, a defence press timed against each kind of released technique
// cancelling its hit, the ids hits go by, and the hits that cannot be evaded.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/DuelV2ProjectileProbe.h"

namespace {

// Ticking by the match's own sub-step makes the stop condition run between sub-steps, so a press
// can be placed within one sub-step of a threat appearing.
constexpr double STEP = DuelMatch::SUB_STEP;
// Both stand at x 1000, 600 apart in y. That is why a plain up from side 0 and a plain down from
// side 1 each run straight at the other.
constexpr Vec2 VEYL_AT{1000.0, 1600.0};
constexpr Vec2 MORRAK_AT{1000.0, 1000.0};

TEST(DuelV2EvasionWiringTest, EveryResetGivesTheMatchAFreshModel) {
    DuelV2ProjectileProbe match;
    // Each piece of state checked below first gets a value that differs from its expected one, so
    // a reset that skipped it would fail here.
    match.evasion.serial = 9;
    match.evasion.avoided["attack:3"] = 0;
    match.evasion.expiry["attack:3"] = 10.0;
    match.evasion.cooldowns = {0.4, 0.2};
    match.evasion.press_started = {1.0, 2.0};
    match.reset();
    EXPECT_EQ(match.evasion.serial, 0);
    EXPECT_TRUE(match.evasion.avoided.empty());
    EXPECT_TRUE(match.evasion.expiry.empty());
    EXPECT_DOUBLE_EQ(match.evasion.cooldowns[0], 0.0);
    // The press start goes back to -1.0 and not to 0.0, which keeps it distinct from a press made
    // at time zero.
    EXPECT_DOUBLE_EQ(match.evasion.press_started[1], -1.0);
}

// The kind is the name the damage is recorded under, not always the one launched with: the purple
// goes out as "purple_instant" but its hit is looked up as "purple".
struct Attack {
    const char* kind;
    int attacker;
    std::function<void(DuelV2ProjectileProbe&)> launch;
};

// The order matters to one caller: the early tap test takes entry 0 and expects a dismantle from
// side 1.
std::vector<Attack> attacks() {
    // The lambdas copy these two directions because they run after this function has returned;
    // capturing by reference would leave them dangling.
    const Vec2 down{0.0, 1.0};
    const Vec2 up{0.0, -1.0};
    return {
        {"dismantle", 1,
         [=](DuelV2ProjectileProbe& m) {
             m.aim(1, MORRAK_AT, down);
             m.launch_dismantle(1);
         }},
        {"fire", 1,
         [=](DuelV2ProjectileProbe& m) {
             m.aim(1, MORRAK_AT, down);
             m.launch_fire(1);
         }},
        {"red", 0,
         [=](DuelV2ProjectileProbe& m) {
             m.aim(0, VEYL_AT, up);
             m.launch_red_orb(0, 144.0, 1.0, 1.0);
         }},
        {"blue", 0,
         [=](DuelV2ProjectileProbe& m) {
             m.aim(0, VEYL_AT, up);
             m.launch_blue_flight(0, MORRAK_AT, false, 1.0, 1.0);
         }},
        {"purple", 0,
         [=](DuelV2ProjectileProbe& m) {
             m.aim(0, VEYL_AT, up);
             m.launch_purple(0, "purple_instant");
         }},
    };
}

// Each technique is flown twice. The run without a press proves that the hit would have landed, so
// the run with one shows that the press alone cancelled it.
TEST(DuelV2EvasionWiringTest, APressTimedAgainstAReleasedTechniqueCancelsItsHit) {
    for (const Attack& attack : attacks()) {
        for (const bool press : {true, false}) {
            DuelV2ProjectileProbe match;
            match.place(VEYL_AT, MORRAK_AT);
            const int victim = 1 - attack.attacker;
            attack.launch(match);
            const double before = match.hp(victim);
            bool pressed = false;
            match.tick_until(
                [&] {
                    // The stop condition also plays the defender: it presses the first time the
                    // model reports a threat to the victim, and the flag keeps it to one press.
                    if (press && !pressed && !match.evasion.threats(match, victim).empty()) {
                        match.defense_press(victim);
                        pressed = true;
                        EXPECT_TRUE(match.evasion.press_evaded[victim]) << attack.kind;
                    }
                    // Blue flights are kept apart from projectiles, so both lists must be empty;
                    // checking projectiles alone would end the blue case before it began.
                    return match.projectiles.empty() && match.blue_flights.empty();
                },
                STEP, 2.0);
            const std::vector<DamageCall> hits = match.damage_of(attack.kind);
            // An evaded hit is still recorded as a damage call, with nothing removed, so one call
            // is expected in both runs.
            ASSERT_EQ(hits.size(), 1u) << attack.kind << " press " << press;
            // Without this a model that never reported a threat would go unnoticed, as no press
            // would have been made.
            EXPECT_EQ(pressed, press) << attack.kind;
            if (press) {
                EXPECT_DOUBLE_EQ(hits[0].removed, 0.0) << attack.kind;
                EXPECT_DOUBLE_EQ(match.hp(victim), before) << attack.kind;
                EXPECT_EQ(match.record.side(victim).evades, 1) << attack.kind;
                EXPECT_TRUE(match.evasion.blocks(*hits[0].extra.evade_id, victim)) << attack.kind;
            } else {
                EXPECT_GT(hits[0].removed, 0.0) << attack.kind;
                EXPECT_LT(match.hp(victim), before) << attack.kind;
            }
        }
    }
}

// A press with nothing to evade locks the defence for 0.4 on release. The slash needs at most 600
// / 2600, about 0.23, to arrive, so it lands inside the lock.
TEST(DuelV2EvasionWiringTest, AReleaseAfterAnEvadingPressIsNoMissButAnEarlyTapLocks) {
    DuelV2ProjectileProbe match;
    match.place(VEYL_AT, MORRAK_AT);
    match.defense_press(0);  // nothing is coming yet
    match.tick(0.05);
    match.defense_release(0);
    EXPECT_NEAR(match.evasion.cooldowns[0], 0.4, 1e-9);
    attacks()[0].launch(match);
    // After 0.1 the slash has flown about 260 of the 600. It is still on its way, so the empty
    // threat list comes from the lock and not from a spent shot.
    match.tick(0.1);
    EXPECT_TRUE(match.evasion.threats(match, 0).empty()) << "locked: no dodge prompt";
    match.tick_until([&] { return match.projectiles.empty(); }, STEP, 2.0);
    ASSERT_EQ(match.damage_of("dismantle").size(), 1u);
    EXPECT_GT(match.damage_of("dismantle")[0].removed, 0.0);
}

TEST(DuelV2EvasionWiringTest, BurnsWallSlamsAndDomainHitsCannotBeEvaded) {
    // The same id is marked as evaded in every case, so only the kind and the sure hit decide. The
    // domain makes a dismantle land in spite of the evasion, yet a body hit stays cancelled under
    // it.
    struct Case {
        const char* kind;
        bool sure_hit;  // the attacker's domain stands uncontested
        bool cancelled;
    };
    const Case cases[] = {
        {"body", false, true},      {"dismantle", false, true}, {"fire", false, true},
        {"burn", false, false},     {"wall", false, false},     {"shrine", false, false},
        {"dismantle", true, false}, {"cleave", true, false},    {"body", true, true},
    };
    for (const Case& c : cases) {
        DuelV2ProjectileProbe match;
        if (c.sure_hit) {
            match.fighters[1].domain = 5.0;
        }
        // The map goes from a hit's id to the side that evaded it: 0 is the victim of the attacks
        // made by side 1 below.
        match.evasion.avoided["attack:42"] = 0;
        match.evasion.expiry["attack:42"] = 30.0;
        DamageExtras extra;
        extra.evade_id = "attack:42";
        const double removed = match.damage(1, c.kind, 100.0, 0.0, extra);
        EXPECT_EQ(removed == 0.0, c.cancelled) << c.kind << " sure hit " << c.sure_hit;
    }
}

// The attacker's side and cast number make up the fallback id, so side 1 with cast 17 gives
// "cast:1:17".
TEST(DuelV2EvasionWiringTest, AHitGoesByItsOwnIdElseTheSummonsElseTheAttackersCast) {
    DuelV2ProjectileProbe match;
    match.fighters[1].cast_id = 17;
    DamageExtras none;
    EXPECT_EQ(match.hit_token(1, "body", none), "cast:1:17");
    DamageExtras named;
    named.evade_id = "attack:5";
    EXPECT_EQ(match.hit_token(1, "body", named), "attack:5");
    DamageExtras empty;
    empty.evade_id = "";
    EXPECT_EQ(match.hit_token(1, "body", empty), "cast:1:17");

    match.summon_at(Vec2{600.0, 600.0});
    const std::string summon = match.evasion.token(*match.quorvath);
    EXPECT_EQ(match.hit_token(1, "quorvath", none), summon);
    EXPECT_EQ(match.hit_token(1, "quorvath_model", none), summon);
    // A standing summon does not change the id of its owner's other hits; the kind of the hit
    // decides.
    EXPECT_EQ(match.hit_token(1, "body", none), "cast:1:17");

    // The summon's strikes are evaded by its id, and only by the side that evaded them.
    match.evasion.avoided[summon] = 0;
    EXPECT_DOUBLE_EQ(match.damage(1, "quorvath", 100.0), 0.0);
    match.evasion.avoided[summon] = 1;
    EXPECT_GT(match.damage(1, "quorvath", 100.0), 0.0);

    // The summon object is still there and only its hp is zero, so the fallback to the cast id
    // must look at the hp and not just at whether a summon exists.
    match.quorvath->hp = 0.0;
    EXPECT_EQ(match.hit_token(1, "quorvath", none), "cast:1:17") << "a fallen summon strikes no more";
}

}  // namespace

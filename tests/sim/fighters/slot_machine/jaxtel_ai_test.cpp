// The slot-machine fighter's AI turn: how it walks, and which move it picks
// from the jackpot, the round, the distance and what is ready.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "sim/fighters/slot_machine/JaxtelFixture.h"

namespace {

// What the turn started: the cast (or "domain" for a chant), "dash", or "" for nothing.
std::string started(const ArenaMatchProbe& match) {
    // A dash is no cast and would not show in the cast's name, so it is asked for first.
    if (match.dash_in_progress(0)) {
        return "dash";
    }
    return match.states[0].cast;
}

TEST(JaxtelAiTest, ATurnPicksItsMoveByJackpotRoundDistanceAndReadiness) {
    using Setup = std::function<void(ArenaMatchProbe&)>;
    const Setup nothing = [](ArenaMatchProbe&) {};
    const Setup jackpot = [](ArenaMatchProbe& m) { m.jaxtel()->jackpot[0] = 3.0; };
    const Setup round = [](ArenaMatchProbe& m) {
        JaxtelFixture::open_round(m);
        // Opening the domain leaves the fighter busy, and a busy fighter starts nothing, so this
        // is cleared to let the turn choose.
        m.fighters[0].busy = 0.0;
    };
    const Setup drawing = [round](ArenaMatchProbe& m) {
        round(m);
        // The phase is set by hand, so no draw has to be played out first. It is what rules out
        // the doors: at 600 an open round gives the doors, a running draw the rush.
        m.jaxtel()->phase[0] = JaxtelPhase::reach;
    };
    const Setup domain_cooling = [](ArenaMatchProbe& m) { m.cooldowns[0]["domain"] = 10.0; };
    const auto also = [](Setup a, Setup b) {
        // Captured by value, because the returned setup runs in the loop below, long after the
        // arguments are gone.
        return [a, b](ArenaMatchProbe& m) {
            a(m);
            b(m);
        };
    };
    const auto cooling = [](Setup before, std::string key) {
        return [before, key](ArenaMatchProbe& m) {
            // The earlier setup runs first, so the cooldown written here is the last word. Nested
            // calls add up: domain, then ball, then rush.
            before(m);
            m.cooldowns[0][key] = 10.0;
        };
    };
    struct Case {
        const char* name;
        Setup setup;
        double distance;
        std::string cast;
        bool strike;  // the rush cast in jackpot
    };
    // The distances lie on either side of the fixture's ranges: the strike's 500, the doors' 700,
    // the rush's 800 and the punch's 225, or 245 with a flash. The rush also has a least distance,
    // as it is chosen at 400 but not at 270, and the dash needs more than 700.
    const Case cases[] = {
        {"out of jackpot it opens its domain first", nothing, 1000.0, "domain", false},
        {"in jackpot, near: the strike", jackpot, 400.0, "jaxtel_rush", true},
        {"in jackpot, beyond the strike: a ball", jackpot, 900.0, "jaxtel_ball", false},
        {"a round, near: doors", round, 600.0, "jaxtel_doors", false},
        {"a round, beyond the doors: a ball", round, 900.0, "jaxtel_ball", false},
        {"a round, doors cooling, near: no ball but the rush", cooling(round, "jaxtel_doors"), 600.0,
         "jaxtel_rush", false},
        {"a draw running, close: the punch", drawing, 200.0, "punch", false},
        // Beyond the punch's reach (225) but within it plus the enemy's radius a punch would whiff.
        {"a draw running, just beyond the punch's reach: nothing", drawing, 250.0, "", false},
        {"a draw running, mid: the rush", drawing, 600.0, "jaxtel_rush", false},
        {"the domain cooling, mid: the rush", domain_cooling, 400.0, "jaxtel_rush", false},
        {"the domain cooling, too close to rush", domain_cooling, 220.0, "punch", false},
        {"the domain cooling, too close to rush, beyond the punch", domain_cooling, 270.0, "", false},
        // A black flash on the fist reaches 20 farther.
        {"a flash on the fist, just beyond the plain punch",
         also(domain_cooling, [](ArenaMatchProbe& m) { m.fighters[0].punch_flash = true; }), 240.0, "punch",
         false},
        {"the domain cooling, beyond the rush: a ball", domain_cooling, 900.0, "jaxtel_ball", false},
        {"nothing ready, far: a dash", cooling(cooling(domain_cooling, "jaxtel_ball"), "jaxtel_rush"), 1000.0,
         "dash", false},
        {"nothing ready, not far enough to dash",
         cooling(cooling(domain_cooling, "jaxtel_ball"), "jaxtel_rush"), 700.0, "", false},
        {"busy", also(domain_cooling, [](ArenaMatchProbe& m) { m.fighters[0].busy = 1.0; }), 1000.0, "",
         false},
        {"stunned", [](ArenaMatchProbe& m) { m.fighters[0].stun = 1.0; }, 1000.0, "", false},
    };
    for (const Case& c : cases) {
        ArenaMatchProbe match = JaxtelFixture::match();
        c.setup(match);
        match.fighters[1].pos = JaxtelFixture::SLOT_AT + Vec2{c.distance, 0.0};
        // The setup and the move above write to the fighters directly, so the states have to be
        // brought into line before the turn reads them.
        match._sync_states();
        // The module answers true even when it starts nothing, as in the busy and stunned rows.
        EXPECT_TRUE(match.jaxtel()->ai(match, 0, match.ai_brain(0))) << c.name;
        EXPECT_EQ(started(match), c.cast) << c.name;
        // The jackpot strike goes out under the rush's key, so the name alone cannot tell the two
        // apart; this flag does.
        EXPECT_EQ(match.jaxtel()->jackpot_strike_cast[0], c.strike) << c.name;
        if (Jaxtel::is_key(c.cast)) {
            EXPECT_EQ(match.fighters[0].cast_target, match.fighters[1].pos) << c.name;  // aimed at the enemy
        }
    }
}

TEST(JaxtelAiTest, ItWalksInUntilWithinMostOfItsPunchReach) {
    struct Case {
        double share;  // of the punch reach
        bool walks;
    };
    // The edge lies at 0.8 of the reach, between 0.79 and 0.81; with a reach of 225 that would be
    // 180.
    const Case cases[] = {{2.0, true}, {0.81, true}, {0.79, false}, {0.3, false}};
    for (const Case& c : cases) {
        ArenaMatchProbe match = JaxtelFixture::match();
        match.fighters[0].stun = 1.0;  // the walk is decided before anything else
        const double reach = match.basic_attack_range(0);
        // Straight up from the fighter, so the expected direction is exactly (0, -1) and can be
        // compared without a tolerance.
        match.fighters[1].pos = JaxtelFixture::SLOT_AT + Vec2{0.0, -c.share * reach};
        match.jaxtel()->ai(match, 0, match.ai_brain(0));
        const Vec2 expected = c.walks ? Vec2(0.0, -1.0) : Vec2();
        EXPECT_EQ(match.fighters[0].move, expected) << c.share;
    }
}

TEST(JaxtelAiTest, OnTheAiSideTheArenaHandsItsTurnsToTheModule) {
    ArenaMatchProbe match = JaxtelFixture::match(JaxtelFixture::definition(), 1);
    // The fixture starts its match with the AI off. Here it is switched on and the arena ticks by
    // itself, where the tests above call the module's turn directly.
    match.ai_enabled = true;
    match.tick(ArenaMatchProbe::STEP);
    EXPECT_EQ(match.states[1].cast, "domain");
}

}  // namespace

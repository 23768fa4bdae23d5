// How the arena moves its fighters and units: the ruins outline and what an
// edge does to a fighter, the built-in moves of the delayed-punch and the
// adaptive fighter, the ritual units run through the summon slot, the
// adaptive fighter's resistance to a blue field's pull and the blood
// fighter's quicker recovery from a missed evasion.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "fighters/adepts/ArenaAdepts.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/shikigami/ShikigamiModule.h"
#include "support/ArenaFixture.h"
#include "support/ArenaMatchProbe.h"

namespace {

// Drives a probe over the arena match and checks where bodies end up, what speed they keep and
// what the match record and the effects say about it. A typical test gets a started match from
// started, overwrites positions or state by hand, sets a move off and compares the outcome with
// numbers worked out from the ruins edges and the technique data. Moves set off through cast go
// through their wind-up, so those tests step the clock until a flag, a record row or a queued hit
// appears. Moves set off through _release_cast take effect within that call and need no ticking.
// References to fighters, units and record rows stay live, so a value needed for a
// before-and-after comparison is copied first.
constexpr double FRAME = 1.0 / 60.0;
constexpr double STEP = ArenaMatchProbe::STEP;
// Roster indices, as pick and table_with take them. The bare 0 in the blue-field test is an index
// of the same kind.
constexpr int MORRAK = 1, QUORVATH = 2, DOVREN = 3, ILVANE = 4, BRENNIK = 7, KADREL = 10;

// Ruins of a square with its lower right corner cut away; in the world
// (2400 x 3200) the edges are x = 240, y = 320, x = 2160, y = 2880 and the
// diagonal from (2160, 2160) to (1440, 2880).
RuinsBoundary fixture_ruins() {
    // The outline is given in smaller units and scaled by 16/3 into the world, so 45 becomes 240
    // and 540 becomes 2880. The third point, (405, 405), becomes (2160, 2160), where the diagonal
    // begins.
    return RuinsBoundary::of({{45, 60}, {405, 60}, {405, 405}, {270, 540}, {45, 540}});
}

// Builds a match with a fixed seed of 7, picks both sides and starts it with the AI off, so that
// fighters move and cast only as a test tells them to. A test that needs other technique numbers
// passes its own table, and the picks then read from that table.
ArenaMatchProbe started(int side0, int side1,
                        std::shared_ptr<const ArenaMatch::Definitions> table = ArenaFixture::table(),
                        RuinsBoundary ruins = fixture_ruins()) {
    ArenaMatchProbe match(std::move(table), 7, {}, std::move(ruins));
    match.pick(side0, side1);
    match.ai_enabled = false;
    match.start();
    return match;
}

// A match that lies outside the ruins, as the training match does.
class NoRuinsProbe : public ArenaMatchProbe {
  public:
    // Gets the same outline as the other matches, so a different result can come only from the
    // override below and not from missing ruins.
    NoRuinsProbe() : ArenaMatchProbe(ArenaFixture::table(), 7, {}, fixture_ruins()) {}
    bool uses_ruins_boundary() const override { return false; }
};

// The delayed-punch fighter's moves with real speeds and a knock.
std::shared_ptr<const ArenaMatch::Definitions> moving_dovren(double echo_delay = 0.35) {
    // The delay is captured by value, so the edit does not depend on this function's argument
    // staying alive. The two moves that travel get a speed and a long range, while the two strikes
    // get a range of 250, enough for the 200 at which face_off places their target.
    return ArenaFixture::table_with(DOVREN, [echo_delay](CombatantDefinition& d) {
        for (const char* key : {"lunge", "dovren_step"}) {
            DuelTechniqueData& t = ArenaFixture::technique(d, key);
            t.cast_range = 600.0;
            t.projectile_speed = 3000.0;
            t.power = 1.5;
        }
        for (const char* key : {"divergent", "crushing"}) {
            DuelTechniqueData& t = ArenaFixture::technique(d, key);
            t.cast_range = 250.0;
            t.power = 2.0;
        }
        d.passive_parameters.set_number("divergent_delay", echo_delay);
        d.passive_parameters.set_number("divergent_echo_power", 1.5);
        d.passive_parameters.set_number("guard_break_stun", 0.6);
    });
}

// Puts side 1 `distance` ahead of side 0 along +x, both standing still.
void face_off(ArenaMatchProbe& match, double distance) {
    // Both positions are written outright, so this has to come after started. With 900 and a
    // distance of 400 the target stands at x = 1300, well inside the ruins, and no edge interferes
    // with the move under test.
    match.fighters[0].pos = Vec2{900.0, 1600.0};
    match.fighters[1].pos = Vec2{900.0 + distance, 1600.0};
}

TEST(ArenaMovementTest, AnEdgeOfTheRuinsTurnsAnOutwardSpeedBackInward) {
    struct Case {
        const char* edge;
        Vec2 outside;  // a point beyond the edge
        Vec2 outward;  // the edge's outward normal
        Vec2 settled;  // where a fighter of radius 60 comes to rest
    };
    const double r = 60.0;
    const double d = std::sqrt(0.5);
    // A settled point lies one radius inside its edge. For the diagonal, 1900 + 2600 is 180 over
    // the line's 4320, which is 127.28 along the normal; adding the radius of 60 gives a push of
    // 187.28, or 132.43 on each axis, and the fighter ends near (1767.57, 2467.57).
    const Case cases[] = {
        {"left", {200.0, 1600.0}, {-1.0, 0.0}, {240.0 + r, 1600.0}},
        {"top", {1200.0, 300.0}, {0.0, -1.0}, {1200.0, 320.0 + r}},
        {"diagonal",
         {1900.0, 2600.0},
         {d, d},
         Vec2{1900.0, 2600.0} - Vec2{d, d} * ((1900.0 + 2600.0 - 4320.0) * d + r)},
    };
    for (const Case& c : cases) {
        ArenaMatchProbe match = started(DOVREN, MORRAK);
        DuelFighter& f = match.fighters[0];
        f.pos = c.outside;
        // The speed is 100 straight out plus 30 along the edge, the second vector being the normal
        // turned by a right angle. Keeping the two parts apart lets the checks below show that the
        // outward part is reversed and cut to 45 while the part along the edge is untouched.
        f.velocity = c.outward * 100.0 + Vec2{c.outward.y, -c.outward.x} * 30.0;
        match._constrain_ruins_fighter(0);
        EXPECT_NEAR(f.pos.x, c.settled.x, 1e-6) << c.edge;
        EXPECT_NEAR(f.pos.y, c.settled.y, 1e-6) << c.edge;
        EXPECT_NEAR(f.velocity.dot(c.outward), -45.0, 1e-6) << c.edge << ": 45 of the 100 come back inward";
        EXPECT_NEAR(f.velocity.dot(Vec2{c.outward.y, -c.outward.x}), 30.0, 1e-6)
            << c.edge << ": along the edge";
    }
    // A fighter already moving inward keeps its speed.
    ArenaMatchProbe match = started(DOVREN, MORRAK);
    // This fighter is beyond the left edge too, but its speed already points back in. Reversing
    // the speed because of the position alone would drive it out again.
    match.fighters[0].pos = Vec2{200.0, 1600.0};
    match.fighters[0].velocity = Vec2{80.0, 0.0};
    match._constrain_ruins_fighter(0);
    EXPECT_EQ(match.fighters[0].velocity, (Vec2{80.0, 0.0}));
}

TEST(ArenaMovementTest, AWalkStopsAtTheRuinsAndAPendingWallSlamLandsThere) {
    ArenaMatchProbe match = started(DOVREN, MORRAK);
    DuelFighter& f = match.fighters[1];
    f.pos = Vec2{400.0, 1600.0};
    match.set_move(1, Vec2{-1.0, 0.0});
    match.tick(2.0);
    // The left edge at 240 plus the fighter's radius of 60 gives 300.
    EXPECT_NEAR(f.pos.x, 300.0, 1e-6) << "the rectangle alone would let it reach x = 60";
    // Walking into the edge without an armed slam costs nothing, so side 0 has no row at all. That
    // also guarantees that the wall row found below comes from the slam.
    EXPECT_TRUE(match.record.side(0).skills.empty());

    // A red burst's armed slam lands at the ruins edge, not only at the rectangle.
    f.wall_pending = true;
    f.wall_time = 1.0;
    f.wall_owner = 0;
    // The fighter still stands at the edge from its walk, so one step at an outward speed is
    // enough to touch it. The slam has a full second left and cannot run out first, and its damage
    // is credited to wall_owner, side 0.
    f.velocity = Vec2{-500.0, 0.0};
    match.tick(STEP);
    EXPECT_FALSE(f.wall_pending);
    ASSERT_TRUE(match.record.side(0).skills.contains("wall"));
    EXPECT_GT(match.record.side(0).skills.at("wall").damage, 0.0);
}

TEST(ArenaMovementTest, ConstrainToRuinsInTheArenaAndInAMatchWithoutThem) {
    ArenaMatchProbe arena = started(DOVREN, MORRAK);
    // A point beyond two edges is corrected on both axes: 240 + 50 = 290 and 320 + 50 = 370.
    EXPECT_EQ(arena.constrain_to_ruins(Vec2{100.0, 100.0}, 50.0), (Vec2{290.0, 370.0}));
    EXPECT_EQ(arena.constrain_to_ruins(Vec2{1200.0, 1600.0}, 50.0), (Vec2{1200.0, 1600.0}));
    ASSERT_EQ(arena.ruins_outline().size(), 5u);
    EXPECT_EQ(arena.ruins_outline()[2], (Vec2{2160.0, 2160.0}));

    NoRuinsProbe training;
    // Set up by hand because started returns a plain probe, which would lose the override. The AI
    // is left as it is, since this match never ticks.
    training.pick(DOVREN, MORRAK);
    training.start();
    EXPECT_EQ(training.constrain_to_ruins(Vec2{100.0, 100.0}, 50.0), (Vec2{100.0, 100.0}));
    // At x = 150 the fighter is beyond the ruins' left edge at 240, so staying put shows that the
    // enforcement skips this match.
    training.fighters[0].pos = Vec2{150.0, 1600.0};
    training._enforce_ruins_boundary();
    EXPECT_EQ(training.fighters[0].pos, (Vec2{150.0, 1600.0}));

    // Each step puts fighters, dogs and ritual units back inside.
    ArenaMatchProbe units = started(ILVANE, MORRAK);
    ShikigamiDog dog;
    dog.hp = 10.0;
    dog.pos = Vec2{100.0, 1600.0};
    RitualUnit unit;
    unit.hp = 10.0;
    unit.pos = Vec2{2300.0, 3100.0};
    // The lists hold copies, so the results have to be read back from the lists and not from dog
    // and unit.
    units.shadows()->dogs.push_back(dog);
    units.shadows()->rituals.push_back(unit);
    units._enforce_ruins_boundary();
    // The left edge at 240 plus 65 gives 305, so a dog is held by a different margin from the
    // fighters' 60.
    EXPECT_EQ(units.shadows()->dogs[0].pos, (Vec2{305.0, 1600.0}));
    const Vec2 held = units.shadows()->rituals[0].pos;
    // The expression is the signed distance from the diagonal, negative on the inner side. The
    // unit started beyond the right, bottom and diagonal edges at once, so the check asks for its
    // distance of 85 from the diagonal and not for one exact point.
    EXPECT_NEAR((held.x + held.y - 4320.0) * std::sqrt(0.5), -85.0, 1e-6)
        << "its own radius inside the diagonal";
}

TEST(ArenaMovementTest, ALungeStopsOnTheBodyItMeetsWithOneHitAndTheAdaptiveRushRunsThrough) {
    struct Case {
        int fighter;
        const char* key;
        bool stops;
    };
    const Case cases[] = {{DOVREN, "lunge", true}, {DOVREN, "dovren_step", true}, {QUORVATH, "rush", false}};
    for (const Case& c : cases) {
        auto table = c.fighter == DOVREN ? moving_dovren() : ArenaFixture::table();
        ArenaMatchProbe match = started(c.fighter, MORRAK, table);
        face_off(match, 400.0);
        const double health = match.fighters[1].health.current_hp;
        match.fighters[0].move = Vec2{1.0, 0.0};  // the step goes where the fighter heads
        ASSERT_TRUE(match.cast(0, c.key, match.fighters[1].pos)) << c.key;
        // The rush begins only when the wind-up is over, so the clock runs until the flag shows.
        // The flag is asserted afterwards because the wait also gives up after one second.
        match.tick_until([&] { return match.states[0].rush; }, STEP, 1.0);
        ASSERT_TRUE(match.states[0].rush) << c.key;
        EXPECT_EQ(match.states[0].rush_key, c.key);
        // The release already counts the cast; the row's hits count what landed.
        const auto& hits = match.record.side(0).skills;
        // Looks the row up anew on every call through a reference to the live record. The contains
        // test comes first because at throws on a missing key.
        const auto landed = [&] { return hits.contains(c.key) && hits.at(c.key).hits > 0; };
        match.tick_until(landed, STEP, 1.0);
        ASSERT_TRUE(landed()) << c.key;
        EXPECT_LT(match.fighters[1].health.current_hp, health);
        EXPECT_EQ(match.states[0].rush, !c.stops) << c.key << ": a lunge stops where it lands";
        EXPECT_EQ(match.dashes[0].running(), !c.stops) << c.key;
        // The hit count is read only after the rush is over. The adaptive rush passes through the
        // body and keeps going after its hit, so counting earlier would miss a second hit on the
        // way.
        match.tick_until([&] { return !match.states[0].rush; }, STEP, 2.0);
        EXPECT_EQ(hits.at(c.key).hits, 1) << c.key << ": one hit for the whole rush";
        EXPECT_EQ(match.effects_of("punch").empty(), !c.stops) << "a lunge shows its fist where it lands";
    }
}

TEST(ArenaMovementTest, TheOffBeatStrikeEchoesUnlessItEndedTheMatch) {
    ArenaMatchProbe match = started(DOVREN, MORRAK, moving_dovren(0.35));
    face_off(match, 200.0);
    ASSERT_TRUE(match.cast(0, "divergent", match.fighters[1].pos));
    match.tick_until([&] { return !match.pending_delayed_hits().empty(); }, STEP, 1.0);
    ASSERT_EQ(match.pending_delayed_hits().size(), 1u);
    // Copied because the queue is emptied while the clock runs on below.
    const DelayedHit echo = match.pending_delayed_hits()[0];
    EXPECT_EQ(echo.owner, 0);
    // Up to one step of the delay may already be used up when the wait notices the echo, hence the
    // tolerance of one step.
    EXPECT_NEAR(echo.left, 0.35, STEP + 1e-9);
    EXPECT_DOUBLE_EQ(echo.amount, 60.0 * 1.5) << "base attack times the echo power";
    // The echo waits in fight time: the strike's hitstop does not count.
    const double queued = match.elapsed;
    match.tick_until([&] { return match.pending_delayed_hits().empty(); }, STEP, 2.0);
    EXPECT_NEAR(match.elapsed - queued, 0.35, STEP + 1e-9);
    EXPECT_EQ(match.record.side(0).skills.at("divergent").hits, 2) << "the strike and its echo";

    // Out of line or out of reach it misses, and a miss has no echo.
    ArenaMatchProbe miss = started(DOVREN, MORRAK, moving_dovren());
    face_off(miss, 200.0);
    // The aim is at a right angle to the target, which stands 200 away along +x, so distance is
    // not what makes this strike miss.
    ASSERT_TRUE(miss.cast(0, "divergent", miss.fighters[0].pos + Vec2{0.0, 300.0}));
    miss.tick(0.5);
    EXPECT_TRUE(miss.pending_delayed_hits().empty());
    // The row exists although nothing landed, because the release counts the cast; at would throw
    // without it.
    EXPECT_EQ(miss.record.side(0).skills.at("divergent").hits, 0);

    // The finishing strike leaves no echo behind.
    ArenaMatchProbe last = started(DOVREN, MORRAK, moving_dovren());
    face_off(last, 200.0);
    last.fighters[1].health.current_hp = 5.0;
    ASSERT_TRUE(last.cast(0, "divergent", last.fighters[1].pos));
    last.tick(0.5);
    EXPECT_TRUE(last.ended);
    EXPECT_TRUE(last.pending_delayed_hits().empty());
}

TEST(ArenaMovementTest, TheChargedPunchBreaksAGuard) {
    for (const bool guarding : {true, false}) {
        ArenaMatchProbe match = started(DOVREN, MORRAK, moving_dovren());
        face_off(match, 200.0);
        DuelFighter& target = match.fighters[1];
        ASSERT_TRUE(match.cast(0, "crushing", target.pos));
        // The guard is raised after the cast has begun, so the punch meets it on landing. The
        // three fields are written directly, in place of a real key press.
        if (guarding) {
            target.defense_held = true;
            target.defense_hold_time = 1.0;
            target.guard = true;
        }
        match.tick_until([&] { return match.record.side(0).skills.contains("crushing"); }, STEP, 1.0);
        ASSERT_TRUE(match.record.side(0).skills.contains("crushing"));
        EXPECT_EQ(match.record.side(0).skills.at("crushing").hits, 1) << "through the guard, reduced";
        EXPECT_FALSE(target.guard);
        EXPECT_FALSE(target.defense_held);
        // The table sets the guard-break stun to 0.6, and the threshold of 0.5 leaves room for the
        // little that may run off before the check. Without a guard the stun has to stay at or
        // below 0.5.
        EXPECT_EQ(target.stun > 0.5, guarding) << "stunned for the guard-break time";
        EXPECT_EQ(match.effects_of("notice").size(), guarding ? 1u : 0u);
        if (guarding) {
            EXPECT_EQ(match.effects_of("notice")[0].text, "防御打断");
        }
    }
}

TEST(ArenaMovementTest, TheStompLeavesExactlyItsStunAndTheSweepCutsItsCone) {
    for (const double stunned : {0.0, 2.0}) {
        ArenaMatchProbe match = started(QUORVATH, MORRAK);
        face_off(match, 300.0);
        DuelFighter& target = match.fighters[1];
        match.fighters[0].cast_direction = Vec2{0.0, -1.0};  // a stomp reaches all round
        target.stun = stunned;
        target.cast_kind = "cleave";
        // A running cast is noted both on the fighter and in the side's state, so both are set
        // here and both have to be cleared by the stomp.
        match.states[1].cast = "cleave";
        match._release_cast(0, "stomp");
        // Starting from 0 the stun rises to 0.25, and starting from 2.0 it falls to 0.25. A stomp
        // that kept the longer of the two would pass the first round and fail the second.
        EXPECT_DOUBLE_EQ(target.stun, 0.25) << "set, not raised: from " << stunned;
        EXPECT_TRUE(target.cast_kind.empty());
        EXPECT_TRUE(match.states[1].cast.empty());
    }
    // The sweep reaches 75 degrees either side of its line and no further.
    for (const double degrees : {60.0, 90.0}) {
        ArenaMatchProbe match = started(QUORVATH, MORRAK);
        match.fighters[0].pos = Vec2{1200.0, 1600.0};
        const double a = degrees * std::acos(-1.0) / 180.0;
        // Both targets stand 300 away, well within the sweep's 900, so the angle alone decides
        // between hit and miss.
        match.fighters[1].pos = match.fighters[0].pos + Vec2{std::cos(a), std::sin(a)} * 300.0;
        match.fighters[0].cast_direction = Vec2{1.0, 0.0};
        const double health = match.fighters[1].health.current_hp;
        match._release_cast(0, "sweep");
        EXPECT_EQ(match.fighters[1].health.current_hp < health, degrees < 75.0) << degrees;
        ASSERT_EQ(match.effects_of("sweep").size(), 1u);
        EXPECT_DOUBLE_EQ(match.effects_of("sweep")[0].radius, 900.0);
    }
}

TEST(ArenaMovementTest, TheAdaptiveSlashCutsAlongItsLine) {
    // A hit radius of 40 is below the slash's minimum of 100. With the minimum, the reach to the
    // side is 100 plus the target's radius of 60, or 160, so 150 off the line is hit and 170 is
    // not. With 40 it would be 100, and both would be missed.
    auto wide = ArenaFixture::table_with(
        QUORVATH, [](CombatantDefinition& d) { ArenaFixture::technique(d, "model").hit_radius = 40.0; });
    for (const double off_line : {150.0, 170.0}) {
        ArenaMatchProbe match = started(QUORVATH, MORRAK, wide);
        match.fighters[0].pos = Vec2{800.0, 1600.0};
        match.fighters[1].pos = Vec2{1400.0, 1600.0 + off_line};
        match.fighters[0].cast_direction = Vec2{1.0, 0.0};
        const double health = match.fighters[1].health.current_hp;
        match._release_cast(0, "model");
        const std::vector<DuelEffect> line = match.effects_of("line");
        ASSERT_EQ(line.size(), 1u);
        EXPECT_EQ(line[0].text, "model");
        EXPECT_DOUBLE_EQ(line[0].radius, 100.0) << "never narrower than 100";
        // The line runs 900 from the attacker's x = 800, past the target at 1400, so length plays
        // no part in the result.
        EXPECT_EQ(line[0].to, (Vec2{1700.0, 1600.0}));
        EXPECT_EQ(match.fighters[1].health.current_hp < health, off_line <= 160.0) << off_line;
    }
}

// A ritual unit of side 0's summoner at `pos`, with its own strike.
RitualUnit ritual(Vec2 pos) {
    // A unit and the summon record inside it each carry health and a position. Both are filled
    // with the same values so that the two agree from the start.
    RitualUnit unit;
    unit.owner = 0;
    unit.pos = pos;
    unit.hp = 500.0;
    unit.max_hp = 500.0;
    unit.damage = 200.0;
    unit.summon.hp = 500.0;
    unit.summon.pos = pos;
    return unit;
}

TEST(ArenaMovementTest, RitualUnitsStrikeFromTheSummonSlotOneAtATime) {
    ArenaMatchProbe match = started(ILVANE, MORRAK);
    match.fighters[0].pos = Vec2{800.0, 1600.0};
    match.fighters[1].pos = Vec2{1800.0, 1600.0};
    // One unit beside its own summoner turns on it; one beside the enemy goes for the enemy.
    match.shadows()->rituals = {ritual(Vec2{1000.0, 1600.0}), ritual(Vec2{1600.0, 1600.0})};
    const double summoner = match.fighters[0].health.current_hp;
    const double enemy = match.fighters[1].health.current_hp;
    match.tick_until(
        [&] {
            return match.fighters[0].health.current_hp < summoner &&
                   match.fighters[1].health.current_hp < enemy;
        },
        STEP, 3.0);
    EXPECT_FALSE(match.quorvath.has_value()) << "the slot is empty outside their turns";
    EXPECT_EQ(match.shadows()->rituals[0].target_side, 0);
    EXPECT_EQ(match.shadows()->rituals[1].target_side, 1);
    // A sweep at the standard strength deals the unit's own damage; it is credited to the far side.
    EXPECT_NEAR(summoner - match.fighters[0].health.current_hp, 200.0, 1e-6);
    // Exactly 200 on each side means one blow each: neither unit struck twice, nor did both strike
    // the same fighter.
    EXPECT_NEAR(enemy - match.fighters[1].health.current_hp, 200.0, 1e-6);
    EXPECT_NEAR(match.record.side(1).skills.at("quorvath").damage, 200.0, 1e-6);
    EXPECT_NEAR(match.record.side(0).skills.at("quorvath").damage, 200.0, 1e-6);
    // Each unit kept its own attack cycle.
    for (const RitualUnit& unit : match.shadows()->rituals) {
        EXPECT_EQ(unit.summon.kind, SummonRecord::RUSH) << "the sweep done, a rush comes next";
        EXPECT_DOUBLE_EQ(unit.hp, 500.0);
    }

    // A unit that winds up on a fighter is a threat that fighter can evade.
    match.shadows()->rituals.resize(1);
    // Taken after the resize, which could otherwise leave the reference dangling. The fighter is
    // moved before the direction is computed, so the wind-up points at its new place.
    RitualUnit& unit = match.shadows()->rituals[0];
    match.fighters[0].pos = unit.pos + Vec2{-200.0, 0.0};
    unit.target_side = 0;
    unit.summon.kind = SummonRecord::SWEEP;
    unit.summon.windup = 0.1;
    unit.summon.direction = unit.pos.direction_to(match.fighters[0].pos);
    const std::optional<std::vector<EvasionThreat>> threats = match.extra_evasion_threats(0);
    ASSERT_TRUE(threats);
    ASSERT_EQ(threats->size(), 1u);
    EXPECT_DOUBLE_EQ((*threats)[0].eta, 0.1);
    EXPECT_EQ(unit.summon.evade_id, (*threats)[0].id) << "the unit keeps the id it was named by";
    EXPECT_FALSE(match.quorvath.has_value());
    EXPECT_TRUE(match.extra_evasion_threats(1)->empty()) << "not after the other side";
}

TEST(ArenaMovementTest, TheAdaptiveFighterResistsABlueFieldsPullUpToTheCap) {
    auto categorised = ArenaFixture::table_with(0, [](CombatantDefinition& d) {
        ArenaFixture::technique(d, "blue").control_adaptation_category = "control";
    });
    ArenaMatchProbe match = started(0, QUORVATH, categorised);
    const DuelTechniqueData& blue = *match.skill_data(0, "blue");
    // The smallest share of the pull that can remain: a cap of 0.6, for example, would leave 0.4.
    const double floor = 1.0 - blue.control_resistance_cap;
    double factor = 1.0;
    int turns = 0;
    for (int second = 0; second < 120 && factor > floor + 1e-9; ++second) {
        for (int step = 0; step < 120; ++step) {
            // The call does two jobs: it returns the share of side 0's pull that still reaches the
            // other side, and it lets that side learn for the time given. The match never ticks
            // here, so elapsed is moved on by hand after each batch.
            factor = match.field_pull_scale(0, STEP);
        }
        match.elapsed += 1.0;
        turns = static_cast<int>(match.effects_of("adaptation_turn").size());
    }
    EXPECT_NEAR(factor, floor, 1e-9);
    EXPECT_GT(turns, 1);
    EXPECT_EQ(match.effects_of("adaptation_turn")[0].text, "牵引适应");
    const int layers = match.states[1].control_adaptation.layers_of(blue.control_adaptation_category);
    // Ten seconds in one call would be ample time to learn more, so an unchanged layer count shows
    // that learning stops at the cap.
    match.field_pull_scale(0, 10.0);
    EXPECT_EQ(match.states[1].control_adaptation.layers_of(blue.control_adaptation_category), layers)
        << "at the cap it learns no more";
    EXPECT_DOUBLE_EQ(match.field_pull_scale(1, STEP), 1.0) << "its own pull on others is plain";
    ArenaMatchProbe other = started(0, DOVREN);
    EXPECT_DOUBLE_EQ(other.field_pull_scale(0, STEP), 1.0);
}

TEST(ArenaMovementTest, FlowShortensAMissedEvasionsLock) {
    auto flow = ArenaFixture::table_with(BRENNIK, [](CombatantDefinition& d) {
        d.passive_parameters.set_number("flow_evasion_multiplier", 0.5);
    });
    std::vector<double> locks;
    for (const bool flowing : {false, true}) {
        ArenaMatchProbe match = started(BRENNIK, MORRAK, flow);
        match.expansion()->flow[0] = flowing ? 1.0 : 0.0;
        // Blood is set in both rounds, so the flow is the only difference between the two locks.
        match.expansion()->blood[0] = 50.0;  // a flow runs on blood
        match.defense_press(0);
        match.tick(STEP);
        match.defense_release(0);  // a tap with nothing to evade
        locks.push_back(match.evasion.cooldowns[0]);
    }
    // A lock of zero would let the comparison below pass as 0 = 0 × 0.5, so the first one has to
    // be real.
    ASSERT_GT(locks[0], 0.0);
    EXPECT_DOUBLE_EQ(locks[1], locks[0] * 0.5);
}

TEST(ArenaMovementTest, TheWeaponSwitchFighterAndTheAdaptiveFighterWalkThroughTheBarrier) {
    ArenaMatchProbe match = started(KADREL, QUORVATH);
    EXPECT_TRUE(match.bypass_infinity_motion(0));
    EXPECT_TRUE(match.bypass_infinity_motion(1));
    // For this fighter the passage depends on its weapon: setting the stowed flag for side 0 takes
    // it away at once, with no tick between the checks.
    match.specialists()->stowed[0] = true;
    EXPECT_FALSE(match.bypass_infinity_motion(0));
}

}  // namespace

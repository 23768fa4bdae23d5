// Tests of the evasion model: flight times, the window, ids, the threats it
// lists, a timed press evading a projectile and a punch in the technique duel,
// the lock after a mistimed tap, ageing and the dodge badge.
#include "duel/DuelEvasion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "duel/EvasionPainter.h"
#include "support/DuelV2MatchProbe.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
// The match advances in sub-steps, so a timer can end a little late. Tests that wait for a limit
// to pass add one STEP to be beyond it.
constexpr double STEP = DuelMatch::SUB_STEP;

// The technique duel with its own evasion model, with a note of every hit
// that model cancelled, and small helpers to set attacks up.
class EvadingMatch : public DuelV2MatchProbe {
  public:
    DuelEvasion& model = evasion;        // reset assigns a fresh model in place
    std::vector<std::string> cancelled;  // ids of the hits the model cancelled

    // Asks the model first, to note the hit, then still calls the base with the same arguments.
    // The damage is therefore decided by the real path, and the list in cancelled changes nothing.
    double damage(int index, const std::string& kind, double amount, double knockback = 0.0,
                  const DamageExtras& extra = {}) override {
        if (evasion_cancels(index, kind, extra)) {
            cancelled.push_back(hit_token(index, kind, extra));
        }
        return DuelV2MatchProbe::damage(index, kind, amount, knockback, extra);
    }

    // Both fighters at rest on the given points.
    void place(Vec2 side0, Vec2 side1) {
        // Speeds are cleared too, otherwise a fighter still moving would drift off its point in
        // the next tick and spoil the distances the tests calculate with.
        fighters[0].pos = side0;
        fighters[1].pos = side1;
        for (DuelFighter& f : fighters) {
            f.velocity = Vec2{};
        }
    }

    // A projectile of `owner` at `pos` flying along `dir`.
    DuelProjectile& shoot(int owner, Vec2 pos, Vec2 dir, double speed = 1000.0, double radius = 20.0,
                          const std::string& kind = "dismantle") {
        // Fills the record directly instead of casting, so no cost or cooldown applies. No
        // evade_id is set: the model hands one out when it first lists the projectile.
        DuelProjectile p;
        p.id = next_serial();
        p.kind = kind;
        p.owner = owner;
        p.pos = pos;
        p.dir = dir;
        p.speed = speed;
        p.radius = radius;
        p.life = 2.0;
        p.damage = 100.0;
        projectiles.push_back(p);
        // The reference points into the projectiles container. Adding or clearing projectiles may
        // leave it dangling, so use it before the next such change.
        return projectiles.back();
    }

    // A wind-up of `key` by `side` with `left` seconds to go.
    void wind_up(int side, const std::string& key, double left, Vec2 direction = Vec2{1.0, 0.0}) {
        // Takes the fighter's current position as the origin of the cast, so place the fighters
        // first. Each call takes a new serial, which gives each wind-up a cast token of its own.
        DuelFighter& f = fighters[side];
        f.cast_kind = key;
        f.cast_id = next_serial();
        f.cast_left = left;
        f.cast_origin = f.pos;
        f.cast_direction = direction;
    }

    // Listing is not free of side effects: a record without an id receives one here, so the order
    // of first listing decides which attack becomes attack:1.
    std::vector<std::string> threat_ids(int side) {
        std::vector<std::string> ids;
        for (const EvasionThreat& threat : model.threats(*this, side)) {
            ids.push_back(threat.id);
        }
        return ids;
    }
};

// Fighters 150 apart, side 0 on the left: inside the punch reach.
constexpr Vec2 LEFT{1000.0, 1500.0};
constexpr Vec2 RIGHT{1150.0, 1500.0};

// Side 1 usually attacks and side 0 defends. Both have radius 60, so a projectile of radius 20
// touches a fighter 80 from its centre, which is the sum behind most arrival times below.
class EvasionTest : public testing::Test {
  protected:
    void SetUp() override {
        match.start();
        match.place(LEFT, RIGHT);
    }

    double hp(int side) const { return match.fighters[side].health.current_hp; }

    EvadingMatch match;
};

// ---------------------------------------------------------------------------
// Flight time and the window

TEST(DuelEvasionFlightTime, AnswersTheFirstEntryIntoTheCircle) {
    struct Case {
        const char* name;
        Vec2 origin, velocity, target;
        double radius;
        double expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The answer is the time until the gap shrinks to the radius. Head-on, 500 - 100 = 400 units
    // at 100 give 4 s; on the diagonal, 500 - 50 = 450 at 50 give 9 s; the grazing path touches
    // the circle at x = 500 after 5 s. A speed of 0.03 counts as rest, although it would arrive in
    // the end.
    const Case cases[] = {
        {"head-on", {0, 0}, {100, 0}, {500, 0}, 100, 4.0},
        {"diagonal", {0, 0}, {30, 40}, {300, 400}, 50, 9.0},
        {"grazing the edge", {0, 100}, {100, 0}, {500, 0}, 100, 5.0},
        {"point target", {0, 0}, {10, 0}, {100, 0}, 0, 10.0},
        {"negative radius reads as a point", {0, 0}, {10, 0}, {100, 0}, -40, 10.0},
        {"resting", {0, 0}, {0, 0}, {500, 0}, 100, INF},
        {"slower than resting", {0, 0}, {0.03, 0}, {500, 0}, 100, INF},
        {"already inside while moving", {450, 0}, {100, 0}, {500, 0}, 100, 0.0},
        {"already inside at rest", {450, 0}, {0, 0}, {500, 0}, 100, 0.0},
        {"moving away", {0, 0}, {-100, 0}, {500, 0}, 100, INF},
        {"passing by", {0, 200}, {100, 0}, {500, 0}, 100, INF},
        {"broken velocity", {0, 0}, {nan, 0}, {500, 0}, 100, INF},
    };
    for (const Case& c : cases) {
        const double t = DuelEvasion::flight_time(c.origin, c.velocity, c.target, c.radius);
        // The difference of two infinities is NaN, which a near check cannot judge, so endless
        // times are tested on their own, sign included.
        if (std::isinf(c.expected)) {
            EXPECT_TRUE(std::isinf(t) && t > 0.0) << c.name << ": " << t;
        } else {
            EXPECT_NEAR(t, c.expected, 1e-9) << c.name;
        }
    }
}

TEST(DuelEvasionConsider, CountsBothEndsOfTheWindow) {
    DuelEvasion model;
    // An evaded id is stored with the side that evaded it. The same attack therefore stays a
    // threat to the other side.
    model.avoided["attack:5"] = 0;
    struct Case {
        const char* name;
        std::string id;
        int side;
        double eta;
        bool listed;
    };
    // The window of 0.16 s includes both ends. A tiny tolerance lets in 0.16 + 1e-12, the kind of
    // rest that adding sub-steps leaves, but 0.1601 is already out. NaN must be refused as well,
    // though it compares false with either bound.
    const Case cases[] = {
        {"arriving now", "attack:1", 0, 0.0, true},
        {"at the far end", "attack:1", 0, 0.16, true},
        {"at the far end after summed sub-steps", "attack:1", 0, 0.16 + 1e-12, true},
        {"just beyond", "attack:1", 0, 0.1601, false},
        {"already past", "attack:1", 0, -0.001, false},
        {"never arriving", "attack:1", 0, INF, false},
        {"unknown time", "attack:1", 0, std::numeric_limits<double>::quiet_NaN(), false},
        {"evaded by this side", "attack:5", 0, 0.05, false},
        {"evaded by the other side only", "attack:5", 1, 0.05, true},
        {"without an id", "", 0, 0.05, false},
    };
    for (const Case& c : cases) {
        std::vector<EvasionThreat> list;
        model.consider(list, c.id, c.side, c.eta, 0.16);
        ASSERT_EQ(list.size(), c.listed ? 1u : 0u) << c.name;
        if (c.listed) {
            EXPECT_EQ(list[0].id, c.id) << c.name;
            EXPECT_NEAR(list[0].eta, c.eta, 1e-9) << c.name;
        }
    }
}

// ---------------------------------------------------------------------------
// Ids

TEST(DuelEvasionTokens, NameEachRecordOnceWithRisingSerials) {
    DuelEvasion model;
    DuelProjectile first;
    DuelProjectile second;
    BlueFlight flight;
    DelayedHit echo;
    SummonRecord summon;
    DuelProjectile named;
    named.evade_id = "attack:77";

    // The first call writes the id into the record and the second reads it back. An attack keeps
    // its name over its whole life, which lets an evasion noted early be matched to a hit that
    // comes later.
    EXPECT_EQ(model.token(first), "attack:1");
    EXPECT_EQ(model.token(first), "attack:1");
    EXPECT_EQ(first.evade_id, "attack:1");
    EXPECT_EQ(model.token(second), "attack:2");
    EXPECT_EQ(model.token(named), "attack:77");
    EXPECT_EQ(model.serial, 2) << "a record that has an id costs no serial";
    EXPECT_EQ(model.token(flight), "attack:3");
    EXPECT_EQ(model.token(echo), "attack:4");
    EXPECT_EQ(model.token(summon), "attack:5");

    summon.evade_id.reset();  // a new summon attack drops the old id
    EXPECT_EQ(model.token(summon), "attack:6");
    // The id lives in the record and not in the model, so a different model returns it unchanged.
    // The counter belongs to the model, which is why the fresh record below gets number 1.
    EXPECT_EQ(DuelEvasion().token(second), "attack:2") << "a fresh model keeps an id already given";
    DuelProjectile fresh;
    EXPECT_EQ(DuelEvasion().token(fresh), "attack:1") << "a fresh model counts from 1 again";
}

TEST_F(EvasionTest, CastTokenNamesTheSideAndItsCurrentCast) {
    // Two different ids show that the token takes the cast of the side asked about, not that of
    // its opponent.
    match.fighters[1].cast_id = 7;
    match.fighters[0].cast_id = 12;
    EXPECT_EQ(DuelEvasion::cast_token(match, 1), "cast:1:7");
    EXPECT_EQ(DuelEvasion::cast_token(match, 0), "cast:0:12");
}

// ---------------------------------------------------------------------------
// Threats

TEST_F(EvasionTest, PunchWindupIsAThreatOnlyInsideTheWindowAndReach) {
    // The window is 0.16 s, so a punch with 0.17 s left is just outside it and one with exactly
    // 0.16 s is just inside.
    match.wind_up(1, "punch", 0.17);
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "0.17 s left is too early";

    match.fighters[1].cast_left = 0.16;
    const std::vector<EvasionThreat> listed = match.model.threats(match, 0);
    ASSERT_EQ(listed.size(), 1u);
    // A wind-up has no record of its own to carry an id, so it goes by the cast token of the
    // attacker.
    EXPECT_EQ(listed[0].id, DuelEvasion::cast_token(match, 1));
    EXPECT_DOUBLE_EQ(listed[0].eta, 0.16);

    match.place(LEFT, LEFT + Vec2{400.0, 0.0});
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "a punch out of reach is no threat";
}

TEST_F(EvasionTest, CloseAndLineWindupsNeedTheVictimInTheirShape) {
    // A reference to the fighter's own technique, so the reach can be changed between two
    // questions without starting another wind-up.
    DuelTechniqueData& cleave = *match.fighters[1].definition.get_technique("cleave");
    cleave.cast_range = 200.0;
    match.wind_up(1, "cleave", 0.1);
    EXPECT_EQ(match.model.threats(match, 0).size(), 1u) << "150 apart, cleave reach 200";
    // Counting the victim's radius would give 120 + 60 = 180 and reach the fighter 150 away. The
    // empty list shows that the distance is measured to the centre.
    cleave.cast_range = 120.0;
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "cleave does not add the victim's radius";

    DuelTechniqueData world;
    world.id = "world";
    world.cast_range = 1000.0;
    world.hit_radius = 40.0;
    match.fighters[1].definition.add_technique(world);
    match.place(LEFT, LEFT + Vec2{600.0, 0.0});
    // Comes after place because the wind-up stores its origin. The line starts 600 to the right of
    // LEFT and points left, through the spot where side 0 stood.
    match.wind_up(1, "world", 0.1, Vec2{-1.0, 0.0});
    match.fighters[0].pos = LEFT + Vec2{0.0, 90.0};  // 90 off the line: within 40 + radius 60
    EXPECT_EQ(match.model.threats(match, 0).size(), 1u);
    // At 110 from the line the victim is beyond 40 + 60 = 100, so the line passes by.
    match.fighters[0].pos = LEFT + Vec2{0.0, 110.0};
    EXPECT_TRUE(match.model.threats(match, 0).empty());

    match.wind_up(1, "heal", 0.05);
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "other wind-ups are not threats";
}

TEST_F(EvasionTest, ProjectilesAreThreatsWhenTheyArriveInTime) {
    // Radius 20 + 60: a projectile 180 from the centre at 1000 arrives in 0.1 s.
    DuelProjectile& p = match.shoot(1, LEFT + Vec2{180.0, 0.0}, Vec2{-1.0, 0.0});
    std::vector<EvasionThreat> listed = match.model.threats(match, 0);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].id, "attack:1");
    EXPECT_NEAR(listed[0].eta, 0.1, 1e-9);
    // The id is written into the match's own projectile and not into a copy; otherwise the evasion
    // could not be recognised when the projectile hits.
    EXPECT_EQ(p.evade_id, "attack:1");

    // With 0.05 s to live and 0.1 s to fly, the projectile disappears halfway, so a dodge would be
    // spent on nothing.
    match.projectiles.back().life = 0.05;
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "it dies before it arrives";
    match.projectiles.back().life = 2.0;
    match.projectiles.back().owner = 0;
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "a side's own projectiles are no threat to it";
}

TEST_F(EvasionTest, AnEndpointBurstCoveringTheVictimIsAThreatAtTheEndpoint) {
    // Side 0's red orb passes 200 above side 1 but bursts above it, radius 200 + 60.
    match.fighters[0].definition.get_technique("red")->area_radius = 200.0;
    struct Case {
        const char* name;
        bool endpoint;  // else a travel limit from its launch point
        double height;  // of the end point above the victim
        double expected;
    };
    // The direct path passes at least 200 from the victim and needs 20 + 60 = 80 to touch, so only
    // the burst can make a threat. It reaches 260: an end point 200 above is covered and one 300
    // above is not.
    const Case cases[] = {
        {"endpoint within the burst", true, 200.0, 0.15},
        {"travel limit within the burst", false, 200.0, 0.15},
        {"endpoint beyond the burst", true, 300.0, INF},
    };
    for (const Case& c : cases) {
        match.projectiles.clear();
        // Smaller y is higher up, so the height is subtracted.
        const Vec2 above = RIGHT + Vec2{0.0, -c.height};
        // Starts 150 before the end point and flies at 1000, so the burst comes after 0.15 s, just
        // inside the window.
        DuelProjectile& orb = match.shoot(0, above + Vec2{-150.0, 0.0}, Vec2{1.0, 0.0}, 1000.0, 20.0, "red");
        if (c.endpoint) {
            orb.endpoint = above;
        } else {
            // The launch point lies 400 before the end and the orb is already 250 along the way.
            // The 150 left to travel must give the same 0.15 s as an explicit endpoint.
            orb.launch_pos = above + Vec2{-400.0, 0.0};
            orb.max_distance = 400.0;
        }
        const std::vector<EvasionThreat> listed = match.model.threats(match, 1);
        if (std::isinf(c.expected)) {
            EXPECT_TRUE(listed.empty()) << c.name;
        } else {
            ASSERT_EQ(listed.size(), 1u) << c.name;
            EXPECT_NEAR(listed[0].eta, c.expected, 1e-9) << c.name;
        }
    }
}

TEST_F(EvasionTest, MeleeEventsCountDownTheBlockWindow) {
    match.elapsed = 2.0;
    MeleeEvent hit;
    hit.owner = 1;
    // The clock stands at 2.0, so 0.05 s of the block window have passed and 0.09 s remain. The
    // window is thus 0.14 s long, and the event started at 1.99 has 0.13 s left.
    hit.started = 1.95;
    hit.evade_id = "cast:1:9";
    match.melee_events.push_back(hit);
    // A copy that differs in its id and its blocked flag. If blocked events were listed, cast:1:4
    // would turn up as a third threat.
    MeleeEvent cancelled = hit;
    cancelled.blocked = true;
    cancelled.evade_id = "cast:1:4";
    match.melee_events.push_back(cancelled);
    MeleeEvent unnamed = hit;
    unnamed.evade_id.clear();
    unnamed.started = 1.99;
    match.melee_events.push_back(unnamed);
    // Differs from the 9 stored in the first event: a stored id is kept even after the owner has
    // begun another cast, while the event without one falls back to 11.
    match.fighters[1].cast_id = 11;

    const std::vector<EvasionThreat> listed = match.model.threats(match, 0);
    ASSERT_EQ(listed.size(), 2u) << "a blocked event is no threat";
    EXPECT_EQ(listed[0].id, "cast:1:9");
    EXPECT_NEAR(listed[0].eta, 0.09, 1e-9);
    EXPECT_EQ(listed[1].id, "cast:1:11") << "an event without an id stands for the owner's cast";
    EXPECT_NEAR(listed[1].eta, 0.13, 1e-9);
}

TEST_F(EvasionTest, BlueFlightsThreatenOnTheWayAndWhereTheyLand) {
    DuelTechniqueData& blue = *match.fighters[0].definition.get_technique("blue");
    blue.projectile_speed = 1000.0;
    blue.area_radius = 150.0;
    // The target is 800 past side 1, too far for the landing to matter. Only the pass counts: 150
    // - 105 = 45 units at 1000, or 0.045 s.
    BlueFlight passing;  // reaches 60 + 45 around side 1 after 45 units
    passing.owner = 0;
    passing.pos = RIGHT + Vec2{-150.0, 0.0};
    passing.target = RIGHT + Vec2{800.0, 0.0};
    match.blue_flights.push_back(passing);
    std::vector<EvasionThreat> listed = match.model.threats(match, 1);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NEAR(listed[0].eta, 0.045, 1e-9);

    // The flight covers 120 across and 90 down, 150 units in all, so it lands after 0.15 s. Its
    // nearest point to side 1 is the landing itself at 160, outside the 105 of a direct touch but
    // within 170.
    BlueFlight landing;  // never touches side 1, but lands 160 from it: within 150 + 20
    landing.owner = 0;
    landing.pos = RIGHT + Vec2{-120.0, -250.0};  // 150 from its target
    landing.target = RIGHT + Vec2{0.0, -160.0};
    landing.chant_range = 1.7;  // widens the real orb, not the threat
    match.blue_flights = {landing};
    listed = match.model.threats(match, 1);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NEAR(listed[0].eta, 0.15, 1e-9);
    // The passing flight took the first serial. Replacing the list of flights does not reset the
    // model's counter.
    EXPECT_EQ(listed[0].id, "attack:2");
}

TEST_F(EvasionTest, TheSummonsAttacksThreatenSideZero) {
    SummonRecord summon;
    summon.hp = 100.0;
    summon.pos = LEFT + Vec2{300.0, 0.0};
    // The summon stands 300 to the right of side 0, so a direction of -1 on x faces the fighter.
    // The sweep depends on this facing, as the reversed direction below shows.
    summon.direction = Vec2{-1.0, 0.0};
    summon.kind = SummonRecord::SWEEP;
    summon.windup = 0.1;
    match.quorvath = summon;
    EXPECT_EQ(match.threat_ids(0), std::vector<std::string>{"attack:1"}) << "sweep facing the fighter";
    EXPECT_TRUE(match.model.threats(match, 1).empty()) << "the summon never attacks its own side";

    match.quorvath->direction = Vec2{1.0, 0.0};
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "sweep facing away";
    match.quorvath->kind = SummonRecord::STOMP;
    EXPECT_EQ(match.model.threats(match, 0).size(), 1u) << "a stomp covers every side";

    // Ends the wind-up so that the rush is the only attack left to list.
    match.quorvath->windup = 0.0;
    match.quorvath->rush_left = 0.2;
    match.quorvath->direction = Vec2{-1.0, 0.0};
    match.quorvath->pos = LEFT + Vec2{600.0, 0.0};  // 600 - (85 + 60 + 35) = 420 at 1080 / 0.28
    std::vector<EvasionThreat> listed = match.model.threats(match, 0);
    ASSERT_EQ(listed.size(), 1u);
    // The rush needs about 0.109 s for its 420 units. With 0.2 s of rush left it arrives; with 0.1
    // s it stops short.
    EXPECT_NEAR(listed[0].eta, 420.0 * 0.28 / 1080.0, 1e-9);
    match.quorvath->rush_left = 0.1;
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "the rush ends before it arrives";
    match.quorvath->rush_left = 0.2;
    match.quorvath->rush_hit = true;
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "a rush that has struck";

    // The rush is still marked as having struck, so the single threat listed here must come from
    // this second wind-up. Its line starts 1000 above the fighter and runs straight down through
    // him.
    match.quorvath->model_windup = 0.12;
    match.quorvath->model_origin = LEFT + Vec2{0.0, -1000.0};
    match.quorvath->model_direction = Vec2{0.0, 1.0};
    listed = match.model.threats(match, 0);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_DOUBLE_EQ(listed[0].eta, 0.12);

    match.quorvath->hp = 0.0;
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "a defeated summon";
}

TEST_F(EvasionTest, TheShrineSureHitLeavesItsStrikesUnevadable) {
    // An open domain alone takes nothing from the list; the projectile stays evadable until its
    // owner also winds up.
    match.fighters[1].domain = 5.0;
    match.shoot(1, LEFT + Vec2{180.0, 0.0}, Vec2{-1.0, 0.0});
    EXPECT_EQ(match.model.threats(match, 0).size(), 1u) << "without a wind-up the projectile stays a threat";

    // Domain and cleave wind-up together put the sure hit in force. That removes the wind-up and
    // also the dismantle already in flight, so no press can be spent on either.
    match.wind_up(1, "cleave", 0.1);
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "a cleave wind-up and dismantle under the sure hit";

    match.fighters[1].domain = 0.0;
    EXPECT_EQ(match.model.threats(match, 0).size(), 2u) << "without the domain both are threats";

    match.fighters[1].domain = 5.0;
    // Now both sides have a domain open. The sure hit needs an uncontested one, so both threats
    // return although side 1 is still winding up.
    match.fighters[0].domain = 3.0;
    EXPECT_EQ(match.model.threats(match, 0).size(), 2u) << "a contested domain gives no sure hit";
}

TEST_F(EvasionTest, ASideThatCannotActHasNoThreats) {
    struct Case {
        const char* name;
        void (*apply)(EvadingMatch&);
    };
    const Case cases[] = {
        {"stunned", [](EvadingMatch& m) { m.fighters[0].stun = 0.2; }},
        {"busy", [](EvadingMatch& m) { m.fighters[0].busy = 0.2; }},
        {"naming a domain", [](EvadingMatch& m) { m.fighters[0].chant_left = 1.0; }},
        {"in slash recovery", [](EvadingMatch& m) { m.fighters[0].slash_recovery_left = 0.3; }},
        {"down", [](EvadingMatch& m) { m.fighters[0].health.apply_damage(1e9); }},
        {"paused", [](EvadingMatch& m) { m.paused = true; }},
        {"ended", [](EvadingMatch& m) { m.ended = true; }},
    };
    for (const Case& c : cases) {
        EvadingMatch m;
        m.start();
        m.place(LEFT, RIGHT);
        m.shoot(1, LEFT + Vec2{180.0, 0.0}, Vec2{-1.0, 0.0});
        // A control before the case is applied: the projectile is a threat at this point, so the
        // empty list afterwards can only come from the state that was set.
        ASSERT_EQ(m.model.threats(m, 0).size(), 1u) << c.name;
        c.apply(m);
        // The same refusal has to show at three places, namely the question whether the side can
        // act, the list behind the prompt and the press itself. An empty avoided map proves that
        // the failed attempt left no trace.
        EXPECT_FALSE(DuelEvasion::actionable(m, 0)) << c.name;
        EXPECT_TRUE(m.model.threats(m, 0).empty()) << c.name;
        EXPECT_FALSE(m.model.attempt(m, 0)) << c.name;
        EXPECT_TRUE(m.model.avoided.empty()) << c.name;
    }
}

TEST_F(EvasionTest, AVoidLockedFighterCannotEvade) {
    // Side 0's open domain has held side 1 long enough.
    match.fighters[0].domain = 5.0;
    match.fighters[1].void_exposure = 100.0;
    // Gives side 1 something to evade. Without a threat in the window, attempt would fail anyway
    // and say nothing about the lock.
    match.shoot(0, RIGHT + Vec2{-180.0, 0.0}, Vec2{1.0, 0.0});
    ASSERT_TRUE(match.void_locked(1));
    EXPECT_FALSE(DuelEvasion::actionable(match, 1));
    EXPECT_FALSE(match.model.attempt(match, 1));
    // The domain is still open here. Clearing the exposure is enough to free the fighter, so the
    // lock comes from the time held and not from the domain alone.
    match.fighters[1].void_exposure = 0.0;
    EXPECT_TRUE(match.model.attempt(match, 1));
}

// ---------------------------------------------------------------------------
// The press

TEST_F(EvasionTest, ATimedPressEvadesAProjectile) {
    match.shoot(1, LEFT + Vec2{180.0, 0.0}, Vec2{-1.0, 0.0});
    const double before = hp(0);
    // The press goes through the match into the model, which picks the threat, notes its id for
    // side 0, starts the flash, counts the evasion and adds the effect. The checks below follow
    // those traces.
    match.defense_press(0);

    EXPECT_TRUE(match.model.press_evaded[0]);
    EXPECT_DOUBLE_EQ(match.model.press_started[0], match.elapsed);
    EXPECT_TRUE(match.model.blocks("attack:1", 0));
    EXPECT_FALSE(match.model.blocks("attack:1", 1));
    EXPECT_DOUBLE_EQ(match.model.flashes[0], DuelEvasion::FLASH_SECONDS);
    EXPECT_EQ(match.record.side(0).evades, 1);
    const std::vector<DuelEffect> evades = match.effects_of("evade");
    ASSERT_EQ(evades.size(), 1u);
    EXPECT_EQ(evades[0].owner, 0);
    EXPECT_DOUBLE_EQ(evades[0].life, DuelEvasion::FLASH_SECONDS);
    EXPECT_DOUBLE_EQ(evades[0].radius, DuelEvasion::EVADE_EFFECT_RADIUS);
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "an evaded attack is no longer offered";

    // The projectile needs 0.1 s to arrive, so the button is let go halfway, before the impact. A
    // tap this short would set the lock if it had not evaded something.
    match.tick(0.05);
    match.defense_release(0);
    match.tick_until([&] { return match.projectiles.empty(); });
    // The projectile flies on and really arrives; the evasion takes effect only when its hit asks
    // for damage. One entry means that it tried to hurt the fighter once.
    EXPECT_EQ(match.cancelled, std::vector<std::string>{"attack:1"});
    EXPECT_DOUBLE_EQ(hp(0), before);
    EXPECT_DOUBLE_EQ(match.model.cooldowns[0], 0.0) << "a press that evaded is no miss";
    EXPECT_FALSE(match.model.press_evaded[0]);
    // Minus one stands for no open press. Zero would not do, since it is a possible game time.
    EXPECT_DOUBLE_EQ(match.model.press_started[0], -1.0);
}

TEST_F(EvasionTest, ATimedPressEvadesAPunchAndAnUntimedOneDoesNot) {
    for (const bool press : {true, false}) {
        EvadingMatch m;
        m.start();
        m.place(LEFT, RIGHT);
        const double before = m.fighters[0].health.current_hp;
        ASSERT_TRUE(m.punch_press(1));
        // Read while the punch is still winding up. The token is built from the current cast and
        // would change with the next one.
        const std::string punch = DuelEvasion::cast_token(m, 1);
        if (press) {
            m.defense_press(0);
            ASSERT_TRUE(m.model.press_evaded[0]);
        }
        // Long enough for the wind-up and the block window after it. The check that no melee event
        // is left makes sure that the punch was really decided before health is compared.
        m.tick(0.4);
        ASSERT_TRUE(m.melee_events.empty());
        if (press) {
            // The punch keeps its cast token from the wind-up through the melee event to the
            // damage call. That is how a press made during the wind-up can cancel a hit that comes
            // later.
            EXPECT_EQ(m.cancelled, std::vector<std::string>{punch});
            EXPECT_DOUBLE_EQ(m.fighters[0].health.current_hp, before);
        } else {
            EXPECT_TRUE(m.cancelled.empty());
            EXPECT_LT(m.fighters[0].health.current_hp, before);
        }
    }
}

TEST_F(EvasionTest, APressEvadesOnlyTheSoonerOfTwoThreats) {
    // The gaps are 130 - 80 = 50 and 200 - 80 = 120 units, so both attacks are inside the window
    // and a press has a real choice to make.
    match.shoot(1, LEFT + Vec2{130.0, 0.0}, Vec2{-1.0, 0.0});  // 0.05 s
    match.shoot(1, LEFT + Vec2{0.0, 200.0}, Vec2{0.0, -1.0});  // 0.12 s
    EXPECT_EQ(match.threat_ids(0), (std::vector<std::string>{"attack:1", "attack:2"}));
    EXPECT_TRUE(match.model.attempt(match, 0));
    EXPECT_TRUE(match.model.blocks("attack:1", 0));
    EXPECT_FALSE(match.model.blocks("attack:2", 0));
    // The later attack remains on offer, so evading both takes a second press.
    EXPECT_EQ(match.threat_ids(0), std::vector<std::string>{"attack:2"});
}

TEST_F(EvasionTest, AMistimedTapLocksEvasion) {
    match.defense_press(0);
    EXPECT_FALSE(match.model.press_evaded[0]);
    match.tick(0.1);
    match.defense_release(0);
    // The lock begins at the release and not at the press, because only then is it known that the
    // press was a short tap. No time has passed since, so the full 0.4 s is left.
    EXPECT_NEAR(match.model.cooldowns[0], 0.4, 1e-9);

    match.shoot(1, LEFT + Vec2{280.0, 0.0}, Vec2{-1.0, 0.0}, 1000.0);  // 0.2 s away
    // Brings the projectile to 0.15 s away, inside the window of 0.16 s. The list is therefore
    // empty because of the lock and not because of the distance.
    match.tick(0.05);
    EXPECT_TRUE(match.model.threats(match, 0).empty()) << "no dodge prompt while locked";
    match.defense_press(0);
    EXPECT_FALSE(match.model.press_evaded[0]) << "a press evades nothing while locked";
    EXPECT_TRUE(match.model.avoided.empty());
    match.fighters[0].defense_held = false;  // let go without another tap
    match.defense_release(0);

    // Removes the projectile so that it cannot strike while the lock runs out.
    match.projectiles.clear();
    // 0.05 s of the 0.4 s have already run, so 0.35 s remain. Reaching zero here also shows that
    // the second release did not start the lock again.
    match.tick(0.35 + STEP);
    EXPECT_DOUBLE_EQ(match.model.cooldowns[0], 0.0);
    match.shoot(1, LEFT + Vec2{180.0, 0.0}, Vec2{-1.0, 0.0});
    EXPECT_EQ(match.model.threats(match, 0).size(), 1u) << "the lock has run out";
}

TEST_F(EvasionTest, OnlyAShortUnconfirmedTapIsAMiss) {
    struct Case {
        const char* name;
        double hold;
        bool flash_offer;
        bool press_opened;  // the evasion press began (a pad's flash hold does not open one)
        bool locks;
    };
    // The limit for a tap is 0.18 s, and one sub-step more makes the press a guard. The last case
    // has the same length as the first, so it is the missing press alone that spares it the lock.
    const Case cases[] = {
        {"short tap", 0.1, false, true, true},
        {"held into a guard", 0.18 + STEP, false, true, false},
        {"confirming a black flash", 0.05, true, true, false},
        {"no evasion press open", 0.1, false, false, false},
    };
    for (const Case& c : cases) {
        EvadingMatch m;
        m.start();
        // 550 apart with nothing in flight, so no press here can evade anything and whether the
        // lock falls depends on the table alone.
        m.place(LEFT, RIGHT + Vec2{400.0, 0.0});
        m.fighters[0].flash_offer = c.flash_offer;
        m.fighters[0].punch_chain_left = 1.0;  // the offer stays open through the tap
        m.defense_press(0);
        if (!c.press_opened) {
            // Closes the evasion press but leaves the button held, so the release below finds no
            // press to judge.
            m.model.end_press(0);
        }
        m.tick(c.hold);
        m.defense_release(0);
        EXPECT_EQ(m.model.cooldowns[0] > 0.0, c.locks) << c.name;
        EXPECT_DOUBLE_EQ(m.model.press_started[0], -1.0) << c.name;
    }
}

TEST(DuelEvasionAgeing, ForgetsEvadedIdsAndRunsDownFlashesAndLocks) {
    DuelEvasion model;
    model.avoided["attack:1"] = 0;
    // The entry in avoided and its time in expiry belong together: whoever adds an evaded id by
    // hand must set both, or it has no time to run down.
    model.expiry["attack:1"] = DuelEvasion::EXPIRY_SECONDS;
    model.flashes = {0.22, 0.1};
    model.cooldowns = {0.4, 0.0};

    // The second flash had 0.1 s left and stops at zero instead of going to -0.1.
    model.advance(0.2);
    EXPECT_NEAR(model.flashes[0], 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(model.flashes[1], 0.0);
    EXPECT_NEAR(model.cooldowns[0], 0.2, 1e-9);
    // A negative step would otherwise lengthen the lock, and NaN would spoil each timer it touched
    // for good.
    model.advance(-5.0);
    model.advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NEAR(model.cooldowns[0], 0.2, 1e-9) << "a broken step ages nothing";

    // Brings the total to 29.2 s, when the id is still remembered. The 0.81 s that follow make it
    // 30.01 s, when both of its entries must be gone.
    for (int i = 0; i < 29; ++i) {
        model.advance(1.0);
    }
    EXPECT_TRUE(model.blocks("attack:1", 0));
    model.advance(0.81);
    EXPECT_FALSE(model.blocks("attack:1", 0));
    EXPECT_TRUE(model.expiry.empty());
    EXPECT_DOUBLE_EQ(model.cooldowns[0], 0.0);
}

// ---------------------------------------------------------------------------
// The arena's offerings

// A match that offers what the arena offers: rushes and delayed hits (marked
// by `is_dovren`), its own lock, extra threats, an evasion callback and its
// own effect call.
class ArenaLikeMatch : public EvadingMatch {
  public:
    std::optional<DuelRushState> rush;
    std::vector<DelayedHit> echoes;
    std::vector<EvasionThreat> extra;
    std::optional<bool> lock;
    int evasions = 0;
    std::vector<std::string> emitted;

    // It is the presence of an answer that matters, not its value: false still marks the match as
    // one that has these offerings, while an empty optional would not.
    std::optional<bool> is_dovren(int) const override { return false; }
    // An empty lock means the match has no answer, and the model's own rule for the void applies.
    // True or false replaces that rule.
    std::optional<bool> locked(int) const override { return lock; }
    std::optional<DuelRushState> rush_state(int index) const override {
        return index == 1 ? rush : std::nullopt;
    }
    // Hands out the list itself and not a copy, so that the model can write its ids into the hits.
    std::vector<DelayedHit>* delayed_hits() override { return &echoes; }
    std::optional<std::vector<EvasionThreat>> extra_evasion_threats(int) override { return extra; }
    bool on_successful_evasion(int) override {
        ++evasions;
        return true;
    }
    // Returning true tells the model that the effect has been shown, so it adds none of its own to
    // the match.
    bool emit_fx(const std::string& kind, int, Vec2, double, const std::string&, Vec2) override {
        emitted.push_back(kind);
        return true;
    }
};

TEST(DuelEvasionArena, RushesDelayedHitsAndExtraThreatsJoinTheList) {
    ArenaLikeMatch m;
    m.start();
    m.place(LEFT, LEFT + Vec2{500.0, 0.0});
    m.fighters[1].cast_id = 3;
    DuelRushState rush;
    rush.rush = true;
    rush.dash = 0.2;
    rush.direction = Vec2{-1.0, 0.0};
    // The 380 units left take about 0.0985 s, well within the 0.2 s of dash.
    m.rush = rush;  // 500 - 120 at 1080 / 0.28
    DelayedHit echo;
    echo.owner = 1;
    echo.left = 0.07;
    m.echoes = {echo};
    DelayedHit own = echo;
    own.owner = 0;
    m.echoes.push_back(own);
    // Only the first of these may be listed. The second has no usable time and the third has no
    // id, so neither could be dodged or remembered.
    m.extra = {EvasionThreat{"attack:90", 0.01}, EvasionThreat{"attack:91", std::nan("")},
               EvasionThreat{"", 0.02}};

    const std::vector<EvasionThreat> listed = m.model.threats(m, 0);
    // The threats come from three sources but are ordered by arrival: 0.01 s, 0.07 s and 0.0985 s.
    // A press takes the soonest, so this order decides what it evades.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].id, "attack:90");
    EXPECT_EQ(listed[1].id, "attack:1");
    EXPECT_EQ(m.echoes[0].evade_id, "attack:1");
    EXPECT_FALSE(m.echoes[1].evade_id.has_value()) << "side 0's own echo is not asked for";
    EXPECT_EQ(listed[2].id, "cast:1:3");
    EXPECT_NEAR(listed[2].eta, 380.0 * 0.28 / 1080.0, 1e-9);

    // The dash now ends after 0.05 s, before the 0.0985 s needed, which leaves the extra threat
    // and the echo.
    m.rush->dash = 0.05;
    EXPECT_EQ(m.model.threats(m, 0).size(), 2u) << "the rush stops before it arrives";

    // With a key set, the speed is the projectile_speed of the technique of that name and not the
    // usual rush speed. The owner therefore needs that technique in its definition.
    m.rush->rush_key = "lunge";
    m.rush->dash = 0.2;
    DuelTechniqueData lunge;
    lunge.id = "lunge";
    lunge.projectile_speed = 3800.0;  // 380 in 0.1 s
    m.fighters[1].definition.add_technique(lunge);
    const std::vector<EvasionThreat> lunging = m.model.threats(m, 0);
    ASSERT_EQ(lunging.size(), 3u);
    EXPECT_NEAR(lunging[2].eta, 0.1, 1e-9);
}

TEST(DuelEvasionArena, TheArenaLockEffectAndCallbackTakeOver) {
    ArenaLikeMatch m;
    m.start();
    m.place(LEFT, RIGHT);
    m.extra = {EvasionThreat{"attack:90", 0.05}};

    // Nothing else holds side 0 back, so a refusal here can only come from the arena's lock.
    m.lock = true;
    EXPECT_FALSE(DuelEvasion::actionable(m, 0));
    m.lock = false;
    m.fighters[1].domain = 5.0;
    m.fighters[0].void_exposure = 100.0;  // void_locked would hold, were side 1 the void's owner
    // Changing the id makes side 1 the owner of the void, so the ordinary lock really holds.
    // Without that, the check that the arena's false overrides it would prove nothing.
    m.fighters[1].definition.id = "duel_veyl";
    ASSERT_TRUE(m.void_locked(0));
    EXPECT_TRUE(DuelEvasion::actionable(m, 0)) << "the arena's answer replaces the void lock";

    EXPECT_TRUE(m.model.attempt(m, 0));
    EXPECT_EQ(m.evasions, 1);
    EXPECT_EQ(m.emitted, std::vector<std::string>{"evade"});
    EXPECT_TRUE(m.effects_of("evade").empty()) << "the arena's effect replaces the model's own";
    // The arena takes over the effect and hears of the evasion, but the model still keeps the id
    // itself, or the hit would not be cancelled later.
    EXPECT_TRUE(m.model.blocks("attack:90", 0));
}

// ---------------------------------------------------------------------------
// Drawing

struct Stroke {
    // One record serves all three shapes, and fields that a shape does not use stay zero. An arc
    // keeps its segment count but not its angles, so the tests cannot check those.
    std::string shape;
    Vec2 a, b;
    double radius = 0.0;
    TintColor color;
    double width = 0.0;
    int segments = 0;
};

// Stores the strokes in drawing order instead of drawing them, so the tests address them by index.
// A change in that order breaks them even if the picture looks the same.
class RecordingPainter : public EvasionPainter {
  public:
    std::vector<Stroke> strokes;
    void disc(Vec2 center, double radius, const TintColor& color) override {
        strokes.push_back({"disc", center, {}, radius, color, 0.0, 0});
    }
    void line(Vec2 from, Vec2 to, const TintColor& color, double width) override {
        strokes.push_back({"line", from, to, 0.0, color, width, 0});
    }
    void arc(Vec2 center, double radius, double, double, int segments, const TintColor& color,
             double width) override {
        strokes.push_back({"arc", center, {}, radius, color, width, segments});
    }
};

void expect_point(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

TEST(DuelEvasionDrawing, TheBadgeSitsAboveTheFighterAndTheFlashSpreadsAndFades) {
    const Vec2 center{500.0, 800.0};
    // The badge sits 32 above the fighter's upper edge: 800 - 60 - 32 = 708. Mark and rays are
    // placed from this point and not from the fighter.
    const Vec2 badge{500.0, 800.0 - 60.0 - 32.0};
    RecordingPainter idle;
    // With neither a threat nor a flash left, not even a transparent stroke may be drawn.
    DuelEvasion::draw_feedback(idle, center, 60.0, false, 0.0);
    EXPECT_TRUE(idle.strokes.empty());

    RecordingPainter warned;
    DuelEvasion::draw_feedback(warned, center, 60.0, true, 0.0);
    ASSERT_EQ(warned.strokes.size(), 3u);
    expect_point(warned.strokes[0].a, badge, "badge disc");
    EXPECT_DOUBLE_EQ(warned.strokes[0].radius, 23.0);
    EXPECT_EQ(warned.strokes[0].color.to_hex(), "ffe193");
    expect_point(warned.strokes[1].a, badge + Vec2{0.0, -12.0}, "mark top");
    expect_point(warned.strokes[1].b, badge + Vec2{0.0, 4.0}, "mark bottom");
    EXPECT_EQ(warned.strokes[1].color.to_hex(), "20172a");
    expect_point(warned.strokes[2].a, badge + Vec2{0.0, 12.0}, "mark dot");

    RecordingPainter flashing;
    // Half of the 0.22 s is left, so the opacity is 0.5 and the ring has grown from 60 to 72.5.
    // The threat flag is off, so all seven strokes belong to the flash.
    DuelEvasion::draw_feedback(flashing, center, 60.0, false, 0.11);  // halfway
    ASSERT_EQ(flashing.strokes.size(), 7u);
    const Stroke& ring = flashing.strokes[0];
    EXPECT_EQ(ring.shape, "arc");
    EXPECT_DOUBLE_EQ(ring.radius, 72.5);
    EXPECT_EQ(ring.segments, 40);
    EXPECT_DOUBLE_EQ(ring.color.a, 0.5);
    expect_point(flashing.strokes[1].a, badge + Vec2{37.5, 0.0}, "first ray start");
    expect_point(flashing.strokes[1].b, badge + Vec2{47.5, 0.0}, "first ray end");
    EXPECT_DOUBLE_EQ(flashing.strokes[1].color.a, 0.5);

    RecordingPainter overfull;
    // The progress is held within its range. Unchecked, 5 s left would put it far below zero, with
    // an opacity above one and a ring smaller than the fighter.
    DuelEvasion::draw_feedback(overfull, center, 60.0, false, 5.0);
    ASSERT_FALSE(overfull.strokes.empty());
    EXPECT_DOUBLE_EQ(overfull.strokes[0].color.a, 1.0) << "a flash longer than its life stays opaque";
    EXPECT_DOUBLE_EQ(overfull.strokes[0].radius, 60.0);
}

}  // namespace

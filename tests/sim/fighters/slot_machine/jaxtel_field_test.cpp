// What the slot-machine fighter puts on the field and how it lands: doors that
// slam after their time, balls that bounce once off the ruins' edge, the rush
// that keeps going through a hit, the jackpot strike, and the threats all of
// them show the evasion model.
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "duel/DuelEvasion.h"
#include "sim/fighters/slot_machine/JaxtelFixture.h"

namespace {

constexpr double STEP = ArenaMatchProbe::STEP;

double health(const ArenaMatchProbe& match, int side) {
    return match.fighters[side].health.current_hp;
}

// What a hit of `power` times the fixture attack takes from the idle opponent.
double hit_of(const ArenaMatchProbe& match, double power) {
    // Defense comes off once per hit, after the power is applied. Three hits of power 1 therefore
    // take less than one hit of power 3, so callers must multiply the result and not the power.
    return JaxtelFixture::ATTACK * power - match.fighters[1].definition.defense;
}

// A fixture fighter whose jackpot adds no damage, so jackpot hits can be measured alone.
CombatantDefinition plain_jackpot() {
    CombatantDefinition d = JaxtelFixture::definition();
    // The value is a factor on the attack, so 1 leaves damage as it is and hit_of also holds
    // during a jackpot.
    d.passive_parameters.set_number("jackpot_attack", 1.0);
    return d;
}

// Follows a cast from its wind-up to the standing doors and on to the slam. Position decides the
// damage, and a live round decides whether the hit also starts a draw.
TEST(JaxtelFieldTest, DoorsSlamOnWhoeverStandsBetweenThemWhenTheirTimeRunsOut) {
    struct Case {
        const char* name;
        bool jackpot;
        bool inside;
        bool round;
    };
    const Case cases[] = {
        {"a hit starts a draw", false, true, true},
        {"no round, no draw", false, true, false},
        {"a miss", false, false, true},
        {"in jackpot they slam sooner", true, true, false},
    };
    for (const Case& c : cases) {
        ArenaMatchProbe match = JaxtelFixture::match(plain_jackpot());
        Jaxtel& slot = *match.jaxtel();
        const Vec2 enemy{1300.0, 1400.0};
        match.fighters[1].pos = enemy;
        if (c.jackpot) {
            // The jackpot is switched on by hand, so these cases need neither a round nor a won
            // draw before them.
            slot.jackpot[0] = 3.0;
        }
        ASSERT_TRUE(match.cast(0, "jaxtel_doors", enemy)) << c.name;
        // The round opens only after the cast has begun. A draw therefore needs a round when the
        // doors hit, not when the cast was started.
        if (c.round) {
            JaxtelFixture::open_round(match);
        }
        JaxtelFixture::run_until(match, [&] { return !slot.doors.empty(); });
        ASSERT_EQ(slot.doors.size(), 1u) << c.name;
        // This has to be a copy. The doors are removed from the list when they slam, and a
        // reference would dangle in the checks that follow.
        const JaxtelDoor door = slot.doors[0];
        EXPECT_EQ(door.pos, enemy) << c.name;  // nearer than its range: at the aimed point
        EXPECT_DOUBLE_EQ(door.radius, JaxtelFixture::DOORS_RADIUS) << c.name;
        // In jackpot the standing time is scaled by the door delay and stored with the door when
        // it is placed.
        const double seconds = JaxtelFixture::DOORS_SECONDS * (c.jackpot ? JaxtelFixture::DOOR_DELAY : 1.0);
        EXPECT_DOUBLE_EQ(door.duration, seconds) << c.name;
        // The token names the side and its cast, such as "cast:0:5" for cast 5 of side 0. It ties
        // the later hit to one try at a draw.
        EXPECT_EQ(door.token, "cast:0:" + std::to_string(match.fighters[0].cast_id)) << c.name;
        if (!c.inside) {
            // The opponent leaves after the doors are already standing, so this case shows that
            // the slam looks at where a fighter is then and not at who was there when they
            // appeared.
            match.fighters[1].pos = enemy + Vec2{0.0, 400.0};
        }
        const double before = health(match, 1);
        const double shut = JaxtelFixture::run_until(match, [&] { return slot.doors.empty(); });
        EXPECT_NEAR(shut, seconds, 2.0 * STEP) << c.name;
        // The closing effect belongs to the slam itself and appears on a miss as well.
        EXPECT_EQ(match.effects_of("jaxtel_doors_close").size(), 1u) << c.name;
        if (!c.inside) {
            EXPECT_DOUBLE_EQ(health(match, 1), before) << c.name;
            // Only a hit tries for a draw. A miss must leave the token unused even though a round
            // is running.
            EXPECT_FALSE(slot.seen[0].contains(door.token)) << c.name;
            continue;
        }
        EXPECT_NEAR(before - health(match, 1), hit_of(match, JaxtelFixture::DOORS_POWER), 1e-6) << c.name;
        EXPECT_GE(match.fighters[1].stun, JaxtelFixture::DOORS_STUN - 1e-9) << c.name;
        EXPECT_EQ(slot.phase[0] == JaxtelPhase::preview, c.round) << c.name;
        if (c.round) {
            const std::vector<DuelEffect> shown = match.effects_of("jaxtel_preview");
            ASSERT_EQ(shown.size(), 1u) << c.name;
            EXPECT_EQ(shown[0].source_key, "jaxtel_doors") << c.name;
            EXPECT_EQ(shown[0].source_pos, door.pos) << c.name;
        }
    }
}

TEST(JaxtelFieldTest, ADoorAimedBeyondItsRangeStandsAtItsRangeAndAFallenOwnersDoorsFade) {
    ArenaMatchProbe match = JaxtelFixture::match();
    Jaxtel& slot = *match.jaxtel();
    const Vec2 far = JaxtelFixture::SLOT_AT + Vec2{0.0, 1000.0};
    ASSERT_TRUE(match.cast(0, "jaxtel_doors", far));
    JaxtelFixture::run_until(match, [&] { return !slot.doors.empty(); });
    ASSERT_EQ(slot.doors.size(), 1u);
    // The aim lies 1000 away, but the doors stand at their range from the caster, so a far aim
    // shortens the placement instead of failing the cast.
    EXPECT_NEAR(slot.doors[0].pos.distance_to(JaxtelFixture::SLOT_AT), JaxtelFixture::DOORS_RANGE, 1e-6);

    // The opponent is put right between the doors, so unchanged health means that they faded and
    // not that they missed.
    match.fighters[1].pos = slot.doors[0].pos;
    match.fighters[0].health.current_hp = 0.0;  // fallen, as the step sees it
    const double before = health(match, 1);
    // Only the fighter's own tick runs, which keeps the rest of the match step from adding damage
    // or effects to what is checked.
    slot.tick(match, 1.0);
    EXPECT_TRUE(slot.doors.empty());
    EXPECT_DOUBLE_EQ(health(match, 1), before);
    EXPECT_TRUE(match.effects_of("jaxtel_doors_close").empty());
}

TEST(JaxtelFieldTest, ABallFliesAtItsSpeedAndItsHitStartsADraw) {
    ArenaMatchProbe match = JaxtelFixture::match();
    Jaxtel& slot = *match.jaxtel();
    const double before = health(match, 1);
    ASSERT_TRUE(match.cast(0, "jaxtel_ball", match.fighters[1].pos));
    const int cast = match.fighters[0].cast_id;
    JaxtelFixture::open_round(match);
    const double flown = JaxtelFixture::run_until(match, [&] { return health(match, 1) < before; });
    // The ball hits when the two circles touch, so both radii come off the distance between the
    // centers. With centers 500 apart and radii of 30 and 20 it would fly 450.
    const double gap = JaxtelFixture::OPPONENT_AT.x - JaxtelFixture::SLOT_AT.x - JaxtelFixture::BALL_RADIUS -
                       match.fighters[1].definition.radius;
    // The clock started at the cast, so the wind-up is part of the measured time. Launch and hit
    // are each seen a step late at most, hence two steps of margin.
    EXPECT_NEAR(flown, JaxtelFixture::WINDUP + gap / JaxtelFixture::BALL_SPEED, 2.0 * STEP);
    EXPECT_NEAR(before - health(match, 1), hit_of(match, 1.0), 1e-6);
    EXPECT_TRUE(slot.balls.empty());
    EXPECT_EQ(slot.phase[0], JaxtelPhase::preview);
    EXPECT_TRUE(slot.seen[0].contains("cast:0:" + std::to_string(cast)));
    const std::vector<DuelEffect> shown = match.effects_of("jaxtel_preview");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].source_key, "jaxtel_ball");
}

TEST(JaxtelFieldTest, InJackpotThreeBallsFanOutUnderOneDrawToken) {
    ArenaMatchProbe match = JaxtelFixture::match(plain_jackpot());
    Jaxtel& slot = *match.jaxtel();
    slot.jackpot[0] = 3.0;
    ASSERT_TRUE(match.cast(0, "jaxtel_ball", match.fighters[1].pos));
    // The token is read while this cast is under way, so that it can be compared with what the
    // balls carry after their release.
    const std::string cast = DuelEvasion::cast_token(match, 0);
    JaxtelFixture::run_until(match, [&] { return !slot.balls.empty(); });
    ASSERT_EQ(slot.balls.size(), 3u);
    std::set<std::string> tokens;
    for (size_t i = 0; i < 3; ++i) {
        const JaxtelBall& ball = slot.balls[i];
        // Indexes 0, 1 and 2 become turns of -1, 0 and 1 times the spread. The middle ball flies
        // straight at the aimed point, here at angle 0.
        const double turn = (static_cast<double>(i) - 1.0) * JaxtelFixture::SPREAD;
        EXPECT_NEAR(ball.dir.angle(), turn, 1e-9) << i;
        // Each ball carries two ids. The shared preview token limits the whole cast to one draw,
        // while its own token keeps the balls apart from one another.
        EXPECT_EQ(ball.preview_token, cast) << i;
        tokens.insert(ball.token);
        // Each ball's own id reads as no cast's token: not "cast:0:50" for the first ball of cast 5.
        EXPECT_NE(ball.token, cast + std::to_string(i)) << i;
        EXPECT_NE(ball.token, cast) << i;
    }
    EXPECT_EQ(tokens.size(), 3u);

    // A round opens while they fly. The middle ball hits a step before the
    // other two, and the reels are freed between: only the first may draw.
    slot.jackpot[0] = 0.0;
    // The jackpot had to be cleared first, because a draw is refused while one is running.
    JaxtelFixture::open_round(match);
    match.fighters[1].pos = JaxtelFixture::SLOT_AT + Vec2{150.0, 0.0};
    const double before = health(match, 1);
    int draws = 0;
    // The step limit keeps the test from hanging should a ball never leave the list.
    for (int i = 0; i < 240 && !slot.balls.empty(); ++i) {
        const bool idle = slot.phase[0] == JaxtelPhase::idle;
        match.tick(STEP);
        // The condition groups before the question mark, so this counts only the ticks in which
        // the reels went from idle to running. Looking at the phase after the tick alone would not
        // tell a new draw from an old one.
        draws += idle && slot.phase[0] != JaxtelPhase::idle ? 1 : 0;
        if (slot.phase[0] != JaxtelPhase::idle) {
            slot._clear_sequence(0);  // free the reels: a second draw would be possible now
        }
    }
    EXPECT_EQ(draws, 1);
    // The balls share a draw but not their damage: each lands a full hit and has the defense taken
    // off it separately.
    EXPECT_NEAR(before - health(match, 1), 3.0 * hit_of(match, 1.0), 1e-6);
}

TEST(JaxtelFieldTest, ABallBouncesOffTheEdgeOnceAndGoesAtTheSecondContact) {
    CombatantDefinition long_shot = JaxtelFixture::definition();
    // The travel is made long enough for two contacts with the edge, so that running out of range
    // cannot be what removes the ball.
    long_shot.get_technique("jaxtel_ball")->cast_range = 10000.0;
    ArenaMatchProbe match = JaxtelFixture::match(long_shot);
    Jaxtel& slot = *match.jaxtel();
    // Aimed away from the opponent, toward the top edge.
    ASSERT_TRUE(match.cast(0, "jaxtel_ball", JaxtelFixture::SLOT_AT + Vec2{0.0, -500.0}));
    JaxtelFixture::run_until(match, [&] { return !slot.balls.empty(); });
    ASSERT_EQ(slot.balls.size(), 1u);
    const Vec2 shot = slot.balls[0].dir;
    // The wait also ends if the ball vanishes. The size check after it then fails the test,
    // instead of the next line reading from an empty list.
    JaxtelFixture::run_until(match, [&] { return slot.balls.empty() || slot.balls[0].bounces == 1; });
    ASSERT_EQ(slot.balls.size(), 1u);
    // A negative dot product means a turn of more than 90 degrees. The exact angle is left open,
    // so the check does not depend on the shape of the edge.
    EXPECT_LT(slot.balls[0].dir.dot(shot), 0.0);  // turned back from the edge
    EXPECT_NEAR(slot.balls[0].dir.length(), 1.0, 1e-9);
    double left = slot.balls[0].left;
    // The condition also notes the remaining travel on every look, because the ball and its value
    // are gone once the wait is over.
    JaxtelFixture::run_until(match, [&] {
        if (!slot.balls.empty()) {
            left = slot.balls[0].left;
        }
        return slot.balls.empty();
    });
    EXPECT_TRUE(slot.balls.empty());
    EXPECT_GT(left, 1000.0);  // gone at the edge, not at the end of its travel
    EXPECT_DOUBLE_EQ(health(match, 1), match.fighters[1].health.max_hp);
}

TEST(JaxtelFieldTest, ABallThatRunsOutOfTravelIsGone) {
    CombatantDefinition short_shot = JaxtelFixture::definition();
    short_shot.get_technique("jaxtel_ball")->cast_range = 300.0;
    ArenaMatchProbe match = JaxtelFixture::match(short_shot);
    Jaxtel& slot = *match.jaxtel();
    // The aim is 500 away and the travel only 300, so the ball ends short of the aimed point,
    // without touching edge or opponent.
    ASSERT_TRUE(match.cast(0, "jaxtel_ball", JaxtelFixture::SLOT_AT + Vec2{0.0, 500.0}));
    JaxtelFixture::run_until(match, [&] { return !slot.balls.empty(); });
    // Timing starts once the ball is in the air, so no wind-up is added here.
    const double flown = JaxtelFixture::run_until(match, [&] { return slot.balls.empty(); });
    EXPECT_NEAR(flown, 300.0 / JaxtelFixture::BALL_SPEED, 2.0 * STEP);
}

// A rush ends either at contact or after its full range. Its length in time is the range divided
// by the speed, and a strike ends it early, so it cannot hit a second time.
TEST(JaxtelFieldTest, TheRushRunsItsRangeAndStrikesOnceHarderWhenItHasAbsorbedAHit) {
    struct Case {
        const char* name;
        double distance;
        bool absorbs;
        bool strikes;
    };
    const Case cases[] = {
        {"a plain strike", 600.0, false, true},
        {"an absorbed hit", 600.0, true, true},
        {"out of reach", 1500.0, false, false},
    };
    for (const Case& c : cases) {
        ArenaMatchProbe match = JaxtelFixture::match();
        Jaxtel& slot = *match.jaxtel();
        const Vec2 enemy = JaxtelFixture::SLOT_AT + Vec2{c.distance, 0.0};
        match.fighters[1].pos = enemy;
        ASSERT_TRUE(match.cast(0, "jaxtel_rush", enemy)) << c.name;
        JaxtelFixture::run_until(match, [&] { return slot.rush[0].has_value(); });
        ASSERT_TRUE(slot.rush[0]) << c.name;
        const double seconds = JaxtelFixture::RUSH_RANGE / JaxtelFixture::RUSH_SPEED;
        EXPECT_NEAR(slot.rush[0]->left, seconds - STEP, 1e-9) << c.name;  // it set off in its release step
        // The fighter stays busy for the whole run and the recovery after it, counted from the
        // release, so it cannot cast again in the middle of a rush.
        EXPECT_GE(match.fighters[0].busy, seconds + JaxtelFixture::RUSH_RECOVERY - 1e-9) << c.name;
        if (c.absorbs) {
            // Side 1 deals this damage to the rushing fighter. The rush goes on and only remembers
            // the hit; nothing is struck until contact.
            match.damage(1, "body", 50.0);
            EXPECT_TRUE(slot.rush[0] && slot.rush[0]->absorbed) << c.name;
        }
        const double before = health(match, 1);
        const double ran = JaxtelFixture::run_until(match, [&] { return !slot.rush[0]; });
        if (!c.strikes) {
            // With no one in reach the rush uses up its whole time and covers its whole range
            // before it is dropped.
            EXPECT_NEAR(ran, seconds, STEP) << c.name;
            EXPECT_NEAR(match.fighters[0].pos.x - JaxtelFixture::SLOT_AT.x, JaxtelFixture::RUSH_RANGE, 1.0)
                << c.name;
            EXPECT_DOUBLE_EQ(health(match, 1), before) << c.name;
            continue;
        }
        // Contact comes when the two bodies touch, so both radii are taken off the distance before
        // dividing by the speed.
        const double contact = (c.distance - JaxtelFixture::RADIUS - match.fighters[1].definition.radius) /
                               JaxtelFixture::RUSH_SPEED;
        EXPECT_NEAR(ran, contact, STEP) << c.name;
        // The absorbed factor raises the power before the defense comes off, and it is the same
        // factor however hard the absorbed hit was.
        const double power = JaxtelFixture::RUSH_POWER * (c.absorbs ? JaxtelFixture::ABSORBED : 1.0);
        EXPECT_NEAR(before - health(match, 1), hit_of(match, power), 1e-6) << c.name;
        const std::vector<DuelEffect> impacts = match.effects_of("impact");
        ASSERT_FALSE(impacts.empty()) << c.name;
        EXPECT_EQ(impacts.back().attack, "jaxtel_rush") << c.name;
    }
}

// The technique that starts a rush outside a jackpot becomes a strike along a line inside one. The
// choice is made when the cast begins, so a jackpot that ends during the wind-up does not turn it
// back into a rush.
TEST(JaxtelFieldTest, TheJackpotStrikeHitsAlongItsLineUnlessTheJackpotEndedInItsWindUp) {
    struct Case {
        const char* name;
        Vec2 offset;  // of the opponent from the fighter
        bool jackpot_ends;
        bool hits;
    };
    const double reach = JaxtelFixture::STRIKE_RANGE;
    const Case cases[] = {
        {"on its line", {400.0, 0.0}, false, true},
        {"beside its line, within its width", {300.0, 140.0}, false, true},
        {"beyond its reach", {reach + 200.0, 0.0}, false, false},
        {"the jackpot ran out", {400.0, 0.0}, true, false},
    };
    for (const Case& c : cases) {
        ArenaMatchProbe match = JaxtelFixture::match(plain_jackpot());
        Jaxtel& slot = *match.jaxtel();
        // Half a wind-up of jackpot is enough to begin the strike but runs out before its release,
        // which is the moment the last case is about.
        slot.jackpot[0] = c.jackpot_ends ? JaxtelFixture::WINDUP / 2.0 : 3.0;
        const Vec2 enemy = JaxtelFixture::SLOT_AT + c.offset;
        match.fighters[1].pos = enemy;
        // The aim is only 1 unit away and merely gives the direction. The opponent at 400 is still
        // hit, so the strike's length does not come from the aimed point.
        ASSERT_TRUE(match.cast(0, "jaxtel_rush", JaxtelFixture::SLOT_AT + Vec2{1.0, 0.0})) << c.name;
        EXPECT_TRUE(slot.jackpot_strike_cast[0]) << c.name;
        const double before = health(match, 1);
        JaxtelFixture::run_until(match, [&] { return !match.effects_of("jaxtel_jackpot_strike").empty(); });
        // One more step lets the hit and the cast flag settle after the effect has been seen.
        match.tick(STEP);
        EXPECT_FALSE(slot.jackpot_strike_cast[0]) << c.name;
        EXPECT_FALSE(slot.rush[0]) << c.name;  // a strike, not a rush
        // When the jackpot has run out the strike is still shown and the cast used up, but it
        // takes no health.
        EXPECT_NEAR(before - health(match, 1), c.hits ? hit_of(match, JaxtelFixture::STRIKE_POWER) : 0.0,
                    1e-6)
            << c.name;
    }
}

TEST(JaxtelFieldTest, DoorsAndBallsOfTheEnemyAreThreatsWithinTheEvasionWindow) {
    ArenaMatchProbe match = JaxtelFixture::match();
    Jaxtel& slot = *match.jaxtel();
    const double window = match.settings().evasion_window;
    const Vec2 self = match.fighters[1].pos;
    const double reach = match.fighters[1].definition.radius;
    struct Case {
        const char* name;
        std::function<void()> place;
        std::vector<std::string> ids;
    };
    // Doors are put in the list directly, without a cast, so the seconds left before the slam can
    // be set exactly. No tick runs in this test, so they stay as placed.
    const auto door = [&](Vec2 at, double left, int owner, const char* token) {
        slot.doors.push_back(JaxtelDoor{owner, at, left, 1.0, 100.0, token});
    };
    const auto ball = [&](Vec2 at, Vec2 dir, int owner, const char* token) {
        JaxtelBall b;
        b.owner = owner;
        b.pos = at;
        b.dir = dir;
        b.left = 50.0;  // travel left does not matter
        b.radius = 30.0;
        b.token = token;
        slot.balls.push_back(b);
    };
    // Both distances start from where the bodies would touch and add flight time. This ball
    // arrives after half the window and counts as a threat; the next one needs two windows and
    // does not.
    const double near_ball = (reach + 30.0) + JaxtelFixture::BALL_SPEED * window * 0.5;
    const double far_ball = (reach + 30.0) + JaxtelFixture::BALL_SPEED * window * 2.0;
    // Each harmless case differs from a threat in one respect. The door beside it is about to slam
    // but stands 300 away, and its own door is just as close to slamming but belongs to side 1.
    const Case cases[] = {
        {"a door over it about to slam", [&] { door(self, window / 2.0, 0, "d"); }, {"d"}},
        {"a door over it slamming later", [&] { door(self, window * 3.0, 0, "d"); }, {}},
        {"a door beside it",
         [&] {
             door(self + Vec2{300.0, 0.0}, 0.05, 0, "d");
         },
         {}},
        {"its own door", [&] { door(self, 0.05, 1, "d"); }, {}},
        {"a ball coming at it",
         [&] {
             ball(self - Vec2{near_ball, 0.0}, {1.0, 0.0}, 0, "b");
         },
         {"b"}},
        {"a ball too far out",
         [&] {
             ball(self - Vec2{far_ball, 0.0}, {1.0, 0.0}, 0, "b");
         },
         {}},
        {"a ball flying away",
         [&] {
             ball(self - Vec2{near_ball, 0.0}, {-1.0, 0.0}, 0, "b");
         },
         {}},
    };
    for (const Case& c : cases) {
        // All cases share one match, so what the last case placed has to go before the next one
        // adds its own.
        slot.doors.clear();
        slot.balls.clear();
        c.place();
        std::vector<std::string> ids;
        // Threats are asked for from the view of side 1, which is why things owned by side 0
        // count. Doors and balls report their own token as the id.
        for (const EvasionThreat& threat : slot.threats(match, 1)) {
            ids.push_back(threat.id);
        }
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST(JaxtelFieldTest, ThePunchChainFallsBackToItsFirstStageWhenItsWindowCloses) {
    ArenaMatchProbe match = JaxtelFixture::match();
    Jaxtel& slot = *match.jaxtel();
    // The chain is set to a later stage by hand with half a second left, so no punches are needed
    // and only the closing window can reset it.
    slot.combo[0] = 2;
    slot.combo_left[0] = 0.5;
    JaxtelFixture::run_until(match, [&] { return slot.combo[0] == 0; });
    // The window ends at exactly 0 and does not run below it, however far the last step
    // overshoots.
    EXPECT_DOUBLE_EQ(slot.combo_left[0], 0.0);
    // The match is new, so its elapsed time is also the time waited.
    EXPECT_NEAR(match.elapsed, 0.5, STEP);
}

}  // namespace

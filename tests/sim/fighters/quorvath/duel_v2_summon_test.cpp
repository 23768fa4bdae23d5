// The summoned adaptive combatant of the technique duel: its entry below the
// health share of the difficulty, the shapes of its attacks, the attack
// cycle, the void freeze and the stomp interrupt, the adaptation wheel, the
// adaptive slash that teaches the world slash, and the resistances it grows
// to damage and to the blue pull.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "support/DuelV2MatchProbe.h"

namespace {

constexpr double STEP = DuelV2MatchProbe::STEP;
// Allows for the rounding that builds up when step times are summed.
constexpr double EPS = 1e-9;
constexpr double FIGHTER_RADIUS = 60.0;  // the fixture fighters' class-default radius
constexpr double SUMMON_RADIUS = 85.0;   // the class-default summon radius

using Match = DuelV2Match;

// Effects appear and fade within a few steps; this keeps every one a test saw.
class EffectLog {
  public:
    // Copies each effect the first time it is seen and remembers the highest id, so one that lasts
    // many steps is logged once. This relies on ids rising in list order: a lower id met after a
    // higher one would be skipped.
    void collect(const DuelV2MatchProbe& match) {
        for (const DuelEffect& effect : match.effects) {
            if (effect.id > _last_id) {
                _seen.push_back(effect);
                _last_id = effect.id;
            }
        }
    }
    std::vector<DuelEffect> of(const std::string& kind) const { return records_of_kind(_seen, kind); }
    // Kinds of the summon's attacks in the order they resolved.
    std::vector<std::string> attacks() const {
        std::vector<std::string> kinds;
        for (const DuelEffect& effect : _seen) {
            // Other effects, the rush's trail among them, are left out, so the result reads as the
            // plain sequence of attacks.
            if (effect.kind == "quorvath_sweep" || effect.kind == "quorvath_rush" ||
                effect.kind == "quorvath_stomp") {
                kinds.push_back(effect.kind);
            }
        }
        return kinds;
    }

  private:
    std::vector<DuelEffect> _seen;
    int _last_id = -1;
};

// Side 1 owns the summon and side 0 is its target. Tests either let the summon enter by the rules
// or put a record in place, then step the match and read its state and the logged effects.
class SummonTest : public ::testing::Test {
  protected:
    // The match begins paused, and a paused match refuses the summon.
    void SetUp() override { match.start(); }
    DuelFighter& veyl() { return match.fighters[0]; }
    DuelFighter& morrak() { return match.fighters[1]; }
    // Needs a record to be present. A record does not mean a living summon, because a defeated one
    // stays with zero health.
    SummonRecord& summon() { return *match.quorvath; }

    // A living summon at the point, free and ready, facing `direction`.
    void set_summon(Vec2 at, int kind = SummonRecord::SWEEP, Vec2 direction = Vec2{1.0, 0.0}) {
        // The whole record is replaced, so timers and learned layers from an earlier summon do not
        // carry over. Marking the entry as used keeps the match from bringing in a summon of its
        // own.
        SummonRecord record;
        record.pos = at;
        record.hp = match.quorvath_max_hp();
        record.kind = kind;
        record.direction = direction;
        match.quorvath = record;
        match.quorvath_used = true;
    }
    void place(Vec2 side0, Vec2 side1) {
        veyl().pos = side0;
        morrak().pos = side1;
        // Speed left from earlier steps would otherwise carry the fighters off the chosen points.
        veyl().velocity = morrak().velocity = Vec2{};
    }
    // Ticks in single steps, logging effects; `each` runs before every step.
    template <typename Each>
    void run(double seconds, Each each) {
        // Rounding matters because the division may land just below a whole number, and truncation
        // would then lose a step.
        const int steps = static_cast<int>(std::lround(seconds / STEP));
        for (int i = 0; i < steps && !match.ended; ++i) {
            // Ticks move the fighters, so a test that needs a fixed target sets its position here
            // before each step.
            each();
            match.tick(STEP);
            log.collect(match);
        }
    }
    void run(double seconds) {
        run(seconds, [] {});
    }
    // Puts the wheel at the end of its turn, so that the next ticks go straight to modelling the
    // adaptive slash.
    void fill_wheel() {
        morrak().health.current_hp = morrak().health.max_hp * 0.6;  // below the wheel, above the summon share
        match.wheel_active = true;
        match.adaptation_started = true;
        match.adaptation = match.adaptation_duration();
    }

    DuelV2MatchProbe match;
    EffectLog log;
};

// --- entry ---

struct ThresholdCase {
    int difficulty;
    double share;
};

TEST(SummonEntryTest, TheSummonEntersStrictlyBelowTheShareOfTheDifficulty) {
    for (const ThresholdCase& c :
         {ThresholdCase{0, 0.5}, ThresholdCase{1, 0.65}, ThresholdCase{2, 0.8}, ThresholdCase{3, 0.72}}) {
        SCOPED_TRACE(c.difficulty);
        DuelV2MatchProbe match;
        match.set_difficulty(c.difficulty);
        // The custom difficulty takes its share from the last of these four numbers; the other
        // rows use the share that belongs to their difficulty.
        if (c.difficulty == Match::CUSTOM_DIFFICULTY) {
            match.configure_custom_difficulty(0.2, 0.7, 1.0, c.share);
        }
        EXPECT_DOUBLE_EQ(match.quorvath_threshold(), c.share);
        DuelFighter& morrak = match.fighters[1];
        // This health lies far below each share in the table, so the refusal can only come from
        // the pause.
        morrak.health.current_hp = 1.0;
        EXPECT_FALSE(match.summon_quorvath()) << "a paused match has no summon";
        match.start();
        morrak.health.current_hp = morrak.health.max_hp * c.share;
        match.tick(STEP);
        EXPECT_FALSE(match.quorvath) << "exactly at the share is not below it";

        // One point less crosses the strict limit. No cast is made here: the tick itself brings
        // the summon in and records it as a cast of side 1.
        morrak.health.current_hp -= 1.0;
        match.tick(STEP);
        ASSERT_TRUE(match.quorvath_alive());
        EXPECT_TRUE(match.quorvath_used);
        EXPECT_EQ(match.record.row(1, "quorvath")->casts, 1);
        const auto entered = match.effects_of("summon");
        ASSERT_EQ(entered.size(), 1u);
        EXPECT_EQ(entered[0].text, "奎尔瓦");
        EXPECT_EQ(entered[0].owner, 1);
        EXPECT_DOUBLE_EQ(entered[0].radius, 240.0);
        EXPECT_DOUBLE_EQ(entered[0].life, 1.2);
    }
}

TEST_F(SummonTest, ItEntersWithItsInitialRecordKeptInsideTheArena) {
    const Vec2 arena = match.arena_size();
    place(Vec2{1000.0, 1000.0}, Vec2{arena.x - 100.0, arena.y - 20.0});
    morrak().health.current_hp = 100.0;
    ASSERT_TRUE(match.summon_quorvath());
    const SummonRecord& s = summon();
    // Side 1 stands 100 and 20 from the far edges, yet the summon is held 90 inside both.
    EXPECT_EQ(s.pos, (Vec2{arena.x - 90.0, arena.y - 90.0}));
    EXPECT_DOUBLE_EQ(s.hp, match.quorvath_max_hp());
    EXPECT_DOUBLE_EQ(s.cooldown, match.settings().quorvath_initial_delay);
    EXPECT_EQ(s.kind, SummonRecord::SWEEP);
    EXPECT_EQ(s.direction, (Vec2{-1.0, 0.0}));
    EXPECT_EQ(s.model_direction, (Vec2{1.0, 0.0}));
    EXPECT_EQ(s.windup, 0.0);
    EXPECT_EQ(s.rush_left, 0.0);
    EXPECT_EQ(s.model_windup, 0.0);

    place(Vec2{1000.0, 1000.0}, Vec2{1000.0, 2000.0});
    // Both must be cleared for a second entry: the record that is still there and the flag that
    // allows one entry per match.
    match.quorvath.reset();
    match.quorvath_used = false;
    ASSERT_TRUE(match.summon_quorvath());
    // Away from the edges nothing is clamped, and the offset from side 1 shows: 140 across and 80
    // down the y axis.
    EXPECT_EQ(summon().pos, (Vec2{1140.0, 2080.0}));
}

TEST_F(SummonTest, ItEntersOnceAndNeverReturnsAfterItsDefeat) {
    morrak().health.current_hp = 100.0;
    // Casting by key uses up the same single entry as calling the summon directly.
    ASSERT_TRUE(match.cast(1, "quorvath"));
    EXPECT_FALSE(match.summon_quorvath()) << "never twice";
    // Far more damage than the summon has health; the health stops at 0 instead of going negative.
    match.hurt_quorvath(1e9, "body");
    ASSERT_FALSE(match.quorvath_alive());
    EXPECT_EQ(match.effects_of("summon_end").size(), 1u);
    // Side 1 is still below the share during this second, so the entry made by the tick is refused
    // as well. The cast count of 1 at the end confirms it.
    run(1.0);
    EXPECT_FALSE(match.summon_quorvath());
    EXPECT_FALSE(match.cast(1, "quorvath"));
    ASSERT_TRUE(match.quorvath);
    EXPECT_EQ(summon().hp, 0.0) << "the defeated record stays";
    EXPECT_EQ(match.record.row(1, "quorvath")->casts, 1);
}

TEST(SummonEntryRulesTest, NoEntryAfterTheEndOrForADefeatedSide) {
    DuelV2MatchProbe ended;
    ended.start();
    ended.fighters[1].health.current_hp = 100.0;
    // The other side is knocked out, so side 1 still meets the health condition and the ended
    // match is what refuses.
    ended.knock_out(0);
    ASSERT_TRUE(ended.ended);
    EXPECT_FALSE(ended.summon_quorvath());

    DuelV2MatchProbe paused;
    paused.start();
    paused.fighters[1].health.current_hp = 100.0;
    paused.set_paused(true);
    EXPECT_FALSE(paused.summon_quorvath());
    // A refused attempt must not use up the entry, or the summon could not appear after the pause.
    EXPECT_FALSE(paused.quorvath_used);
}

// --- attack shapes ---

struct ShapeCase {
    const char* what;
    int kind;
    Vec2 offset;  // from the summon, which faces +x
    bool hits;
};

TEST_F(SummonTest, EachAttackCoversItsShapeUpToItsEdges) {
    const double r = FIGHTER_RADIUS;
    // Reach is measured to the target's edge, so the target's radius is added to it. The rush is
    // wider still: the summon's own radius of 85 and a margin count too.
    const double sweep = Match::QUORVATH_SWEEP_REACH + r;
    const double stomp = Match::QUORVATH_STOMP_REACH + r;
    const double rush_side = SUMMON_RADIUS + r + Match::QUORVATH_RUSH_MARGIN;
    const double d = 300.0;
    // The sweep opens 75 degrees to each side, and the target's circle adds the angle it covers as
    // seen from the summon. For radius 60 at distance 300 that is asin(0.2), about 11.5 degrees,
    // so the edge lies near 86.5.
    const double edge = 75.0 * std::numbers::pi / 180.0 + std::asin(r / d);
    const double nudge = 0.0002;  // radians
    // Behind the summon a sweep misses at 61 but hits at 59, because there the target's circle
    // covers the summon's centre whatever the angle. The rush covers a path 1080 long with the
    // same margin beyond its start and its end as at its sides.
    const ShapeCase cases[] = {
        {"sweep ahead at its reach", SummonRecord::SWEEP, Vec2{sweep, 0.0}, true},
        {"sweep ahead past its reach", SummonRecord::SWEEP, Vec2{sweep + 0.5, 0.0}, false},
        {"sweep inside the edge angle", SummonRecord::SWEEP, Vec2::from_angle(edge - nudge) * d, true},
        {"sweep outside the edge angle", SummonRecord::SWEEP, Vec2::from_angle(edge + nudge) * d, false},
        {"sweep behind, near", SummonRecord::SWEEP, Vec2{-(r + 1.0), 0.0}, false},
        {"sweep behind, far", SummonRecord::SWEEP, Vec2{-300.0, 0.0}, false},
        {"sweep on the body", SummonRecord::SWEEP, Vec2{-(r - 1.0), 0.0}, true},
        {"stomp behind at its reach", SummonRecord::STOMP, Vec2{-stomp, 0.0}, true},
        {"stomp aside at its reach", SummonRecord::STOMP, Vec2{0.0, stomp}, true},
        {"stomp past its reach", SummonRecord::STOMP, Vec2{0.0, -(stomp + 0.5)}, false},
        {"rush beside its path", SummonRecord::RUSH, Vec2{600.0, rush_side}, true},
        {"rush just off its path", SummonRecord::RUSH, Vec2{600.0, rush_side + 0.5}, false},
        {"rush past its end", SummonRecord::RUSH, Vec2{1080.0 + rush_side, 0.0}, true},
        {"rush farther past its end", SummonRecord::RUSH, Vec2{1080.0 + rush_side + 0.5, 0.0}, false},
        {"rush behind its start", SummonRecord::RUSH, Vec2{-rush_side, 0.0}, true},
    };
    const Vec2 at{1200.0, 1600.0};
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        set_summon(at, c.kind);
        // The shape is asked for directly, without a tick, so no movement blurs edges that are
        // half a unit apart.
        EXPECT_EQ(match.quorvath_attack_hits(at + c.offset, r), c.hits);
    }
    summon().hp = 0.0;
    EXPECT_FALSE(match.quorvath_attack_hits(at, r)) << "a defeated summon covers nothing";
}

// --- the attack cycle ---

TEST_F(SummonTest, TheFirstAttackIsASweepAfterTheInitialDelayThenRushAndStomp) {
    // The target stands near the right edge, so the rush ends against the edge beside it.
    const Vec2 arena = match.arena_size();
    const Vec2 target{arena.x - 150.0, 1600.0};
    place(target, Vec2{arena.x - 740.0, 1520.0});  // the summon enters 300 to the target's left
    morrak().health.current_hp = 100.0;
    double windup_started = -1.0;
    double waited = 0.0;
    run(6.0, [&] {
        // The target is pinned and healed before each step. If it drifted, the distance could
        // change which attack is chosen, and if it fell, the match would end before the cycle was
        // complete.
        veyl().pos = target;
        veyl().velocity = Vec2{};
        veyl().health.current_hp = veyl().health.max_hp;
        // Waiting is counted from the first step that finds a summon until its windup is seen. The
        // callback runs before the tick, which is why the check below allows one step of
        // difference.
        if (match.quorvath && windup_started < 0.0) {
            if (summon().windup > 0.0) {
                windup_started = waited;
            }
            waited += STEP;
        }
    });
    EXPECT_NEAR(windup_started, 0.6, STEP + EPS);
    const std::vector<std::string> attacks = log.attacks();
    // Four attacks are needed to see the order wrap: after the stomp the sweep comes round again.
    ASSERT_GE(attacks.size(), 4u);
    EXPECT_EQ(attacks[0], "quorvath_sweep");
    EXPECT_EQ(attacks[1], "quorvath_rush");
    EXPECT_EQ(attacks[2], "quorvath_stomp");
    EXPECT_EQ(attacks[3], "quorvath_sweep");
    EXPECT_FALSE(log.of("quorvath_trail").empty());
    const auto sweeps = log.of("quorvath_sweep");
    EXPECT_DOUBLE_EQ(sweeps[0].radius, 410.0);
    EXPECT_DOUBLE_EQ(log.of("quorvath_stomp")[0].radius, 440.0);
    EXPECT_GT(match.record.row(1, "quorvath")->hits, 0);
}

TEST_F(SummonTest, ATargetBeyondTheRushDistanceGetsARushInsteadOfThePlannedAttack) {
    for (const int planned : {SummonRecord::SWEEP, SummonRecord::STOMP}) {
        SCOPED_TRACE(planned);
        set_summon(Vec2{800.0, 1600.0}, planned);
        // A distance of 700 is beyond the rush limit, while the 520 used below is within it.
        place(Vec2{800.0 + 700.0, 1600.0}, Vec2{300.0, 300.0});
        match.tick(STEP);
        EXPECT_EQ(summon().kind, SummonRecord::RUSH);
        // The full windup is still there, so the tick that starts an attack does not count it down
        // as well.
        EXPECT_DOUBLE_EQ(summon().windup, match.settings().quorvath_rush_windup);
        EXPECT_EQ(summon().direction, (Vec2{1.0, 0.0}));
    }
    // Within the rush distance the planned attack stays, and out of its reach it waits.
    set_summon(Vec2{800.0, 1600.0}, SummonRecord::STOMP);
    place(Vec2{800.0 + 520.0, 1600.0}, Vec2{300.0, 300.0});
    match.tick(STEP);
    EXPECT_EQ(summon().kind, SummonRecord::STOMP);
    // The summon has no cooldown to wait for, so the distance alone holds the stomp back, and the
    // plan is kept for when the target comes closer.
    EXPECT_EQ(summon().windup, 0.0);
}

TEST_F(SummonTest, ARushStrikesOnceAlongItsPathAndLeadsToTheStomp) {
    set_summon(Vec2{500.0, 1600.0}, SummonRecord::RUSH);
    // Half a step is left, so the next tick releases the rush.
    summon().windup = STEP / 2.0;
    // Setting the windup by hand skips the start of the attack, which is where it would get its
    // evasion token, so one is filled in.
    summon().evade_id = "attack:old";
    place(Vec2{1100.0, 1600.0}, Vec2{300.0, 300.0});
    const double health = veyl().health.current_hp;
    match.tick(STEP);
    // The tick that releases the rush leaves its full duration; the movement begins with the next
    // one.
    ASSERT_DOUBLE_EQ(summon().rush_left, Match::QUORVATH_RUSH_SECONDS);
    // The limit of 100 steps keeps a rush that does not finish from hanging the test.
    for (int i = 0; i < 100 && summon().rush_left > 0.0; ++i) {
        // Held 600 ahead, well inside the path of 1080, the target is touched for several steps.
        // The hit flag must let just one of them strike.
        veyl().pos = Vec2{1100.0, 1600.0};
        match.tick(STEP);
    }
    EXPECT_EQ(summon().rush_left, 0.0);
    EXPECT_TRUE(summon().rush_hit);
    EXPECT_NEAR(summon().pos.x, 500.0 + 1080.0, 1e-6);
    EXPECT_LT(veyl().health.current_hp, health);
    EXPECT_EQ(match.record.row(1, "quorvath")->hits, 1) << "one strike per rush";
    EXPECT_EQ(summon().kind, SummonRecord::STOMP);
    EXPECT_DOUBLE_EQ(summon().cooldown, match.settings().quorvath_attack_delay);
}

// --- the void freeze and the stomp interrupt ---

TEST_F(SummonTest, TheVoidDomainFreezesTheSummonAndItWindsUpAgainOnceItEnds) {
    set_summon(Vec2{1000.0, 1600.0}, SummonRecord::SWEEP);
    place(Vec2{1300.0, 1600.0}, Vec2{300.0, 300.0});
    summon().windup = 0.2;
    summon().cooldown = 0.3;
    veyl().domain = 3.0;
    veyl().domain_kind = "void";
    // The exposure is set to the full lock time, so the freeze applies from the first step without
    // having to build up.
    match.quorvath_void_exposure = match.domain_data(0)->lock_seconds;
    run(1.0, [&] { veyl().pos = Vec2{1300.0, 1600.0}; });
    // The freeze treats the two timers differently: the windup is cancelled, while the cooldown is
    // kept as it was.
    EXPECT_EQ(summon().windup, 0.0);
    EXPECT_DOUBLE_EQ(summon().cooldown, 0.3) << "its cooldown stands still";
    EXPECT_EQ(summon().pos, (Vec2{1000.0, 1600.0}));
    EXPECT_TRUE(log.attacks().empty());

    veyl().domain = 0.0;
    match.quorvath_void_exposure = 0.0;
    // The kept cooldown of 0.3 has to run out before a new windup can start, and two more steps
    // allow for rounding.
    run(0.3 + 2.0 * STEP, [&] { veyl().pos = Vec2{1300.0, 1600.0}; });
    EXPECT_EQ(summon().kind, SummonRecord::SWEEP);
    EXPECT_GT(summon().windup, 0.0) << "the cancelled sweep winds up again";
}

TEST_F(SummonTest, AStompThatTakesHealthInterruptsTheTarget) {
    for (const bool evaded : {false, true}) {
        SCOPED_TRACE(evaded);
        set_summon(Vec2{1000.0, 1600.0}, SummonRecord::STOMP);
        summon().windup = STEP / 2.0;
        // At 400 to the side the target is inside the stomp's circle, which has no front or back.
        place(Vec2{1000.0, 1600.0 + 400.0}, Vec2{300.0, 300.0});
        veyl().cast_kind = "blue";
        veyl().cast_left = 0.3;
        veyl().stun = 0.0;
        match.hitstop = 0.0;  // left by the first stomp
        if (evaded) {
            // Entering the token of the attack now winding up marks it as evaded before it lands.
            // The token has to be read after the record is set, since it belongs to that record.
            match.evasion.avoided[match.evasion.token(summon())] = 0;
        }
        const double health = veyl().health.current_hp;
        // Effects of the first round may still be showing, so new ones are counted from here.
        const size_t interrupts = match.effects_of("interrupt").size();
        match.tick(STEP);
        // Hit or evaded, the stomp is over and the cycle moves on to the sweep with the usual
        // delay.
        EXPECT_EQ(summon().kind, SummonRecord::SWEEP);
        EXPECT_DOUBLE_EQ(summon().cooldown, match.settings().quorvath_attack_delay);
        // The interrupt depends on health being lost: an evaded stomp leaves the cast running and
        // shows no effect.
        if (evaded) {
            EXPECT_DOUBLE_EQ(veyl().health.current_hp, health);
            EXPECT_EQ(veyl().cast_kind, "blue");
            EXPECT_EQ(match.effects_of("interrupt").size(), interrupts);
            continue;
        }
        EXPECT_LT(veyl().health.current_hp, health);
        EXPECT_EQ(veyl().cast_kind, "");
        EXPECT_EQ(veyl().cast_left, 0.0);
        EXPECT_DOUBLE_EQ(veyl().busy, 0.25);
        EXPECT_GE(veyl().stun, 0.25);
        const auto shown = match.effects_of("interrupt");
        ASSERT_EQ(shown.size(), interrupts + 1);
        EXPECT_EQ(shown.back().text, "震踏打断");
    }
}

TEST_F(SummonTest, EachNewAttackGetsAFreshEvasionToken) {
    set_summon(Vec2{1000.0, 1600.0}, SummonRecord::SWEEP);
    place(Vec2{1300.0, 1600.0}, Vec2{300.0, 300.0});
    const std::string first = match.evasion.token(summon());
    match.tick(STEP);
    ASSERT_GT(summon().windup, 0.0);
    // If the token stayed the same, evading one attack would also count against the next.
    EXPECT_NE(match.evasion.token(summon()), first);
}

// --- the wheel ---

TEST_F(SummonTest, TheWheelShowsBelowItsShareAndTurnsInQuarters) {
    morrak().health.current_hp = morrak().health.max_hp * 0.9;
    match.tick(STEP);
    EXPECT_FALSE(match.wheel_active) << "exactly at 90 % it stays hidden";
    morrak().health.current_hp -= 1.0;
    match.tick(STEP);
    // This tick was made directly and not through run, so the log has to be filled by hand.
    log.collect(match);
    ASSERT_TRUE(match.wheel_active);
    ASSERT_EQ(log.of("wheel").size(), 1u);
    EXPECT_EQ(log.of("wheel")[0].text, "法轮显现 · 承担适应");
    EXPECT_EQ(match.adaptation, 0.0) << "shown, not started";

    match.start_adaptation_on_hit();
    ASSERT_TRUE(match.adaptation_started);
    const double duration = match.adaptation_duration();
    ASSERT_DOUBLE_EQ(duration, 12.0);
    std::vector<double> turned_at;
    double ticked = 0.0;
    // The effect that announced the wheel has the same kind as the quarter turns, so it is already
    // counted.
    size_t seen = 1;
    run(duration + 1.0, [&] {
        ticked += STEP;
        if (log.of("wheel").size() > seen) {
            seen = log.of("wheel").size();
            // The effect was logged after the previous tick, while the time has already been
            // advanced for the coming one; taking a step off gives the moment it appeared.
            turned_at.push_back(ticked - STEP);
        }
    });
    const auto quarters = log.of("wheel");
    ASSERT_EQ(quarters.size(), 5u);
    for (int q = 1; q <= 4; ++q) {
        EXPECT_EQ(quarters[q].text, "法轮 " + std::to_string(q) + " / 4");
        EXPECT_EQ(quarters[q].pos, morrak().pos) << "no summon: the quarters show at side 1";
        // With a duration of 12 the quarters fall at 3, 6, 9 and 12 seconds.
        EXPECT_NEAR(turned_at[q - 1], duration * q / 4.0, 2.0 * STEP);
    }
    // The run lasted a second longer than the wheel needs, so this shows that the progress stops
    // at its full value.
    EXPECT_DOUBLE_EQ(match.adaptation, duration);
}

TEST_F(SummonTest, AHitStartsAdaptationOnlyOnAnUnpausedWheel) {
    match.start_adaptation_on_hit();
    EXPECT_FALSE(match.wheel_active);
    EXPECT_FALSE(match.adaptation_started) << "above 90 % there is no wheel";

    morrak().health.current_hp = morrak().health.max_hp * 0.8;
    morrak().amplification_switch = 0.2;
    // The hit itself brings the wheel up here, without a tick, since health is at 80%. The pause
    // blocks just the start, so the same call works once the switch is over.
    match.start_adaptation_on_hit();
    EXPECT_TRUE(match.wheel_active);
    EXPECT_FALSE(match.adaptation_started) << "switching amplification pauses it";
    morrak().amplification_switch = 0.0;
    match.start_adaptation_on_hit();
    EXPECT_TRUE(match.adaptation_started);
}

TEST(SummonWheelTest, TheBarrierStartsAdaptationWhenSideOneStandsNearIt) {
    DuelV2MatchProbe match(DuelV2MatchProbe::veyl_with_barrier());
    match.start();
    match.fighters[1].health.current_hp = match.fighters[1].health.max_hp * 0.8;
    match.fighters[0].pos = Vec2{1000.0, 1600.0};
    // At 700 the active barrier has no effect on the wheel, while at 590 it starts the adaptation
    // without any hit.
    match.fighters[1].pos = Vec2{1000.0 + 700.0, 1600.0};
    match.tick(STEP);
    ASSERT_TRUE(match.infinity_active(0));
    ASSERT_TRUE(match.wheel_active);
    EXPECT_FALSE(match.adaptation_started);
    match.fighters[1].pos = Vec2{1000.0 + 590.0, 1600.0};
    match.tick(STEP);
    EXPECT_TRUE(match.adaptation_started);
}

TEST(SummonWheelTest, DurationsFollowTheDifficulty) {
    // The last row is read without configuring the custom difficulty first, and gives the same
    // durations as difficulty 1.
    for (const auto& [difficulty, adapt, model] : {std::tuple{0, 12.0, 3.0}, std::tuple{1, 10.0, 2.2},
                                                   std::tuple{2, 8.0, 1.5}, std::tuple{3, 10.0, 2.2}}) {
        DuelV2MatchProbe match;
        match.set_difficulty(difficulty);
        EXPECT_DOUBLE_EQ(match.adaptation_duration(), adapt);
        EXPECT_DOUBLE_EQ(match.model_duration(), model);
    }
}

// --- the adaptive slash and the world slash ---

TEST_F(SummonTest, AFullWheelModelsTheAdaptiveSlashThatTeachesTheWorldSlash) {
    fill_wheel();
    set_summon(Vec2{1000.0, 1600.0});
    summon().cooldown = 100.0;  // no attack gets in the way
    place(Vec2{1000.0 + 150.0, 1600.0}, Vec2{300.0, 300.0});
    const double modelled = match.model_duration();
    // Stopping three steps short and then running four more places the start of the slash within a
    // few steps of the modelling time.
    run(modelled - 3.0 * STEP, [&] { veyl().pos = Vec2{1150.0, 1600.0}; });
    EXPECT_EQ(summon().model_windup, 0.0);
    run(4.0 * STEP, [&] { veyl().pos = Vec2{1150.0, 1600.0}; });
    ASSERT_GT(summon().model_windup, 0.0);
    // The progress stays at exactly the full time while the slash winds up.
    EXPECT_DOUBLE_EQ(match.world_progress, modelled);
    const auto charge = log.of("model_charge");
    ASSERT_EQ(charge.size(), 1u);
    EXPECT_EQ(charge[0].text, "适应斩击 · 闪避");
    EXPECT_EQ(summon().model_direction, (Vec2{1.0, 0.0}));

    // Held, not lost, while side 1 switches amplification.
    const double left = summon().model_windup;
    run(0.3, [&] {
        veyl().pos = Vec2{1150.0, 1600.0};
        // Refilled before each step, the switch lasts through the whole run and does not expire
        // halfway.
        morrak().amplification_switch = 0.5;
    });
    EXPECT_DOUBLE_EQ(summon().model_windup, left);
    morrak().amplification_switch = 0.0;

    const double health = veyl().health.current_hp;
    // The windup resumes from the value it was held at, so the time noted before the pause is
    // enough to finish it.
    run(left + 2.0 * STEP, [&] { veyl().pos = Vec2{1150.0, 1600.0}; });
    EXPECT_EQ(summon().model_windup, 0.0);
    EXPECT_TRUE(match.world_learned());
    EXPECT_TRUE(match.world_first_pending);
    EXPECT_TRUE(match.world_unlocked(1));
    ASSERT_EQ(log.of("model_slash").size(), 1u);
    EXPECT_EQ(log.of("model_slash")[0].text, "适应完成 · 斩开空间");
    ASSERT_EQ(log.of("world_learned").size(), 1u);
    EXPECT_EQ(log.of("world_learned")[0].text, "空间斩 · 已领悟");
    EXPECT_LT(veyl().health.current_hp, health) << "the target stood on the slash";
    // The release replaces the long cooldown set at the start with about one second, less the
    // steps that have passed since.
    EXPECT_NEAR(summon().cooldown, 1.0, 3.0 * STEP);
}

// Changes a single answer of the match, whether the world slash may be unlocked, and leaves the
// rest as it is.
class NoWorldMatch : public DuelV2MatchProbe {
  public:
    bool world_unlock_allowed() const override { return false; }
};

TEST(SummonWorldHookTest, AMatchThatHoldsTheWorldSlashBackNeverTeachesIt) {
    NoWorldMatch match;
    match.start();
    match.fighters[1].health.current_hp = match.fighters[1].health.max_hp * 0.6;
    match.wheel_active = true;
    match.adaptation_started = true;
    // Everything else the modelling needs is met: the wheel is full and the summon is alive and
    // idle. What remains to stop it is the overridden answer.
    match.adaptation = match.adaptation_duration();
    SummonRecord summon;
    summon.pos = Vec2{1000.0, 1600.0};
    summon.hp = 1000.0;
    summon.cooldown = 100.0;
    match.quorvath = summon;
    match.quorvath_used = true;
    // Long enough to have finished the modelling and to show its charge effect, had it been
    // allowed.
    match.tick(match.model_duration() + 1.0);
    EXPECT_EQ(match.world_progress, 0.0);
    EXPECT_EQ(match.quorvath->model_windup, 0.0);
    EXPECT_TRUE(match.effects_of("model_charge").empty());

    // A slash already winding up is released, but teaches nothing.
    match.quorvath->model_windup = 0.1;
    match.tick(0.1 + 2.0 * STEP);
    EXPECT_EQ(match.effects_of("model_slash").size(), 1u);
    EXPECT_TRUE(match.effects_of("world_learned").empty());
    EXPECT_FALSE(match.world_learned());
    EXPECT_FALSE(match.world_first_pending);
}

TEST_F(SummonTest, ADefeatedSummonStopsAdaptationForGood) {
    morrak().health.current_hp = morrak().health.max_hp * 0.6;
    match.wheel_active = true;
    match.adaptation_started = true;
    set_summon(Vec2{1000.0, 1600.0});
    // The wheel is started but not full, so the progress made in these two seconds is what the
    // defeat has to freeze.
    run(2.0);
    const double gathered = match.adaptation;
    EXPECT_GT(gathered, 1.0);  // less the hitstops of its strikes
    match.hurt_quorvath(1e9, "body");
    ASSERT_FALSE(match.quorvath_alive());
    // Time enough for a full wheel and a full modelling, so any progress that went on would show.
    run(match.adaptation_duration() + match.model_duration());
    EXPECT_DOUBLE_EQ(match.adaptation, gathered);
    EXPECT_EQ(match.world_progress, 0.0);
    EXPECT_FALSE(match.world_learned());
}

// --- resistances ---

TEST_F(SummonTest, ATechniqueThatKeepsHittingIsResistedLayerByLayer) {
    set_summon(Vec2{1000.0, 1600.0});
    // Each hit is reduced by the layers gained before it and adds its own afterwards: the first
    // costs the full 100, the second 80. From the ninth on the cap leaves 10.
    const double expected[] = {100.0, 80.0, 60.0, 40.0, 20.0, 17.5, 15.0, 12.5, 10.0, 10.0};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const double before = summon().hp;
        match.hurt_quorvath(100.0, "blue");
        EXPECT_NEAR(before - summon().hp, expected[i], 1e-9);
        // The match clock is moved by hand by one interval. No tick runs, so the summon takes no
        // other damage and the turn effects do not fade before they are counted.
        match.elapsed += 1.5;
    }
    QuorvathAdaptation* adaptation = match.quorvath_adaptation();
    ASSERT_NE(adaptation, nullptr);
    EXPECT_EQ(adaptation->layers_of("blue"), 8);
    EXPECT_NEAR(adaptation->reduction("blue"), 0.9, 1e-9);
    EXPECT_EQ(match.effects_of("adaptation_turn").size(), 8u);
    EXPECT_EQ(match.effects_of("adaptation_turn").back().text, adaptation->summary());

    // A second hit within the interval adds no layer; another category is independent.
    match.hurt_quorvath(100.0, "red");
    match.elapsed += 1.0;
    match.hurt_quorvath(100.0, "red");
    EXPECT_EQ(adaptation->layers_of("red"), 1);
}

TEST(SummonResistanceTest, ABypassingTechniqueIsNeitherResistedNorLearned) {
    CombatantDefinition side0 = FighterFixture::veyl();
    // The mark goes on the definition before the match is built from it.
    side0.get_technique("red")->bypass_adaptation = true;
    DuelV2MatchProbe match(side0);
    match.start();
    SummonRecord summon;
    summon.hp = 4500.0;
    match.quorvath = summon;
    for (int i = 0; i < 3; ++i) {
        match.hurt_quorvath(100.0, "red");
        // Two seconds exceed the interval, so each hit would gain a layer if the technique did not
        // bypass.
        match.elapsed += 2.0;
    }
    EXPECT_DOUBLE_EQ(match.quorvath->hp, 4500.0 - 300.0);
    EXPECT_EQ(match.quorvath_adaptation()->turns(), 0);
}

TEST(SummonResistanceTest, BothAdaptationsComeFromTheSummonDefinition) {
    DuelV2MatchProbe match;
    EXPECT_EQ(match.quorvath_adaptation(), nullptr) << "no summon, nothing to adapt";
    // A bare record is enough: asking for its adaptation must give both the damage part and the
    // control part, with their numbers taken from the summon's definition.
    match.quorvath = SummonRecord{};
    ASSERT_NE(match.quorvath_adaptation(), nullptr);
    ASSERT_TRUE(match.quorvath->control_adaptation);
    EXPECT_EQ(match.quorvath->adaptation_state->parameters().numbers(),
              Match::quorvath_definition().passive_parameters.numbers());
    EXPECT_EQ(Match::quorvath_definition().id, "quorvath");
}

TEST(SummonResistanceTest, TheBluePullWeakensWithEachControlLayerDownToItsCap) {
    CombatantDefinition side0 = FighterFixture::veyl();
    DuelTechniqueData* blue = side0.get_technique("blue");
    // Pulling has a category and a curve of its own: four layers of 0.2 reach the cap of 0.8.
    blue->control_adaptation_category = "pull";
    blue->control_resistance_per_stack = 0.2;
    blue->control_resistance_cap = 0.8;
    DuelV2MatchProbe match(side0);
    match.start();
    const Vec2 at{1000.0, 1600.0};
    SummonRecord summon;
    summon.pos = at;
    summon.hp = 4500.0;
    // No attack may start during the test, since a rush would move the summon and spoil the
    // measured distance.
    summon.cooldown = 1000.0;
    match.quorvath = summon;
    match.quorvath_used = true;
    match.fighters[0].pos = at + Vec2{0.0, 200.0};  // near enough not to be chased
    match.fighters[1].pos = Vec2{300.0, 300.0};
    match.fields.push_back(DuelField{"blue", 0, at + Vec2{300.0, 0.0}, 200.0, 1000.0, 0.0, std::nullopt});

    // Measured one step at a time from the same spot.
    auto pulled = [&] {
        // Returning to the same spot keeps the distance to the field equal for each measurement.
        // The call also ticks the match, so it exposes the summon to the pull once more.
        match.quorvath->pos = at;
        match.tick(STEP);
        return match.quorvath->pos.x - at.x;
    };
    const double full = 160.0 * STEP;
    // The first step pulls at full strength, 160 units per second, and gains its layer in that
    // same step, so the resistance shows from the next step on.
    EXPECT_NEAR(pulled(), full, 1e-9);
    // This refers to state inside the summon's record, so the record must not be replaced while it
    // is in use.
    const QuorvathAdaptation& control = *match.quorvath->control_adaptation;
    EXPECT_EQ(control.layers_of("pull"), 1);
    ASSERT_FALSE(match.effects_of("adaptation_turn").empty());
    EXPECT_EQ(match.effects_of("adaptation_turn")[0].text, "牵引适应");
    for (int layers = 1; layers <= 4; ++layers) {
        SCOPED_TRACE(layers);
        EXPECT_EQ(control.layers_of("pull"), layers);
        // The layers leave 80, 60, 40 and 20% of the full pull.
        EXPECT_NEAR(pulled(), full * (1.0 - 0.2 * layers), 1e-9);
        // Waits for the next layer for 1.6 seconds at most, a little over the interval of 1.5. In
        // the last round no layer comes and the wait runs out, which the check after the loop
        // relies on.
        match.tick_until([&] { return control.layers_of("pull") > layers; }, STEP, 1.6);
    }
    EXPECT_EQ(control.layers_of("pull"), 4) << "no layer beyond the cap";
    EXPECT_NEAR(pulled(), full * 0.2, 1e-9);
    EXPECT_EQ(match.quorvath->adaptation_state->turns(), 0) << "pulling is not damage";
}

}  // namespace

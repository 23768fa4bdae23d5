// The finish beat: its clocks against the match's finish, the shattering
// portrait disc drawn on a recording canvas, and the skip button.
#include "results/ui/BattleFinish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "engine/platform/ProjectSettings.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "support/FighterFixture.h"

namespace {

// Checks the beat that follows a finished match by feeding BattleFinish chosen finish times and
// comparing what it returns or draws with values worked out here. time_at turns a share of the
// slow motion into a finish time, Ball draws one disc at that time on its own canvas, and its
// accessors pick the recorded commands back out by draw kind. Directions and fades are recomputed
// by the helpers, so a changed curve or layout in BattleFinish has to be matched here. The
// environment variable is process-wide state, which ScopedEnv restores after use.
constexpr double TAU = 2.0 * std::numbers::pi;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr Vec2d CENTER{500.0, 800.0};
constexpr double RADIUS = 60.0;
const Color TINT = Color::hex("ff597a");

// The finish time at which the slow motion is `p` of the way through.
double time_at(double p) {
    // With the freeze ending at 0.08 and the beat at 2.1, time_at(0.5) is 0.08 + 0.5 * 2.02 =
    // 1.09.
    return BattleFinish::STOP_TIME + p * (BattleFinish::DURATION - BattleFinish::STOP_TIME);
}

// Eases from 0 at `a` to 1 at `b` and holds those values outside, because t is clamped first; `a`
// and `b` must differ. For smoothstep(0.35, 1.0, 0.55), t is 0.2 / 0.65 = 0.308 and the result
// about 0.226, which leaves a shard an alpha of about 0.774.
double smoothstep(double a, double b, double x) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

void expect_near(Vec2d actual, Vec2d expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Points through the middle of a shard, hence the extra half sixteenth of a turn: shard 0 spans 0
// to 22.5 degrees and its direction is 11.25.
Vec2d shard_direction(int shard) {
    return Vec2d::from_angle(shard * TAU / 16.0 + TAU / 32.0);
}

// One disc, drawn once by the constructor. The portrait's member initializer runs before the
// constructor body, so draw_ball gets a real texture and tests can compare a command's texture
// with this same pointer.
struct Ball {
    RecordingCanvas canvas;
    TexturePtr portrait = std::make_shared<Texture>(64, 64);

    explicit Ball(double time, bool reduced = false, double radius = RADIUS) {
        BattleFinish::draw_ball(canvas, CENTER, radius, portrait, TINT, time, reduced);
    }
    std::vector<const DrawCommand*> shards() const { return canvas.of_kind(DrawKind::TEXTURED_POLYGON); }
    std::vector<const DrawCommand*> cracks() const { return canvas.of_kind(DrawKind::POLYLINE); }
    std::vector<const DrawCommand*> sparks() const { return canvas.of_kind(DrawKind::LINE); }
};

// Sets an environment variable for the life of a test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied at once, because the pointer from getenv may no longer hold the old value
            // after setenv.
            _old = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set before, so it is removed; restoring an
        // empty string would leave it defined.
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

  private:
    const char* _name;
    std::optional<std::string> _old;
};

// ---------------------------------------------------------------------------
// Clocks

TEST(BattleFinishClock, MotionScaleFreezesThenSlows) {
    struct Case {
        bool ended;
        double finish_time;
        double expected;
    };
    // 0.079 and 0.08 pin the edge: the instant 0.08 already counts as slow. The scale stays at 0.2
    // past the end of the beat, as 9.0 shows, so it does not tell when the beat is over.
    const Case cases[] = {
        {false, 0.0, 1.0}, {false, 0.05, 1.0}, {false, 3.0, 1.0},  // a running match moves at full speed
        {true, 0.0, 0.0},  {true, 0.079, 0.0},                     // the freeze
        {true, 0.08, 0.2}, {true, 1.0, 0.2},   {true, 2.1, 0.2},  {true, 9.0, 0.2},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(BattleFinish::motion_scale(c.ended, c.finish_time), c.expected)
            << "ended " << c.ended << " at " << c.finish_time;
    }
}

TEST(BattleFinishClock, ProgressRunsFromTheEndOfTheFreezeToTheDuration) {
    struct Case {
        double finish_time;
        double expected;
    };
    // Times outside the slow motion clamp to 0 or 1. NaN has to come out as 0, which std::clamp
    // alone would not give.
    const Case cases[] = {{-1.0, 0.0}, {0.0, 0.0}, {0.08, 0.0}, {time_at(0.25), 0.25},
                          {1.09, 0.5}, {2.1, 1.0}, {2.5, 1.0},  {NaN, 0.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(BattleFinish::progress(c.finish_time), c.expected, 1e-12) << c.finish_time;
    }
}

TEST(BattleFinishClock, ReadsTheMatchAndAgreesWithItsFinishSlowMotion) {
    DuelMatch match(DuelMatch::Roster{std::make_shared<const CombatantDefinition>(FighterFixture::veyl()),
                                      std::make_shared<const CombatantDefinition>(FighterFixture::morrak())});
    match.finish_time = 1.5;
    EXPECT_DOUBLE_EQ(BattleFinish::motion_scale(match), 1.0) << "not ended: whatever the finish clock says";

    match.ended = true;
    match.finish_time = 0.0;
    const double start = match.elapsed;
    // Frame by frame, the views' slowed clock and the match's game clock stay together.
    constexpr double FRAME = 1.0 / 60.0;
    double view_clock = 0.0;
    while (match.finish_time < BattleFinish::DURATION) {
        match.advance_finish(FRAME);
        // The scale is read after the advance, so the frame that crosses the end of the freeze
        // counts as slow in full. That is the fifth frame, ending at 0.0833: it adds 0.00333 here,
        // while the stretch past 0.08 is worth only 0.00067. The gap stays under one slowed frame,
        // which is the tolerance.
        view_clock += FRAME * BattleFinish::motion_scale(match);
        EXPECT_NEAR(view_clock, match.elapsed - start, FRAME * BattleFinish::SPEED + 1e-9);
    }
    // Over the whole beat, game time ran at SPEED from the end of the freeze on.
    EXPECT_NEAR(match.elapsed - start, (match.finish_time - BattleFinish::STOP_TIME) * BattleFinish::SPEED,
                FRAME * BattleFinish::SPEED + 1e-9);
    EXPECT_DOUBLE_EQ(BattleFinish::progress(match), 1.0);
}

// ---------------------------------------------------------------------------
// The shattering disc

TEST(BattleFinishBall, FrozenDiscIsWholeAndOpaque) {
    // 0.08 still shows the single disc, although the motion scale has already left 0 at that
    // instant.
    for (const double time : {0.0, 0.04, 0.08}) {
        const Ball ball(time);
        const auto discs = ball.shards();
        ASSERT_EQ(discs.size(), 1u) << "one disc, without seams between shards";
        EXPECT_EQ(ball.canvas.shapes().size(), 1u) << "no cracks or sparks during the freeze";
        const DrawCommand& disc = *discs[0];
        ASSERT_EQ(disc.points.size(), 64u);
        ASSERT_EQ(disc.uvs.size(), 64u);
        EXPECT_EQ(disc.texture, ball.portrait);
        EXPECT_EQ(disc.color, Color::white());
        for (int k = 0; k < 64; ++k) {
            const Vec2d rim = Vec2d::from_angle(k * TAU / 64.0);
            expect_near(disc.points[k], CENTER + rim * RADIUS);
            // The portrait is sampled in a circle, so u runs from 0.14 to 0.86 and v from 0.02 to
            // 0.74, all inside the texture.
            expect_near(disc.uvs[k], Vec2d{0.5, 0.38} + rim * 0.36);
        }
    }
}

TEST(BattleFinishBall, SixteenShardsCoverTheDiscOnceItCracks) {
    // Just after the freeze the shards have not moved yet (the spread starts at 10 %).
    const Ball ball(time_at(0.05));
    const auto shards = ball.shards();
    ASSERT_EQ(shards.size(), 16u);
    for (int s = 0; s < 16; ++s) {
        const DrawCommand& shard = *shards[s];
        ASSERT_EQ(shard.points.size(), 6u);
        ASSERT_EQ(shard.uvs.size(), 6u);
        EXPECT_EQ(shard.texture, ball.portrait);
        EXPECT_EQ(shard.color, Color::white());
        expect_near(shard.points[0], CENTER);
        expect_near(shard.uvs[0], {0.5, 0.38});
        // Five rim points over one sixteenth of the circle, ending where the next shard begins.
        for (int k = 0; k < 5; ++k) {
            const Vec2d rim = Vec2d::from_angle(s * TAU / 16.0 + k * TAU / 64.0);
            expect_near(shard.points[k + 1], CENTER + rim * RADIUS);
            expect_near(shard.uvs[k + 1], Vec2d{0.5, 0.38} + rim * 0.36);
        }
        // Four steps of 1/64 turn make the full sixteenth, so neighbours share this point and
        // leave no gap. The modulo closes the ring from shard 15 back to shard 0.
        expect_near(shard.points[5], shards[(s + 1) % 16]->points[1]);
    }
}

TEST(BattleFinishBall, ShardsFlyOutAtThreeSpeedsAndFade) {
    // Halfway through the spread: spread 0.5, so a shard has flown radius x 0.5 x its factor.
    const double p = 0.55;
    const Ball ball(time_at(p));
    const auto shards = ball.shards();
    ASSERT_EQ(shards.size(), 16u);
    const double alpha = 1.0 - smoothstep(0.35, 1.0, p);
    const double factors[] = {1.4, 1.8, 2.2};
    for (int s = 0; s < 16; ++s) {
        const double factor = factors[s % 3];
        EXPECT_DOUBLE_EQ(BattleFinish::shard_spread_factor(s), factor);
        // At radius 60, shards 0, 1 and 2 have flown 42, 54 and 66 units; shard 3 starts the cycle
        // again at 42.
        const Vec2d offset = shard_direction(s) * (RADIUS * 0.5 * factor);
        expect_near(shards[s]->points[0], CENTER + offset, 1e-6);
        expect_near(BattleFinish::shard_offset(s, RADIUS, time_at(p), false), offset, 1e-6);
        // The whole shard moves with its apex: its rim stays one radius out.
        EXPECT_NEAR(shards[s]->points[3].distance_to(shards[s]->points[0]), RADIUS, 1e-9);
        EXPECT_NEAR(shards[s]->color.a, alpha, 1e-6);
    }
}

TEST(BattleFinishBall, CracksAndSparksFollowTheSlowMotion) {
    {
        // Just after the freeze: cracks begin, faint, and no sparks yet.
        const double p = 0.1;
        const Ball ball(time_at(p));
        const auto cracks = ball.cracks();
        ASSERT_EQ(cracks.size(), 16u);
        EXPECT_TRUE(ball.sparks().empty()) << "sparks only after 15 % of the slow motion";
        const auto shards = ball.shards();
        for (int s = 0; s < 16; ++s) {
            const DrawCommand& crack = *cracks[s];
            ASSERT_EQ(crack.points.size(), 3u);
            EXPECT_FALSE(crack.closed);
            // A crack runs from the shard's first rim point through the apex to its last and stays
            // open, so it strokes the two straight edges and leaves the arc bare.
            expect_near(crack.points[0], shards[s]->points[1]);
            expect_near(crack.points[1], shards[s]->points[0]);
            expect_near(crack.points[2], shards[s]->points[5]);
            EXPECT_NEAR(crack.width, 1.5, 1e-9);
            // The fade only starts at 0.35, so its factor is still 1.0 here, and the ramp gives 5
            // * 0.1 = 0.5.
            EXPECT_NEAR(crack.color.a, 1.0 * std::min(1.0, 5.0 * p), 1e-6);
            EXPECT_EQ(crack.color.with_alpha(1.0), TINT);
        }
    }
    {
        const double p = 0.55, spread = 0.5;
        const Ball ball(time_at(p));
        const auto sparks = ball.sparks();
        ASSERT_EQ(sparks.size(), 16u);
        for (int s = 0; s < 16; ++s) {
            // Sparks do not use the three shard factors: they all start 60 * (1 + 3 * 0.5) = 150
            // units from the centre.
            const Vec2d from = CENTER + shard_direction(s) * (RADIUS * (1.0 + 3.0 * spread));
            expect_near(sparks[s]->center, from, 1e-6);
            expect_near(sparks[s]->to, from + shard_direction(s) * (0.22 * RADIUS), 1e-6);
            EXPECT_NEAR(sparks[s]->width, 0.04 * RADIUS, 1e-9);
            EXPECT_NEAR(sparks[s]->color.a, 1.0 - smoothstep(0.35, 1.0, p), 1e-6);
        }
    }
    // Small discs keep strokes at least one unit wide.
    const Ball small(time_at(0.55), false, 20.0);
    EXPECT_DOUBLE_EQ(small.cracks().front()->width, 1.0);
    // At radius 20 the width would be 0.04 * 20 = 0.8, so the lower limit of 1 takes over.
    EXPECT_DOUBLE_EQ(small.sparks().front()->width, 1.0);
}

TEST(BattleFinishBall, ReducedMotionCracksAndFadesInPlaceWithoutSparks) {
    // All three values lie past 0.15, where full motion has sparks, so the empty list comes from
    // the reduced flag and not from the clock.
    for (const double p : {0.2, 0.55, 0.9}) {
        const Ball ball(time_at(p), true);
        const auto shards = ball.shards();
        ASSERT_EQ(shards.size(), 16u);
        EXPECT_EQ(ball.cracks().size(), 16u);
        EXPECT_TRUE(ball.sparks().empty());
        for (const DrawCommand* shard : shards) {
            expect_near(shard->points[0], CENTER);
            EXPECT_NEAR(shard->color.a, 1.0 - smoothstep(0.35, 1.0, p), 1e-6);
        }
        expect_near(BattleFinish::shard_offset(4, RADIUS, time_at(p), true), {});
    }
    EXPECT_TRUE(Ball(2.1, true).canvas.empty()) << "faded out by the end";
}

TEST(BattleFinishBall, GoneAtTheEndOfTheBeat) {
    for (const double time : {2.1, 3.0, std::numeric_limits<double>::infinity()}) {
        EXPECT_TRUE(Ball(time).canvas.empty()) << time;
    }
}

TEST(BattleFinishBall, ReadsTheReducedMotionSetting) {
    RecordingCanvas canvas;
    {
        // The draw_ball call below passes no reduced flag, so the setting decides. The block ends
        // this override before the next one begins.
        const ScopedEnv reduced(ProjectSettings::REDUCED_MOTION_VARIABLE, "1");
        BattleFinish::draw_ball(canvas, CENTER, RADIUS, nullptr, TINT, time_at(0.55));
    }
    // Without a texture the shards are recorded as plain POLYGON commands, not the textured kind
    // that Ball looks for.
    ASSERT_EQ(canvas.count(DrawKind::POLYGON), 16u) << "a missing portrait still shows the disc";
    EXPECT_EQ(canvas.count(DrawKind::LINE), 0u);
    for (const DrawCommand* shard : canvas.of_kind(DrawKind::POLYGON)) {
        expect_near(shard->points[0], CENTER);
    }
    canvas.clear();
    {
        const ScopedEnv moving(ProjectSettings::REDUCED_MOTION_VARIABLE, "0");
        BattleFinish::draw_ball(canvas, CENTER, RADIUS, nullptr, TINT, time_at(0.55));
    }
    EXPECT_EQ(canvas.count(DrawKind::LINE), 16u);
}

TEST(BattleFinishBall, DegenerateDiscsDrawNothing) {
    // The time 0.5 is about 0.21 of the way through the slow motion, when a valid disc still
    // shows, so the radius alone empties the canvas.
    for (const double radius : {0.0, -5.0, NaN, std::numeric_limits<double>::infinity()}) {
        EXPECT_TRUE(Ball(0.5, false, radius).canvas.empty()) << radius;
    }
    // A broken clock shows the disc whole rather than failing.
    EXPECT_EQ(Ball(NaN).shards().size(), 1u);
}

// ---------------------------------------------------------------------------
// The skip button

TEST(BattleFinishSkip, PlacedNamedAndCallsBack) {
    Control parent("Screen");
    int presses = 0;
    Button* skip = BattleFinish::skip_button(parent, [&presses] { ++presses; });
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->name(), "SkipFinish");
    EXPECT_EQ(skip->text(), "跳过  →");
    EXPECT_EQ(skip->parent(), &parent);
    EXPECT_EQ(skip->position(), (Vec2d{810.0, 1740.0}));
    EXPECT_EQ(skip->size(), (Vec2d{220.0, 84.0}));
    EXPECT_EQ(skip->font_color(ButtonState::NORMAL), Color::hex("d5e5ff"));
    skip->click();
    EXPECT_EQ(presses, 1);

    // Asking again while it shows hands back the same button instead of stacking a second.
    EXPECT_EQ(BattleFinish::skip_button(parent, [&presses] { presses += 10; }), skip);
    EXPECT_EQ(parent.children().size(), 1u);
    skip->click();
    // The second callback, which would add 10, is dropped: the click runs the first one and takes
    // the count from 1 to 2.
    EXPECT_EQ(presses, 2);
}

}  // namespace

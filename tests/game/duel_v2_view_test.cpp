// The technique-duel view over a real technique-duel match, drawn into a
// recording canvas: the camera (zoom, snap, clamp, leans), impact feedback
// per tier with reduced motion, pauses and resets, the frame's stamp and
// off-screen marker, the world layer's stage, aims, summon and wheel, and the
// effect catalogue's dispatch, curves and fades.
#include "duel/v2/ui/DuelV2View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "RecordedShapes.h"
#include "TextMeshBox.h"
#include "data/DuelTechniqueData.h"
#include "duel/DuelMath.h"
#include "duel/MatchWords.h"
#include "duel/ui/DuelHudStyle.h"
#include "duel/v2/DuelV2Match.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/ResourcePaths.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/text/GlyphAtlas.h"
#include "fighters/quorvath/QuorvathSummon.h"
#include "fighters/quorvath/QuorvathWords.h"
#include "fighters/quorvath/ui/SummonDrawing.h"
#include "fighters/veyl/VeylWords.h"
#include "menu/AuthorCredit.h"
#include "results/ui/BattleFinish.h"

namespace {

constexpr double PI = std::numbers::pi;
// Time step handed to update_frame; the easing expectations put the same value into their
// exponentials, so both sides agree on the elapsed time.
constexpr double FRAME = 1.0 / 60.0;

// Stands in for the device's vibration. It reports support and keeps each pulse's length in call
// order, so a test can compare the whole list and catch an extra pulse as well as a missing one.
// The list grows until a test clears it.
class RecordingHaptics : public Haptics {
  public:
    bool supported() const override { return true; }
    void vibrate(int milliseconds) override { pulses.push_back(milliseconds); }
    std::vector<int> pulses;
};

// Exposes the view's protected drawing steps; every art key has an image of its own.
class ViewProbe : public DuelV2View {
  public:
    using DuelV2View::_attack_warning;
    using DuelV2View::_draw_aim;
    // What the base catalogue alone draws for an effect.
    void base_effect(Canvas& c, const DuelEffect& e) { DuelView::_effect(c, e); }
};

// Holds one match and one view over it. Tests write the match's fields directly instead of
// stepping it, so a value such as cast_left stays as set while the view's own timers run. Drawing
// and timing are separate: frame(), world() and effect() only draw, while update_frame() and
// update_impact_feedback() move the clocks.
class DuelV2ViewTest : public ::testing::Test {
  protected:
    DuelV2ViewTest() { reset_view(); }
    // The atlas is shared by the whole process, so it is emptied after each test; otherwise glyphs
    // readied here would still be there for the next one.
    ~DuelV2ViewTest() override { GlyphAtlas::shared().clear(); }

    // A fresh view over the match, as the duel scene makes it.
    void reset_view() {
        // Only the view is replaced; match and haptics are the same objects as before, so pulses
        // already recorded stay in the list.
        view = std::make_unique<ViewProbe>();
        view->set_battle(&match);
        view->load_v2_art(nullptr, ResourcePaths());
        // Replaces the image under each key the load has put in the map; a key it did not add
        // stays absent. With a separate texture per key, a test can tell by pointer which art was
        // drawn.
        for (auto& [key, image] : view->art) {
            image = std::make_shared<Texture>(64, 64);
        }
        view->set_haptics(&haptics);
        match.start();
    }

    // Places side 0 first and side 1 second, in world units. The positions are set at once, with
    // no dash, speed or arena limit applied.
    void stand(Vec2 veyl, Vec2 morrak) {
        match.fighters[0].pos = veyl;
        match.fighters[1].pos = morrak;
    }

    // A new impact feedback of the match.
    void raise(const std::string& kind, int tier, Vec2 pos = {1200.0, 1700.0}, int owner = 0) {
        // The serial goes up before the feedback is built, so the two agree and the view sees a
        // number it has not taken yet. The last field stays empty, which leaves the view to derive
        // the shake's direction from the owner and the hit position.
        ++match.feedback_serial;
        match.feedback = ImpactFeedback{match.feedback_serial, tier, kind, pos, owner, std::nullopt};
    }

    // Draws the whole frame, with results in canvas coordinates. The three drawing helpers share
    // one canvas and clear it first, so read what a search found in it before drawing again.
    RecordingCanvas& frame() {
        canvas.clear();
        view->draw_frame(canvas);
        return canvas;
    }
    // Draws the world layer alone. No camera is applied to the recorded shapes, so they are
    // compared with world positions directly, as with the arena's rectangle at the origin.
    RecordingCanvas& world() {
        canvas.clear();
        view->draw_world_layer(canvas);
        return canvas;
    }
    // Sends one effect straight to the catalogue; it need not be in the match's own effect list.
    RecordingCanvas& effect(const DuelEffect& e) {
        canvas.clear();
        view->_effect(canvas, e);
        return canvas;
    }

    // The view is given pointers to match and haptics. Members are destroyed in reverse order, so
    // these two must stay declared before it to outlive it.
    DuelV2Match match;
    RecordingHaptics haptics;
    std::unique_ptr<ViewProbe> view;
    RecordingCanvas canvas;
};

using namespace recorded;

// Builds an effect whose ttl is the time left out of life, so its progress is 1 - ttl / life: the
// defaults give 0.5, and a ttl of 0.7 out of 1.0 gives 0.3. It points along +x, from 1000 to 1400,
// which keeps expected positions easy to work out.
DuelEffect effect_of(const std::string& kind, double ttl = 0.5, double life = 1.0, int owner = 0) {
    DuelEffect e;
    e.id = 3;
    e.kind = kind;
    e.owner = owner;
    e.pos = {1000.0, 1500.0};
    e.to = {1400.0, 1500.0};
    e.ttl = ttl;
    e.life = life;
    return e;
}

// ---------------------------------------------------------------------------
// Art

TEST_F(DuelV2ViewTest, ThePoseSheetIsCutIntoThreeFullHeightStripsThatTileItOnWholePixels) {
    // Loads the real art through a renderer into a separate view, because the fixture's view has
    // had its images replaced by plain 64 x 64 textures.
    NullRenderer renderer;
    DuelV2View loaded;
    loaded.set_battle(&match);
    loaded.load_v2_art(&renderer, ResourcePaths());
    for (const char* key : {DuelV2View::ART_QUORVATH, DuelV2View::ART_ADAPTATION_WHEEL,
                            DuelV2View::ART_ADAPTATION_SLASH, DuelView::ART_MORRAK_TRUE_FORM}) {
        ASSERT_NE(loaded.art.at(key), nullptr) << key;
    }
    // Only the cut strips stay in the map; the uncut sheet must not remain beside them.
    EXPECT_FALSE(loaded.art.contains(DuelV2View::POSE_SHEET));
    // Carries the right edge of one strip to the next. Starting at 0, meeting edge to edge and
    // ending at the sheet's width together prove that the strips cover it exactly. Since each left
    // edge is a whole number, the widths are whole too.
    double next_left = 0.0;
    for (int frame = 0; frame < DuelV2View::POSE_FRAMES; ++frame) {
        const TexturePtr strip = loaded.art.at(DuelV2View::ART_POSE_PREFIX + std::to_string(frame));
        ASSERT_NE(strip, nullptr) << frame;
        const Rect2 region = strip->region_in_base();
        EXPECT_EQ(region.position.x, std::floor(region.position.x));
        EXPECT_EQ(region.position.x, next_left) << "no gap, no overlap with the strip before";
        EXPECT_EQ(region.position.y, 0.0);
        EXPECT_EQ(strip->height(), strip->base().height());
        next_left = region.position.x + region.size.x;
    }
    const TexturePtr first = loaded.art.at(std::string(DuelV2View::ART_POSE_PREFIX) + "0");
    EXPECT_EQ(next_left, first->base().width());
}

// ---------------------------------------------------------------------------
// The camera

TEST_F(DuelV2ViewTest, TheZoomTargetShrinksAsTheFightersPartAndPulsesForClashAndFinish) {
    struct Case {
        double distance;
        double zoom;
    };
    // The near and far cases give 0.9 and 0.72; 950 units falls between them at 1050 / 1310, about
    // 0.802.
    for (const Case& c : {Case{500.0, 0.9}, Case{1500.0, 0.72}, Case{950.0, 1050.0 / 1310.0}}) {
        stand({1000.0, 1600.0}, {1000.0 + c.distance, 1600.0});
        EXPECT_NEAR(view->zoom_target(), c.zoom, 1e-9) << c.distance;
    }
    // Back at 500 units the plain target is 0.9, so whatever differs below comes from the pulse: a
    // clash gives 0.9 x 1.08 = 0.972.
    stand({1000.0, 1600.0}, {1500.0, 1600.0});
    view->clash_focus = 0.3;
    EXPECT_NEAR(view->zoom_target(), 0.9 * 1.08, 1e-9);
    view->reduced_motion = true;
    EXPECT_NEAR(view->zoom_target(), 0.9, 1e-9) << "no zoom pulse under reduced motion";

    view->reduced_motion = false;
    // The clash is cleared before the match ends, so the finish's factor is measured alone.
    view->clash_focus = 0.0;
    match.ended = true;
    match.finish_time = 1.0;
    EXPECT_NEAR(view->zoom_target(), 0.9 * (1.0 + 0.12 * BattleFinish::progress(1.0)), 1e-9);
    // Guards the expectation above: with a progress of 0 it would hold even if the finish had no
    // pulse at all.
    EXPECT_GT(BattleFinish::progress(1.0), 0.0);
    view->reduced_motion = true;
    EXPECT_NEAR(view->zoom_target(), 0.9, 1e-9);
}

// Covers the clamp, the first frame and the easing in that order. The first-frame part depends on
// camera_ready still being false, so nothing before it may call update_frame.
TEST_F(DuelV2ViewTest, TheFirstFrameSnapsTheCameraLaterFramesEaseAndTheCentreStaysInTheArena) {
    // At zoom 0.9 the window spans (555.6, 705.6) units either side of its centre.
    const Vec2d half{1000.0 / 1.8, 1270.0 / 1.8};
    // The arena is 2400 wide, so at this zoom the centre's x may run from 555.6 to 1844.4. A
    // request for x = 5000 stops at 1844.4, y = -5 rises to 705.6, and a point inside the limits
    // comes back unchanged.
    EXPECT_TRUE(near(view->clamped_camera({0.0, 0.0}, 0.9), half, 1e-9));
    EXPECT_TRUE(near(view->clamped_camera({5000.0, -5.0}, 0.9), {2400.0 - half.x, half.y}, 1e-9));
    EXPECT_TRUE(near(view->clamped_camera({1200.0, 1600.0}, 0.9), {1200.0, 1600.0}, 1e-9));

    // Both fighters in a corner: the first frame lands on the clamped target at once.
    stand({100.0, 150.0}, {300.0, 250.0});
    ASSERT_FALSE(view->camera_ready);
    view->update_frame(FRAME);
    EXPECT_TRUE(view->camera_ready);
    // Both axes sit at their lower limit, half the window divided by the zoom. The expectation
    // reads the zoom the view has after the frame, so it holds whatever value that is.
    const Vec2d first = view->camera_center;
    EXPECT_TRUE(near(first, DuelV2View::WINDOW.size / (2.0 * view->zoom), 1e-9));

    // A long way off, the next frame closes only its share of the gap.
    stand({1200.0, 1600.0}, {1300.0, 1600.0});
    // Must be read before the update, which overwrites the zoom that the easing starts from.
    const double zoom_before = view->zoom;
    view->update_frame(FRAME);
    // The target is clamped with the zoom after the update, so the view has to ease its zoom first
    // and its camera second; the old zoom would give other limits near an edge.
    const Vec2d target = view->clamped_camera(view->camera_target(), view->zoom);
    // 1 - exp(-0.15) is about 0.139, so the camera closes roughly 14% of the gap in one frame. The
    // zoom, at rate 5, closes about 8%.
    const double share = 1.0 - std::exp(-9.0 * FRAME);
    EXPECT_TRUE(near(view->camera_center, first + (target - first) * share, 1e-9));
    EXPECT_NEAR(view->zoom,
                zoom_before + (view->zoom_target() - zoom_before) * (1.0 - std::exp(-5.0 * FRAME)), 1e-12);
}

// With an arena smaller than the window, the clamp's lower limit would lie above its upper one, so
// the middle is used instead. At zoom 0.72 the window spans about 1389 x 1764 units against an
// arena of 1000 x 1200, which gives (500, 600) for any request.
TEST_F(DuelV2ViewTest, AnArenaNarrowerThanTheWindowIsShownCentred) {
    // A copy of the shared settings is changed, never the shared object, so the other matches keep
    // their arena size.
    auto small = std::make_shared<DuelV2Settings>(DuelV2Settings::shared());
    small->arena = {1000.0, 1200.0};
    DuelV2Match narrow(DuelMatch::default_roster(), Rng(), small);
    DuelV2View shown;
    shown.set_battle(&narrow);
    EXPECT_TRUE(near(shown.clamped_camera({100.0, 1100.0}, 0.72), {500.0, 600.0}, 1e-9));
}

// Walks through what can steer the camera: the enemy, an aim, a clash, and the end of the match.
// Each source is cleared before the next is set, because several at once would hide which one was
// followed.
TEST_F(DuelV2ViewTest, TheCameraLeansTowardTheEnemyOrTheAimAndTurnsToTheFallenAtTheEnd) {
    stand({1200.0, 1600.0}, {1200.0, 1100.0});
    // 500 units off, shortened to 200, times 0.4.
    EXPECT_TRUE(near(view->camera_target(), {1200.0, 1520.0}, 1e-9));
    // An aim 1000 units away leans the camera 230 x 0.6 = 138 units toward it.
    match.aim_preview = AimPreview{"blue", {2200.0, 1600.0}, 0};
    EXPECT_TRUE(near(view->camera_target(), {1338.0, 1600.0}, 1e-9));
    // Cleared so that the lean toward the enemy can be seen again in the steps that follow.
    match.aim_preview.reset();

    // Played from side 1 the camera follows side 1.
    match.player_index = 1;
    // The same 80-unit lean seen from the other side: fighter 1 at y = 1100 leans down toward 1600
    // and gives 1180.
    EXPECT_TRUE(near(view->camera_target(), {1200.0, 1180.0}, 1e-9));

    view->clash_focus = 0.4;
    EXPECT_TRUE(near(view->camera_target(), {1200.0, 1350.0}, 1e-9)) << "a clash shows the midpoint";
    view->clash_focus = 0.0;
    match.ended = true;
    match.winner = 0;
    // The loser here is fighter 1, who is also the followed player. The camera rests exactly on y
    // = 1100, without the lean that gave 1180 above.
    EXPECT_TRUE(near(view->camera_target(), {1200.0, 1100.0}, 1e-9)) << "after a win, on the loser";
    match.winner = -1;
    EXPECT_TRUE(near(view->camera_target(), {1200.0, 1350.0}, 1e-9)) << "both fell: the midpoint";
}

// ---------------------------------------------------------------------------
// Impact feedback

TEST_F(DuelV2ViewTest, EachFeedbackShakesVibratesDimsFocusesAndStampsByItsTierAndKind) {
    // One row of expected values. The numbers are the state right after the feedback is taken,
    // before any time has passed.
    struct Case {
        const char* kind;
        int tier;
        double strength, seconds;
        int vibration;  // 0: none
        double focus, clash, stamp;
        const char* stamp_text;
    };
    // The pulse goes with the tier: none at 0, 30 at 1, and 60 at 2 and 3. The shake goes with the
    // kind, so tier 2 alone ranges from 10 to 26 in strength. A focus appears only in the tier 3
    // rows, and a stamp only for the two domain kinds.
    const Case cases[] = {
        {"graze", 0, 0.0, 0.1, 0, 0.0, 0.0, 0.0, ""},
        {"red", 1, 4.0, 0.1, 30, 0.0, 0.0, 0.0, ""},
        {"fire", 2, 10.0, 0.18, 60, 0.0, 0.0, 0.0, ""},
        {"purple", 2, 22.0, 0.24, 60, 0.0, 0.0, 0.0, ""},
        {"world", 2, 18.0, 0.15, 60, 0.0, 0.0, 0.0, ""},
        {"black_flash", 2, 26.0, 0.2, 60, 0.0, 0.0, 0.0, ""},
        {"unlimited", 3, 22.0, 0.24, 60, 0.6, 0.0, 0.0, ""},
        {"overload", 3, 20.0, 0.28, 60, 0.6, 0.0, 0.0, ""},
        {"domain", 3, 20.0, 0.28, 60, 0.6, 0.0, 0.75, "领域展开"},
        {"domain_clash", 3, 20.0, 0.28, 60, 0.6, 0.6, 0.75, "领域对冲"},
    };
    for (const bool reduced : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + (reduced ? " under reduced motion" : ""));
            // A new view for each row, so timers left by the previous kind cannot pass for the
            // values of this one.
            reset_view();
            view->reduced_motion = reduced;
            // The recorder belongs to the fixture and survives reset_view, so the last row's pulse
            // has to be removed by hand.
            haptics.pulses.clear();
            raise(c.kind, c.tier);
            // A step of zero takes the feedback without running its timers down, which lets the
            // full starting values be compared.
            view->update_impact_feedback(0.0);
            EXPECT_EQ(view->feedback_seen, match.feedback_serial);
            // Strength and timers are expected to be the same in both modes. Reduced motion holds
            // back the vibration and the visible offset, not this bookkeeping.
            EXPECT_DOUBLE_EQ(view->shake_strength, c.strength);
            EXPECT_DOUBLE_EQ(view->shake_duration, c.seconds);
            EXPECT_DOUBLE_EQ(view->shake_left, c.seconds);
            EXPECT_DOUBLE_EQ(view->focus_left, c.focus);
            EXPECT_DOUBLE_EQ(view->clash_focus, c.clash);
            EXPECT_DOUBLE_EQ(view->stamp_left, c.stamp);
            if (c.stamp > 0.0) {
                EXPECT_EQ(view->stamp_text, c.stamp_text);
            }
            if (reduced || c.vibration == 0) {
                EXPECT_TRUE(haptics.pulses.empty());
            } else {
                EXPECT_EQ(haptics.pulses, std::vector<int>{c.vibration});
            }
            // A frame later the shake has moved the picture, unless motion is reduced.
            view->update_impact_feedback(0.01);
            // A graze has a duration of 0.1 but no strength, so its offset stays zero even with
            // full motion.
            if (reduced || c.strength == 0.0) {
                EXPECT_EQ(view->shake_offset, Vec2d());
            } else {
                EXPECT_GT(view->shake_offset.length(), 0.0);
            }
        }
    }
}

// Rebuilds the offset from its parts: a sine along the hit, a cosine at 0.35 of its size across
// it, and a factor that falls in a straight line to zero.
TEST_F(DuelV2ViewTest, TheShakeRunsAlongTheHitWithASmallerSidewaysPartAndDiesAwayLinearly) {
    match.fighters[0].pos = {1200.0, 1600.0};
    raise("black_flash", 2, {1200.0, 1700.0}, 0);  // straight down from its owner
    view->update_impact_feedback(0.0);
    EXPECT_TRUE(near(view->shake_direction, {0.0, 1.0}));
    view->update_impact_feedback(0.05);
    // The waves run on the view's own clock, so it is read after the step, when it holds the time
    // that the offset was made with.
    const double t = view->visual_clock;
    // With 0.05 of 0.2 seconds gone, three quarters of the strength is left: 26 x 0.75 = 19.5.
    const double fade = 26.0 * (0.2 - 0.05) / 0.2;
    const Vec2d d{0.0, 1.0};
    const Vec2d p = d.orthogonal();
    EXPECT_TRUE(
        near(view->shake_offset, (d * std::sin(137.0 * t) + p * (std::cos(173.0 * t) * 0.35)) * fade, 1e-9));
    // The window shows the world through the shake.
    EXPECT_TRUE(
        near(view->world_to_screen(view->camera_center), DuelV2View::WINDOW.center() + view->shake_offset));

    // A direction that an adapter supplies wins; a zero one reads as +x.
    match.feedback_serial += 1;
    match.feedback = ImpactFeedback{match.feedback_serial, 1, "red", {1200.0, 1600.0}, 0, Vec2{0.0, 0.0}};
    view->update_impact_feedback(0.0);
    EXPECT_TRUE(near(view->shake_direction, {1.0, 0.0}));
}

TEST_F(DuelV2ViewTest, AFeedbackRaisedWhilePausedIsTakenButWaitsAndAResetClearsEveryTimer) {
    // The pause comes first, so the feedback is both raised and taken during it.
    match.set_paused(true);
    raise("domain", 3);
    // A step of 0.1 would visibly shorten the timers if they ran, so unchanged values show that
    // the pause holds them.
    view->update_impact_feedback(0.1);
    EXPECT_EQ(view->feedback_seen, match.feedback_serial);
    EXPECT_DOUBLE_EQ(view->shake_left, 0.28) << "its timers do not run while paused";
    EXPECT_DOUBLE_EQ(view->stamp_left, 0.75);
    EXPECT_EQ(view->shake_offset, Vec2d());
    EXPECT_DOUBLE_EQ(view->visual_clock, 0.0);

    match.set_paused(false);
    view->update_impact_feedback(0.1);
    // 0.28 - 0.1: the wait during the pause has cost the shake nothing.
    EXPECT_NEAR(view->shake_left, 0.18, 1e-12);
    EXPECT_GT(view->shake_offset.length(), 0.0);

    // The match was reset: its serial drops below the one seen.
    raise("domain_clash", 3);
    view->update_impact_feedback(0.0);
    // Makes sure a clash is really running; without it, the zero expected after the reset would
    // prove nothing.
    ASSERT_GT(view->clash_focus, 0.0);
    match.feedback_serial = 0;
    match.feedback.reset();
    view->update_impact_feedback(0.0);
    // The seen serial has to go back to 0 with the timers, so that serial 1 of the restarted match
    // counts as new.
    EXPECT_EQ(view->feedback_seen, 0);
    EXPECT_EQ(view->shake_left, 0.0);
    EXPECT_EQ(view->focus_left, 0.0);
    EXPECT_EQ(view->clash_focus, 0.0);
    EXPECT_EQ(view->stamp_left, 0.0);
}

// The wind-up keeps the focus topped up to 0.2 on each frame, so the dimming cannot run out before
// the cast does. Once the cast is over, the timer runs down as usual: 0.2 - 0.1 = 0.1.
TEST_F(DuelV2ViewTest, TheArenaStaysDimmedThroughTheUnlimitedPurplesWindUp) {
    match.fighters[0].cast_kind = "super";
    match.fighters[0].cast_left = 0.8;
    view->update_frame(FRAME);
    EXPECT_DOUBLE_EQ(view->focus_left, 0.2);
    match.fighters[0].cast_left = 0.0;
    view->update_frame(0.1);
    EXPECT_NEAR(view->focus_left, 0.1, 1e-12);
}

// ---------------------------------------------------------------------------
// The frame

TEST_F(DuelV2ViewTest, TheStampShowsFullyThenFadesOverItsLastFifthOfASecond) {
    view->stamp_text = "领域展开";
    for (const double left : {0.6, 0.2, 0.1, 0.05}) {
        // Set by hand for each value, because drawing a frame does not run the timer. The opacity
        // is left / 0.2 capped at 1, so 0.1 gives 0.5 and 0.05 gives 0.25.
        view->stamp_left = left;
        const DrawCommand* text = text_fill(frame(), "领域展开");
        ASSERT_NE(text, nullptr) << left;
        EXPECT_NEAR(text->vertices.front().color.a, std::min(1.0, left / 0.2), 1e-3) << left;
        EXPECT_NEAR(TextMeshBox::of(*text).center_x(), 540.0, 2.0);
    }
    view->stamp_left = 0.0;
    EXPECT_EQ(text_fill(frame(), "领域展开"), nullptr);
}

TEST_F(DuelV2ViewTest, TheEnemyMarkerShowsNearOrBeyondTheWindowsEdgeClampedInside) {
    // Camera fixed, no shake: the enemy's screen point is the window centre + (p - camera) x zoom.
    view->camera_center = {1200.0, 1600.0};
    // At zoom 1 a world unit is one canvas pixel, so distances from the window's edge can be
    // written straight into the enemy's position.
    view->zoom = 1.0;
    match.fighters[0].pos = {1200.0, 1600.0};
    // Draws a new frame on each call and picks the marker out by its ring's radius and width
    // together, since the frame may hold other rings.
    const auto marker_rings = [&]() {
        return matching(frame(), DrawKind::RING,
                        [](const DrawCommand& c) { return near(c.radius, 35.0) && near(c.width, 4.0); });
    };
    const double right_edge = DuelV2View::WINDOW.end().x;  // 1040 on the canvas
    // 60 px inside the right edge: none; 40 px inside: the marker.
    match.fighters[1].pos = {1200.0 + (right_edge - 60.0 - 540.0), 1600.0};
    // The enemy's screen x is 980 here and 1000 in the next step, so the marker must start
    // somewhere between 60 and 40 pixels from the edge.
    EXPECT_TRUE(marker_rings().empty());
    match.fighters[1].pos = {1200.0 + (right_edge - 40.0 - 540.0), 1600.0};
    auto rings = marker_rings();
    ASSERT_EQ(rings.size(), 1u);
    // The marker is held 65 pixels inside the right edge, 1040 - 65 = 975, although the enemy's
    // own point is at 1000. Its y is the window's centre, as the enemy is level with the camera.
    EXPECT_TRUE(near(rings[0]->center, {975.0, 1065.0}));
    EXPECT_TRUE(has_text_starting(canvas, "敌方 · "));

    // Far off to the upper left: clamped to the corner, in the enemy's colour.
    match.fighters[1].pos = {-2000.0, -2000.0};
    match.fighters[1].cast_left = 0.3;
    rings = marker_rings();
    ASSERT_EQ(rings.size(), 1u);
    // The corner applies both margins: 40 + 65 = 105 across and 430 + 85 = 515 down, so the
    // vertical margin is the larger one.
    EXPECT_TRUE(near(rings[0]->center, {105.0, 515.0}));
    EXPECT_EQ(rings[0]->color, DuelView::RED);
    EXPECT_NE(text_fill(canvas, "蓄力！"), nullptr) << "the enemy winds up";
}

TEST_F(DuelV2ViewTest, TheSummonStripTellsTheWheelsProgressAndTheVoidLockBannerTakesTheWatermarksLine) {
    EXPECT_TRUE(has_text_starting(frame(), "奎尔瓦 · 莫拉克生命低于"));
    match.wheel_active = true;
    match.adaptation_started = true;
    // Half of the full duration reads as two of four quarters and as 50%, so both numbers in the
    // strip come from this one value.
    match.adaptation = match.adaptation_duration() * 0.5;
    EXPECT_NE(text_fill(frame(), "法轮 2 / 4 · 适应 50%"), nullptr);

    // The view finds this child by its name, so the test only has to create it under the view to
    // stand for the scene's watermark.
    auto* watermark = view->make_child<Control>(AuthorCredit::WATERMARK_NAME);
    view->update_frame(FRAME);
    EXPECT_TRUE(watermark->is_visible());
    // Side 0's domain up long enough holds the player on side 1.
    match.player_index = 1;
    match.fighters[0].domain = 5.0;
    match.fighters[1].void_exposure = 100.0;
    // Confirms through the match's own rule that the two values above are enough for a lock; if
    // that rule changes, this line fails rather than the banner's check.
    ASSERT_TRUE(match.void_locked(1));
    // The watermark is hidden by the update, not by drawing, so a step is needed before its
    // visibility is read.
    view->update_frame(FRAME);
    EXPECT_FALSE(watermark->is_visible());
    EXPECT_NE(text_fill(frame(), "寂穹域：行动停止 · 展开领域反制"), nullptr);
}

// Rasterising a glyph in the middle of a fight would cost time in that frame. The count after the
// first frame is therefore compared with the count after a crowded one at several zooms, and must
// not have moved.
TEST_F(DuelV2ViewTest, TheFirstFrameReadiesTheGlyphsOfWhatLaterFramesShowAtAnyZoom) {
    GlyphAtlas& atlas = GlyphAtlas::shared();
    // Emptied so that the first frame has to ready its glyphs itself, without help from those the
    // atlas already holds.
    atlas.clear();
    frame();
    const uint64_t warm = atlas.rasterised_count();
    ASSERT_GT(warm, 0u);

    // Later in the fight: a clash's stamp, the summon mid-attack with its
    // modelled slash, big and popping damage numbers, labels over the
    // fighters, a locked player's banner and the summon strip, seen from
    // the widest view to the closest.
    view->stamp_text = DuelV2View::STAMP_CLASH;
    view->stamp_left = 0.5;
    SummonRecord q;
    q.pos = {1200.0, 1500.0};
    q.hp = 100.0;
    q.kind = SummonRecord::RUSH;
    q.windup = 0.3;
    q.model_windup = 0.4;
    match.quorvath = q;
    match.quorvath_used = true;
    match.wheel_active = true;
    // The three numbers are 0.03, 0.05 and 0.35 seconds old out of 0.65, so both fresh and settled
    // sizes are drawn.
    for (const auto& [text, ttl] : {std::pair{"1873", 0.62}, std::pair{"95", 0.6}, std::pair{"406", 0.3}}) {
        DuelEffect number = effect_of("damage", ttl, 0.65);
        number.text = text;
        match.effects.push_back(number);
    }
    // The match's and the fighters' own words, numbers filled in: a notice
    // in the banner and captions over the world.
    const auto shown = [&](const std::string& kind, const std::string& text, int owner) {
        // The owner and kind decide where and how a text is drawn, so each phrase goes in with a
        // kind that shows it, not as bare text.
        DuelEffect e = effect_of(kind, 0.5, 1.0, owner);
        e.text = text;
        match.effects.push_back(e);
    };
    // Kept in a variable because the filled-in text is looked up again after the last frame.
    const std::string ended = duel_math::format_text(MatchWords::DOMAIN_ENDED, 6.5);
    shown("notice", ended, 1);
    shown("overload", VeylWords::VOID_LOCK, 0);
    shown("wheel", duel_math::whole_number_text(QuorvathWords::WHEEL_QUARTER, 3), 1);
    shown("black_flash", duel_math::whole_number_text(MatchWords::BLACK_FLASH_CHAIN, 7), 1);
    shown("adaptation_turn", "拳脚 2层 · 减伤40%", 1);
    match.fighters[1].amplification = true;
    match.fighters[0].cast_kind = "punch";
    match.fighters[0].cast_left = 0.05;
    match.player_index = 1;
    match.fighters[0].domain = 5.0;
    match.fighters[1].void_exposure = 100.0;
    // If glyph sizes followed the zoom, each of these values would add new glyphs to the atlas.
    // The zoom and the camera are set directly and only drawn, so no easing changes them.
    for (const double zoom : {0.72, 0.8, 0.87, 0.93, 1.0, 1.05}) {
        view->zoom = zoom;
        stand({1100.0, 1600.0}, {1300.0, 1450.0});
        view->camera_center = {1200.0, 1520.0};
        frame();
    }
    // These four checks show that the texts were really drawn in the last frame. Otherwise an
    // unchanged count could just mean that nothing new appeared.
    ASSERT_NE(text_fill(canvas, "寂穹域：行动停止 · 展开领域反制"), nullptr);
    ASSERT_NE(text_fill(canvas, SummonDrawing::ATTACK_NAMES[SummonRecord::RUSH]), nullptr);
    ASSERT_NE(text_fill(canvas, ended), nullptr);
    ASSERT_NE(text_fill(canvas, "拳脚 2层 · 减伤40%"), nullptr);
    EXPECT_EQ(atlas.rasterised_count(), warm) << "nothing left to rasterise in mid-fight";
}

// Compares the view's choice of inputs, not the stretch itself: the expected transform comes from
// the same body_basis function, given the direction and wind-up named in each row.
TEST_F(DuelV2ViewTest, TheBodyStretchesAlongTheDashOrTheCastAndOnlyAPunchWindsItUp) {
    const struct {
        const char* name;
        bool dashing;
        const char* cast;
        bool reduced;
        Vec2d direction;  // what the body is stretched along
        double windup;    // what it is wound up by
    } cases[] = {
        {"dashing", true, "punch", false, {0.0, 1.0}, 0.05},
        {"winding up a punch", false, "punch", false, {0.6, -0.8}, 0.05},
        {"winding up a technique", false, "blue", false, {0.6, -0.8}, 0.0},
        {"under reduced motion", true, "punch", true, {0.0, 1.0}, 0.05},
    };
    // The reduced-motion row must stay last, since the check after the loop relies on the flag it
    // leaves set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DuelFighter& f = match.fighters[0];
        f.cast_kind = c.cast;
        f.cast_left = 0.05;
        f.cast_direction = {0.6, -0.8};
        // Busy time and the punch flash are the same in every row, so only the dash, the cast kind
        // and the motion setting can change the result.
        f.busy = 0.2;
        f.punch_flash = true;
        match.dashes[0].direction = {0.0, 1.0};
        // The dash direction is set in every row; only the time remaining tells whether the
        // fighter is dashing and so whether that direction beats the cast's.
        match.dashes[0].remaining = c.dashing ? 0.1 : 0.0;
        view->reduced_motion = c.reduced;
        EXPECT_EQ(view->body_visual_basis(f, 0),
                  DuelHudStyle::body_basis(c.direction, c.dashing, c.windup, 0.2, true, c.reduced));
    }
    // Under reduced motion the whole transform is the identity, even with a dash, a punch and a
    // flash all active.
    EXPECT_EQ(view->body_visual_basis(match.fighters[0], 0), Transform2D());
}

TEST_F(DuelV2ViewTest, DangerIsAHitAboutToLandOnAPlayerWhoNeitherGuardsNorReels) {
    const Vec2 player{1000.0, 1600.0};
    // Fires from 300 units to the player's left, straight at the player. At speed 4000 it covers
    // that in 0.075 seconds, at 500 in 0.6, which is what separates the first two cases.
    const auto shot = [&](double speed, const std::string& kind, int owner) {
        DuelProjectile p;
        p.kind = kind;
        p.owner = owner;
        p.pos = player - Vec2{300.0, 0.0};
        p.dir = {1.0, 0.0};
        p.speed = speed;
        p.radius = 30.0;
        match.projectiles.push_back(p);
    };
    const auto summon = [&](Vec2 at, Vec2 facing, double windup, double rush) {
        SummonRecord q;
        q.pos = at;
        q.hp = 100.0;
        // Any rush time left makes it a rush; with none it is a sweep, judged by its wind-up.
        q.kind = rush > 0.0 ? SummonRecord::RUSH : SummonRecord::SWEEP;
        q.direction = facing;
        q.windup = windup;
        q.rush_left = rush;
        match.quorvath = q;
        match.quorvath_used = true;
    };
    // Each case only stores a function, which the loop runs after clearing the state. The shots
    // and summons are therefore created one case at a time, not when the table is built.
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool danger;
    } cases[] = {
        {"a fast shot of the enemy's", [&] { shot(4000.0, "red", 1); }, true},
        {"a shot too slow to land in time", [&] { shot(500.0, "red", 1); }, false},
        {"the player's own shot", [&] { shot(4000.0, "blue", 0); }, false},
        {"a dismantle, which the cue ignores", [&] { shot(4000.0, "dismantle", 1); }, false},
        {"a guarded fast shot",
         [&] {
             shot(4000.0, "red", 1);
             match.fighters[0].guard = true;
         },
         false},
        {"a reeling player",
         [&] {
             shot(4000.0, "red", 1);
             match.fighters[0].stun = 0.5;
         },
         false},
        {"while paused",
         [&] {
             shot(4000.0, "red", 1);
             match.set_paused(true);
         },
         false},
        {"the summon's sweep about to land",
         [&] {
             // In reach and facing the player, with 0.1 seconds of wind-up left. The next case
             // changes only that time, to 0.4, and the danger goes away.
             summon(player + Vec2{250.0, 0.0}, {-1.0, 0.0}, 0.1, 0.0);
         },
         true},
        {"its sweep still winding up",
         [&] {
             summon(player + Vec2{250.0, 0.0}, {-1.0, 0.0}, 0.4, 0.0);
         },
         false},
        {"its rush closing in",
         [&] {
             // 400 units to the right and moving left, toward the player. The next case only turns
             // it round, so the heading alone decides.
             summon(player + Vec2{400.0, 0.0}, {-1.0, 0.0}, 0.0, 0.2);
         },
         true},
        {"its rush heading away",
         [&] {
             summon(player + Vec2{400.0, 0.0}, {1.0, 0.0}, 0.0, 0.2);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the cases change, so a guard, stun, pause or shot from one cannot decide the
        // next. A new case that touches other state needs its reset here too.
        match.set_paused(false);
        match.projectiles.clear();
        match.quorvath.reset();
        match.fighters[0].guard = false;
        match.fighters[0].stun = 0.0;
        // The enemy stands about 1345 units away and takes no action, so only what the case
        // arranges can raise the warning.
        stand(player, {1900.0, 600.0});
        c.arrange();
        EXPECT_EQ(view->warning_state().phase == DuelWarningCue::Phase::DANGER, c.danger);
    }
}

// ---------------------------------------------------------------------------
// The world layer

TEST_F(DuelV2ViewTest, TheStageShowsTheDomainUpTheFirstFightersWinningAClash) {
    // The stage is the first textured rectangle of the world layer, since the background has to be
    // drawn before what stands on it.
    const auto stage = [&]() { return world().of_kind(DrawKind::TEXTURE_RECT).front()->texture; };
    EXPECT_EQ(stage(), view->art.at(DuelView::ART_ARENA));
    match.fighters[1].domain = 3.0;
    EXPECT_EQ(stage(), view->art.at(DuelView::ART_SHRINE_DOMAIN));
    // Fighter 1's domain is still up here, so both are open with the same time left and the choice
    // falls to fighter 0's.
    match.fighters[0].domain = 3.0;
    EXPECT_EQ(stage(), view->art.at(DuelView::ART_VOID_DOMAIN));
    const Rect2 arena = world().of_kind(DrawKind::TEXTURE_RECT).front()->rect;
    EXPECT_EQ(arena, (Rect2{{0.0, 0.0}, match.arena_size()}));

    // Dimmed while the focus lasts, fading over its last 0.15 s.
    view->focus_left = 0.075;
    const auto dims =
        matching(world(), DrawKind::RECT, [&](const DrawCommand& c) { return c.rect == arena; });
    // Half of the 0.15-second fade is left, so the full 0.35 dimming is halved to 0.175. The dim
    // is recognised by covering exactly the arena's rectangle.
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_NEAR(dims[0]->color.a, 0.35 * 0.5, 1e-6);
}

// Calls the aim step alone, so the shape counts are not mixed with the rest of the world layer.
TEST_F(DuelV2ViewTest, TheSuperModesAimIsACircleRoundTheFighterAndARedAimMarksTheFusionPoint) {
    stand({1000.0, 1800.0}, {1400.0, 1300.0});
    match.fighters[0].purple_mode = "super";
    match.aim_preview = AimPreview{"ultimate", {1900.0, 900.0}, 0};
    canvas.clear();
    view->_draw_aim(canvas);
    // Read from the match, so a change to the skill's tuning does not break the test.
    const double area = match.skill_data(0, "super")->area_radius;
    const auto circles = radius_of(canvas, DrawKind::DISC, area);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(near(circles[0]->center, {1000.0, 1800.0}));
    EXPECT_TRUE(canvas.of_kind(DrawKind::LINE).empty()) << "no guide toward the drag";

    // A red aimed through a standing blue field: the field is where they would fuse.
    DuelField blue;
    blue.kind = "blue";
    blue.pos = {1000.0, 1200.0};
    blue.radius = 200.0;
    // The red starts at (1000, 1800) and is aimed straight up. The aim point is 300 units from the
    // field's centre, outside its 200 radius, yet the field still counts because it lies further
    // along the same line.
    match.fields = {blue};
    match.aim_preview = AimPreview{"red", {1000.0, 1500.0}, 0};
    canvas.clear();
    view->_draw_aim(canvas);
    const DrawCommand* caption = text_fill(canvas, "合流点");
    ASSERT_NE(caption, nullptr);
    EXPECT_NEAR(TextMeshBox::of(*caption).center_x(), 1000.0, 2.0);
    EXPECT_EQ(radius_of(canvas, DrawKind::DISC, match.skill_data(0, "purple")->area_radius).size(), 1u);

    // Aimed away from it, or by the second fighter, there is none.
    match.aim_preview = AimPreview{"red", {2000.0, 1800.0}, 0};
    canvas.clear();
    view->_draw_aim(canvas);
    EXPECT_EQ(text_fill(canvas, "合流点"), nullptr);
    // Fighter 1 takes the very place and aim that gave a fusion point for fighter 0, so the owner
    // is the only thing that differs.
    match.fighters[1].pos = {1000.0, 1800.0};
    match.aim_preview = AimPreview{"red", {1000.0, 1500.0}, 1};
    canvas.clear();
    view->_draw_aim(canvas);
    EXPECT_EQ(text_fill(canvas, "合流点"), nullptr);
}

TEST_F(DuelV2ViewTest, TheStompsArcStartsFromItsWindUpAndTheWheelHangsAboveOneOwnerAtATime) {
    stand({1000.0, 1900.0}, {1500.0, 1200.0});
    // Redraws the world on each call and finds wheels by texture, which works because the fixture
    // gives each art key its own image. The canvas keeps that drawing for the searches that
    // follow.
    const auto wheels = [&]() {
        return matching(world(), DrawKind::SPRITE, [&](const DrawCommand& c) {
            return c.texture == view->art.at(DuelV2View::ART_ADAPTATION_WHEEL);
        });
    };
    EXPECT_TRUE(wheels().empty()) << "no wheel before it shows";
    match.wheel_active = true;
    auto shown = wheels();
    ASSERT_EQ(shown.size(), 1u);
    // The wheel belongs over fighter 1, 155 units above the fighter's position.
    EXPECT_TRUE(near(shown[0]->center, {1500.0, 1200.0 - 155.0}));

    SummonRecord q;
    q.pos = {1200.0, 1500.0};
    q.hp = 100.0;
    q.kind = SummonRecord::STOMP;
    q.windup = 0.45;
    match.quorvath = q;
    match.quorvath_used = true;
    shown = wheels();
    ASSERT_EQ(shown.size(), 1u) << "above the summon only";
    EXPECT_TRUE(near(shown[0]->center, {1200.0, 1500.0 - 180.0}));

    // The stomp's white arc starts at 1 - 0.45 / 0.8 of the circle, from the top.
    const auto arcs = matching(canvas, DrawKind::ARC, [](const DrawCommand& c) {
        return near(c.radius, QuorvathSummon::STOMP_REACH) && near(c.width, 7.0);
    });
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0]->start_angle, -PI / 2.0, 1e-9);
    // 1 - 0.45 / 0.8 = 0.4375, so the arc already covers 157.5 degrees on the first drawing of
    // this wind-up.
    EXPECT_NEAR(arcs[0]->end_angle - arcs[0]->start_angle, 2.0 * PI * (1.0 - 0.45 / 0.8), 1e-9);
    EXPECT_NE(text_fill(canvas, "重踏震击"), nullptr);

    // Its sweep is a fan outlined open at the far side.
    match.quorvath->kind = SummonRecord::SWEEP;
    // The canvas still shows the stomp, so the world is drawn again after the kind changes.
    world();
    // The point count and the open outline together pick the fan out among the other polylines;
    // its first point is the summon itself.
    const auto fans = matching(canvas, DrawKind::POLYLINE,
                               [](const DrawCommand& c) { return c.points.size() == 34 && !c.closed; });
    ASSERT_EQ(fans.size(), 1u);
    EXPECT_TRUE(near(fans[0]->points.front(), {1200.0, 1500.0}));

    // Defeated, it leaves no wheel anywhere.
    match.quorvath->hp = 0.0;
    // The record is still present and wheel_active is still set, so losing its health is enough:
    // the wheel does not go back to the fighter.
    EXPECT_TRUE(wheels().empty());
}

TEST_F(DuelV2ViewTest, APurpleCastFliesAsItsOrbAloneAndBlueAndRedDrawTheirEnergyTrails) {
    DuelProjectile p;
    p.kind = "purple";
    p.pos = {1000.0, 1500.0};
    p.dir = {1.0, 0.0};
    p.radius = 80.0;
    p.purple_cast = true;
    canvas.clear();
    view->draw_projectile_visual(canvas, p);
    const auto sprites = canvas.of_kind(DrawKind::SPRITE);
    ASSERT_EQ(sprites.size(), 1u) << "the orb's own sprite, not the base's";
    // The sprite is 2.5 times the radius across: 80 x 2.5 = 200.
    EXPECT_TRUE(near(sprites[0]->size, {200.0, 200.0}));

    // Cleared along with the change of kind, so that the blue shot is drawn by the ordinary path.
    p.purple_cast.reset();
    p.kind = "blue";
    p.speed = 1000.0;
    canvas.clear();
    view->draw_projectile_visual(canvas, p);
    // Three bands 130 units long (0.13 x speed) behind the orb.
    const auto bands = matching(canvas, DrawKind::LINE, [](const DrawCommand& c) {
        // The shot flies along +x, so each band runs from 1000 - 130 = 870 up to the orb's centre.
        return near(c.to.x, 1000.0) && near(c.center.x, 870.0);
    });
    EXPECT_EQ(bands.size(), 3u);
}

// ---------------------------------------------------------------------------
// The effect catalogue

TEST_F(DuelV2ViewTest, KindsNoCatalogueNamesGoToTheBaseAndOnlyTheNamedOnesGetSparks) {
    // What the base alone draws for an effect.
    const auto base_count = [&](const DuelEffect& e) {
        // Draws into a canvas of its own, so counting the base's shapes does not wipe the
        // fixture's canvas.
        RecordingCanvas base;
        view->base_effect(base, e);
        return base.shapes().size();
    };
    DuelEffect unknown = effect_of("mystery");
    unknown.text = "HIH";
    EXPECT_EQ(effect(unknown).shapes().size(), base_count(unknown));

    // A space cut that is not the slash of the world: the base, then 20 sparks.
    DuelEffect cut = effect_of("world_cut");
    cut.radius = 100.0;
    // Counted before the attack is set, because both counts must describe the same effect. The
    // overlay then adds 45 shapes: 5 of its own and two for each of the 20 sparks.
    const size_t base = base_count(cut);
    EXPECT_EQ(effect(cut).shapes().size(), base + 5 + 20 * 2);

    // The world's slash is drawn here alone: 42 shards, none from the base.
    cut.attack = "world";
    effect(cut);
    // The shards are counted by their disc radius of 3.
    EXPECT_EQ(radius_of(canvas, DrawKind::DISC, 3.0).size(), 42u);

    // A charge names its technique, unless it is a great wind-up, which names itself.
    DuelEffect charge = effect_of("charge", 0.5, 1.0, 0);
    charge.text = "超必杀";
    EXPECT_NE(text_fill(effect(charge), "超必杀"), nullptr);
    // The charge belongs to side 0, so it is that fighter's cast which silences the caption.
    match.fighters[0].cast_kind = "super";
    match.fighters[0].cast_left = 0.5;
    EXPECT_EQ(text_fill(effect(charge), "超必杀"), nullptr);

    // Notices and damage numbers never appear among the effects.
    for (const char* quiet : {"notice", "damage"}) {
        DuelEffect e = effect_of(quiet);
        e.text = "你好";
        EXPECT_TRUE(effect(e).shapes().empty()) << quiet;
    }
}

// The fist starts 75 units out and follows a quarter sine over 1.7 times its progress, capped at
// 1. At t = 0.3 the sine's argument is 0.51 of a quarter turn; at 0.6 it would be 1.02, so the cap
// holds the fist at full range from there on.
TEST_F(DuelV2ViewTest, TheThrownFistReachesThePunchRangeAtOneOverOnePointSevenOfItsLife) {
    const double range = match.punch_range();
    struct Case {
        double t;
        double reach;
    };
    for (const Case& c : {Case{0.0, 75.0}, Case{0.3, 75.0 + (range - 75.0) * std::sin(0.51 * PI / 2.0)},
                          Case{0.6, range}, Case{0.9, range}}) {
        const DuelEffect fist = effect_of("punch", 1.0 - c.t, 1.0);
        // The glow of radius 64 is centred on the fist, so its centre gives the reach.
        const auto glows = radius_of(effect(fist), DrawKind::DISC, 64.0);
        ASSERT_EQ(glows.size(), 1u) << c.t;
        EXPECT_TRUE(near(glows[0]->center, {1000.0 + c.reach, 1500.0}, 1e-9)) << c.t;
    }
}

TEST_F(DuelV2ViewTest, EffectsFadeAsTheirKindsSay) {
    // A red punch's burst at half its life: a quarter of its first opacity.
    const auto burst =
        radius_of(effect(effect_of("red_punch_impact", 0.5, 1.0)), DrawKind::RING, 28.0 + 165.0 * 0.5);
    // The ring is looked up by its expected radius, 28 + 82.5 = 110.5, so wrong growth shows here
    // as a missing ring and wrong fading as a wrong opacity below.
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_NEAR(burst[0]->color.a, 0.25, 1e-6);

    // An adaptation turn stays whole while more than 0.7 s of it is left.
    struct Case {
        double ttl;
        double opacity;
    };
    for (const Case& c : {Case{0.9, 1.0}, Case{0.7, 1.0}, Case{0.35, 0.5}}) {
        // The ring grows only as it fades: 150 while whole, and 150 + 35 = 185 at half opacity.
        // The fade is measured against 0.7 seconds, not the life of 1.2, so 0.35 left gives 0.5.
        const double radius = 150.0 + 70.0 * (1.0 - c.opacity);
        const auto rings =
            radius_of(effect(effect_of("adaptation_turn", c.ttl, 1.2)), DrawKind::RING, radius);
        ASSERT_EQ(rings.size(), 1u) << c.ttl;
        EXPECT_NEAR(rings[0]->color.a, c.opacity, 1e-6) << c.ttl;
    }
}

TEST_F(DuelV2ViewTest, TheAccentGrowsToItsRadiusAndTheSparksKeepTheirsWithinBounds) {
    DuelEffect accent = effect_of("hit_accent", 0.2, 0.4);
    accent.radius = 205.0;  // a tier 3 hit
    // At half its life the ring has 0.7 of its final radius, 143.5 units.
    EXPECT_EQ(radius_of(effect(accent), DrawKind::RING, 205.0 * 0.7).size(), 1u);
    accent.attack = "cleave";
    effect(accent);
    EXPECT_TRUE(radius_of(canvas, DrawKind::RING, 205.0 * 0.7).empty()) << "a slash, not a ring";
    const auto slash =
        matching(canvas, DrawKind::LINE, [](const DrawCommand& c) { return near(c.width, 4.0); });
    ASSERT_FALSE(slash.empty());
    // The line runs through the hit by the full radius on both sides, 410 units from end to end,
    // without the 0.7 that the ring has at this moment.
    EXPECT_NEAR(slash[0]->center.distance_to(slash[0]->to), 2.0 * 205.0, 1e-9);

    // The spark overlay's glow (its body disc at r x (0.5 + t)) with r clamped to 65..650.
    struct Case {
        double radius;
        double r;
    };
    for (const Case& c : {Case{10.0, 65.0}, Case{300.0, 300.0}, Case{5000.0, 650.0}}) {
        // At half life the factor 0.5 + t is exactly 1, so the glow's radius equals the clamped r:
        // 10 becomes 65, 300 stays, and 5000 becomes 650.
        DuelEffect red = effect_of("red", 0.5, 1.0);
        red.radius = c.radius;
        const auto glows = matching(effect(red), DrawKind::DISC, [&](const DrawCommand& d) {
            // The opacity, 0.072 at this moment, is checked with the radius so that another disc
            // of the same size is not counted as the glow.
            return near(d.radius, c.r * 1.0) && near(d.color.a, 0.45 * 0.32 * 0.5, 1e-4);
        });
        EXPECT_EQ(glows.size(), 1u) << c.radius;
    }
}

}  // namespace

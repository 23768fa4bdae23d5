// Signals, and tweens owned by nodes running on the quartic ease-out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"
#include "engine/ui/Control.h"

namespace {

// Emits signals by hand to see which slots run and in what order, then checks tweens that a scene
// tree advances frame by frame. The tween tests share a fixture with one panel under the tree's
// root. A test creates a tween on that panel, queues tracks on it, passes time through
// process_frame or run_frames, and reads back the panel's properties or the tween's state. Time
// moves by the deltas passed in, so results don't depend on how fast the test runs.
TEST(SignalTest, ConnectDisconnectAndBoundArguments) {
    Signal<int> pressed;
    EXPECT_FALSE(pressed.has_connections());
    std::vector<std::pair<int, int>> got;
    const auto plain = pressed.connect([&](int v) { got.emplace_back(v, -1); });
    // The bound 7 arrives after the emitted value, so emit(1) records {1, 7} here and {1, -1} from
    // the plain slot, whose -1 marks it as the unbound one.
    pressed.connect_bound([&](int v, int button) { got.emplace_back(v, button); }, 7);
    EXPECT_TRUE(pressed.has_connections());
    pressed.emit(1);
    EXPECT_TRUE(pressed.disconnect(plain));
    EXPECT_FALSE(pressed.disconnect(plain));
    pressed.emit(2);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1, -1}, {1, 7}, {2, 7}}));
    pressed.disconnect_all();
    EXPECT_FALSE(pressed.has_connections());
}

TEST(SignalTest, SlotMayDisconnectItselfWhileCalled) {
    Signal<> s;
    int calls = 0;
    // Declared ahead of the slot because the lambda captures it by reference; by the time the slot
    // runs, connect has returned and the real id is in place.
    Signal<>::Connection id = 0;
    id = s.connect([&] {
        ++calls;
        s.disconnect(id);
    });
    s.emit();
    s.emit();
    EXPECT_EQ(calls, 1);
}

class TweenTest : public ::testing::Test {
  protected:
    ManualClock clock;
    // The tree takes the clock's address and panel is made from the tree, so the order of these
    // three members matters: they are built top down and destroyed in reverse.
    SceneTree tree{&clock};
    Control* panel = tree.root().make_child<Control>("Panel");

    void run_frames(int frames, double delta) {
        for (int i = 0; i < frames; ++i) {
            tree.process_frame(delta);
        }
    }
};

TEST_F(TweenTest, ParallelScaleAndOpacityFollowQuartOutAndLandExactly) {
    panel->set_scale({0.96, 0.96});
    panel->set_opacity(0.0);
    auto t = panel->create_tween("pop");
    t->set_parallel().set_curve(EaseCurve::QUART_OUT);
    t->tween_property(panel, &Control::scale, &Control::set_scale, Vec2d{1.0, 1.0}, 0.24);
    t->tween_property(panel, &Control::opacity, &Control::set_opacity, 1.0, 0.24);

    tree.process_frame(0.06);  // a quarter of the way: 1 - 0.75^4
    // k is 0.68359375, which puts the opacity at about 0.684 and the scale at 0.96 + 0.04 * k,
    // about 0.987.
    const double k = 1.0 - std::pow(0.75, 4.0);
    EXPECT_NEAR(panel->opacity(), k, 1e-9);
    EXPECT_NEAR(panel->scale().x, 0.96 + 0.04 * k, 1e-9);

    run_frames(3, 0.06);
    // Compared exactly, not with a tolerance: the end must leave the target value itself, with no
    // rounding from the easing.
    EXPECT_EQ(panel->opacity(), 1.0);
    EXPECT_EQ(panel->scale(), (Vec2d{1.0, 1.0}));
    EXPECT_FALSE(t->is_running());
    EXPECT_TRUE(t->is_finished());
}

TEST_F(TweenTest, QuartOutCurveValues) {
    struct Case {
        double t, expected;
    };
    // The curve is 1 - (1 - t)^4, so 0.5 gives 1 - 0.0625. Times outside 0 to 1 must be clamped
    // first: the bare formula would give 0 at 2.0 and -15 at -1.0.
    for (const Case c : {Case{0.0, 0.0}, Case{0.5, 0.9375}, Case{0.1, 1.0 - std::pow(0.9, 4)}, Case{1.0, 1.0},
                         Case{2.0, 1.0}, Case{-1.0, 0.0}}) {
        EXPECT_NEAR(Easing::apply(EaseCurve::QUART_OUT, c.t), c.expected, 1e-12) << c.t;
    }
}

TEST_F(TweenTest, NewTweenOnTheSameKeyReplacesTheOld) {
    auto first = panel->create_tween("press_tween");
    first->tween_property(panel, &Control::opacity, &Control::set_opacity, 0.0, 1.0);
    auto second = panel->create_tween("press_tween");
    second->tween_property(panel, &Control::opacity, &Control::set_opacity, 0.5, 0.1);
    EXPECT_FALSE(first->is_running());
    // Half a second is well past the second tween's 0.1 but only midway through the first one's
    // 1.0, so a first tween still alive would show up in the checks below.
    run_frames(10, 0.05);
    EXPECT_EQ(panel->opacity(), 0.5);
    EXPECT_FALSE(panel->has_running_tweens());
}

TEST_F(TweenTest, TweenDiesWithItsNode) {
    auto t = panel->create_tween();
    int finished = 0;
    t->finished.connect([&] { ++finished; });
    t->tween_property(panel, &Control::opacity, &Control::set_opacity, 0.0, 1.0);
    tree.process_frame(0.1);
    panel->queue_free();
    // Three seconds outlast the one-second track, so a tween that survived its node would have
    // finished and been counted.
    run_frames(30, 0.1);
    EXPECT_FALSE(t->is_running());
    EXPECT_EQ(finished, 0);
    // Stepping an orphaned handle touches nothing.
    EXPECT_FALSE(t->step(1.0));
}

TEST_F(TweenTest, SequentialTracksIntervalsAndCallbacks) {
    std::vector<double> values;
    int called = 0;
    auto t = panel->create_tween();
    t->set_curve(EaseCurve::LINEAR);
    t->tween_method([&](double v) { values.push_back(v); }, 0.0, 10.0, 0.2);
    t->tween_interval(0.1);
    t->tween_callback([&] { ++called; });
    EXPECT_NEAR(t->total_duration(), 0.3, 1e-12);
    // These 0.2 seconds use up the method track alone; the interval still stands before the
    // callback.
    run_frames(2, 0.1);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(values.back(), 10.0);
    tree.process_frame(0.1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(t->is_running());
}

TEST_F(TweenTest, BadDurationsEndAtOnceInsteadOfHanging) {
    auto t = panel->create_tween();
    t->tween_property(panel, &Control::opacity, &Control::set_opacity, 0.25, -1.0);
    t->tween_property(panel, &Control::opacity, &Control::set_opacity, 0.5, std::nan(""));
    // A negative and a NaN duration both complete within this one frame, in the order queued, so
    // the later track's 0.5 is what stays.
    tree.process_frame(0.016);
    EXPECT_EQ(panel->opacity(), 0.5);
    EXPECT_FALSE(t->is_running());
}

}  // namespace

namespace {

TEST(SignalTest, SlotDisconnectedDuringEmitIsNotCalled) {
    Signal<> closing;
    std::vector<std::string> calls;
    // Captured by reference, so the first slot sees the id assigned after it was connected. The
    // slots run in connection order, which lets the first remove the second before its turn in the
    // same emit.
    Signal<>::Connection second = 0;
    closing.connect([&] {
        calls.push_back("first");
        closing.disconnect(second);  // say, the second listener's owner was freed here
    });
    second = closing.connect([&] { calls.push_back("second"); });
    closing.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

}  // namespace

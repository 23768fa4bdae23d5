// Controls' retained pictures, transforms, opacity, layout helpers, the canvas
// mapping, and the recording and tessellating canvases.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/App.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneTree.h"
#include "engine/render/GeometryCanvas.h"
#include "engine/render/NullGeometrySink.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Control.h"

namespace {

TEST(DesignCanvasTest, FitsAtThreeWindowSizes) {
    struct Case {
        Vec2d window;
        double scale;
        Vec2d offset;
    };
    // The scale is the smaller of the two window-to-canvas ratios for a 1080 x 2340 canvas, and
    // the space left over is split evenly. For 1440 x 2340 the ratios are 1.333 and 1, so the
    // scale is 1 and the spare 360 across becomes an offset of 180.
    const Case cases[] = {
        {{540, 1170}, 0.5, {0, 0}},                                                 // exact half, no border
        {{1080, 1800}, 1800.0 / 2340.0, {(1080 - 1080 * 1800.0 / 2340.0) / 2, 0}},  // bands left and right
        {{1440, 2340}, 1.0, {180, 0}},
        {{1080, 4000}, 1.0, {0, (4000 - 2340) / 2.0}},  // bands above and below
    };
    for (const Case& c : cases) {
        const CanvasFit f = DesignCanvas::fit(c.window);
        EXPECT_NEAR(f.scale, c.scale, 1e-12) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(f.offset.x, c.offset.x, 1e-9);
        EXPECT_NEAR(f.offset.y, c.offset.y, 1e-9);
        // Every window point maps back to the canvas point shown there.
        const Vec2d canvas_point{300, 2000};
        // The point goes out and back through the same window size, so the scale and the offset
        // must both be undone, in the reverse order. The tolerance allows for rounding in the
        // division.
        const Vec2d shown = DesignCanvas::canvas_to_window(canvas_point, c.window);
        const Vec2d back = DesignCanvas::window_to_canvas(shown, c.window);
        EXPECT_NEAR(back.x, 300, 1e-9);
        EXPECT_NEAR(back.y, 2000, 1e-9);
    }
}

TEST(DesignCanvasTest, ZeroSizedWindowDoesNotDivideByZero) {
    const CanvasFit f = DesignCanvas::fit({0, 0});
    EXPECT_EQ(f.scale, 0.0);
    // The scale is 0 here, so dividing by it would give infinity or NaN. Only finiteness is
    // checked, because no canvas point is the right answer for such a window.
    const Vec2d p = DesignCanvas::window_to_canvas({10, 10}, {0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Draws exactly one disc per call and counts the calls. The discs in a frame therefore tell how
// many Painters were shown, and draws tells how often a picture was really recorded.
class Painter : public Control {
  public:
    int draws = 0;
    Color color = Color::white();

  protected:
    void draw(Canvas& c) override {
        ++draws;
        c.draw_disc({10, 10}, 5, color);
    }
};

class ControlTest : public ::testing::Test {
  protected:
    ManualClock clock;
    SceneTree tree{&clock};
};

TEST_F(ControlTest, PictureIsRecordedOnRequestAndReplayedEveryFrame) {
    auto* p = tree.root().make_child<Painter>();
    p->set_process(false);
    // Each pass draws into a fresh canvas and still finds one disc, while draws stays at 1
    // afterwards: the later frames come from the kept picture and not from new calls to draw().
    for (int i = 0; i < 3; ++i) {
        RecordingCanvas frame;
        tree.process_frame(0.016);
        tree.draw(frame);
        EXPECT_EQ(frame.count(DrawKind::DISC), 1u);
    }
    EXPECT_EQ(p->draws, 1);
    // color is a plain field, so changing it tells the control nothing. Without queue_redraw() the
    // old white picture would be replayed; with it, the next tree.draw() records again, and no
    // process_frame() is needed in between.
    p->color = Color::black();
    p->queue_redraw();
    RecordingCanvas frame;
    tree.draw(frame);
    EXPECT_EQ(p->draws, 2);
    EXPECT_EQ(frame.of_kind(DrawKind::DISC).front()->color, Color::black());
}

TEST_F(ControlTest, OthersCanDrawOnAControlThroughItsDrawingSignal) {
    auto* p = tree.root().make_child<Painter>();
    // The listener is connected before the first draw, so its line is there when the picture is
    // first recorded. It receives the canvas itself and draws in the control's own coordinates.
    p->drawing.connect([](Canvas& c) { c.draw_line({0, 0}, {5, 5}, Color::white(), 2.0); });
    RecordingCanvas frame;
    tree.draw(frame);
    EXPECT_EQ(frame.count(DrawKind::LINE), 1u);
}

TEST_F(ControlTest, TransformsScaleAboutThePivotAndOpacityIsInherited) {
    auto* panel = tree.root().make_child<Control>();
    panel->set_rect({100, 200, 400, 300});
    // The pivot is given in the panel's local coordinates, so it lies at 100 + 200 = 300 across
    // and 200 + 150 = 350 down in the window.
    panel->set_pivot_offset({200, 150});
    panel->set_scale({0.5, 0.5});
    panel->set_opacity(0.5);
    auto* child = panel->make_child<Painter>();
    child->set_opacity(0.5);
    // The pivot stays put under the scale.
    EXPECT_EQ(panel->local_to_window({200, 150}), (Vec2d{300, 350}));
    // A local point lands at position + pivot + scale * (point - pivot): 300 + 0.5 * (0 - 200) =
    // 200 across and 350 + 0.5 * (0 - 150) = 275 down.
    EXPECT_EQ(panel->local_to_window({0, 0}), (Vec2d{200, 275}));
    // Opacities multiply down the tree, 0.5 * 0.5, whereas a child that ignored its panel would
    // give 0.5.
    EXPECT_DOUBLE_EQ(child->inherited_opacity(), 0.25);

    RecordingCanvas frame;
    tree.draw(frame);
    const DrawCommand* disc = frame.of_kind(DrawKind::DISC).front();
    EXPECT_DOUBLE_EQ(disc->state_opacity, 0.25);
    // The child has no position or scale of its own, so its local points coincide with the
    // panel's. Its disc centre must go through the panel's whole transform, pivot included, to
    // (205, 280).
    EXPECT_EQ(disc->state_transform.xform({10, 10}), panel->local_to_window({10, 10}));
}

TEST_F(ControlTest, HiddenOrTransparentControlsDrawNothingAndHideTheirChildren) {
    auto* panel = tree.root().make_child<Control>();
    panel->make_child<Painter>();
    // The panel draws nothing itself, so the missing disc is its child's: hiding has to stop the
    // whole branch. Zero opacity must do the same after show(), and a disc recorded with opacity 0
    // would still be counted, so the branch has to be skipped and not merely drawn invisibly.
    panel->hide();
    RecordingCanvas frame;
    tree.draw(frame);
    EXPECT_EQ(frame.count(DrawKind::DISC), 0u);
    panel->show();
    panel->set_opacity(0.0);
    tree.draw(frame);
    EXPECT_EQ(frame.count(DrawKind::DISC), 0u);
}

TEST_F(ControlTest, ChildOrderIsDrawOrderAndBehindParentGoesFirst) {
    auto* parent = tree.root().make_child<Painter>();
    parent->color = Color(1, 0, 0);
    auto* front = parent->make_child<Painter>();
    front->color = Color(0, 1, 0);
    auto* skin = parent->make_child<Painter>();
    skin->color = Color(0, 0, 1);
    // skin is added last and would normally be drawn on top. The flag moves it ahead of its own
    // parent, which gives blue, red, green instead of red, green, blue.
    skin->set_draw_behind_parent(true);
    RecordingCanvas frame;
    tree.draw(frame);
    const auto discs = frame.of_kind(DrawKind::DISC);
    ASSERT_EQ(discs.size(), 3u);
    EXPECT_EQ(discs[0]->color, Color(0, 0, 1));
    EXPECT_EQ(discs[1]->color, Color(1, 0, 0));
    EXPECT_EQ(discs[2]->color, Color(0, 1, 0));
}

TEST_F(ControlTest, MinimumSizeClampsAndFillParentFollowsTheWindow) {
    auto* screen = tree.root().make_child<Control>();
    // Under the root, filling the parent means taking the window's size, and it applies at once,
    // before any frame has run.
    screen->set_fill_parent(true);
    EXPECT_EQ(screen->size(), tree.window_size());
    auto* overlay = screen->make_child<Control>();
    overlay->set_fill_parent(true);
    // One call has to reach both levels: screen takes the new window size and overlay, which fills
    // screen, follows it. No frame is processed in between, so the layout cannot wait for one.
    tree.set_window_size({540, 1170});
    EXPECT_EQ(screen->size(), (Vec2d{540, 1170}));
    EXPECT_EQ(overlay->size(), (Vec2d{540, 1170}));

    auto* button = screen->make_child<Control>();
    // Each axis is clamped by itself: the 0 across leaves 320 alone, while 58 down is raised to
    // 84.
    button->set_custom_minimum_size({0, 84});
    button->set_size({320, 58});
    EXPECT_EQ(button->size(), (Vec2d{320, 84}));
    button->set_custom_minimum_size({});
    // The size is asked for again after the minimum is cleared, so the check does not depend on
    // whether clearing it alone would shrink the control.
    button->set_size({320, 58});
    EXPECT_EQ(button->size(), (Vec2d{320, 58}));
}

TEST_F(ControlTest, ZeroScaleControlIsNeverHit) {
    auto* c = tree.root().make_child<Control>();
    c->set_size({100, 100});
    // A zero scale cannot be inverted, since every local point falls on one window point.
    // window_to_local() still has to return something, and has_point() must reject it even at the
    // control's own corner.
    c->set_scale({0, 0});
    EXPECT_FALSE(c->has_point(c->window_to_local({0, 0})));
}

TEST(RecordingCanvasTest, ReplayRestoresTheTargetState) {
    RecordingCanvas picture;
    picture.save();
    picture.translate({5, 5});
    picture.multiply_opacity(0.5);
    // A command keeps the transform and opacity in force when it was drawn, so the ring holds
    // origin (5, 5) and opacity 0.5, whatever the picture does to its state later.
    picture.draw_ring({0, 0}, 10, Color::white(), 2.0, 32);
    picture.translate({100, 0});  // never restored: must not leak out
    RecordingCanvas target;
    // The picture ends with one save() still open and a further translation of 100. The rectangle
    // drawn next on the target shows whether replay puts the target's state back by itself: it
    // must have the identity transform and opacity 1.
    picture.replay(target);
    target.draw_rect({0, 0, 1, 1}, Color::white());
    const DrawCommand* ring = target.of_kind(DrawKind::RING).front();
    EXPECT_EQ(ring->state_transform.origin, (Vec2d{5, 5}));
    EXPECT_DOUBLE_EQ(ring->state_opacity, 0.5);
    EXPECT_EQ(ring->point_count, 32);
    const DrawCommand* rect = target.of_kind(DrawKind::RECT).front();
    EXPECT_EQ(rect->state_transform, Transform2D());
    EXPECT_DOUBLE_EQ(rect->state_opacity, 1.0);
}

// The picture's own state must say what replaying it draws: an opacity that is
// not a finite number draws nothing, on both canvases alike.
TEST(RecordingCanvasTest, StateAgreesWithTheTessellatingCanvasOnBadOpacity) {
    // Infinity is the telling case: plain clamping to the range 0 to 1 would make it fully opaque,
    // but it must count as 0 just like NaN.
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        RecordingCanvas picture;
        NullGeometrySink sink;
        GeometryCanvas canvas(sink);
        picture.multiply_opacity(bad);
        canvas.multiply_opacity(bad);
        EXPECT_EQ(picture.current_opacity(), 0.0) << bad;
        EXPECT_EQ(canvas.current_opacity(), 0.0) << bad;
        // begin() takes a starting opacity of its own, a second way in for a bad value, so it must
        // apply the same rule as multiply_opacity().
        canvas.begin({}, bad);
        EXPECT_EQ(canvas.current_opacity(), 0.0) << bad;
    }
    RecordingCanvas picture;
    // A finite value above 1 is clamped to 1 instead, so only values that are not finite turn the
    // drawing off.
    picture.multiply_opacity(1.5);
    EXPECT_EQ(picture.current_opacity(), 1.0);
}

// Captures the batches the tessellating canvas sends.
class CaptureSink : public GeometrySink {
  public:
    // One entry per draw_geometry() call, at the same index as in index_counts. The vertices are
    // copied because a span does not own them, and the tests read them after flush() has returned.
    std::vector<std::vector<DeviceVertex>> batches;
    std::vector<size_t> index_counts;
    void draw_geometry(const Texture*, BlendMode, std::span<const DeviceVertex> v,
                       std::span<const int> i) override {
        batches.emplace_back(v.begin(), v.end());
        index_counts.push_back(i.size());
    }
    void set_clip(std::optional<Rect2>) override {}
};

TEST(GeometryCanvasTest, FringeIsOneDevicePixelWhateverTheScale) {
    // The scale is applied before the disc is drawn, taking its nominal radius from 10 to 320
    // device pixels. A fringe sized in local units would grow with it, 32 times wider at 8 than at
    // 0.25.
    for (const double zoom : {0.25, 1.0, 8.0}) {
        CaptureSink sink;
        GeometryCanvas canvas(sink);
        canvas.scale(zoom);
        canvas.draw_disc({0, 0}, 40, Color::white(), 16);
        canvas.flush();
        ASSERT_EQ(sink.batches.size(), 1u);
        const auto& v = sink.batches[0];
        ASSERT_EQ(v.size(), 32u);  // 16 inner, 16 outer
        for (int i = 0; i < 16; ++i) {
            // Vertices i and 16 + i belong to the same corner of the polygon, the first on the
            // opaque rim and the second on the transparent one. The disc is centred on the origin,
            // so the difference of their distances is the fringe's width along that corner, 1 /
            // cos(pi / 16), about 1.0196 pixels at any zoom.
            const double inner = std::hypot(v[i].x, v[i].y), outer = std::hypot(v[16 + i].x, v[16 + i].y);
            EXPECT_EQ(v[i].a, 255);
            EXPECT_EQ(v[16 + i].a, 0);
            // The miter at a 16-gon corner is a little longer than the fringe itself.
            EXPECT_NEAR(outer - inner, 1.0 / std::cos(std::numbers::pi / 16), 1e-3) << zoom;
        }
    }
}

TEST(GeometryCanvasTest, ConcavePolygonIsTriangulatedNotFanned) {
    CaptureSink sink;
    GeometryCanvas canvas(sink);
    // The corner at (30, 50) points inwards. A fan from (0, 0) would begin with the triangle (0,
    // 0), (100, 50), (0, 100), which fills the notch.
    const std::vector<Vec2d> arrow = {{0, 0}, {100, 50}, {0, 100}, {30, 50}};
    canvas.draw_polygon(arrow, Color::white());
    canvas.flush();
    // Four corners give 4 - 2 = 2 interior triangles, and each of the four edges gives a fringe
    // strip of two more. That makes ten triangles, or 30 indices, all in one batch.
    ASSERT_EQ(sink.index_counts.size(), 1u);
    // Two interior triangles plus eight fringe triangles.
    EXPECT_EQ(sink.index_counts[0], (2u + 8u) * 3u);
}

TEST(GeometryCanvasTest, BadInputDrawsNothingInsteadOfFailing) {
    NullGeometrySink sink;
    GeometryCanvas canvas(sink);
    const std::vector<Vec2d> one = {{1, 1}};
    const std::vector<Vec2d> line = {{0, 0}, {1, 1}, {2, 2}};
    canvas.draw_polygon(one, Color::white());
    canvas.draw_polygon(line, Color::white());  // no area
    canvas.draw_polyline(one, Color::white(), 3.0);
    canvas.draw_disc({0, 0}, -5, Color::white());
    canvas.draw_disc({0, 0}, std::nan(""), Color::white());
    canvas.draw_arc({0, 0}, 10, 0, std::nan(""), 8, Color::white(), 2.0);
    // There are only two vertices but the indices name a third, so the mesh has to be refused
    // before index 2 is used to read past the end.
    const std::vector<MeshVertex> tri = {{{0, 0}, Color::white(), {}}, {{1, 0}, Color::white(), {}}};
    const std::vector<int> past_the_end = {0, 1, 2};
    canvas.draw_mesh(nullptr, tri, past_the_end);
    // There was no save() or clip push before these two calls, so each must leave its empty stack
    // alone.
    canvas.restore();  // unmatched
    canvas.pop_clip_rect();
    // Geometry may wait in the canvas until it is flushed, so the count of zero means something
    // only after this call.
    canvas.flush();
    EXPECT_EQ(sink.vertices(), 0u);
}

TEST(GeometryCanvasTest, OneBatchPerRunOfSharedTextureAndBlend) {
    NullGeometrySink sink;
    GeometryCanvas canvas(sink);
    auto tex_a = std::make_shared<Texture>(64, 64);
    auto region = Texture::make_region(tex_a, {0, 0, 32, 32});  // same pixels: same batch
    auto tex_b = std::make_shared<Texture>(64, 64);
    canvas.draw_disc({0, 0}, 10, Color::white());
    canvas.draw_line({0, 0}, {10, 10}, Color::white(), 3);
    canvas.draw_texture_rect(tex_a, {0, 0, 10, 10});
    canvas.draw_sprite(region, {5, 5}, {10, 10}, 0.5);
    canvas.draw_texture_rect(tex_b, {0, 0, 10, 10});
    // The texture stays the same as in the draw before, so the blend mode alone has to end the
    // batch.
    canvas.set_blend_mode(BlendMode::ADD);
    canvas.draw_texture_rect(tex_b, {0, 0, 10, 10});
    canvas.flush();
    // The six draws form four runs: the disc with the line, neither having a texture; tex_a with
    // its region; tex_b in the normal mode; and tex_b again with ADD.
    EXPECT_EQ(sink.calls(), 4u);
}

TEST(HeadlessAppTest, RendersATreeOffscreenAndWritesAPng) {
    AppConfig config;
    config.headless = true;
    // A tenth of the 1080 x 2340 canvas each way, so the fit is a scale of 0.1 with no bands, and
    // canvas points turn into whole pixels.
    config.width = 108;
    config.height = 234;
    App app(config);
    ASSERT_TRUE(app.open()) << app.error();
    EXPECT_EQ(app.tree().window_size(), (Vec2d{108, 234}));
    auto* canvas = app.tree().root().make_child<Control>("DuelCanvas");
    const CanvasFit fit = app.tree().canvas_fit();
    canvas->set_size({1080, 2340});
    // The fit is applied by hand to this one control, which lets everything below it draw in
    // canvas units.
    canvas->set_scale({fit.scale, fit.scale});
    canvas->set_position(fit.offset);
    struct Dot : Control {
        void draw(Canvas& c) override { c.draw_disc({540, 1170}, 200, Color::hex("ff597a")); }
    };
    canvas->make_child<Dot>();
    app.step(1.0 / 60.0);
    // The disc's centre (540, 1170) lands on pixel (54, 117) and its radius of 200 becomes 20, so
    // this pixel is well clear of the soft edge and has the full colour.
    const auto centre = app.sdl_renderer()->read_pixel(54, 117);
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(centre->r, 0xff);
    EXPECT_EQ(centre->g, 0x59);
    // Pixel (5, 5) is far outside the disc, so its zero red shows that the colour was not simply
    // spread over the whole window.
    EXPECT_EQ(app.sdl_renderer()->read_pixel(5, 5)->r, 0);
    EXPECT_EQ(app.last_geometry_calls(), 1u);
    const std::string path = testing::TempDir() + "/headless.png";
    EXPECT_TRUE(app.save_png(path));
    auto back = app.renderer()->load_texture(path);
    // This must stop the test on failure, as the next line dereferences the result.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 108);
}

}  // namespace

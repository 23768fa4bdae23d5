// The base battle view drawn into a recording canvas from a small fake source:
// the art table, the fighter disc and its rings, fields, projectiles, the
// effect catalogue, the enemy telegraph, the warning cue and the HUD panels.
#include "duel/ui/DuelView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "FakeDuelSource.h"
#include "RecordedShapes.h"
#include "TextMeshBox.h"
#include "duel/ui/DuelHudStyle.h"
#include "duel/v2/DuelV2Match.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/ResourcePaths.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RecordingCanvas.h"
#include "support/TempFolder.h"
#include "trials/TrialMatch.h"
#include "ui_kit_fixture.h"

namespace {

// Handed to the angle checks, which work in radians: a quarter-turn start and the half-filled arc
// of a wind-up.
constexpr double PI = std::numbers::pi;
// The tints are read from the view rather than written out again, so a change of palette there
// moves the expected colours with it.
const Color BLUE = DuelView::BLUE;
const Color RED = DuelView::RED;

// Exposes the view's drawing steps and gives every base art key an image of its own.
class ViewProbe : public DuelView {
  public:
    // No renderer or image file is involved. The source is a member, so it is already built when
    // the constructor body hands its address to the view.
    ViewProbe() {
        for (const char* key : ART_KEYS) {
            // Each key gets a separate object, so a test can tell which picture was drawn by
            // comparing texture pointers. The second fighter's true form is not among the base
            // keys; tests that need it add the image themselves.
            art[key] = std::make_shared<Texture>(64, 64);
        }
        set_battle(&source);
    }
    using DuelView::_attack_warning;
    using DuelView::_domain_light;
    using DuelView::_effect;
    using DuelView::_fighter;
    using DuelView::_hud;
    using DuelView::_morrak_state_light;

    FakeDuelSource source;
    RecordingCanvas canvas;

    // Clears the shared canvas, draws one side and returns that same canvas. The next call to any
    // of these helpers wipes it, so read the found commands before drawing again. A test may also
    // go on reading view.canvas after the call, since it holds the same frame.
    RecordingCanvas& fighter(int side) {
        canvas.clear();
        _fighter(canvas, source.fighters[side], side);
        return canvas;
    }
    // Draws the effect alone, without putting it in the source's list, so what the canvas holds
    // afterwards comes from this one record.
    RecordingCanvas& effect(const DuelEffect& e) {
        canvas.clear();
        _effect(canvas, e);
        return canvas;
    }
    // The player's fighter goes in first and the opponent second, which decides who gets the left
    // panel. With two sides, numbered 0 and 1, the opponent is 1 - player.
    RecordingCanvas& hud() {
        canvas.clear();
        const int player = source.player_index;
        _hud(canvas, source.fighters[player], source.fighters[1 - player]);
        return canvas;
    }
};

using namespace recorded;

// The 64-point body polygon of the fighter disc.
std::vector<const DrawCommand*> body_fills(const RecordingCanvas& canvas) {
    // The portrait is a TEXTURED_POLYGON, so asking for the plain POLYGON kind leaves it out and
    // finds just the flat fill laid over the disc.
    return matching(canvas, DrawKind::POLYGON, [](const DrawCommand& c) { return c.points.size() == 64; });
}

// Progress through an effect is 1 - ttl / life, so the defaults give one that is half-way. The end
// point is left unset, and tests that need one assign it.
DuelEffect effect(const std::string& kind, int owner = 0, double ttl = 0.5, double life = 1.0) {
    DuelEffect e;
    e.id = 7;
    e.kind = kind;
    e.owner = owner;
    e.pos = {500.0, 700.0};
    e.ttl = ttl;
    e.life = life;
    return e;
}

// The shot flies towards +x, so whatever trails behind it lies at a smaller x and the same y. A
// tail of 140 units is then expected to start at 500 - 140 = 360.
DuelProjectile projectile(const std::string& kind, int owner, double radius) {
    DuelProjectile p;
    p.kind = kind;
    p.owner = owner;
    p.radius = radius;
    p.pos = {500.0, 700.0};
    p.dir = {1.0, 0.0};
    return p;
}

// ---------------------------------------------------------------------------
// Art and start-up

TEST(DuelViewArt, EnteringTheTreeLoadsEveryShippedImageAndIgnoresThePointer) {
    ManualClock clock;
    SceneTree tree(&clock);
    NullRenderer renderer;
    // The renderer has to be set before the view is made, because make_child puts the view into
    // the tree and that is when it loads its images.
    tree.set_renderer(&renderer);
    auto* view = tree.root().make_child<DuelView>();
    EXPECT_EQ(view->mouse_filter(), MouseFilter::IGNORE);
    EXPECT_EQ(view->size(), (Vec2d{1080.0, 2340.0}));
    // Comparing the counts first means that the loop, which looks up each expected key, also rules
    // out unexpected extra ones.
    ASSERT_EQ(view->art.size(), DuelView::ART_KEYS.size());
    for (const char* key : DuelView::ART_KEYS) {
        ASSERT_TRUE(view->art.contains(key)) << key;
        EXPECT_NE(view->art.at(key), nullptr) << key << " ships under " << DuelView::ART_FOLDER;
    }
}

TEST(DuelViewArt, AMissingImageKeepsItsKeyAndIsNeverDrawn) {
    ScratchDir root;
    const std::filesystem::path shipped = ResourcePaths().root() / DuelView::ART_FOLDER;
    std::filesystem::create_directories(root.path() / DuelView::ART_FOLDER);
    // Just one image is copied into the scratch folder, so the same load_art call meets both a
    // file that is there and files that are not.
    std::filesystem::copy_file(shipped / "veyl.png", root.path() / DuelView::ART_FOLDER / "veyl.png");
    NullRenderer renderer;
    DuelView view;
    view.load_art(&renderer, ResourcePaths(root.path()));
    ASSERT_EQ(view.art.size(), DuelView::ART_KEYS.size());
    EXPECT_NE(view.art.at("veyl"), nullptr);
    // The key must be present with a null image. The contains check comes first because at()
    // throws on a missing key, which would end the test without saying what went wrong.
    ASSERT_TRUE(view.art.contains("morrak"));
    EXPECT_EQ(view.art.at("morrak"), nullptr);

    // Side 1's portrait and the red sprite are missing: side 1's disc keeps its
    // outline without a portrait, and the red projectile has no sprite.
    ViewProbe probe;
    // The probe starts with an image under every base key. Emptying the table first makes sure
    // that no picture from the constructor can stand in for one that failed to load.
    probe.art.clear();
    probe.load_art(&renderer, ResourcePaths(root.path()));
    EXPECT_EQ(probe.fighter(0).of_kind(DrawKind::TEXTURED_POLYGON).size(), 1u);
    RecordingCanvas& blank = probe.fighter(1);
    EXPECT_TRUE(blank.of_kind(DrawKind::TEXTURED_POLYGON).empty());
    EXPECT_EQ(matching(blank, DrawKind::POLYLINE, width(4.0)).size(), 1u);
    probe.canvas.clear();
    probe.draw_projectile_visual(probe.canvas, projectile("red", 1, 48.0));
    EXPECT_TRUE(probe.canvas.of_kind(DrawKind::SPRITE).empty());
    // The glow discs are drawn without an image, so a projectile whose sprite is missing can still
    // be seen.
    EXPECT_FALSE(probe.canvas.of_kind(DrawKind::DISC).empty());
}

TEST(DuelViewArt, ReducedMotionComesFromTheProjectSetting) {
    for (const bool on : {false, true}) {
        // The setting must be in place before make_child, since the view picks it up while
        // entering the tree. Both values are tried so that a fixed default could not pass.
        ReducedMotion setting(on);
        ManualClock clock;
        SceneTree tree(&clock);
        auto* view = tree.root().make_child<DuelView>();
        EXPECT_EQ(view->reduced_motion, on);
        EXPECT_TRUE(view->art.contains("arena")) << "keys are there even without a renderer";
    }
}

// ---------------------------------------------------------------------------
// The fighter disc

TEST(DuelViewFighter, HitFlashCoversTheDiscAndFadesWithTheFlash) {
    ViewProbe view;
    // The opacity is 0.65 scaled by flash / 0.12, so 0.06 gives 0.65 x 0.5 = 0.325. The -1 marks
    // the row where no fill may be recorded at all, which is stricter than a fill with zero
    // opacity.
    const struct { double flash, opacity; } cases[] = {{0.12, 0.65}, {0.06, 0.325}, {0.0, -1.0}};
    for (const auto& k : cases) {
        view.source.fighters[0].hit_flash = k.flash;
        const auto flashes = body_fills(view.fighter(0));
        if (k.opacity < 0.0) {
            EXPECT_TRUE(flashes.empty());
            continue;
        }
        ASSERT_EQ(flashes.size(), 1u) << k.flash;
        EXPECT_TRUE(same_rgb(flashes[0]->color, Color::white()));
        EXPECT_NEAR(flashes[0]->color.a, k.opacity, 1e-6) << k.flash;
    }
}

TEST(DuelViewFighter, TheDiscMapsThePortraitAroundTheFaceAndKeepsItsRings) {
    ViewProbe view;
    DuelFighter& f = view.source.fighters[1];
    // Guarding and healing are switched on together to show that their rings, at radii 82 and 81,
    // are both drawn and neither takes the other's place.
    f.guard = true;
    f.heal_left = 1.0;
    RecordingCanvas& c = view.fighter(1);
    const auto portrait = c.of_kind(DrawKind::TEXTURED_POLYGON);
    ASSERT_EQ(portrait.size(), 1u);
    EXPECT_EQ(portrait[0]->texture, view.art.at("morrak"));
    ASSERT_EQ(portrait[0]->uvs.size(), 64u);
    EXPECT_TRUE(near(portrait[0]->uvs[0], {0.86, 0.38}));
    // Sixteen of 64 steps is a quarter turn. The polygon starts on the right and y grows
    // downwards, so point 16 lies straight below the centre, one disc radius of 60 away.
    EXPECT_TRUE(near(portrait[0]->points[16], Vec2d(f.pos) + Vec2d{0.0, 60.0}, 1e-9));
    EXPECT_EQ(matching(c, DrawKind::POLYLINE, width(4.0)).size(), 1u) << "the outline";
    EXPECT_EQ(matching(c, DrawKind::RING, [](const DrawCommand& r) { return near(r.radius, 82.0); }).size(),
              1u);
    EXPECT_EQ(matching(c, DrawKind::RING, [](const DrawCommand& r) { return near(r.radius, 81.0); }).size(),
              1u);

    // The true form shows once the match says so, and only when its image is in the table.
    view.source.morrak_true_form = true;
    // The flag is set but the image is missing, so the ordinary portrait has to stay; the disc
    // must not lose its picture.
    EXPECT_EQ(view.fighter(1).of_kind(DrawKind::TEXTURED_POLYGON)[0]->texture, view.art.at("morrak"));
    view.art["morrak_true_form"] = std::make_shared<Texture>(32, 32);
    EXPECT_EQ(view.fighter(1).of_kind(DrawKind::TEXTURED_POLYGON)[0]->texture,
              view.art.at("morrak_true_form"));
}

TEST(DuelViewFighter, ChargeRingsCloseInOverTheRulesWindup) {
    ViewProbe view;
    DuelFighter& f = view.source.fighters[0];
    f.cast_direction = {0.0, -1.0};
    // The charge gathers 95 units from the fighter's centre along the cast direction. With a cast
    // pointing up, that is 95 subtracted from y.
    const Vec2d focus = Vec2d(f.pos) + Vec2d{0.0, -95.0};

    f.cast_kind = "blue";
    f.cast_left = 0.09;  // half of the 0.18 s wind-up
    // Progress is 1 - 0.09 / 0.18 = 0.5. The width of 4 picks the closing ring out from anything
    // else drawn around the fighter.
    auto closing = matching(view.fighter(0), DrawKind::RING, width(4.0));
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_NEAR(closing[0]->radius, 57.5, 1e-9);
    EXPECT_TRUE(near(closing[0]->center, focus, 1e-9));
    EXPECT_TRUE(same_rgb(closing[0]->color, BLUE));
    EXPECT_EQ(matching(view.canvas, DrawKind::ARC, width(6.0)).size(), 1u) << "the spinning cast arc";

    // A purple fully charged: the two orbs meet 8 units either side of the focus.
    f.cast_kind = "purple";
    f.cast_left = 0.0;
    // With no wind-up time left, normal_held stands for a charge that is complete but not yet
    // released, so the orbs are drawn in their final place.
    f.normal_held = true;
    // The radius of 25 selects one glow disc for each of the two orbs, which is why exactly two
    // are expected.
    const auto glows =
        matching(view.fighter(0), DrawKind::DISC, [](const DrawCommand& d) { return near(d.radius, 25.0); });
    ASSERT_EQ(glows.size(), 2u);
    EXPECT_NEAR(glows[0]->center.distance_to(focus), 8.0, 1e-6);
    EXPECT_NEAR(glows[1]->center.distance_to(focus), 8.0, 1e-6);
}

TEST(DuelViewFighter, FallenAtTheEndOnlyTheShatteringBallShows) {
    ViewProbe view;
    // Side 1 needs this image for its shards to show the true form. Side 0 has no such form and
    // breaks up with its usual portrait.
    view.art["morrak_true_form"] = std::make_shared<Texture>(32, 32);
    view.source.ended = true;
    view.source.finish_time = 1.0;
    view.source.morrak_true_form = true;
    // Both fighters are at zero health so that one set-up serves both rows of the table below.
    view.source.fighters[1].health.current_hp = 0.0;
    view.source.fighters[0].health.current_hp = 0.0;

    const struct {
        int side;
        const char* portrait;
    } fallen[] = {{1, "morrak_true_form"}, {0, "veyl"}};
    for (const auto& k : fallen) {
        RecordingCanvas& c = view.fighter(k.side);
        const auto shards = c.of_kind(DrawKind::TEXTURED_POLYGON);
        // The portrait is cut into 16 textured pieces. A whole disc would record a single textured
        // polygon, so the count alone tells the two pictures apart.
        ASSERT_EQ(shards.size(), 16u) << k.portrait;
        for (const DrawCommand* shard : shards) {
            EXPECT_EQ(shard->texture, view.art.at(k.portrait));
        }
        EXPECT_TRUE(matching(c, DrawKind::POLYLINE, width(4.0)).empty()) << "no disc outline";
        EXPECT_TRUE(
            matching(c, DrawKind::DISC, [](const DrawCommand& d) { return near(d.radius, 70.0); }).empty())
            << "no shadow";
    }

    // A fighter still standing at the end keeps its disc.
    view.source.fighters[0].health.current_hp = 10.0;
    RecordingCanvas& alive = view.fighter(0);
    EXPECT_EQ(alive.of_kind(DrawKind::TEXTURED_POLYGON).size(), 1u);
    EXPECT_EQ(matching(alive, DrawKind::POLYLINE, width(4.0)).size(), 1u);
}

TEST(DuelViewFighter, ThePlayersOwnBlackFlashPromptHidesWhileItsCueShows) {
    ViewProbe view;
    // Draws the given side afresh and counts its prompt rings, found by their radius of 100. The
    // canvas keeps that side's frame, so a text check straight afterwards reads the side asked for
    // last.
    const auto prompt_ring = [&](int side) {
        return matching(view.fighter(side), DrawKind::RING,
                        [](const DrawCommand& r) { return near(r.radius, 100.0); })
            .size();
    };
    // Both sides are ready to the same degree, so a difference between their rings can come only
    // from which one is the player.
    for (int side = 0; side < 2; ++side) {
        view.source.fighters[side].flash_ready = 0.5;
    }
    // The player's black flash is ready and free: the counter cue shows it, not the ring.
    EXPECT_EQ(view.warning_state().phase, DuelWarningCue::Phase::COUNTER);
    // Ring and cue tell the player the same thing, so exactly one of them shows at a time: first
    // the cue without the ring, then, once busy, the ring without the cue.
    EXPECT_EQ(prompt_ring(0), 0u);
    EXPECT_EQ(prompt_ring(1), 1u) << "the AI's ring always shows";
    EXPECT_TRUE(has_text(view.canvas, "黑闪"));
    // Busy: no cue, so the ring comes back.
    view.source.fighters[0].busy = 0.1;
    EXPECT_TRUE(view.warning_state().empty());
    EXPECT_EQ(prompt_ring(0), 1u);
}

TEST(DuelViewFighter, TheLockedSpaceSlashLineShowsForThePlayerOrTheEasiestAi) {
    ViewProbe view;
    // Both fighters get the same locked cast, so the rows differ in nothing but the side drawn and
    // the difficulty.
    for (DuelFighter& f : view.source.fighters) {
        f.cast_kind = "world";
        f.line_locked = true;
        f.cast_origin = f.pos;
        f.cast_direction = {1.0, 0.0};
    }
    // Side 0 is the player and sees the line even at difficulty 2. Side 1 is the AI, whose line
    // shows at difficulty 0 and is withheld at 1 and 2.
    const struct {
        int side, difficulty;
        bool shown;
    } cases[] = {{1, 0, true}, {1, 1, false}, {1, 2, false}, {0, 2, true}};
    for (const auto& k : cases) {
        view.source.difficulty = k.difficulty;
        RecordingCanvas& c = view.fighter(k.side);
        const auto lines = matching(c, DrawKind::LINE, width(28.0));
        EXPECT_EQ(lines.size(), k.shown ? 1u : 0u) << k.side << " at " << k.difficulty;
        if (k.shown) {
            // A LINE command keeps its two ends in center and to, so the distance between them is
            // the length of the stroke.
            EXPECT_NEAR(lines[0]->center.distance_to(lines[0]->to), 1600.0, 1e-9);
            EXPECT_TRUE(has_text(c, "斩击预警"));
        }
    }
}

// ---------------------------------------------------------------------------
// Fields and projectiles

TEST(DuelViewField, ReducedMotionHoldsTheBlueFieldsRaysHalfwayAndStopsItsTurning) {
    ViewProbe view;
    view.reduced_motion = true;
    // The clock is deliberately not zero. At zero a turning field could look still by chance,
    // while here any motion left in the drawing would shift the angles checked below.
    view.source.elapsed = 3.7;
    DuelField field;
    field.kind = "blue";
    field.pos = {400.0, 400.0};
    field.radius = 200.0;
    view.draw_field_visual(view.canvas, field);
    const auto rays = matching(view.canvas, DrawKind::LINE, width(3.0));
    ASSERT_EQ(rays.size(), 12u);
    for (const DrawCommand* ray : rays) {
        EXPECT_NEAR(ray->color.a, 0.7, 1e-6);
        // The rays are held at half of their travel: 200 x 0.5 = 100 units from the field's
        // centre, and each has the same opacity.
        EXPECT_NEAR(ray->to.distance_to(field.pos), 100.0, 1e-9);
    }
    const auto sprite = view.canvas.of_kind(DrawKind::SPRITE);
    ASSERT_EQ(sprite.size(), 1u);
    EXPECT_EQ(sprite[0]->angle, 0.0);
    // The sprite is 1.4 times the field's radius along each side: 200 x 1.4 = 280.
    EXPECT_TRUE(near(sprite[0]->size, {280.0, 280.0}));
    const auto arcs = view.canvas.of_kind(DrawKind::ARC);
    ASSERT_EQ(arcs.size(), 4u);
    // Four arcs stand a quarter turn apart, so the second starts at exactly PI / 2 when no
    // rotation is added to it.
    EXPECT_NEAR(arcs[1]->start_angle, PI / 2.0, 1e-9);
}

TEST(DuelViewProjectile, SpriteSizeTailAndTrailFollowKindAndOwner) {
    // The sprite size is the radius times a factor that depends on kind and, for red, on owner: 85
    // x 2 = 170 for fire, 48 x 2.8 = 134.4 and 48 x 3.6 = 172.8 for red, 20 x 3.85 = 77 for
    // purple. Owner 1's shots are also more opaque, 0.85 against 0.55.
    const struct {
        const char* kind;
        int owner;
        double radius;
        const char* image;
        // Tail and trail are distances behind the projectile. The tail belongs to owner 1's rows
        // alone, while each row has a trail whose length goes with the kind, the same 240 for red
        // whoever fired it.
        double sprite, opacity, tail, trail;  // tail 0: none
    } cases[] = {
        {"fire", 1, 85.0, "fire_arrow", 170.0, 0.85, 220.0, 380.0},
        {"red", 0, 48.0, "red", 134.4, 0.55, 0.0, 240.0},
        {"red", 1, 48.0, "red", 172.8, 0.85, 140.0, 240.0},
        {"purple", 0, 20.0, "purple", 77.0, 0.55, 0.0, 280.0},
    };
    for (const auto& k : cases) {
        // draw_projectile_visual adds to the canvas without clearing it, so each row starts with a
        // new probe to keep the counts right.
        ViewProbe view;
        const DuelProjectile p = projectile(k.kind, k.owner, k.radius);
        view.draw_projectile_visual(view.canvas, p);
        const auto sprites = view.canvas.of_kind(DrawKind::SPRITE);
        ASSERT_EQ(sprites.size(), 1u) << k.kind;
        EXPECT_EQ(sprites[0]->texture, view.art.at(k.image)) << k.kind;
        EXPECT_NEAR(sprites[0]->size.x, k.sprite, 1e-9) << k.kind << " owner " << k.owner;
        EXPECT_NEAR(sprites[0]->color.a, k.opacity, 1e-6);
        const auto tails = matching(view.canvas, DrawKind::LINE, width(45.0));
        // This has to be an ASSERT: the next lines index the list, which is empty for the rows
        // without a tail.
        ASSERT_EQ(tails.size(), k.tail > 0.0 ? 1u : 0u) << k.kind << " owner " << k.owner;
        if (k.tail > 0.0) {
            EXPECT_TRUE(near(tails[0]->center, Vec2d(p.pos) - Vec2d{k.tail, 0.0}));
        }
        const auto trail = matching(view.canvas, DrawKind::LINE, width(70.0));
        ASSERT_EQ(trail.size(), 1u);
        EXPECT_TRUE(near(trail[0]->center, Vec2d(p.pos) - Vec2d{k.trail, 0.0})) << k.kind;
    }

    ViewProbe view;
    view.draw_projectile_visual(view.canvas, projectile("dismantle", 1, 30.0));
    EXPECT_TRUE(view.canvas.empty()) << "the technique-duel view draws the blade itself";
}

// ---------------------------------------------------------------------------
// The effect catalogue

TEST(DuelViewEffect, ARecordWithoutLifeDrawsWholeAndCaptionsRiseAsTheyFade) {
    ViewProbe view;
    // With life at zero there is no ratio of ttl to life to take. Such a record is drawn as if it
    // had just begun, with full opacity and its starting size.
    DuelEffect bare;  // neither life nor time left
    bare.kind = "release";
    bare.pos = {500.0, 700.0};
    // These letters have no descenders and read the same from both sides, so the mesh's lower edge
    // gives the baseline and its middle gives the anchor's x.
    bare.text = "HIH";
    RecordingCanvas& c = view.effect(bare);
    const auto rings = c.of_kind(DrawKind::RING);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(rings[0]->color.a, 1.0, 1e-6);
    EXPECT_NEAR(rings[0]->radius, 40.0, 1e-9) << "progress 0 of the default half second";
    const DrawCommand* caption = text_fill(c, "HIH");
    ASSERT_NE(caption, nullptr);
    // The caption's baseline stands 88 units above the effect's position: 700 - 88 = 612. The
    // tolerance of 1.5 leaves room for the shapes of the glyphs.
    EXPECT_NEAR(TextMeshBox::of(*caption).y1, 700.0 - 88.0, 1.5);
    EXPECT_NEAR(TextMeshBox::of(*caption).center_x(), 500.0, 1.5);

    // Half-way through its life the caption has risen half of its 35 units and is half faded.
    DuelEffect half = effect("release", 0, 0.5, 1.0);
    half.text = "HIH";
    caption = text_fill(view.effect(half), "HIH");
    ASSERT_NE(caption, nullptr);
    // At progress 0.5 the baseline is 612 - 35 x 0.5 = 594.5.
    EXPECT_NEAR(TextMeshBox::of(*caption).y1, 700.0 - 88.0 - 17.5, 1.5);
    EXPECT_NEAR(caption->vertices.front().color.a, 0.5, 1e-3);

    // Time run out: nothing visible.
    DuelEffect spent = effect("release", 0, 0.0, 1.0);
    spent.text = "HIH";
    RecordingCanvas& gone = view.effect(spent);
    // The two parts vanish in different ways: the ring is still recorded, with zero opacity, while
    // the caption records no mesh at all.
    EXPECT_EQ(gone.of_kind(DrawKind::RING)[0]->color.a, 0.0f);
    EXPECT_TRUE(gone.of_kind(DrawKind::MESH).empty());
}

TEST(DuelViewEffect, ImpactColourByAttackWithGuardedHitsAlwaysPale) {
    // The first two rows differ just in the guard, so the pale colour can be seen to override the
    // attack's own. The row without an attack and the wall share one colour.
    const struct {
        const char* attack;
        int owner;
        bool guarded;
        Color color;
    } cases[] = {
        {"black_flash", 0, true, Color::hex("9fdfff")},
        {"black_flash", 0, false, Color::hex("ff254d")},
        {nullptr, 1, false, Color::hex("ffdca0")},
        {"wall", 0, false, Color::hex("ffdca0")},
        {"unlimited", 0, false, Color::hex("cf92ff")},
        {"red", 1, false, RED},
        {"blue", 0, false, BLUE},
    };
    for (const auto& k : cases) {
        ViewProbe view;
        DuelEffect e = effect("impact", k.owner);
        // The row without an attack leaves the field at its default, which is how a plain body hit
        // reaches the view.
        if (k.attack != nullptr) {
            e.attack = k.attack;
        }
        e.guarded = k.guarded;
        RecordingCanvas& c = view.effect(e);
        const auto burst =
            matching(c, DrawKind::RING, [](const DrawCommand& r) { return near(r.width, 4.5); });
        ASSERT_EQ(burst.size(), 1u) << (k.attack ? k.attack : "body");
        EXPECT_TRUE(same_rgb(burst[0]->color, k.color)) << (k.attack ? k.attack : "body");
        // The eight rays are expected in each row, so neither the attack nor a guard may change
        // their number.
        EXPECT_EQ(matching(c, DrawKind::LINE, width(2.5)).size(), 8u) << "the rays";
    }
}

TEST(DuelViewEffect, OnlyTheSecondFightersSlashImpactsShowCuts) {
    // Two things are needed for cuts: side 1 as owner and a slashing attack. The first row has the
    // side without the slash, the last the slash without the side. The space slash cuts 1.3 times
    // as long as the cleave: 125 x 1.3 = 162.5.
    const struct {
        const char* attack;
        int owner;
        int cuts;
        double half_length;
    } cases[] = {{"body", 1, 0, 0.0}, {"cleave", 1, 3, 125.0}, {"world", 1, 3, 162.5}, {"cleave", 0, 0, 0.0}};
    for (const auto& k : cases) {
        ViewProbe view;
        DuelEffect e = effect("impact", k.owner);
        e.attack = k.attack;
        const auto cuts = matching(view.effect(e), DrawKind::LINE, width(24.0));
        ASSERT_EQ(cuts.size(), static_cast<size_t>(k.cuts)) << k.attack << " of side " << k.owner;
        for (const DrawCommand* cut : cuts) {
            // The table holds half lengths because a cut reaches equally far to both sides of its
            // middle; the stroke from end to end is twice that, 250 units for the cleave.
            EXPECT_NEAR(cut->center.distance_to(cut->to), 2.0 * k.half_length, 1e-9);
        }
    }
}

TEST(DuelViewEffect, SideOnesChargeShowsOnlyTheCleaveWhileSideZerosShowsItsRingAndName) {
    ViewProbe view;
    DuelEffect cleave = effect("charge", 1);
    cleave.text = "捌";
    // The end point lies 400 units to the right of the effect's position, so this charge has both
    // a place and a target.
    cleave.to = {900.0, 700.0};
    RecordingCanvas& c = view.effect(cleave);
    EXPECT_EQ(matching(c, DrawKind::LINE, width(17.0)).size(), 3u);
    EXPECT_EQ(texts(c), std::vector<std::string>{"捌"}) << "its own mark, no caption";

    // Same kind and same owner as the cleave, with another text. The text is what decides whether
    // side 1's charge is drawn.
    DuelEffect slash = effect("charge", 1);
    slash.text = "空间斩";
    EXPECT_TRUE(view.effect(slash).empty());

    DuelEffect blue = effect("charge", 0);
    blue.text = "术式顺转 · 苍";
    RecordingCanvas& own = view.effect(blue);
    EXPECT_EQ(own.of_kind(DrawKind::RING).size(), 1u);
    EXPECT_TRUE(same_rgb(own.of_kind(DrawKind::RING)[0]->color, BLUE));
    EXPECT_TRUE(has_text(own, "术式顺转 · 苍"));
}

TEST(DuelViewEffect, ASlashStreakWithoutAnEndIsADiagonalAndItsCaptionFollows) {
    ViewProbe view;
    // The helper leaves the end point unset, and that is what brings in the built-in diagonal.
    DuelEffect cut = effect("world_cut", 1, 0.5, 1.0);
    cut.text = "HIH";
    RecordingCanvas& c = view.effect(cut);
    const auto strokes = matching(c, DrawKind::LINE, width(38.0));
    ASSERT_EQ(strokes.size(), 1u);
    // The stroke runs from 140 left and 130 below the position to 140 right and 130 above it: (500
    // - 140, 700 + 130) to (500 + 140, 700 - 130).
    EXPECT_TRUE(near(strokes[0]->center, Vec2d{360.0, 830.0}, 1e-9));
    EXPECT_TRUE(near(strokes[0]->to, Vec2d{640.0, 570.0}, 1e-9));
    const DrawCommand* caption = text_fill(c, "HIH");
    ASSERT_NE(caption, nullptr);
    EXPECT_NEAR(TextMeshBox::of(*caption).center_x(), 360.0, 1.5);
    // The caption is anchored at the start of the stroke, not at the effect's own position.
    // Half-way through its life the baseline is 830 - 88 - 17.5 = 724.5.
    EXPECT_NEAR(TextMeshBox::of(*caption).y1, 830.0 - 88.0 - 17.5, 1.5);
}

TEST(DuelViewEffect, SideOnesDomainNameStandsAtTheFixedPointOfTheBaseArena) {
    ViewProbe view;
    view.source.arena = {2400.0, 3200.0};
    DuelEffect domain = effect("domain", 1, 0.9, 1.2);
    // The domain lies well away from the expected caption, so a name that followed the effect or
    // the larger arena would miss the point checked below. 500 is the middle of a field 1000 units
    // wide.
    domain.pos = {1600.0, 2100.0};
    domain.radius = 300.0;
    RecordingCanvas& c = view.effect(domain);
    const DrawCommand* name = text_fill(c, "血庖殿");
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(TextMeshBox::of(*name).center_x(), 500.0, 2.0);
    EXPECT_NEAR(TextMeshBox::of(*name).y1, 190.0, 8.0);
    const auto rings = c.of_kind(DrawKind::RING);
    ASSERT_EQ(rings.size(), 3u);
    // The rings do follow the effect; the name alone stays at the fixed point.
    EXPECT_TRUE(near(rings[0]->center, Vec2d{1600.0, 2100.0}));
}

TEST(DuelViewEffect, ReducedMotionStillsTheFusionAndTheUnlimitedPurple) {
    for (const bool reduced : {false, true}) {
        ViewProbe view;
        view.reduced_motion = reduced;
        DuelEffect fusion = effect("unlimited_charge", 0, 0.2, 1.0);  // progress 0.8: fusing
        fusion.to = {800.0, 700.0};
        RecordingCanvas& c = view.effect(fusion);
        // Comparing emptiness with the flag checks both passes in one line: the trails must be
        // there with motion and absent without it.
        EXPECT_EQ(c.of_kind(DrawKind::POLYLINE).empty(), reduced) << "orb trails";
        EXPECT_EQ(matching(c, DrawKind::LINE, width(3.0)).empty(), reduced) << "converging sparks";
        // Early in the charge the orbs circle the meeting point, unless motion is reduced.
        DuelEffect early = fusion;
        // Progress is now 0.3, ahead of the fusing stage. Both ends of the path have y = 700, so
        // without circling the orbs slide along that height, and with it they leave the line.
        early.ttl = 0.7;
        const auto orbs = view.effect(early).of_kind(DrawKind::SPRITE);
        ASSERT_EQ(orbs.size(), 2u);
        EXPECT_EQ(near(orbs[0]->center.y, 700.0, 1e-9), reduced);
        EXPECT_EQ(near(orbs[1]->center.y, 700.0, 1e-9), reduced);

        DuelEffect burst = effect("unlimited", 0, 0.9, 1.0);
        burst.radius = 400.0;
        RecordingCanvas& u = view.effect(burst);
        EXPECT_EQ(matching(u, DrawKind::LINE, width(3.0)).empty(), reduced) << "rays";
        const auto rings = u.of_kind(DrawKind::RING);
        ASSERT_EQ(rings.size(), 3u);
        // Progress is 0.1. With motion the expansion is 1 - 0.9^3 = 0.271, so the first ring has a
        // radius of 400 x 0.271 x 0.65 = 70.46. Reduced motion holds the expansion at 0.8, which
        // gives 208 whatever the time.
        const double expansion = reduced ? 0.8 : 1.0 - std::pow(0.9, 3.0);
        EXPECT_NEAR(rings[0]->radius, 400.0 * expansion * 0.65, 1e-9);
    }
}

// ---------------------------------------------------------------------------
// Telegraphs and the warning cue

TEST(DuelViewTelegraph, TheFireArrowsDangerBandStopsAtTheArenaEdge) {
    // The band ends at the arena's edge or after 2000 units, whichever comes first. From y = 700
    // upwards there are 700 units, and from x = 2300 to 2400 there are 100. The last row has 2200
    // units of room and is cut to 2000.
    const struct {
        Vec2 arena, origin, direction;
        double length;
    } cases[] = {
        {{1000.0, 1400.0}, {500.0, 700.0}, {0.0, -1.0}, 700.0},
        {{2400.0, 3200.0}, {2300.0, 1600.0}, {1.0, 0.0}, 100.0},
        {{2400.0, 3200.0}, {200.0, 1600.0}, {1.0, 0.0}, 2000.0},
    };
    for (const auto& k : cases) {
        ViewProbe view;
        view.source.arena = k.arena;
        DuelFighter& enemy = view.source.fighters[1];
        enemy.cast_kind = "super";
        enemy.cast_left = 0.6;
        enemy.cast_origin = k.origin;
        enemy.cast_direction = k.direction;
        view._attack_warning(view.canvas, 1);
        const auto band = matching(view.canvas, DrawKind::LINE, width(170.0));
        ASSERT_EQ(band.size(), 1u);
        EXPECT_NEAR(band[0]->center.distance_to(band[0]->to), k.length, 1e-9);
        EXPECT_NEAR(band[0]->color.a, 0.22 + 0.12 * 0.5, 1e-6);
        EXPECT_TRUE(has_text(view.canvas, "!!"));
    }
}

// A line's warning and the caption its wind-up raises over the caster
// never sit on each other, whichever way the line points and however far the
// caption has risen.
TEST(DuelViewTelegraph, ALinesWarningStandsOnTheLineClearOfTheCaptionOverTheCaster) {
    // Two boxes overlap only when their ranges meet on both axes. The comparisons are strict, so
    // boxes that just touch along an edge count as clear of each other.
    const auto overlap = [](const TextMeshBox& a, const TextMeshBox& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    const struct {
        const char* name;
        const char* cast;
        const char* effect;
        const char* text;  // the effect's own
        const char* warning;
        // This is the text that must appear on the canvas. For the fire arrow the effect carries
        // an empty text and the view supplies the caption itself.
        const char* caption;
    } lines[] = {
        {"the space slash", "world", "world_charge", "空间斩 · 蓄力", "斩击预警", "空间斩 · 蓄力"},
        {"the fire arrow", "super", "fire_charge", "", "!!", "火矢 · 方向锁定"},
    };
    // Unit vectors up, down, right and along two slants. Up is the tightest case, because the
    // caption also stands above the caster.
    const Vec2 directions[] = {{0.0, -1.0}, {0.6, -0.8}, {1.0, 0.0}, {0.0, 1.0}, {-0.8, -0.6}};
    for (const auto& line : lines) {
        for (const Vec2 direction : directions) {
            // With a life of 0.8 the caption has risen 0, 17.5 and about 32.8 of its 35 units. The
            // last value stops short of zero because a spent effect records no caption, and the
            // check for it would then fail.
            for (const double ttl : {0.8, 0.4, 0.05}) {
                SCOPED_TRACE(std::string(line.name) + " along " + std::to_string(direction.x) + ", " +
                             std::to_string(direction.y) + " at ttl " + std::to_string(ttl));
                ViewProbe view;
                view.source.arena = {2400.0, 3200.0};
                // Making the caster the player gets the locked slash line drawn whatever the
                // difficulty; an AI's line would depend on it.
                view.source.player_index = 1;
                DuelFighter& caster = view.source.fighters[1];
                caster.pos = caster.cast_origin = {1200.0, 1600.0};
                caster.cast_kind = line.cast;
                caster.cast_left = 0.6;
                caster.cast_direction = direction;
                caster.line_locked = true;
                DuelEffect charge;
                charge.kind = line.effect;
                charge.owner = 1;
                charge.pos = caster.pos;
                charge.ttl = ttl;
                charge.life = 0.8;
                charge.text = line.text;
                view.canvas.clear();
                // The steps are called directly so that they share one canvas. The probe's helpers
                // clear it each time and would leave nothing to compare. Both steps are needed
                // because the slash's warning comes from _fighter and the fire arrow's from
                // _attack_warning.
                view._fighter(view.canvas, caster, 1);
                view._attack_warning(view.canvas, 1);
                view._effect(view.canvas, charge);
                const DrawCommand* warning = text_fill(view.canvas, line.warning);
                const DrawCommand* caption = text_fill(view.canvas, line.caption);
                ASSERT_NE(warning, nullptr);
                ASSERT_NE(caption, nullptr);
                EXPECT_FALSE(overlap(TextMeshBox::of(*warning), TextMeshBox::of(*caption)));
            }
        }
    }
}

TEST(DuelViewTelegraph, ZonesAndTheFistMarkerShowTheWindupsProgress) {
    ViewProbe view;
    DuelFighter& veyl = view.source.fighters[0];
    veyl.cast_kind = "blue";
    // Half of the 0.18 s wind-up, so the progress arc must cover half a circle.
    veyl.cast_left = 0.09;
    veyl.cast_target = {650.0, 300.0};
    view._attack_warning(view.canvas, 0);
    const auto zone = matching(view.canvas, DrawKind::RING, width(5.0));
    ASSERT_EQ(zone.size(), 1u);
    // The zone is marked where the cast will land, not around the caster.
    EXPECT_TRUE(near(zone[0]->center, Vec2d{650.0, 300.0}));
    EXPECT_NEAR(zone[0]->radius, 260.0, 1e-9);
    const auto filled = view.canvas.of_kind(DrawKind::ARC);
    ASSERT_EQ(filled.size(), 1u);
    // The sweep is taken as the difference of the two angles, so the check does not depend on
    // where the arc begins.
    EXPECT_NEAR(filled[0]->end_angle - filled[0]->start_angle, PI, 1e-9);

    veyl.cast_kind = "punch";
    veyl.cast_left = 0.03;
    veyl.cast_direction = {1.0, 0.0};
    view.canvas.clear();
    view._attack_warning(view.canvas, 0);
    const auto fist = view.canvas.of_kind(DrawKind::DISC);
    ASSERT_EQ(fist.size(), 1u);
    // The marker sits 85 units ahead of the fighter along the punch. At half of the wind-up its
    // radius is 27 + 17 x 0.5 = 35.5.
    EXPECT_TRUE(near(fist[0]->center, Vec2d(veyl.pos) + Vec2d{85.0, 0.0}));
    EXPECT_NEAR(fist[0]->radius, 27.0 + 17.0 * 0.5, 1e-9);
    EXPECT_TRUE(has_text(view.canvas, "出拳！"));

    // The cast kind is still set. It is the remaining time that decides whether there is anything
    // to warn of.
    veyl.cast_left = 0.0;
    view.canvas.clear();
    view._attack_warning(view.canvas, 0);
    EXPECT_TRUE(view.canvas.empty());
}

TEST(DuelViewWarningState, StunAndNamingSilenceItAndAnOfferBeatsAReadyFlash) {
    // The rows for naming, stun, pause and end also have an offer and a ready flash, so the named
    // state alone must account for the silence. The busy row has no offer and shows that a ready
    // flash needs a free fighter.
    const struct {
        const char* name;
        bool offer;
        double ready, busy, stun, chant;
        bool paused, ended;
        DuelWarningCue::Phase phase;
    } cases[] = {
        {"offer and ready", true, 0.5, 0.0, 0.0, 0.0, false, false, DuelWarningCue::Phase::FLASH_OFFER},
        {"ready and free", false, 0.5, 0.0, 0.0, 0.0, false, false, DuelWarningCue::Phase::COUNTER},
        {"ready but busy", false, 0.5, 0.1, 0.0, 0.0, false, false, DuelWarningCue::Phase::NONE},
        {"naming a domain", true, 0.5, 0.0, 0.0, 1.0, false, false, DuelWarningCue::Phase::NONE},
        {"stunned", true, 0.5, 0.0, 0.4, 0.0, false, false, DuelWarningCue::Phase::NONE},
        {"paused", true, 0.5, 0.0, 0.0, 0.0, true, false, DuelWarningCue::Phase::NONE},
        {"ended", true, 0.5, 0.0, 0.0, 0.0, false, true, DuelWarningCue::Phase::NONE},
        {"nothing", false, 0.0, 0.0, 0.0, 0.0, false, false, DuelWarningCue::Phase::NONE},
    };
    for (const auto& k : cases) {
        ViewProbe view;
        // The player is moved to side 1, so the cue has to be read from the player's fighter and
        // not from side 0 by habit.
        view.source.player_index = 1;
        DuelFighter& f = view.source.fighters[1];
        f.flash_offer = k.offer;
        f.flash_ready = k.ready;
        f.busy = k.busy;
        f.stun = k.stun;
        f.chant_left = k.chant;
        view.source.paused = k.paused;
        view.source.ended = k.ended;
        EXPECT_EQ(view.warning_state().phase, k.phase) << k.name;
    }
    // No battle is set here, and the query must give an empty state rather than read a match that
    // is not there.
    DuelView unset;
    EXPECT_TRUE(unset.warning_state().empty()) << "no match";
}

// ---------------------------------------------------------------------------
// HUD

TEST(DuelViewHud, TheStatusLineShowsTheFirstStateThatApplies) {
    // Rows that set two states pair the expected winner with one that ranks below it. From the
    // amplification switch down the pairs form a chain: switch, amplification, burnout, domain,
    // stun, cast, zone. Naming is tested against the open domain.
    const struct {
        const char* name;
        std::function<void(DuelFighter&)> set;
        const char* status;  // null: none
    } cases[] = {
        {"naming over the open domain",
         [](DuelFighter& f) {
             f.chant_left = 1.0;
             f.domain = 5.0;
         },
         "领域咏唱 · 时缓"},
        {"switching over amplified",
         [](DuelFighter& f) {
             f.amplification_switch = 0.2;
             f.amplification = true;
         },
         "展延切换中"},
        {"amplified: the drain in force",
         [](DuelFighter& f) {
             f.amplification = true;
             f.burnout = 2.0;
         },
         "领域展延 · 每秒消耗6"},
        {"burnt out",
         [](DuelFighter& f) {
             // The remaining time is shown with one decimal, so 3.26 reads as 3.3.
             f.burnout = 3.26;
             f.domain = 1.0;
         },
         "术式熔断 · 自然恢复 3.3s"},
        {"own domain",
         [](DuelFighter& f) {
             f.domain = 2.0;
             f.stun = 1.0;
         },
         "血庖殿"},
        {"stunned",
         [](DuelFighter& f) {
             f.stun = 0.5;
             f.cast_left = 0.2;
         },
         "震慑"},
        {"casting",
         [](DuelFighter& f) {
             f.cast_left = 0.2;
             f.zone = 1.0;
         },
         "正在施法"},
        {"zone", [](DuelFighter& f) { f.zone = 1.0; }, "ZONE"},
        {"nothing active", [](DuelFighter&) {}, nullptr},
    };
    for (const auto& k : cases) {
        ViewProbe view;
        // Side 1 is the opponent here, so its panel is the right one and the search below looks
        // there.
        k.set(view.source.fighters[1]);
        RecordingCanvas& c = view.hud();
        std::vector<const DrawCommand*> status;
        for (const DrawCommand* mesh : c.of_kind(DrawKind::MESH)) {
            const TextMeshBox box = TextMeshBox::of(*mesh);
            // The status line is found by place, not by text, so a wrong text is still caught and
            // reported. The band is 340 to 370 for the lower edge, to the right of x = 564, where
            // the right panel begins.
            if (box.y1 > 340.0 && box.y1 < 370.0 && box.center_x() > 564.0) {
                status.push_back(mesh);
            }
        }
        if (k.status == nullptr) {
            EXPECT_TRUE(status.empty()) << k.name;
            continue;
        }
        ASSERT_FALSE(status.empty()) << k.name;
        // More than one mesh may fall within the band. The last one drawn lies on top, so its text
        // and colour are the ones that are seen.
        EXPECT_EQ(status.back()->label, k.status) << k.name;
        EXPECT_NEAR(TextMeshBox::of(*status.back()).center_x(), 564.0 + 234.0, 2.0) << k.name;
        EXPECT_TRUE(same_rgb(status.back()->vertices.front().color, RED)) << k.name;
    }

    // The upkeep follows the fighter's own drain, whatever it is.
    ViewProbe view;
    // A drain other than the 6 of the table shows that the number is read from the match, and that
    // a fraction is written without padding zeros.
    view.source.upkeep[1] = 2.5;
    view.source.fighters[1].amplification = true;
    EXPECT_TRUE(has_text(view.hud(), "领域展延 · 每秒消耗2.5"));
}

TEST(DuelViewHud, PanelsNameThePlayerOnTheLeftAndTheTrueFormOnlyWithItsImage) {
    ViewProbe view;
    // With the player on side 1 the panels swap fighters: the left one starts at x = 48 and the
    // right one at 564, each with its name centred 210 units further in. The colour stays with the
    // fighter, not with the panel.
    view.source.player_index = 1;
    // The flag is set before the image exists, so the first drawing must use the plain name.
    // Adding the image further down is what brings in the longer one.
    view.source.morrak_true_form = true;
    RecordingCanvas& c = view.hud();
    const DrawCommand* left = text_fill(c, "莫拉克 · 你");
    ASSERT_NE(left, nullptr);
    EXPECT_NEAR(TextMeshBox::of(*left).center_x(), 48.0 + 210.0, 2.0);
    EXPECT_TRUE(same_rgb(left->vertices.front().color, RED));
    const DrawCommand* right = text_fill(c, "维尔 · AI");
    ASSERT_NE(right, nullptr);
    EXPECT_NEAR(TextMeshBox::of(*right).center_x(), 564.0 + 210.0, 2.0);

    view.art["morrak_true_form"] = std::make_shared<Texture>(32, 32);
    EXPECT_TRUE(has_text(view.hud(), "莫拉克 · 原身 · 你"));
}

TEST(DuelViewHud, TheClashPanelShowsBothSharesAsPercentAndBars) {
    ViewProbe view;
    // The second share is measured against a part of this fighter's health, so the test fixes the
    // health at a round number.
    view.source.fighters[1].health.reset(5000.0);
    DomainClash clash;
    clash.barrier = 50.0;         // of 100
    clash.morrak_damage = 150.0;  // of 5000 x 0.12 = 600
    view.source.clash = clash;
    RecordingCanvas& c = view.hud();
    EXPECT_TRUE(has_text(c, "领域对撞 · 必中相抵"));
    EXPECT_TRUE(has_text(c, "结界耐久 50%   /   莫拉克承伤 25%"));
    // Finds a bar by its left edge, its row at y = 513 and its tint, and returns its width. A bar
    // that is not there gives -1, which no expected width can match, so a missing bar fails the
    // check.
    const auto fill_of = [&](double x, const Color& tint) -> double {
        for (const DrawCommand* r : c.of_kind(DrawKind::RECT)) {
            if (near(r->rect.position.x, x) && near(r->rect.position.y, 513.0) && same_rgb(r->color, tint)) {
                return r->rect.size.x;
            }
        }
        return -1.0;
    };
    // A full bar is 400 units wide: 50 of 100 gives 200, and 150 of 600 gives 400 x 0.25 = 100.
    EXPECT_NEAR(fill_of(120.0, BLUE), 200.0, 1e-9);
    EXPECT_NEAR(fill_of(560.0, RED), 100.0, 1e-9);

    // Without domain data the shares read as none rather than dividing by nothing.
    view.source.has_domain = {false, false};
    EXPECT_TRUE(has_text(view.hud(), "结界耐久 0%   /   莫拉克承伤 0%"));

    view.source.clash.reset();
    EXPECT_FALSE(has_text(view.hud(), "领域对撞 · 必中相抵"));
}

// The HUD over real matches: the amplification status reads the drain each match keeps.
TEST(DuelViewHud, TheAmplificationStatusShowsTheDrainTheMatchRunsOn) {
    // Opens up _hud without the probe's fake source, so that a real match can be given to the
    // view.
    struct HudOnly : DuelView {
        using DuelView::_hud;
    };
    // Takes the common base class, so the same steps serve both the duel and the trial. It returns
    // the texts as strings, because the canvas ends with the call.
    const auto status_of = [](const DuelMatch& match) {
        HudOnly view;
        view.set_battle(&match);
        RecordingCanvas canvas;
        view._hud(canvas, match.fighters[0], match.fighters[1]);
        return texts(canvas);
    };
    DuelV2Match duel;
    duel.fighters[1].amplification = true;
    // The expected drain is read from the fighter's own data, so retuning that value does not
    // break the test.
    const double drain = duel.fighters[1].definition.passive("amplification_drain");
    // A drain of zero would make this case look the same as the free stance of the trial below.
    ASSERT_GT(drain, 0.0) << "the second fighter's data sets a drain";
    const auto shown = status_of(duel);
    EXPECT_NE(
        std::find(shown.begin(), shown.end(), "领域展延 · 每秒消耗" + DuelHudStyle::shortest_decimal(drain)),
        shown.end());

    // The trial of the endless fist keeps the stance up for free.
    TrialMatch trial;
    trial.configure_trial("infinite_fist");
    // If the trial did not raise the stance, the status line would be missing for another reason,
    // so this is settled first.
    ASSERT_TRUE(trial.fighters[1].amplification);
    const auto free = status_of(trial);
    EXPECT_NE(std::find(free.begin(), free.end(), "领域展延 · 每秒消耗0"), free.end());
}

// ---------------------------------------------------------------------------
// Domain ambience and the second fighter's aura

TEST(DuelViewAmbience, DomainLightFillsTheFixedFieldOfTheBaseArena) {
    ViewProbe view;
    // The arena is far larger than the field of 1000 by 1400 that the stars are checked against,
    // so light spread over the whole arena would be caught.
    view.source.arena = {2400.0, 3200.0};
    // Forty seconds in, a star position that grew with time and did not wrap round would have left
    // the bounds below.
    view.source.elapsed = 40.0;
    view.source.fighters[0].domain = 3.0;
    view._domain_light(view.canvas);
    const auto stars = matching(view.canvas, DrawKind::LINE, width(2.0));
    ASSERT_EQ(stars.size(), 32u);
    for (const DrawCommand* star : stars) {
        EXPECT_GE(star->center.x, 0.0);
        EXPECT_LT(star->center.x, 1000.0);
        EXPECT_GE(star->center.y, 0.0);
        EXPECT_LT(star->center.y, 1400.0);
    }

    view.canvas.clear();
    // Side 0's domain is closed first, so the strokes counted afterwards can only come from side
    // 1's.
    view.source.fighters[0].domain = 0.0;
    view.source.fighters[1].domain = 3.0;
    view._domain_light(view.canvas);
    EXPECT_EQ(matching(view.canvas, DrawKind::LINE, width(18.0)).size(), 12u);
}

TEST(DuelViewAmbience, TheSecondFightersAuraShowsAmplificationAndHealing) {
    ViewProbe view;
    // With neither state active nothing may be recorded, so the shapes counted below come from the
    // two states set next.
    view._morrak_state_light(view.canvas);
    EXPECT_TRUE(view.canvas.empty());
    // Just the switch is running and amplification itself stays off, so the ring must already show
    // during the change.
    view.source.fighters[1].amplification_switch = 0.2;
    view.source.fighters[1].heal_left = 1.0;
    view._morrak_state_light(view.canvas);
    EXPECT_EQ(matching(view.canvas, DrawKind::RING, width(20.0)).size(), 1u);
    EXPECT_EQ(view.canvas.of_kind(DrawKind::ARC).size(), 4u);
    // A plus sign takes two strokes, so 16 strokes make eight of them.
    EXPECT_EQ(matching(view.canvas, DrawKind::LINE, width(4.0)).size(), 16u) << "eight plus signs";
}

// ---------------------------------------------------------------------------
// The attack layer and its sources

// The parameters that make a picture, command by command.
bool same_picture(const RecordingCanvas& a, const RecordingCanvas& b) {
    // Equal counts come first: they settle the plain difference and keep the index valid for both
    // lists.
    if (a.commands().size() != b.commands().size()) {
        return false;
    }
    for (size_t i = 0; i < a.commands().size(); ++i) {
        const DrawCommand& x = a.commands()[i];
        const DrawCommand& y = b.commands()[i];
        // Values are compared exactly, with no tolerance. Two drawings made from the same inputs
        // go through the same arithmetic, so even the smallest difference means that something
        // else took part.
        if (x.kind != y.kind || !(x.center == y.center) || !(x.to == y.to) || x.radius != y.radius ||
            x.width != y.width || !(x.color == y.color) || x.points != y.points ||
            x.start_angle != y.start_angle || x.angle != y.angle || x.label != y.label) {
            return false;
        }
    }
    return true;
}

// Gives the drawing layers something to show at once: a domain for the ambience, an amplified
// fighter for the aura, a wound-up fire arrow for the telegraph, and fields, projectiles and
// effects. Fields and projectiles are replaced but effects are appended, so call it once for each
// source.
void fill_a_busy_frame(FakeDuelSource& s) {
    s.elapsed = 12.34;
    s.fighters[0].domain = 2.0;
    s.fighters[1].amplification = true;
    s.fighters[1].cast_kind = "super";
    s.fighters[1].cast_left = 0.4;
    s.fighters[1].cast_origin = s.fighters[1].pos;
    s.fighters[1].cast_direction = {-1.0, 0.0};
    DuelField blue;
    blue.kind = "blue";
    blue.pos = {400.0, 500.0};
    blue.radius = 180.0;
    DuelField burn;
    burn.kind = "burn";
    burn.owner = 1;
    burn.pos = {600.0, 900.0};
    burn.radius = 120.0;
    s.fields = {blue, burn};
    s.projectiles = {projectile("purple", 0, 40.0), projectile("fire", 1, 60.0)};
    for (const char* kind : {"red", "fire", "world_cut", "black_flash", "impact", "unlimited_charge"}) {
        // These effects are at progress 1 - 0.3 / 0.8 = 0.625, well inside their life, so they are
        // still visible.
        DuelEffect e = effect(kind, 1, 0.3, 0.8);
        // Effects that run between two points get a real end here, which keeps them off their
        // fallback shapes.
        e.to = {800.0, 500.0};
        s.effects.push_back(e);
    }
}

TEST(DuelViewAttackLayer, ADrawnFrameIsAFunctionOfTheSourceAlone) {
    ViewProbe view;
    fill_a_busy_frame(view.source);
    RecordingCanvas first, second;
    // The frame is drawn twice from one view and an unchanged source. A counter kept in the view,
    // a random number or the system clock would make the second differ.
    view.draw_attack_layer(first);
    view.draw_attack_layer(second);
    // Two empty canvases would also compare equal, so the first must be shown to hold something.
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(same_picture(first, second));

    // The clock moves the picture; nothing else does.
    view.source.elapsed += 0.25;
    RecordingCanvas later;
    view.draw_attack_layer(later);
    EXPECT_FALSE(same_picture(first, later));
}

TEST(DuelViewAttackLayer, LayersGoAmbienceFieldsProjectilesEffectsThenTheEnemysTelegraph) {
    ViewProbe view;
    fill_a_busy_frame(view.source);
    RecordingCanvas& c = view.canvas;
    view.draw_attack_layer(c);
    // Gives the position of the first command that matches, or -1 when there is none. Commands are
    // recorded in drawing order, so a smaller index lies further below.
    const auto index_of = [&](const Match& match) {
        for (size_t i = 0; i < c.commands().size(); ++i) {
            if (match(c.commands()[i])) {
                return static_cast<long>(i);
            }
        }
        return -1L;
    };
    const long star =
        index_of([](const DrawCommand& d) { return d.kind == DrawKind::LINE && near(d.width, 2.0); });
    const long aura =
        index_of([](const DrawCommand& d) { return d.kind == DrawKind::RING && near(d.width, 20.0); });
    // 180 is the radius of the blue field in the busy frame, which tells its ring from the others.
    const long field =
        index_of([](const DrawCommand& d) { return d.kind == DrawKind::RING && near(d.radius, 180.0); });
    const long shot =
        index_of([](const DrawCommand& d) { return d.kind == DrawKind::LINE && near(d.width, 70.0); });
    // The black flash image marks the effects layer by its pointer, since its texture is not
    // shared with another key.
    const TexturePtr flash = view.art.at("black_flash");
    const long effect =
        index_of([&](const DrawCommand& d) { return d.kind == DrawKind::SPRITE && d.texture == flash; });
    const long band =
        index_of([](const DrawCommand& d) { return d.kind == DrawKind::LINE && near(d.width, 170.0); });
    for (const long i : {star, aura, field, shot, effect, band}) {
        // This has to come before the order checks: a missing layer gives -1, which would count as
        // lying below everything and let them pass.
        ASSERT_GE(i, 0);
    }
    EXPECT_LT(star, aura);
    EXPECT_LT(aura, field);
    EXPECT_LT(field, shot);
    EXPECT_LT(shot, effect);
    EXPECT_LT(effect, band);
}

TEST(DuelViewSources, AnEffectSourceAloneDrawsEffectsButNoFrame) {
    FakeDuelSource source;
    fill_a_busy_frame(source);
    ViewProbe view;
    // Setting an effect source takes the place of the battle given in the probe's constructor, so
    // battle() is null from here on.
    view.set_effect_source(&source);
    EXPECT_EQ(view.battle(), nullptr);
    view._effect(view.canvas, effect("red", 1));
    EXPECT_FALSE(view.canvas.empty());
    view.canvas.clear();
    // Each step is called directly, the last two with real fighters, and must still record
    // nothing: without a battle they have no match to draw from.
    view.draw_attack_layer(view.canvas);
    view._hud(view.canvas, source.fighters[0], source.fighters[1]);
    view._fighter(view.canvas, source.fighters[0], 0);
    EXPECT_TRUE(view.canvas.empty());
    EXPECT_FALSE(view.ready_to_draw());

    // Clearing the battle also drops the effect source set above, which is why the same effect now
    // leaves the canvas empty.
    view.set_battle(nullptr);
    view._effect(view.canvas, effect("red", 1));
    EXPECT_TRUE(view.canvas.empty()) << "no source: nothing";
}

}  // namespace

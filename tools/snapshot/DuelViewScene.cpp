// The "duel_view" scene: a mid-fight picture of the base battle view over a
// technique-duel match staged by hand, with the shipped art: both fighters
// with their halos, guard and cast arcs, a blue field and a burning one,
// projectiles of every kind the base draws, a sample of catalogue effects,
// the enemy's telegraph, side 1's open domain and the HUD panels. It frames
// the world the way the technique-duel view does (a fixed window and a
// camera), so the picture is what the player would see.
//
// The "duel_view_overview" scene shows the whole technique-duel arena in the
// same window, to see where the drawings that keep to the base arena's fixed
// corner (side 1's domain name, the domain ambience) land in the larger one.
#include <cmath>
#include <memory>
#include <string>

#include "SnapshotRegistry.h"
#include "duel/ui/DuelHudStyle.h"
#include "duel/ui/DuelView.h"
#include "duel/v2/DuelV2Match.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/text/RendererGlyphTextures.h"

namespace {

const Color BACKGROUND = Color::hex("070b15");
const Color WINDOW_EDGE = Color::hex("425b75");
const Color STAGE_EDGE = Color::hex("617a90");
// The technique-duel view's window onto the world.
const Rect2 WINDOW{40.0, 430.0, 1000.0, 1270.0};

Vec2 toward(Vec2 from, Vec2 to) {
    return (to - from).normalized();
}

DuelEffect make_effect(DuelMatch& m, const std::string& kind, int owner, Vec2 pos, double life,
                       double progress, double radius = 100.0, const std::string& text = "") {
    DuelEffect e;
    e.id = m.next_serial();
    e.kind = kind;
    e.owner = owner;
    e.pos = pos;
    e.life = life;
    e.ttl = life * (1.0 - progress);
    e.radius = radius;
    e.text = text;
    return e;
}

DuelProjectile make_projectile(DuelMatch& m, const std::string& kind, int owner, Vec2 pos, Vec2 dir,
                               double radius) {
    DuelProjectile p;
    p.id = m.next_serial();
    p.kind = kind;
    p.owner = owner;
    p.pos = pos;
    p.dir = dir.normalized();
    p.radius = radius;
    p.speed = 900.0;
    return p;
}

DuelField make_field(const std::string& kind, int owner, Vec2 pos, double radius) {
    DuelField field;
    field.kind = kind;
    field.owner = owner;
    field.pos = pos;
    field.radius = radius;
    field.life = 2.0;
    return field;
}

// A technique duel caught mid-fight: the player's first fighter against the
// second, who has opened its domain and winds up its fire arrow.
void stage_fight(DuelV2Match& m) {
    m.set_player(0);
    m.start();
    m.elapsed = 23.4;
    DuelFighter& veyl = m.fighters[0];
    DuelFighter& morrak = m.fighters[1];
    veyl.pos = {980.0, 1850.0};
    morrak.pos = {1480.0, 1300.0};
    veyl.health.current_hp = veyl.health.max_hp * 0.62;
    veyl.energy = veyl.max_energy * 0.48;
    morrak.health.current_hp = morrak.health.max_hp * 0.41;
    morrak.energy = morrak.max_energy * 0.77;

    // The player guards while a blue winds up, half-way through.
    veyl.guard = true;
    veyl.cast_kind = "blue";
    veyl.cast_left = 0.09;
    veyl.cast_direction = toward(veyl.pos, morrak.pos);
    veyl.hit_flash = 0.04;
    // The enemy guards too, with its domain open, and aims its fire arrow.
    morrak.guard = true;
    morrak.domain = 4.0;
    morrak.domain_kind = "shrine";
    morrak.cast_kind = "super";
    morrak.cast_left = 0.55;
    morrak.cast_origin = morrak.pos;
    morrak.cast_direction = toward(morrak.pos, veyl.pos + Vec2{-120.0, 80.0});
    morrak.line_locked = true;

    m.fields = {make_field("blue", 0, {1300.0, 2150.0}, 170.0),
                make_field("burn", 1, {780.0, 1250.0}, 120.0)};

    m.projectiles = {
        make_projectile(m, "red", 0, {1230.0, 1575.0}, morrak.pos - veyl.pos, 48.0),
        make_projectile(m, "purple", 0, {830.0, 2120.0}, {0.35, -1.0}, 42.0),
        make_projectile(m, "fire", 1, {1620.0, 1850.0}, {-0.45, 1.0}, 70.0),
    };

    DuelEffect blue_charge = make_effect(m, "charge", 0, veyl.pos, 0.18, 0.5, 110.0, "术式顺转 · 苍");
    DuelEffect opening = make_effect(m, "domain", 1, morrak.pos, 1.2, 0.55, 320.0);
    DuelEffect guarded = make_effect(m, "impact", 1, veyl.pos + Vec2{-55.0, -40.0}, 0.35, 0.3, 110.0);
    guarded.attack = "body";
    guarded.guarded = true;
    DuelEffect cleave = make_effect(m, "impact", 1, {1600.0, 2250.0}, 0.4, 0.35, 120.0);
    cleave.attack = "cleave";
    DuelEffect red_blast = make_effect(m, "red", 0, {1700.0, 1050.0}, 0.6, 0.3, 190.0, "赫");
    DuelEffect slash = make_effect(m, "world_cut", 1, {820.0, 980.0}, 0.5, 0.3, 100.0);
    slash.to = {1120.0, 1160.0};
    slash.attack = "world";
    DuelEffect flash = make_effect(m, "black_flash", 0, {1690.0, 1600.0}, 0.5, 0.25, 100.0, "黑闪");
    DuelEffect fire_charge = make_effect(m, "fire_charge", 1, morrak.pos, 1.0, 0.45, 100.0);
    DuelEffect damage = make_effect(m, "damage", 0, {1690.0, 1600.0}, 0.9, 0.55, 0.0, "1260");
    m.effects = {opening, blue_charge, guarded, cleave, red_blast, slash, flash, fire_charge, damage};
}

// The base view framed as the technique-duel view frames it: a window onto the
// world under a camera, the base's layers inside it and the HUD around it.
class DuelViewBoard : public DuelView {
  public:
    DuelViewBoard(Vec2 camera, double zoom) : DuelView("DuelViewBoard"), _camera(camera), _zoom(zoom) {
        stage_fight(_match);
        set_battle(&_match);
    }

  protected:
    void draw(Canvas& c) override {
        if (!ready_to_draw()) {
            return;
        }
        // Text drawn straight onto a canvas finds its glyph pages through the renderer.
        RendererGlyphTextures::attach_if_any(tree() ? tree()->renderer() : nullptr);
        c.draw_rect({0.0, 0.0, 1080.0, 2340.0}, BACKGROUND);

        c.save();
        c.translate(WINDOW.center() - Vec2d(_camera) * _zoom);
        c.scale(_zoom);
        _world(c);
        c.restore();

        // Everything outside the window is painted over, as the game does.
        c.draw_rect({0.0, 0.0, 1080.0, 430.0}, BACKGROUND);
        c.draw_rect({0.0, 1700.0, 1080.0, 640.0}, BACKGROUND);
        c.draw_rect({0.0, 430.0, 40.0, 1270.0}, BACKGROUND);
        c.draw_rect({1040.0, 430.0, 40.0, 1270.0}, BACKGROUND);
        c.draw_rect_outline(WINDOW, WINDOW_EDGE, 2.0);
        _hud(c, _match.fighters[0], _match.fighters[1]);
    }

  private:
    void _world(Canvas& c) {
        const Vec2 arena = _match.arena_size();
        const bool void_open = _match.fighters[0].domain > 0.0;
        const bool shrine_open = _match.fighters[1].domain > 0.0;
        const char* stage = void_open ? ART_VOID_DOMAIN : shrine_open ? ART_SHRINE_DOMAIN : ART_ARENA;
        if (const TexturePtr image = _image(stage)) {
            c.draw_texture_rect(image, {0.0, 0.0, arena.x, arena.y});
        }
        c.draw_rect_outline({0.0, 0.0, arena.x, arena.y}, STAGE_EDGE, 8.0);
        draw_attack_layer(c);
        _fighter(c, _match.fighters[0], 0);
        _fighter(c, _match.fighters[1], 1);
        for (const DuelEffect& e : _match.effects) {
            if (e.kind == "damage") {
                DuelHudStyle::damage_number(c, e, reduced_motion);
            }
        }
    }

    DuelV2Match _match;
    Vec2 _camera;
    double _zoom;
};

SnapshotPlan build(SceneTree& tree, Vec2 camera, double zoom) {
    auto* canvas = tree.root().make_child<Control>("DuelCanvas");
    canvas->set_size({1080, 2340});
    const CanvasFit fit = tree.canvas_fit();
    canvas->set_scale({fit.scale, fit.scale});
    canvas->set_position(fit.offset);
    canvas->add(std::make_unique<DuelViewBoard>(camera, zoom));
    return {};
}

SnapshotPlan build_mid_fight(SceneTree& tree) {
    return build(tree, {1225.0, 1620.0}, 0.82);
}

// The whole 2400 x 3200 arena fits the window's height at this zoom.
SnapshotPlan build_overview(SceneTree& tree) {
    return build(tree, {1200.0, 1600.0}, 1270.0 / 3200.0);
}

const bool registered = SnapshotRegistry::add("duel_view", &build_mid_fight);
const bool registered_overview = SnapshotRegistry::add("duel_view_overview", &build_overview);

}  // namespace

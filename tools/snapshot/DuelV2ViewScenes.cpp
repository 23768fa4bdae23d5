// The technique-duel view in the duel scene, over real match states reached
// by ticking a seeded duel between the two built-in AIs and then casting by
// hand what a picture is about:
//   "duel_v2_opening", "duel_v2_opening_morrak"  a second into the fight, either side played;
//   "duel_v2_blue", "duel_v2_red", "duel_v2_purple", "duel_v2_unlimited"  the first fighter's techniques;
//   "duel_v2_dismantle", "duel_v2_cleave", "duel_v2_world", "duel_v2_fire"  the second's;
//   "duel_v2_impact"        the red bursting on the second fighter, the screen shaking;
//   "duel_v2_punches"       a punch on the barrier answered by a styled punch;
//   "duel_v2_aim_fusion"    the player aims a red through a standing blue;
//   "duel_v2_aim_super"     the purple mode "super" previewed round the player;
//   "duel_v2_void_domain"   the first fighter's domain, seen by a void-locked player;
//   "duel_v2_shrine_domain" the second fighter's domain opening, with its stamp;
//   "duel_v2_domain_clash"  both domains up and clashing, the camera on the midpoint;
//   "duel_v2_wheel"         the adaptation wheel turning above the second fighter;
//   "duel_v2_summon"        the summoned combatant winding up its stomp, the wheel above it;
//   "duel_v2_summon_sweep"  its sweep's fan about to land on the player;
//   "duel_v2_second_phase"  the second fighter risen in its true form;
//   "duel_v2_offscreen"     the enemy out of sight winding up, marked at the window's edge;
//   "duel_v2_finish"        the finish beat on the fallen fighter.
// The openings and the finish are fought by the AIs; the other pictures start
// the fight, stand the fighters where the picture wants them and tick the
// match through what is cast, so the AIs' own domains do not cover them.
#include <functional>
#include <string>

#include "SnapshotRegistry.h"
#include "TechniqueDuelScene.h"
#include "duel/v2/ui/DuelV2View.h"
#include "engine/core/SceneTree.h"

namespace {

using Scene = TechniqueDuelScene;
constexpr double FRAME = Scene::FRAME;

// A fight `seconds` old with the player on `player`; a fight of no age has no AIs at all.
Scene& begun(SceneTree& tree, int player, double seconds) {
    Scene& scene = Scene::build(tree);
    scene.battle().set_player(player);
    scene.start_battle();
    if (seconds > 0.0) {
        scene.fight(seconds);
    } else {
        scene.seat_no_ais();
    }
    return scene;
}

// Puts the two fighters where a picture wants them, with full energy, nothing cast and no domain up.
void place(DuelV2Match& m, Vec2 veyl, Vec2 morrak) {
    for (int side = 0; side < 2; ++side) {
        DuelFighter& f = m.fighters[side];
        f.pos = side == 0 ? veyl : morrak;
        f.energy = f.max_energy;
        f.busy = 0.0;
        f.stun = 0.0;
        f.cast_kind.clear();
        f.cast_left = 0.0;
        f.burnout = 0.0;
        f.domain_lock = 0.0;
        f.domain = 0.0;
        m.cooldowns[side].clear();
        m.set_move(side, {});
    }
    m.projectiles.clear();
    m.blue_flights.clear();
    m.clash.reset();
}

SnapshotPlan still(int frames = 2) {
    return {frames, FRAME};
}

SnapshotPlan opening(SceneTree& tree, int player) {
    begun(tree, player, 0.4);
    return still();
}

// The first fighter casts at the second and the picture follows `after` seconds later.
SnapshotPlan technique(SceneTree& tree, int player, int side, const std::string& key, double after,
                       const std::function<void(DuelV2Match&)>& before = {}) {
    Scene& scene = begun(tree, player, 0.0);
    DuelV2Match& m = scene.match();
    place(m, {1000.0, 1900.0}, {1400.0, 1300.0});
    if (before) {
        before(m);
    }
    m.cast(side, key, m.fighters[1 - side].pos);
    scene.tick(after);
    return still();
}

SnapshotPlan build_blue(SceneTree& tree) {
    return technique(tree, 0, 0, "blue", 0.26);
}
SnapshotPlan build_red(SceneTree& tree) {
    return technique(tree, 0, 0, "red", 0.33);
}
SnapshotPlan build_purple(SceneTree& tree) {
    return technique(tree, 0, 0, "purple_instant", 0.35);
}
SnapshotPlan build_unlimited(SceneTree& tree) {
    return technique(tree, 1, 0, "super", 0.5, [](DuelV2Match& m) { m.fighters[0].purple_mode = "super"; });
}
// The red bursting on the second fighter: blast, impact, accent and the shake it raises.
SnapshotPlan build_impact(SceneTree& tree) {
    return technique(tree, 0, 0, "red", 0.62);
}
SnapshotPlan build_dismantle(SceneTree& tree) {
    return technique(tree, 0, 1, "dismantle", 0.4);
}
SnapshotPlan build_cleave(SceneTree& tree) {
    return technique(tree, 0, 1, "cleave", 0.1, [](DuelV2Match& m) { m.fighters[1].pos = {1150.0, 1700.0}; });
}
SnapshotPlan build_world(SceneTree& tree) {
    return technique(tree, 0, 1, "world", 0.3, [](DuelV2Match& m) { m.world_learned() = true; });
}
SnapshotPlan build_fire(SceneTree& tree) {
    return technique(tree, 0, 1, "super", 0.4);
}

SnapshotPlan build_punches(SceneTree& tree) {
    Scene& scene = begun(tree, 0, 0.0);
    DuelV2Match& m = scene.match();
    place(m, {1130.0, 1720.0}, {1300.0, 1590.0});
    m.punch_press(1);
    scene.tick(0.2);
    m.punch_press(0);
    scene.tick(0.07);
    return still(1);
}

SnapshotPlan build_aim_fusion(SceneTree& tree) {
    Scene& scene = begun(tree, 0, 0.0);
    DuelV2Match& m = scene.match();
    place(m, {1000.0, 1900.0}, {1330.0, 1420.0});
    m.cast(0, "blue", m.fighters[1].pos);
    scene.tick(0.6);
    m.aim_preview = AimPreview{"red", m.fighters[1].pos + Vec2{60.0, -40.0}, 0};
    return still();
}

SnapshotPlan build_aim_super(SceneTree& tree) {
    Scene& scene = begun(tree, 0, 0.0);
    DuelV2Match& m = scene.match();
    place(m, {1000.0, 1850.0}, {1350.0, 1350.0});
    m.fighters[0].purple_mode = "super";
    m.aim_preview = AimPreview{"ultimate", {1600.0, 1000.0}, 0};
    return still();
}

SnapshotPlan domain(SceneTree& tree, int player, bool veyl, bool morrak, double after) {
    Scene& scene = begun(tree, player, 0.0);
    DuelV2Match& m = scene.match();
    place(m, {1050.0, 1800.0}, {1400.0, 1380.0});
    if (veyl) {
        m.cast(0, "domain");
    }
    if (morrak) {
        scene.tick(veyl ? 0.5 : 0.0);
        m.cast(1, "domain");
    }
    scene.tick(after);
    return still();
}

SnapshotPlan build_void_domain(SceneTree& tree) {
    return domain(tree, 1, true, false, 4.6);
}
SnapshotPlan build_shrine_domain(SceneTree& tree) {
    return domain(tree, 0, false, true, 2.45);
}
SnapshotPlan build_domain_clash(SceneTree& tree) {
    return domain(tree, 0, true, true, 2.5);
}

// The second fighter hurt down to where its wheel shows and, further, where its summon comes.
SnapshotPlan summon(SceneTree& tree, double health_share, int kind, double windup) {
    Scene& scene = begun(tree, 0, 0.0);
    DuelV2Match& m = scene.match();
    place(m, {1000.0, 1900.0}, {1400.0, 1350.0});
    DuelFighter& morrak = m.fighters[1];
    morrak.health.current_hp = morrak.health.max_hp * health_share;
    m.cast(0, "blue", morrak.pos);
    scene.tick(1.4);
    if (m.quorvath && kind >= 0) {
        morrak.pos = {1550.0, 1250.0};
        m.quorvath->pos = {1180.0, 1560.0};
        m.quorvath->kind = kind;
        m.quorvath->windup = windup;
        m.quorvath->direction = Vec2(m.fighters[0].pos - m.quorvath->pos).normalized();
    }
    return still(1);
}

SnapshotPlan build_wheel(SceneTree& tree) {
    return summon(tree, 0.62, -1, 0.0);
}
SnapshotPlan build_summon(SceneTree& tree) {
    return summon(tree, 0.4, 2, 0.45);
}
// Its sweep about to land on the player, who stands inside the fan.
SnapshotPlan build_summon_sweep(SceneTree& tree) {
    const SnapshotPlan plan = summon(tree, 0.4, 0, 0.12);
    DuelV2Match& m = static_cast<Scene*>(tree.main_scene())->match();
    if (m.quorvath) {
        m.fighters[0].pos = m.quorvath->pos + Vec2{-150.0, 260.0};
        m.quorvath->direction = Vec2(m.fighters[0].pos - m.quorvath->pos).normalized();
    }
    return plan;
}

SnapshotPlan build_second_phase(SceneTree& tree) {
    Scene& scene = begun(tree, 0, 0.0);
    DuelV2Match& m = scene.match();
    place(m, {1000.0, 1850.0}, {1350.0, 1400.0});
    // One fall, which the second fighter rises from.
    m.DuelMatch::damage(0, "body", m.fighters[1].health.max_hp * 1.2);
    scene.tick(1.0);
    return still();
}

// The enemy far off and winding up its space slash: marked at the window's edge, "蓄力！" over the mark.
SnapshotPlan build_offscreen(SceneTree& tree) {
    Scene& scene = begun(tree, 0, 0.0);
    DuelV2Match& m = scene.match();
    place(m, {700.0, 2600.0}, {1900.0, 700.0});
    m.world_learned() = true;
    m.cast(1, "world", m.fighters[0].pos);
    scene.tick(0.05);
    return still(20);
}

SnapshotPlan build_finish(SceneTree& tree) {
    Scene& scene = begun(tree, 0, 3.0);
    DuelV2Match& m = scene.match();
    place(m, {1100.0, 1800.0}, {1350.0, 1450.0});
    m.effects.clear();  // what the opening seconds left behind
    m.fields.clear();
    m.fighters[0].health.current_hp = m.fighters[0].health.max_hp * 0.2;
    scene.fell(1);
    // A second of the finish beat, in the scene's own frames.
    return {60, FRAME};
}

template <int PLAYER>
SnapshotPlan build_opening(SceneTree& tree) {
    return opening(tree, PLAYER);
}

const bool registered = SnapshotRegistry::add("duel_v2_opening", &build_opening<0>) &&
                        SnapshotRegistry::add("duel_v2_opening_morrak", &build_opening<1>) &&
                        SnapshotRegistry::add("duel_v2_blue", &build_blue) &&
                        SnapshotRegistry::add("duel_v2_red", &build_red) &&
                        SnapshotRegistry::add("duel_v2_purple", &build_purple) &&
                        SnapshotRegistry::add("duel_v2_unlimited", &build_unlimited) &&
                        SnapshotRegistry::add("duel_v2_impact", &build_impact) &&
                        SnapshotRegistry::add("duel_v2_dismantle", &build_dismantle) &&
                        SnapshotRegistry::add("duel_v2_cleave", &build_cleave) &&
                        SnapshotRegistry::add("duel_v2_world", &build_world) &&
                        SnapshotRegistry::add("duel_v2_fire", &build_fire) &&
                        SnapshotRegistry::add("duel_v2_punches", &build_punches) &&
                        SnapshotRegistry::add("duel_v2_aim_fusion", &build_aim_fusion) &&
                        SnapshotRegistry::add("duel_v2_aim_super", &build_aim_super) &&
                        SnapshotRegistry::add("duel_v2_void_domain", &build_void_domain) &&
                        SnapshotRegistry::add("duel_v2_shrine_domain", &build_shrine_domain) &&
                        SnapshotRegistry::add("duel_v2_domain_clash", &build_domain_clash) &&
                        SnapshotRegistry::add("duel_v2_wheel", &build_wheel) &&
                        SnapshotRegistry::add("duel_v2_summon", &build_summon) &&
                        SnapshotRegistry::add("duel_v2_summon_sweep", &build_summon_sweep) &&
                        SnapshotRegistry::add("duel_v2_second_phase", &build_second_phase) &&
                        SnapshotRegistry::add("duel_v2_offscreen", &build_offscreen) &&
                        SnapshotRegistry::add("duel_v2_finish", &build_finish);

}  // namespace

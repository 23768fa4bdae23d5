// The duel scene's panels, for checking them by eye over a real fight:
//   "duel_brief"            the base scene's own brief;
//   "duel_pause"            the pause panel over a running technique duel;
//   "duel_result"           the result panel after a lost duel;
//   "duel_victory_veyl"     the victory poster of a win on side 0;
//   "duel_victory_morrak"   the poster of a win on side 1, with the farewell;
//   "duel_recap_own"        the recap of a won duel on the player's tab, one row open;
//   "duel_recap_enemy"      the same recap on the enemy's tab, one row open there;
//   "duel_recap_picker"     the recap's title picker;
//   "duel_music_battle"     the battle version of the music modal over the brief;
//   "duel_music_menu"       its menu version.
// The fights are seeded technique duels between the two built-in AIs, ended
// by hand where a scene needs a given winner, so every picture is the same,
// with the technique-duel view and pad behind the panels.
#include <string>

#include "SnapshotRegistry.h"
#include "TechniqueDuelScene.h"
#include "engine/core/SceneTree.h"
#include "results/ui/BattleRecap.h"

namespace {

using Scene = TechniqueDuelScene;
constexpr double FRAME = Scene::FRAME;

Scene& build(SceneTree& tree) {
    return Scene::build(tree);
}

// A finished fight: the side that falls, and the finish beat run out.
SnapshotPlan finished(SceneTree& tree, int player, int fallen) {
    Scene& scene = build(tree);
    scene.battle().set_player(player);
    scene.start_battle();
    scene.fight(45.0);
    if (!scene.battle().ended) {
        scene.fell(fallen);
    }
    // 2.1 s of finish beat, then the entry fade or pop-in.
    return {170, FRAME};
}

SnapshotPlan build_brief(SceneTree& tree) {
    build(tree);
    return {30, FRAME};
}

SnapshotPlan build_pause(SceneTree& tree) {
    Scene& scene = build(tree);
    scene.start_battle();
    scene.fight(12.0);
    scene.pause_battle();
    return {30, FRAME};
}

SnapshotPlan build_result(SceneTree& tree) {
    return finished(tree, 0, 0);
}

SnapshotPlan build_victory_veyl(SceneTree& tree) {
    return finished(tree, 0, 1);
}

SnapshotPlan build_victory_morrak(SceneTree& tree) {
    return finished(tree, 1, 0);
}

// A won duel whose last hit was the chanted fusion, so the title button
// shows the chant badge; one row open on the chosen tab.
SnapshotPlan build_recap(SceneTree& tree, bool enemy_tab, bool picker) {
    Scene& scene = build(tree);
    scene.start_battle();
    scene.fight(40.0);
    if (!scene.battle().ended) {
        scene.fell(1, "unlimited");
    }
    // The finish beat runs out and the poster comes up before the recap opens.
    for (int frame = 0; frame < 140; ++frame) {
        tree.process_frame(FRAME);
    }
    scene._show_recap(true);
    if (BattleRecap* recap = scene.recap()) {
        if (enemy_tab) {
            recap->select_side(1);
        }
        const auto rows = BattleRecap::ordered_rows(recap->snapshot.sides[recap->selected_side]);
        if (!rows.empty()) {
            recap->toggle_row(rows.front().id);
        }
        if (picker) {
            recap->open_title_picker();
        }
    }
    return {10, FRAME};
}

SnapshotPlan build_recap_own(SceneTree& tree) {
    return build_recap(tree, false, false);
}

SnapshotPlan build_recap_enemy(SceneTree& tree) {
    return build_recap(tree, true, false);
}

SnapshotPlan build_recap_picker(SceneTree& tree) {
    return build_recap(tree, false, true);
}

SnapshotPlan build_music(SceneTree& tree, bool combat) {
    Scene& scene = build(tree);
    scene._show_music_volume(combat);
    return {10, FRAME};
}

SnapshotPlan build_music_battle(SceneTree& tree) {
    return build_music(tree, true);
}

SnapshotPlan build_music_menu(SceneTree& tree) {
    return build_music(tree, false);
}

const bool registered = SnapshotRegistry::add("duel_brief", &build_brief) &&
                        SnapshotRegistry::add("duel_pause", &build_pause) &&
                        SnapshotRegistry::add("duel_result", &build_result) &&
                        SnapshotRegistry::add("duel_victory_veyl", &build_victory_veyl) &&
                        SnapshotRegistry::add("duel_victory_morrak", &build_victory_morrak) &&
                        SnapshotRegistry::add("duel_recap_own", &build_recap_own) &&
                        SnapshotRegistry::add("duel_recap_enemy", &build_recap_enemy) &&
                        SnapshotRegistry::add("duel_recap_picker", &build_recap_picker) &&
                        SnapshotRegistry::add("duel_music_battle", &build_music_battle) &&
                        SnapshotRegistry::add("duel_music_menu", &build_music_menu);

}  // namespace

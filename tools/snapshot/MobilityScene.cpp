// The mobility scenes, for checking the dash ring and the control settings by
// eye on a battle screen:
//   "dash_ring"          the pad with the stick pushed into its outer ring, dash ready;
//   "dash_ring_waiting"  the same while the dash cools down;
//   "control_settings"   the control-settings modal opened over the paused battle.
// The technique-duel pad draws the ring and the defence caption over the
// technique-duel view.
#include <memory>

#include "PadStage.h"
#include "SnapshotRegistry.h"
#include "duel/ui/ControlSettings.h"
#include "duel/v2/DuelV2Match.h"
#include "duel/v2/ui/DuelV2Controls.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Control.h"

namespace {

// A running match, and the pad with the stick pushed up and right, past the outer ring.
Control* build_battle(SceneTree& tree, bool cooling) {
    // The match outlives the scene: the snapshot program exits after one picture.
    static DuelV2Match match;
    match.start();
    DuelV2Controls* pad = PadStage::stage(tree, match);
    match.fighters[0].energy = 71.5;
    match.fighters[1].energy = 48.0;
    if (cooling) {
        match.dashes[0].cooldown = 0.6;
    }
    const Vec2 knob = Vec2{0.78, -0.62}.normalized();
    pad->stick = cooling ? knob * 0.6 : knob;
    return pad->parent_control();
}

SnapshotPlan build_ring(SceneTree& tree) {
    build_battle(tree, false);
    return {};
}

SnapshotPlan build_ring_waiting(SceneTree& tree) {
    build_battle(tree, true);
    return {};
}

SnapshotPlan build_settings(SceneTree& tree) {
    Control* root = build_battle(tree, false);
    ControlSettings::open(root);
    // Past the buttons' press and entry animations.
    return {30, 1.0 / 60.0};
}

const bool registered = SnapshotRegistry::add("dash_ring", &build_ring) &&
                        SnapshotRegistry::add("dash_ring_waiting", &build_ring_waiting) &&
                        SnapshotRegistry::add("control_settings", &build_settings);

}  // namespace

// The technique-duel pad over the technique-duel view, for each fixed fighter in
// three states:
//   "duel_pad_veyl_ready", "duel_pad_veyl_cooling", "duel_pad_veyl_burnout",
//   "duel_pad_morrak_ready", "duel_pad_morrak_cooling", "duel_pad_morrak_burnout".
// Ready: a fresh fight at full energy. Cooling: techniques, the heal and the
// dash cooling down mid-fight, with a punch chain under way. Burnt out: the
// techniques burnt out after a broken domain, low on energy.
#include <memory>
#include <string>

#include "PadStage.h"
#include "SnapshotRegistry.h"
#include "duel/v2/DuelV2Match.h"
#include "duel/v2/ui/DuelV2Controls.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Control.h"

namespace {

enum class PadState { READY, COOLING, BURNOUT };

void set_state(DuelV2Match& match, int side, PadState state) {
    DuelFighter& f = match.fighters[side];
    match.fighters[1 - side].energy = 48.0;
    const bool veyl = match.is_veyl(side);
    switch (state) {
        case PadState::READY:
            f.energy = f.max_energy;
            return;
        case PadState::COOLING:
            f.energy = 46.0;
            match.cooldowns[side][veyl ? "blue" : "dismantle"] = 0.64;
            match.cooldowns[side][veyl ? "red" : "cleave"] = 1.23;
            match.cooldowns[side][veyl ? "purple_instant" : "super"] = 7.4;
            match.cooldowns[side]["domain"] = 12.3;
            f.heal_cooldown = 4.2;
            match.dashes[side].cooldown = 0.6;
            f.punch_hits = 2;
            return;
        case PadState::BURNOUT:
            f.energy = 12.0;
            f.burnout = 3.4;
            f.domain_lock = 8.0;
            f.heal_cooldown = 2.5;
            return;
    }
}

SnapshotPlan build(SceneTree& tree, int side, PadState state) {
    // The match outlives the scene: the snapshot program exits after one picture.
    static DuelV2Match match;
    match.set_player(side);
    match.start();
    PadStage::stage(tree, match);
    set_state(match, side, state);
    // Past the purple row's first refresh.
    return {2, 1.0 / 60.0};
}

template <int SIDE, PadState STATE>
SnapshotPlan build_scene(SceneTree& tree) {
    return build(tree, SIDE, STATE);
}

const bool registered =
    SnapshotRegistry::add("duel_pad_veyl_ready", &build_scene<0, PadState::READY>) &&
    SnapshotRegistry::add("duel_pad_veyl_cooling", &build_scene<0, PadState::COOLING>) &&
    SnapshotRegistry::add("duel_pad_veyl_burnout", &build_scene<0, PadState::BURNOUT>) &&
    SnapshotRegistry::add("duel_pad_morrak_ready", &build_scene<1, PadState::READY>) &&
    SnapshotRegistry::add("duel_pad_morrak_cooling", &build_scene<1, PadState::COOLING>) &&
    SnapshotRegistry::add("duel_pad_morrak_burnout", &build_scene<1, PadState::BURNOUT>);

}  // namespace

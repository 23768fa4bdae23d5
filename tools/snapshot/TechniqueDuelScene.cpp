/*
 * Stages a seeded technique duel as the main scene, with an AI seat for each side and its own view
 * and controls. Besides the scene's normal running, the match can be moved by hand: fight and tick
 * step it in FRAME units and refresh the view after every step, and fell strikes one side down.
 * These loops stop as soon as the match has ended.
 */
#include "TechniqueDuelScene.h"

#include <memory>

#include "FreshUserFolder.h"
#include "audio/AudioManager.h"
#include "duel/v2/ui/DuelV2AiSeat.h"
#include "duel/v2/ui/DuelV2Controls.h"
#include "duel/v2/ui/DuelV2View.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/SceneTree.h"

namespace {

AudioServer& silent_server() {
    static const std::unique_ptr<AudioServer> silent =
        std::make_unique<AudioServer>(std::make_unique<SilentAudioBackend>());
    return *silent;
}

}  // namespace

// The match and the two seats get different seeds derived from one number, so the same seed sets
// up the same duel: 10 gives 10 for the match, 11 for side 0 and 12 for side 1.
TechniqueDuelScene::TechniqueDuelScene(AudioServer& server, uint64_t seed) : DuelScene(server), _seed(seed) {
    set_battle(std::make_unique<DuelV2Match>(DuelMatch::default_roster(), Rng(seed)));
    set_ai(std::make_unique<DuelV2AiSeat>(1, seed + 2));
    set_veyl_ai(std::make_unique<DuelV2AiSeat>(0, seed + 1));
}

TechniqueDuelScene& TechniqueDuelScene::build(SceneTree& tree, uint64_t seed) {
    FreshUserFolder::use();
    tree.add_global(std::make_unique<AudioManager>(silent_server()));
    return *static_cast<TechniqueDuelScene*>(
        tree.set_main_scene(std::make_unique<TechniqueDuelScene>(silent_server(), seed)));
}

DuelV2View* TechniqueDuelScene::view() const {
    return dynamic_cast<DuelV2View*>(battle_view());
}

std::unique_ptr<DuelView> TechniqueDuelScene::create_view() {
    return std::make_unique<DuelV2View>();
}

std::unique_ptr<DuelTouchControls> TechniqueDuelScene::create_controls() {
    return std::make_unique<DuelV2Controls>();
}

void TechniqueDuelScene::fight(double seconds) {
    // Local seats built with the constructor's seeds, so each call starts their random sequences
    // afresh. Both act before the match steps.
    DuelV2AiSeat veyl(0, _seed + 1), morrak(1, _seed + 2);
    for (double t = 0.0; t < seconds && !battle().ended; t += FRAME) {
        veyl.tick(battle(), FRAME);
        morrak.tick(battle(), FRAME);
        battle().tick(FRAME);
        _follow();
    }
}

void TechniqueDuelScene::seat_no_ais() {
    set_ai(nullptr);
    set_veyl_ai(nullptr);
}

void TechniqueDuelScene::tick(double seconds) {
    for (double t = 0.0; t < seconds && !battle().ended; t += FRAME) {
        battle().tick(FRAME);
        _follow();
    }
}

void TechniqueDuelScene::fell(int side, const std::string& blow_kind) {
    for (int blow = 0; blow < 4 && !battle().ended; ++blow) {
        const double hp = battle().fighters[side].health.max_hp;
        // The qualified name calls DuelMatch's own damage, bypassing any override. Each blow is
        // worth 1.2 times the full health, with at most four.
        battle().DuelMatch::damage(1 - side, blow_kind, hp * 1.2);
    }
}

void TechniqueDuelScene::_follow() {
    // The view moves its camera and feedback every frame of a real fight.
    if (DuelV2View* shown = view()) {
        shown->update_frame(FRAME);
    }
}

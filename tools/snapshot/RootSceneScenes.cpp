// The program's root scene as the game starts it, for checking by eye:
//   "root_brief"              the duel brief at start-up, its settings column filled;
//   "root_brief_custom"       the custom difficulty with its AI sliders;
//   "root_brief_scales"       the side-scale groups opened, a health typed past the slider;
//   "root_technique_settings" the technique tuning panel over the brief, a few rows tuned;
//   "root_details"            the details page of the live settings;
//   "root_duel_won"           the victory poster of a won duel, with the credit lines;
//   "root_duel_lost"          the result panel of a lost duel, with the credit lines;
//   "root_trial_won"          the trial result panel of a won trial;
//   "root_trial_lost"         the trial result panel of a lost one.
// Each scene gets a fresh per-user folder and the music manager on a silent
// audio server, and the root on a fixed seed.
#include <memory>

#include "FreshUserFolder.h"
#include "SnapshotRegistry.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/SpinBox.h"
#include "front/ui/DuelBriefPanels.h"
#include "front/ui/DuelV2Scene.h"
#include "trials/ui/TrialScreen.h"

namespace {

constexpr uint64_t SEED = 20240611;
constexpr double FRAME = 1.0 / 60.0;

AudioServer& server() {
    static const std::unique_ptr<AudioServer> silent =
        std::make_unique<AudioServer>(std::make_unique<SilentAudioBackend>());
    return *silent;
}

DuelV2Scene& root(SceneTree& tree) {
    FreshUserFolder::use();
    tree.add_global(std::make_unique<AudioManager>(server()));
    return *static_cast<DuelV2Scene*>(
        tree.set_main_scene(std::make_unique<DuelV2Scene>(server(), AudioStreamCache::shared(), SEED)));
}

// What a player types into a named box.
void type(DuelV2Scene& scene, const char* box, const char* text) {
    if (auto* found = scene.find_descendant_as<SpinBox>(box)) {
        found->submit_text(text);
    }
}

SnapshotPlan build_brief(SceneTree& tree) {
    root(tree);
    return {30, FRAME};
}

SnapshotPlan build_brief_custom(SceneTree& tree) {
    DuelV2Scene& scene = root(tree);
    scene._choose_difficulty(3);
    type(scene, "CustomReactionInput", "0.35");
    type(scene, "CustomDamageScaleInput", "160");
    return {30, FRAME};
}

SnapshotPlan build_brief_scales(SceneTree& tree) {
    DuelV2Scene& scene = root(tree);
    if (auto* toggle = scene.find_descendant_as<Button>(DuelBriefPanels::SCALE_TOGGLE)) {
        toggle->pressed.emit();
    }
    type(scene, "VeylHealthInput", "2500");
    type(scene, "VeylDamageInput", "450");
    type(scene, "MorrakCooldownInput", "30");
    // Scrolled to the groups once the column has its layout.
    scene.call_deferred([&scene] {
        TrialScreen* brief = scene.brief_screen();
        auto* options = scene.find_descendant_as<Control>(DuelBriefPanels::SCALE_OPTIONS);
        if (brief != nullptr && brief->brief_scroll() != nullptr && options != nullptr) {
            brief->brief_scroll()->set_v_scroll(options->position().y - 150.0);
        }
    });
    return {30, FRAME};
}

SnapshotPlan build_technique_settings(SceneTree& tree) {
    DuelV2Scene& scene = root(tree);
    scene._show_technique_settings();
    type(scene, "Technique_0_blue_range", "180");
    type(scene, "Technique_0_red_damage", "650");
    type(scene, "Technique_0_purple_damage", "1000");
    return {30, FRAME};
}

SnapshotPlan build_details(SceneTree& tree) {
    DuelV2Scene& scene = root(tree);
    scene._show_v2_details();
    return {30, FRAME};
}

// A fight begun (a trial when `trial` is given), fought by the two sides for
// a few seconds and ended by hand: the player's blows fall last, or the AI's.
SnapshotPlan ended_fight(SceneTree& tree, bool won, const char* trial = nullptr) {
    DuelV2Scene& scene = root(tree);
    if (trial != nullptr) {
        scene._start_trial(trial, 0, 1);
    } else {
        scene.start_battle();
    }
    TrialMatch& match = scene.match();
    for (int frame = 0; frame < 240; ++frame) {
        tree.process_frame(FRAME);
    }
    const int loser = won ? 1 : 0;
    for (int blow = 0; blow < 4 && !match.ended; ++blow) {
        match.DuelMatch::damage(1 - loser, "body", match.fighters[loser].health.max_hp * 10.0);
    }
    return {180, FRAME};
}

SnapshotPlan build_duel_won(SceneTree& tree) {
    return ended_fight(tree, true);
}

SnapshotPlan build_duel_lost(SceneTree& tree) {
    return ended_fight(tree, false);
}

SnapshotPlan build_trial_won(SceneTree& tree) {
    return ended_fight(tree, true, "forces");
}

SnapshotPlan build_trial_lost(SceneTree& tree) {
    return ended_fight(tree, false, "fusion");
}

const bool registered = SnapshotRegistry::add("root_brief", &build_brief) &&
                        SnapshotRegistry::add("root_brief_custom", &build_brief_custom) &&
                        SnapshotRegistry::add("root_brief_scales", &build_brief_scales) &&
                        SnapshotRegistry::add("root_technique_settings", &build_technique_settings) &&
                        SnapshotRegistry::add("root_details", &build_details) &&
                        SnapshotRegistry::add("root_duel_won", &build_duel_won) &&
                        SnapshotRegistry::add("root_duel_lost", &build_duel_lost) &&
                        SnapshotRegistry::add("root_trial_won", &build_trial_won) &&
                        SnapshotRegistry::add("root_trial_lost", &build_trial_lost);

}  // namespace

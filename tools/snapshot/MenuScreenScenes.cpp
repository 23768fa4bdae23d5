// The brief and trial screen and the roster selection screen, for checking
// them by eye:
//   "brief_duel"           the duel page, its column filled with the duel's settings;
//   "brief_trials"         the trial page with a few records at the first level;
//   "brief_trials_custom"  the custom-tuning panel over the custom level;
//   "brief_trials_records" the records panel of the first level;
//   "select_own"           the selection screen choosing the own fighter;
//   "select_enemy"         choosing the enemy, the slot-machine fighter picked;
//   "select_companion"     the companion's prequel form on the hero card;
//   "select_details"       the details page of the first fixed fighter;
//   "select_details_enemy" the details page of the enemy choice, the summoned fighter;
//   "select_forms"         the forms page of the companion.
// Each scene gets a fresh per-user folder, so saved records of this machine
// never show, and the music manager, so the screens click as in the game.
#include <memory>
#include <string>

#include "FreshUserFolder.h"
#include "SnapshotRegistry.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/SceneTree.h"
#include "front/ui/DuelBriefPanels.h"
#include "menu/ArenaSelectScreen.h"
#include "trials/TrialCatalog.h"
#include "trials/TrialMatch.h"
#include "trials/ui/TrialScreen.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

AudioServer& server() {
    static const std::unique_ptr<AudioServer> silent =
        std::make_unique<AudioServer>(std::make_unique<SilentAudioBackend>());
    return *silent;
}

// The design canvas as the duel scene holds it, under a fresh per-user folder.
Control& canvas(SceneTree& tree) {
    FreshUserFolder::use();
    tree.add_global(std::make_unique<AudioManager>(server()));
    auto root = std::make_unique<Control>("DuelCanvas");
    root->set_rect({{0.0, 0.0}, DesignCanvas::DESIGN_SIZE});
    return *static_cast<Control*>(tree.set_main_scene(std::move(root)));
}

// --- the brief ---------------------------------------------------------------------------

TrialScreen& brief(SceneTree& tree, bool trials) {
    Control& root = canvas(tree);
    // Three trials won at the first level, one of them twice.
    TrialCatalog::record("limitless", 41.7, TrialCatalog::save_path(), 0);
    TrialCatalog::record("limitless", 38.2, TrialCatalog::save_path(), 0);
    TrialCatalog::record("forces", 66.0, TrialCatalog::save_path(), 0);
    TrialCatalog::record("challenger", 92.4, TrialCatalog::save_path(), 0);
    auto screen = std::make_unique<TrialScreen>();
    screen->set_name("BattleOverlay");
    screen->trial_enabled = trials;
    screen->selected = "fusion";
    auto* shown = root.add(std::move(screen));
    if (!trials) {
        // The duel's settings as the root fills them, from a match of the scene's own.
        static TrialMatch match;
        DuelBriefPanels::fill(shown->duel_column, match, {});
    }
    return *shown;
}

SnapshotPlan build_brief_duel(SceneTree& tree) {
    brief(tree, false);
    return {20, FRAME};
}

SnapshotPlan build_brief_trials(SceneTree& tree) {
    brief(tree, true);
    return {20, FRAME};
}

SnapshotPlan build_brief_custom(SceneTree& tree) {
    TrialScreen& screen = brief(tree, true);
    screen.choose_level(TrialCatalog::CUSTOM_LEVEL);
    return {20, FRAME};
}

SnapshotPlan build_brief_records(SceneTree& tree) {
    TrialScreen& screen = brief(tree, true);
    screen.open_records();
    return {20, FRAME};
}

// --- the roster selection --------------------------------------------------------------------

ArenaSelectScreen& selection(SceneTree& tree, std::array<int, 2> choices, int step) {
    Control& root = canvas(tree);
    ArenaSelectScreen::_lioren_form = 13;
    auto screen = std::make_unique<ArenaSelectScreen>("BattleOverlay");
    screen->choices = choices;
    auto* shown = root.add(std::move(screen));
    if (step == 1) {
        shown->_confirm_choice();
    }
    return *shown;
}

SnapshotPlan build_select_own(SceneTree& tree) {
    selection(tree, {0, 1}, 0);
    return {20, FRAME};
}

SnapshotPlan build_select_enemy(SceneTree& tree) {
    selection(tree, {6, 14}, 1);
    return {20, FRAME};
}

SnapshotPlan build_select_companion(SceneTree& tree) {
    ArenaSelectScreen& screen = selection(tree, {13, 1}, 0);
    screen.pick(15);
    return {20, FRAME};
}

SnapshotPlan build_select_details(SceneTree& tree) {
    ArenaSelectScreen& screen = selection(tree, {0, 1}, 0);
    screen._open_details();
    return {20, FRAME};
}

SnapshotPlan build_select_details_enemy(SceneTree& tree) {
    ArenaSelectScreen& screen = selection(tree, {0, 2}, 1);
    screen._open_details();
    return {20, FRAME};
}

SnapshotPlan build_select_forms(SceneTree& tree) {
    ArenaSelectScreen& screen = selection(tree, {13, 1}, 0);
    screen._open_forms();
    return {20, FRAME};
}

const bool registered = SnapshotRegistry::add("brief_duel", &build_brief_duel) &&
                        SnapshotRegistry::add("brief_trials", &build_brief_trials) &&
                        SnapshotRegistry::add("brief_trials_custom", &build_brief_custom) &&
                        SnapshotRegistry::add("brief_trials_records", &build_brief_records) &&
                        SnapshotRegistry::add("select_own", &build_select_own) &&
                        SnapshotRegistry::add("select_enemy", &build_select_enemy) &&
                        SnapshotRegistry::add("select_companion", &build_select_companion) &&
                        SnapshotRegistry::add("select_details", &build_select_details) &&
                        SnapshotRegistry::add("select_details_enemy", &build_select_details_enemy) &&
                        SnapshotRegistry::add("select_forms", &build_select_forms);

}  // namespace

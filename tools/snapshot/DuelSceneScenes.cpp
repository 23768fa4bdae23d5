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
// by hand where a scene needs a given winner, so every picture is the same.
// The battle behind the panels is drawn by a small framed stand-in for the
// technique-duel view.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SnapshotRegistry.h"
#include "audio/AudioManager.h"
#include "duel/ui/DuelScene.h"
#include "duel/ui/DuelView.h"
#include "duel/v2/DuelV2Match.h"
#include "duel/v2/ui/DuelV2AiSeat.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/text/RendererGlyphTextures.h"
#include "results/ui/BattleRecap.h"

namespace {

constexpr uint64_t SEED = 20240611;
constexpr double FRAME = 1.0 / 60.0;
constexpr Rect2 WINDOW{40.0, 430.0, 1000.0, 1270.0};
const Color BACKDROP = Color::hex("070b15");
const Color WINDOW_EDGE = Color::hex("425b75");

// The world in the technique-duel view's window, the camera between the two fighters.
class FramedView : public DuelView {
  protected:
    void enter_tree() override {
        DuelView::enter_tree();
        set_process(true);
    }
    void process(double) override { queue_redraw(); }
    void draw(Canvas& c) override {
        const DuelViewSource* match = battle();
        if (!ready_to_draw() || match == nullptr) {
            return;
        }
        RendererGlyphTextures::attach_if_any(tree() ? tree()->renderer() : nullptr);
        c.draw_rect({0.0, 0.0, 1080.0, 2340.0}, BACKDROP);
        const Vec2d camera = (Vec2d(match->view_fighter(0).pos) + Vec2d(match->view_fighter(1).pos)) * 0.5;
        const double zoom = 0.62;
        c.save();
        c.translate(WINDOW.center() - camera * zoom);
        c.scale(zoom);
        const Vec2 arena = match->view_arena_size();
        if (const TexturePtr image = _image(ART_ARENA)) {
            c.draw_texture_rect(image, {0.0, 0.0, arena.x, arena.y});
        }
        draw_attack_layer(c);
        _fighter(c, match->view_fighter(0), 0);
        _fighter(c, match->view_fighter(1), 1);
        c.restore();
        c.draw_rect({0.0, 0.0, 1080.0, 430.0}, BACKDROP);
        c.draw_rect({0.0, 1700.0, 1080.0, 640.0}, BACKDROP);
        c.draw_rect({0.0, 430.0, 40.0, 1270.0}, BACKDROP);
        c.draw_rect({1040.0, 430.0, 40.0, 1270.0}, BACKDROP);
        c.draw_rect_outline(WINDOW, WINDOW_EDGE, 2.0);
        const int player = match->view_player_index() == 1 ? 1 : 0;
        _hud(c, match->view_fighter(player), match->view_fighter(1 - player));
    }
};

// The base scene with the technique duel, its AIs and the framed view, and
// its panels within reach.
class PreviewScene : public DuelScene {
  public:
    explicit PreviewScene(AudioServer& server) : DuelScene(server) {
        set_battle(std::make_unique<DuelV2Match>(DuelMatch::default_roster(), Rng(SEED)));
        set_ai(std::make_unique<DuelV2AiSeat>(1, SEED + 2));
        set_veyl_ai(std::make_unique<DuelV2AiSeat>(0, SEED + 1));
    }
    using DuelScene::_show_music_volume;
    using DuelScene::_show_recap;

    // Both AIs fight for `seconds` of the scene's own frames' worth of time.
    void fight(double seconds) {
        DuelV2AiSeat veyl(0, SEED + 1), morrak(1, SEED + 2);
        for (double t = 0.0; t < seconds && !battle().ended; t += FRAME) {
            veyl.tick(battle(), FRAME);
            morrak.tick(battle(), FRAME);
            battle().tick(FRAME);
        }
    }
    // The other side lands blows past every defence until this one falls
    // for good (the second fighter may rise once), and wins.
    void fell(int side, const std::string& blow_kind = "body") {
        for (int blow = 0; blow < 4 && !battle().ended; ++blow) {
            const double hp = battle().fighters[side].health.max_hp;
            battle().DuelMatch::damage(1 - side, blow_kind, hp * 10.0);
        }
    }

  protected:
    std::unique_ptr<DuelView> create_view() override { return std::make_unique<FramedView>(); }
};

AudioServer& server() {
    static const std::unique_ptr<AudioServer> silent =
        std::make_unique<AudioServer>(std::make_unique<SilentAudioBackend>());
    return *silent;
}

// A fresh per-user folder, so the pictures show the defaults whatever this
// machine has saved, the music manager and the scene.
PreviewScene& build(SceneTree& tree) {
    std::string folder = (std::filesystem::temp_directory_path() / "tessaril-snapshot-XXXXXX").string();
    if (::mkdtemp(folder.data())) {
        ::setenv("TESSARIL_USER_DIR", folder.c_str(), 1);
    }
    tree.add_global(std::make_unique<AudioManager>(server()));
    return *static_cast<PreviewScene*>(tree.set_main_scene(std::make_unique<PreviewScene>(server())));
}

// A finished fight: the side that falls, and the finish beat run out.
SnapshotPlan finished(SceneTree& tree, int player, int fallen) {
    PreviewScene& scene = build(tree);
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
    PreviewScene& scene = build(tree);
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
    PreviewScene& scene = build(tree);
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
    PreviewScene& scene = build(tree);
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

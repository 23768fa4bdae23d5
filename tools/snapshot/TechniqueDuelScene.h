// The duel scene as the game builds it for the technique duel: a seeded
// technique-duel match, the two built-in AIs, the technique-duel view and
// pad, on a silent audio server with the music manager in the tree, and a
// fresh per-user folder so every picture shows the defaults. Snapshot scenes
// fight it forward and stage what they want to show.
#pragma once

#include <cstdint>
#include <string>

#include "duel/ui/DuelScene.h"
#include "duel/v2/DuelV2Match.h"

class SceneTree;
class DuelV2View;

class TechniqueDuelScene : public DuelScene {
  public:
    static constexpr uint64_t SEED = 20240611;
    static constexpr double FRAME = 1.0 / 60.0;

    explicit TechniqueDuelScene(AudioServer& server, uint64_t seed = SEED);

    // Builds the scene as the tree's main scene.
    static TechniqueDuelScene& build(SceneTree& tree, uint64_t seed = SEED);

    DuelV2Match& match() { return static_cast<DuelV2Match&>(battle()); }
    DuelV2View* view() const;

    // Both AIs fight for `seconds` in frames of FRAME, outside the scene's own
    // loop; the view follows every frame, as it does in the game.
    void fight(double seconds);
    // Takes both AIs out of the scene's own loop: only what a scene casts happens.
    void seat_no_ais();
    // Frames of the match alone, nobody acting.
    void tick(double seconds);
    // The other side lands blows past every defence until this one falls for
    // good (the second fighter may rise once), and wins.
    void fell(int side, const std::string& blow_kind = "body");

    using DuelScene::_show_music_volume;
    using DuelScene::_show_recap;

  protected:
    std::unique_ptr<DuelView> create_view() override;
    std::unique_ptr<DuelTouchControls> create_controls() override;

  private:
    void _follow();

    uint64_t _seed;
};

// What the battle scenes draw behind a pad, until the technique-duel view
// exists: the dark screen, the world window with the ruins and the two
// fighters' discs, and the two fighter panels of the HUD. Only for looking at
// pads and their modals in place.
#pragma once

#include "duel/v2/DuelV2Match.h"
#include "duel/v2/ui/DuelV2Controls.h"
#include "engine/render/Texture.h"
#include "engine/ui/Control.h"

class SceneTree;

class BattleBackdrop : public Control {
  public:
    explicit BattleBackdrop(const DuelV2Match& match);

    // Points the per-user folder at a fresh scratch folder and forgets the
    // dash preference, so a picture shows the defaults whatever the machine saved.
    static void use_fresh_user_folder();
    // The scene of a pad in a fight: a fresh per-user folder, both fighters
    // hurt a little, the backdrop and the technique-duel pad for the match's
    // player. The match must outlive the scene. Answers the pad.
    static DuelV2Controls* stage(SceneTree& tree, DuelV2Match& match);

  protected:
    void draw(Canvas& canvas) override;

  private:
    void _load();
    void _world(Canvas& canvas);

    const DuelV2Match& _match;
    bool _loaded = false;
    TexturePtr _arena;
    TexturePtr _portraits[2];
};

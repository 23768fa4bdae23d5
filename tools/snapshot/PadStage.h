// A pad in a fight, for looking at pads and their modals in place: a fresh
// per-user folder, both fighters hurt a little, the technique-duel view of
// the match behind and the technique-duel pad for the match's player above it.
#pragma once

#include "duel/v2/DuelV2Match.h"
#include "duel/v2/ui/DuelV2Controls.h"

class SceneTree;

class PadStage {
  public:
    // The match must outlive the scene. Answers the pad.
    static DuelV2Controls* stage(SceneTree& tree, DuelV2Match& match);
};

// How the technique-duel view draws the second fixed fighter's own things:
// its techniques in the red side's colours, the shrine backdrop while its
// domain is up, the telegraphs of its cleave and its space slash (its
// dismantle gives none), and the combatant it summons, with the adaptation
// wheel, their strip and bars below the window and the danger cue of their
// attacks.
#pragma once

#include "fighters/ui/FighterDrawing.h"

class MorrakDrawing : public FighterDrawing {
  public:
    int colour_slot() const override { return 1; }
    std::string_view domain_stage() const override;
    bool draw_telegraph(DuelV2View& view, Canvas& c, int side) const override;
    void draw_companions(DuelV2View& view, Canvas& c, int side) const override;
    bool about_to_strike(const DuelV2View& view, int side, int target) const override;
    void draw_hud(DuelV2View& view, Canvas& c, int side) const override;
};

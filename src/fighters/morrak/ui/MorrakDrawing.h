// How the battle views draw the second fixed fighter's own things: its
// portrait and name, in its true form once its second phase has begun, and
// its domain's name on the HUD, its techniques in the red side's colours, the shrine backdrop while its
// domain is up, the telegraphs of its cleave and its space slash (its
// dismantle gives none), and the combatant it summons, with the adaptation
// wheel, their strip and bars below the window and the danger cue of their
// attacks.
#pragma once

#include "fighters/ui/FighterDrawing.h"

class MorrakDrawing : public FighterDrawing {
  public:
    static constexpr const char* TRUE_FORM_SUFFIX = " · 原身";
    static constexpr const char* DOMAIN_TITLE = "血庖殿";

    // The true form's portrait while the second phase shows and its image is in the art table.
    std::string_view portrait_key(const DuelView& view, int side) const override;
    std::string hud_name(const DuelView& view, int side) const override;
    std::string domain_title(const DuelView& view, int side) const override;

    int colour_slot() const override { return 1; }
    std::string_view domain_stage() const override;
    bool draw_telegraph(DuelV2View& view, Canvas& c, int side) const override;
    void draw_companions(DuelV2View& view, Canvas& c, int side) const override;
    bool about_to_strike(const DuelV2View& view, int side, int target) const override;
    void draw_hud(DuelV2View& view, Canvas& c, int side) const override;
    void warm_texts(const DuelView& view, int side, DuelView::WarmTexts& texts) const override;
};

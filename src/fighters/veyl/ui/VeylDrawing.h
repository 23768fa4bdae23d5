// How the battle views draw the first fixed fighter's own things: its
// portrait and its domain's name on the HUD, its techniques in the blue
// side's colours, the void backdrop while its domain
// is up, the dimmed arena through its unlimited purple's wind-up, the
// telegraphs of its purple and its super, its purple modes' aim (the circle
// round itself in the "super" mode) with the point where a red thrown now
// would fuse with a standing blue, the mark its domain leaves on a locked
// enemy with the banner that tells a locked player so, and its chant words.
#pragma once

#include "fighters/ui/FighterDrawing.h"

class VeylDrawing : public FighterDrawing {
  public:
    static constexpr const char* FUSION_CAPTION = "合流点";
    static constexpr int FUSION_CAPTION_SIZE = 32;
    static constexpr const char* VOID_LOCK_BANNER = "寂穹域：行动停止 · 展开领域反制";
    static constexpr const char* DOMAIN_TITLE = "寂穹域";
    // A red aimed along this much of a line meets the blue it would fuse with.
    static constexpr double FUSION_LINE = 3000.0;

    std::string_view portrait_key(const DuelView& view, int side) const override;
    std::string domain_title(const DuelView& view, int side) const override;

    int colour_slot() const override { return 0; }
    std::string_view domain_stage() const override;
    bool holds_focus(const DuelV2View& view, int side) const override;
    bool draw_telegraph(DuelV2View& view, Canvas& c, int side) const override;
    bool draw_aim(DuelV2View& view, Canvas& c, int side, const AimPreview& aim) const override;
    void draw_on_enemy(DuelV2View& view, Canvas& c, int side, int enemy) const override;
    // While the player fights it void-locked.
    bool shows_banner(const DuelV2View& view, int side) const override;
    void draw_hud(DuelV2View& view, Canvas& c, int side) const override;
    void draw_overlay(DuelV2View& view, Canvas& c, int side) const override;
    void warm_texts(const DuelView& view, int side, DuelView::WarmTexts& texts) const override;
    void warm_overlay(DuelV2View& view, Canvas& c, int side) const override;

  private:
    static void _fusion_point(DuelV2View& view, Canvas& c, int side, const AimPreview& aim);
};

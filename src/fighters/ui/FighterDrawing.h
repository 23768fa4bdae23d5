// How the battle views draw what belongs to one fighter: its portrait, its
// name and domain on the HUD, the colour its techniques are drawn in, the
// stage its domain shows, the telegraph of its wind-ups, its aim preview,
// what fights beside it, the mark its rules leave on its enemy, its lines and
// banners around the window and what it shows over the window. Every answer
// here is the neutral one, so a fighter without a drawing of its own is drawn
// by the shared look alone. A fighter's drawing lives in its own `ui/` folder
// and is found through its roster row (`FighterDrawingTable`), as its rules'
// module is.
#pragma once

#include <string>
#include <string_view>

#include "duel/ui/DuelView.h"

class Canvas;
class DuelV2View;
struct AimPreview;

class FighterDrawing {
  public:
    virtual ~FighterDrawing() = default;

    // The base view.
    // The art key of its portrait on its disc and HUD; empty for none.
    virtual std::string_view portrait_key(const DuelView& /*view*/, int /*side*/) const { return {}; }
    // Its name on its HUD panel: its definition's display name.
    virtual std::string hud_name(const DuelView& view, int side) const;
    // Its status line while its domain is up: the domain's own name.
    virtual std::string domain_title(const DuelView& view, int side) const;
    // Adds the texts its drawing shows, for the view's warm-up of glyphs.
    virtual void warm_texts(const DuelView& /*view*/, int /*side*/, DuelView::WarmTexts& /*texts*/) const {}

    // The technique-duel view.

    // The colour slot of its techniques: 0 the blue side's look, 1 the red side's.
    virtual int colour_slot() const { return 1; }
    // The art key of the stage shown while its domain is up; empty for none.
    virtual std::string_view domain_stage() const { return {}; }
    // The arena stays dimmed while the fighter on `side` holds this (a great wind-up).
    virtual bool holds_focus(const DuelV2View& /*view*/, int /*side*/) const { return false; }

    // The world layer, in world units under the camera.
    // The telegraph of the wind-up of the fighter on `side`; false leaves it to the shared one.
    virtual bool draw_telegraph(DuelV2View& /*view*/, Canvas& /*c*/, int /*side*/) const { return false; }
    // Its aim preview (its owner is `side`); false leaves it to the shared aim guide.
    virtual bool draw_aim(DuelV2View& /*view*/, Canvas& /*c*/, int /*side*/,
                          const AimPreview& /*aim*/) const {
        return false;
    }
    // What fights beside it, drawn after the orbs and before the fighters.
    virtual void draw_companions(DuelV2View& /*view*/, Canvas& /*c*/, int /*side*/) const {}
    // The mark its rules leave on its enemy, over the enemy's disc.
    virtual void draw_on_enemy(DuelV2View& /*view*/, Canvas& /*c*/, int /*side*/, int /*enemy*/) const {}
    // Whether something of its own is about to land on the fighter on `target`.
    virtual bool about_to_strike(const DuelV2View& /*view*/, int /*side*/, int /*target*/) const {
        return false;
    }

    // Around the window, in canvas pixels.
    // Whether it shows a banner on the line under the HUD now; the watermark
    // there gives way while it does.
    virtual bool shows_banner(const DuelV2View& /*view*/, int /*side*/) const { return false; }
    // Its lines in the bands around the window, after the title band.
    virtual void draw_hud(DuelV2View& /*view*/, Canvas& /*c*/, int /*side*/) const {}
    // Over the window, after the notices.
    virtual void draw_overlay(DuelV2View& /*view*/, Canvas& /*c*/, int /*side*/) const {}
    // Writes once on `c` (a scratch canvas at the frame's scale) every text
    // its overlay may show, so their glyphs are ready before they are needed.
    virtual void warm_overlay(DuelV2View& /*view*/, Canvas& /*c*/, int /*side*/) const {}
};

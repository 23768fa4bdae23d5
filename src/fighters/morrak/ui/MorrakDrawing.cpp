/*
 * Answers the battle views' drawing calls from the live battle state and keeps no state of its
 * own. The portrait choice also decides the HUD name, and the telegraph is picked by the kind of
 * cast in progress. Everything about the summon is passed on to SummonDrawing.
 */
#include "fighters/morrak/ui/MorrakDrawing.h"

#include <cmath>

#include "data/DuelTechniqueData.h"
#include "duel/DuelFighter.h"
#include "duel/ui/ViewDrawKit.h"
#include "duel/v2/ui/DuelV2View.h"
#include "engine/render/Canvas.h"
#include "fighters/morrak/MorrakKeys.h"
#include "fighters/morrak/MorrakWords.h"
#include "fighters/quorvath/ui/SummonDrawing.h"

namespace {

// Turns NaN or infinity from the technique data into 0, so no such size reaches the canvas.
double number(double value) {
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

std::string_view MorrakDrawing::portrait_key(const DuelView& view, int /*side*/) const {
    // A view may have no battle, so that is tested first; without the image in the art table the
    // ordinary portrait stays, even in the second phase.
    if (view.battle() != nullptr && view.battle()->view_morrak_true_form() &&
        view.art.contains(DuelView::ART_MORRAK_TRUE_FORM)) {
        return DuelView::ART_MORRAK_TRUE_FORM;
    }
    return DuelView::ART_MORRAK;
}

std::string MorrakDrawing::hud_name(const DuelView& view, int side) const {
    std::string name = FighterDrawing::hud_name(view, side);
    // Asks portrait_key rather than the battle, so name and picture change together: with no
    // true-form image, the suffix is left off too.
    if (portrait_key(view, side) == DuelView::ART_MORRAK_TRUE_FORM) {
        name += TRUE_FORM_SUFFIX;
    }
    return name;
}

std::string MorrakDrawing::domain_title(const DuelView& /*view*/, int /*side*/) const {
    return DOMAIN_TITLE;
}

std::string_view MorrakDrawing::domain_stage() const {
    return DuelView::ART_SHRINE_DOMAIN;
}

bool MorrakDrawing::draw_telegraph(DuelV2View& view, Canvas& c, int side) const {
    const DuelFighter& f = view.battle()->view_fighter(side);
    if (f.cast_kind == MorrakKeys::DISMANTLE) {
        return true;  // the dismantle flies without warning
    }
    // Written as a negated test so that a NaN cast_left also counts as no wind-up.
    if (!(f.cast_left > 0.0)) {
        return false;
    }
    const DuelTechniqueData* data = view.effect_source()->effect_skill_data(side, f.cast_kind);
    if (f.cast_kind == MorrakKeys::CLEAVE) {
        // The ring is centred on the fighter's current position and moves with it; missing
        // technique data gives radius 0.
        view_kit::ring(c, f.pos, data != nullptr ? number(data->cast_range) : 0.0, Color::hex("ff859a"), 3.0);
        return true;
    }
    if (f.cast_kind == MorrakKeys::WORLD) {
        // Unlike the ring, the corridor starts from the stored cast origin and direction, not from
        // where the fighter stands now.
        DuelV2View::draw_corridor(c, f.cast_origin, f.cast_direction,
                                  data != nullptr ? number(data->cast_range) : 0.0,
                                  data != nullptr ? number(data->hit_radius) : 0.0,
                                  Color::hex("ff6184").with_alpha(0.15), Color::hex("ffadb9"), 3.0);
        return true;
    }
    return false;
}

void MorrakDrawing::draw_companions(DuelV2View& view, Canvas& c, int side) const {
    SummonDrawing::draw_summon(view, c);
    SummonDrawing::draw_waiting_wheel(view, c, side);
}

bool MorrakDrawing::about_to_strike(const DuelV2View& view, int side, int target) const {
    // Sides are 0 and 1, so 1 - side is the opponent; asking about the fighter's own side gives
    // false.
    return target == 1 - side && SummonDrawing::about_to_strike(view, target);
}

void MorrakDrawing::draw_hud(DuelV2View& view, Canvas& c, int /*side*/) const {
    SummonDrawing::draw_strip(view, c);
}

void MorrakDrawing::warm_texts(const DuelView& /*view*/, int /*side*/, DuelView::WarmTexts& texts) const {
    texts.plain.push_back({TRUE_FORM_SUFFIX, 30});
    texts.shown.insert(texts.shown.end(), MorrakWords::SHOWN.begin(), MorrakWords::SHOWN.end());
    SummonDrawing::warm_texts(texts);
}

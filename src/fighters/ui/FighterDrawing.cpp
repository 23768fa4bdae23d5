/*
 * Supplies the default HUD texts from the view's battle, with a fallback when there is none.
 */
#include "fighters/ui/FighterDrawing.h"

#include "data/DuelDomainData.h"
#include "duel/DuelFighter.h"
#include "duel/ui/DuelView.h"

std::string FighterDrawing::hud_name(const DuelView& view, int side) const {
    return view.battle() != nullptr ? view.battle()->view_fighter(side).definition.display_name
                                    : std::string();
}

std::string FighterDrawing::domain_title(const DuelView& view, int side) const {
    // A missing battle, a missing domain and an empty display name all end in the generic title,
    // so the status line is not blank.
    const DuelDomainData* domain = view.battle() != nullptr ? view.battle()->view_domain_data(side) : nullptr;
    return domain != nullptr && !domain->display_name.empty() ? domain->display_name : std::string("领域");
}

// The adaptive roster fighter's module. So far it answers what the technique
// duel's rules ask of it: its every attack is true damage, and the summoned
// combatant's adaptation learns nothing from its hits; its moves come with the
// arena. It shares the adaptation model and the sweep rule with the summon
// (`QuorvathSummon`).
#pragma once

#include <memory>

#include "fighters/FighterModule.h"

class QuorvathModule : public FighterModule {
  public:
    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<QuorvathModule>(*this); }
    FighterFamily family() const override { return FighterFamily::quorvath; }

    bool true_damage(const DuelV2Match& /*match*/, int /*attacker*/) const override { return true; }
    bool bypasses_adaptation(const DuelV2Match& /*match*/, int /*attacker*/) const override { return true; }
};

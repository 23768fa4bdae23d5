// The adaptive roster fighter's module. It answers what the technique duel's
// rules ask of it: its every attack is true damage, and the summoned
// combatant's adaptation learns nothing from its hits; its moves are built
// into the arena match. It plays its own arena AI: it rushes and dashes in
// from afar, throws the adaptive slash once its adaptation clock allows it,
// and sweeps or stomps up close; having no punch, it never backs off from a
// whiff. It shares the adaptation model and the sweep rule with the summon
// (`QuorvathSummon`).
#pragma once

#include <memory>

#include "fighters/FighterModule.h"

class QuorvathModule : public FighterModule {
  public:
    // Its AI walks in until this close beyond both bodies, then circles at INSIDE_STRAFE.
    static constexpr double CLOSE_MARGIN = 50.0;
    static constexpr double INSIDE_STRAFE = 0.2;
    // Beyond these distances it rushes, dashes in, or throws the adaptive slash.
    static constexpr double RUSH_DISTANCE = 600.0;
    static constexpr double DASH_DISTANCE = 1000.0;
    static constexpr double MODEL_DISTANCE = 500.0;
    // Up close, a stomp instead of a sweep this often.
    static constexpr double STOMP_CHANCE = 0.3;

    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<QuorvathModule>(*this); }
    FighterFamily family() const override { return FighterFamily::quorvath; }

    bool true_damage(const DuelV2Match& /*match*/, int /*attacker*/) const override { return true; }
    bool bypasses_adaptation(const DuelV2Match& /*match*/, int /*attacker*/) const override { return true; }

    bool ai(DuelV2Match& match, int side, AiCombatBrain& brain) override;
    bool ai_backs_off(const DuelV2Match& /*match*/, int /*side*/) const override { return false; }
};

// The roster expansion module, the match's `expansion`: the nail, ratio,
// blood and swap fighters, and through its `specialists` every fighter that
// module serves. It holds the per-side state the match reads for buttons,
// costs, movement and the swap slow motion (toggles, blood, the pillar, the
// lunge, the blade chain) and forwards what concerns a specialist's side to
// `specialists`, so the match asks one module for all of them. It acts only
// for its own fighters; in a match without them it changes nothing.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/FighterModule.h"
#include "fighters/expansion/ExpansionKeys.h"
#include "fighters/expansion/ExpansionPillar.h"
#include "fighters/expansion/PrecisionLunge.h"
#include "fighters/specialists/ArenaSpecialists.h"

class ArenaRosterExpansion : public FighterModule {
  public:
    static constexpr double BLOOD_DEFAULT = 100.0;
    static constexpr double NO_COMPRESSION = -1.0;

    std::unique_ptr<FighterModule> clone() const override {
        return std::make_unique<ArenaRosterExpansion>(*this);
    }
    FighterFamily family() const override { return FighterFamily::expansion; }
    // Its own four fighters and everything the specialists serve.
    bool supports(std::string_view id) const override;

    // --- the contract; a specialist's side goes on to `specialists` ---
    std::vector<std::string> keys(const DuelV2Match& match, int side) const override;
    bool permitted(const DuelV2Match& match, int side, std::string_view key) const override;
    bool stop_toggle(DuelV2Match& match, int side, std::string_view key) override;
    void on_cast(DuelV2Match& match, int side, std::string_view key) override;
    bool release(DuelV2Match& match, int side, const std::string& key) override;
    void tick(DuelV2Match& match, double dt) override;
    double speed_multiplier(const DuelV2Match& match, int side) const override;
    double incoming_damage(DuelV2Match& match, int attacker, std::string_view kind, double amount) override;
    std::optional<double> receive(DuelV2Match& match, int victim, double amount) override;
    std::vector<EvasionThreat> threats(DuelV2Match& match, int side) override;
    void on_damage(DuelV2Match& match, int attacker, std::string_view kind, double dealt) override;
    void act_in_domain(DuelV2Match& match, int side, double active) override;
    bool sure_hit_carries(const DuelV2Match& match, int attacker, std::string_view kind) const override;
    bool ai(DuelV2Match& match, int side, AiCombatBrain& brain) override;

    // Whether a press of the key would stop a toggle of the side that runs now.
    bool toggle_running(int side, std::string_view key) const;

    ArenaSpecialists specialists;

    // --- per side, read by the match ---
    std::array<bool, 2> converting{false, false};  // blood conversion runs
    std::array<double, 2> flow{0.0, 0.0};          // 1 while the flow is on
    std::array<bool, 2> swap_pending{false, false};
    std::array<double, 2> swap_left{0.0, 0.0};  // seconds left to pick a swap
    std::array<std::optional<ExpansionPillar>, 2> pillars;
    std::array<double, 2> compression{NO_COMPRESSION, NO_COMPRESSION};  // seconds held; -1 for none
    std::array<std::optional<PrecisionLunge>, 2> lunges;
    std::array<double, 2> blood{BLOOD_DEFAULT, BLOOD_DEFAULT};
    // The blade chain of the ratio and the companion fighter: the next stage,
    // the stage now thrown and the seconds the chain stays open.
    std::array<int, 2> combo{0, 0};
    std::array<int, 2> current_combo{0, 0};
    std::array<double, 2> combo_left{0.0, 0.0};

  private:
    bool _specialist(const DuelMatch& match, int side) const { return specialists.serves(match, side); }
};

// The slot-machine fighter's module, the match's `jaxtel`: its jackpot, the
// rush it runs, its three-stage punch chain and its domain round with the
// reels the drawing and the sound read. The match routes its three module
// keys here and reads this state for costs, captions, cooldown keys, damage
// and the end. It acts only for the slot-machine fighter.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fighters/FighterModule.h"
#include "fighters/slot_machine/JaxtelKeys.h"
#include "fighters/slot_machine/JaxtelRush.h"

class Jaxtel : public FighterModule {
  public:
    static constexpr std::span<const std::string_view> KEYS{JaxtelKeys::KEYS};
    static constexpr int NO_TIER = -1;
    static constexpr int REELS = 3;

    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<Jaxtel>(*this); }
    FighterFamily family() const override { return FighterFamily::slot_machine; }

    static bool is_key(std::string_view key);
    // Its domain has no time limit: it ends through its jackpot, its break or the end of the match.
    bool domain_counts_down(const DuelV2Match& /*match*/, int /*side*/) const override { return false; }
    bool in_jackpot(int side) const;
    // Forgets the side's draw under way: reels blank, phase idle, no tier.
    void _clear_sequence(int side);

    // --- per side ---
    std::array<double, 2> jackpot{0.0, 0.0};                // seconds left; above 0 means in jackpot
    std::array<bool, 2> jackpot_strike_cast{false, false};  // the rush winding up was cast in jackpot
    std::array<std::optional<JaxtelRush>, 2> rush;
    std::array<int, 2> combo{0, 0};  // the next punch stage, 0..2
    std::array<int, 2> current_combo{0, 0};
    std::array<double, 2> combo_left{0.0, 0.0};
    std::array<bool, 2> round_active{false, false};  // a domain round runs; draws are possible
    // The draw the reels show.
    std::array<std::string, 2> phase{"idle", "idle"};
    std::array<int, 2> preview_tier{NO_TIER, NO_TIER};
    std::array<std::array<int, REELS>, 2> reels{};
    std::array<double, 2> phase_left{0.0, 0.0};
    std::array<double, 2> phase_duration{0.0, 0.0};
};

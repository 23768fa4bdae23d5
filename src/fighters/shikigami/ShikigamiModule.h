// The shikigami summoner's module, the match's `shadows`: per side the chosen
// shikigami of each picker slot, whether the ritual has been used, the
// invulnerability, vulnerability and binding timers the match's damage rule
// and the views read, and the units it puts on the field (dogs and ritual
// units). It acts only for the summoner; in a match without one its lists
// stay empty and it changes nothing.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/FighterModule.h"
#include "fighters/shikigami/RitualUnit.h"
#include "fighters/shikigami/ShikigamiDog.h"
#include "fighters/shikigami/ShikigamiKeys.h"

class ShikigamiModule : public FighterModule {
  public:
    static constexpr std::span<const std::string_view> KEYS{ShikigamiKeys::KEYS};
    using Selection = std::array<std::string, ShikigamiKeys::SLOTS>;

    ShikigamiModule();

    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<ShikigamiModule>(*this); }
    FighterFamily family() const override { return FighterFamily::shikigami; }

    // Whether the key is one of the seven the match routes here.
    static bool is_key(std::string_view key);

    // The living dogs and ritual units the side may hit: the other side's.
    std::vector<ArenaUnit*> targets(DuelV2Match& match, int side) override;

    // --- per side ---
    // The current choice of each slot; the picker writes slots 0..2.
    std::array<Selection, 2> selected;
    std::array<bool, 2> ritual_used{false, false};  // set when the ritual's cast starts
    std::array<double, 2> invulnerable{0.0, 0.0};   // seconds the side takes no damage
    std::array<double, 2> vulnerable{0.0, 0.0};     // seconds the side takes extra damage
    std::array<double, 2> vulnerability{0.0, 0.0};  // that extra share of every hit
    std::array<double, 2> bindings{0.0, 0.0};       // seconds of serpent binding shown

    // --- the field, both sides' entries carrying their owner ---
    int serial = 0;  // counter of the module's evasion ids
    std::vector<ShikigamiDog> dogs;
    std::vector<RitualUnit> rituals;
};

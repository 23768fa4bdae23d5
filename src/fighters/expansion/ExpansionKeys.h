// The roster expansion fighters' skill keys in button order, written once,
// with the passive numbers the match itself reads of them.
#pragma once

#include <array>
#include <string_view>

#include "fighters/FighterRoster.h"
#include "fighters/Loadout.h"

struct ExpansionKeys {
    static constexpr std::array<Loadout, 4> LOADOUTS{{
        {FighterRoster::KESTRIN_ID, {"nail", "resonance", "hairpin", "hairpin_chain"}},
        {FighterRoster::HOLVARD_ID, {"ratio", "precision", "collapse", "overtime"}},
        {FighterRoster::BRENNIK_ID, {"convergence", "piercing", "supernova", "flow"}},
        {FighterRoster::GARVO_ID, {"boogie", "feint", "stone", "cheer"}},
    }};

    // The toggles a press stops while they run.
    static constexpr std::string_view CONVERGENCE = "convergence";
    static constexpr std::string_view FLOW = "flow";
    static constexpr std::string_view BOOGIE = "boogie";
    // Free while the fighter's pillar stands.
    static constexpr std::string_view COLLAPSE = "collapse";

    static constexpr std::string_view BLOOD_INITIAL = "blood_initial";
    static constexpr std::string_view SWAP_SLOW_SCALE = "swap_slow_scale";
};

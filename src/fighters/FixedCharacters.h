// The two fixed fighters' ids and a module for a definition id: what the
// technique duel's old module chooser offered. The match now builds its
// modules itself at every reset (`FighterModuleList::for_fighters`).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fighters/FighterModuleList.h"
#include "fighters/FighterRoster.h"

class FixedCharacters {
  public:
    static constexpr std::string_view VEYL_ID = FighterRoster::VEYL_ID;
    static constexpr std::string_view MORRAK_ID = FighterRoster::MORRAK_ID;

    // The top-level module for a definition id, or null for a fighter that has none.
    static std::unique_ptr<FighterModule> for_definition(const std::string& definition_id) {
        const std::optional<FighterFamily> family = FighterRoster::family_of(definition_id);
        return family ? FighterModuleList::make(FighterModuleList::top_level(*family)) : nullptr;
    }
};

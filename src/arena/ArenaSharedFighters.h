// The arena's own adjustments to the fighters it shares with the technique
// duel. The duel's balance holds for its own pair and rules; in the ruins the
// same fighters meet fourteen others under the arena's rules, so the arena
// reads their definitions through this file, which replaces single fields
// and leaves the duel's files as they are.
//
// The file maps a fighter id to an object: top-level fields replace the
// definition's ("id" is never replaced, since every rule reads it),
// "techniques" maps a technique id to the fields that replace that
// technique's, and "passive_parameters" replaces single parameters.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/CombatantDefinition.h"
#include "data/LoadStatus.h"

class ArenaSharedFighters {
  public:
    static constexpr std::string_view RESOURCE = "data/arena/shared_fighters";
    static constexpr std::string_view TECHNIQUES = "techniques";
    static constexpr std::string_view PASSIVE_PARAMETERS = "passive_parameters";
    static constexpr std::string_view ID = "id";

    ArenaSharedFighters() = default;
    // Reads the file; a missing or broken file adjusts nothing, and `status`
    // says what was wrong. Entries that are not objects are left out.
    static ArenaSharedFighters load(std::string_view resource_path = RESOURCE, LoadStatus* status = nullptr);
    static ArenaSharedFighters of(const nlohmann::json& table, LoadStatus* status = nullptr);

    // Writes the adjustments for `fighter_id` into a definition's JSON object.
    // Technique entries naming no technique of the definition, and parts of
    // the wrong shape, change nothing and are noted in `status` when given.
    void apply(std::string_view fighter_id, nlohmann::json& definition, LoadStatus* status = nullptr) const;

    bool adjusts(std::string_view fighter_id) const;

    // Reads the definition file and parses it with `fighter_id`'s adjustments
    // applied; the status is the file's, as `DataLoader::load_definition` gives it.
    LoadStatus read_definition(std::string_view fighter_id, std::string_view resource_path,
                               CombatantDefinition& out) const;

  private:
    std::map<std::string, nlohmann::json, std::less<>> _entries;
};

// Finds and reads the game's JSON data resources. A resource path such as
// "data/duel/veyl" names "<root>/data/duel/veyl.json", the root being
// TESSARIL_ROOT when set, else the source tree the game was built from; an
// absolute path is taken as it is. Nothing here throws: every call returns a
// status saying which file and which fields could not be read.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/CombatantDefinition.h"
#include "data/LoadStatus.h"

class DataLoader {
  public:
    static std::string root_dir();
    static std::string resolve(std::string_view resource_path);

    // Reads and parses the file; `out` is a JSON object when the status is ok.
    static LoadStatus read_object(std::string_view resource_path, nlohmann::json& out);

    // Reads a fighter definition into `out`. Fields the file lacks or spoils
    // keep the values `out` already had (the class defaults for a fresh one).
    // The file must give the fighter's id and each technique's; a value
    // clamped into its range counts as an error here, since it would quietly
    // change the fight. What a family's rules need is FighterRequirements'.
    static LoadStatus load_definition(std::string_view resource_path, CombatantDefinition& out);
    // The same for a definition's JSON object already in hand (read by
    // `read_object`, perhaps adjusted); the notes go to `status`.
    static void read_definition(const nlohmann::json& object, CombatantDefinition& out, LoadStatus& status);
    // A definition loaded from the path, or the class defaults when it cannot
    // be read; the status goes to `status` when given.
    static CombatantDefinition definition_or_default(std::string_view resource_path,
                                                     LoadStatus* status = nullptr);

  private:
    static void _check_fighter(const nlohmann::json& object, const CombatantDefinition& definition,
                               LoadStatus& status);
};

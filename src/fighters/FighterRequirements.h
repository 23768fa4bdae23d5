// What each family's rules need from a fighter's definition: the techniques
// they look up (and which of them must be domain data) and the passive numbers
// they read, with their sane ranges. A definition that lacks one of these still
// loads, but its fighter would quietly fight without part of its kit, so the
// check reports every gap as a field error. A family adds its row to the table
// in the source file; the roster fighters of every family with a row are the
// ones the game checks before it starts.
#pragma once

#include <string_view>
#include <vector>

#include "data/LoadStatus.h"
#include "fighters/FighterFamily.h"

class CombatantDefinition;
struct RosterEntry;

class FighterRequirements {
  public:
    struct Passive {
        std::string_view name;
        double min = 0.0;
        double max = 0.0;
        bool required = false;  // else a missing number reads as its rule's fallback
    };

    struct Row {
        FighterFamily family = FighterFamily::veyl;
        std::vector<std::string_view> techniques;
        std::vector<std::string_view> domains;  // of the techniques, those that must be domain data
        std::vector<Passive> passives;
    };

    static const std::vector<Row>& rows();
    static const Row* for_family(FighterFamily family);

    // Adds an issue to `status` for every technique and passive number the row
    // asks for that `definition` lacks, and clamps passive numbers into range.
    static void check(const Row& row, CombatantDefinition& definition, LoadStatus& status);

    // Loads a roster fighter's file as DataLoader does, then checks it against
    // the fighter's id and its family's row.
    static LoadStatus load(const RosterEntry& entry, CombatantDefinition& out);

    // The roster fighters whose family has a row, in roster order.
    static std::vector<const RosterEntry*> checked_fighters();
};

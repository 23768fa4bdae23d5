// What each family's rules need from a fighter's definition: the techniques
// they look up (and which of them must be domain data) and the passive numbers
// and lists they read, with their sane ranges, and the punch chains they
// index by stage. A definition that lacks one of
// these still loads, but its fighter would quietly fight without part of its
// kit, so the check reports every gap as a field error. A family adds its row
// to the table in the source file; a family whose fighters each have a kit of
// their own (the expansion and specialist fighters) has one row per fighter.
// The roster fighters with a row are the ones the game checks before it starts.
#pragma once

#include <cstddef>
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

    // A list of numbers a rule indexes: shorter than `min_size` it is refused,
    // since the rule would index past it or divide by its length.
    struct PassiveList {
        std::string_view name;
        size_t min_size = 1;
        bool required = false;  // else a missing list reads as its rule's fallback
    };

    struct Row {
        FighterFamily family = FighterFamily::veyl;
        std::string_view fighter;  // the one fighter of the family this row is for; empty for all of them
        std::vector<std::string_view> techniques;
        std::vector<std::string_view> domains;  // of the techniques, those that must be domain data
        std::vector<Passive> passives;
        std::vector<PassiveList> lists;
    };

    static const std::vector<Row>& rows();
    // The row for every fighter of the family, or null when its fighters have rows of their own.
    static const Row* for_family(FighterFamily family);
    // The row naming this fighter, else its family's row; null when neither exists.
    static const Row* for_fighter(const RosterEntry& entry);

    // Adds an issue to `status` for every technique and passive number the row
    // asks for that `definition` lacks, and clamps passive numbers into range.
    static void check(const Row& row, CombatantDefinition& definition, LoadStatus& status);

    // Loads a roster fighter's file as DataLoader does, then checks it against
    // the fighter's id and its row.
    static LoadStatus load(const RosterEntry& entry, CombatantDefinition& out);

    // The roster fighters that have a row, in roster order.
    static std::vector<const RosterEntry*> checked_fighters();
};

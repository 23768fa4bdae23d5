// The table of the training enemies: the five curses' definitions under
// data/training/enemies, their skill pools, and the hidden final opponent, who
// fights with the second fixed fighter's own duel definition. It turns a
// route node into the encounter the training match builds side 1 from.
// Stateless; static calls only.
//
// An enemy file is checked when it is read: besides what every fighter file
// must hold, each of its pool keys needs a technique and a shape, each shape
// must be one of the eleven, and a moving attack needs a positive speed and
// range (it ends only by hitting or spending its range). A file that fails is
// no enemy: its encounters are empty and no battle is built on it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CombatantDefinition.h"
#include "data/LoadStatus.h"
#include "training/TrainingEncounter.h"
#include "training/TrainingNode.h"

class TrainingCatalog {
  public:
    static constexpr std::string_view ENEMY_FOLDER = "data/training/enemies";
    // The passive table of an enemy file that maps its skill keys to shapes.
    static constexpr std::string_view SHAPES_TABLE = "shapes";

    struct Pools {
        std::string_view enemy;
        std::vector<std::string_view> normal;     // on even nodes
        std::vector<std::string_view> alternate;  // on odd nodes
        std::vector<std::string_view> elite;
    };
    // One row per curse, in catalogue order.
    static const std::array<Pools, 5>& pools();
    // The row of a curse id, or null.
    static const Pools* pools_of(std::string_view enemy);

    static constexpr double BOSS_HEALTH_SCALE = 1.5;
    static constexpr double ELITE_HEALTH_SCALE = 1.15;
    static constexpr double BOSS_DAMAGE_SCALE = 1.15;
    // From this floor on an elite of the two enemies below also opens its domain.
    static constexpr int DOMAIN_FLOOR = 2;
    static constexpr std::array<std::string_view, 2> DOMAIN_ELITES{TrainingEnemyIds::MULROW,
                                                                   TrainingEnemyIds::VESK};

    // The resource path of an enemy's file; empty for an id the catalogue does not know.
    static std::string enemy_path(std::string_view id);
    // Loads an enemy's definition and checks it as above.
    static LoadStatus load_enemy(std::string_view id, CombatantDefinition& out);
    // The definition of a curse or of the hidden opponent; none for any other
    // id or for a file that does not load.
    static std::optional<CombatantDefinition> get_definition(std::string_view id);
    // The encounter of a battle node; none when the enemy has no definition.
    static std::optional<TrainingEncounter> encounter(const TrainingNode& node,
                                                      const TrainingEncounterOverrides& overrides = {});

  private:
    static std::vector<std::string> _allowed_skills(const TrainingNode& node,
                                                    const CombatantDefinition& definition);
    static void _check_enemy(std::string_view id, const CombatantDefinition& definition, LoadStatus& status);
};

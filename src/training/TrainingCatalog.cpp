/*
 * Turns a route node into a training encounter: the enemy's definition is loaded and checked, its
 * allowed skills are picked by tier and node, and its scales are set unless the caller overrides
 * them. The static pool table decides both which ids have an enemy file and which skills that file
 * must hold, so changing a row affects loading as well as skill choice. A failed load or check
 * travels up as an empty optional, and encounter then returns nothing. The hidden opponent
 * bypasses the table and its checks and comes from the fighter roster.
 */
#include "training/TrainingCatalog.h"

#include <algorithm>

#include "data/DataLoader.h"
#include "fighters/FighterRequirements.h"
#include "fighters/FighterRoster.h"
#include "training/TrainingEnemyIds.h"
#include "training/TrainingShape.h"
#include "training/TrainingSkillKeys.h"

namespace {

using Keys = TrainingSkillKeys;
using Kind = LoadStatus::Issue::Kind;

bool contains(const auto& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Builds the field path an issue is reported under: a key "abc" gives
// "passive_parameters.shapes.abc".
std::string shapes_field(std::string_view key) {
    return "passive_parameters." + std::string(TrainingCatalog::SHAPES_TABLE) + "." + std::string(key);
}

}  // namespace

const std::array<TrainingCatalog::Pools, 5>& TrainingCatalog::pools() {
    // Built on the first call and constant afterwards, so the row pointers that pools_of hands out
    // stay valid.
    static const std::array<Pools, 5> POOLS{{
        {TrainingEnemyIds::GORLITH,
         {Keys::CURSE_BOLT},
         {Keys::CURSE_RUSH},
         {Keys::CURSE_BOLT, Keys::CURSE_RUSH, Keys::CURSE_BURST}},
        {TrainingEnemyIds::VERDIS,
         {Keys::ROOT_SPIKE},
         {Keys::WOOD_BALL},
         {Keys::ROOT_SPIKE, Keys::ROOT_BIND, Keys::CURSE_GUARD}},
        {TrainingEnemyIds::MULROW,
         {Keys::WATER_JET},
         {Keys::FISH_SWARM},
         {Keys::WATER_JET, Keys::WHIRLPOOL, Keys::FISH_SWARM}},
        {TrainingEnemyIds::VESK,
         {Keys::STRETCH},
         {Keys::MORPH_RUSH},
         {Keys::STRETCH, Keys::MORPH_RUSH, Keys::REMNANT}},
        {TrainingEnemyIds::TORMAC,
         {Keys::FIRE_BARRAGE},
         {Keys::GROUND_FIRE},
         {Keys::FIRE_BARRAGE, Keys::GROUND_FIRE, Keys::FLAME_BURST}},
    }};
    return POOLS;
}

const TrainingCatalog::Pools* TrainingCatalog::pools_of(std::string_view enemy) {
    for (const Pools& row : pools()) {
        if (row.enemy == enemy) {
            return &row;
        }
    }
    return nullptr;
}

// The id must have a pool row before it becomes part of a path, so a new enemy needs a row as well
// as a file.
std::string TrainingCatalog::enemy_path(std::string_view id) {
    if (pools_of(id) == nullptr) {
        return "";
    }
    return std::string(ENEMY_FOLDER) + "/" + std::string(id);
}

LoadStatus TrainingCatalog::load_enemy(std::string_view id, CombatantDefinition& out) {
    const std::string path = enemy_path(id);
    if (path.empty()) {
        LoadStatus status;
        status.file = std::string(id);
        status.fail(LoadStatus::Code::MISSING_FILE, "no training enemy has this id");
        return status;
    }
    LoadStatus status = DataLoader::load_definition(path, out);
    // A definition with field errors is still checked, so one load reports the general issues and
    // the training issues together. After any other failure the definition is not examined.
    if (status.code == LoadStatus::Code::OK || status.code == LoadStatus::Code::FIELD_ERRORS) {
        _check_enemy(id, out, status);
    }
    return status;
}

void TrainingCatalog::_check_enemy(std::string_view id, const CombatantDefinition& definition,
                                   LoadStatus& status) {
    if (definition.id != id) {
        status.add(Kind::INVALID_VALUE, "id",
                   "\"" + definition.id + "\" is not the enemy's id " + std::string(id));
    }
    for (const auto& [key, word] : definition.passive_parameters.table(SHAPES_TABLE)) {
        const std::optional<TrainingShape> shape = training_shape_named(word);
        if (!shape) {
            status.add(Kind::INVALID_VALUE, shapes_field(key), "\"" + word + "\" is no shape");
            continue;
        }
        const DuelTechniqueData* technique = definition.get_technique(key);
        if (technique == nullptr) {
            status.add(Kind::MISSING_FIELD, shapes_field(key), "a shape for a technique the file lacks");
            continue;
        }
        // A speed of 300 with a range of 0 is reported, and so is the reverse. A field shape
        // passes this test with both at zero.
        if (is_moving_shape(*shape) && (technique->projectile_speed <= 0.0 || technique->cast_range <= 0.0)) {
            status.add(Kind::INVALID_VALUE, shapes_field(key),
                       "a moving attack needs a positive projectile_speed and cast_range, or it never ends");
        }
    }
    const Pools* row = pools_of(id);
    if (row == nullptr) {
        return;
    }
    std::vector<std::string_view> keys = row->normal;
    keys.insert(keys.end(), row->alternate.begin(), row->alternate.end());
    keys.insert(keys.end(), row->elite.begin(), row->elite.end());
    for (std::string_view key : keys) {
        // The shape is looked at only when the technique exists, so a key lacking both gets the
        // technique issue alone.
        if (definition.get_technique(key) == nullptr) {
            status.add(Kind::MISSING_FIELD, "techniques." + std::string(key), "a skill of the enemy's pools");
        } else if (definition.passive_parameters.table_entry(SHAPES_TABLE, key).empty()) {
            status.add(Kind::MISSING_FIELD, shapes_field(key), "a skill of the enemy's pools needs a shape");
        }
    }
    // No pool row lists the domain, so the loop above does not cover it. _allowed_skills adds it
    // for these enemies' elites, which is why it must be present in the file.
    if (contains(DOMAIN_ELITES, id) && definition.get_domain_technique(Keys::DOMAIN) == nullptr) {
        status.add(Kind::MISSING_FIELD, "techniques.domain", "this enemy's elite opens a domain");
    }
}

std::optional<CombatantDefinition> TrainingCatalog::get_definition(std::string_view id) {
    CombatantDefinition definition;
    // This id has no pool row and load_enemy would reject it, so its definition has to come from
    // the roster and meet the fighter requirements.
    if (id == TrainingEnemyIds::MORRAK) {
        const RosterEntry* entry = FighterRoster::find(FighterRoster::MORRAK_ID);
        if (entry == nullptr || !FighterRequirements::load(*entry, definition).ok()) {
            return std::nullopt;
        }
        return definition;
    }
    if (!load_enemy(id, definition).ok()) {
        return std::nullopt;
    }
    return definition;
}

std::vector<std::string> TrainingCatalog::_allowed_skills(const TrainingNode& node,
                                                          const CombatantDefinition& definition) {
    std::vector<std::string> allowed;
    // The hidden opponent gets its fixed list whatever the node's tier, so this test must come
    // before the boss branch.
    if (node.enemy_id == TrainingEnemyIds::MORRAK) {
        allowed.assign(Keys::HIDDEN.begin(), Keys::HIDDEN.end());
        return allowed;
    }
    if (node.tier == TrainingTier::boss) {
        // Every technique the boss can cast: its shaped skills and its domain.
        // Its punch and the like have no shape and would only waste decisions.
        for (const auto& technique : definition.techniques) {
            if (technique != nullptr &&
                (technique->id == Keys::DOMAIN ||
                 !definition.passive_parameters.table_entry(SHAPES_TABLE, technique->id).empty())) {
                allowed.push_back(technique->id);
            }
        }
        return allowed;
    }
    const Pools* row = pools_of(node.enemy_id);
    if (row == nullptr) {
        return allowed;
    }
    // Elite is tested first, so parity matters only for the remaining nodes: node 3 takes the
    // alternate pool and node 4 the normal one.
    const std::vector<std::string_view>& pool = node.tier == TrainingTier::elite ? row->elite
                                                : node.node % 2 != 0             ? row->alternate
                                                                                 : row->normal;
    allowed.assign(pool.begin(), pool.end());
    // With DOMAIN_FLOOR at 2, an elite on floor 1 has just its pool, while one on floor 2 has the
    // pool followed by the domain.
    if (node.tier == TrainingTier::elite && node.floor >= DOMAIN_FLOOR &&
        contains(DOMAIN_ELITES, node.enemy_id)) {
        allowed.emplace_back(Keys::DOMAIN);
    }
    return allowed;
}

std::optional<TrainingEncounter> TrainingCatalog::encounter(const TrainingNode& node,
                                                            const TrainingEncounterOverrides& overrides) {
    std::optional<CombatantDefinition> definition = get_definition(node.enemy_id);
    if (!definition) {
        return std::nullopt;
    }
    TrainingEncounter result;
    result.node = node;
    result.enemy = node.enemy_id;
    result.rank = node.tier;
    // An override replaces the whole list rather than extending it, so an empty override leaves
    // the enemy with no skill to choose.
    result.allowed_skills = overrides.allowed_skills.value_or(_allowed_skills(node, *definition));
    result.health_scale =
        overrides.health_scale.value_or(node.tier == TrainingTier::boss    ? BOSS_HEALTH_SCALE
                                        : node.tier == TrainingTier::elite ? ELITE_HEALTH_SCALE
                                                                           : 1.0);
    result.damage_scale =
        overrides.damage_scale.value_or(node.tier == TrainingTier::boss ? BOSS_DAMAGE_SCALE : 1.0);
    result.energy_scale = 1.0;
    // Moved out last, because _allowed_skills above still reads the definition.
    result.definition = std::move(*definition);
    return result;
}

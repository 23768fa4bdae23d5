/*
 * Moves a run along a fixed map of three floors with seven nodes each and keeps it on disk. The
 * nodes are not stored: options works them out from the status, floor and node, and
 * current_encounter picks one with the branch. A rest, a supply or a won battle goes through
 * _advance, which records the branch and steps to the next node, floor or the cleared state.
 * Changes made through the public methods end in save_run, while load_run checks a save before it
 * overwrites any field.
 */
#include "training/TrainingRun.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/JsonFile.h"
#include "engine/store/UserFolder.h"

namespace {

// The save's keys, in the order they are written.
constexpr const char* VERSION_KEY = "version";
constexpr const char* PLAYER_KEY = "player";
constexpr const char* FLOOR_KEY = "floor";
constexpr const char* NODE_KEY = "node";
constexpr const char* BRANCH_KEY = "branch";
constexpr const char* HEALTH_KEY = "health";
constexpr const char* STATUS_KEY = "status";
constexpr const char* CLEARED_KEY = "cleared";
constexpr const char* HIDDEN_FINISHED_KEY = "hidden_finished";
constexpr const char* ROUTE_KEY = "route";

// A route longer than the whole map is not ours; what lies past it is dropped.
constexpr std::size_t MAX_ROUTE = TrainingRun::FLOOR_COUNT * TrainingRun::NODES_PER_FLOOR;
// The most options a node offers; a route entry past it is not a branch.
constexpr int MAX_BRANCH = 1;

// A JSON number as an int, its fraction dropped and kept inside int's range;
// none for anything that is not a number.
std::optional<int> integer_of(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        // Unsigned values are read on their own because one above int64's range would not survive
        // the signed read below; 5000000000 becomes 2147483647.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            return static_cast<int>(std::min<std::uint64_t>(number, std::numeric_limits<int>::max()));
        }
        const auto number = value.get<std::int64_t>();
        return static_cast<int>(std::clamp<std::int64_t>(number, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    // The clamp comes before the cast, since converting a double outside int's range is undefined.
    // 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(std::clamp(std::trunc(number),
                                       static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// The integer under a key, or `missing` when it is absent or not a number.
int integer_at(const nlohmann::json& object, const char* key, int missing) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return missing;
    }
    return integer_of(*found).value_or(missing);
}

bool bool_at(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

double clamp_health(double ratio) {
    // std::clamp would hand a NaN straight back, so non-finite ratios are caught first and become
    // the minimum.
    if (!std::isfinite(ratio)) {
        return TrainingRun::MIN_HEALTH;
    }
    return std::clamp(ratio, TrainingRun::MIN_HEALTH, 1.0);
}

}  // namespace

// Only stores the path; the run keeps its default fields until load_run or start is called.
TrainingRun::TrainingRun(std::filesystem::path save_path) : _save_path(std::move(save_path)) {}

std::filesystem::path TrainingRun::default_save_path() {
    return UserFolder::file(SAVE_FILE);
}

bool TrainingRun::valid_choice(int choice) {
    return std::find(PLAYER_CHOICES.begin(), PLAYER_CHOICES.end(), choice) != PLAYER_CHOICES.end();
}

bool TrainingRun::start(int choice) {
    if (!valid_choice(choice)) {
        return false;
    }
    player_choice = choice;
    floor_index = 0;
    node_index = 0;
    branch = 0;
    health_ratio = 1.0;
    status = TrainingStatus::active;
    cleared = false;
    hidden_finished = false;
    route.clear();
    save_run();
    return true;
}

int TrainingRun::_floor() const {
    // floor_index is a public field, so it is clamped here before options uses it to index the
    // floor tables.
    return std::clamp(floor_index, 0, FLOOR_COUNT - 1);
}

std::vector<TrainingNode> TrainingRun::options(int at_node) const {
    if (status == TrainingStatus::cleared && at_node < 0) {
        // Only the query for the current node is replaced by the hidden fight; asking for a node
        // by number still gives that node's ordinary options.
        return {TrainingNode{TrainingNodeKind::battle, std::string(TrainingEnemyIds::MORRAK),
                             TrainingTier::hidden, FLOOR_COUNT - 1, CLEARED_NODE}};
    }
    const int n = at_node < 0 ? node_index : at_node;
    const int floor = _floor();
    const auto battle = [&](std::string_view enemy, TrainingTier tier) {
        return TrainingNode{TrainingNodeKind::battle, std::string(enemy), tier, floor, n};
    };
    const auto stop = [&](TrainingNodeKind kind) {
        return TrainingNode{kind, "", TrainingTier::normal, floor, n};
    };
    // Layout by node: 0 normal battle, 1 normal or supply, 2 and 4 normal or elite, 3 and 5 rest,
    // 6 boss. The normal battle comes first wherever there is a choice, so branch 0 means it and
    // branch 1 the alternative, and recorded routes rely on that order.
    if (n == 3 || n == 5) {
        return {stop(TrainingNodeKind::rest)};
    }
    if (n == LAST_NODE) {
        return {battle(FLOOR_BOSSES[floor], TrainingTier::boss)};
    }
    std::vector<TrainingNode> result{battle(FLOOR_ENEMIES[floor], TrainingTier::normal)};
    if (n == 1) {
        result.push_back(stop(TrainingNodeKind::supply));
    } else if (n == 2 || n == 4) {
        result.push_back(battle(FLOOR_ENEMIES[floor], TrainingTier::elite));
    }
    return result;
}

TrainingNode TrainingRun::current_encounter() const {
    const std::vector<TrainingNode> choices = options();
    const int last = static_cast<int>(choices.size()) - 1;
    // options returns at least one entry, so the upper bound is never negative. A branch of 1 on a
    // rest node, which has one option, selects entry 0.
    return choices[static_cast<std::size_t>(std::clamp(branch, 0, last))];
}

void TrainingRun::choose(int index) {
    branch = std::clamp(index, 0, static_cast<int>(options().size()) - 1);
    save_run();
}

void TrainingRun::recover() {
    if (status != TrainingStatus::active) {
        return;
    }
    // Taken before _advance, which resets the branch and moves the node that this selection
    // depends on.
    const TrainingNode selected = current_encounter();
    if (selected.kind == TrainingNodeKind::battle) {
        return;
    }
    const double heal = selected.kind == TrainingNodeKind::rest ? REST_HEAL : SUPPLY_HEAL;
    // Healing adds a share of full health and stops at full: a rest takes 0.5 to 0.85, a supply
    // takes 0.9 to 1.0.
    health_ratio = std::min(1.0, health_ratio + heal);
    _advance();
    save_run();
}

void TrainingRun::resolve_battle(bool won, double remaining_health) {
    // A cleared run has only the hidden fight left, so its result ends the run whether won or
    // lost, and the carried health stays as it was.
    if (status == TrainingStatus::cleared) {
        hidden_finished = true;
        status = TrainingStatus::complete;
    } else if (status != TrainingStatus::active) {
        return;
    } else if (won) {
        // A win reported with 0 health left carries on at 0.001, so the next battle never starts
        // from nothing.
        health_ratio = clamp_health(remaining_health);
        _advance();
    } else {
        status = TrainingStatus::failed;
    }
    save_run();
}

void TrainingRun::finish() {
    if (status != TrainingStatus::cleared) {
        return;
    }
    status = TrainingStatus::complete;
    save_run();
}

void TrainingRun::_advance() {
    // The option actually taken, which is the branch clamped to the node's options.
    const int last = static_cast<int>(options().size()) - 1;
    // Must run before the node changes, because options reads node_index. Each pass adds exactly
    // one entry, which keeps the route aligned with floor and node.
    route.push_back(std::clamp(branch, 0, last));
    branch = 0;
    node_index += 1;
    if (node_index <= LAST_NODE) {
        return;
    }
    node_index = 0;
    floor_index += 1;
    if (floor_index < FLOOR_COUNT) {
        return;
    }
    // Reached after the last boss: floor 2, node 6 steps to floor 3, which is pulled back to 2 so
    // the floor tables stay in range, with node 7 marking the end.
    floor_index = FLOOR_COUNT - 1;
    node_index = CLEARED_NODE;
    cleared = true;
    status = TrainingStatus::cleared;
}

// ordered_json keeps keys in the order they are inserted, so the order of these assignments is the
// order in the file.
nlohmann::ordered_json TrainingRun::_save_object() const {
    nlohmann::ordered_json object;
    object[VERSION_KEY] = SAVE_VERSION;
    object[PLAYER_KEY] = player_choice;
    object[FLOOR_KEY] = floor_index;
    object[NODE_KEY] = node_index;
    object[BRANCH_KEY] = branch;
    object[HEALTH_KEY] = health_ratio;
    object[STATUS_KEY] = std::string(training_status_word(status));
    object[CLEARED_KEY] = cleared;
    object[HIDDEN_FINISHED_KEY] = hidden_finished;
    object[ROUTE_KEY] = route;
    return object;
}

std::string TrainingRun::save_text() const {
    return _save_object().dump();
}

StoreError TrainingRun::save_run() {
    _last_save_error = JsonFile::write(_save_path, _save_object());
    return _last_save_error;
}

void TrainingRun::load_run() {
    const JsonFile::Result file = JsonFile::read(_save_path);
    if (file.status != ReadStatus::READ || !file.value.is_object()) {
        return;
    }
    // An absent or non-numeric version reads as 0 and an absent companion as -1; neither is
    // accepted, so such a save is turned away before _read_fields changes anything.
    if (integer_at(file.value, VERSION_KEY, 0) != SAVE_VERSION) {
        return;
    }
    if (!valid_choice(integer_at(file.value, PLAYER_KEY, -1))) {
        return;
    }
    _read_fields(file.value);
}

void TrainingRun::_read_fields(const nlohmann::json& object) {
    player_choice = integer_at(object, PLAYER_KEY, -1);
    floor_index = std::clamp(integer_at(object, FLOOR_KEY, 0), 0, FLOOR_COUNT - 1);
    node_index = std::clamp(integer_at(object, NODE_KEY, 0), 0, CLEARED_NODE);
    branch = integer_at(object, BRANCH_KEY, 0);

    health_ratio = 1.0;
    if (const auto found = object.find(HEALTH_KEY); found != object.end() && found->is_number()) {
        health_ratio = clamp_health(found->get<double>());
    }

    status = TrainingStatus::fresh;
    if (const auto found = object.find(STATUS_KEY); found != object.end() && found->is_string()) {
        // A word that names no status counts as a fresh run.
        status = training_status_named(found->get<std::string>()).value_or(TrainingStatus::fresh);
    }
    // An active run past the floor's last node stands nowhere on the map.
    if (status == TrainingStatus::active && node_index > LAST_NODE) {
        status = TrainingStatus::fresh;
    }

    cleared = bool_at(object, CLEARED_KEY);
    hidden_finished = bool_at(object, HIDDEN_FINISHED_KEY);

    if (const auto found = object.find(ROUTE_KEY); found != object.end() && found->is_array()) {
        route.clear();
        for (const nlohmann::json& entry : *found) {
            if (route.size() == MAX_ROUTE) {
                break;
            }
            // An entry that is not a number becomes branch 0 instead of being skipped, since
            // dropping it would shift every later entry onto the wrong node.
            route.push_back(std::clamp(integer_of(entry).value_or(0), 0, MAX_BRANCH));
        }
    }
}

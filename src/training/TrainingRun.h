// The progress of one training run: the companion the player took, where on
// the route the player stands, the selected option, the health carried from
// battle to battle and how the run ended. It hands out the route's nodes,
// applies rests, supplies and battle results, and saves itself to
// "training_run.json" in the per-user folder after every change.
//
// The save is written atomically, so a crash or a full disk during a save
// leaves the previous file whole; a failed save is silent and the next change
// writes the whole run again. A missing or invalid file leaves the defaults.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/store/StoreError.h"
#include "training/TrainingNode.h"
#include "training/TrainingStatus.h"

class TrainingRun {
  public:
    static constexpr std::string_view SAVE_FILE = "training_run.json";
    static constexpr int SAVE_VERSION = 1;
    static constexpr int FLOOR_COUNT = 3;
    static constexpr int NODES_PER_FLOOR = 7;
    static constexpr int LAST_NODE = NODES_PER_FLOOR - 1;
    // The node index a run stands on once the third floor is passed.
    static constexpr int CLEARED_NODE = NODES_PER_FLOOR;
    static constexpr double MIN_HEALTH = 0.001;
    static constexpr double REST_HEAL = 0.35;
    static constexpr double SUPPLY_HEAL = 0.20;
    // The companions a run may take, as roster indexes.
    static constexpr std::array<int, 4> PLAYER_CHOICES{0, 1, 3, 4};
    static constexpr std::array<std::string_view, FLOOR_COUNT> FLOOR_NAMES{"林间结界", "地下车站",
                                                                           "熔岩深处"};
    static constexpr std::array<std::string_view, FLOOR_COUNT> FLOOR_BOSSES{
        TrainingEnemyIds::VERDIS, TrainingEnemyIds::VESK, TrainingEnemyIds::TORMAC};
    // The normal and elite enemy of each floor.
    static constexpr std::array<std::string_view, FLOOR_COUNT> FLOOR_ENEMIES{
        TrainingEnemyIds::GORLITH, TrainingEnemyIds::MULROW, TrainingEnemyIds::MULROW};

    int player_choice = 0;
    int floor_index = 0;  // 0..2
    int node_index = 0;   // 0..6; 7 once the third floor is passed
    int branch = 0;       // not clamped; every use clamps it
    double health_ratio = 1.0;
    TrainingStatus status = TrainingStatus::fresh;
    bool cleared = false;
    bool hidden_finished = false;
    // The branch taken at every node passed; entry floor x 7 + node is that node's.
    std::vector<int> route;

    // The save in the current per-user folder; tests point it elsewhere.
    explicit TrainingRun(std::filesystem::path save_path = default_save_path());

    static std::filesystem::path default_save_path();
    static bool valid_choice(int choice);

    // Begins a new run with that companion. A choice no run may take changes
    // nothing and answers false: its save would be thrown away on loading.
    bool start(int choice);
    // The options of a node of the current floor, or of the current node when
    // `at_node` is negative (only the hidden fight once the run is cleared).
    std::vector<TrainingNode> options(int at_node = -1) const;
    // A copy of the selected option of the current node.
    TrainingNode current_encounter() const;
    void choose(int index);
    // Applies the selected rest or supply and moves on; nothing otherwise.
    void recover();
    void resolve_battle(bool won, double remaining_health);
    // Ends a cleared run without the hidden fight; nothing for any other run.
    void finish();

    // Writes the whole run, replacing the file at once; says how that went
    // (play goes on either way).
    StoreError save_run();
    // Reads the save. A missing, unreadable or invalid file (not an object,
    // another version, a companion no run may take) changes nothing; else
    // each field is taken on its own, type-checked and clamped.
    void load_run();

    const std::filesystem::path& save_path() const { return _save_path; }
    StoreError last_save_error() const { return _last_save_error; }

    // The save as it is written: compact, keys in a fixed order.
    std::string save_text() const;

  private:
    std::filesystem::path _save_path;
    StoreError _last_save_error = StoreError::OK;

    int _floor() const;
    void _advance();
    nlohmann::ordered_json _save_object() const;
    void _read_fields(const nlohmann::json& object);
};

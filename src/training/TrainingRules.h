// The numbers of the training battles' pinball rules, read from
// data/training/rules: a JSON object of flat numbers, every key optional.
// Each rule is written once here with its key and the built-in value that
// stands when the file lacks it, so a missing or malformed file plays exactly
// as the built-in rules. The battle view reads its camera numbers through the
// same lookup.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

struct TrainingRule {
    std::string_view key;
    double fallback = 0.0;
};

class TrainingRules {
  public:
    static constexpr std::string_view FILE = "data/training/rules";

    static constexpr TrainingRule ARENA_WIDTH{"arena_width", 1200.0};
    static constexpr TrainingRule ARENA_HEIGHT{"arena_height", 1600.0};
    // Time to a full charge; also the slow motion each launch grants.
    static constexpr TrainingRule LAUNCH_CHARGE{"launch_charge", 0.6};
    // The launch's price when the fighter's dash costs the standard amount.
    static constexpr TrainingRule LAUNCH_COST{"launch_cost", 0.5};
    static constexpr TrainingRule LAUNCH_COOLDOWN{"launch_cooldown", 2.5};
    static constexpr TrainingRule LAUNCH_MIN_SPEED{"launch_min_speed", 900.0};
    static constexpr TrainingRule LAUNCH_MAX_SPEED{"launch_max_speed", 2200.0};
    // Cap on the time scale while a launch charges.
    static constexpr TrainingRule CHARGE_TIME_SCALE{"charge_time_scale", 0.25};
    static constexpr TrainingRule ENEMY_CLASH_TAP_INTERVAL{"enemy_clash_tap_interval", 0.18};
    // One melee-clash tap's damage as a share of the tapper's base attack.
    static constexpr TrainingRule CLASH_PUNCH_MULTIPLIER{"clash_punch_multiplier", 0.2};
    static constexpr TrainingRule CLASH_CHANCE{"clash_chance", 0.1};
    static constexpr TrainingRule CLASH_SECONDS{"clash_seconds", 2.0};
    static constexpr TrainingRule BLACK_FLASH_CHANCE{"black_flash_chance", 0.4};
    static constexpr TrainingRule BLACK_FLASH_WINDOW{"black_flash_window", 1.0};
    static constexpr TrainingRule BLACK_FLASH_PURSUIT_LIMIT{"black_flash_pursuit_limit", 0.65};
    static constexpr TrainingRule BLACK_FLASH_PURSUIT_SPEED{"black_flash_pursuit_speed", 4200.0};
    static constexpr TrainingRule BLACK_FLASH_BUFF_SECONDS{"black_flash_buff_seconds", 6.0};
    static constexpr TrainingRule ENEMY_DECISION_INTERVAL{"enemy_decision_interval", 0.25};

    // Reads the file; a missing file, or one that is not a JSON object, gives no numbers.
    static TrainingRules load(std::string_view resource_path = FILE);
    // The numbers of an object; anything that is not a number is left out.
    static TrainingRules from_json(const nlohmann::json& object);

    // The file's number under the key, or the fallback.
    double rule(std::string_view key, double fallback) const;
    double rule(const TrainingRule& entry) const { return rule(entry.key, entry.fallback); }
    bool empty() const { return _numbers.empty(); }

  private:
    std::map<std::string, double, std::less<>> _numbers;
};

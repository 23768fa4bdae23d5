// The rule constants every duel shares: the difficulty table, the timing
// windows of guard, punches and black flash, the per-technique fallback
// tables, the pushes, the black-flash probability and the impact feedback
// rule. Stateless; matches expose it as their rules.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Vec2.h"
#include "duel/DifficultyProfile.h"
#include "duel/ImpactFeedback.h"

class DuelRules {
  public:
    // The fallback numbers of one castable skill key, for a fighter without
    // technique data for it. The domain has a cost only.
    struct SkillRule {
        double cost = 0.0;
        std::optional<double> windup;
        std::optional<double> recovery;
        std::optional<std::string> name;  // caption of the charge effect
    };

    static const std::array<DifficultyProfile, 3> DIFFICULTIES;

    static constexpr double GUARD_HOLD_TIME = 0.18;
    static constexpr double GUARD_REDUCTION = 0.6;
    static constexpr double GUARD_MOVE_MULTIPLIER = 0.2;
    static constexpr double INPUT_BUFFER_SECONDS = 0.12;
    static constexpr double CHANT_TIME_SCALE = 1.0 / 3.0;
    static constexpr std::array<double, 2> DOMAIN_NAME_CUE{1.8, 2.3};  // veyl, everyone else
    static constexpr double MELEE_BLOCK_WINDOW = 0.14;
    static constexpr double PUNCH_CLASH_WINDOW = 0.1;
    static constexpr double PUNCH_CHAIN_WINDOW = 0.5;
    static constexpr double PUNCH_WINDUP = 0.06;
    static constexpr double PUNCH_RECOVERY = 0.1;
    static constexpr double BLACK_FLASH_READY_SECONDS = 1.0;
    static constexpr double BLACK_FLASH_WINDUP = 0.08;
    static constexpr double BLACK_FLASH_DAMAGE = 2.5;
    static constexpr double BLACK_FLASH_ENERGY_RATIO = 0.05;
    static constexpr double BLACK_FLASH_ENERGY_MIN = 5.0;
    // A landed black flash puts its fighter in the zone this long and holds the fight this long.
    static constexpr double BLACK_FLASH_ZONE_SECONDS = 5.0;
    static constexpr double BLACK_FLASH_HIT_STOP = 0.07;
    static constexpr double ZONE_ENERGY_PER_SECOND = 0.01;
    static constexpr double FLASH_BOOST_SECONDS = 3.0;
    static constexpr double FLASH_BOOST_DEFAULT = 1.1;
    static constexpr double FLASH_BOOST_DOVREN = 1.25;
    static constexpr double PUNCH_LIGHT_PUSH = 80.0;
    static constexpr double PUNCH_FINISH_PUSH = 230.0;
    static constexpr double PUNCH_FLASH_PUSH = 650.0;
    static constexpr double BURN_DAMAGE = 0.15;
    static constexpr std::array<double, 4> IMPACT_STOPS{0.03, 0.05, 0.08, 0.12};

    // The base match's answers to its size and reach hooks.
    static constexpr Vec2 ARENA{1000.0, 1400.0};
    static constexpr double PUNCH_RANGE = 180.0;
    static constexpr double BLACK_FLASH_RANGE = 200.0;
    static constexpr double BLUE_FUSION_RADIUS = 120.0;

    // Seconds of clock a "shrine" feedback must wait after the previous one of its side.
    static constexpr double SHRINE_FEEDBACK_GAP = 0.65;

    // Keyed by skill key. COSTS lists exactly the castable keys; WINDUP,
    // RECOVERY and NAMES leave out the domain.
    static const std::map<std::string, SkillRule, std::less<>> SKILL_RULES;
    static const std::map<std::string, double, std::less<>> COSTS;
    static const std::map<std::string, double, std::less<>> WINDUP;
    static const std::map<std::string, double, std::less<>> RECOVERY;
    static const std::map<std::string, std::string, std::less<>> NAMES;
    // Fallback damage that slash, fire and fused purple projectiles carry.
    static const std::map<std::string, double, std::less<>> SPELL_DAMAGE;

    // Table lookups that answer a fallback for an unlisted key.
    static std::optional<double> cost_of(std::string_view key);
    static double windup_of(std::string_view key, double fallback = 0.0);
    static double recovery_of(std::string_view key, double fallback = 0.0);
    static std::string name_of(std::string_view key);
    static double spell_damage(std::string_view key, double fallback = 0.0);

    // Chance in percent that the next punch of a chain offers a black flash.
    static double black_flash_probability(bool veyl, int hits, bool clashed = false, bool dovren = false);
    // Knockback of a punch hit, given the chain count before the hit.
    static double punch_push(int hits, bool flash = false);

    // Strength of an impact of this kind, 0..3.
    static int impact_tier(std::string_view kind);
    // Hitstop of a tier, the tier clamped to 0..3.
    static double impact_stop(int tier);
    // The feedback an impact raises, or nothing ("burn", or a "shrine" too soon
    // after the last one of that side). `times` holds the clock of the last
    // feedback per kind and side; it is updated for every event that passes.
    static std::optional<ImpactFeedback> impact_event(std::string_view kind, Vec2 point, int actor,
                                                      double clock,
                                                      std::map<std::string, double, std::less<>>& times,
                                                      int serial);
    // The key under which `times` remembers a kind and side.
    static std::string impact_timing_key(std::string_view kind, int actor);
};

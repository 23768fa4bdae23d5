/*
 * Fills a skill's numbers by walking one table, so that a new number needs a row here and a member
 * in the struct but no new reading code. A row holds the key, the member it goes to, its range and
 * a bit mask of the skills that need it. read_fields tests the mask only for absent keys; a key
 * that is present is read whichever skill the character has.
 */
#include "meme_brawl/MemeSkill.h"

#include <array>
#include <cmath>
#include <string_view>

namespace {

// Gives each kind its own bit: JUDGMENT has the enum value 4 and becomes 1 << 4 = 16.
constexpr unsigned bit(MemeSkillKind kind) {
    return 1U << static_cast<unsigned>(kind);
}

// The six low bits, one for each kind in the enum; a seventh kind would need 0x7F.
constexpr unsigned ALL = 0x3FU;
constexpr unsigned PULL_KICK = bit(MemeSkillKind::PULL_KICK);
constexpr unsigned SLASH = bit(MemeSkillKind::SLASH);
constexpr unsigned SWAP = bit(MemeSkillKind::SWAP);
constexpr unsigned SUMMON = bit(MemeSkillKind::SUMMON);
constexpr unsigned JUDGMENT = bit(MemeSkillKind::JUDGMENT);
constexpr unsigned DRAG = bit(MemeSkillKind::DRAG);

constexpr double MAX_SPEED = 20000.0;
constexpr double MAX_DAMAGE = 100000.0;

// One number of the skill object: where it goes, its authoring range (a value
// outside is clamped and noted) and the skills that cannot do without it.
struct Field {
    std::string_view key;
    // A row sets exactly one of these two pointers and leaves the other null. The optional one is
    // for numbers whose absence means something other than zero.
    double MemeSkill::*number;
    std::optional<double> MemeSkill::*optional_number;
    double min;
    double max;
    unsigned required_by;
};

// The size must match the rows: too small a number does not compile, and too large a one leaves
// rows with an empty key and two null pointers at the end.
constexpr std::array<Field, 30> FIELDS = {{
    {"cooldown", &MemeSkill::cooldown, nullptr, 0.05, 600.0, ALL},
    {"first_delay", nullptr, &MemeSkill::first_delay, 0.0, 600.0, JUDGMENT},
    {"pull_duration", nullptr, &MemeSkill::pull_duration, 0.0, 10.0, PULL_KICK},
    {"pull_speed", &MemeSkill::pull_speed, nullptr, 0.0, MAX_SPEED, PULL_KICK},
    {"kick_damage", &MemeSkill::kick_damage, nullptr, 0.0, MAX_DAMAGE, PULL_KICK},
    {"kick_speed", &MemeSkill::kick_speed, nullptr, 0.0, MAX_SPEED, PULL_KICK},
    {"kick_duration", &MemeSkill::kick_duration, nullptr, 0.0, 10.0, PULL_KICK},
    {"projectile_speed", &MemeSkill::projectile_speed, nullptr, 0.0, MAX_SPEED, SLASH},
    {"projectile_radius", &MemeSkill::projectile_radius, nullptr, 0.0, 1000.0, SLASH},
    {"projectile_lifetime", &MemeSkill::projectile_lifetime, nullptr, 0.0, 10.0, SLASH},
    {"damage", &MemeSkill::damage, nullptr, 0.0, MAX_DAMAGE, SLASH | SUMMON | DRAG},
    {"buff_duration", &MemeSkill::buff_duration, nullptr, 0.0, 600.0, SWAP},
    {"damage_bonus", &MemeSkill::damage_bonus, nullptr, 0.0, 100.0, SWAP},
    {"black_flash_chance", &MemeSkill::black_flash_chance, nullptr, 0.0, 1.0, SWAP},
    {"black_flash_multiplier", &MemeSkill::black_flash_multiplier, nullptr, 0.0, 100.0, SWAP},
    {"summon_count", &MemeSkill::summon_count, nullptr, 0.0, 20.0, SUMMON},
    {"max_summons", &MemeSkill::max_summons, nullptr, 0.0, 20.0, SUMMON},
    {"lifetime", &MemeSkill::lifetime, nullptr, 0.0, 60.0, SUMMON},
    {"summon_speed", &MemeSkill::summon_speed, nullptr, 0.0, MAX_SPEED, SUMMON},
    {"attack_interval", &MemeSkill::attack_interval, nullptr, 0.05, 600.0, SUMMON},
    {"seal_duration", &MemeSkill::seal_duration, nullptr, 0.0, 600.0, JUDGMENT},
    {"sword_damage_ratio", &MemeSkill::sword_damage_ratio, nullptr, 0.0, 1.0, JUDGMENT},
    {"execute_threshold", &MemeSkill::execute_threshold, nullptr, 0.0, 1.0, JUDGMENT},
    {"grab_range", &MemeSkill::grab_range, nullptr, 0.0, 10000.0, DRAG},
    {"duration", &MemeSkill::duration, nullptr, 0.0, 60.0, DRAG},
    {"drag_speed", &MemeSkill::drag_speed, nullptr, 0.0, MAX_SPEED, DRAG},
    {"damage_ticks", &MemeSkill::damage_ticks, nullptr, 1.0, 120.0, DRAG},
    {"throw_speed", &MemeSkill::throw_speed, nullptr, 0.0, MAX_SPEED, DRAG},
    {"throw_duration", &MemeSkill::throw_duration, nullptr, 0.0, 10.0, DRAG},
    {"dodge_chance", &MemeSkill::dodge_chance, nullptr, 0.0, 1.0, DRAG},
}};

constexpr std::string_view NAME_KEY = "name";

void require(JsonReader& reader, std::string_view key) {
    reader.status().add(LoadStatus::Issue::Kind::INVALID_VALUE, reader.path(key), "required");
}

}  // namespace

// Rounds down and gives at least 1: 3.7 makes 3 parts and 0.5 makes 1. The finite test comes first
// because converting NaN or infinity to int is undefined.
int MemeSkill::drag_parts() const {
    return std::isfinite(damage_ticks) && damage_ticks >= 1.0 ? static_cast<int>(std::floor(damage_ticks))
                                                              : 1;
}

void MemeSkill::read_fields(JsonReader& reader, MemeSkillKind kind) {
    if (!reader.has(NAME_KEY)) {
        require(reader, NAME_KEY);
    }
    reader.text(NAME_KEY, name);
    for (const Field& field : FIELDS) {
        if (!reader.has(field.key)) {
            if ((field.required_by & bit(kind)) != 0) {
                require(reader, field.key);
            }
            // An absent number keeps its default, and an absent optional stays empty, so
            // initial_cooldown() falls back to the cooldown and pose_time() to 0.3 + 0.2 = 0.5
            // seconds.
            continue;
        }
        if (field.number != nullptr) {
            reader.number(field.key, this->*field.number, field.min, field.max);
        } else {
            double value = 0.0;
            reader.number(field.key, value, field.min, field.max);
            // A value of the wrong type must leave the optional empty. Storing the 0.0 from above
            // would look like a given delay of zero and hide the fallback.
            if (!reader.status().has_issue(reader.path(field.key), LoadStatus::Issue::Kind::WRONG_TYPE)) {
                this->*field.optional_number = value;
            }
        }
    }
}

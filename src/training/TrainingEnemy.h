// The skills of side 1 in a training battle. A skill is shaped when the enemy
// file maps its key to one of eleven shapes; the shape decides what it does.
// The module picks the enemy's next skill in rotation, casts shaped skills
// with a wind-up, turns them on release into moving attacks or placed fields,
// moves and resolves those every step, hits the player, keeps the enemy's
// shield and the player's immunity to a second root bind, and tells the
// evasion model what is coming so the player's defence can dodge it.
//
// The training match owns one, makes a new one at every reset and is its only
// caller; every operation takes that match (side 1 the enemy, side 0 the
// player). The hidden opponent's skills and every domain go through the
// match's own cast instead. Nothing here is saved.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "duel/EvasionThreat.h"
#include "training/TrainingAttack.h"
#include "training/TrainingShape.h"
#include "training/TrainingTier.h"

class DuelTechniqueData;
class DuelV2Match;
struct TrainingEncounter;

class TrainingEnemy {
  public:
    static constexpr int ENEMY = 1;
    static constexpr int PLAYER = 0;

    // Fallbacks of the enemy file's passive numbers.
    static constexpr double SHIELD_REDUCTION = 0.5;
    static constexpr double FAN_COUNT = 3.0;
    static constexpr double SAFE_RADIUS = 280.0;
    static constexpr double FIELD_LIMIT = 3.0;
    static constexpr double CONTROL_SECONDS = 0.7;
    static constexpr double CONTROL_IMMUNITY = 4.0;
    static constexpr double FIELD_TICK = 0.55;
    static constexpr double PULL_SPEED = 210.0;
    // A fan or burst larger than this is a data slip, not a design.
    static constexpr int MAX_SHOTS = 32;

    // Shot i of a fan turns by (i - (count - 1) / 2) times this (rad).
    static constexpr double FAN_STEP = 0.22;
    // Shot i of a burst leaves i times this late (s).
    static constexpr double BURST_STEP = 0.2;
    // Every field waits this long before its first strike.
    static constexpr double FIELD_DELAY = 0.08;
    // A safe area's hole lies back toward the caster by this share of its radius.
    static constexpr double SAFE_HOLE_SHIFT = 0.65;
    // A weakened boss's root spike adds two more lines, turned and later.
    static constexpr double SPIKE_FORK_HEALTH = 0.6;
    static constexpr double SPIKE_FORK_ANGLE = 0.35;
    static constexpr double SPIKE_FORK_DELAY = 0.22;

    // The hidden opponent's amplification: on when closer, off when farther.
    static constexpr double AMPLIFY_NEAR = 450.0;
    static constexpr double AMPLIFY_FAR = 600.0;
    // Health shares above which a skill waits.
    static constexpr double HIDDEN_FINISHER_HEALTH = 0.65;  // "domain" and "super"
    static constexpr double HIDDEN_WORLD_HEALTH = 0.3;
    static constexpr double BOSS_HEAVY_HEALTH = 0.6;  // "root_bind", "remnant", "meteor"
    static constexpr double BOSS_LAST_HEALTH = 0.3;   // "root_bloom" and the domain

    std::vector<TrainingAttack> attacks;  // moving attacks in flight
    std::vector<TrainingAttack> fields;   // placed fields, fading ones included
    double shield_left = 0.0;
    double control_lock = 0.0;
    TrainingTier rank = TrainingTier::normal;
    std::set<std::string, std::less<>> used;  // skills released (or started, for the match's own casts)
    int cursor = 0;
    int serial = 0;

    void configure(const TrainingEncounter& encounter);

    // A passive number of the enemy's file, or the fallback.
    double parameter(const DuelV2Match& match, std::string_view key, double fallback) const;
    // The shape the enemy file gives the key; none when it gives none.
    std::optional<TrainingShape> shape(const DuelV2Match& match, std::string_view key) const;
    // What the player's outgoing damage is multiplied by: less while the shield holds.
    double damage_multiplier(const DuelV2Match& match) const;
    // How many fields may stand right after a fire field is placed; never below 1.
    int field_limit(const DuelV2Match& match) const;
    bool rushing() const;

    // The next key to cast from the allowed list, or "".
    std::string choose_skill(const DuelV2Match& match, const std::vector<std::string>& allowed);
    // Starts a shaped skill's wind-up; false (nothing changed) when refused.
    bool cast(DuelV2Match& match, const std::string& key);
    // The wind-up of the key ended: what its shape puts in play.
    void release(DuelV2Match& match, const std::string& key);
    // Once per simulation step, after the match's own step.
    void tick(DuelV2Match& match, double dt);
    // What the side could dodge of this enemy's skills now.
    std::vector<EvasionThreat> threats(DuelV2Match& match, int side) const;

    // Whether a field or probe covers the player's circle at `point`.
    bool contains(const DuelV2Match& match, const TrainingAttack& field, Vec2 point) const;

  private:
    const DuelTechniqueData* _technique(const DuelV2Match& match, std::string_view key) const;
    bool _skipped(const DuelV2Match& match, const std::string& key, double health_ratio) const;
    TrainingAttack _record(DuelV2Match& match, const std::string& key, const DuelTechniqueData& technique,
                           TrainingShape shape, Vec2 at, Vec2 direction);
    // The field a cast of this shape lays, where its wind-up began; also the wind-up's threat probe.
    TrainingAttack _laid_field(const DuelV2Match& match, const std::string& key,
                               const DuelTechniqueData& technique, TrainingShape shape) const;
    void _place_field(DuelV2Match& match, const std::string& key, const DuelTechniqueData& technique,
                      TrainingShape shape);
    void _hit(DuelV2Match& match, const TrainingAttack& attack, bool continuous);
    void _tick_attacks(DuelV2Match& match, double dt);
    void _tick_fields(DuelV2Match& match, double dt);
    // The field a wind-up will place, for the threat scan.
    std::optional<TrainingAttack> _windup_probe(const DuelV2Match& match) const;
    void _clear_play();
};

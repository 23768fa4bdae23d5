// One projectile in flight: who fired it, where it is going and what its hit
// carries. The technique duel's extra keys are optional and absent in the
// base match.
#pragma once

#include <optional>
#include <string>

#include "core/Vec2.h"

struct DuelProjectile {
    int id = 0;        // from the match's event serial
    std::string kind;  // "dismantle", "fire", "red", "purple", ...; the damage kind of its hit
    int owner = 0;
    Vec2 pos;
    Vec2 dir{1.0, 0.0};  // unit direction of flight
    double speed = 0.0;
    double radius = 0.0;
    double life = 2.0;  // seconds; removed at 0
    double damage = 0.0;
    double knockback = 0.0;
    std::optional<std::string> evade_id;  // given by the evasion model when first named

    // Keys of the technique duel.
    std::optional<std::string> key;  // the technique it stands for, when it differs from `kind`
    std::optional<bool> domain_guided;
    std::optional<double> damage_scale;
    std::optional<bool> clashable;
    std::optional<double> clash_power;
    std::optional<double> burn_radius;
    std::optional<double> burn_duration;
    std::optional<Vec2> launch_pos;
    std::optional<double> max_distance;
    std::optional<Vec2> endpoint;
    std::optional<Vec2> previous;
    std::optional<double> chant_power;
    std::optional<double> chant_range;
    std::optional<double> fusion_range;
    std::optional<bool> purple_cast;
    std::optional<double> blast_radius;
};

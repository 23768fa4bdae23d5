// What a training enemy's shaped skill does when it is released: one of four
// moving attacks, one of six placed fields, or the shield. An enemy file maps
// its skill keys to these words under the passive table "shapes"; the shape,
// not the key, decides the skill's rules. A closed set with its one table of words.
#pragma once

#include <optional>
#include <string_view>

#include "core/WordTable.h"

enum class TrainingShape {
    projectile,
    fan,
    burst,
    rush,
    line,
    target,
    circle,
    safe_area,
    vortex,
    fire,
    shield
};

inline constexpr WordTable<TrainingShape, 11> TRAINING_SHAPE_WORDS{{{
    {TrainingShape::projectile, "projectile"},
    {TrainingShape::fan, "fan"},
    {TrainingShape::burst, "burst"},
    {TrainingShape::rush, "rush"},
    {TrainingShape::line, "line"},
    {TrainingShape::target, "target"},
    {TrainingShape::circle, "circle"},
    {TrainingShape::safe_area, "safe_area"},
    {TrainingShape::vortex, "vortex"},
    {TrainingShape::fire, "fire"},
    {TrainingShape::shield, "shield"},
}}};

constexpr std::string_view training_shape_word(TrainingShape value) {
    return TRAINING_SHAPE_WORDS.word(value);
}

// None for a word that names no value.
constexpr std::optional<TrainingShape> training_shape_named(std::string_view word) {
    return TRAINING_SHAPE_WORDS.named(word);
}

// Shapes released as attacks that travel until they hit or spend their range.
constexpr bool is_moving_shape(TrainingShape shape) {
    return shape == TrainingShape::projectile || shape == TrainingShape::fan ||
           shape == TrainingShape::burst || shape == TrainingShape::rush;
}

// Shapes released as a field placed on the ground.
constexpr bool is_field_shape(TrainingShape shape) {
    return !is_moving_shape(shape) && shape != TrainingShape::shield;
}

// Field shapes laid at the cast target; the others lie where the caster stood.
constexpr bool placed_at_target(TrainingShape shape) {
    return shape == TrainingShape::target || shape == TrainingShape::safe_area ||
           shape == TrainingShape::vortex || shape == TrainingShape::fire;
}

/*
 * Copies what the effect drawings need out of a live fighter into a pose of its own, so a pose
 * already taken keeps its values when the fighter changes afterwards.
 */
#include "duel/DuelFighterPose.h"

#include "duel/DuelFighter.h"

DuelFighterPose DuelFighterPose::of(const DuelFighter& fighter) {
    DuelFighterPose pose;
    pose.pos = fighter.pos;
    pose.radius = fighter.definition.radius;
    pose.cast_origin = fighter.cast_origin;
    pose.cast_direction = fighter.cast_direction;
    pose.cast_kind = fighter.cast_kind;
    pose.cast_left = fighter.cast_left;
    pose.line_locked = fighter.line_locked;
    pose.domain = fighter.domain;
    pose.amplification = fighter.amplification;
    pose.amplification_switch = fighter.amplification_switch;
    pose.heal_left = fighter.heal_left;
    return pose;
}

#include "fighters/morrak/MorrakModule.h"

#include <algorithm>
#include <cmath>

#include "duel/DuelMath.h"
#include "duel/v2/DuelV2Match.h"

namespace {

using duel_math::non_negative;
using duel_math::segment_point_distance;

double knockback_of(const DuelV2Match& match, int side, const char* key) {
    const DuelTechniqueData* technique = match.skill_data(side, key);
    return technique ? non_negative(technique->knockback) : 0.0;
}

}  // namespace

bool MorrakModule::release(DuelV2Match& match, int side, const std::string& key) {
    if (!match.is_morrak(side)) {
        return false;
    }
    if (key == "dismantle") {
        _release_dismantle(match, side);
    } else if (key == "cleave") {
        _release_cleave(match, side);
    } else if (key == "world") {
        _release_world(match, side);
    } else if (key == "super") {
        match.launch_fire(side);
    } else {
        return false;
    }
    return true;
}

void MorrakModule::_release_dismantle(DuelV2Match& match, int side) {
    if (!match.shrine_sure_hit_active(side)) {
        _take_slash_recovery(match, side);
        match.launch_dismantle(side);
        return;
    }
    const DuelFighter& f = match.fighters[side];
    const Vec2 enemy = match.fighters[1 - side].pos;
    if (DuelEffect* cut = match.fx("world_cut", enemy, side, CUT_LIFE, "必中 · 解", CUT_RADIUS, f.pos)) {
        cut->attack = "dismantle";
    }
    match.damage(side, "dismantle", match.technique_amount(side, "dismantle"),
                 knockback_of(match, side, "dismantle"));
}

void MorrakModule::_take_slash_recovery(DuelV2Match& match, int side) {
    if (side == match.player_index || match.difficulty <= 0) {
        return;
    }
    const std::optional<double> recovery = match.difficulty_profile().slash_recovery;
    if (!recovery) {
        return;
    }
    double seconds = non_negative(*recovery);
    if (match.technique_tuning_enabled()) {
        const auto tuned = match.technique_tuning[side].find("dismantle");
        if (tuned != match.technique_tuning[side].end()) {
            seconds *= tuned->second.timing_factor();
        }
    }
    DuelFighter& f = match.fighters[side];
    f.slash_recovery_left = seconds;
    f.busy = std::max(f.busy, seconds);
    f.cancel_defense();
}

void MorrakModule::_release_cleave(DuelV2Match& match, int side) {
    const DuelFighter& f = match.fighters[side];
    const Vec2 enemy = match.fighters[1 - side].pos;
    const bool sure = match.shrine_sure_hit_active(side);
    if (!sure) {
        const DuelTechniqueData* cleave = match.skill_data(side, "cleave");
        const Vec2 offset = enemy - f.pos;
        const double distance = offset.length();
        const bool in_reach = distance <= (cleave ? non_negative(cleave->cast_range) : 0.0);
        // An enemy standing on the caster is in front of it whichever way it faces.
        const bool in_front =
            distance <= 0.0 || f.cast_direction.dot(offset / distance) >= CLEAVE_MIN_ALIGNMENT;
        if (!in_reach || !in_front) {
            return;  // the enemy stepped out of reach or behind: the cut meets nothing
        }
    }
    match.fx("world_cut", enemy, side, CUT_LIFE, sure ? "必中 · 捌" : "捌", CUT_RADIUS);
    match.damage(side, "cleave", match.technique_amount(side, "cleave"), knockback_of(match, side, "cleave"));
}

void MorrakModule::_release_world(DuelV2Match& match, int side) {
    match.world_first_pending = false;
    const DuelFighter& f = match.fighters[side];
    const DuelTechniqueData* world = match.skill_data(side, "world");
    const double length = world ? non_negative(world->cast_range) : 0.0;
    const double half_width = world ? non_negative(world->hit_radius) : 0.0;
    const Vec2 start = f.cast_origin;
    const Vec2 finish = start + f.cast_direction * length;
    if (DuelEffect* cut = match.fx("world_cut", start, side, WORLD_CUT_LIFE, "空间斩", half_width, finish)) {
        cut->attack = "world";
    }
    const DuelFighter& enemy = match.fighters[1 - side];
    if (segment_point_distance(start, finish, enemy.pos) <= half_width + enemy.definition.radius) {
        match.damage(side, "world", match.technique_amount(side, "world"),
                     knockback_of(match, side, "world"));
    }
}

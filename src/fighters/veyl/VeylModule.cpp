#include "fighters/veyl/VeylModule.h"

#include <algorithm>
#include <cmath>

#include "duel/v2/DuelV2Match.h"
#include "fighters/veyl/VeylChant.h"

bool VeylModule::release(DuelV2Match& match, int side, const std::string& key) {
    if (!match.is_veyl(side)) {
        return false;
    }
    const DuelFighter& f = match.fighters[side];
    const bool chanted = empowered(f, key);
    const double power = chanted ? VeylChant::POWER : 1.0;
    const double range = chanted ? VeylChant::RANGE : 1.0;
    if (key == "blue") {
        _release_blue(match, side, power, range);
        return true;
    }
    if (key == "red") {
        match.launch_red_orb(side, match._veyl_spell_damage("red", side) * power, power, range);
        return true;
    }
    if (key == "super") {
        match._unlimited_blast(f.pos, side, 1.0, 1.0);
        return true;
    }
    if (key == "purple_instant" || key == "purple_chant") {
        launch_purple(match, side, key);
        return true;
    }
    return false;
}

void VeylModule::_release_blue(DuelV2Match& match, int side, double power, double range) {
    const DuelFighter& f = match.fighters[side];
    const DuelTechniqueData* blue = match.skill_data(side, "blue");
    const double reach = blue ? std::max(0.0, blue->cast_range) : 0.0;
    // Under its own sure hit the orb goes for the enemy and keeps after it.
    const bool guided = match.domain_sure_hit_active(side);
    const Vec2 target = guided ? f.cast_target : f.pos + f.cast_direction * reach;
    match.launch_blue_flight(side, target, guided, power, range);
    match.fx("release", f.pos, side, RELEASE_LIFE, "", RELEASE_RADIUS);
}

DuelProjectile* VeylModule::launch_purple(DuelV2Match& match, int side, const std::string& key) {
    const bool cut_short = key == "purple_chant" && !empowered(match.fighters[side], key);
    return match.launch_purple(side, cut_short ? "purple_instant" : key);
}

bool VeylModule::empowered(const DuelFighter& fighter, const std::string& key) {
    return fighter.spell_chant && fighter.spell_chant->empowered && fighter.spell_chant->key == key;
}

bool VeylModule::purple_contact(DuelV2Match& match, DuelProjectile& purple, Vec2 previous) {
    if (purple.owner != 0 && purple.owner != 1) {
        return false;
    }
    const double contact =
        std::min(match.projectile_block_time(purple, previous, 1 - purple.owner),
                 match.extra_target_contact(purple.owner, previous, purple.pos, purple.radius));
    const bool met = std::isfinite(contact);
    const bool arrived =
        purple.endpoint && purple.pos.distance_to(*purple.endpoint) <= DuelV2Match::ARRIVAL_DISTANCE;
    if (!met && !arrived && purple.life > LIFE_EPSILON) {
        return false;
    }
    const Vec2 center = met ? previous.lerp(purple.pos, std::clamp(contact, 0.0, 1.0)) : purple.pos;
    DuelProjectile spent = purple;  // `purple` lives in the list it is about to leave
    std::erase_if(match.projectiles, [&](const DuelProjectile& p) { return p.id == spent.id; });
    _burst_purple(match, spent, center);
    return true;
}

void VeylModule::_burst_purple(DuelV2Match& match, const DuelProjectile& purple, Vec2 center) {
    const int owner = purple.owner;
    const double radius = std::max(0.0, purple.blast_radius.value_or(0.0));
    match.fx("purple", center, owner, BURST_LIFE, "", radius);
    match.area_hits_extra(owner, "purple", center, radius, purple.damage, purple.knockback);
    if (match.ended) {
        return;
    }
    const DuelFighter& enemy = match.fighters[1 - owner];
    if (enemy.pos.distance_to(center) <= radius + enemy.definition.radius) {
        DuelProjectile named = purple;
        DamageExtras extra;
        extra.knockback_origin = center;
        extra.evade_id = match.evasion.token(named);
        extra.damage_scale = purple.damage_scale.value_or(1.0);
        match.damage(owner, "purple", purple.damage, purple.knockback, extra);
        if (match.ended) {
            return;
        }
    }
    if (owner == 0 && match.quorvath_alive() &&
        match.quorvath->pos.distance_to(center) <= radius + match.settings().quorvath_radius) {
        match.hurt_quorvath(purple.damage, "purple");
    }
}

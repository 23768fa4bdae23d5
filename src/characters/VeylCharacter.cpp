/*
 * Turns a released spell key into the match call that launches it. release checks that the side is
 * Veyl, asks empowered whether the fighter's chant belongs to this very key, derives the power and
 * range factors from that, and branches on the key. Blue and purple go through helpers that first
 * settle the target or the variant.
 */
#include "characters/VeylCharacter.h"

#include <algorithm>

#include "duel/v2/DuelV2Match.h"

bool VeylCharacter::release(DuelV2Match& match, int side, const std::string& key) {
    if (!match.is_veyl(side)) {
        return false;
    }
    const DuelFighter& f = match.fighters[side];
    const bool chanted = empowered(f, key);
    const double power = chanted ? CHANT_POWER : 1.0;
    const double range = chanted ? CHANT_RANGE : 1.0;
    if (key == "blue") {
        _release_blue(match, side, power, range);
        return true;
    }
    if (key == "red") {
        match.launch_red_orb(side, match._veyl_spell_damage("red", side) * power, power, range);
        return true;
    }
    // The chant factors are not applied here: both arguments are a fixed 1.0.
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

void VeylCharacter::_release_blue(DuelV2Match& match, int side, double power, double range) {
    const DuelFighter& f = match.fighters[side];
    const DuelTechniqueData* blue = match.skill_data(side, "blue");
    // Missing blue data or a negative cast_range gives reach 0, so an unguided orb is aimed at the
    // fighter's own position.
    const double reach = blue ? std::max(0.0, blue->cast_range) : 0.0;
    // Under its own sure hit the orb goes for the enemy and keeps after it.
    const bool guided = match.domain_sure_hit_active(side);
    const Vec2 target = guided ? f.cast_target : f.pos + f.cast_direction * reach;
    match.launch_blue_flight(side, target, guided, power, range);
    match.fx("release", f.pos, side, RELEASE_LIFE, "", RELEASE_RADIUS);
}

DuelProjectile* VeylCharacter::launch_purple(DuelV2Match& match, int side, const std::string& key) {
    // A purple_chant whose chant is not empowered goes out as purple_instant; any other key passes
    // through unchanged.
    const bool cut_short = key == "purple_chant" && !empowered(match.fighters[side], key);
    return match.launch_purple(side, cut_short ? "purple_instant" : key);
}

bool VeylCharacter::empowered(const DuelFighter& fighter, const std::string& key) {
    // The key must match as well, so a chant for red lends nothing to blue.
    return fighter.spell_chant && fighter.spell_chant->empowered && fighter.spell_chant->key == key;
}

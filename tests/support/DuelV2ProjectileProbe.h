// A technique-duel match for projectile tests: the casting probe's fixture
// fighters standing far apart, with the projectile step's parts opened up
// and helpers that fire shots, lay blue fields and set a summon down.
#pragma once

#include <string>
#include <vector>

#include "support/DuelV2CastProbe.h"

class DuelV2ProjectileProbe : public DuelV2CastProbe {
  public:
    using DuelV2Match::_clash_projectiles;
    using DuelV2Match::_projectile;
    using DuelV2Match::_tick_projectiles;

    explicit DuelV2ProjectileProbe(const CombatantDefinition& side0 = veyl(),
                                   const CombatantDefinition& side1 = morrak())
        : DuelV2CastProbe(side0, side1) {
        start();
        place(Vec2{400.0, 400.0}, Vec2{2000.0, 400.0});
    }

    // The first fixed fighter's stand-in with its barrier (free to hold).
    static CombatantDefinition veyl_with_barrier() { return FighterFixture::from(veyl()).barrier().build(); }

    DuelTechniqueData& technique_of(int side, const std::string& key) {
        return *fighters[side].definition.get_technique(key);
    }

    // Faces the fighter along `direction` at `from`, as a cast would leave it.
    void aim(int side, Vec2 from, Vec2 direction) {
        DuelFighter& f = fighters[side];
        f.pos = from;
        f.cast_origin = from;
        f.cast_direction = direction.normalized();
        f.cast_target = from + direction.normalized() * 1000.0;
    }

    // A bare record without technique numbers, put straight into the list.
    DuelProjectile& put_shot(int owner, Vec2 pos, Vec2 dir, double speed = 1200.0, double radius = 30.0,
                             const std::string& kind = "mystery") {
        DuelProjectile p;
        p.id = next_serial();
        p.kind = kind;
        p.owner = owner;
        p.pos = pos;
        p.dir = dir.normalized();
        p.speed = speed;
        p.radius = radius;
        p.life = 2.0;
        p.damage = 100.0;
        p.damage_scale = 1.0;
        projectiles.push_back(p);
        return projectiles.back();
    }

    // A live blue field of the owner's, as a landed blue flight leaves it.
    void blue_field(int owner, Vec2 at, double chant_power = 1.0, double radius = 150.0) {
        DuelField field;
        field.kind = "blue";
        field.owner = owner;
        field.pos = at;
        field.radius = radius;
        field.life = 1.6;
        field.chant_power = chant_power;
        fields.push_back(field);
    }

    const DuelProjectile* find(int id) const {
        for (const DuelProjectile& p : projectiles) {
            if (p.id == id) {
                return &p;
            }
        }
        return nullptr;
    }

    double hp(int side) const { return fighters[side].health.current_hp; }
};

// The arena fixture roster with a shikigami summoner whose numbers are
// round and known, for the tests of its module, its units and its AI: every
// passive parameter set, and each shikigami with its own reach, width,
// speed and power.
//
//   ArenaMatchProbe match(ShikigamiFixture::table());
#pragma once

#include <memory>
#include <string>

#include "arena/ArenaMatch.h"
#include "data/DuelDomainData.h"
#include "fighters/FighterRoster.h"
#include "support/ArenaFixture.h"
#include "support/FighterFixture.h"

// Builds a summoner with FighterFixture and puts it into a copy of the ArenaFixture roster.
// table() is what a match takes: it calls summoner(), which sets the attributes and passives and
// then stores one technique per shikigami made by shikigami(). The other fighters stay as
// ArenaFixture defines them.
class ShikigamiFixture {
  public:
    // summoner() uses this same constant, so expected damage written in terms of it follows when
    // it changes.
    static constexpr double ATTACK = 60.0;

    static DuelTechniqueData shikigami(const std::string& key, double reach, double speed, double width,
                                       double power, double windup = 0.1) {
        // Each shikigami starts with energy cost 10, recovery 0.1 and cooldown 1.0. Reach, speed,
        // width and power are all doubles, so swapped arguments still compile.
        DuelTechniqueData t = FighterFixture::technique_data(key, 10.0, windup, 0.1, 1.0, power);
        t.cast_range = reach;
        t.projectile_speed = speed;
        t.hit_radius = width;
        return t;
    }

    static CombatantDefinition summoner() {
        // Takes the roster's own id, the same one table() uses to find the slot to replace.
        FighterFixture fixture(std::string(FighterRoster::ILVANE_ID));
        fixture.attributes(4000.0, ATTACK, 200.0, 300.0).radius(60.0).punch();
        const struct {
            const char* name;
            double value;
        } passives[] = {
            {"dog_health", 300.0},
            {"dog_bite_power", 0.5},
            {"dog_bite_interval", 0.8},
            {"dog_detect_range", 1000.0},
            {"dog_speed", 500.0},
            {"domain_dog_scale", 2.0},
            {"toad_pull", 400.0},
            {"toad_vulnerability_seconds", 3.0},
            {"toad_vulnerability", 0.25},
            {"domain_toad_range_bonus", 300.0},
            {"domain_toad_width", 2.0},
            {"serpent_bind", 1.5},
            {"nue_stun", 0.4},
            {"nue_domain_echo", 0.5},
            {"domain_serpent_scale", 1.5},
            {"elephant_push", 300.0},
            {"domain_elephant_scale", 1.5},
            {"domain_rabbit_invulnerability", 2.5},
            {"ritual_health", 1000.0},
            {"ritual_damage", 50.0},
        };
        for (const auto& p : passives) {
            fixture.passive(p.name, p.value);
        }
        DuelTechniqueData dog = shikigami("dog", 300.0, 1200.0, 70.0, 1.0);
        dog.duration = 10.0;
        DuelTechniqueData rabbits = shikigami("rabbits", 400.0, 2000.0, 120.0, 0.0);
        rabbits.duration = 1.0;
        // Does not fly (speed 0) and winds up for 0.5 instead of 0.1; its cost is then raised from
        // 10 to 50.
        DuelTechniqueData ritual = shikigami("ritual", 220.0, 0.0, 200.0, 0.0, 0.5);
        ritual.energy_cost = 50.0;
        // Techniques are stored as copies, so the durations and the ritual's cost must be set
        // before this point.
        fixture.technique(dog)
            .technique(shikigami("nue", 1000.0, 2400.0, 50.0, 1.5))
            .technique(shikigami("toad", 800.0, 2400.0, 50.0, 1.0))
            .technique(shikigami("serpent", 800.0, 2400.0, 60.0, 1.2))
            .technique(shikigami("elephant", 800.0, 2400.0, 100.0, 2.0))
            .technique(rabbits)
            .technique(ritual)
            .domain(8.0, 4.0, 30.0);
        return fixture.build();
    }

    static std::shared_ptr<const ArenaMatch::Definitions> table() {
        // Copies the table first, so the replacement below does not reach the one ArenaFixture
        // handed out.
        auto made = std::make_shared<ArenaMatch::Definitions>(*ArenaFixture::table());
        (*made)[static_cast<size_t>(FighterRoster::find(FighterRoster::ILVANE_ID)->index)] =
            std::make_shared<const CombatantDefinition>(summoner());
        return made;
    }
};

// A fighter's rules as the match sees them: one module per family of roster
// fighters, owned by the match, made anew at every reset and copied module by
// module with the match. The match asks its modules at fixed points of its
// step; every question has a neutral answer here, so a module answers only
// what its fighters change, and a match without its fighters is unchanged by
// it. A module finds its sides by identity (`serves`) at every call and acts
// only for its own fighters, including what they do to their opponents.
// Sub-modules (the specialists and their companions) are reached through the
// module that owns them and never called twice.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.h"
#include "duel/EvasionThreat.h"
#include "fighters/FighterFamily.h"

class AiCombatBrain;
class DuelMatch;
class DuelV2Match;
struct ArenaUnit;
struct DuelProjectile;

class FighterModule {
  public:
    virtual ~FighterModule() = default;

    // A deep copy: a copied match shares nothing with the one it came from.
    virtual std::unique_ptr<FighterModule> clone() const = 0;
    virtual FighterFamily family() const = 0;
    // Whether a fighter of this definition id is one of this module's; by
    // default the roster family of the id decides.
    virtual bool supports(std::string_view id) const;
    // Whether the fighter now on the side is one of this module's.
    bool serves(const DuelMatch& match, int side) const;

    // --- the arena's contract; the arena match makes these calls ---
    // After every reset, for the module's own set-up (initial blood, the prequel guardian).
    virtual void on_reset(DuelV2Match& /*match*/) {}
    // The side's own keys in button order; they go through the module's permission and release.
    virtual std::vector<std::string> keys(const DuelV2Match& /*match*/, int /*side*/) const { return {}; }
    virtual bool permitted(const DuelV2Match& /*match*/, int /*side*/, std::string_view /*key*/) const {
        return true;
    }
    // Whether the key is a plain physical action, allowed while techniques are suppressed.
    virtual bool physical_action(const DuelV2Match& /*match*/, int /*side*/, std::string_view /*key*/) const {
        return true;
    }
    // Stops a running toggle of the key; answers whether one was stopped.
    virtual bool stop_toggle(DuelV2Match& /*match*/, int /*side*/, std::string_view /*key*/) { return false; }
    // After a module cast is paid and its cooldown set.
    virtual void on_cast(DuelV2Match& /*match*/, int /*side*/, std::string_view /*key*/) {}
    virtual void punch_started(DuelV2Match& /*match*/, int /*side*/) {}
    // Whether the side's punches are armed (weapon effects instead of fists).
    virtual bool armed_attack(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // Turns a finished wind-up of the key into what it makes; answers whether
    // it handled the key. The match releases every key no module handles.
    virtual bool release(DuelV2Match& /*match*/, int /*side*/, const std::string& /*key*/) { return false; }
    // Whether the release struck one of the enemy's units first.
    virtual bool cast_hits_units(DuelV2Match& /*match*/, int /*side*/, std::string_view /*key*/) {
        return false;
    }
    // Every step, after the technique duel's own.
    virtual void tick(DuelV2Match& /*match*/, double /*dt*/) {}
    virtual double speed_multiplier(const DuelV2Match& /*match*/, int /*side*/) const { return 1.0; }
    // Whether something of the module's stops a hit of `owner` travelling from origin to end.
    virtual bool blocks(const DuelV2Match& /*match*/, int /*owner*/, Vec2 /*origin*/, Vec2 /*end*/,
                        double /*radius*/, double /*amount*/) const {
        return false;
    }
    // Whether a stance of the victim's catches the attacker's hit.
    virtual bool block_damage(DuelV2Match& /*match*/, int /*attacker*/, std::string_view /*kind*/,
                              Vec2 /*origin*/) {
        return false;
    }
    virtual double incoming_damage(DuelV2Match& /*match*/, int /*attacker*/, std::string_view /*kind*/,
                                   double amount) {
        return amount;
    }
    // How much of a hit on the victim reaches its health when the module
    // stands between them (a guardian); nothing when it does not.
    virtual std::optional<double> receive(DuelV2Match& /*match*/, int /*victim*/, double /*amount*/) {
        return std::nullopt;
    }
    virtual void on_damage(DuelV2Match& /*match*/, int /*attacker*/, std::string_view /*kind*/,
                           double /*dealt*/) {}
    // Whether one of the module's units took the projectile.
    virtual bool projectile_hit(DuelV2Match& /*match*/, DuelProjectile& /*projectile*/, Vec2 /*previous*/) {
        return false;
    }
    virtual void open(DuelV2Match& /*match*/, int /*side*/) {}
    virtual void interrupted(DuelV2Match& /*match*/, int /*side*/) {}
    virtual void open_domain(DuelV2Match& /*match*/, int /*side*/) {}
    virtual std::vector<EvasionThreat> threats(DuelV2Match& /*match*/, int /*side*/) { return {}; }
    // The module's units that the side may hit.
    virtual std::vector<ArenaUnit*> targets(DuelV2Match& /*match*/, int /*side*/) { return {}; }
    virtual void hurt_unit(DuelV2Match& /*match*/, ArenaUnit& /*unit*/, int /*owner*/,
                           std::string_view /*kind*/, double /*amount*/, double /*push*/, Vec2 /*origin*/) {}
    // A fallen fighter of the module comes back; answers whether it did.
    virtual bool revive_core(DuelV2Match& /*match*/, int /*side*/) { return false; }
    // The module's own AI turn for the side; answers whether it decided.
    virtual bool ai(DuelV2Match& /*match*/, int /*side*/, AiCombatBrain& /*brain*/) { return false; }
};

// The name the fixed fighters' technique modules had.
using DuelCharacter = FighterModule;

// What the technique-duel view reads of a match beyond the base view's
// source (which the match offers beside this one): the winner, the pad's aim
// preview, the void lock, each side's dash and simple domain, the first fixed
// fighter's blue flights and fusion pulls, the evasion model's flash and
// threats, a projectile's velocity this step, and the summoned combatant with
// its adaptation wheel. Only the technique-duel match implements it; every
// answer is a reading, none changes the match.
#pragma once

#include <optional>
#include <vector>

#include "core/Vec2.h"
#include "duel/DuelProjectile.h"
#include "duel/v2/AimPreview.h"
#include "duel/v2/BlueFlight.h"
#include "duel/v2/DashState.h"
#include "duel/v2/FusionPull.h"
#include "fighters/quorvath/SummonRecord.h"

class DuelV2ViewSource {
  public:
    virtual ~DuelV2ViewSource() = default;

    // The adaptation wheel of the second fixed fighter's side and how far the
    // summon has come in modelling the space slash.
    struct Wheel {
        bool active = false;      // shown once its summoner has lost enough health
        double adaptation = 0.0;  // seconds of turning done
        double duration = 1.0;    // seconds to fill it
        bool started = false;     // a technique has touched it
        bool paused = false;      // the summoner's amplification holds it
        double world_progress = 0.0;
        double model_duration = 1.0;
        bool world_learned = false;
    };

    // The side that won once the match has ended; -1 while it runs and when nobody won.
    virtual int view_winner() const = 0;
    // Empty while nothing is aimed.
    virtual const std::optional<AimPreview>& view_aim_preview() const = 0;
    virtual bool view_void_locked(int side) const = 0;
    virtual const DashState& view_dash(int side) const = 0;
    virtual bool view_simple_domain(int side) const = 0;
    virtual const std::vector<BlueFlight>& view_blue_flights() const = 0;
    virtual const std::vector<FusionPull>& view_fusion_pulls() const = 0;
    // The radius of the blue fields the side opens.
    virtual double view_fusion_radius(int side) const = 0;
    virtual Vec2 view_projectile_velocity(const DuelProjectile& p) const = 0;

    // Seconds left of the side's evade flash, and whether something it could evade comes at it now.
    virtual double view_evasion_flash(int side) const = 0;
    virtual bool view_threatened(int side) const = 0;

    // The summoned combatant: none until it enters, at 0 hit points once defeated.
    virtual const std::optional<SummonRecord>& view_summon() const = 0;
    virtual bool view_summon_used() const = 0;
    // The share of its summoner's health below which it enters, 0..1.
    virtual double view_summon_threshold() const = 0;
    virtual double view_summon_max_hp() const = 0;
    // Whether its current attack covers the circle.
    virtual bool view_summon_attack_hits(Vec2 point, double radius) const = 0;
    virtual Wheel view_wheel() const = 0;
};

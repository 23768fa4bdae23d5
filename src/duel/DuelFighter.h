// The runtime state of one fighter in a match: its own copy of its
// definition, position and motion, health, energy, timers, cast state, the
// one queued cast, guard, the black-flash chain and healing. The match builds
// two at every reset and every part of the duel reads and writes the fields
// directly. Times are seconds of game time unless marked real time.
#pragma once

#include <optional>
#include <string>

#include "combat/HealthComponent.h"
#include "core/Vec2.h"
#include "data/CombatantDefinition.h"
#include "duel/BufferedCast.h"
#include "duel/SpellChant.h"

class FighterModule;

class DuelFighter {
  public:
    CombatantDefinition definition;  // a deep copy; per-match tuning changes only this
    // The module of the fighter's family in its match's list, which owns it;
    // null outside a match and for a fighter without a module.
    FighterModule* character = nullptr;
    HealthComponent health;

    Vec2 pos;
    Vec2 velocity;  // knockback and pulls, units per second
    Vec2 move;      // input direction, length at most 1
    double max_energy = 100.0;
    double energy = 100.0;

    bool guard = false;
    bool defense_held = false;
    double defense_hold_time = 0.0;
    double busy = 0.0;
    double stun = 0.0;
    double slash_recovery_left = 0.0;
    double burnout = 0.0;
    double domain_lock = 0.0;
    double chant_left = 0.0;  // real time left naming a domain
    double domain = 0.0;      // time left of the own open domain
    std::string domain_kind;  // "void" or "shrine" while a domain is open
    Vec2 domain_center;
    double domain_opened = 0.0;  // game time the domain opened
    double domain_tick = 0.0;

    std::string cast_kind;  // "" when nothing winds up
    int cast_id = 0;
    double cast_left = 0.0;
    Vec2 cast_target;
    Vec2 cast_origin;
    Vec2 cast_direction{1.0, 0.0};
    bool line_locked = false;

    std::optional<BufferedCast> buffered_cast;
    double buffer_left = 0.0;  // real time

    bool punch_held = false;
    bool normal_held = false;  // a technique button is held on the pad
    bool ult_held = false;     // the ultimate button is held on the pad
    double ult_hold = 0.0;     // how long it has been held
    bool punch_flash = false;
    double flash_ready = 0.0;
    bool flash_offer = false;
    int punch_hits = 0;
    double punch_chain_left = 0.0;
    double zone = 0.0;
    int combo = 0;
    double flash_boost = 1.0;
    double flash_boost_left = 0.0;
    double hit_flash = 0.0;
    double last_offensive_hit = -100.0;

    double heal_left = 0.0;
    double heal_cooldown = 0.0;
    double heal_display_time = 0.0;
    double heal_display_amount = 0.0;
    double rct_cost_multiplier = 1.0;

    bool amplification = false;
    double amplification_switch = 0.0;
    bool amplification_target = false;

    bool wall_pending = false;
    int wall_owner = -1;
    double wall_time = 0.0;

    std::optional<SpellChant> spell_chant;
    std::string purple_mode = "purple_instant";
    std::string current_punch_style = "plain";
    bool next_red_punch = false;
    bool infinity_recharging = false;
    double barrier_fx_at = -100.0;
    double void_exposure = 0.0;
    bool world_learned = false;

    // A fighter of the class defaults at the origin.
    DuelFighter();
    // Copies the definition deeply, fills energy and health from the
    // definition and stands at the start point.
    DuelFighter(const CombatantDefinition& source, Vec2 start);

    bool alive() const { return health.current_hp > 0.0; }
    bool healing() const { return heal_left > 0.0; }

    // Pays the amount when energy covers it; otherwise changes nothing.
    bool spend(double amount);
    // Gains or losses, kept within 0..max_energy.
    void add_energy(double amount);

    void cancel_defense();
    // Drops the queued cast, movement, defence and every held button.
    void clear_input();

    // Queues a cast for INPUT_BUFFER_SECONDS of real time, replacing any older one.
    void buffer_cast(const std::string& key, std::optional<Vec2> target);
    // The queued cast once the fighter is free, with `dt` of real time passed;
    // nothing while it waits, and it is dropped when the fighter is down,
    // stunned or defending or its time has run out.
    std::optional<BufferedCast> take_buffered_cast(double dt);

    // The fighter's "heal" technique, or null.
    const DuelTechniqueData* heal_technique() const;
    // Factor on the fighter's outgoing damage while it heals.
    double healing_damage_scale() const;
    // One step of the running heal: pays its upkeep (times `discount` and
    // rct_cost_multiplier), restores health and ends the heal when time,
    // energy or missing health runs out. Returns the hit points restored.
    double tick_healing(double dt, double discount);

    void gain_flash_boost();
    void tick_flash_boost(double dt);

  private:
    void _end_heal(double cooldown, double unused_time);
};

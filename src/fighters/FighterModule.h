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

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.h"
#include "duel/EvasionThreat.h"
#include "fighters/CastAim.h"
#include "fighters/DomainLook.h"
#include "fighters/FighterFamily.h"
#include "fighters/LandedHit.h"

class AiCombatBrain;
class DuelMatch;
class DuelTechniqueData;
class DuelV2Match;
struct AiTechniqueChoice;
struct ArenaUnit;
struct DamageExtras;
struct DuelProjectile;

class FighterModule {
  public:
    virtual ~FighterModule() = default;

    // A deep copy: a copied match shares nothing with the one it came from.
    virtual std::unique_ptr<FighterModule> clone() const = 0;
    virtual FighterFamily family() const = 0;
    // What is unsound in the module's own state (a number that is not finite,
    // a list grown past `list_bound`, a gauge outside its range); "" when
    // nothing is. Self-play asks it every frame to judge a fight's health.
    virtual std::string fault(const DuelV2Match& /*match*/, size_t /*list_bound*/) const { return ""; }
    // Whether a fighter of this definition id is one of this module's; by
    // default the roster family of the id decides.
    virtual bool supports(std::string_view id) const;
    // Whether the fighter now on the side is one of this module's.
    bool serves(const DuelMatch& match, int side) const;
    // A tuning number of the side's fighter (its passive parameter); 0 when
    // it has none or the side is not 0 or 1.
    virtual double parameter(const DuelMatch& match, int side, std::string_view key) const;

    // --- the arena's contract; the arena match makes these calls ---
    // After every reset, for the module's own set-up (initial blood, the prequel guardian),
    // before the arena's view states, the AIs and the dice are set.
    virtual void on_reset(DuelV2Match& /*match*/) {}
    // The match has just ended: the side's fighter closes what it keeps open.
    virtual void on_match_end(DuelV2Match& /*match*/, int /*side*/) {}

    // Keys and prices of the side's own fighter.
    // A technique the module keeps for the side instead of its file's (a copied
    // one); null while the copy is missing, nothing for the file's own.
    virtual std::optional<const DuelTechniqueData*> own_technique(const DuelV2Match& /*match*/, int /*side*/,
                                                                  std::string_view /*key*/) const {
        return std::nullopt;
    }
    // The key whose technique the side's key runs under now (a stronger form
    // it turns into); nothing for the key itself.
    virtual std::optional<std::string> remapped_skill(const DuelV2Match& /*match*/, int /*side*/,
                                                      std::string_view /*key*/) const {
        return std::nullopt;
    }
    // The cooldown entry the side's key runs under; by default the one of the key it runs as now.
    virtual std::optional<std::string> cooldown_entry(const DuelV2Match& match, int side,
                                                      std::string_view key) const {
        return remapped_skill(match, side, key);
    }
    // What the side's button of the key costs now when its own rules say so
    // (a switch back that is free); nothing for the common price.
    virtual std::optional<double> cost_override(const DuelV2Match& /*match*/, int /*side*/,
                                                std::string_view /*key*/) const {
        return std::nullopt;
    }
    // Whether the side pays nothing now: no technique, simple domain, guard or dash costs it energy.
    virtual bool waives_costs(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // Whether the fighter fights with weapons: its guard and dash cost
    // nothing, it never finds the black flash, and its hits sound as the
    // weapon while it is armed (`armed_attack`).
    virtual bool weapon_bearer(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // Whether the side's energy stops gathering for now.
    virtual bool halts_energy_regen(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // Whether the side refuses the key for now, whatever else allows it.
    virtual bool refuses_now(const DuelV2Match& /*match*/, int /*side*/, std::string_view /*key*/) const {
        return false;
    }
    // After a cast of the side that the technique duel's rules started.
    virtual void after_common_cast(DuelV2Match& /*match*/, int /*side*/, const std::string& /*key*/) {}

    // Domains, barriers and curses around the side's own fighter.
    // Whether no domain reaches the fighter: no void lock, slow or shrine cut,
    // and it opens no simple domain either.
    virtual bool beyond_domains(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // Whether curses cannot find the fighter now.
    virtual bool hidden_from_curses(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // Whether the side's open domain carries a sure hit.
    virtual bool domain_sure_hit(const DuelV2Match& /*match*/, int /*side*/) const { return true; }
    // Whether the side's domain is incomplete: it raises no barrier to clash
    // with, opens beside an enemy domain and holds that one back, and the
    // arena starts and opens it as a module key of its own.
    virtual bool incomplete_domain(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // Whether the side's domain meets an open shikigami domain head on
    // instead of opening beside it.
    virtual bool meets_domains_head_on(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // Whether the side's drawn weapon nullifies techniques now: it walks
    // through the barrier and its swing cuts shots out of the air.
    virtual bool nullifying_weapon(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // Whether the attacker's hit of the kind cuts through the barrier.
    virtual bool hit_nullifies_barrier(const DuelV2Match& /*match*/, int /*attacker*/,
                                       std::string_view /*kind*/) const {
        return false;
    }

    // The side's punches and hits.
    // How far the side's basic attack reaches now; nothing for the common reach.
    virtual std::optional<double> attack_reach(const DuelV2Match& /*match*/, int /*side*/) const {
        return std::nullopt;
    }
    // A factor on the side's basic attack power (its punch chain's stage, a guardian it lacks).
    virtual double punch_power_factor(const DuelV2Match& /*match*/, int /*side*/) const { return 1.0; }
    // How far the attacker's hit of the kind pushes, from the push it was dealt with.
    virtual double push(const DuelV2Match& /*match*/, int /*attacker*/, std::string_view /*kind*/,
                        double knockback) const {
        return knockback;
    }
    // The side's punch is released: the module shows its own swing, and
    // answers whether that swing replaces the fist's.
    virtual bool swing_punch(DuelV2Match& /*match*/, int /*side*/) { return false; }
    // A hit of the attacker took health: what else the same attack does (a
    // second cut, the blow's own show). `amount` is what the hit was dealt with.
    virtual void follow_up(DuelV2Match& /*match*/, int /*attacker*/, const std::string& /*kind*/,
                           double /*amount*/, const DamageExtras& /*hit*/) {}
    // The factor on how long a missed evasion of the side locks it.
    virtual double evasion_lock_factor(const DuelV2Match& /*match*/, int /*side*/) const { return 1.0; }

    // The side's buttons: the keys in button order, its own keys and the
    // common ones it shows (empty for the arena's own row), and a button's
    // caption when it is not the technique's own name.
    virtual std::vector<std::string> button_keys(const DuelV2Match& /*match*/, int /*side*/) const {
        return {};
    }
    virtual std::optional<std::string> button_caption(const DuelV2Match& /*match*/, int /*side*/,
                                                      std::string_view /*key*/) const {
        return std::nullopt;
    }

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
    // A punch of the side has started: its chain moves on and its wind-up takes the fighter's shape.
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
    // Whether something of the module's stops a hit of `owner` travelling
    // from origin to end; what stops it may be worn down by it.
    virtual bool blocks(DuelV2Match& /*match*/, int /*owner*/, Vec2 /*origin*/, Vec2 /*end*/,
                        double /*radius*/, double /*amount*/) {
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
    // A line that cuts through techniques: the module takes away what `owner`
    // has in flight along it (its strikes, its shots), each one whose centre
    // lies within `width` plus its own radius of the segment.
    virtual void dispel(DuelV2Match& /*match*/, int /*owner*/, Vec2 /*origin*/, Vec2 /*end*/,
                        double /*width*/) {}
    virtual void open(DuelV2Match& /*match*/, int /*side*/) {}
    // The side's domain ends before its module closed it.
    virtual void interrupted(DuelV2Match& /*match*/, int /*side*/) {}
    // The side's domain has just opened in the arena: the module dresses and starts it.
    virtual void open_domain(DuelV2Match& /*match*/, int /*side*/) {}
    virtual std::vector<EvasionThreat> threats(DuelV2Match& /*match*/, int /*side*/) { return {}; }
    // The module's units that the side may hit.
    virtual std::vector<ArenaUnit*> targets(DuelV2Match& /*match*/, int /*side*/) { return {}; }
    virtual void hurt_unit(DuelV2Match& /*match*/, ArenaUnit& /*unit*/, int /*owner*/,
                           std::string_view /*kind*/, double /*amount*/, double /*push*/, Vec2 /*origin*/) {}
    // A fallen fighter of the module comes back; answers whether it did.
    virtual bool revive_core(DuelV2Match& /*match*/, int /*side*/) { return false; }
    // The arena AI's decision for a fighter of the module. It comes after the
    // common domain attempt, the default movement and the back-off after a
    // whiffed punch, unless `ai_plays_whole_turn`; answers whether the module
    // decided (a module that answers false leaves the turn to the common
    // close-combat routine).
    virtual bool ai(DuelV2Match& /*match*/, int /*side*/, AiCombatBrain& /*brain*/) { return false; }
    // Whether the module's AI takes the whole decision itself, before the
    // common domain attempt and movement (when it answers that it decided).
    virtual bool ai_plays_whole_turn(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // Whether the fighter backs off for a moment after a punch that whiffed.
    virtual bool ai_backs_off(const DuelV2Match& /*match*/, int /*side*/) const { return true; }

    // --- the duels' own questions, asked of the module serving a side ---
    // Casting.
    // Whether the side may never cast the key: another fighter's technique.
    virtual bool refuses_key(const DuelMatch& /*match*/, int /*side*/, std::string_view /*key*/) const {
        return false;
    }
    // A key the side may cast whatever the later permission rules say (the summon's call).
    virtual std::optional<bool> grants_key(const DuelV2Match& /*match*/, int /*side*/,
                                           std::string_view /*key*/) const {
        return std::nullopt;
    }
    // A cast of the side the module takes over before the common start: the
    // answer is whether it started; nothing lets the common rules start it.
    virtual std::optional<bool> intercept_cast(DuelV2Match& /*match*/, int /*side*/,
                                               const std::string& /*key*/) {
        return std::nullopt;
    }
    // Whether the side's fighter switches amplification on and off.
    virtual bool amplifies(const DuelMatch& /*match*/, int /*side*/) const { return false; }
    // Whether the side's shots leave from where its wind-up began.
    virtual bool shoots_from_windup_start(const DuelMatch& /*match*/, int /*side*/) const { return false; }
    // The record key a finished wind-up of the key counts under, when not the key itself.
    virtual std::optional<std::string> recorded_release(const DuelMatch& /*match*/, int /*side*/,
                                                        std::string_view /*key*/) const {
        return std::nullopt;
    }
    // Whether the side walks on while it winds up the key; a super roots everyone else.
    virtual bool moves_while_winding(const DuelMatch& /*match*/, int /*side*/,
                                     std::string_view /*key*/) const {
        return false;
    }
    // The base duel's target of a cast the side starts; nothing for the opponent.
    virtual std::optional<Vec2> base_cast_target(const DuelMatch& /*match*/, int /*side*/,
                                                 std::string_view /*key*/) const {
        return std::nullopt;
    }
    // The effect a super of the side shows while it winds up; nothing for the common one.
    virtual std::optional<std::string> super_charge_effect(const DuelMatch& /*match*/, int /*side*/) const {
        return std::nullopt;
    }
    // Whether the side's discount applies to the base duel's price of the key,
    // and to every technique price in the technique duel.
    virtual bool discounts_base_cost(const DuelMatch& /*match*/, int /*side*/,
                                     std::string_view /*key*/) const {
        return false;
    }
    virtual bool discounts_technique_cost(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // How the side's cast of the key is aimed; nothing for at the aimed point.
    virtual std::optional<CastAim> aim_of(const DuelV2Match& /*match*/, int /*side*/,
                                          std::string_view /*key*/) const {
        return std::nullopt;
    }
    // After a cast of the side has started: paid, aimed and its busy time set.
    virtual void after_cast_start(DuelV2Match& /*match*/, int /*side*/, const std::string& /*key*/) {}
    // A punch of the side has started; what it added has ids above `serial_before`.
    virtual void on_punch_start(DuelV2Match& /*match*/, int /*side*/, int /*serial_before*/) {}
    // Whether the side's domain sure hit turns the key on the enemy at its release.
    virtual bool reaims_under_sure_hit(const DuelV2Match& /*match*/, int /*side*/,
                                       std::string_view /*key*/) const {
        return false;
    }
    // After the base release (the punch and the heal) of the side's key.
    virtual void after_base_release(DuelV2Match& /*match*/, int /*side*/, const std::string& /*key*/,
                                    int /*serial_before*/) {}
    // One step of a shot of the module's own fighter: whether its own rule
    // used it up; nothing when the common rules go on with it.
    virtual std::optional<bool> shot_contact(DuelV2Match& /*match*/, DuelProjectile& /*shot*/,
                                             Vec2 /*previous*/) {
        return std::nullopt;
    }

    // Movement and the step.
    // Share of speed the owner takes from its enemy, and the side loses by itself, 0..1.
    virtual double enemy_slow(const DuelV2Match& /*match*/, int /*owner*/) const { return 0.0; }
    virtual double self_slow(const DuelV2Match& /*match*/, int /*side*/) const { return 0.0; }
    // The base duel's slow of the side; nothing for none.
    virtual std::optional<double> base_movement_slow(const DuelMatch& /*match*/, int /*side*/) const {
        return std::nullopt;
    }
    // The fastest the match may run while the module's fighters do what they do, 0..1.
    virtual double time_scale_cap(const DuelV2Match& /*match*/) const { return 1.0; }
    // The side's fighter step: before the base step (after a void lock has
    // frozen it) and after it (before the guard drains).
    virtual void before_fighter_step(DuelV2Match& /*match*/, int /*side*/, double /*dt*/) {}
    virtual void after_fighter_step(DuelV2Match& /*match*/, int /*side*/, double /*dt*/,
                                    bool /*burnt_out_before*/) {}
    // After the fields' step, every step.
    virtual void after_fields(DuelMatch& /*match*/, double /*dt*/) {}

    // Damage.
    // Factor on the side's outgoing damage of the kind.
    virtual double outgoing_factor(const DuelMatch& /*match*/, int /*side*/,
                                   std::string_view /*kind*/) const {
        return 1.0;
    }
    // The chance in percent that the side's next punch of a chain offers a
    // black flash; nothing for the common chance.
    virtual std::optional<double> black_flash_chance(const DuelMatch& /*match*/, int /*side*/, int /*hits*/,
                                                     bool /*clashed*/) const {
        return std::nullopt;
    }
    // Whether the side's barrier stands; nothing for a fighter without one.
    virtual std::optional<bool> barrier_stands(const DuelV2Match& /*match*/, int /*side*/) const {
        return std::nullopt;
    }
    // Whether every attack of the side is true damage: past guard, defence and the barrier.
    virtual bool true_damage(const DuelV2Match& /*match*/, int /*attacker*/) const { return false; }
    // Whether the summoned combatant's adaptation neither reduces nor learns from the side's hits.
    virtual bool bypasses_adaptation(const DuelV2Match& /*match*/, int /*attacker*/) const { return false; }
    // The technique a hit of the kind by the side is adapted to as, when the
    // kind is none of the side's techniques (a companion's strike counts as
    // the call that brought the companion); nothing keeps the kind.
    virtual std::optional<std::string> adaptation_source(const DuelMatch& /*match*/, int /*side*/,
                                                         std::string_view /*kind*/) const {
        return std::nullopt;
    }
    // The key whose category an adaptation reads for a hit of the kind by the
    // side: the serving module's source, else the kind itself.
    static std::string adaptation_key(const DuelMatch& match, int side, std::string_view kind);
    // Whether the attacker's domain sure hit carries the kind past evasion and the barrier.
    virtual bool sure_hit_carries(const DuelV2Match& /*match*/, int /*attacker*/,
                                  std::string_view /*kind*/) const {
        return false;
    }
    // The amount of the attacker's technique hit of the kind, from the
    // technique's own numbers; nothing keeps the amount the caller gave.
    virtual std::optional<double> technique_hit_amount(const DuelV2Match& /*match*/, int /*attacker*/,
                                                       std::string_view /*kind*/, double /*amount*/,
                                                       bool /*true_damage*/) const {
        return std::nullopt;
    }
    // Whether the owner's sure hit makes its wind-up or shot of the key strike
    // at once, so that nothing of it can be evaded.
    virtual bool sure_hit_strikes(const DuelV2Match& /*match*/, int /*owner*/,
                                  std::string_view /*key*/) const {
        return false;
    }
    // The style of the attacker's hit of the kind; nothing for plain.
    virtual std::optional<std::string> punch_style(const DuelV2Match& /*match*/, int /*attacker*/,
                                                   std::string_view /*kind*/,
                                                   const DamageExtras& /*extra*/) const {
        return std::nullopt;
    }
    // A hit of the attacker landed: right after the base rule, and once the
    // match has noted it (feedback, the clash's count).
    virtual void after_base_damage(DuelV2Match& /*match*/, int /*attacker*/, const LandedHit& /*hit*/) {}
    virtual void after_hit_noted(DuelV2Match& /*match*/, int /*attacker*/, std::string_view /*kind*/,
                                 double /*taken*/) {}

    // The end: a fallen fighter of the side rises again (a second phase); answers whether it did.
    virtual bool rises_from_fall(DuelV2Match& /*match*/, int /*side*/) { return false; }

    // Domains.
    // How the side's domain opens in the base duel; nothing for the base's own.
    virtual std::optional<DomainLook> domain_look(const DuelMatch& /*match*/, int /*side*/) const {
        return std::nullopt;
    }
    // Seconds the side names its domain; nothing for the common length.
    virtual std::optional<double> domain_name_seconds(const DuelMatch& /*match*/, int /*side*/) const {
        return std::nullopt;
    }
    // The side's domain has just ended.
    virtual void on_domain_end(DuelMatch& /*match*/, int /*side*/) {}
    // Whether the side's domain runs out with its time.
    virtual bool domain_counts_down(const DuelV2Match& /*match*/, int /*side*/) const { return true; }
    // What the side's open domain does for `active` seconds of this step.
    virtual void act_in_domain(DuelV2Match& /*match*/, int /*side*/, double /*active*/) {}
    // Whether the side's domain holds the summoned combatant still.
    virtual bool holds_summon(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // Whether the owner's domain holds the target locked.
    virtual bool locks(const DuelV2Match& /*match*/, int /*owner*/, int /*target*/) const { return false; }
    // In a domain clash: what the side's clash barrier loses, and whether the side breaks.
    virtual void wear_in_clash(DuelV2Match& /*match*/, int /*side*/, double /*active*/) {}
    virtual bool breaks_in_clash(const DuelV2Match& /*match*/, int /*side*/) const { return false; }

    // The technique duel's AI.
    // The side's technique keys the AI weighs, in the order it weighs them.
    virtual std::span<const std::string_view> ai_techniques(const DuelV2Match& /*match*/,
                                                            int /*side*/) const {
        return {};
    }
    // How far the side's technique reaches for the AI; nothing for its cast range.
    virtual std::optional<double> ai_reach(const DuelV2Match& /*match*/, int /*side*/,
                                           std::string_view /*key*/,
                                           const DuelTechniqueData& /*technique*/) const {
        return std::nullopt;
    }
    // Whether the side's AI plays its pressure routine against this opponent.
    virtual bool ai_presses(const DuelV2Match& /*match*/, int /*side*/) const { return false; }
    // Whether the AI counts on the side's key getting past the enemy's barrier.
    virtual bool ai_passes_barrier(const DuelV2Match& /*match*/, int /*side*/,
                                   std::string_view /*key*/) const {
        return false;
    }
    // The fighter's own touch on a choice the AI weighs (a set-up it prefers).
    virtual void ai_adjust(const DuelV2Match& /*match*/, int /*side*/, AiTechniqueChoice& /*choice*/) const {}

  protected:
    // The next stage of a punch chain of `stages` stages that stays open for `window` seconds.
    static void advance_chain(int& combo, int& current, double& left, int stages, double window);
    // A tuning number of the side's fighter; the fallback when its file lacks
    // it, it is no number, or the side is not 0 or 1.
    static double passive_or(const DuelMatch& match, int side, std::string_view key, double fallback);

  private:
    // The last answer of `serves` per side, by the fighter id it was for:
    // every rule asks it, and the roster lookup behind `supports` is a scan.
    struct Served {
        std::string id;
        bool answer = false;
        bool known = false;
    };
    mutable std::array<Served, 2> _served;
};

// The name the fixed fighters' technique modules had.
using DuelCharacter = FighterModule;

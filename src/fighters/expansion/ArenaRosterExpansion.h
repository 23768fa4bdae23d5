// The roster expansion module, the match's `expansion`: the nail, ratio,
// blood and swap fighters, and through its `specialists` every fighter that
// module serves. It holds what the four fighters put on the field (shots,
// blood balls, nails, stones, pillars, lunges, afterimages) and their per-side
// state (links, weak points, overtime, blood and its toggles, holds, poison,
// feints, swaps, the blade chain), which the match reads for movement and the
// swap slow motion and the views draw; the match asks it for its fighters'
// buttons, costs, punches and other exceptions. It forwards what
// concerns a specialist's side to `specialists`, so the match asks one module
// for all of them. It acts only for its own fighters (including what they do
// to their enemies); in a match without them it changes nothing.
//
// The framework lives here: permission, toggles, cast bookkeeping, the
// release preamble, strikes, the shot flight, the step, pillar blocking, the
// damage and speed hooks, threats and the AI's common steps. Each fighter's
// own rules are in its class beside this one (`NailFighter`, `RatioFighter`,
// `BloodFighter`, `SwapFighter`), which works on this module's state.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.h"
#include "fighters/ArenaUnit.h"
#include "fighters/FighterModule.h"
#include "fighters/adepts/ArenaAdepts.h"
#include "fighters/expansion/ExpansionAttack.h"
#include "fighters/expansion/ExpansionKeys.h"
#include "fighters/expansion/ExpansionNail.h"
#include "fighters/expansion/ExpansionPillar.h"
#include "fighters/expansion/ExpansionStone.h"
#include "fighters/expansion/ExpansionTrail.h"
#include "fighters/expansion/PoisonStack.h"
#include "fighters/expansion/PrecisionLunge.h"
#include "fighters/expansion/SwapOption.h"

class ArenaMatch;

class ArenaRosterExpansion : public FighterModule {
  public:
    static constexpr double BLOOD_DEFAULT = 100.0;
    static constexpr double NO_COMPRESSION = -1.0;
    static constexpr double SHOT_CHARGE_DEFAULT = 0.5;
    // Effects the module posts live this long unless said otherwise.
    static constexpr double EFFECT_LIFE = 0.4;
    // Attacks test a unit on the field as a circle this much wider than themselves.
    static constexpr double UNIT_REACH = ArenaUnit::UNIT_REACH;
    // The AI: what counts as near and far for every fighter, and the hold it charges.
    static constexpr double AI_RANGED_APPROACH = 750.0;
    static constexpr double AI_RANGED_RETREAT = 400.0;
    static constexpr double AI_CLOSE_APPROACH = 220.0;
    static constexpr double AI_STRAFE = 0.3;
    static constexpr double AI_PUNCH_DISTANCE = 300.0;
    static constexpr double AI_RANGED_DASH = 1100.0;
    static constexpr double AI_CLOSE_DASH = 450.0;
    static constexpr double AI_REACH_MARGIN = 200.0;
    static constexpr double AI_LOW_ENERGY_SHARE = 0.25;
    static constexpr double AI_HOLD_SECONDS = 1.1;

    std::unique_ptr<FighterModule> clone() const override {
        return std::make_unique<ArenaRosterExpansion>(*this);
    }
    FighterFamily family() const override { return FighterFamily::expansion; }
    // Shots, nails, pillars, gauges and clocks of both sides, then the specialists'.
    std::string fault(const DuelV2Match& match, size_t list_bound) const override;
    // Its own four fighters and everything the specialists serve.
    bool supports(std::string_view id) const override;

    // --- the contract; a specialist's side goes on to `specialists` ---
    std::vector<std::string> keys(const DuelV2Match& match, int side) const override;
    // Its keys, then the punch.
    std::vector<std::string> button_keys(const DuelV2Match& match, int side) const override;
    // The blade chains move on; the ratio fighter's flash punch keeps its own
    // wind-up, and the blood fighter's flow quickens its punches.
    bool permitted(const DuelV2Match& match, int side, std::string_view key) const override;
    // A running conversion, flow or swap selection is switched off, free.
    bool stop_toggle(DuelV2Match& match, int side, std::string_view key) override;
    // The key's blood is paid, overtime's work time spent, and a pillar rises without a cooldown.
    void on_cast(DuelV2Match& match, int side, std::string_view key) override;
    bool release(DuelV2Match& match, int side, const std::string& key) override;
    void punch_started(DuelV2Match& match, int side) override;
    void tick(DuelV2Match& match, double dt) override;
    double speed_multiplier(const DuelV2Match& match, int side) const override;
    // Whether the pillar of `owner`'s enemy stops a hit of `owner` from
    // origin to end; a pillar that stops one loses the hit's amount and may break.
    bool blocks(DuelV2Match& match, int owner, Vec2 origin, Vec2 end, double radius, double amount) override;
    // The owner's shots and blood balls along the line are gone (a ball by the radius it touches with).
    void dispel(DuelV2Match& match, int owner, Vec2 origin, Vec2 end, double width) override;
    // The attacker's overtime, flow, weak point and feint, then the specialists' factor.
    double incoming_damage(DuelV2Match& match, int attacker, std::string_view kind, double amount) override;
    std::optional<double> receive(DuelV2Match& match, int victim, double amount) override;
    std::vector<EvasionThreat> threats(DuelV2Match& match, int side) override;
    void on_damage(DuelV2Match& match, int attacker, std::string_view kind, double dealt) override;
    void act_in_domain(DuelV2Match& match, int side, double active) override;
    bool sure_hit_carries(const DuelV2Match& match, int attacker, std::string_view kind) const override;
    // One decision of the side's AI, after the arena AI's own gating.
    bool ai(DuelV2Match& match, int side, AiCombatBrain& brain) override;

    // --- the arena's rules of its fighters; a specialist's side goes on to `specialists` ---
    // The blood fighter starts with its initial blood; then the specialists' set-up.
    void on_reset(DuelV2Match& match) override;
    std::optional<const DuelTechniqueData*> own_technique(const DuelV2Match& match, int side,
                                                          std::string_view key) const override;
    std::optional<std::string> remapped_skill(const DuelV2Match& match, int side,
                                              std::string_view key) const override;
    std::optional<std::string> recorded_release(const DuelMatch& match, int side,
                                                std::string_view key) const override;
    std::optional<std::string> adaptation_source(const DuelMatch& match, int side,
                                                 std::string_view kind) const override;
    std::optional<std::string> cooldown_entry(const DuelV2Match& match, int side,
                                              std::string_view key) const override;
    // A standing pillar bursts for free.
    std::optional<double> cost_override(const DuelV2Match& match, int side,
                                        std::string_view key) const override;
    bool weapon_bearer(const DuelV2Match& match, int side) const override;
    bool halts_energy_regen(const DuelV2Match& match, int side) const override;
    bool beyond_domains(const DuelV2Match& match, int side) const override;
    bool hidden_from_curses(const DuelV2Match& match, int side) const override;
    bool nullifying_weapon(const DuelV2Match& match, int side) const override;
    bool hit_nullifies_barrier(const DuelV2Match& match, int attacker, std::string_view kind) const override;
    bool meets_domains_head_on(const DuelV2Match& match, int side) const override;
    void open_domain(DuelV2Match& match, int side) override;
    bool armed_attack(const DuelV2Match& match, int side) const override;
    std::optional<double> attack_reach(const DuelV2Match& match, int side) const override;
    // The blade chain's stage strengthens the ratio and the companion fighter's blows.
    double punch_power_factor(const DuelV2Match& match, int side) const override;
    double push(const DuelV2Match& match, int attacker, std::string_view kind,
                double knockback) const override;
    // The ratio fighter swings at its enemy, and its blow lands with its own show.
    bool swing_punch(DuelV2Match& match, int side) override;
    void follow_up(DuelV2Match& match, int attacker, const std::string& kind, double amount,
                   const DamageExtras& hit) override;
    // While its flow runs, the blood fighter's missed evasion locks it for less long.
    double evasion_lock_factor(const DuelV2Match& match, int side) const override;

    // Whether a press of the key would stop a toggle of the side that runs now.
    bool toggle_running(int side, std::string_view key) const;

    // --- the framework's shared operations, also used by the fighters' rules ---
    // The index of a side's entry in the per-side arrays; any other side reads as side 0.
    static constexpr size_t slot(int side) { return side == 1 ? 1 : 0; }
    // The attack in flight with this token, or the end of `attacks`.
    std::vector<ExpansionAttack>::iterator find_attack(const std::string& token);
    // A new evasion id "roster:<side>:<n>"; one counter serves both sides.
    std::string next_token(int side);
    // Posts "roster_" + key from origin toward target.
    void effect(DuelV2Match& match, int side, std::string_view key, Vec2 origin, Vec2 target, double radius,
                double life = EFFECT_LIFE) const;
    // One hit of the side's on its enemy; answers the health it took.
    double strike(DuelV2Match& match, int side, std::string_view key, Vec2 origin, double radius,
                  double amount, const std::string& token);
    // Launches a shot of the side with a new token.
    void projectile(DuelV2Match& match, int side, std::string_view key, Vec2 origin, Vec2 direction,
                    double reach, double speed, double radius, double amount);
    // Hurts a unit on the field through the shikigami module, which keeps every unit's health.
    void hurt(DuelV2Match& match, ArenaUnit& unit, int owner, std::string_view kind, double amount,
              double push, Vec2 origin);
    // The point kept inside the ruins with the radius (inside the field outside the arena).
    Vec2 place(DuelV2Match& match, Vec2 point, double radius) const;
    // Base attack times the power of the side's technique of the key (0 without one).
    double technique_amount(const DuelV2Match& match, int side, std::string_view key) const;
    // Whether the side's fighter is this fighter.
    static bool is(const DuelV2Match& match, int side, std::string_view id);

    // --- the fighters' operations the match, the play screen and the views call ---
    // The ratio fighter's weak point on its enemy, and whether the side's hit lands on it.
    void show_weak(DuelV2Match& match, int side, double seconds);
    bool hits_weak(const DuelV2Match& match, int side) const;
    // A nail's burst (ignored once it has left the field), and a stopped nail shot's planting.
    void explode_nail(DuelV2Match& match, const ExpansionNail& nail, std::string_view key,
                      const std::string& token);
    void plant(DuelV2Match& match, const ExpansionAttack& shot);
    // The blood fighter's cost of the key; 0 for every other fighter.
    double blood_cost(const DuelV2Match& match, int side, std::string_view key) const;
    void explode_ball(DuelV2Match& match, const ExpansionAttack& ball);
    void detonate_balls(DuelV2Match& match, int side);
    // The compressed shot's hold: begun when the button goes down, released
    // when it comes up, fired once it has lasted long enough.
    bool begin_compression(DuelV2Match& match, int side, Vec2 target);
    void release_compression(DuelV2Match& match, int side, Vec2 target);
    void try_fire_compression(DuelV2Match& match, int side);
    // Drops the side's hold and pending swap.
    void cancel_input(int side);
    // What the swap fighter can trade places with now, and the trade itself.
    std::vector<SwapOption> swap_targets(const DuelV2Match& match, int side) const;
    bool choose_swap(DuelV2Match& match, int side, const SwapOption& option);
    void stop_motion(DuelV2Match& match, int side);

    ArenaAdepts specialists;

    // --- the field, both sides' entries carrying their owner ---
    std::vector<ExpansionAttack> attacks;  // shots and blood balls in flight
    std::vector<ExpansionNail> nails;
    std::vector<ExpansionTrail> trails;  // the ratio fighter's afterimages
    int serial = 0;                      // counter of the module's evasion ids
    int stone_serial = 0;                // counter of the stones' ids

    // --- per side, read by the match, the play screen and the views ---
    std::array<std::vector<ExpansionStone>, 2> stones;
    std::array<std::optional<ExpansionPillar>, 2> pillars;
    std::array<std::optional<PrecisionLunge>, 2> lunges;
    // The nail fighter: its link on the enemy, its chain and how many nails it has planted.
    std::array<double, 2> links{0.0, 0.0};
    std::array<std::vector<ExpansionNail>, 2> chain;  // pending chain bursts, in firing order
    std::array<double, 2> chain_wait{0.0, 0.0};
    std::array<std::string, 2> chain_token;  // the id the next chain burst carries
    std::array<int, 2> nail_number{0, 0};
    // The ratio fighter: the weak point it sees on its enemy, its clocks and overtime.
    std::array<double, 2> weak{0.0, 0.0};
    std::array<Vec2, 2> weak_direction{Vec2{0.0, -1.0}, Vec2{0.0, -1.0}};
    std::array<double, 2> weak_clock{0.0, 0.0};
    std::array<bool, 2> weak_hit{false, false};  // the hit being computed lands on the weak point
    std::array<double, 2> overtime{0.0, 0.0};
    std::array<double, 2> work_time{0.0, 0.0};
    std::array<double, 2> trail_wait{0.0, 0.0};
    // The blade chain of the ratio and the companion fighter: the next stage,
    // the stage now thrown and the seconds the chain stays open.
    std::array<int, 2> combo{0, 0};
    std::array<int, 2> current_combo{0, 0};
    std::array<double, 2> combo_left{0.0, 0.0};
    // The blood fighter.
    std::array<double, 2> blood{BLOOD_DEFAULT, BLOOD_DEFAULT};
    std::array<bool, 2> converting{false, false};                       // blood conversion runs
    std::array<double, 2> flow{0.0, 0.0};                               // 1 while the flow is on
    std::array<double, 2> compression{NO_COMPRESSION, NO_COMPRESSION};  // seconds held; -1 for none
    std::array<bool, 2> compression_released{false, false};
    std::array<Vec2, 2> compression_target;
    std::array<double, 2> shot_charge{SHOT_CHARGE_DEFAULT, SHOT_CHARGE_DEFAULT};
    std::array<std::vector<PoisonStack>, 2> poison;  // stacks the side has put on its enemy
    std::array<bool, 2> nova_detonate_queued{false, false};
    // The swap fighter.
    std::array<double, 2> feint{0.0, 0.0};
    std::array<bool, 2> swap_pending{false, false};
    std::array<double, 2> swap_left{0.0, 0.0};  // seconds left to pick a swap

  private:
    bool _specialist(const DuelMatch& match, int side) const { return specialists.serves(match, side); }
    void _count_down_side(int side, double dt);
    void _tick_attacks(DuelV2Match& match, double dt);
    // One step of a shot; answers whether it is spent.
    bool _fly_shot(ArenaMatch& match, ExpansionAttack& shot, double dt);
    void _ai_move(ArenaMatch& match, int side, const AiCombatBrain& brain);
    // Casts the first candidate in reach at the enemy; answers whether one started.
    bool _ai_cast(ArenaMatch& match, int side, const std::vector<std::string_view>& candidates);
};

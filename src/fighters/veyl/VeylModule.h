// The first fixed fighter's module: its barrier (which slows, stops and keeps
// out what approaches it, drains its owner and re-arms), its void domain
// (which exposes and then locks the enemy, and bears a clash barrier), what
// its blue, red, super and aimed purples make when their wind-up ends, its
// styled punches, its chant's hold on the match, its insight into its opponent's
// wind-ups and its AI's choices. The match keeps the fighter fields and the
// shorthands these rules use; the operations the rest of the game calls by
// name (`next_punch_style`, `infinity_active`, `_veyl_spell_damage` and the
// like) stay on the match as forwards to here.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Vec2.h"
#include "duel/ClearveilInsight.h"
#include "fighters/FighterModule.h"

class DuelFighter;
class DuelV2Settings;
struct DuelProjectile;

class VeylModule : public FighterModule {
  public:
    // Life and radius of the flash shown as a blue orb leaves the hand.
    static constexpr double RELEASE_LIFE = 0.3;
    static constexpr double RELEASE_RADIUS = 90.0;
    // How long an aimed purple's burst is shown.
    static constexpr double BURST_LIFE = 0.65;
    // A purple with no more life than this has run out, as the flight itself counts it.
    static constexpr double LIFE_EPSILON = 1e-9;

    // The styled punches: energy before the discount, damage factor, the
    // blue pull or red extra push of a landed one, and the freeze each holds.
    static constexpr double BLUE_PUNCH_COST = 1.0;
    static constexpr double BLUE_PUNCH_DAMAGE = 1.3;
    static constexpr double BLUE_PUNCH_PULL = 400.0;
    static constexpr double BLUE_PUNCH_HIT_STOP = 0.05;
    static constexpr double RED_PUNCH_COST = 2.0;
    static constexpr double RED_PUNCH_DAMAGE = 1.7;
    static constexpr double RED_PUNCH_EXTRA_PUSH = 230.0;
    static constexpr double RED_PUNCH_HIT_STOP = 0.07;

    // The barrier re-arms once energy covers this many seconds of its upkeep.
    static constexpr double INFINITY_REARM_SECONDS = 5.0;
    // An enemy inside the uncontested void domain loses this share of its speed.
    static constexpr double VOID_DOMAIN_SLOW = 0.65;
    // A clash barrier this low is broken.
    static constexpr double CLASH_BARRIER_BROKEN = 0.00001;
    // Its blue and red deal this much more inside its own domain (the base duel's rule).
    static constexpr double VOID_SPELL_BONUS = 1.2;
    // The base duel's void domain lasts this long.
    static constexpr double BASE_DOMAIN_SECONDS = 6.0;
    // The self-centred blast reaches the bodies this far beyond its radius,
    // and costs its caster at most this much health.
    static constexpr double BLAST_BODY_MARGIN = 60.0;
    static constexpr double BLAST_SUMMON_MARGIN = 85.0;
    static constexpr double BLAST_SELF_COST = 240.0;
    // The base duel's super draws in everyone this near it while it winds up, this fast.
    static constexpr double SUPER_PULL_RANGE = 520.0;
    static constexpr double SUPER_PULL = 1250.0;

    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<VeylModule>(*this); }
    FighterFamily family() const override { return FighterFamily::veyl; }

    // --- what the match asks ---
    bool refuses_key(const DuelMatch& match, int side, std::string_view key) const override;
    std::optional<std::string> recorded_release(const DuelMatch& match, int side,
                                                std::string_view key) const override;
    bool moves_while_winding(const DuelMatch& match, int side, std::string_view key) const override;
    std::optional<Vec2> base_cast_target(const DuelMatch& match, int side,
                                         std::string_view key) const override;
    std::optional<std::string> super_charge_effect(const DuelMatch& match, int side) const override;
    bool discounts_base_cost(const DuelMatch& match, int side, std::string_view key) const override;
    bool discounts_technique_cost(const DuelV2Match& match, int side) const override;
    std::optional<CastAim> aim_of(const DuelV2Match& match, int side, std::string_view key) const override;
    void after_cast_start(DuelV2Match& match, int side, const std::string& key) override;
    void on_punch_start(DuelV2Match& match, int side, int serial_before) override;
    bool reaims_under_sure_hit(const DuelV2Match& match, int side, std::string_view key) const override;
    // Its techniques; an empowered chant leaves its last word behind.
    bool release(DuelV2Match& match, int side, const std::string& key) override;
    void after_base_release(DuelV2Match& match, int side, const std::string& key, int serial_before) override;
    std::optional<bool> shot_contact(DuelV2Match& match, DuelProjectile& shot, Vec2 previous) override;

    double enemy_slow(const DuelV2Match& match, int owner) const override;
    double self_slow(const DuelV2Match& match, int side) const override;
    double time_scale_cap(const DuelV2Match& match) const override;
    void before_fighter_step(DuelV2Match& match, int side, double dt) override;
    void after_fighter_step(DuelV2Match& match, int side, double dt, bool burnt_out_before) override;
    void after_fields(DuelMatch& match, double dt) override;

    double outgoing_factor(const DuelMatch& match, int side, std::string_view kind) const override;
    std::optional<double> black_flash_chance(const DuelMatch& match, int side, int hits,
                                             bool clashed) const override;
    std::optional<bool> barrier_stands(const DuelV2Match& match, int side) const override;
    bool sure_hit_carries(const DuelV2Match& match, int attacker, std::string_view kind) const override;
    std::optional<std::string> punch_style(const DuelV2Match& match, int attacker, std::string_view kind,
                                           const DamageExtras& extra) const override;
    void after_base_damage(DuelV2Match& match, int attacker, const LandedHit& hit) override;
    void after_hit_noted(DuelV2Match& match, int attacker, std::string_view kind, double taken) override;

    std::optional<DomainLook> domain_look(const DuelMatch& match, int side) const override;
    std::optional<double> domain_name_seconds(const DuelMatch& match, int side) const override;
    void on_domain_end(DuelMatch& match, int side) override;
    void act_in_domain(DuelV2Match& match, int side, double active) override;
    bool locks(const DuelV2Match& match, int owner, int target) const override;
    bool holds_summon(const DuelV2Match& match, int side) const override;
    void wear_in_clash(DuelV2Match& match, int side, double active) override;
    bool breaks_in_clash(const DuelV2Match& match, int side) const override;

    std::span<const std::string_view> ai_techniques(const DuelV2Match& match, int side) const override;
    std::optional<double> ai_reach(const DuelV2Match& match, int side, std::string_view key,
                                   const DuelTechniqueData& technique) const override;
    void ai_adjust(const DuelV2Match& match, int side, AiTechniqueChoice& choice) const override;

    // --- the rules the match forwards to by name ---
    // "plain", "blue" or "red": the style of the side's next punch.
    static std::string next_punch_style(const DuelV2Match& match, int side);
    static bool blue_punch_available(const DuelV2Match& match, int side);
    // Energy of a styled punch after the fighter's discount, to the nearest 0.01.
    static double punch_cost(const DuelMatch& match, std::string_view style, int side);
    // Base attack times the power of the technique the kind names (0 without one).
    static double spell_damage(const DuelV2Match& match, std::string_view kind, int side);
    // The self-centred blast of the super at `center`.
    static void unlimited_blast(DuelV2Match& match, Vec2 center, int side, double chant_power,
                                double chant_range);
    // How much of an approach the barrier lets through at a distance, and
    // what it leaves of a motion toward `defender` from `point` over `dt`.
    static double barrier_factor(const DuelV2Settings& settings, double distance);
    static Vec2 barrier_motion(const DuelV2Match& match, int defender, Vec2 point, Vec2 motion, double dt);
    // What the fighter's insight shows of its opponent's wind-up, whichever
    // side it stands on; nothing while none runs or the fighter is not in the match.
    static std::optional<ClearveilInsight> insight(const DuelMatch& match);
    static ClearveilInsight insight_of(const DuelFighter& opponent);

    // Fires the aimed purple of `key`. A chanted purple let go early flies
    // with the instant purple's numbers.
    static DuelProjectile* launch_purple(DuelV2Match& match, int side, const std::string& key);
    // Each step of an aimed purple's flight: it bursts where its last move
    // (from `previous`) first met the enemy, the summon or a target the match
    // adds, or where it stands once it reached its endpoint or ran out of
    // life. Answers whether it burst.
    static bool purple_contact(DuelV2Match& match, DuelProjectile& purple, Vec2 previous);
    // Whether the fighter's chant of this key ran to its end.
    static bool empowered(const DuelFighter& fighter, const std::string& key);

  private:
    static void _release_blue(DuelV2Match& match, int side, double power, double range);
    static void _burst_purple(DuelV2Match& match, const DuelProjectile& purple, Vec2 center);
    static void _end_released_chant(DuelV2Match& match, int side, const std::string& key);
    // A landed blue or red punch: its energy, pull, impact and freeze.
    static void _land_styled_punch(DuelV2Match& match, int side, const LandedHit& hit);
    static void _drop_unfit_chant(DuelV2Match& match, int side);
    // The barrier drains its owner while it stands; once energy runs dry it
    // stays down until INFINITY_REARM_SECONDS of upkeep are stored again.
    static void _tick_barrier_upkeep(DuelV2Match& match, int side, double dt, bool burnt_out_before);
    static void _lock_in_void(DuelV2Match& match, int target, int owner);
    // The red's fusion set-up: a blue field of the side that will still stand
    // when the red arrives and lies within the fused purple's reach of the enemy.
    static std::optional<Vec2> _fusion_field(const DuelV2Match& match, int side);
};

// The name the first fixed fighter's technique module had.
using VeylCharacter = VeylModule;

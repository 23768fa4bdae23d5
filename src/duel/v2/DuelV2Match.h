// The technique duel: the match that runs in the game. It lays over the base
// duel its settings resource and larger world, per-side scales, per-technique
// tuning and a custom difficulty that are set before the first step, the
// per-side cooldown and dash tables, energy costs and upkeeps, the first fixed
// fighter's barrier, simple domains and cinematic slow-downs. The trial match
// extends it, and the arena's matches extend it further by answering its hooks.
//
// The fighters' own rules are not here: the match asks the module of each
// fighter's family (`modules`, `module_for`) at fixed points of its casts, its
// step, its domains and its damage rule, and forwards the operations the game
// calls by name to those modules.
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "duel/DuelEvasion.h"
#include "duel/DuelMatch.h"
#include "duel/ImpactFeedback.h"
#include "duel/v2/AimPreview.h"
#include "duel/v2/BlueFlight.h"
#include "duel/v2/DashState.h"
#include "duel/v2/DuelV2Settings.h"
#include "duel/v2/DuelV2ViewSource.h"
#include "duel/v2/FusionPull.h"
#include "duel/v2/ProjectileClash.h"
#include "duel/v2/SideScale.h"
#include "duel/v2/SummonRecord.h"
#include "duel/v2/SummonScale.h"
#include "duel/v2/TechniqueTuning.h"
#include "fighters/morrak/MorrakKeys.h"
#include "fighters/quorvath/QuorvathSummon.h"
#include "fighters/veyl/VeylKeys.h"
#include "fighters/veyl/VeylModule.h"

class ArenaMatch;

class DuelV2Match : public DuelMatch, public DuelV2ViewSource {
  public:
    // The arena match this is, or null (read it through `ArenaMatch::of`):
    // modules that act only in the arena ask many times a step, and a
    // virtual answers without a cast's search through the class tree.
    virtual ArenaMatch* as_arena() { return nullptr; }
    virtual const ArenaMatch* as_arena() const { return nullptr; }

    using TuningTable = std::map<std::string, TechniqueTuning, std::less<>>;
    using CooldownTable = std::map<std::string, double, std::less<>>;

    // Start points in the technique duel's world, side 0 then side 1, whichever
    // side the player takes.
    static constexpr std::array<Vec2, 2> V2_START_POINTS{Vec2{850.0, 1900.0}, Vec2{1550.0, 1300.0}};
    // The skill keys the brief may tune, per side.
    static constexpr std::span<const std::string_view> SIDE0_TUNABLE{VeylKeys::TUNABLE};
    static constexpr std::span<const std::string_view> SIDE1_TUNABLE{MorrakKeys::CAST};
    static constexpr std::array<std::span<const std::string_view>, 2> TUNABLE_TECHNIQUES{SIDE0_TUNABLE,
                                                                                         SIDE1_TUNABLE};
    // The first fixed fighter's barrier and void domain (its module owns the numbers).
    static constexpr double INFINITY_REARM_SECONDS = VeylModule::INFINITY_REARM_SECONDS;
    static constexpr double VOID_DOMAIN_SLOW = VeylModule::VOID_DOMAIN_SLOW;

    // Projectiles. A projectile with technique data lives long enough to fly
    // its reach and this much more, and never less than the floor.
    static constexpr double PROJECTILE_LIFE_FLOOR = 4.0;
    static constexpr double PROJECTILE_LIFE_MARGIN = 0.5;
    // Within this distance a purple or red orb has reached its endpoint, and a
    // blue flight its target.
    static constexpr double ARRIVAL_DISTANCE = 0.1;
    // A travel limit counts as reached this close.
    static constexpr double TRAVEL_LIMIT_EPSILON = 0.001;
    // A blue flight touches a body this far beyond its radius (times the chant's range).
    static constexpr double BLUE_FLIGHT_REACH = 45.0;
    // Where a blue field opens, the enemy is hit this far beyond the field's
    // radius and the summon this far beyond it.
    static constexpr double BLUE_ENEMY_MARGIN = 20.0;
    static constexpr double BLUE_SUMMON_MARGIN = 80.0;
    // A red orb's burst arms a wall slam for this long.
    static constexpr double RED_WALL_SECONDS = 1.3;
    // A red orb drawn into a blue field bursts as a purple after this long;
    // two chanted parts widen that purple by the chant's fusion range.
    static constexpr double FUSION_PULL_SECONDS = 0.22;
    // Clash powers this close (a share of the larger) cancel each other out.
    static constexpr double CLASH_EVEN_SHARE = 0.1;
    static constexpr double CLASH_HIT_STOP = 0.05;
    // The barrier dissolves a projectile that reaches this far past its inner radius.
    static constexpr double BARRIER_DISSOLVE_MARGIN = 12.0;

    // The first fixed fighter's styled punches (its module owns the numbers).
    static constexpr double BLUE_PUNCH_COST = VeylModule::BLUE_PUNCH_COST;
    static constexpr double BLUE_PUNCH_DAMAGE = VeylModule::BLUE_PUNCH_DAMAGE;
    static constexpr double BLUE_PUNCH_PULL = VeylModule::BLUE_PUNCH_PULL;
    static constexpr double RED_PUNCH_COST = VeylModule::RED_PUNCH_COST;
    static constexpr double RED_PUNCH_DAMAGE = VeylModule::RED_PUNCH_DAMAGE;
    static constexpr double RED_PUNCH_EXTRA_PUSH = VeylModule::RED_PUNCH_EXTRA_PUSH;
    // Punch reach without punch data, plain and black flash, between centres.
    static constexpr double V2_PUNCH_RANGE = 225.0;
    static constexpr double V2_FLASH_PUNCH_RANGE = 250.0;
    // Aimed targets stay this far inside the arena on both axes.
    static constexpr double AIM_EDGE_MARGIN = 70.0;

    // Custom difficulty bounds: AI reaction and attack gap in seconds, the AI
    // side's damage factor and the summon's entry threshold.
    static constexpr double CUSTOM_REACTION_MIN = 0.01, CUSTOM_REACTION_MAX = 0.6;
    static constexpr double CUSTOM_ATTACK_GAP_MIN = 0.01, CUSTOM_ATTACK_GAP_MAX = 2.5;
    static constexpr double CUSTOM_DAMAGE_MIN = 0.5, CUSTOM_DAMAGE_MAX = 2.0;
    static constexpr double CUSTOM_THRESHOLD_MIN = 0.3, CUSTOM_THRESHOLD_MAX = 0.9;
    static constexpr int CUSTOM_DIFFICULTY = 3;
    // The brief never takes health or energy below this share.
    static constexpr double MIN_HEALTH_ENERGY_SCALE = 0.1;
    // The summoned combatant (the summon owns the numbers).
    static constexpr std::array<double, 3> QUORVATH_THRESHOLDS = QuorvathSummon::THRESHOLDS;
    static constexpr Vec2 QUORVATH_ENTRY_OFFSET = QuorvathSummon::ENTRY_OFFSET;
    static constexpr double QUORVATH_ENTRY_MARGIN = QuorvathSummon::ENTRY_MARGIN;
    static constexpr double QUORVATH_RUSH_LENGTH = QuorvathSummon::RUSH_LENGTH;
    static constexpr double QUORVATH_RUSH_SECONDS = QuorvathSummon::RUSH_SECONDS;
    static constexpr double QUORVATH_RUSH_SPEED = QuorvathSummon::RUSH_SPEED;
    static constexpr double QUORVATH_RUSH_MARGIN = QuorvathSummon::RUSH_MARGIN;
    static constexpr double QUORVATH_SWEEP_REACH = QuorvathSummon::SWEEP_REACH;
    static constexpr double QUORVATH_SWEEP_HALF_ANGLE_DEGREES = QuorvathSummon::SWEEP_HALF_ANGLE_DEGREES;
    static constexpr double QUORVATH_STOMP_REACH = QuorvathSummon::STOMP_REACH;
    static constexpr double QUORVATH_STOMP_FACTOR = QuorvathSummon::STOMP_FACTOR;
    static constexpr double QUORVATH_KNOCKBACK = QuorvathSummon::KNOCKBACK;
    static constexpr double QUORVATH_STOMP_INTERRUPT = QuorvathSummon::STOMP_INTERRUPT;
    static constexpr double QUORVATH_POSE_SECONDS = QuorvathSummon::POSE_SECONDS;
    static constexpr double QUORVATH_CHASE_DISTANCE = QuorvathSummon::CHASE_DISTANCE;
    static constexpr double QUORVATH_RUSH_DISTANCE = QuorvathSummon::RUSH_DISTANCE;
    static constexpr double QUORVATH_RUSH_REACH = QuorvathSummon::RUSH_REACH;
    static constexpr double QUORVATH_CLOSE_REACH = QuorvathSummon::CLOSE_REACH;
    static constexpr double QUORVATH_SLASH_LENGTH = QuorvathSummon::SLASH_LENGTH;
    static constexpr double QUORVATH_SLASH_REACH = QuorvathSummon::SLASH_REACH;
    static constexpr double QUORVATH_SLASH_FACTOR = QuorvathSummon::SLASH_FACTOR;
    static constexpr double QUORVATH_SLASH_KNOCKBACK = QuorvathSummon::SLASH_KNOCKBACK;
    static constexpr double QUORVATH_SLASH_COOLDOWN = QuorvathSummon::SLASH_COOLDOWN;
    static constexpr double QUORVATH_PULL_REACH = QuorvathSummon::PULL_REACH;
    static constexpr double QUORVATH_PULL_SPEED = QuorvathSummon::PULL_SPEED;
    static constexpr int WHEEL_QUARTERS = QuorvathSummon::WHEEL_QUARTERS;

    // The two fixed fighters and the shipped settings.
    DuelV2Match();
    // Null settings mean the shipped ones (`DuelV2Settings::shared()`).
    explicit DuelV2Match(Roster fighters_roster, Rng random = Rng(),
                         std::shared_ptr<const DuelV2Settings> settings = nullptr);
    ~DuelV2Match() override = default;

    // The settings every rule of the technique duel reads; views and pads read them here too.
    const DuelV2Settings& settings() const { return *_settings; }

    // --- state added by the technique duel ---
    std::array<DashState, 2> dashes;
    std::array<CooldownTable, 2> cooldowns;  // skill key -> seconds left; missing or 0 means ready
    std::array<bool, 2> simple_domains{false, false};
    double cinematic_left = 0.0;    // real seconds of cinematic slow-down left
    double cinematic_scale = 0.25;  // time-scale cap while it runs; kept across resets
    std::vector<BlueFlight> blue_flights;
    std::vector<FusionPull> fusion_pulls;
    double projectile_step = SUB_STEP;  // length of the current projectile step
    // What each side evaded and the defence press; new at every reset.
    DuelEvasion evasion;
    bool alternate_punches = false;  // kept across resets
    std::optional<AimPreview> aim_preview;

    // Set in the brief; kept across resets.
    std::array<SideScale, 2> side_scales;
    SummonScale quorvath_scales;
    std::array<TuningTable, 2> technique_tuning;
    double custom_reaction = 0.22;
    double custom_attack_gap = 0.75;
    double custom_damage_scale = 1.0;
    double custom_quorvath_threshold = 0.65;

    // Impact feedback for the views.
    std::optional<ImpactFeedback> feedback;
    int feedback_serial = 0;
    std::map<std::string, double, std::less<>> feedback_at;  // kind and actor -> time of its last feedback

    bool morrak_true_form = false;

    // The summoned combatant and the adaptation wheel.
    std::optional<SummonRecord> quorvath;
    bool quorvath_used = false;
    double quorvath_void_exposure = 0.0;
    double adaptation = 0.0;
    bool adaptation_started = false;
    bool wheel_active = false;
    double world_progress = 0.0;
    bool world_first_pending = false;

    // Shorthands for fighters' own fields: side 1's void exposure and learned
    // world slash, side 0's barrier effect time, punch style, pending red
    // punch and barrier recharge.
    double& void_exposure() { return fighters[1].void_exposure; }
    double void_exposure() const { return fighters[1].void_exposure; }
    bool& world_learned() { return fighters[1].world_learned; }
    bool world_learned() const { return fighters[1].world_learned; }
    double& barrier_fx_at() { return fighters[0].barrier_fx_at; }
    double barrier_fx_at() const { return fighters[0].barrier_fx_at; }
    bool& next_red_punch() { return fighters[0].next_red_punch; }
    bool next_red_punch() const { return fighters[0].next_red_punch; }
    std::string& current_punch_style() { return fighters[0].current_punch_style; }
    const std::string& current_punch_style() const { return fighters[0].current_punch_style; }
    bool& infinity_recharging() { return fighters[0].infinity_recharging; }
    bool infinity_recharging() const { return fighters[0].infinity_recharging; }

    // --- lifecycle ---
    void reset() override;
    void set_paused(bool value) override;

    // --- configuration: accepted only while `fresh()`, ignored otherwise ---
    // 0..2 are the rows of the difficulty table, 3 the custom difficulty.
    void set_difficulty(int value) override;
    void configure_custom_difficulty(double reaction, double attack_gap, double damage_scale,
                                     double quorvath_threshold);
    // Percent in, multiplier stored; health and energy change in place.
    void configure_side_scale(int index, std::string_view key, double percent);
    void configure_quorvath_scale(std::string_view key, double percent);
    // Stores one tuned field and resets the match, which applies the whole table.
    void configure_technique(int index, std::string_view key, std::string_view field, double percent);
    static bool is_tunable(int index, std::string_view key);

    // --- input ---
    // Ignored while the side's dash runs or winds up.
    void set_move(int index, Vec2 direction) override;
    virtual bool begin_dash(int index, Vec2 direction);
    // Ends a running dash (and a dash wind-up); its cooldown keeps running.
    virtual void cancel_dash(int index);
    bool dash_in_progress(int index) const { return _valid_side(index) && dashes[index].in_progress(); }
    virtual bool can_activate_simple_domain(int index) const;
    virtual bool activate_simple_domain(int index);

    // --- casting ---
    // The player's entry: queues the cast when the fighter is about to be free
    // and the cast would then be allowed, else presses the punch or casts now.
    // A new request always replaces the queued one. Answers whether the cast
    // started or was queued.
    virtual bool request_cast(int index, const std::string& key, std::optional<Vec2> aim = std::nullopt);
    // Whether a request would be queued now: the fighter has at most
    // INPUT_BUFFER_SECONDS of recovery left and could cast the key then.
    bool can_buffer_cast(int index, std::string_view key) const;
    // Starts the cast now or refuses it, paying nothing when refused. The
    // summon key answers whether the summon came.
    bool cast(int index, const std::string& key, std::optional<Vec2> aim = std::nullopt) override;
    // Whether the fighter may cast the key at all, leaving out the timing of
    // `cast` (busy time, cooldown, dash); the AI ranks its choices by it.
    virtual bool _cast_permitted(int index, std::string_view key) const;
    // The words that tell the player why the key cannot be cast now; the pad
    // shows them when a request is refused.
    std::string cast_block_reason(int index, std::string_view key) const;

    // --- punches ---
    // The base press, refused while void-locked, on the punch's cooldown or
    // short of its energy; a punch that starts pays and starts its cooldown,
    // and the first fixed fighter's punch takes its style.
    bool punch_press(int index) override;
    // "plain", "blue" or "red": the style of the first fixed fighter's next punch.
    virtual std::string next_punch_style(int index = 0) const;
    virtual bool blue_punch_available(int index = 0) const;
    // Energy of a styled punch after the fighter's discount, to the nearest 0.01.
    double punch_cost(std::string_view style, int index = 0) const;
    double punch_range(bool flash = false) const override {
        return flash ? V2_FLASH_PUNCH_RANGE : V2_PUNCH_RANGE;
    }
    // The punch technique's power; 1 without one.
    virtual double basic_attack_power(int index) const;
    double basic_attack_range(int index, bool flash = false) const override;
    double basic_attack_recovery(int index) const override;

    // --- aiming and sure hits ---
    // The enemy while it can be targeted, else straight ahead at aim range.
    Vec2 default_aim(int index) const;
    // The side's domain is open and uncontested and its enemy can be reached by it.
    virtual bool domain_sure_hit_active(int index) const;
    bool shrine_sure_hit_active(int index = 1) const;
    // The first fixed fighter's technique damage: base attack times the power
    // of the technique the kind names (0 without one).
    double _veyl_spell_damage(std::string_view kind, int index = 0) const;
    // A technique hit's amount: base attack times power plus the enemy's
    // maximum health times the technique's share of it (0 without data).
    double technique_amount(int index, std::string_view key) const;

    // --- what the technique modules release ---
    // The modules make every orb, projectile and blast through these; the
    // projectile rules give them their flight, contacts and bursts.
    virtual void launch_blue_flight(int index, Vec2 target, bool domain_guided, double chant_power,
                                    double chant_range);
    // The red orb along the cast direction, bursting at most its reach ahead.
    // The returned entries stay valid until the projectile list next changes.
    virtual DuelProjectile* launch_red_orb(int index, double amount, double chant_power, double chant_range);
    // The aimed purple, flying with the numbers of the technique `data_key`
    // to its reach or the arena's edge, whichever comes first.
    virtual DuelProjectile* launch_purple(int index, std::string_view data_key);
    virtual DuelProjectile* launch_dismantle(int index);
    virtual DuelProjectile* launch_fire(int index);
    // The self-centred blast of the first fixed fighter's super.
    virtual void _unlimited_blast(Vec2 center, int index = 0, double chant_power = 1.0,
                                  double chant_range = 1.0);
    // A hit on the summoned combatant; only side 0 reaches it.
    virtual void hurt_quorvath(double amount, const std::string& kind);
    // The summon's damage adaptation, made together with its pull adaptation
    // from the summon definition on first use; null while there is no summon.
    QuorvathAdaptation* quorvath_adaptation();
    // The summon's fighter definition, loaded once; only its passive numbers are read.
    static const CombatantDefinition& quorvath_definition();
    // Whether the summon's current attack covers the circle; false without a living summon.
    bool quorvath_attack_hits(Vec2 point, double radius) const;

    // --- projectiles in flight ---
    // This step's velocity. Free of side effects: the evasion model and the
    // views ask it whenever they like; the step itself turns guided shots.
    Vec2 projectile_velocity(const DuelProjectile& p) const override;
    // The enemy's circle, and for side 0's projectiles also the summon's.
    double projectile_block_time(const DuelProjectile& p, Vec2 previous, int enemy) const override;
    // The barrier's dissolving, the purple's and red's bursts and a hit on the
    // summon; answers whether the projectile was used up.
    bool projectile_extra_hit(DuelProjectile& p, Vec2 previous) override;
    // The red orb becomes a pull toward the blue field's centre, where the purple bursts.
    void on_fusion(DuelProjectile& p) override;
    // The owner's blue field radius.
    double fusion_radius_for(int owner) const override;
    double fusion_radius() const { return fusion_radius_for(0); }
    // Keeps the orb's direction, and notes on it whether both parts were chanted.
    Vec2 fusion_direction(DuelProjectile& p, const DuelField& blue, int enemy) override;
    // The red orb's burst at `center`; removes the orb.
    virtual void _red_blast(const DuelProjectile& orb, Vec2 center);
    // A shot of the owner's that is domain-guided and whose sure hit still holds.
    bool homing(const DuelProjectile& p) const;

    // --- evasion in the damage rule ---
    // The evasion id a hit goes by: the one it carries, else the summon's
    // for its strikes, else the attacker's current cast.
    std::string hit_token(int index, const std::string& kind, const DamageExtras& extra);
    // Hits that cannot be evaded: burning ground, wall slams and domain hits.
    bool unevadable(int index, const std::string& kind) const;
    // The hit's victim evaded it, so it deals nothing.
    bool evasion_cancels(int index, const std::string& kind, const DamageExtras& extra);
    // A sure-hit tick, or one of the techniques a domain's sure hit carries
    // while the attacker's holds: such hits are never evaded and pass the barrier.
    bool domain_hit(int index, std::string_view kind) const;
    // Every hit on a fighter in the technique duel: evasion, the simple domain
    // and the barrier may stop it; then technique damage, scales, defence and
    // punch styles shape it before the base rule lands it; feedback, the clash
    // and the adaptation wheel hear of what it took. Answers the health taken.
    double damage(int index, const std::string& kind, double amount, double knockback = 0.0,
                  const DamageExtras& extra = {}) override;

    // --- domains ---
    // The base opening, then the domain's own duration; opening on an open
    // enemy domain starts a clash.
    void _open_domain(int index) override;

    // A domain's sure-hit clock: `strike` lands once for every tick interval
    // the owner's domain runs through in `active` seconds (a sum of steps
    // within `slack` of it counts), while the match goes on.
    void run_domain_ticks(int owner, double active, double slack, const std::function<void()>& strike);
    // The side's domain technique, or the class defaults when it has none.
    const DuelDomainData& domain_or_default(int index) const { return _domain_or_default(index); }
    const DuelDomainData& _domain_or_default(int index) const;
    // A void-locked fighter lets go of everything: input, motion, wind-up and dash.
    void _freeze_void_locked(int index);

    // --- impact feedback and the effect stream ---
    // The "impact" effects added after `serial_before` carry the attack's name.
    void _tag_impacts(int serial_before, const std::string& attack);
    // Raises a strong-hit event for the views unless a stronger one still holds the freeze.
    void impact_feedback(const std::string& kind, Vec2 point, int actor);
    // Drops the dismantle's charge effect; domains, locks and clash ends raise feedback.
    DuelEffect* fx(const std::string& kind, Vec2 position, int owner, double life,
                   const std::string& text = "", double radius = 100.0, Vec2 destination = Vec2{}) override;

    // --- queries ---
    Vec2 arena_size() const override { return settings().arena; }
    // The fighter's technique for the key, with "fire" and "unlimited" read as
    // "super" and "shrine" as "domain"; null when it has none.
    const DuelTechniqueData* skill_data(int index, std::string_view key) const override;
    const DuelDomainData* domain_data(int index) const;
    double cast_windup(int index, std::string_view key) const override;
    DifficultyProfile difficulty_profile() const override;
    double quorvath_max_hp() const { return settings().quorvath_hp * quorvath_scales.health; }
    double quorvath_threshold() const;
    bool quorvath_alive() const { return quorvath && quorvath->alive(); }
    // Whether what the side releases can strike the summon: a living summon
    // is after that side's fighter (`quorvath_target_side`), whoever stands there.
    bool summon_faces(int index) const { return quorvath_alive() && index == quorvath_target_side(); }
    // The adaptation wheel: seconds to fill it and then to model the world
    // slash at the difficulty, and whether side 1's amplification holds it.
    double adaptation_duration() const;
    double model_duration() const;
    bool adaptation_paused() const;
    // A blue or red hit of the first fixed fighter took health: the wheel may
    // show itself, and while it turns unpaused adaptation starts.
    void start_adaptation_on_hit();
    // Seconds left on a side's cooldown for the key; 0 when ready.
    double cooldown_left(int index, std::string_view key) const;

    // Energy, to the nearest 0.01; the first fixed fighter's discount applies to its techniques.
    double skill_cost(int index, std::string_view key) const override;
    // Per second, discounted for any fighter that carries the discount; not rounded.
    virtual double skill_upkeep(int index, std::string_view key) const;
    virtual double dash_cost(int index) const;
    virtual double simple_domain_cost(int index, bool upkeep = false) const;
    bool energy_regen_allowed(int index) const override;

    // The first fixed fighter's barrier: whether it stands, how much of an
    // approach it lets through at a distance, and what it leaves of a motion
    // toward `defender` from `point` over `dt`.
    virtual bool infinity_active(int index = 0) const;
    double infinity_factor(double distance) const;
    Vec2 infinity_motion(int defender, Vec2 point, Vec2 motion, double dt) const;

    virtual bool void_locked(int index) const;
    double movement_slow(int index) const override;
    void move_fighter(int index, double dt, double speed, bool rooted) override;
    double time_scale() const override;

    // --- hooks: the technique duel's answers; the trial and arena matches give their own ---
    virtual bool technique_tuning_enabled() const { return true; }
    // The least health and energy scale a reset gives a fighter; the arena allows 0.
    virtual double side_scale_floor() const { return MIN_HEALTH_ENERGY_SCALE; }
    virtual bool action_allowed(int /*index*/, std::string_view /*key*/) const { return true; }
    virtual bool melee_only(int /*index*/) const { return false; }
    virtual bool domain_targetable(int /*index*/) const { return true; }
    virtual bool curse_targetable(int /*index*/) const { return true; }
    virtual bool world_unlocked(int index) const {
        return _valid_side(index) && fighters[index].world_learned;
    }
    virtual bool bypass_infinity_motion(int /*index*/) const { return false; }
    virtual bool guard_uses_energy(int /*index*/) const { return true; }
    virtual double dash_cooldown(int /*index*/) const { return settings().dash_cooldown; }
    // Where a segment first meets a target the match adds (the arena's units),
    // as a fraction 0..1; infinity when there is none.
    virtual double extra_target_contact(int /*owner*/, Vec2 /*from*/, Vec2 /*to*/, double /*radius*/) {
        return std::numeric_limits<double>::infinity();
    }
    // Bursts hurt the targets the match adds; there are none here.
    virtual void area_hits_extra(int /*owner*/, const std::string& /*kind*/, Vec2 /*center*/,
                                 double /*radius*/, double /*amount*/, double /*push*/) {}
    virtual bool incomplete_domain(int /*index*/) const { return false; }
    virtual bool domain_suppressed(int /*index*/) const { return false; }
    virtual bool allows_true_form() const { return true; }
    virtual bool world_unlock_allowed() const { return true; }
    // A scripted move the AI asks for before each decision; true means it
    // decides nothing else this time. Not offered here; the trial match offers it.
    virtual std::optional<bool> trial_priority_action(int /*index*/) { return std::nullopt; }
    virtual double incoming_damage(int /*attacker*/, const std::string& /*kind*/, double amount) {
        return amount;
    }
    // The summoned combatant's entry check; answers whether it entered.
    virtual bool summon_quorvath();
    virtual int quorvath_target_side() const { return 0; }
    // One strike of the summon's side on `target`; answers the health taken.
    virtual double quorvath_strike(int target, double amount, double knockback, Vec2 origin);

    // The wheel shows itself once its summoner has lost enough health.
    virtual void _activate_wheel();

    // --- DuelEffectSource ---
    const DuelV2Settings* effect_settings() const override { return &settings(); }
    int effect_feedback_serial() const override { return feedback_serial; }
    std::optional<ImpactFeedback> effect_feedback() const override { return feedback; }

    // --- DuelViewSource ---
    bool view_morrak_true_form() const override { return morrak_true_form; }

    // --- DuelV2ViewSource ---
    int view_winner() const override { return winner; }
    const std::optional<AimPreview>& view_aim_preview() const override { return aim_preview; }
    bool view_void_locked(int side) const override { return void_locked(side); }
    const DashState& view_dash(int side) const override { return dashes[_side_or_zero(side)]; }
    bool view_simple_domain(int side) const override { return simple_domains[_side_or_zero(side)]; }
    const std::vector<BlueFlight>& view_blue_flights() const override { return blue_flights; }
    const std::vector<FusionPull>& view_fusion_pulls() const override { return fusion_pulls; }
    double view_fusion_radius(int side) const override { return fusion_radius_for(side); }
    Vec2 view_projectile_velocity(const DuelProjectile& p) const override { return projectile_velocity(p); }
    double view_evasion_flash(int side) const override { return evasion.flashes[_side_or_zero(side)]; }
    // Asking names the attacks the evasion model looks at, as the pad's asking
    // does; an id is only ever compared, so when it is named changes nothing.
    bool view_threatened(int side) const override;
    const std::optional<SummonRecord>& view_summon() const override { return quorvath; }
    bool view_summon_used() const override { return quorvath_used; }
    double view_summon_threshold() const override { return quorvath_threshold(); }
    double view_summon_max_hp() const override { return quorvath_max_hp(); }
    bool view_summon_attack_hits(Vec2 point, double radius) const override {
        return quorvath_attack_hits(point, radius);
    }
    Wheel view_wheel() const override;

  protected:
    // Dash cooldowns and the cinematic timer in real time, the base sub-step,
    // then the buffered casts of both sides.
    void _sub_step(double dt) override;
    // Cooldowns on the scaled clock, the base step, then the summon.
    void _step(double dt) override;
    void _tick_fighter(int index, double dt) override;
    void _tick_domains(double dt) override;
    void _end_domain(int index, double burnout_seconds) override;
    void _contacts() override;
    void _check_end() override;
    // Sure-hit re-aiming, the fighter's technique module, a punch on the
    // summon, then the base release with the punch style carried along.
    void _release_cast(int index, const std::string& key) override;
    // A punch of side 0 lands on the summon when it stands within reach and
    // nearer than the enemy; answers whether it did.
    virtual bool _punch_summon(int index);

    // The technique duel's projectile: technique numbers, life, clash power,
    // guidance and travel limit.
    DuelProjectile* _projectile(int index, const std::string& kind, double amount, double speed,
                                double radius, double knockback) override;
    // Fusion pulls, blue flights and clashes, then the base flight, then travel
    // limits and red orbs at their endpoints; the evasion model ages first.
    void _tick_projectiles(double dt) override;
    // Opposing clashable projectiles that meet this step cancel or wear each other down.
    virtual void _clash_projectiles(double dt);

    // The evasion model joined to the defence press and to the hits' ids.
    std::string _cast_token(int index) const override { return DuelEvasion::cast_token(*this, index); }
    std::optional<std::string> _projectile_token(DuelProjectile& p) override { return evasion.token(p); }
    void _begin_evasion_press(int index) override { evasion.begin_press(*this, index); }
    bool _press_evaded(int index) const override { return _valid_side(index) && evasion.press_evaded[index]; }
    void _evasion_miss(int index) override { evasion.miss(*this, index); }
    void _end_evasion_press(int index) override { evasion.end_press(index); }

    // Applies the tuning table to the fighters' own technique copies.
    void _apply_technique_tuning();
    // Simple-domain upkeep: each raised one drains its holder and falls when
    // the enemy's domain has closed, the holder is down or its energy is gone.
    void _tick_simple_domains(double dt);
    void _drop_simple_domain(int index) { simple_domains[_side_or_zero(index)] = false; }

    // A fall the other side outlived may be risen from (a second phase):
    // answers true when the fighter's own rules brought it back.
    virtual bool _open_second_phase();
    // The summon's adaptation wheel and its behaviour, one step each.
    virtual void _tick_adaptation(double dt);
    virtual void _tick_quorvath(double dt);

  private:
    // The steps of the domain rule.
    void _run_domain(int index, double dt, const std::array<double, 2>& remembered, double suppressed);
    void _companion_ticks(int owner, double active);
    void _begin_domain_clash(int opener);
    void _tick_domain_clash(double dt);

    // The steps of the damage rule.
    bool _passes_barrier(int index, const std::string& kind, const DamageExtras& extra) const;
    void _show_barrier(int victim);
    double _technique_hit_amount(int index, const std::string& kind, double amount, bool true_damage) const;
    double _side_scaled(int index, double amount) const;
    std::string _punch_style_of(int index, const std::string& kind, const DamageExtras& extra) const;
    // What a landed hit tells the feedback, the clash and the attacker's
    // module; a hit the attacker only takes the credit for tells its module nothing.
    void _note_landed_hit(int index, const std::string& kind, double taken, bool credited_only);

    // The parts of a cast.
    double _repair_price(int index) const;
    // Fixes the target, origin and locked line of the cast just started, and
    // points its charge effects (ids above `serial_before`) at the target.
    void _aim_cast(int index, const std::string& key, std::optional<Vec2> aim, int serial_before);
    double _cast_cooldown(int index, std::string_view key) const;
    // The share of every technique cooldown the side's scale removes, 0..1.
    double _cooldown_share(int index) const;
    void _aim_at_enemy(int index);

    void _reset_side_state();
    void _take_buffered_cast(int index, double dt);
    void _drain_guard(int index, double dt, bool guarding_before);
    void _keep_out_of_barrier(int owner);
    double _dash_duration() const;
    // A technique of the fighter's own copy, aliases applied; null when absent.
    DuelTechniqueData* _own_technique(int index, std::string_view key);

    // The steps of the projectile tick.
    void _tick_fusion_pulls(double dt);
    void _burst_fused_purple(const FusionPull& pull);
    void _tick_blue_flights(double dt);
    // Moves the flight one step; answers where it stops, or nothing while it flies on.
    std::optional<Vec2> _advance_blue_flight(BlueFlight& flight, double dt);
    void _open_blue_field(BlueFlight& flight, Vec2 point);
    // Guided shots turn on the enemy and red orbs remember where they were.
    void _prepare_flights();
    void _tick_travel_limits();
    void _burst_reds_at_endpoints();
    // Whether either projectile of a meeting would reach something else first.
    bool _reaches_other_first(const DuelProjectile& p, Vec2 end, double fraction) const;
    void _settle_clash(const ProjectileClash& meeting);
    bool _dissolved_by_barrier(const DuelProjectile& p, Vec2 previous);
    bool _strikes_summon(const DuelProjectile& p, Vec2 previous);
    // A fire arrow's burning ground and burst where its flight ends.
    void _fire_burst(DuelProjectile& arrow);

    std::shared_ptr<const DuelV2Settings> _settings;
};

// The rules engine of a duel between two fighters and the root of the match
// family: the technique duel extends it, and the trial, arena, practice and
// training matches extend that. A plain object with no node or callback: its
// owner drives it with `start`, `set_paused`, `tick` and, after the end,
// `advance_finish`; views, pads, AIs and the sound node read its members and
// call its input operations.
//
// Generations override the named hooks below. Each base answer is a single
// rule, so a bare match runs by itself. A derived constructor must call
// `reset()` again once it is built: the base constructor can only run the
// base reset.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Rng.h"
#include "core/SameId.h"
#include "core/Vec2.h"
#include "data/CombatantDefinition.h"
#include "duel/ClearveilInsight.h"
#include "duel/DamageExtras.h"
#include "duel/DelayedHit.h"
#include "duel/DifficultyProfile.h"
#include "duel/DomainClash.h"
#include "duel/DuelEffect.h"
#include "duel/DuelField.h"
#include "duel/DuelFighter.h"
#include "duel/DuelProjectile.h"
#include "duel/DuelRules.h"
#include "duel/DuelRushState.h"
#include "duel/DuelViewSource.h"
#include "duel/EvasionThreat.h"
#include "duel/MeleeEvent.h"
#include "fighters/FighterModuleList.h"
#include "fighters/FighterRoster.h"
#include "results/BattleRecord.h"

class DuelMatch : public DuelViewSource {
  public:
    using Rules = DuelRules;
    using Fighter = DuelFighter;
    using Roster = std::array<std::shared_ptr<const CombatantDefinition>, 2>;

    // Simulation sub-step: no step is longer, whatever the frame time.
    static constexpr double SUB_STEP = 1.0 / 120.0;
    // A frame's remainder this small is dropped instead of run as a sub-step.
    static constexpr double REMAINDER_EPSILON = 0.000001;
    static constexpr int MAX_EFFECTS = 96;
    // No side is a human's: self-play, where every choice the game leaves to
    // the player (a swap target, say) is the AI's as well.
    static constexpr int NO_PLAYER = -1;
    // Start points of the base arena, side 0 then side 1 (swapped when the player is side 1).
    static constexpr std::array<Vec2, 2> START_POINTS{Vec2{300.0, 800.0}, Vec2{700.0, 600.0}};
    // The finish beat: after the end the match holds still this long, then
    // runs its game clock at this fraction of real time.
    static constexpr double FINISH_FREEZE = 0.08;
    static constexpr double FINISH_SPEED = 0.2;
    // How fast a fighter's knockback fades, units per second per second.
    static constexpr double VELOCITY_DECAY = 850.0;
    static constexpr double WALL_BOUNCE = 0.45;
    static constexpr double WALL_SLAM_ATTACK = 0.45;
    static constexpr double LAST_STAND_HEALTH = 1000.0;
    static constexpr double LAST_STAND_ENERGY = 100.0;
    // Sums of 1/120 s sub-steps land a hair short of round times: a countdown
    // or threshold this close has been reached.
    static constexpr double SUM_TOLERANCE = 1e-9;
    // An effect this close to a field's centre was drawn for that field.
    static constexpr double SAME_POINT = 0.5;

    // The two fixed fighters' definitions from data/duel.
    static Roster default_roster();

    DuelMatch();
    explicit DuelMatch(Roster fighters_roster, Rng random = Rng());
    // A match is a value: a copy runs on exactly as the original would, with
    // modules of its own (copied module by module) and its fighters' health
    // events bound to its own record. A member added to the match is copied
    // here too.
    DuelMatch(const DuelMatch& other);
    DuelMatch& operator=(const DuelMatch& other);
    ~DuelMatch() override = default;

    // --- members read directly by views, pads, AIs and the sound node ---
    int difficulty = 0;
    int player_index = 0;  // NO_PLAYER when the AI plays both sides
    Roster roster;
    std::array<DuelFighter, 2> fighters;
    std::vector<DuelEffect> effects;  // at most MAX_EFFECTS, oldest first
    std::vector<DuelProjectile> projectiles;
    std::vector<DuelField> fields;
    std::vector<MeleeEvent> melee_events;
    BattleRecord record;
    double elapsed = 0.0;         // game clock: scaled steps, and the finish slow motion after the end
    double active_elapsed = 0.0;  // real time from start to end, hitstop included: the battle's duration
    bool paused = true;
    bool ended = false;
    int winner = -1;       // -1 while running and when nobody won
    double hitstop = 0.0;  // real seconds of frozen simulation left
    std::optional<DomainClash> clash;
    int event_serial = 0;  // the last id handed out; see next_serial
    bool last_stand_used = false;
    double finish_time = 0.0;  // real time since the end
    Rng rng;                   // black-flash offers and anything else the match rolls
    // The modules of the two fighters' families, built from the fighters at every reset.
    FighterModuleList modules;

    // The next id for an effect, cast, melee event or projectile: unique and
    // rising within a match, starting again from 1 after a reset.
    int next_serial() { return ++event_serial; }
    // Side 0 or 1; any other index reads as side 0, so queries never index past the pair.
    const DuelFighter& fighter(int index) const { return fighters[_side_or_zero(index)]; }
    DuelFighter& fighter(int index) { return fighters[_side_or_zero(index)]; }
    // The module that serves the fighter on the side now, or null.
    FighterModule* module_for(int index) const { return modules.serving(*this, index); }
    // A countdown by dt that stops at 0; what lands this close to 0 has reached it.
    // Inline: every timer of both sides counts down this way each step.
    static double count_down(double value, double dt) {
        const double left = value - dt;
        return left > SUM_TOLERANCE ? left : 0.0;
    }
    // Paused, game clock still at 0 and not ended: only now is configuration accepted.
    bool fresh() const { return paused && elapsed == 0.0 && !ended; }

    // --- lifecycle ---
    virtual void reset();
    void set_player(int index);
    virtual DifficultyProfile difficulty_profile() const;
    virtual void set_difficulty(int value);
    virtual void start();
    virtual void set_paused(bool value);
    // Runs `delta` seconds of real time in sub-steps of at most SUB_STEP.
    virtual void tick(double delta);
    // The finish slow motion; the owner calls it every frame after the end.
    virtual void advance_finish(double delta);

    // --- input; an operation for a side that is not live does nothing or answers false ---
    virtual void set_move(int index, Vec2 direction);
    // Answers whether a punch started. A refused press keeps the button held,
    // so a held button never fires later on its own.
    virtual bool punch_press(int index);
    virtual void punch_release(int index);
    virtual void defense_press(int index);
    // Carried out even when the side is not live, so a release always ends the defence.
    virtual void defense_release(int index);
    virtual bool cast(int index, const std::string& key, std::optional<Vec2> aim = std::nullopt);
    bool heal(int index) { return cast(index, "heal"); }
    virtual bool set_amplification(int index, bool enabled);

    // --- queries ---
    // Index 0 or 1, neither paused nor ended, and the fighter alive.
    bool _live(int index) const;
    // Whether the side's fighter is the first or the second fixed fighter (by its definition id).
    bool is_veyl(int index) const {
        return _valid_side(index) && same_id(fighters[index].definition.id, FighterRoster::VEYL_ID);
    }
    bool is_morrak(int index) const {
        return _valid_side(index) && same_id(fighters[index].definition.id, FighterRoster::MORRAK_ID);
    }
    // Whether the side's fighter switches amplification on and off.
    bool can_amplify(int index) const;
    // Distance between the centres minus both body radii; the same for either side.
    double gap(int index = 0) const;
    virtual double time_scale() const;
    std::string melee_prompt(int index, bool attack = false) const;
    virtual double black_flash_chance(int index, int hits, bool clashed = false) const;
    virtual double skill_cost(int index, std::string_view key) const;
    std::optional<ClearveilInsight> clearveil_insight() const;
    // The passive `clearveil_discount` of the side's fighter as a share 0..1 (0 when absent).
    double clearveil_discount(int index) const { return _clearveil_discount(index); }
    // The fighter's own technique for the key, or null.
    virtual const DuelTechniqueData* skill_data(int index, std::string_view key) const;
    // The evasion id of the side's current cast: "cast:" with the side and its cast id.
    std::string cast_token(int index) const;
    // Whether side 1's domain is open, whichever side asks.
    bool _in_shrine(int index) const;
    // Energy per second the side's amplification drains: its own passive, never negative.
    double amplification_drain(int index) const;

    // --- hooks of the later generations (base answers) ---
    virtual Vec2 arena_size() const { return Rules::ARENA; }
    // Share of speed lost, 0..1.
    virtual double movement_slow(int index) const;
    virtual void move_fighter(int index, double dt, double speed, bool rooted);
    virtual bool energy_regen_allowed(int /*index*/) const { return true; }
    virtual bool permanent_amplification(int /*index*/) const { return false; }
    virtual double cast_windup(int index, std::string_view key) const;
    virtual double basic_attack_range(int /*index*/, bool flash) const { return punch_range(flash); }
    virtual double punch_range(bool flash = false) const {
        return flash ? Rules::BLACK_FLASH_RANGE : Rules::PUNCH_RANGE;
    }
    virtual double basic_attack_recovery(int /*index*/) const { return punch_recovery(); }
    virtual double punch_recovery() const { return Rules::PUNCH_RECOVERY; }
    // The key a finished wind-up counts under in the record: the key, unless the fighter's rules name
    // another.
    virtual std::string record_release_key(int index, const std::string& key) const;
    virtual Vec2 projectile_velocity(const DuelProjectile& p) const { return p.dir * p.speed; }
    virtual double fusion_radius_for(int /*owner*/) const { return Rules::BLUE_FUSION_RADIUS; }
    // The fused purple's direction; a generation may also note on the orb what the field lends it.
    virtual Vec2 fusion_direction(DuelProjectile& p, const DuelField& blue, int enemy);
    virtual void on_fusion(DuelProjectile& /*p*/) {}
    virtual bool projectile_extra_hit(DuelProjectile& /*p*/, Vec2 /*previous*/) { return false; }
    virtual double blue_pull_scale() const { return 1.0; }
    // A factor on a blue field's pull on the owner's enemy; a generation may learn from the pull.
    virtual double field_pull_scale(int /*owner*/, double /*dt*/) { return 1.0; }
    virtual double guard_reduction(std::string_view /*kind*/) const { return Rules::GUARD_REDUCTION; }
    virtual double apply_health_damage(int victim, double amount);
    virtual std::string basic_hit_sound(int index) const;
    virtual double projectile_block_time(const DuelProjectile& p, Vec2 previous, int enemy) const;

    // --- operations the arena offers and the duel's rules probe for; "not offered" here ---
    virtual std::optional<bool> is_dovren(int /*index*/) const { return std::nullopt; }
    virtual std::optional<bool> locked(int /*index*/) const { return std::nullopt; }
    // The arena's per-side rush state, refreshed every step.
    virtual std::optional<DuelRushState> rush_state(int /*index*/) const { return std::nullopt; }
    // The arena's pending delayed punch echoes; null when not offered.
    virtual std::vector<DelayedHit>* delayed_hits() { return nullptr; }
    // The arena's technique lookup; nothing when not offered, null for no technique.
    virtual std::optional<const DuelTechniqueData*> skill(int /*index*/, std::string_view /*key*/) const {
        return std::nullopt;
    }
    virtual std::optional<std::vector<EvasionThreat>> extra_evasion_threats(int /*index*/) {
        return std::nullopt;
    }
    // Answers whether the match offers it (and so has run it).
    virtual bool on_successful_evasion(int /*index*/) { return false; }
    // An effect with the arena's fixed 0.7 s life; answers whether the match offers it.
    virtual bool emit_fx(const std::string& /*kind*/, int /*side*/, Vec2 /*position*/,
                         double /*radius*/ = 0.0, const std::string& /*text*/ = "",
                         Vec2 /*target*/ = Vec2{}) {
        return false;
    }
    virtual std::optional<double> world_unlock_remaining() const { return std::nullopt; }

    // A punch of the side landed: the chain counts it and may offer a black flash.
    virtual void _record_punch_hit(int index, bool clashed = false);

    // --- releases, damage, domains, the end and the effect stream ---
    // `index` attacks the other side; answers the hit points removed.
    virtual double damage(int index, const std::string& kind, double amount, double knockback = 0.0,
                          const DamageExtras& extra = {});
    // Appends an effect with a new id and drops the oldest beyond MAX_EFFECTS.
    // Answers the stored effect (valid until the list next changes), or null
    // when a generation drops it.
    virtual DuelEffect* fx(const std::string& kind, Vec2 position, int owner, double life,
                           const std::string& text = "", double radius = 100.0, Vec2 destination = Vec2{});
    virtual void _open_domain(int index);
    virtual void _end_domain(int index, double burnout_seconds);
    // Where the segment start -> finish first enters the circle, as a fraction
    // 0..1; 0 when it starts inside, infinity when it never enters within it.
    static double _segment_circle_time(Vec2 start, Vec2 finish, Vec2 center, double radius);

    // --- DuelEffectSource ---
    double effect_clock() const override { return elapsed; }
    bool effect_paused() const override { return paused; }
    DuelFighterPose effect_pose(int slot) const override { return DuelFighterPose::of(fighter(slot)); }
    const DuelTechniqueData* effect_skill_data(int identity, std::string_view key) const override {
        return skill_data(identity, key);
    }
    double effect_punch_range() const override { return punch_range(); }
    const DuelV2Settings* effect_settings() const override { return nullptr; }
    int effect_feedback_serial() const override { return 0; }
    std::optional<ImpactFeedback> effect_feedback() const override { return std::nullopt; }

    // --- DuelViewSource ---
    const DuelFighter& view_fighter(int side) const override { return fighter(side); }
    const std::vector<DuelEffect>& view_effects() const override { return effects; }
    const std::vector<DuelProjectile>& view_projectiles() const override { return projectiles; }
    const std::vector<DuelField>& view_fields() const override { return fields; }
    int view_player_index() const override { return player_index; }
    bool view_ended() const override { return ended; }
    int view_difficulty() const override { return difficulty; }
    double view_finish_time() const override { return finish_time; }
    bool view_morrak_true_form() const override { return false; }
    const std::optional<DomainClash>& view_clash() const override { return clash; }
    std::string view_melee_prompt(int side, bool attack) const override { return melee_prompt(side, attack); }
    std::optional<ClearveilInsight> view_clearveil_insight() const override { return clearveil_insight(); }
    double view_cast_windup(int side, std::string_view key) const override { return cast_windup(side, key); }
    Vec2 view_arena_size() const override { return arena_size(); }
    const DuelDomainData* view_domain_data(int side) const override;
    double view_amplification_upkeep(int side) const override { return amplification_drain(side); }

  protected:
    // One real sub-step: the active clock, then either the hitstop countdown
    // or one scaled step, then domain naming. The technique duel wraps it.
    virtual void _sub_step(double dt);
    // One simulation step of scaled length dt, in the fixed order.
    virtual void _step(double dt);
    virtual void _tick_fighter(int index, double dt);
    // The base domain tick: an open domain runs out after its time and ends
    // with its burnout; the technique duel replaces it.
    virtual void _tick_domains(double dt);
    virtual void _tick_fields(double dt);
    virtual void _tick_projectiles(double dt);
    virtual void _tick_melee();
    virtual void _contacts();
    virtual void _release_cast(int index, const std::string& key);
    // The end of a punch wind-up: its swing, and a melee event when the opponent is in reach.
    virtual void _release_punch(int index);
    // The end of a heal wind-up: the heal starts running for its technique's duration.
    virtual void _release_heal(int index);
    // Fires a projectile along the fighter's cast direction. Answers the new
    // entry (valid until the list next changes), or null for no such side.
    virtual DuelProjectile* _projectile(int index, const std::string& kind, double amount, double speed,
                                        double radius, double knockback);
    // The evasion id of the side's current cast, which its melee events carry.
    virtual std::string _cast_token(int index) const;
    // The evasion id of a projectile, which its hit carries; the base has no
    // evasion model and passes on whatever id the projectile already holds.
    virtual std::optional<std::string> _projectile_token(DuelProjectile& p) { return p.evade_id; }
    virtual void _check_last_stand();
    virtual void _check_end();
    // The punch chain and the black flash.
    // Answers whether a rival punch met this one; then both are resolved here.
    virtual bool _resolve_punch_clash(const MeleeEvent& event);
    virtual void _break_punch_chain(int index);
    virtual void _black_flash(int index, bool clashed = false, const std::string& attack_id = "");

    // The steps of a hit, for generations that wrap `damage`.
    // The base factor on an attacker's damage of this kind: the void's bonus
    // to blue and red, and the exposure of a victim winding up its world slash.
    double _outgoing_factor(int index, std::string_view kind) const;
    // Hitstop of a landed hit: light for punches, slashes and wall slams, none for ticks.
    void _raise_hit_stop(std::string_view kind);
    // Pushes the victim away from the origin; a heavy push breaks a world wind-up.
    void _knock_back(int victim_side, double knockback, Vec2 origin);
    // A due melee event: a clash, a black flash or a plain punch hit.
    void _land_melee_event(const MeleeEvent& event);
    // One fist of a punch clash: a fifth of its amount, past any guard; answers the hit points removed.
    double _clash_punch_hit(const MeleeEvent& punch);

    // The evasion model of the technique duel joins the defence press here;
    // the base match has none.
    virtual void _begin_evasion_press(int /*index*/) {}
    virtual bool _press_evaded(int /*index*/) const { return false; }
    virtual void _evasion_miss(int /*index*/) {}
    virtual void _end_evasion_press(int /*index*/) {}

    // The parts of a cast, for generations that run their own checks first.
    // Whether the base refuses this key for this fighter, by the rules that
    // follow the repair branch (stance, burnout, listing, guard, families,
    // domains, heal), checked in order.
    bool _refuses_key(int index, const std::string& key) const;
    bool _repair(int index);
    void _begin_domain_naming(int index);
    void _begin_cast(int index, const std::string& key);

    static double _count_down(double value, double dt) { return count_down(value, dt); }
    static int _side_or_zero(int index) { return index == 1 ? 1 : 0; }
    static bool _valid_side(int index) { return index == 0 || index == 1; }
    // The passive `clearveil_discount` as a share 0..1 (0 when absent).
    double _clearveil_discount(int index) const;
    // A super roots its caster while it winds up, unless its own rules keep it moving.
    bool _rooted_by_windup(int index) const;
    Vec2 _arena_center() const { return arena_size() * 0.5; }
    // The projectile with this id, or null once it is spent.
    DuelProjectile* _find_projectile(int id);
    void _remove_projectile(int id);

    // One module per family of the two fighters, and each fighter pointed at its own.
    virtual void _build_modules();
    // After a copy: the fighters' health events and modules are this match's own.
    void _bind_to_self();

  private:
    void _build_fighters();
    void _connect_healing(int index);
    void _tick_domain_naming(double dt);
    void _age_effects(double dt);

    // The per-fighter step, one helper per item, in order.
    void _regenerate_energy(int index, double dt);
    static void _count_down_timers(DuelFighter& f, double dt);
    void _tick_punch_chain(int index, double dt);
    static void _tick_guard(DuelFighter& f, double dt);
    void _tick_healing(int index, double dt);
    void _drain_amplification(int index, double dt);
    static void _tick_amplification_switch(DuelFighter& f, double dt);
    static void _tick_zone(DuelFighter& f, double dt);
    // Answers false when the release ended the match.
    bool _tick_windup(int index, double dt);
    void _move(int index, double dt);
    void _tick_walls(int index, Vec2 before);
    void _end_fight_state(DuelFighter& f);

    // Projectiles.
    void _tick_projectile(int id, double dt);
    // A red that runs into its caster's blue before it reaches the enemy
    // becomes a purple there; answers whether it did.
    bool _fuse(DuelProjectile& p, Vec2 previous, int enemy);
    // The hit, the red's wall slam and the fire's burning ground of a removed projectile.
    void _finish_projectile(DuelProjectile& spent, bool hit);
    static double _segment_point_distance(Vec2 start, Vec2 finish, Vec2 point);
    bool _inside_arena(Vec2 point, double margin) const;
    Vec2 _clamp_to_arena(Vec2 point) const;

    // Fields.
    void _tick_field(size_t i, double dt);
    bool _within_field(const DuelField& field, int side) const;
    void _pull_into_blue(const DuelField& field, double dt);
};

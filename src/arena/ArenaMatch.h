// The ruins arena's match: the technique duel opened to any two of the
// sixteen roster fighters. The two fixed fighters keep their technique-duel
// rules; the adaptive and the delayed-punch fighters' moves are built in; the
// others are served by the three mechanics modules the match owns
// (`shadows`, `expansion` with its `specialists`, `jaxtel`), rebuilt at every
// reset. The match tests no module fighter's id: it asks the module serving
// the side (`module_for`) at fixed points, and reads the modules' state
// where a rule concerns both fighters (holds, stances, the swap's slow
// motion). The built-in moves and the fixed fighters' exceptions are picked
// by the fighter's id (`identity`). No rule is picked by side, so any
// fighter stands on either side, mirrors included.
//
// A screen configures it, starts it and ticks it once per frame; side 1 is
// driven by an AI while `ai_enabled`. Views and the sound read its members and
// the per-side view states (`states`), refreshed after every tick, cast and dash.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arena/ArenaButton.h"
#include "arena/ArenaChoices.h"
#include "arena/ArenaScales.h"
#include "arena/ArenaSideState.h"
#include "arena/RuinsBoundary.h"
#include "core/SameId.h"
#include "duel/AiCombatBrain.h"
#include "duel/DelayedHit.h"
#include "duel/v2/DuelV2Ai.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterRoster.h"

class ArenaRosterExpansion;
class ArenaAdepts;
class Jaxtel;
class ArenaSharedFighters;
class ShikigamiModule;
struct RitualUnit;

class ArenaMatch : public DuelV2Match {
  public:
    using Definitions = std::array<std::shared_ptr<const CombatantDefinition>, FighterRoster::COUNT>;

    // The second fixed fighter's world slash unlocks after this much fighting.
    static constexpr double WORLD_UNLOCK_SECONDS = 25.0;
    static constexpr double DEFAULT_AI_DECISION_INTERVAL = 0.18;
    static constexpr double AI_DECISION_MIN = 0.01;
    static constexpr double AI_DECISION_MAX = 1.0;
    // Side multipliers for health, damage and energy.
    static constexpr double SCALE_MIN = 0.0;
    static constexpr double SCALE_MAX = 10.0;
    // The AI's second fixed fighter may dash this much less often.
    static constexpr double DASH_COOLDOWN_MIN = 1.0;
    static constexpr double DASH_COOLDOWN_MAX = 5.0;
    static constexpr ArenaChoices DEFAULT_CHOICES{FighterRoster::VEYL_INDEX, FighterRoster::MORRAK_INDEX};
    // `emit_fx` effects live this long.
    static constexpr double EMIT_FX_LIFE = 0.7;
    // Effects of the skill pipeline.
    static constexpr double CHARGE_RADIUS = 100.0;
    static constexpr double SWING_LIFE = 0.24;
    static constexpr double HOLVARD_SWING_RADIUS = 220.0;
    static constexpr double ARMED_BLADE_LIFE = 0.22;
    static constexpr double DISPEL_WIDTH = 75.0;
    static constexpr double WORLD_LEARNED_LIFE = 1.5;
    static constexpr double WORLD_LEARNED_RADIUS = 260.0;
    static constexpr double SHADOW_DOMAIN_LIFE = 1.0;
    static constexpr double SHADOW_DOMAIN_RADIUS = 700.0;
    // The keys of the moves built into the match.
    static constexpr std::array<std::string_view, 8> BUILT_IN_MOVES{
        "sweep", "rush", "stomp", "model", "lunge", "divergent", "dovren_step", "crushing"};
    // The damage rule's fighter stances and effects.
    static constexpr double POLEARM_PUSH = 1.8;
    // The delayed-punch fighter's punch chain when its file gives none.
    static constexpr std::array<double, 3> DOVREN_COMBO{1.0, 1.0, 1.6};
    static constexpr double HOLVARD_HIT_LIFE = 0.22;
    static constexpr double HOLVARD_HIT_RADIUS = 120.0;
    static constexpr int HOLVARD_HEAVY_STAGE = 2;
    static constexpr double HOLVARD_HEAVY_STOP = 0.06;
    static constexpr double SHOT_COUNTER_LIFE = 0.4;
    static constexpr double SHOT_COUNTER_RADIUS = 100.0;
    static constexpr double ADAPTATION_TURN_LIFE = 0.7;
    static constexpr double ADAPTATION_TURN_RADIUS = 150.0;
    // Hits that answer hits (follow-ups, counter strikes) nest at most this deep.
    static constexpr int MAX_DAMAGE_DEPTH = 4;
    // A fighter driven out of the ruins keeps this much of its outward speed, turned back inward.
    static constexpr double RUINS_REBOUND = 1.45;
    static constexpr double DOG_RADIUS = 65.0;
    // A ritual unit's push fades this fast, units per second per second.
    static constexpr double RITUAL_DRAG = 1500.0;

    // The roster's definitions by roster index, read once from their files
    // with the ruins' own adjustments to the fighters the arena shares with
    // the technique duel. A file that cannot be read gives a fighter of the
    // class defaults that still answers to its roster id and name.
    static const Definitions& shipped_definitions();
    // The same definitions as their files give them, for fights away from
    // the ruins (the training run's pinball battles).
    static const Definitions& unadjusted_definitions();
    static Definitions load_definitions(const ArenaSharedFighters& adjustments);

    // Never configured: the first fixed fighter against the second.
    ArenaMatch();
    // A match whose picks come from `definitions` (null: the shipped ones).
    // The ruins outline is the shipped one unless `boundary` gives another.
    explicit ArenaMatch(std::shared_ptr<const Definitions> definitions, Rng random = Rng(),
                        std::shared_ptr<const DuelV2Settings> settings = nullptr,
                        std::shared_ptr<const RuinsBoundary> boundary = nullptr);
    ~ArenaMatch() override = default;

    // --- members the screens, views and modules read ---
    ArenaChoices choices = DEFAULT_CHOICES;
    std::array<ArenaScales, 2> scales;  // as handed to `configure`; empty before
    double ai_decision_interval = DEFAULT_AI_DECISION_INTERVAL;
    bool ai_enabled = true;  // side 1 is driven by an AI
    std::array<ArenaSideState, 2> states;
    // The arena AI's brains; a fixed fighter's side uses its technique-duel
    // AI's own brain instead (`ai_brain`).
    std::array<AiCombatBrain, 2> ai_brains;
    std::array<DuelV2Ai, 2> character_ai{DuelV2Ai(0), DuelV2Ai(1)};

    const Definitions& definitions() const { return *_definitions; }

    // --- set-up and driving ---
    // Picks, per-side scales (clamped to 0..10) and the AI's decision interval
    // (0.01..1 s); ends with a reset. An index outside the roster keeps that
    // side's default pick.
    virtual void configure(const ArenaChoices& selection, const std::array<ArenaScales, 2>& tuning,
                           double decision_interval = DEFAULT_AI_DECISION_INTERVAL);
    // New modules, AIs and view states; the dice re-seeded.
    void reset() override;
    // A side that starts with no health has lost before the first tick.
    void start() override;
    // Side 1's AI, the swap slow motion, the technique-duel tick, the view states.
    void tick(double delta) override;
    // One frame of the AI for either side, `delta` real seconds: a fixed
    // fighter's technique-duel AI, else the arena AI. The game drives only
    // side 1 (from `tick`); benchmarks drive side 0 too.
    void ai_turn(int side, double delta);
    // Every later reset seeds the dice (and the AIs) with this seed, so a
    // test or benchmark replays exactly; without one each reset draws a fresh seed.
    void fix_seed(uint64_t seed) { _fixed_seed = seed; }
    void unfix_seed() { _fixed_seed.reset(); }
    // The seed the last reset used.
    uint64_t reset_seed() const { return _seed; }

    // The arena match a module was handed, or null outside the arena.
    static ArenaMatch* of(DuelV2Match& match) { return match.as_arena(); }
    static const ArenaMatch* of(const DuelV2Match& match) { return match.as_arena(); }
    ArenaMatch* as_arena() override { return this; }
    const ArenaMatch* as_arena() const override { return this; }

    // --- the mechanics modules; null only in a match built without them ---
    ShikigamiModule* shadows();
    const ShikigamiModule* shadows() const;
    ArenaRosterExpansion* expansion();
    const ArenaRosterExpansion* expansion() const;
    ArenaAdepts* specialists();
    const ArenaAdepts* specialists() const;
    Jaxtel* jaxtel();
    const Jaxtel* jaxtel() const;

    // --- queries ---
    // The side's fighter id, by which the module serving the side is found.
    std::string identity(int side) const;
    bool is_quorvath(int side) const { return _is(side, FighterRoster::QUORVATH_ID); }
    bool is_ilvane(int side) const { return _is(side, FighterRoster::ILVANE_ID); }
    std::optional<bool> is_dovren(int side) const override { return _is(side, FighterRoster::DOVREN_ID); }
    bool is_jaxtel(int side) const { return _is(side, FighterRoster::JAXTEL_ID); }
    // Whether the expansion module (or its specialists) serves the side's fighter.
    bool is_expanded(int side) const;
    // The first or the second fixed fighter: the technique-duel rules and AI.
    bool is_fixed(int side) const { return is_veyl(side) || is_morrak(side); }

    // The side's technique for the key after its module's remaps (a copied
    // technique, a stronger form the key runs as now); null for none.
    const DuelTechniqueData* skill_data(int side, std::string_view key) const override;
    std::optional<const DuelTechniqueData*> skill(int side, std::string_view key) const override {
        return skill_data(side, key);
    }
    // The cooldown table entry a key runs under.
    std::string cooldown_key(int side, std::string_view key) const;
    // The energy a button shows and a module cast spends.
    double cost(int side, std::string_view key) const;
    // Whether the button of the key is enabled now.
    bool available(int side, std::string_view key) const;
    bool _cast_permitted(int side, std::string_view key) const override;
    // The share of the heal upkeep the fighter pays: 1 minus its discount.
    double discount(int side) const { return 1.0 - clearveil_discount(side); }
    std::optional<bool> locked(int side) const override { return void_locked(side); }
    // The fighter's skill buttons in order.
    std::vector<ArenaButton> buttons(int side) const;
    double dash_cost(int side) const override;
    double dash_cooldown(int side) const override;
    // --- the fighters' small exceptions to the technique duel's rules ---
    bool guard_uses_energy(int side) const override;
    bool can_activate_simple_domain(int side) const override;
    double skill_cost(int side, std::string_view key) const override;
    double simple_domain_cost(int side, bool upkeep = false) const override;
    bool energy_regen_allowed(int side) const override;
    double basic_attack_power(int side) const override;
    double basic_attack_range(int side, bool flash = false) const override;
    std::string basic_hit_sound(int side) const override;
    bool domain_targetable(int side) const override;
    bool curse_targetable(int side) const override;
    bool void_locked(int side) const override;
    double movement_slow(int side) const override;
    bool infinity_active(int side = 0) const override;
    double black_flash_chance(int side, int hits, bool clashed = false) const override;
    bool bypass_infinity_motion(int side) const override;
    // The adaptive fighter resists a blue field's pull as it adapts to it.
    double field_pull_scale(int owner, double dt) override;
    // The shikigami summoner's domain is incomplete and holds the enemy's back.
    bool incomplete_domain(int side) const override;
    bool domain_suppressed(int side) const override;
    bool domain_sure_hit_active(int side) const override;
    // The ratio fighter's blow landing at `point`; its heavy third stage holds the fight a moment.
    void holvard_hit_effect(int side, Vec2 point);
    // Takes away the side's punch wind-up effects from the cast `from_id` on,
    // for a fighter that shows its own weapon or swing.
    void remove_windup_effects(int side, int from_id);
    // The technique-duel profile deciding at the arena's interval.
    DifficultyProfile difficulty_profile() const override;
    // A technique hit's amount for modules: base attack times power plus the
    // enemy's maximum health times the technique's share of it.
    double _amount(int side, std::string_view key) const { return technique_amount(side, key); }
    // The brain that plays the side: a fixed fighter's technique-duel AI's, else the arena's.
    AiCombatBrain& ai_brain(int side);
    std::optional<DuelRushState> rush_state(int side) const override;
    std::vector<DelayedHit>* delayed_hits() override { return &_delayed_hits; }
    const std::vector<DelayedHit>& pending_delayed_hits() const { return _delayed_hits; }
    bool world_unlocked(int side) const override;
    std::optional<double> world_unlock_remaining() const override;

    // --- the ruins ---
    // Whether the ruins outline bounds the field (the training match has none).
    virtual bool uses_ruins_boundary() const { return true; }
    // The outline in world units, made on first use and kept for the match's life.
    const std::vector<Vec2>& ruins_outline() const;
    // The point moved inside the ruins by `radius`; unchanged without the ruins.
    Vec2 constrain_to_ruins(Vec2 point, double radius) const;
    // Health and energy may be scaled down to nothing in the arena.
    double side_scale_floor() const override { return SCALE_MIN; }

    // --- actions ---
    bool cast(int side, const std::string& key, std::optional<Vec2> aim = std::nullopt) override;
    // Refused for the adaptive fighter, which has no punch, and while a
    // compression or a swap holds the fighter; a punch that starts moves the
    // fighters' punch chains and is shaped by their modules.
    bool punch_press(int side) override;
    // A missed evasion while the blood fighter's flow runs locks it for less long.
    void defense_release(int side) override;
    // The technique-duel dash, then the view states.
    bool dash(int side, Vec2 direction);
    // Every effect also carries its "target", its "to".
    DuelEffect* fx(const std::string& kind, Vec2 position, int owner, double life,
                   const std::string& text = "", double radius = 100.0, Vec2 destination = Vec2{}) override;
    bool emit_fx(const std::string& kind, int side, Vec2 position, double radius = 0.0,
                 const std::string& text = "", Vec2 target = Vec2{}) override;

    // --- the module contract in the damage rule, domains, evasion, units and the end ---
    // Invulnerability, the expansion module's blocks and the counter stance
    // may stop a hit; once it lands, the slot machine's and the expansion's reactions.
    double damage(int side, const std::string& kind, double amount, double knockback = 0.0,
                  const DamageExtras& extra = {}) override;
    double incoming_damage(int attacker, const std::string& kind, double amount) override;
    // The prequel companion's guardian decides what reaches its health.
    double apply_health_damage(int victim, double amount) override;
    bool projectile_extra_hit(DuelProjectile& p, Vec2 previous) override;
    void _open_domain(int side) override;
    void _end_domain(int side, double burnout_seconds) override;
    std::optional<std::vector<EvasionThreat>> extra_evasion_threats(int side) override;
    bool on_successful_evasion(int side) override;
    // The units on the field the side may hit: shikigami units, then companion units.
    std::vector<ArenaUnit*> enemy_units(int side);
    double extra_target_contact(int owner, Vec2 from, Vec2 to, double radius) override;
    void area_hits_extra(int owner, const std::string& kind, Vec2 center, double radius, double amount,
                         double push) override;
    // The modules' movement factor, and their holds on the fighter.
    void move_fighter(int side, double dt, double speed, bool rooted) override;

    // --- ritual units in the summon slot, one at a time ---
    // The side the unit in the slot is after (0 with none).
    int quorvath_target_side() const override;
    // A ritual unit's strike, at the unit's own damage, credited to the side opposite its target.
    double quorvath_strike(int target, double amount, double knockback, Vec2 origin) override;

    // --- technique-duel features the arena switches off ---
    bool summon_quorvath() override { return false; }
    bool allows_true_form() const override { return false; }
    void _activate_wheel() override {}
    bool world_unlock_allowed() const override { return false; }

  protected:
    // The technique-duel step, then the modules (shikigami, expansion,
    // slot machine), the ruins boundary and the delayed hits.
    void _step(double dt) override;
    // The technique-duel fighter step, then the held defence's simple domain
    // and the adaptive fighter's adaptation clock.
    void _tick_fighter(int side, double dt) override;
    void _release_cast(int side, const std::string& key) override;
    // The timed unlock of the second fixed fighter's world slash.
    void _tick_adaptation(double dt) override;
    // A fallen three-core fighter may rise on a core; an end closes the slot machine's round.
    void _check_end() override;
    // The technique duel's contacts, then both fighters inside the ruins.
    void _contacts() override;
    // Each ritual unit with health left runs one summon step from the slot.
    void _tick_quorvath(double dt) override;
    // One turn of the arena AI for a side that is not a fixed fighter.
    virtual void _ai(int side, double dt);
    // A finished wind-up of a built-in move.
    virtual void _release_move(int side, const std::string& key);
    // Keeps fighters, dogs and ritual units inside the ruins.
    virtual void _enforce_ruins_boundary();
    // The fighter inside the ruins: an outward speed turns back inward and a
    // pending wall slam lands.
    void _constrain_ruins_fighter(int side);
    void _sync_states();

    // The fixed fighters' and the arena fighters' modules, plus the three
    // mechanics modules of `_arena_families` whether or not their fighters fight.
    void _build_modules() override;
    virtual std::vector<FighterFamily> _arena_families() const;
    // A seed for the dice when none is fixed.
    virtual uint64_t _fresh_seed() const;

  private:
    bool _is(int side, std::string_view id) const {
        return _valid_side(side) && same_id(fighters[static_cast<size_t>(side)].definition.id, id);
    }
    const RuinsBoundary::Edges& _ruins_edges() const;
    // Keys that go through the arena's own cast start rather than the technique duel's.
    bool _module_key(int side, std::string_view key) const;
    // The side's module's own keys (`FighterModule::keys`), and those of the expansion module alone.
    bool _own_module_key(int side, std::string_view key) const;
    bool _own_expansion_key(int side, std::string_view key) const;
    static bool _built_in_move(std::string_view key);
    bool _cast_module_key(int side, const std::string& key, std::optional<Vec2> aim);
    void _tick_delayed_hits(double dt);
    void _tick_adaptive_clock(int side, double dt);
    void _open_shadow_domain(int side);
    void _reset_arena_state(uint64_t seed);
    // The kinds the expansion module's shields never stop.
    static bool _unblockable(std::string_view kind);
    // The steps of the damage rule around the technique duel's.
    double _arena_damage(int side, const std::string& kind, double amount, double knockback,
                         const DamageExtras& extra);
    void _adapt_to_hit(int attacker, const std::string& kind, double& amount);
    // A nullifying weapon's swing cuts the shot out of the air.
    bool _blade_counters_shot(DuelProjectile& p, Vec2 previous);
    // Opens the side's domain the technique duel's way, without clashing with a shikigami domain.
    void _open_beside_shadows(int side);
    std::vector<EvasionThreat> _ritual_threats(int side);
    // The unit's attack cycle, position and health put in the summon slot.
    void _seat_in_summon_slot(const RitualUnit& unit);
    // The side's module's answers (`FighterModule`), false without a module.
    bool _waives_costs(int side) const;
    bool _weapon_bearer(int side) const;
    bool _beyond_domains(int side) const;
    bool _nullifying_weapon(int side) const;
    bool _incomplete_domain(int side) const;

    std::shared_ptr<const Definitions> _definitions;
    std::shared_ptr<const RuinsBoundary> _boundary;
    mutable RuinsBoundary::Edges _ruins;  // the outline in world units; empty until first needed
    // The ritual unit running in the summon slot: its index in the shikigami module's list.
    std::optional<size_t> _slot_ritual;
    int _damage_depth = 0;
    std::vector<DelayedHit> _delayed_hits;
    std::optional<uint64_t> _fixed_seed;
    uint64_t _seed = 0;
    bool _configured = false;
    // The hit being resolved is only credited to its attacker (`credited_only`).
    bool _credited_hit = false;
};

// Every battle of the training run: the arena match with pinball rules. It
// keeps the arena's fighters, skill pipeline, damage, domains, effects and
// record, but the fighters wander on their own in straight lines that bounce
// off the walls of a plain rectangle, and the player only changes course by a
// slingshot launch (charged in slow motion, thrown at speed). Fighters that
// touch throw an automatic punch and bounce apart, or now and then lock into
// a two-second melee clash of taps; a touch may offer a black flash, which the
// punch button turns into a high-speed pursuit. Side 1 is a training enemy
// with no arena AI: a decision loop picks one of its allowed skills, shaped
// skills go to the enemy skill module, the rest through the arena's cast.
//
// The battle screen makes one, configures it with the run's node, companion
// and health, feeds it the stick and the punch button and ticks it every
// frame. The training timers (launch, charge, clash) run on real time;
// everything inside the simulation steps on scaled time.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/ArenaMatch.h"
#include "training/TrainingEncounter.h"
#include "training/TrainingEnemy.h"
#include "training/TrainingRules.h"

class TrainingMatch : public ArenaMatch {
  public:
    static constexpr int PLAYER = TrainingEnemy::PLAYER;
    static constexpr int ENEMY = TrainingEnemy::ENEMY;

    // Where each side starts, as a share of the arena.
    static constexpr std::array<Vec2, 2> START_SHARES{Vec2{0.35, 0.62}, Vec2{0.65, 0.38}};
    // Each side's wandering direction at the start, before normalising.
    static constexpr std::array<Vec2, 2> START_HEADINGS{Vec2{0.7, -1.0}, Vec2{-0.7, 1.0}};
    static constexpr Vec2 DEFAULT_LAUNCH_DIRECTION{0.0, -1.0};
    // The enemy's first decision waits this long after the start.
    static constexpr double FIRST_DECISION = 1.2;
    // A centre this close to a wall turns the wandering direction away from it.
    static constexpr double WALL_TURN_MARGIN = 1.0;
    // Faster than this a fighter coasts instead of walking.
    static constexpr double COAST_SPEED = 100.0;
    // A bounce turns each new heading by a random angle up to this (rad).
    static constexpr double BOUNCE_SPREAD = 0.45;
    // Gaps between the bodies: a contact fires at CONTACT_GAP, the next needs
    // a separation past SEPARATION_GAP, and a pursuit lands at PURSUIT_GAP.
    static constexpr double CONTACT_GAP = 2.0;
    static constexpr double SEPARATION_GAP = 50.0;
    static constexpr double PURSUIT_GAP = 30.0;
    // Wandering waits out the punch wind-up plus this after a contact.
    static constexpr double CONTACT_PAUSE_EXTRA = 0.025;
    // The enemy's first tap in a melee clash.
    static constexpr double FIRST_ENEMY_TAP = 0.2;
    // The launch price is the rule's price scaled by the fighter's dash cost over this.
    static constexpr double STANDARD_DASH_COST = 0.5;
    // A stick deflection shorter than this launches nothing.
    static constexpr double MIN_LAUNCH_DEFLECTION = 0.1;
    // Taps in a clash offer a black flash at this share of the contact chance.
    static constexpr double TAP_FLASH_SHARE = 0.5;
    // The world cut: the player may use it from this floor on, the enemy at this health share or less.
    static constexpr int PLAYER_WORLD_FLOOR = 1;
    static constexpr double ENEMY_WORLD_HEALTH = 0.3;
    // Effects of the pinball rules.
    static constexpr double CLASH_EFFECT_LIFE = 0.3;
    static constexpr double CLASH_EFFECT_RADIUS = 140.0;
    static constexpr double TAP_EFFECT_LIFE = 0.12;
    static constexpr double TAP_EFFECT_RADIUS = 70.0;
    static constexpr double LAUNCH_EFFECT_LIFE = 0.25;
    static constexpr double LAUNCH_EFFECT_RADIUS = 120.0;
    static constexpr double LAUNCH_EFFECT_REACH = 300.0;
    static constexpr double DOMAIN_CHARGE_RADIUS = 400.0;
    static constexpr double BARRIER_BREAK_LIFE = 0.8;
    static constexpr double BARRIER_BREAK_RADIUS = 300.0;

    // Never configured: fallback rules, no encounter; it will not start.
    TrainingMatch();
    // A match whose companion comes from `definitions` (null: the shipped ones
    // as their files give them, without the ruins' adjustments).
    explicit TrainingMatch(std::shared_ptr<const Definitions> definitions, Rng random = Rng(),
                           std::shared_ptr<const DuelV2Settings> settings = nullptr);

    // --- members the screen and view read ---
    TrainingRules training_config;               // the rules file; empty until configured
    std::optional<TrainingEncounter> encounter;  // none until configured with a known enemy
    TrainingEnemy enemy_skills;                  // side 1's skills; a new one at every reset
    std::array<Vec2, 2> auto_directions;         // each side's wandering direction
    bool charge_active = false;
    double charge_time = 0.0;  // at most the full charge
    double launch_cooldown = 0.0;
    Vec2 launch_direction = DEFAULT_LAUNCH_DIRECTION;  // written by the screen; kept across resets
    double slow_budget = 0.0;                          // slow motion left to the current charge
    double melee_clash_left = 0.0;
    double enemy_tap_left = 0.0;
    bool contact_ready = true;
    double contact_pause = 0.0;  // wandering waits while above 0
    double pursuit_left = 0.0;
    double enemy_decision_left = FIRST_DECISION;
    double initial_health_ratio = 1.0;  // the player's health on entry; kept across resets

    // --- set-up ---
    // Reads the rules file, builds the encounter of the run's node and the two
    // sides (the companion of roster index `choice` against the enemy, at the
    // encounter's scales) and resets. An enemy the catalogue does not know
    // builds no encounter: the answer is false and the match will not start.
    bool configure_training(int choice, const TrainingNode& node, double health_ratio = 1.0,
                            const TrainingEncounterOverrides& overrides = {});
    double rule(std::string_view key, double fallback) const { return training_config.rule(key, fallback); }
    double rule(const TrainingRule& entry) const { return training_config.rule(entry); }

    // Placement, the AI off, a new enemy module, the training fields and the entry health.
    void reset() override;
    // Refused until an encounter is configured: there is no side 1 to fight.
    void start() override;
    // The real-time launch, charge and clash timers and the enemy's taps, then the arena tick.
    void tick(double delta) override;
    // The rules rectangle, with no ruins inside it.
    Vec2 arena_size() const override;
    bool uses_ruins_boundary() const override { return false; }
    // The charge's slow motion caps the inherited scale.
    double time_scale() const override;

    // --- the player's controls ---
    // The slingshot: press, cancel, release in the stick's direction.
    bool begin_launch();
    void cancel_launch();
    bool release_launch(Vec2 direction);
    // The punch button: takes a black-flash offer, or taps in a melee clash.
    void training_punch();

    // --- hooks of the arena match ---
    void move_fighter(int side, double dt, double speed, bool rooted) override;
    void defense_release(int side) override;
    double damage(int side, const std::string& kind, double amount, double knockback = 0.0,
                  const DamageExtras& extra = {}) override;
    double incoming_damage(int attacker, const std::string& kind, double amount) override;
    std::optional<std::vector<EvasionThreat>> extra_evasion_threats(int side) override;
    bool world_unlocked(int side) const override;
    bool _cast_permitted(int side, std::string_view key) const override;
    bool cast(int side, const std::string& key, std::optional<Vec2> aim = std::nullopt) override;
    void _open_domain(int side) override;
    void _record_punch_hit(int /*side*/, bool /*clashed*/ = false) override {}

  protected:
    // The companion against the encounter's enemy, with the rules as they stand.
    bool _configure(int choice, std::optional<TrainingEncounter> battle, double health_ratio);
    void _step(double dt) override;
    void _contacts() override;
    void _release_cast(int side, const std::string& key) override;
    void _tick_domains(double dt) override;
    void _check_end() override;
    bool _resolve_punch_clash(const MeleeEvent& /*event*/) override { return false; }
    void _check_last_stand() override {}

    // New headings for both sides, away from each other.
    void _bounce();
    void _offer_flash();

  private:
    bool _enemy_is_curse() const;
    void _tick_clash(double delta);
    void _tick_pursuit(double dt);
    void _decide(double dt);
    bool _cast_curse_domain();
    // A curse's domain cuts the player while it holds a sure hit.
    void _run_curse_domain(double active);
    // Damage break of clashing domains other than the fixed fighters'.
    void _break_clash();
    void _clamp_to_arena();
    Vec2 _place(int side) const;
};

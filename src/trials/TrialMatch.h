// The match the game runs: the technique duel with the trials laid over it.
// With no trial chosen it plays the plain duel. With a catalogue id it puts
// the human on the trial's side, swaps the duel's difficulty and scales for
// the trial's own (and back again when trial mode is left), edits the
// fighters' own technique copies at every reset, answers the duel's rule
// hooks per trial, counts what the trial's goal needs and, in the two boss
// trials, scripts the AI side's casts: the opening purple, the unlimited
// purple and the double-strength world slash.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "duel/v2/DuelV2Match.h"
#include "trials/BossPhase.h"
#include "trials/BossTrialSettings.h"
#include "trials/TrialLastHit.h"
#include "trials/TrialNormalSettings.h"
#include "trials/TrialTuning.h"
#include "trials/TrialTuningChange.h"

class TrialMatch : public DuelV2Match {
  public:
    // Below this share of its maximum health the player's fighter counts as near death,
    // and a heal that lifts it past RECOVERED_SHARE completes the reversal.
    static constexpr double LOW_SHARE = 0.2;
    static constexpr double RECOVERED_SHARE = 0.4;
    // The limitless trial's blue punches: extra damage, and the boost they give.
    static constexpr double BLUE_PUNCH_BONUS = 1.3;
    static constexpr double BLUE_BOOST_SECONDS = 3.0;
    static constexpr double BOOST_SPEED = 1.2;
    static constexpr double BOOST_PUNCH_TIMING = 0.8;
    // The unbounded fist: punch timing and punch damage.
    static constexpr double FIST_PUNCH_TIMING = 0.5;
    static constexpr double FIST_DAMAGE = 1.5;
    // Black flashes the fist trials ask for.
    static constexpr int FIST_FLASHES = 3;
    static constexpr int FISTS_FLASHES = 8;
    // Custom tuning bounds.
    static constexpr double HEALTH_MIN = 0.1, HEALTH_MAX = 10.0;
    static constexpr double DAMAGE_MIN = 0.0, DAMAGE_MAX = 10.0;
    static constexpr double REACTION_MIN = 0.01, REACTION_MAX = 0.6;
    static constexpr double ATTACK_GAP_MIN = 0.01, ATTACK_GAP_MAX = 2.5;

    TrialMatch();
    // Null settings mean the shipped ones.
    explicit TrialMatch(Roster fighters_roster, Rng random = Rng(),
                        std::shared_ptr<const DuelV2Settings> settings = nullptr,
                        std::shared_ptr<const BossTrialSettings> boss = nullptr);

    const BossTrialSettings& boss_settings() const { return *_boss; }

    // --- trial state ---
    std::string trial_id;  // "" for the plain duel
    int trial_difficulty = 0;
    TrialTuning trial_custom;                            // kept from one trial to the next
    std::optional<TrialNormalSettings> normal_settings;  // the duel's own, while trials run

    // Goal counters, fresh at every reset.
    int trial_flashes = 0;
    bool trial_low = false;
    bool trial_recovered = false;
    int trial_fusions = 0;
    bool trial_form = false;
    std::optional<TrialLastHit> trial_last_hit;
    double blue_boost = 0.0;

    // The boss casts, idle again at every reset.
    bool opening_used = false;
    bool boss_pending = false;
    bool boss_spent = false;
    std::string boss_cast;  // "", "opening", "unlimited" or "world"
    double standard_world_power = 0.0;
    double standard_world_hp_ratio = 0.0;

    // --- for the root scene ---
    // Enters a trial, moves to another or, with "", leaves trial mode and puts
    // the duel's own settings back. Accepted at any time; always resets.
    void configure_trial(const std::string& id, int side = 0, int level = 0,
                         const TrialTuningChange& tuning = {});
    bool in_trial() const { return !trial_id.empty(); }
    bool trial_success() const;
    std::string trial_progress() const;

    // --- for the view and the AI ---
    // The warning circle of side 0's super wind-up: the unlimited purple's
    // while it winds up, else the super's own; nothing without a super.
    virtual std::optional<double> boss_warning_radius() const;
    std::optional<double> view_boss_warning_radius() const override { return boss_warning_radius(); }
    // The match's words and the boss casts' captions.
    void view_shown_words(std::vector<ShownWord>& words) const override;
    std::optional<bool> trial_priority_action(int index) override;
    // The side the finisher belongs to: 0 in "challenger", 1 in "dead_line", else none.
    std::optional<int> boss_side() const;
    // The side running the current boss cast, or none.
    std::optional<int> boss_caster() const;

    // --- the duel's hooks, answered per trial ---
    void reset() override;
    void start() override;
    std::string next_punch_style(int index = 0) const override;
    bool blue_punch_available(int index = 0) const override;
    bool technique_tuning_enabled() const override { return !in_trial(); }
    bool melee_only(int index) const override;
    bool action_allowed(int index, std::string_view key) const override;
    bool infinity_active(int index = 0) const override;
    bool allows_true_form() const override;
    bool summon_quorvath() override;
    bool can_activate_simple_domain(int index) const override;
    bool permanent_amplification(int index) const override;
    bool set_amplification(int index, bool enabled) override;
    double blue_pull_scale() const override;
    bool world_unlock_allowed() const override;
    DifficultyProfile difficulty_profile() const override;
    double cast_windup(int index, std::string_view key) const override;
    bool punch_press(int index) override;
    void move_fighter(int index, double dt, double speed, bool rooted) override;
    double damage(int index, const std::string& kind, double amount, double knockback = 0.0,
                  const DamageExtras& extra = {}) override;
    void hurt_quorvath(double amount, const std::string& kind) override;
    void on_fusion(DuelProjectile& p) override;

  protected:
    void _step(double dt) override;
    void _tick_fighter(int index, double dt) override;
    void _check_end() override;
    void _release_cast(int index, const std::string& key) override;
    void _tick_projectiles(double dt) override;

  private:
    bool _is(std::string_view id) const { return trial_id == id; }
    bool _boss_trial() const { return _is("challenger") || _is("dead_line"); }
    void _save_normal_settings();
    void _restore_normal_settings();
    void _neutral_trial_settings();
    void _clear_trial_state();
    void _apply_trial_edits();
    void _apply_boss_edits();
    // The punch timing factor of the side: 0.5, 0.8 or 1.
    double _punch_timing(int index) const;
    bool _blue_style_punch(int index, const std::string& kind, const DamageExtras& extra) const;
    DuelTechniqueData* _technique(int index, std::string_view key);

    // The boss casts.
    void _begin_opening();
    void _queue_finisher();
    void _start_finisher();
    bool _finisher_can_start(int side) const;
    void _begin_boss_cast(int index, const std::string& key, BossPhase phase, double windup, Vec2 target);
    void _keep_boss_cast_aimed(int index);
    void _release_opening();
    void _release_unlimited();
    void _release_world_finisher();
    void _unlock_world_on_time();
    void _limit_blue_fields();
    std::optional<bool> _world_priority();

    std::shared_ptr<const BossTrialSettings> _boss;
    int _boss_cast_id = 0;  // the cast id the running boss cast was given
};

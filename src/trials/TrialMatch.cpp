/*
 * Runs a duel under a trial's rules by building on the hooks of DuelV2Match. configure_trial picks
 * the trial, reset rebuilds the match and lays the trial's edits over the fresh fighters, and the
 * hooks then limit actions, scale punches and gather progress for trial_success. Each step queues
 * and starts a boss finisher, runs the base step and then checks the timed world unlock. A boss
 * cast travels in the fighter's ordinary cast fields; boss_cast and _boss_cast_id mark it until
 * _release_cast sends it to its own release.
 */
#include "trials/TrialMatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "duel/DamageKind.h"
#include "duel/DuelMath.h"
#include "fighters/morrak/MorrakKeys.h"
#include "fighters/morrak/MorrakModule.h"
#include "fighters/veyl/VeylKeys.h"
#include "fighters/veyl/VeylWords.h"
#include "trials/TrialCatalog.h"

namespace {

// Slack for comparing match time: a clock summed from many small steps may stand a hair under 10
// seconds, and the world unlock should still count that as 10.
constexpr double THRESHOLD_EPSILON = DuelMatch::SUM_TOLERANCE;
// The boss casts' effects.
constexpr double CHARGE_RADIUS = 100.0;
constexpr double UNLIMITED_LIFE = 1.2;
constexpr double WORLD_LEARNED_LIFE = 1.5;
constexpr double WORLD_LEARNED_RADIUS = 260.0;
constexpr double SAME_POINT = DuelMatch::SAME_POINT;
// The boss casts' captions.
constexpr const char* OPENING_CAPTION = "开幕 · 茈";
constexpr const char* FINISHER_CAPTION = "终结预警";
constexpr const char* WORLD_UNLOCKED = "空间斩 · 已解锁";
// Pairs each boss effect kind with the caption it is shown with, for view_shown_words. "charge"
// stands twice because _begin_boss_cast gives it the opening caption for the purple and the
// warning caption for the world finisher.
constexpr std::array<ShownWord, 5> BOSS_WORDS{{
    {"charge", OPENING_CAPTION},
    {"charge", FINISHER_CAPTION},
    {"unlimited_charge", FINISHER_CAPTION},
    {"unlimited", VeylWords::UNLIMITED},
    {"world_learned", WORLD_UNLOCKED},
}};

using duel_math::clamp_or_keep;
using duel_math::direction_or;
using duel_math::format_text;
using duel_math::non_negative;
using duel_math::one_of;

const char* mark(bool done) {
    return done ? "✓" : "—";
}

}  // namespace

TrialMatch::TrialMatch() : TrialMatch(default_roster()) {}

TrialMatch::TrialMatch(Roster fighters_roster, Rng random, std::shared_ptr<const DuelV2Settings> settings,
                       std::shared_ptr<const BossTrialSettings> boss)
    : DuelV2Match(std::move(fighters_roster), random, std::move(settings)), _boss(std::move(boss)) {
    if (!_boss) {
        // The shipped boss settings live for the whole program; share them without owning.
        _boss = std::shared_ptr<const BossTrialSettings>(std::shared_ptr<const BossTrialSettings>{},
                                                         &BossTrialSettings::shared());
    }
    // A virtual call made while the base is being constructed cannot reach this class, so the
    // trial's reset has to run here. _boss must be filled by then, because the boss edits read it.
    reset();
}

// ---------------------------------------------------------------------------
// Entering and leaving trials

void TrialMatch::configure_trial(const std::string& id, int side, int level,
                                 const TrialTuningChange& tuning) {
    // Saved only on the way in from ordinary play. When one trial follows another, the settings
    // already hold trial values, and a second snapshot would overwrite the player's own.
    if (!id.empty() && !normal_settings) {
        _save_normal_settings();
    }
    trial_id = id;
    trial_difficulty = TrialCatalog::clamp_level(level);
    trial_custom.reaction = clamp_or_keep(tuning.reaction, REACTION_MIN, REACTION_MAX, trial_custom.reaction);
    trial_custom.attack_gap =
        clamp_or_keep(tuning.attack_gap, ATTACK_GAP_MIN, ATTACK_GAP_MAX, trial_custom.attack_gap);
    trial_custom.health = clamp_or_keep(tuning.health, HEALTH_MIN, HEALTH_MAX, trial_custom.health);
    trial_custom.damage = clamp_or_keep(tuning.damage, DAMAGE_MIN, DAMAGE_MAX, trial_custom.damage);
    if (id.empty()) {
        _restore_normal_settings();
    } else {
        const std::optional<TrialEntry> entry = TrialCatalog::entry(id);
        const int fixed = entry ? entry->side : TrialEntry::CHOICE_SIDE;
        // A fixed side beats the requested one: "alone" is played on side 1 even when side 0 is
        // asked for. With a free choice or an unknown id the request counts, and any number other
        // than 1 becomes 0.
        player_index = (fixed == 0 || fixed == 1) ? fixed : (side == 1 ? 1 : 0);
    }
    // Comes last, because the reset works from the id, level, tuning and settings chosen above.
    reset();
}

// Snapshots the settings that _neutral_trial_settings overwrites, plus player_index, which
// configure_trial changes. A setting newly overwritten by trials needs a place both here and in
// _restore_normal_settings, or it would leak into ordinary play.
void TrialMatch::_save_normal_settings() {
    TrialNormalSettings saved;
    saved.reaction = custom_reaction;
    saved.attack_gap = custom_attack_gap;
    saved.quorvath = quorvath_scales;
    saved.difficulty = difficulty;
    saved.scales = side_scales;
    saved.alternate = alternate_punches;
    saved.player = player_index;
    normal_settings = saved;
}

// Does nothing without a snapshot, so leaving a trial twice changes nothing the second time.
// Emptying the snapshot at the end lets the next entry into a trial take a new one.
void TrialMatch::_restore_normal_settings() {
    if (!normal_settings) {
        return;
    }
    const TrialNormalSettings& saved = *normal_settings;
    quorvath_scales = saved.quorvath;
    custom_reaction = saved.reaction;
    custom_attack_gap = saved.attack_gap;
    difficulty = saved.difficulty;
    side_scales = saved.scales;
    alternate_punches = saved.alternate;
    player_index = saved.player == 1 ? 1 : 0;
    normal_settings.reset();
}

// ---------------------------------------------------------------------------
// Reset and the trials' edits

void TrialMatch::reset() {
    // Neutral settings go in before the base reset, so it does not start from what ordinary play
    // or an earlier attempt left behind. The trial's edits have to wait until after it, since they
    // change the technique copies it rebuilds.
    if (in_trial()) {
        _neutral_trial_settings();
    }
    DuelV2Match::reset();
    _clear_trial_state();
    // Notes the world slash at full strength for _release_world_finisher. This has to stand
    // between _clear_trial_state, which zeroes both values, and _apply_trial_edits, which may
    // weaken the slash.
    if (const DuelTechniqueData* world = skill_data(1, MorrakKeys::WORLD)) {
        standard_world_power = world->power;
        standard_world_hp_ratio = world->target_max_hp_ratio;
    }
    if (in_trial()) {
        _apply_trial_edits();
    }
}

void TrialMatch::_neutral_trial_settings() {
    difficulty = 0;
    quorvath_scales = SummonScale{};
    side_scales = {SideScale{}, SideScale{}};
    // Custom health and damage go to both fighters alike, the player's as well as the AI's. The
    // fixed levels keep default scales and differ only in the reaction time that
    // difficulty_profile takes from the catalogue.
    if (trial_difficulty == TrialCatalog::CUSTOM_LEVEL) {
        custom_reaction = trial_custom.reaction;
        custom_attack_gap = trial_custom.attack_gap;
        for (SideScale& scale : side_scales) {
            scale.health = trial_custom.health;
            scale.damage = trial_custom.damage;
        }
    }
    alternate_punches = false;
}

// Drops the progress and boss-cast state of one attempt but leaves the trial's id, level and
// tuning alone, so a retry stays in the same trial.
void TrialMatch::_clear_trial_state() {
    trial_flashes = 0;
    trial_low = false;
    trial_recovered = false;
    trial_fusions = 0;
    trial_form = false;
    trial_last_hit.reset();
    blue_boost = 0.0;
    opening_used = false;
    boss_pending = false;
    boss_spent = false;
    boss_cast.clear();
    _boss_cast_id = 0;
    standard_world_power = 0.0;
    standard_world_hp_ratio = 0.0;
}

// Gives a writable technique in the fighter's own definition. Callers test for null, so an edit
// for a technique the fighter lacks is simply skipped.
DuelTechniqueData* TrialMatch::_technique(int index, std::string_view key) {
    return fighters[_side_or_zero(index)].definition.get_technique(key);
}

void TrialMatch::_apply_trial_edits() {
    // Every edit works on the fighters' own copies, which the reset has just
    // built afresh, so retries never compound.
    const auto scale_power = [this](int side, std::string_view key, double factor) {
        if (DuelTechniqueData* t = _technique(side, key)) {
            t->power *= factor;
        }
    };
    // infinity_active answers false in these two trials, so the upkeep goes to zero along with it.
    if (_is("limitless") || _is("fists")) {
        if (DuelTechniqueData* infinity = _technique(0, "infinity")) {
            infinity->upkeep_per_second = 0.0;
        }
    }
    if (_is("forces") || _is("fusion")) {
        scale_power(0, "blue", 0.5);
        scale_power(0, "red", 0.5);
    }
    // Only red's push is edited here; the stronger pull of blue in this trial comes from
    // blue_pull_scale.
    if (_is("forces")) {
        if (DuelTechniqueData* red = _technique(0, "red")) {
            red->knockback *= 2.5;
        }
    }
    if (_is("fusion")) {
        scale_power(0, "purple", 1.5);
        scale_power(0, "super", 1.5);
    }
    if (_is("domain")) {
        if (DuelTechniqueData* domain = _technique(1, "domain")) {
            domain->duration *= 2.0;
        }
        // Multiplied rather than set, so a custom damage scale survives: 1.5 becomes 1.8. Retries
        // do not compound it, because _neutral_trial_settings sets the scales anew before each
        // trial reset.
        side_scales[0].damage *= 1.2;
        side_scales[0].cooldown = 0.3;
        // Heal is shortened on the technique itself: a cooldown of 10 seconds becomes 7, the 30%
        // cut that the rules text names.
        if (DuelTechniqueData* heal = _technique(0, "heal")) {
            heal->cooldown *= 0.7;
        }
    }
    if (_is("alone")) {
        if (DuelTechniqueData* domain = _technique(1, "domain")) {
            domain->energy_cost *= 0.5;
        }
    }
    // Amplification starts switched on and costs nothing. _tick_fighter renews it around each tick
    // and set_amplification refuses to change it, so the three places belong together.
    if (_is("infinite_fist")) {
        DuelFighter& f = fighters[1];
        f.definition.passive_parameters.set_number("amplification_drain", 0.0);
        f.amplification = true;
        f.amplification_target = true;
    }
    _apply_boss_edits();
}

void TrialMatch::_apply_boss_edits() {
    const BossTrialSettings& boss = boss_settings();
    if (_is("challenger")) {
        if (DuelTechniqueData* blue = _technique(0, "blue")) {
            blue->duration += boss.blue_extra_duration;
        }
        // Speed, radius and reach stay on side 0's purple for the whole attempt. The damage
        // multiplier, by contrast, is applied only in _release_opening and so belongs to the
        // opening shot alone.
        if (DuelTechniqueData* purple = _technique(0, "purple")) {
            purple->projectile_speed = boss.opening_speed;
            purple->hit_radius = boss.opening_radius;
            purple->cast_range = boss.opening_range;
        }
    }
    if (_is("dead_line")) {
        // world_learned() gives a reference, so this clears the flag itself; _unlock_world_on_time
        // sets it again once enough match time has passed.
        world_learned() = false;
        world_first_pending = false;
        if (DuelTechniqueData* world = _technique(1, MorrakKeys::WORLD)) {
            world->cooldown *= boss.world_cooldown_multiplier;
            // With the default 0.7 a power of 100 falls to 70, and the health share shrinks by the
            // same factor. The finisher does not suffer from this, as it uses the values noted in
            // reset.
            world->power *= boss.world_damage_multiplier;
            world->target_max_hp_ratio *= boss.world_damage_multiplier;
        }
        quorvath_scales.health = boss.quorvath_health_multiplier;
    }
}

// ---------------------------------------------------------------------------
// Success and progress

bool TrialMatch::trial_success() const {
    // A win by the player is the base condition of every trial; the checks below only add to it.
    if (!in_trial() || !ended || winner != player_index) {
        return false;
    }
    // An empty kind accepts a blow of any damage kind. If no felling blow was recorded the answer
    // is false, which also keeps the callers from reading fields of an empty trial_last_hit.
    const auto finished_by_player = [this](std::string_view kind) {
        return trial_last_hit && trial_last_hit->owner == player_index &&
               (kind.empty() || trial_last_hit->kind == kind);
    };
    if (_is("fusion")) {
        return trial_fusions >= 1 && finished_by_player("purple") && trial_last_hit->fusion;
    }
    if (_is("domain")) {
        return finished_by_player("") && trial_last_hit->domain;
    }
    if (_is("infinite_fist")) {
        return trial_flashes >= FIST_FLASHES;
    }
    if (_is("world")) {
        return finished_by_player("world") && trial_last_hit->learned;
    }
    if (_is("fists")) {
        return trial_flashes >= FISTS_FLASHES;
    }
    if (_is("reverse")) {
        return trial_low && trial_recovered;
    }
    if (_is("last")) {
        return trial_form;
    }
    // Trials without a condition of their own, such as "limitless" and "alone", are passed by the
    // win itself.
    return true;
}

void TrialMatch::view_shown_words(std::vector<ShownWord>& words) const {
    DuelV2Match::view_shown_words(words);
    words.insert(words.end(), BOSS_WORDS.begin(), BOSS_WORDS.end());
}

std::string TrialMatch::trial_progress() const {
    if (!in_trial()) {
        return "";
    }
    if (_is("fusion")) {
        return format_text("合流 %d 次 · 以合流茈终结", trial_fusions);
    }
    // The goal count is written into the text and does not come from FIST_FLASHES, so the two have
    // to change together. The same holds for "fists" and FISTS_FLASHES below.
    if (_is("infinite_fist")) {
        return format_text("黑闪 %d/3 · 击败维尔", trial_flashes);
    }
    if (_is("world")) {
        return world_learned() ? "空间斩已领悟 · 用它终结" : "通过奎尔瓦适应领悟空间斩";
    }
    if (_is("fists")) {
        return format_text("黑闪 %d/8 · 赢得对局", trial_flashes);
    }
    if (_is("reverse")) {
        return std::string("濒死 ") + mark(trial_low) + " · 反转至40% " + mark(trial_recovered) + " · 获胜";
    }
    if (_is("last")) {
        return trial_form ? "原身已登场 · 击败莫拉克" : "触发并击败莫拉克原身";
    }
    const std::optional<TrialEntry> entry = TrialCatalog::entry(trial_id);
    return entry ? std::string(entry->goal) : "";
}

// ---------------------------------------------------------------------------
// Rule hooks

bool TrialMatch::melee_only(int index) const {
    return _is("fists") || (_is("infinite_fist") && index == 1);
}

bool TrialMatch::action_allowed(int index, std::string_view key) const {
    // While a boss cast runs, its caster may do nothing else, not even move or defend.
    if (const std::optional<int> caster = boss_caster(); caster && *caster == index) {
        return false;
    }
    // _finisher_can_start refuses as long as a domain is open, so a boss that opened its own
    // domain now would put off its own finisher.
    if (const std::optional<int> side = boss_side();
        boss_pending && side && *side == index && key == "domain") {
        return false;
    }
    // A list of what is allowed rather than what is forbidden: any key not named here, including
    // one added later, is refused to a melee-only fighter.
    if (melee_only(index)) {
        return one_of(key, {"punch", "defense", "move", "dash"});
    }
    if (_is("alone") && index == 1 && one_of(key, {"quorvath", "world", "world_finish"})) {
        return false;
    }
    return true;
}

bool TrialMatch::infinity_active(int index) const {
    if (_is("limitless") || _is("fists")) {
        return false;
    }
    return DuelV2Match::infinity_active(index);
}

bool TrialMatch::allows_true_form() const {
    return !(_is("alone") || _is("infinite_fist") || _is("fists"));
}

bool TrialMatch::summon_quorvath() {
    if (!allows_true_form()) {
        return false;  // the same three trials fight without the summon
    }
    return DuelV2Match::summon_quorvath();
}

bool TrialMatch::can_activate_simple_domain(int index) const {
    return !melee_only(index) && DuelV2Match::can_activate_simple_domain(index);
}

bool TrialMatch::permanent_amplification(int index) const {
    return _is("infinite_fist") && index == 1;
}

bool TrialMatch::set_amplification(int index, bool enabled) {
    if ((_is("infinite_fist") && index == 1) || _is("fists")) {
        return false;
    }
    return DuelV2Match::set_amplification(index, enabled);
}

double TrialMatch::blue_pull_scale() const {
    return _is("forces") ? 2.0 : DuelV2Match::blue_pull_scale();
}

// In "dead_line" match time replaces the base rule altogether; with the default setting the slash
// may be learned from 10 seconds on.
bool TrialMatch::world_unlock_allowed() const {
    if (_is("dead_line")) {
        return elapsed >= boss_settings().world_unlock_seconds - THRESHOLD_EPSILON;
    }
    return DuelV2Match::world_unlock_allowed();
}

DifficultyProfile TrialMatch::difficulty_profile() const {
    if (!in_trial()) {
        return DuelV2Match::difficulty_profile();
    }
    // Takes the first ordinary profile and replaces only its reaction time. Level 1 gives 0.25
    // seconds from the catalogue, while the custom level has no value there and uses the player's
    // tuning.
    DifficultyProfile profile = Rules::DIFFICULTIES[0];
    const std::optional<double> tier = TrialCatalog::difficulty(trial_difficulty).reaction;
    profile.reaction = tier ? *tier : trial_custom.reaction;
    return profile;
}

// ---------------------------------------------------------------------------
// Punches, movement and the limitless boost

double TrialMatch::_punch_timing(int index) const {
    if (_is("infinite_fist") && index == 1) {
        return FIST_PUNCH_TIMING;
    }
    if (_is("limitless") && index == 0 && blue_boost > 0.0) {
        return BOOST_PUNCH_TIMING;
    }
    return 1.0;
}

double TrialMatch::cast_windup(int index, std::string_view key) const {
    const double windup = DuelV2Match::cast_windup(index, key);
    return key == "punch" ? windup * _punch_timing(index) : windup;
}

bool TrialMatch::punch_press(int index) {
    if (!_valid_side(index)) {
        return false;
    }
    DuelFighter& f = fighters[index];
    // The cast id tells whether the press began a new swing. If the press was accepted but the id
    // stayed the same, busy belongs to something else and must not be rewritten. For a new swing
    // with 0.1 seconds of wind-up left, a recovery of 0.2 and a timing of 0.5, busy becomes 0.1 +
    // 0.1 = 0.2.
    const int cast_before = f.cast_id;
    const bool pressed = DuelV2Match::punch_press(index);
    if (!pressed || f.cast_id == cast_before) {
        return pressed;
    }
    // Every punch of the technique duel recovers over the rule constant, not
    // the punch technique's own recovery.
    f.busy = f.cast_left + Rules::PUNCH_RECOVERY * _punch_timing(index);
    return true;
}

// The fist fight has no styled punches: every swing goes out plain.
std::string TrialMatch::next_punch_style(int index) const {
    return _is("fists") ? "plain" : DuelV2Match::next_punch_style(index);
}

bool TrialMatch::blue_punch_available(int index) const {
    return !_is("fists") && DuelV2Match::blue_punch_available(index);
}

// The challenger's opening comes with the start of an attempt; resuming from
// the pause menu starts no second one.
void TrialMatch::start() {
    DuelV2Match::start();
    _begin_opening();
}

void TrialMatch::move_fighter(int index, double dt, double speed, bool rooted) {
    if (const std::optional<int> caster = boss_caster(); caster && *caster == index) {
        return;  // a boss cast is thrown standing still
    }
    const double boosted = (index == 0 && blue_boost > 0.0) ? speed * BOOST_SPEED : speed;
    DuelV2Match::move_fighter(index, dt, boosted, rooted);
}

// True for side 0's plain body blow in the blue style, in "limitless" only. A style carried by the
// blow itself decides; next_punch_style is asked only when the blow names none.
bool TrialMatch::_blue_style_punch(int index, const std::string& kind, const DamageExtras& extra) const {
    if (!_is("limitless") || index != 0 || kind != DamageKind::BODY) {
        return false;
    }
    return extra.punch_style.value_or(next_punch_style(0)) == "blue";
}

// ---------------------------------------------------------------------------
// Damage and the goal counters

double TrialMatch::damage(int index, const std::string& kind, double amount, double knockback,
                          const DamageExtras& extra) {
    if (!_valid_side(index)) {
        return DuelV2Match::damage(index, kind, amount, knockback, extra);
    }
    const int victim = 1 - index;
    // The domain, the punch style and the learned flag are read before the base call, because that
    // call may fell the victim and end the match, and trial_last_hit has to describe the moment
    // the blow landed.
    const bool domain_open = fighters[1].domain > 0.0;
    const bool blue_style = _blue_style_punch(index, kind, extra);
    const bool learned = world_learned();

    double dealt = amount;
    DamageExtras details = extra;
    if (_is("infinite_fist") && index == 1 && (kind == DamageKind::BODY || kind == DamageKind::BLACK_FLASH)) {
        dealt *= FIST_DAMAGE;
        details.amplified = true;
    }
    if (blue_style) {
        dealt *= BLUE_PUNCH_BONUS;
    }

    const double removed = DuelV2Match::damage(index, kind, dealt, knockback, details);
    // Only health really lost counts: a blow that removes nothing adds no flash, starts no boost
    // and is not recorded as the last hit.
    if (removed > 0.0 && in_trial()) {
        if (kind == DamageKind::BLACK_FLASH && index == player_index) {
            ++trial_flashes;
        }
        if (blue_style && !ended) {
            // Set, not added, so another hit refreshes the boost to its full length and never
            // stacks it.
            blue_boost = BLUE_BOOST_SECONDS;
        }
        const DuelFighter& hurt = fighters[victim];
        if (victim == player_index && hurt.alive() &&
            hurt.health.current_hp < hurt.health.max_hp * LOW_SHARE) {
            trial_low = true;
        }
        if (!hurt.alive()) {
            trial_last_hit = TrialLastHit{index, kind, extra.fusion, domain_open, learned};
        }
    }
    // Checked right after each blow as well as at the start of a step. A drop below the trigger is
    // thus noticed even if healing lifts the fighter above it again later in the same step.
    _queue_finisher();
    return removed;
}

void TrialMatch::hurt_quorvath(double amount, const std::string& kind) {
    if (!quorvath_alive()) {
        return;
    }
    // This hook gets no DamageExtras, so the style comes from the punch in progress. It is read
    // before the base call, like the health that the result is compared with.
    const bool blue_style = _is("limitless") && kind == DamageKind::BODY && current_punch_style() == "blue";
    const double before = quorvath->hp;
    DuelV2Match::hurt_quorvath(blue_style ? amount * BLUE_PUNCH_BONUS : amount, kind);
    // The summon is tested again because the base call may have removed it. Without a real loss of
    // health there is neither a boost nor a counted flash.
    if (!quorvath || !(quorvath->hp < before)) {
        return;
    }
    if (blue_style) {
        blue_boost = BLUE_BOOST_SECONDS;
    }
    if (kind == DamageKind::BLACK_FLASH && player_index == 0 && in_trial()) {
        ++trial_flashes;
    }
}

void TrialMatch::on_fusion(DuelProjectile& p) {
    ++trial_fusions;
    DuelV2Match::on_fusion(p);
}

void TrialMatch::_check_end() {
    DuelV2Match::_check_end();
    // Latched: once the true form has been seen, trial_form stays set until the next reset, and
    // "last" asks for it at the end.
    if (morrak_true_form) {
        trial_form = true;
    }
}

// ---------------------------------------------------------------------------
// The step

void TrialMatch::_step(double dt) {
    _queue_finisher();
    _start_finisher();
    DuelV2Match::_step(dt);
    _unlock_world_on_time();
}

void TrialMatch::_tick_fighter(int index, double dt) {
    DuelFighter& f = fighters[index];
    const bool fist = _is("infinite_fist") && index == 1;
    if (fist && !ended) {
        f.amplification = true;
        f.amplification_target = true;
    }
    // Done before the base tick, so a cast that was cut off since the last tick is dropped, and a
    // running one gets its newest aim, before the fighter is advanced.
    _keep_boss_cast_aimed(index);
    if (index == 0) {
        blue_boost = std::max(0.0, blue_boost - dt);
    }
    // Low health is also looked for here, so losses that did not pass through damage count too.
    // Health and healing are noted now, because the recovery test below compares them with the
    // state after the tick.
    const bool player = in_trial() && index == player_index;
    const double health_before = f.health.current_hp;
    const bool healing_before = f.healing();
    if (player && f.alive() && health_before < f.health.max_hp * LOW_SHARE) {
        trial_low = true;
    }

    DuelV2Match::_tick_fighter(index, dt);

    // Recovery counts only when a healing already under way carries the player across the mark,
    // after having been low. With 1000 maximum health and the 40% of the progress text, going from
    // 395 to 405 in one tick counts; starting the tick at 405 does not.
    if (player && trial_low && healing_before && health_before <= f.health.max_hp * RECOVERED_SHARE &&
        f.health.current_hp > f.health.max_hp * RECOVERED_SHARE) {
        trial_recovered = true;
    }
    // Repeated after the base tick, so that whatever the tick did to the amplification is undone
    // before others read it.
    if (fist && !ended) {
        f.amplification = true;
        f.amplification_target = true;
    }
}

void TrialMatch::_tick_projectiles(double dt) {
    DuelV2Match::_tick_projectiles(dt);
    if (!ended && _is("challenger")) {
        _limit_blue_fields();
    }
}

// Takes the first blue in the list as the oldest, which relies on fields being kept in the order
// they were added. With a limit of 2 and three blues, one pass removes the first and the loop
// ends.
void TrialMatch::_limit_blue_fields() {
    const auto blue_count = [this] {
        return std::count_if(fields.begin(), fields.end(),
                             [](const DuelField& f) { return f.kind == "blue"; });
    };
    const long allowed = boss_settings().blue_fields_allowed();
    while (blue_count() > allowed) {
        const auto oldest =
            std::find_if(fields.begin(), fields.end(), [](const DuelField& f) { return f.kind == "blue"; });
        // The position is copied before the erase, which invalidates the iterator. It then serves
        // to find the blue effect drawn at the same point, which would otherwise stay visible
        // without its field.
        const Vec2 at = oldest->pos;
        fields.erase(oldest);
        const auto shown = std::find_if(effects.begin(), effects.end(), [&](const DuelEffect& effect) {
            return effect.kind == "blue" && effect.pos.distance_to(at) <= SAME_POINT;
        });
        if (shown != effects.end()) {
            effects.erase(shown);
        }
    }
}

// ---------------------------------------------------------------------------
// Boss casts

std::optional<int> TrialMatch::boss_side() const {
    if (_is("challenger")) {
        return 0;
    }
    if (_is("dead_line")) {
        return 1;
    }
    return std::nullopt;
}

std::optional<int> TrialMatch::boss_caster() const {
    const BossPhase phase = boss_phase_named(boss_cast);
    if (phase == BossPhase::none) {
        return std::nullopt;
    }
    return phase == BossPhase::world ? 1 : 0;
}

// opening_used is set at the start of the cast and cleared only by a reset, so each attempt has
// one opening even if start is called again or the cast is interrupted.
void TrialMatch::_begin_opening() {
    if (!_is("challenger") || opening_used || ended) {
        return;
    }
    opening_used = true;
    _begin_boss_cast(0, std::string(VeylKeys::PURPLE), BossPhase::opening, boss_settings().opening_warning,
                     fighters[1].pos);
}

void TrialMatch::_queue_finisher() {
    const std::optional<int> side = boss_side();
    if (boss_spent || !side || ended) {
        return;
    }
    const DuelFighter& f = fighters[*side];
    const BossTrialSettings& boss = boss_settings();
    const double trigger = *side == 0 ? boss.veyl_health_trigger : boss.morrak_health_trigger;
    // The comparison is strict: with 1000 maximum health and a trigger of 0.2, 199 queues the
    // finisher and 200 does not. Once queued it stays queued, even if the fighter heals above the
    // trigger while waiting.
    if (!f.alive() || !(f.health.current_hp < f.health.max_hp * trigger)) {
        return;
    }
    if (*side == 1 && !(quorvath_used && !quorvath_alive())) {
        return;  // the world finisher waits until the summon has come and gone
    }
    boss_pending = true;
}

// An open domain or a chant of either fighter holds the finisher back, and the caster must be free
// of any cast, clash or dash. A refusal costs nothing: boss_pending stays set and the next step
// tries again.
bool TrialMatch::_finisher_can_start(int side) const {
    const DuelFighter& f = fighters[side];
    for (const DuelFighter& any : fighters) {
        if (any.domain > 0.0 || any.chant_left > 0.0) {
            return false;
        }
    }
    return DuelEvasion::actionable(*this, side) && f.cast_kind.empty() && !clash && !dash_in_progress(side);
}

void TrialMatch::_start_finisher() {
    const std::optional<int> side = boss_side();
    if (!boss_pending || !side || !boss_cast.empty() || ended || (*side == 1 && !world_learned())) {
        return;
    }
    if (!_finisher_can_start(*side)) {
        return;
    }
    // Marked as spent when the wind-up begins, not when it is released, so a finisher that gets
    // interrupted is not queued a second time.
    boss_pending = false;
    boss_spent = true;
    const BossTrialSettings& boss = boss_settings();
    if (*side == 0) {
        _begin_boss_cast(0, std::string(VeylKeys::SUPER), BossPhase::unlimited, boss.unlimited_warning,
                         fighters[0].pos);
    } else {
        _begin_boss_cast(1, std::string(MorrakKeys::WORLD), BossPhase::world, boss.finisher_warning,
                         fighters[0].pos);
    }
}

// Writes a scripted cast straight into the fighter's cast fields, charging no energy and starting
// no cooldown here. Input, dash and velocity are cleared first so that the caster stands still.
void TrialMatch::_begin_boss_cast(int index, const std::string& key, BossPhase phase, double windup,
                                  Vec2 target) {
    DuelFighter& f = fighters[index];
    f.clear_input();
    cancel_dash(index);
    f.velocity = Vec2{};
    // A fresh serial rather than the old id plus one, which another record may already carry.
    f.cast_id = next_serial();
    f.cast_kind = key;
    f.cast_left = windup;
    const DuelTechniqueData* technique = skill_data(index, key);
    // With a wind-up of 0.8 and a recovery of 0.4 the caster is busy for 1.2 seconds; without the
    // technique, only the wind-up counts.
    f.busy = windup + (technique ? non_negative(technique->recovery) : 0.0);
    f.cast_origin = f.pos;
    f.cast_target = target;
    f.cast_direction = direction_or(f.pos, target, Vec2{1.0, 0.0});
    f.line_locked = true;
    // The word and the id belong together: the word tells which phase runs, and the id tells
    // whether the fighter's present cast is still this one.
    boss_cast = boss_phase_word(phase);
    _boss_cast_id = f.cast_id;
    const bool unlimited = phase == BossPhase::unlimited;
    fx(unlimited ? "unlimited_charge" : "charge", f.pos, index, windup,
       phase == BossPhase::opening ? OPENING_CAPTION : FINISHER_CAPTION,
       unlimited ? boss_settings().unlimited_radius : CHARGE_RADIUS, target);
}

void TrialMatch::_keep_boss_cast_aimed(int index) {
    const std::optional<int> caster = boss_caster();
    if (!caster || *caster != index) {
        return;
    }
    DuelFighter& f = fighters[index];
    // No cast, or one with another id, means the boss cast was interrupted. Without this clearing,
    // boss_caster would go on naming the fighter and action_allowed would keep refusing its every
    // action.
    if (f.cast_kind.empty() || f.cast_id != _boss_cast_id) {
        boss_cast.clear();  // cut off: dropped for good
        return;
    }
    const BossPhase phase = boss_phase_named(boss_cast);
    // The opening follows the enemy until release and the unlimited finisher not at all, as it is
    // centred on its caster. The world finisher follows first and then holds its line: with the
    // defaults of 0.6 and 0.18 it tracks for 0.42 seconds, leaving the last 0.18 to step aside.
    const bool follows = phase == BossPhase::opening ||
                         (phase == BossPhase::world && f.cast_left > boss_settings().finisher_lock_seconds);
    if (follows) {
        f.cast_target = fighters[1 - index].pos;
        f.cast_direction = direction_or(f.cast_origin, f.cast_target, f.cast_direction);
    }
}

void TrialMatch::_release_cast(int index, const std::string& key) {
    const std::optional<int> caster = boss_caster();
    if (!caster || *caster != index || fighters[index].cast_id != _boss_cast_id) {
        DuelV2Match::_release_cast(index, key);
        return;
    }
    // The phase is read out before boss_cast is emptied, and emptied before the release, so
    // whatever the release sets off no longer sees a boss cast in progress.
    const BossPhase phase = boss_phase_named(boss_cast);
    boss_cast.clear();
    if (phase == BossPhase::opening) {
        _release_opening();
    } else if (phase == BossPhase::unlimited) {
        _release_unlimited();
    } else {
        _release_world_finisher();
    }
}

void TrialMatch::_release_opening() {
    const DuelTechniqueData* purple = skill_data(0, "purple");
    if (purple == nullptr) {
        return;
    }
    // The shot's damage scale is folded into its damage: the hit comes to the
    // same amount, whichever of the two the damage rule reads.
    const double amount = _veyl_spell_damage("purple", 0) * boss_settings().opening_damage_multiplier;
    DuelProjectile* shot = _projectile(0, "purple", amount, non_negative(purple->projectile_speed),
                                       non_negative(purple->hit_radius), non_negative(purple->knockback));
    if (shot == nullptr) {
        return;
    }
    // The launch point and the flight limit are set together, so the shot's range is tied to the
    // place where it starts.
    shot->launch_pos = shot->pos;
    shot->max_distance = boss_settings().opening_range;
    shot->clashable = false;
}

void TrialMatch::_release_unlimited() {
    const BossTrialSettings& boss = boss_settings();
    const Vec2 center = fighters[0].pos;
    const double radius = boss.unlimited_radius;
    fx("unlimited", center, 0, UNLIMITED_LIFE, VeylWords::UNLIMITED, radius);
    const DuelFighter& enemy = fighters[1];
    // Touching the edge of the body is enough: with a radius of 900 and an enemy radius of 30, the
    // blast reaches an enemy centre up to 930 away.
    if (enemy.pos.distance_to(center) <= radius + enemy.definition.radius) {
        const DuelTechniqueData* super = skill_data(0, "super");
        DamageExtras extra;
        extra.knockback_origin = center;
        damage(0, "unlimited", boss.unlimited_damage, super ? non_negative(super->knockback) : 0.0, extra);
        // The blow may have decided the match, and then the summon is left alone. Otherwise it is
        // tested separately, so one blast can strike both.
        if (ended) {
            return;
        }
    }
    if (quorvath_alive() && quorvath->pos.distance_to(center) <= radius + settings().quorvath_radius) {
        hurt_quorvath(boss.unlimited_damage, "unlimited");
    }
}

void TrialMatch::_release_world_finisher() {
    DuelTechniqueData* world = _technique(1, MorrakKeys::WORLD);
    if (world == nullptr) {
        world_first_pending = false;
        return;
    }
    // The finisher is the fighter's own world slash, doubled: its line, its
    // cut and its hit test are the module's. It strikes with the unedited
    // slash; the trial's weakening is put back for this one hit only.
    const double trial_power = world->power;
    const double trial_ratio = world->target_max_hp_ratio;
    // With a standard power of 100, weakened to 70 by the trial, the default scale of 2 works on
    // the 100 and not on the 70. The trial's values must go back before any return, or later
    // ordinary slashes would strike at full strength.
    world->power = standard_world_power;
    world->target_max_hp_ratio = standard_world_hp_ratio;
    DamageExtras extra;
    extra.damage_scale = boss_settings().finisher_damage_multiplier;
    MorrakModule::release_world(*this, 1, extra);
    world->power = trial_power;
    world->target_max_hp_ratio = trial_ratio;
    if (ended) {
        return;
    }
    // The finisher puts the ordinary slash on its cooldown too, using the trial's shortened value,
    // so the two do not follow each other at once.
    cooldowns[1][std::string(MorrakKeys::WORLD)] = non_negative(world->cooldown);
}

// Learns the slash once: the flag it sets makes later calls return early, so the caption appears a
// single time. A dead fighter or an ended match learns nothing.
void TrialMatch::_unlock_world_on_time() {
    if (!_is("dead_line") || world_learned() || ended || !fighters[1].alive() || !world_unlock_allowed()) {
        return;
    }
    world_learned() = true;
    fx("world_learned", fighters[1].pos, 1, WORLD_LEARNED_LIFE, WORLD_UNLOCKED, WORLD_LEARNED_RADIUS);
}

// During the unlimited cast the warning takes its radius from the boss settings; at other times it
// takes side 0's "super" area, or gives none if that technique is absent.
std::optional<double> TrialMatch::boss_warning_radius() const {
    if (boss_phase_named(boss_cast) == BossPhase::unlimited) {
        return boss_settings().unlimited_radius;
    }
    const DuelTechniqueData* super = skill_data(0, "super");
    if (super == nullptr) {
        return std::nullopt;
    }
    return non_negative(super->area_radius);
}

std::optional<bool> TrialMatch::trial_priority_action(int index) {
    if (!_valid_side(index)) {
        return false;
    }
    const std::optional<int> side = boss_side();
    if (_is("challenger") && index == 0 && !opening_used && !ended) {
        return true;  // the opening comes first
    }
    // The boss is held still only when its finisher has a chance to begin. While a domain or a
    // clash goes on it cannot start, so the fighter is not kept idle for it.
    const bool domains_quiet = fighters[0].domain <= 0.0 && fighters[1].domain <= 0.0 && !clash;
    if (boss_pending && side && *side == index && (*side == 0 || world_learned()) && domains_quiet) {
        return true;  // hold still until the finisher can begin
    }
    if (_is("dead_line") && index == 1 && world_learned() && boss_cast.empty()) {
        return _world_priority();
    }
    return false;
}

std::optional<bool> TrialMatch::_world_priority() {
    const DuelFighter& f = fighters[1];
    const std::string world_key(MorrakKeys::WORLD);
    const DuelTechniqueData* world = skill_data(1, world_key);
    const bool domains_quiet = fighters[0].domain <= 0.0 && fighters[1].domain <= 0.0 && !clash;
    // Throws the slash as soon as it is ready, affordable and in reach, with no burnout, domain or
    // clash in the way; otherwise false leaves the choice to the ordinary decisions.
    if (world == nullptr || cooldown_left(1, world_key) > 0.0 || f.burnout > 0.0 || !domains_quiet ||
        f.energy < skill_cost(1, world_key) || f.pos.distance_to(fighters[0].pos) > world->cast_range) {
        return false;
    }
    // Amplification is switched off first and takes up this call; the slash itself can follow at a
    // later one.
    if (f.amplification) {
        return set_amplification(1, false);
    }
    return cast(1, world_key, fighters[0].pos);
}

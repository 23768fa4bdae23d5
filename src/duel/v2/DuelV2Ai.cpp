/*
 * Drives one side of a duel. Each tick turns real seconds into scaled ones, feeds them to the
 * brain and the timers, and runs one decision when the interval is used up. A decision is a ladder
 * of attempts made through the match's own operations, and it stops at the first that takes
 * effect, so the order of the steps is their priority. Situation is measured once per decision and
 * shared by the later steps. The draws made here come from brain.rng, so moving a step that draws
 * changes what a seed plays out.
 */
#include "duel/v2/DuelV2Ai.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

#include "duel/v2/DuelV2Match.h"
#include "fighters/morrak/MorrakKeys.h"

namespace {

bool valid_side(int side) {
    return side == 0 || side == 1;
}

// Infinity has to be caught as well as NaN: an infinite delta would pass std::max and empty every
// timer in one tick.
double finite_or_zero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

// Trial matches put a scripted move ahead of the AI's own choice. The match
// offers it by carrying `trial_priority_action(side)`; a match without it is
// simply not asked. The answer may be a plain bool or an optional one, where
// nothing means "not offered".
template <typename Match>
bool trial_took_priority(Match& battle, int side) {
    // The test is made at compile time on the template parameter, which is why this is a template
    // although tick drives only DuelV2Match.
    if constexpr (requires { battle.trial_priority_action(side); }) {
        // Direct initialisation accepts a bool as well as an optional, so both forms of answer end
        // up in one type. An empty answer and a plain false both let the AI go on with its own
        // choice.
        const std::optional<bool> answer(battle.trial_priority_action(side));
        return answer.value_or(false);
    } else {
        return false;
    }
}

}  // namespace

DuelV2Ai::DuelV2Ai(int side, uint64_t seed) : index(side), _seed(seed) {
    reset();
}

// Side 0 mixes in twice the constant and side 1 three times, so one seed gives two different
// brains. Every timer restarts at 0, which makes the first tick of a fight a decision.
void DuelV2Ai::reset() {
    // Mixing in the side keeps two AIs of one seed from mirroring each other.
    brain = AiCombatBrain(_seed ^ (0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(index + 2)));
    decision = 0.0;
    close_choice_left = 0.0;
    close_punch = false;
    morrak_punches = 0;
    morrak_pressure_left = 0.0;
    morrak_domain_wait = 0.0;
    morrak_last_spell.clear();
    _unamplified_for_world = false;
}

// While the match is paused, ended or held by hitstop nothing advances, neither the brain nor the
// timers, so a freeze costs the AI no reaction time.
void DuelV2Ai::tick(DuelV2Match& battle, double delta) {
    if (!valid_side(index) || battle.paused || battle.ended || battle.hitstop > 0.0) {
        return;
    }
    // The AI lives on the scaled clock: it slows with domain naming, chants and cinematics.
    const double dt =
        std::max(0.0, finite_or_zero(delta)) * std::max(0.0, finite_or_zero(battle.time_scale()));
    brain.update(battle, index, dt);
    _count_down(dt);
    decision -= dt;
    // Eighteen frames of a sixtieth may add up to a hair less than 0.3 seconds. Without the
    // tolerance that rounding would push the decision back by a whole frame.
    if (decision > TIME_EPSILON) {
        return;
    }
    // The interval is set afresh rather than added, so a long frame yields one decision and no
    // backlog. It is set before deciding, because _decide returns early in many places.
    decision = _decision_interval(battle);
    _decide(battle);
}

void DuelV2Ai::_count_down(double dt) {
    close_choice_left = std::max(0.0, close_choice_left - dt);
    morrak_pressure_left = std::max(0.0, morrak_pressure_left - dt);
    morrak_domain_wait = std::max(0.0, morrak_domain_wait - dt);
}

double DuelV2Ai::_decision_interval(const DuelV2Match& battle) const {
    // A broken reaction time decides every frame rather than never.
    return std::max(0.0, finite_or_zero(battle.difficulty_profile().reaction));
}

// Runs the ladder of one decision. Each early return means either that something was started or
// that the fighter's state leaves nothing to choose.
void DuelV2Ai::_decide(DuelV2Match& battle) {
    DuelFighter& self = battle.fighters[index];
    // Guard is only ever a tap for the AI: it never holds it across decisions.
    if (self.guard || self.defense_held) {
        battle.defense_release(index);
    }
    // Pressure is the arena's routine for the second fixed fighter against anyone but the first.
    const FighterModule* module = battle.module_for(index);
    const bool pressure = module && module->ai_presses(battle, index);
    // Comes before the stun and chant test below, so the brain is asked about a domain even in
    // those states.
    if (_try_opening_domain(battle, pressure)) {
        return;
    }
    if (self.stun > 0.0 || self.chant_left > 0.0) {
        return;
    }
    const Situation s = _measure(battle, pressure);
    _make_close_choice(battle, s);
    if (battle.can_activate_simple_domain(index) && battle.activate_simple_domain(index)) {
        return;
    }
    // Leaves the last movement order standing and draws no technique scores while the fighter is
    // occupied.
    if (self.busy > 0.0 || !self.cast_kind.empty() || battle.dash_in_progress(index)) {
        return;
    }
    if (trial_took_priority(battle, index)) {
        return;
    }
    if (_drop_amplification(battle, s)) {
        return;
    }
    // With little energy, fists only or burnout the pressure routine would have nothing to cast,
    // so those cases fall through to the ordinary path, which turns to melee.
    if (pressure && !s.low_energy && !s.fists_only && self.burnout <= 0.0) {
        _pressure_routine(battle, s);
        return;
    }
    // Asked before melee is settled, so its random draws happen even when low energy throws the
    // list away.
    const std::vector<TechniqueChoice> choices = technique_choices(battle, s.distance, pressure);
    // An empty list forces melee too: with nothing castable at this distance the only useful plan
    // is to close in.
    const bool melee = s.low_energy || s.fists_only || choices.empty() || (s.close && close_punch);
    const Vec2 move = _movement(battle, s, melee);
    battle.set_move(index, move);
    if (!melee) {
        // Too close for a technique it prefers to a punch: slip out first.
        if (s.close && !close_punch && battle.begin_dash(index, move)) {
            return;
        }
        if (!_cast_first(battle, choices).empty()) {
            return;
        }
    }
    if ((s.low_energy || s.fists_only) && self.flash_offer) {
        brain.confirm_flash(battle, index);
    }
    if (_raise_amplification(battle, s)) {
        return;
    }
    _close_in(battle, s);
}

// Without pressure the brain is asked at every decision. Under pressure it is asked only to answer
// an enemy domain, open or on its way, or in an emergency: with 1000 maximum health that means 350
// or less and the gap run out.
bool DuelV2Ai::_try_opening_domain(DuelV2Match& battle, bool pressure) {
    const DuelFighter& self = battle.fighters[index];
    const DuelFighter& enemy = battle.fighters[1 - index];
    const bool counter = enemy.domain > 0.0 || enemy.chant_left > 0.0 || enemy.cast_kind == "domain";
    const bool emergency =
        self.health.current_hp <= EMERGENCY_HEALTH_RATIO * self.health.max_hp && morrak_domain_wait <= 0.0;
    if (pressure && !counter && !emergency) {
        return false;
    }
    if (!brain.try_domain(battle, index)) {
        return false;
    }
    // Any domain opened here starts the gap, a counter included, so an emergency one cannot follow
    // on its heels.
    morrak_domain_wait = MORRAK_EMERGENCY_DOMAIN_GAP;
    return true;
}

DuelV2Ai::Situation DuelV2Ai::_measure(const DuelV2Match& battle, bool pressure) const {
    const DuelFighter& self = battle.fighters[index];
    const DuelFighter& enemy = battle.fighters[1 - index];
    Situation s;
    s.toward = self.pos.direction_to(enemy.pos);
    s.distance = self.pos.distance_to(enemy.pos);
    // A quarter turn of the direction to the enemy, in the brain's circling sense.
    s.tangent = Vec2{-s.toward.y, s.toward.x} * brain.strafe_sign;
    s.low_energy = self.energy < LOW_ENERGY_RATIO * self.max_energy;
    s.fists_only = battle.melee_only(index);
    s.close = s.distance <= battle.punch_range() + CLOSE_MARGIN;
    s.pressure = pressure;
    return s;
}

// Holds one answer for 0.6 seconds so that the AI does not waver between punching and casting at
// each decision. Leaving close range clears the hold, and the next approach chooses anew.
void DuelV2Ai::_make_close_choice(const DuelV2Match& battle, const Situation& s) {
    if (!s.close) {
        close_choice_left = 0.0;
        return;
    }
    if (close_choice_left > 0.0) {
        return;
    }
    // A punch already coming is best met with a punch (the clash), else mostly keep casting.
    const bool enemy_punching = battle.fighters[1 - index].cast_kind == "punch";
    // The draw is made only when the enemy is not punching, since the left side settles the matter
    // first.
    close_punch = enemy_punching || brain.rng.chance(CLOSE_PUNCH_CHANCE);
    close_choice_left = CLOSE_CHOICE_SECONDS;
}

// Amplification is kept while it is the only way through the barrier, and in low energy or
// fists-only phases, when no technique is waiting for it to go. Otherwise it is dropped and the
// decision ends there.
bool DuelV2Ai::_drop_amplification(DuelV2Match& battle, const Situation& s) {
    const DuelFighter& self = battle.fighters[index];
    const bool world = battle.world_unlocked(index);
    if (!world) {
        _unamplified_for_world = false;  // the reason is gone: the barrier may call for it again
    }
    if (!self.amplification || s.low_energy || s.fists_only) {
        return false;
    }
    const bool barrier = battle.infinity_active(1 - index);
    const bool sure_hit = battle.shrine_sure_hit_active(index);
    if (barrier && !world && !sure_hit) {
        return false;
    }
    if (!battle.set_amplification(index, false)) {
        return false;
    }
    // Remembers the reason only if the world slash was unlocked; after a drop for another reason
    // _raise_amplification may act again.
    _unamplified_for_world = world;
    return true;
}

// The mirror of _drop_amplification: it needs a standing barrier and no sure hit, and it waits
// until the enemy is nearly in punching reach.
bool DuelV2Ai::_raise_amplification(DuelV2Match& battle, const Situation& s) {
    const DuelFighter& self = battle.fighters[index];
    if (!battle.can_amplify(index) || self.amplification || _unamplified_for_world) {
        return false;
    }
    if (!battle.infinity_active(1 - index) || battle.shrine_sure_hit_active(index)) {
        return false;
    }
    if (s.distance > battle.punch_range() + AMPLIFY_MARGIN) {
        return false;
    }
    return battle.set_amplification(index, true);
}

// Melee walks straight in and circles once well inside its reach. Otherwise the AI backs off when
// close, walks in beyond 1100 and circles in between. The edge correction comes last so that it
// can overrule each of these.
Vec2 DuelV2Ai::_movement(const DuelV2Match& battle, const Situation& s, bool melee) const {
    Vec2 direction;
    if (melee) {
        direction = s.distance < battle.punch_range() - INSIDE_MARGIN ? s.tangent * INSIDE_STRAFE : s.toward;
    } else if (s.close) {
        direction = -s.toward + s.tangent * RETREAT_STRAFE;
    } else if (s.distance > APPROACH_DISTANCE) {
        direction = s.toward;
    } else {
        direction = s.tangent * ORBIT_STRAFE;
    }
    return _away_from_edges(battle, direction);
}

Vec2 DuelV2Ai::_away_from_edges(const DuelV2Match& battle, Vec2 direction) const {
    const Vec2 pos = battle.fighters[index].pos;
    const Vec2 arena = battle.arena_size();
    // One axis at a time. In an arena too narrow to leave both edges' bands,
    // head for the middle instead of letting the two corrections fight.
    const auto correct = [](double& component, double position, double size) {
        const bool near_low = position < EDGE_MARGIN;
        const bool near_high = position > size - EDGE_MARGIN;
        // At x = 150 in an arena 300 wide both tests hold, as 150 is below 160 and above 140.
        if (near_low && near_high) {
            component = position < size * 0.5 ? EDGE_PUSH : -EDGE_PUSH;
        } else if (near_low) {
            component = std::max(component, EDGE_PUSH);
        } else if (near_high) {
            component = std::min(component, -EDGE_PUSH);
        }
    };
    correct(direction.x, pos.x, arena.x);
    correct(direction.y, pos.y, arena.y);
    return direction;
}

// The list is only a forecast. The match decides again at each cast, and a refusal moves on to the
// next best.
std::string DuelV2Ai::_cast_first(DuelV2Match& battle, const std::vector<TechniqueChoice>& choices) {
    for (const TechniqueChoice& choice : choices) {
        if (battle.cast(index, choice.key, choice.aim)) {
            return choice.key;
        }
    }
    return "";
}

// Between punching reach and 650 nothing is started here; the movement already set does the
// walking. A ready flash lengthens the reach.
void DuelV2Ai::_close_in(DuelV2Match& battle, const Situation& s) {
    const bool flash_ready = battle.fighters[index].flash_ready > 0.0;
    if (s.distance <= battle.punch_range(flash_ready)) {
        _punch(battle);
    } else if (s.distance > DASH_IN_DISTANCE) {
        battle.begin_dash(index, s.toward);
    }
}

// The release is sent even after a refused press, so every press has its release.
bool DuelV2Ai::_punch(DuelV2Match& battle) {
    const bool started = battle.punch_press(index);
    battle.punch_release(index);
    return started;
}

// Alternates between a burst of three punches and six seconds at range. A spent timer alone does
// not start the burst; the enemy must also be close, and until then the ranged part goes on.
void DuelV2Ai::_pressure_routine(DuelV2Match& battle, const Situation& s) {
    const double reach = battle.punch_range();
    if (morrak_pressure_left <= 0.0 && s.distance <= reach + CLOSE_MARGIN) {
        // The punch burst: press in, punch, and after the third punch back off to range.
        battle.set_move(index, s.distance < reach - INSIDE_MARGIN ? s.tangent * INSIDE_STRAFE : s.toward);
        const bool flash_ready = battle.fighters[index].flash_ready > 0.0;
        if (s.distance <= battle.punch_range(flash_ready) && _punch(battle)) {
            // Only punches that really started count towards the burst.
            ++morrak_punches;
            if (morrak_punches >= MORRAK_MELEE_ATTACKS) {
                morrak_punches = 0;
                morrak_pressure_left = MORRAK_PRESSURE_SECONDS;
            }
        }
        return;
    }
    const DuelTechniqueData* cleave = battle.skill_data(index, MorrakKeys::CLEAVE);
    const double cleave_reach = cleave ? std::max(0.0, cleave->cast_range) : 0.0;
    // With a reach of 150 and a cleave range of 500 this is the larger of 300 and 425, so 425, and
    // the AI circles from there to 485. Without cleave data the first term decides alone.
    const double spacing = std::max(reach + PRESSURE_SPACING_MARGIN, PRESSURE_CLEAVE_SHARE * cleave_reach);
    Vec2 direction;
    if (s.distance < spacing) {
        direction = -s.toward + s.tangent * PRESSURE_STRAFE_CLOSE;
    } else if (s.distance > spacing + PRESSURE_SPACING_BAND) {
        direction = s.toward;
    } else {
        direction = s.tangent * PRESSURE_STRAFE_HOLD;
    }
    direction = _away_from_edges(battle, direction);
    battle.set_move(index, direction);
    // At a spacing of 425 this means closer than about 361. The decision ends here whether or not
    // the dash started.
    if (morrak_pressure_left > 0.0 && s.distance < PRESSURE_CLEAVE_SHARE * spacing) {
        battle.begin_dash(index, direction);
        return;
    }
    const std::string cast = _cast_first(battle, technique_choices(battle, s.distance, true));
    if (!cast.empty()) {
        morrak_last_spell = cast;
    }
}

// ---------------------------------------------------------------------------
// Technique choices

bool DuelV2Ai::_candidate(const DuelV2Match& battle, std::string_view key, double distance) const {
    const DuelFighter& self = battle.fighters[index];
    const DuelTechniqueData* technique = battle.skill_data(index, key);
    // Written as a negation so that a power of NaN is turned away too.
    if (technique == nullptr || !(technique->power > 0.0)) {
        return false;
    }
    if (self.energy < battle.skill_cost(index, key) || battle.cooldown_left(index, key) > 0.0 ||
        !battle._cast_permitted(index, key)) {
        return false;
    }
    // Against the barrier only what passes it.
    const FighterModule* module = battle.module_for(index);
    // A side without a module has nothing that passes the barrier.
    if (battle.infinity_active(1 - index) && !(module && module->ai_passes_barrier(battle, index, key))) {
        return false;
    }
    const std::optional<double> own =
        module ? module->ai_reach(battle, index, key, *technique) : std::nullopt;
    // The module's own reach, where it names one, replaces the cast range of the data.
    return distance <= own.value_or(technique->cast_range);
}

std::vector<DuelV2Ai::TechniqueChoice> DuelV2Ai::technique_choices(DuelV2Match& battle, double distance,
                                                                   bool pressure) {
    std::vector<TechniqueChoice> choices;
    if (!valid_side(index)) {
        return choices;
    }
    const DuelFighter& self = battle.fighters[index];
    if (battle.melee_only(index) || self.burnout > 0.0) {
        return choices;
    }
    const FighterModule* module = battle.module_for(index);
    const std::span<const std::string_view> keys =
        module ? module->ai_techniques(battle, index) : std::span<const std::string_view>{};
    const Vec2 enemy = battle.fighters[1 - index].pos;
    const bool close = distance <= battle.punch_range() + CLOSE_MARGIN;
    for (const std::string_view key : keys) {
        if (!_candidate(battle, key, distance)) {
            continue;
        }
        // _candidate has turned away keys without data, so the pointer is set here.
        const DuelTechniqueData& technique = *battle.skill_data(index, key);
        TechniqueChoice choice{std::string(key), enemy, 0.0};
        if (technique.projectile_speed > 0.0) {
            choice.aim = brain.aim(self.pos, enemy, technique.projectile_speed);
        }
        // Power 8 scores 56 and power 12 counts as 10 and scores 60, each plus a draw of up to 10,
        // so a somewhat weaker technique can still win.
        choice.score = SCORE_BASE + SCORE_PER_POWER * std::min(technique.power, POWER_CAP) +
                       brain.rng.randf_range(0.0, SCORE_SPREAD);
        if (close) {
            // A long wind-up at close range is a punch taken in the face.
            choice.score -= CLOSE_WINDUP_PENALTY * std::max(0.0, technique.windup);
        }
        if (module) {
            module->ai_adjust(battle, index, choice);
        }
        if (pressure && key == morrak_last_spell) {
            // The penalty of 25 exceeds the random spread of 10, so of two otherwise equal spells
            // the one not cast last comes first.
            choice.score -= REPEAT_PENALTY;
        }
        choices.push_back(std::move(choice));
    }
    // Stable, so equal scores keep the key order and a seed always picks the same.
    std::stable_sort(choices.begin(), choices.end(),
                     [](const TechniqueChoice& a, const TechniqueChoice& b) { return a.score > b.score; });
    return choices;
}

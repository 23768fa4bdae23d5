#include "arena/ArenaMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

#include "data/DataLoader.h"
#include "duel/DamageKind.h"
#include "duel/DomainKind.h"
#include "duel/DuelMath.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/shikigami/ShikigamiModule.h"
#include "fighters/slot_machine/Jaxtel.h"
#include "fighters/specialists/ArenaSpecialists.h"
#include "fighters/veyl/VeylModule.h"

namespace {

using duel_math::contains;
using duel_math::direction_or;
using duel_math::finite;
using duel_math::non_negative;
using duel_math::one_of;

constexpr double TOLERANCE = DuelMatch::SUM_TOLERANCE;

// A scale handed in: missing or not a number reads as 1, then 0..10.
double scale_or_one(const std::optional<double>& value) {
    const double v = value && !std::isnan(*value) ? *value : 1.0;
    return std::clamp(v, ArenaMatch::SCALE_MIN, ArenaMatch::SCALE_MAX);
}

bool valid_side(int side) {
    return side == 0 || side == 1;
}

size_t at(int side) {
    return static_cast<size_t>(side == 1 ? 1 : 0);
}

// Two seeds drawn from one never mirror each other.
uint64_t mixed(uint64_t seed, uint64_t salt) {
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (salt + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

// ---------------------------------------------------------------------------
// The roster's definitions

ArenaMatch::Definitions ArenaMatch::load_definitions() {
    Definitions table;
    for (const RosterEntry& entry : FighterRoster::ENTRIES) {
        CombatantDefinition definition = DataLoader::definition_or_default(std::string(entry.data_path));
        if (definition.id.empty()) {
            // Even a fighter of the defaults must answer to its rules by id.
            definition.id = std::string(entry.id);
            definition.display_name = std::string(entry.display_name);
        }
        table[static_cast<size_t>(entry.index)] =
            std::make_shared<const CombatantDefinition>(std::move(definition));
    }
    return table;
}

const ArenaMatch::Definitions& ArenaMatch::shipped_definitions() {
    static const Definitions table = load_definitions();
    return table;
}

// ---------------------------------------------------------------------------
// Construction, configuration and the lifecycle

ArenaMatch::ArenaMatch() : ArenaMatch(nullptr) {}

ArenaMatch::ArenaMatch(std::shared_ptr<const Definitions> definitions, Rng random,
                       std::shared_ptr<const DuelV2Settings> settings)
    : DuelV2Match(
          [&] {
              if (!definitions) {
                  // The shipped table lives for the whole program; share it without owning.
                  definitions = std::shared_ptr<const Definitions>(std::shared_ptr<const Definitions>{},
                                                                   &shipped_definitions());
              }
              return Roster{(*definitions)[at(0)], (*definitions)[at(1)]};
          }(),
          random, std::move(settings)),
      _definitions(std::move(definitions)) {
    reset();
}

void ArenaMatch::configure(const ArenaChoices& selection, const std::array<ArenaScales, 2>& tuning,
                           double decision_interval) {
    for (int side = 0; side < 2; ++side) {
        const int pick = selection[at(side)];
        choices[at(side)] = FighterRoster::at(pick) ? pick : DEFAULT_CHOICES[at(side)];
    }
    scales = tuning;
    ai_decision_interval = std::isnan(decision_interval)
                               ? DEFAULT_AI_DECISION_INTERVAL
                               : std::clamp(decision_interval, AI_DECISION_MIN, AI_DECISION_MAX);
    roster = {definitions()[static_cast<size_t>(choices[0])], definitions()[static_cast<size_t>(choices[1])]};
    player_index = 0;
    for (int side = 0; side < 2; ++side) {
        SideScale& scale = side_scales[at(side)];
        scale.health = scale_or_one(scales[at(side)].health);
        scale.damage = scale_or_one(scales[at(side)].damage);
        scale.energy = scale_or_one(scales[at(side)].energy);
        scale.cooldown = 0.0;
    }
    _configured = true;
    reset();
}

void ArenaMatch::reset() {
    DuelV2Match::reset();  // fighters, scaled health and energy, start points, tables, lists and modules
    const uint64_t seed = _fixed_seed ? *_fixed_seed : _fresh_seed();
    ArenaRosterExpansion* expanded = expansion();
    for (int side = 0; side < 2; ++side) {
        if (expanded && _is(side, FighterRoster::BRENNIK_ID)) {
            expanded->blood[at(side)] = expanded->parameter(*this, side, ExpansionKeys::BLOOD_INITIAL);
        }
        if (expanded && _is(side, FighterRoster::LIOREN_PREQUEL_ID)) {
            expanded->specialists.prequel.setup(*this, expanded->specialists, side);
        }
    }
    _reset_arena_state(seed);
    _sync_states();
    _enforce_ruins_boundary();
    _seed = seed;
    rng.set_seed(seed);
}

void ArenaMatch::_reset_arena_state(uint64_t seed) {
    _delayed_hits.clear();
    for (int side = 0; side < 2; ++side) {
        ai_brains[at(side)] = AiCombatBrain(mixed(seed, 2 + static_cast<uint64_t>(side)));
        character_ai[at(side)] = DuelV2Ai(side, mixed(seed, static_cast<uint64_t>(side)));
        ArenaSideState state;
        const PassiveParameters& passive = fighters[at(side)].definition.passive_parameters;
        state.adaptation_state = QuorvathAdaptation(passive);
        state.control_adaptation = QuorvathAdaptation(passive);
        states[at(side)] = std::move(state);
    }
}

uint64_t ArenaMatch::_fresh_seed() const {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

void ArenaMatch::start() {
    DuelV2Match::start();
    _check_end();
}

void ArenaMatch::tick(double delta) {
    if (paused || ended || !(delta > 0.0) || !std::isfinite(delta)) {
        return;
    }
    if (ai_enabled) {
        // The AI reacts in real frames, whatever slows the fight.
        if (is_fixed(1)) {
            character_ai[1].tick(*this, delta);
        } else {
            _ai(1, delta);
        }
    }
    double step = delta;
    ArenaRosterExpansion* expanded = expansion();
    const int player = player_index == 1 ? 1 : 0;
    if (expanded && expanded->swap_pending[at(player)]) {
        // The player picks a swap in real time while the fight crawls.
        const double slow =
            std::clamp(expanded->parameter(*this, player, ExpansionKeys::SWAP_SLOW_SCALE), 0.0, 1.0);
        expanded->swap_left[at(player)] -= delta * (1.0 - slow);
        step = delta * slow;
    }
    DuelV2Match::tick(step);
    _sync_states();
}

void ArenaMatch::_ai(int side, double dt) {
    if (!valid_side(side) || is_fixed(side)) {
        return;
    }
    ai_brain(side).update(*this, side, dt);
    ArenaSideState& state = states[at(side)];
    state.ai_wait -= dt;
    if (state.ai_wait > 0.0) {
        return;
    }
    state.ai_wait = ai_decision_interval;
    if (is_jaxtel(side)) {
        if (Jaxtel* slot = jaxtel()) {
            slot->ai(*this, side, ai_brain(side));
        }
        return;
    }
    if (ArenaRosterExpansion* expanded = expansion(); expanded && is_expanded(side)) {
        expanded->ai(*this, side, ai_brain(side));
    }
}

AiCombatBrain& ArenaMatch::ai_brain(int side) {
    const size_t s = at(side);
    return is_fixed(side) ? character_ai[s].brain : ai_brains[s];
}

// ---------------------------------------------------------------------------
// Modules

void ArenaMatch::_build_modules() {
    DuelMatch::_build_modules();
    for (const FighterFamily family : _arena_families()) {
        if (modules.of(family) == nullptr) {
            modules.add(FighterModuleList::make(family));
        }
    }
    for (int side = 0; side < 2; ++side) {
        fighters[at(side)].character = module_for(side);
    }
}

std::vector<FighterFamily> ArenaMatch::_arena_families() const {
    return {FighterModuleList::STEP_ORDER.begin(), FighterModuleList::STEP_ORDER.end()};
}

ShikigamiModule* ArenaMatch::shadows() {
    return static_cast<ShikigamiModule*>(modules.of(FighterFamily::shikigami));
}
const ShikigamiModule* ArenaMatch::shadows() const {
    return static_cast<const ShikigamiModule*>(modules.of(FighterFamily::shikigami));
}
ArenaRosterExpansion* ArenaMatch::expansion() {
    return static_cast<ArenaRosterExpansion*>(modules.of(FighterFamily::expansion));
}
const ArenaRosterExpansion* ArenaMatch::expansion() const {
    return static_cast<const ArenaRosterExpansion*>(modules.of(FighterFamily::expansion));
}
ArenaSpecialists* ArenaMatch::specialists() {
    ArenaRosterExpansion* expanded = expansion();
    return expanded ? &expanded->specialists : nullptr;
}
const ArenaSpecialists* ArenaMatch::specialists() const {
    const ArenaRosterExpansion* expanded = expansion();
    return expanded ? &expanded->specialists : nullptr;
}
Jaxtel* ArenaMatch::jaxtel() {
    return static_cast<Jaxtel*>(modules.of(FighterFamily::slot_machine));
}
const Jaxtel* ArenaMatch::jaxtel() const {
    return static_cast<const Jaxtel*>(modules.of(FighterFamily::slot_machine));
}

// ---------------------------------------------------------------------------
// Queries

std::string ArenaMatch::identity(int side) const {
    return valid_side(side) ? fighters[at(side)].definition.id : std::string();
}

bool ArenaMatch::_is(int side, std::string_view id) const {
    return valid_side(side) && fighters[at(side)].definition.id == id;
}

bool ArenaMatch::is_expanded(int side) const {
    const ArenaRosterExpansion* expanded = expansion();
    return expanded && valid_side(side) && expanded->supports(fighters[at(side)].definition.id);
}

const DuelTechniqueData* ArenaMatch::skill_data(int side, std::string_view key) const {
    if (!valid_side(side)) {
        return nullptr;
    }
    const ArenaSpecialists* specialist = specialists();
    if (_is(side, FighterRoster::LIOREN_PREQUEL_ID) && contains(LiorenPrequel::SPEECH, key)) {
        const std::optional<DuelTechniqueData>* copied =
            specialist ? &specialist->prequel.speech[at(side)] : nullptr;
        return copied && *copied && (*copied)->id == key ? &**copied : nullptr;
    }
    if (is_jaxtel(side) && key == JaxtelKeys::RUSH && jaxtel() && jaxtel()->in_jackpot(side)) {
        return DuelV2Match::skill_data(side, JaxtelKeys::JACKPOT_STRIKE);
    }
    if (_is(side, FighterRoster::LIOREN_ID) && key == SpecialistKeys::SEVRA_CALL && specialist &&
        specialist->lioren.full(*specialist, side)) {
        return DuelV2Match::skill_data(side, SpecialistKeys::SEVRA_BEAM);
    }
    return DuelV2Match::skill_data(side, key);
}

std::string ArenaMatch::record_release_key(int side, const std::string& key) const {
    if (is_jaxtel(side) && key == JaxtelKeys::RUSH && jaxtel() && jaxtel()->jackpot_strike_cast[at(side)]) {
        return std::string(JaxtelKeys::JACKPOT_STRIKE);
    }
    if (_is(side, FighterRoster::LIOREN_ID) && key == SpecialistKeys::SEVRA_CALL && specialists() &&
        specialists()->lioren.full_cast[at(side)]) {
        return std::string(SpecialistKeys::SEVRA_BEAM);
    }
    return DuelV2Match::record_release_key(side, key);
}

std::string ArenaMatch::cooldown_key(int side, std::string_view key) const {
    const ArenaSpecialists* specialist = specialists();
    if (_is(side, FighterRoster::LIOREN_PREQUEL_ID) &&
        one_of(key, {SpecialistKeys::PREQUEL_FOLLOW, SpecialistKeys::PREQUEL_GUARD})) {
        return std::string(SpecialistKeys::PREQUEL_SWITCH);
    }
    if (is_jaxtel(side) && key == JaxtelKeys::RUSH && jaxtel() && jaxtel()->in_jackpot(side)) {
        return std::string(JaxtelKeys::JACKPOT_STRIKE);
    }
    if (_is(side, FighterRoster::LIOREN_ID) && key == SpecialistKeys::SEVRA_CALL && specialist &&
        specialist->lioren.full(*specialist, side)) {
        return std::string(SpecialistKeys::SEVRA_BEAM);
    }
    if (_is(side, FighterRoster::BRUML_ID) && key == SpecialistKeys::BRUML_CHARGE && specialist) {
        return std::string(key) + "_" + std::to_string(specialist->form[at(side)]);
    }
    return std::string(key);
}

double ArenaMatch::cost(int side, std::string_view key) const {
    if (is_jaxtel(side) && jaxtel() && jaxtel()->in_jackpot(side)) {
        return 0.0;
    }
    if (_is(side, FighterRoster::BRUML_ID) && specialists()) {
        const int form = specialists()->form[at(side)];
        if ((key == SpecialistKeys::BRUML_FORM && form == 1) ||
            (key == SpecialistKeys::BRUML_BRACE && form == 2)) {
            return 0.0;  // switching back is free
        }
    }
    if (key == ExpansionKeys::COLLAPSE && is_expanded(side) && expansion()->pillars[at(side)]) {
        return 0.0;
    }
    if (key == "dash") {
        return dash_cost(side);
    }
    if (key == "punch") {
        const DuelTechniqueData* punch = skill_data(side, "punch");
        const double own = punch ? non_negative(punch->energy_cost) : 0.0;
        return own + (is_veyl(side) ? punch_cost(next_punch_style(side), side) : 0.0);
    }
    return skill_cost(side, key);
}

bool ArenaMatch::available(int side, std::string_view key) const {
    if (!_live(side)) {
        return false;
    }
    const ArenaRosterExpansion* expanded = expansion();
    if (expanded && expanded->toggle_running(side, key)) {
        return true;  // a running toggle can always be stopped
    }
    const DuelFighter& f = fighters[at(side)];
    const DashState& dash = dashes[at(side)];
    if (key == "guard") {
        return !void_locked(side);
    }
    if (key == MorrakKeys::AMPLIFICATION) {
        return is_morrak(side) && !void_locked(side) && f.busy <= 0.0 && f.stun <= 0.0 &&
               f.amplification_switch <= 0.0;
    }
    if (key == "dash") {
        return !void_locked(side) && f.busy <= 0.0 && f.stun <= 0.0 && f.chant_left <= 0.0 &&
               !dash.running() && dash.cooldown <= 0.0 && f.energy >= cost(side, key);
    }
    return _cast_permitted(side, key) && f.busy <= 0.0 && f.stun <= 0.0 && f.chant_left <= 0.0 &&
           !dash.running() && cooldown_left(side, cooldown_key(side, key)) <= 0.0 &&
           f.energy >= cost(side, key);
}

bool ArenaMatch::_cast_permitted(int side, std::string_view key) const {
    if (!valid_side(side)) {
        return false;
    }
    const DuelFighter& f = fighters[at(side)];
    const ArenaSpecialists* specialist = specialists();
    const bool suppressed = specialist && specialist->suppressed[at(side)] > 0.0;
    // Free of every stance that holds techniques back.
    const bool free_hands = _live(side) && !void_locked(side) && !f.guard && !f.defense_held &&
                            !dashes[at(side)].charging && f.burnout <= 0.0;
    if (is_jaxtel(side)) {
        const Jaxtel* slot = jaxtel();
        if (key == "domain" && slot && slot->in_jackpot(side)) {
            return false;
        }
        if (Jaxtel::is_key(key)) {
            return free_hands && !suppressed && !(slot && slot->rush[at(side)]);
        }
    }
    if (suppressed && !specialist->physical_action(*this, side, key)) {
        return false;  // the nullifying blade holds its techniques back
    }
    if (_own_expansion_key(side, key)) {
        return free_hands && expansion()->permitted(*this, side, key);
    }
    if (ShikigamiModule::is_key(key) || (key == "domain" && is_ilvane(side))) {
        const ShikigamiModule* shadow = shadows();
        return is_ilvane(side) && _live(side) && !void_locked(side) && skill_data(side, key) != nullptr &&
               f.burnout <= 0.0 &&
               !(key == ShikigamiKeys::RITUAL && shadow && shadow->ritual_used[at(side)]) &&
               !(key == "domain" && f.domain > 0.0);
    }
    if (_built_in_move(key)) {
        const double needed = settings().adaptation_seconds[0];
        return _live(side) && !void_locked(side) && skill_data(side, key) != nullptr && f.burnout <= 0.0 &&
               (key != "model" || states[at(side)].adaptation >= needed - TOLERANCE);
    }
    if (key == "punch" && is_quorvath(side)) {
        return false;  // the adaptive fighter fights without fists
    }
    if (key == "summon" || key == MorrakKeys::QUORVATH) {
        return false;
    }
    return DuelV2Match::_cast_permitted(side, key);
}

bool ArenaMatch::_own_expansion_key(int side, std::string_view key) const {
    if (!is_expanded(side)) {
        return false;
    }
    const std::vector<std::string> own = expansion()->keys(*this, side);
    return std::find(own.begin(), own.end(), key) != own.end();
}

bool ArenaMatch::_built_in_move(std::string_view key) {
    return contains(BUILT_IN_MOVES, key);
}

bool ArenaMatch::_module_key(int side, std::string_view key) const {
    return (is_jaxtel(side) && Jaxtel::is_key(key)) || _own_expansion_key(side, key) ||
           ShikigamiModule::is_key(key) || (key == "domain" && is_ilvane(side)) || _built_in_move(key);
}

std::vector<ArenaButton> ArenaMatch::buttons(int side) const {
    const auto named = [&](std::string_view key) {
        const DuelTechniqueData* technique = skill_data(side, key);
        return ArenaButton{std::string(key), technique ? technique->display_name : std::string(key)};
    };
    const auto fixed = [](std::string_view key, const char* caption) {
        return ArenaButton{std::string(key), caption};
    };
    if (is_jaxtel(side)) {
        return {fixed(JaxtelKeys::DOORS, "闭门！"), fixed(JaxtelKeys::BALL, "咒力弹球"),
                named(JaxtelKeys::RUSH), fixed("domain", "赌命轮台"), fixed("punch", "粗粝连打")};
    }
    if (is_expanded(side)) {
        std::vector<ArenaButton> list;
        for (const std::string& key : expansion()->keys(*this, side)) {
            list.push_back(named(key));
        }
        list.push_back(named("punch"));
        return list;
    }
    if (is_ilvane(side)) {
        return {fixed(ShikigamiKeys::DOG, "追击式神"), fixed(ShikigamiKeys::TOAD, "控制式神"),
                fixed(ShikigamiKeys::RABBITS, "战术式神"), named("punch"), fixed("domain", "领域／仪式")};
    }
    if (_is(side, FighterRoster::DOVREN_ID)) {
        return {fixed("lunge", "突进拳"), fixed("divergent", "错震击"), fixed("dovren_step", "瞬步"),
                fixed("crushing", "蓄力重拳"), named("punch")};
    }
    if (is_quorvath(side)) {
        return {fixed("sweep", "横扫"), fixed("rush", "突进"), fixed("stomp", "震地"),
                fixed("model", "适应斩击")};
    }
    if (is_veyl(side)) {
        return {named("punch"),
                fixed(VeylKeys::BLUE, "苍"),
                fixed(VeylKeys::RED, "赫"),
                fixed(VeylKeys::PURPLE_INSTANT, "瞬发茈"),
                fixed(VeylKeys::PURPLE_CHANT, "咏唱茈"),
                fixed(VeylKeys::SUPER, "无限制茈"),
                fixed("domain", "领域"),
                fixed("heal", "反转"),
                fixed("repair", "修复")};
    }
    return {named("punch"),
            fixed(MorrakKeys::DISMANTLE, "解"),
            fixed(MorrakKeys::CLEAVE, "捌"),
            fixed(MorrakKeys::SUPER, "火矢"),
            fixed("domain", "领域"),
            fixed("heal", "反转"),
            fixed(MorrakKeys::AMPLIFICATION, "展延"),
            fixed(MorrakKeys::WORLD, "空间斩"),
            fixed("repair", "修复")};
}

double ArenaMatch::dash_cost(int side) const {
    const bool free = is_quorvath(side) || _is(side, FighterRoster::RENNOA_ID) ||
                      _is(side, FighterRoster::KADREL_ID) ||
                      (is_jaxtel(side) && jaxtel() && jaxtel()->in_jackpot(side));
    return free ? 0.0 : DuelV2Match::dash_cost(side);
}

double ArenaMatch::dash_cooldown(int side) const {
    const double base = DuelV2Match::dash_cooldown(side);
    if (side != 1 || !is_morrak(1) || !_configured) {
        return base;
    }
    const std::optional<double>& factor = scales[1].dash_cooldown;
    const double multiplier = factor && !std::isnan(*factor) ? *factor : 1.0;
    return base * std::clamp(multiplier, DASH_COOLDOWN_MIN, DASH_COOLDOWN_MAX);
}

DifficultyProfile ArenaMatch::difficulty_profile() const {
    DifficultyProfile profile = DuelV2Match::difficulty_profile();
    profile.reaction = ai_decision_interval;
    return profile;
}

std::optional<DuelRushState> ArenaMatch::rush_state(int side) const {
    if (!valid_side(side)) {
        return std::nullopt;
    }
    const ArenaSideState& state = states[at(side)];
    DuelRushState rush;
    rush.rush = state.rush;
    rush.dash = state.dash;
    rush.rush_hit = state.rush_hit;
    rush.rush_key = state.rush_key;
    rush.direction = state.direction;
    return rush;
}

bool ArenaMatch::world_unlocked(int side) const {
    return is_morrak(side) && elapsed >= WORLD_UNLOCK_SECONDS - TOLERANCE;
}

std::optional<double> ArenaMatch::world_unlock_remaining() const {
    return std::max(0.0, WORLD_UNLOCK_SECONDS - elapsed);
}

// ---------------------------------------------------------------------------
// Actions

bool ArenaMatch::cast(int side, const std::string& key, std::optional<Vec2> aim) {
    if (!valid_side(side)) {
        return false;
    }
    ArenaRosterExpansion* expanded = expansion();
    if (_live(side) && expanded && expanded->stop_toggle(*this, side, key)) {
        return true;
    }
    DuelFighter& f = fighters[at(side)];
    bool result = false;
    if (key == MorrakKeys::AMPLIFICATION) {
        result = set_amplification(side, !f.amplification);
    } else if (key == "punch") {
        const int before = f.cast_id;
        punch_press(side);
        punch_release(side);
        result = f.cast_id != before;
    } else if (_module_key(side, key)) {
        if (!_cast_module_key(side, key, aim)) {
            return false;
        }
        result = true;
    } else {
        result = DuelV2Match::cast(side, key, aim);
        if (result && key == "domain" && is_jaxtel(side)) {
            const DuelTechniqueData* domain = skill_data(side, "domain");
            f.chant_left = domain ? non_negative(domain->windup) : f.chant_left;
        }
    }
    _sync_states();
    return result;
}

bool ArenaMatch::_cast_module_key(int side, const std::string& key, std::optional<Vec2> aim) {
    if (!available(side, key)) {
        return false;
    }
    const DuelTechniqueData* technique = skill_data(side, key);
    if (technique == nullptr) {
        return false;
    }
    Jaxtel* slot = jaxtel();
    if (is_jaxtel(side) && slot) {
        slot->jackpot_strike_cast[at(side)] = key == JaxtelKeys::RUSH && slot->in_jackpot(side);
    }
    DuelFighter& f = fighters[at(side)];
    if (!f.spend(cost(side, key))) {
        return false;
    }
    const double windup = non_negative(technique->windup);
    const double recovery = non_negative(technique->recovery);
    f.cast_kind = key;
    f.cast_id = next_serial();
    f.cast_left = windup;
    f.busy = windup + recovery;
    const ArenaSpecialists* specialist = specialists();
    if (_is(side, FighterRoster::RENNOA_ID) &&
        one_of(key, {SpecialistKeys::RENNOA_SWEEP, SpecialistKeys::RENNOA_VAULT}) && specialist &&
        specialist->focus[at(side)] > 0.0) {
        f.cast_left = 0.0;  // under its weapon release it strikes on the next step
        f.busy = 0.0;
    }
    f.cast_target = aim && finite(*aim) ? *aim : default_aim(side);
    f.cast_origin = f.pos;
    Vec2 direction = f.pos.direction_to(f.cast_target);
    if (key == "dovren_step") {
        // A step goes where the fighter is heading, or on along its last direction.
        direction = f.move.is_zero() ? states[at(side)].direction : f.move.normalized();
        if (direction.is_zero()) {
            direction = Vec2{1.0, 0.0};
        }
        f.cast_target = f.pos + direction * non_negative(technique->cast_range);
    }
    f.cast_direction = direction.is_zero() ? Vec2{1.0, 0.0} : direction;
    f.line_locked = true;
    // The adaptive fighter's cooldown runs from the start of its cast.
    const double cooldown = non_negative(technique->cooldown) + (is_quorvath(side) ? windup + recovery : 0.0);
    cooldowns[at(side)][cooldown_key(side, key)] = cooldown;
    if (ArenaRosterExpansion* expanded = expansion(); expanded && is_expanded(side)) {
        expanded->on_cast(*this, side, key);
    }
    if (key == ShikigamiKeys::RITUAL) {
        if (ShikigamiModule* shadow = shadows()) {
            shadow->ritual_used[at(side)] = true;
        }
    }
    states[at(side)].pose = key;
    fx("charge", f.pos, side, windup, key, CHARGE_RADIUS, f.cast_target);
    return true;
}

bool ArenaMatch::punch_press(int side) {
    if (!valid_side(side) || is_quorvath(side)) {
        return false;  // the adaptive fighter fights without fists, whichever way it is asked
    }
    const size_t s = at(side);
    ArenaRosterExpansion* expanded = expansion();
    if (expanded && (expanded->compression[s] >= 0.0 || expanded->swap_pending[s])) {
        return false;
    }
    DuelFighter& f = fighters[s];
    const int before = f.cast_id;
    DuelV2Match::punch_press(side);
    if (f.cast_id == before) {
        return false;
    }
    const DuelTechniqueData* punch = skill_data(side, "punch");
    const double window = punch ? non_negative(punch->combo_window) : 0.0;
    if (Jaxtel* slot = jaxtel(); slot && is_jaxtel(side)) {
        _advance_chain(slot->combo[s], slot->current_combo[s], slot->combo_left[s], 3, window);
    }
    ArenaSpecialists* specialist = specialists();
    if (specialist) {
        specialist->punch_started(*this, side);
    }
    if (expanded && _is(side, FighterRoster::LIOREN_ID)) {
        _advance_chain(expanded->combo[s], expanded->current_combo[s], expanded->combo_left[s], 3, window);
    }
    if (specialist && specialist->armed_attack(*this, side)) {
        _remove_windup_effects(side, f.cast_id);  // armed fighters show their own weapon
    }
    if (expanded && _is(side, FighterRoster::HOLVARD_ID) && punch) {
        if (f.punch_flash) {
            const double scale = non_negative(punch->windup) / Rules::PUNCH_WINDUP;
            f.cast_left *= scale;
            f.busy = f.cast_left + non_negative(punch->recovery);
        }
        const int stages = std::max(1, static_cast<int>(punch->combo_multipliers.size()));
        _advance_chain(expanded->combo[s], expanded->current_combo[s], expanded->combo_left[s], stages,
                       window);
        _remove_windup_effects(side, f.cast_id);
    } else if (expanded && _is(side, FighterRoster::BRENNIK_ID) && expanded->flow[s] > 0.0) {
        const double quicker = expanded->parameter(*this, side, "flow_attack_speed");
        if (quicker > 0.0) {
            f.cast_left /= quicker;
            f.busy /= quicker;
        }
    }
    return true;
}

void ArenaMatch::_advance_chain(int& combo, int& current, double& left, int stages, double window) {
    current = combo;
    combo = (combo + 1) % std::max(1, stages);
    left = window;
}

void ArenaMatch::_remove_windup_effects(int side, int from_id) {
    std::erase_if(effects, [&](const DuelEffect& e) {
        return e.kind == "punch_windup" && e.owner == side && e.id >= from_id;
    });
}

bool ArenaMatch::dash(int side, Vec2 direction) {
    const bool started = begin_dash(side, direction);
    _sync_states();
    return started;
}

DuelEffect* ArenaMatch::fx(const std::string& kind, Vec2 position, int owner, double life,
                           const std::string& text, double radius, Vec2 destination) {
    DuelEffect* added = DuelV2Match::fx(kind, position, owner, life, text, radius, destination);
    for (DuelEffect& effect : effects) {
        if (!effect.target) {
            effect.target = effect.to;
        }
    }
    return added;
}

bool ArenaMatch::emit_fx(const std::string& kind, int side, Vec2 position, double radius,
                         const std::string& text, Vec2 target) {
    fx(kind, position, side, EMIT_FX_LIFE, text, radius, target);
    return true;
}

// ---------------------------------------------------------------------------
// The module contract in damage, domains, evasion, units, movement and the end

bool ArenaMatch::_unblockable(std::string_view kind) {
    return one_of(kind, {"resonance", "blood_poison", DamageKind::SHRINE, ArenaSpecialists::DOMAIN_CUT,
                         DamageKind::BURN, DamageKind::WALL});
}

double ArenaMatch::damage(int side, const std::string& kind, double amount, double knockback,
                          const DamageExtras& extra) {
    if (!valid_side(side)) {
        return 0.0;
    }
    const int victim = 1 - side;
    const DamageExtras hit = extra;  // the caller's is never changed
    if (const ShikigamiModule* shadow = shadows(); shadow && shadow->invulnerable[at(victim)] > 0.0) {
        return 0.0;
    }
    const Vec2 origin = extra.knockback_origin.value_or(fighters[at(side)].pos);
    ArenaRosterExpansion* expanded = expansion();
    if (expanded && !_unblockable(kind) && !(is_morrak(side) && shrine_sure_hit_active(side)) &&
        expanded->blocks(*this, side, origin, fighters[at(victim)].pos, 0.0, amount)) {
        return 0.0;
    }
    ArenaSpecialists* specialist = specialists();
    if (specialist && specialist->counter[at(victim)] > 0.0) {
        const std::string token = extra.evade_id && !extra.evade_id->empty()
                                      ? *extra.evade_id
                                      : DuelEvasion::cast_token(*this, side);
        if (!evasion.blocks(token, victim) && specialist->block_damage(*this, side, kind, origin)) {
            return 0.0;
        }
    }
    const double dealt = DuelV2Match::damage(side, kind, amount, knockback, hit);
    if (dealt <= 0.0) {
        return dealt;
    }
    modules.each(FighterModuleList::DAMAGE_REACTION_ORDER,
                 [&](FighterModule& module) { module.on_damage(*this, side, kind, dealt); });
    if (_own_expansion_key(side, kind)) {
        fighters[at(side)].last_offensive_hit = elapsed;
    }
    DuelFighter& hurt = fighters[at(victim)];
    if (hurt.cast_kind == ShikigamiKeys::RITUAL) {
        hurt.cast_kind.clear();  // any hit that takes health breaks the ritual off
        hurt.cast_left = 0.0;
        hurt.busy = 0.0;
    }
    return dealt;
}

double ArenaMatch::incoming_damage(int attacker, const std::string& kind, double amount) {
    amount = DuelV2Match::incoming_damage(attacker, kind, amount);
    if (ArenaRosterExpansion* expanded = expansion()) {
        amount = expanded->incoming_damage(*this, attacker, kind, amount);
    }
    return amount;
}

double ArenaMatch::apply_health_damage(int victim, double amount) {
    if (ArenaRosterExpansion* expanded = expansion()) {
        if (const std::optional<double> taken = expanded->receive(*this, victim, amount)) {
            return *taken;
        }
    }
    return DuelV2Match::apply_health_damage(victim, amount);
}

bool ArenaMatch::projectile_extra_hit(DuelProjectile& p, Vec2 previous) {
    if (!valid_side(p.owner)) {
        return DuelV2Match::projectile_extra_hit(p, previous);
    }
    const DuelFighter& victim = fighters[at(1 - p.owner)];
    const double contact =
        _segment_circle_time(previous, p.pos, victim.pos, p.radius + victim.definition.radius);
    const Vec2 end = std::isfinite(contact) ? previous.lerp(p.pos, contact) : p.pos;
    if (ArenaRosterExpansion* expanded = expansion();
        expanded && expanded->blocks(*this, p.owner, previous, end, p.radius, p.damage)) {
        _remove_projectile(p.id);
        return true;
    }
    ShikigamiModule* shadow = shadows();
    if (!p.purple_cast.value_or(false) && shadow && shadow->projectile_hit(*this, p, previous)) {
        return true;
    }
    return DuelV2Match::projectile_extra_hit(p, previous);
}

void ArenaMatch::_open_domain(int side) {
    if (!valid_side(side)) {
        return;
    }
    DuelV2Match::_open_domain(side);
    DuelFighter& f = fighters[at(side)];
    if (is_jaxtel(side)) {
        // Its round is its own show.
        std::erase_if(effects, [&](const DuelEffect& e) { return e.kind == "domain" && e.owner == side; });
        if (Jaxtel* slot = jaxtel()) {
            slot->open(*this, side);
        }
    } else if (_is(side, FighterRoster::LIOREN_ID)) {
        f.domain_kind = std::string(domain_kind_word(DomainKind::love));
        for (DuelEffect& e : effects) {
            if (e.kind == "domain" && e.owner == side) {
                e.text = "双心同契";
            }
        }
        if (ArenaSpecialists* specialist = specialists()) {
            specialist->lioren.open_domain(*this, side);
        }
    }
}

void ArenaMatch::_end_domain(int side, double burnout_seconds) {
    if (Jaxtel* slot = jaxtel(); slot && is_jaxtel(side)) {
        slot->interrupted(*this, side);
    }
    DuelV2Match::_end_domain(side, burnout_seconds);
}

std::optional<std::vector<EvasionThreat>> ArenaMatch::extra_evasion_threats(int side) {
    std::vector<EvasionThreat> threats;
    modules.each(FighterModuleList::THREAT_ORDER, [&](FighterModule& module) {
        for (EvasionThreat& threat : module.threats(*this, side)) {
            threats.push_back(std::move(threat));
        }
    });
    return threats;
}

bool ArenaMatch::on_successful_evasion(int side) {
    if (ArenaSpecialists* specialist = specialists()) {
        specialist->gain_martial(*this, side, specialist->parameter(*this, side, "martial_evade"));
    }
    return true;
}

std::vector<ArenaUnit*> ArenaMatch::enemy_units(int side) {
    std::vector<ArenaUnit*> units;
    if (ShikigamiModule* shadow = shadows()) {
        units = shadow->targets(*this, side);
    }
    if (ArenaSpecialists* specialist = specialists()) {
        for (ArenaUnit* unit : specialist->targets(*this, side)) {
            units.push_back(unit);
        }
    }
    return units;
}

double ArenaMatch::extra_target_contact(int owner, Vec2 from, Vec2 to, double radius) {
    double first = std::numeric_limits<double>::infinity();
    for (const ArenaUnit* unit : enemy_units(owner)) {
        first = std::min(first, _segment_circle_time(from, to, unit->pos, radius + ArenaUnit::UNIT_REACH));
    }
    return first;
}

void ArenaMatch::area_hits_extra(int owner, const std::string& kind, Vec2 center, double radius,
                                 double amount, double push) {
    ShikigamiModule* shadow = shadows();
    if (shadow == nullptr) {
        return;
    }
    for (ArenaUnit* unit : enemy_units(owner)) {
        if (unit->pos.distance_to(center) < radius + ArenaUnit::UNIT_REACH) {
            shadow->hurt_unit(*this, *unit, owner, kind, amount, push, center);
        }
    }
}

void ArenaMatch::move_fighter(int side, double dt, double speed, bool rooted) {
    if (!valid_side(side)) {
        return;
    }
    const size_t s = at(side);
    const Jaxtel* slot = jaxtel();
    if (slot && is_jaxtel(side) && slot->in_jackpot(side)) {
        speed *= slot->parameter(*this, side, "jackpot_speed");
    }
    bool held = rooted || (slot && slot->rush[s]);
    if (const ArenaRosterExpansion* expanded = expansion()) {
        speed *= expanded->speed_multiplier(*this, side);
        held = held || expanded->specialists.moves[s] || expanded->swap_pending[s] || expanded->lunges[s];
    }
    DuelV2Match::move_fighter(side, dt, speed, held);
}

void ArenaMatch::_check_end() {
    if (ended) {
        return;
    }
    if (ArenaSpecialists* specialist = specialists()) {
        for (int side = 0; side < 2; ++side) {
            specialist->revive_core(*this, side);
        }
    }
    DuelV2Match::_check_end();
    if (!ended) {
        return;
    }
    if (Jaxtel* slot = jaxtel()) {
        for (int side = 0; side < 2; ++side) {
            if (is_jaxtel(side)) {
                slot->round_active[at(side)] = false;
                slot->_clear_sequence(side);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The step

void ArenaMatch::_step(double dt) {
    DuelV2Match::_step(dt);
    if (ended) {
        return;
    }
    modules.each(FighterModuleList::STEP_ORDER, [&](FighterModule& module) {
        if (!ended) {
            module.tick(*this, dt);
        }
    });
    if (ended) {
        return;
    }
    _enforce_ruins_boundary();
    _tick_delayed_hits(dt);
}

void ArenaMatch::_tick_delayed_hits(double dt) {
    for (size_t i = 0; i < _delayed_hits.size() && !ended;) {
        DelayedHit& hit = _delayed_hits[i];
        hit.left = count_down(hit.left, dt);
        if (hit.left > 0.0) {
            ++i;
            continue;
        }
        const DelayedHit due = hit;
        _delayed_hits.erase(_delayed_hits.begin() + static_cast<std::ptrdiff_t>(i));
        if (!valid_side(due.owner) || !fighters[at(due.owner)].alive()) {
            continue;  // a fallen owner's echoes fade
        }
        const DuelTechniqueData* echo = skill_data(due.owner, "divergent");
        DamageExtras extra;
        extra.evade_id = due.evade_id;
        damage(due.owner, "divergent", due.amount, echo ? non_negative(echo->knockback) : 0.0, extra);
    }
}

void ArenaMatch::_tick_fighter(int side, double dt) {
    DuelV2Match::_tick_fighter(side, dt);
    if (ended) {
        return;
    }
    const DuelFighter& f = fighters[at(side)];
    if (f.defense_held && f.defense_hold_time >= settings().simple_domain_hold - TOLERANCE &&
        can_activate_simple_domain(side)) {
        activate_simple_domain(side);
    }
    _tick_adaptive_clock(side, dt);
}

void ArenaMatch::_tick_adaptive_clock(int side, double dt) {
    if (!is_quorvath(side)) {
        return;
    }
    ArenaSideState& state = states[at(side)];
    const int enemy = 1 - side;
    if (infinity_active(enemy) &&
        fighters[at(side)].pos.distance_to(fighters[at(enemy)].pos) < settings().infinity_outer) {
        state.adapt_started = true;
    }
    if (state.adapt_started) {
        state.adaptation = std::min(state.adaptation + dt, non_negative(settings().adaptation_seconds[0]));
    }
}

void ArenaMatch::_tick_adaptation(double /*dt*/) {
    for (int side = 0; side < 2; ++side) {
        DuelFighter& f = fighters[at(side)];
        if (is_morrak(side) && !f.world_learned && world_unlocked(side)) {
            f.world_learned = true;
            fx("world_learned", f.pos, side, WORLD_LEARNED_LIFE, "空间斩 · 已领悟", WORLD_LEARNED_RADIUS);
        }
    }
}

void ArenaMatch::_sync_states() {
    for (int side = 0; side < 2; ++side) {
        const DuelFighter& f = fighters[at(side)];
        const DashState& dash = dashes[at(side)];
        ArenaSideState& state = states[at(side)];
        cooldowns[at(side)]["dash"] = dash.cooldown;
        const bool naming = f.chant_left > 0.0;
        state.cast = naming ? std::string("domain") : f.cast_kind;
        state.left = naming ? f.chant_left : f.cast_left;
        state.aim = f.cast_target;
        state.direction = dash.running() ? dash.direction : f.cast_direction;
        state.dash = dash.remaining;
        state.simple = simple_domains[at(side)] ? 1.0 : 0.0;
        state.void_exposure = f.void_exposure;
        state.recharging = f.infinity_recharging;
        state.heal = f.heal_left;
        state.flash_boost = f.flash_boost;
        state.flash_boost_left = f.flash_boost_left;
        if (f.busy <= 0.0 && dash.remaining <= 0.0) {
            state.pose.clear();
        }
    }
}

// ---------------------------------------------------------------------------
// Releases

void ArenaMatch::_release_cast(int side, const std::string& key) {
    if (!valid_side(side)) {
        return;
    }
    DuelFighter& f = fighters[at(side)];
    if (is_jaxtel(side) && Jaxtel::is_key(key)) {
        if (Jaxtel* slot = jaxtel()) {
            slot->release(*this, side, key);
        }
        return;
    }
    const bool punch = key == "punch";
    const Vec2 from = f.pos;
    if (punch && is_jaxtel(side)) {
        const double reach = basic_attack_range(side);
        if (DuelEffect* swing =
                fx("jaxtel_punch", from, side, SWING_LIFE, "", reach, from + f.cast_direction * reach)) {
            swing->stage = jaxtel() ? jaxtel()->current_combo[at(side)] : 0;
        }
    }
    ArenaSpecialists* specialist = specialists();
    const bool armed = punch && specialist && specialist->armed_attack(*this, side);
    if (armed) {
        const double reach = basic_attack_range(side);
        const Vec2 end = from + f.cast_direction * reach;
        specialist->effect(*this, side, "blade", from, end, reach, ARMED_BLADE_LIFE);
        if (_is(side, FighterRoster::KADREL_ID) && specialist->weapon[at(side)] == 0) {
            specialist->dispel_line(*this, side, from, end, DISPEL_WIDTH);
        }
    }
    const bool holvard = punch && _is(side, FighterRoster::HOLVARD_ID);
    if (holvard) {
        const Vec2 enemy = fighters[at(1 - side)].pos;
        if (DuelEffect* swing =
                fx("holvard_swing", from, side, SWING_LIFE, "", HOLVARD_SWING_RADIUS, enemy)) {
            swing->stage = expansion() ? expansion()->current_combo[at(side)] : 0;
        }
    }
    if (_own_expansion_key(side, key)) {
        expansion()->release(*this, side, key);
        return;
    }
    if (key == "domain" && is_ilvane(side)) {
        _open_shadow_domain(side);
        return;
    }
    ShikigamiModule* shadow = shadows();
    if (ShikigamiModule::is_key(key)) {
        if (shadow) {
            shadow->release(*this, side, key);
        }
        return;
    }
    if (shadow && shadow->cast_hits_units(*this, side, key)) {
        return;
    }
    if (_built_in_move(key)) {
        _release_move(side, key);
        return;
    }
    DuelV2Match::_release_cast(side, key);
    if (holvard || armed) {
        // These fighters show their own swings instead of the fist's.
        std::erase_if(effects, [&](const DuelEffect& e) { return e.kind == "punch" && e.owner == side; });
    }
}

void ArenaMatch::_release_move(int /*side*/, const std::string& /*key*/) {}

void ArenaMatch::_open_shadow_domain(int side) {
    DuelFighter& f = fighters[at(side)];
    const DuelTechniqueData* domain = skill_data(side, "domain");
    record.release(side, "domain");
    f.domain = domain ? non_negative(domain->duration) : 0.0;
    f.domain_kind = std::string(domain_kind_word(DomainKind::shadow));
    f.domain_center = f.pos;
    f.domain_opened = elapsed;
    fx("shadow_domain", f.pos, side, SHADOW_DOMAIN_LIFE, "", SHADOW_DOMAIN_RADIUS);
}

/*
 * Runs an arena battle by layering the roster, the fighter modules and the ruins outline over the
 * technique duel's rules. configure picks definitions and scales, and reset rebuilds the state
 * under one seed. A tick gives the AI its turn, runs the inherited step, the modules, the boundary
 * and the delayed hits, then mirrors the fighters into the view states. Many rule queries ask the
 * side's module first and fall back on the base class. Once ended is set, the remaining stages of
 * a step are skipped.
 */
#include "arena/ArenaMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

#include "arena/ArenaAi.h"
#include "arena/ArenaBuiltInMoves.h"
#include "arena/ArenaSharedFighters.h"
#include "data/DataLoader.h"
#include "duel/DamageKind.h"
#include "duel/DomainKind.h"
#include "duel/DuelMath.h"
#include "fighters/FighterModule.h"
#include "fighters/adepts/ArenaAdepts.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/shikigami/ShikigamiModule.h"
#include "fighters/slot_machine/Jaxtel.h"
#include "fighters/veyl/VeylModule.h"
#include "results/BattleRecord.h"

namespace {

using duel_math::contains;
using duel_math::direction_or;
using duel_math::finite;
using duel_math::non_negative;
using duel_math::one_of;
using duel_math::segment_point_distance;

// Slack for clocks that are added up from many small steps, so a threshold is still met when the
// sum lands a hair below it.
constexpr double TOLERANCE = DuelMatch::SUM_TOLERANCE;

// A scale handed in: missing or not a number reads as 1, then 0..10.
double scale_or_one(const std::optional<double>& value) {
    // NaN has to be caught before the clamp, which would pass it through. Infinity needs no such
    // care: it clamps to the upper bound, as a scale of 25 does.
    const double v = value && !std::isnan(*value) ? *value : 1.0;
    return std::clamp(v, ArenaMatch::SCALE_MIN, ArenaMatch::SCALE_MAX);
}

// A share read from data: 0..1, and nothing for a value that is no number.
double unit_share(double value) {
    // An infinite value gives 0 here, not 1, since only finite numbers reach the clamp: 1.4
    // becomes 1 and -0.2 becomes 0.
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

bool valid_side(int side) {
    return side == 0 || side == 1;
}

// Maps whatever is not side 1 to slot 0, which keeps the index inside the two-element arrays. It
// does not validate: a method that must refuse a bad side asks valid_side first, or the bad side
// would read side 0's data.
size_t at(int side) {
    return static_cast<size_t>(side == 1 ? 1 : 0);
}

// Two seeds drawn from one never mirror each other.
uint64_t mixed(uint64_t seed, uint64_t salt) {
    // Adding 1 to the salt lets salt 0 shift the seed too. The salts in use are 0 and 1 for
    // character_ai and 2 and 3 for ai_brains; a new stream needs a salt of its own, or it would
    // repeat one of these. The unsigned arithmetic wraps on overflow by definition.
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (salt + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

// ---------------------------------------------------------------------------
// The roster's definitions

ArenaMatch::Definitions ArenaMatch::load_definitions(const ArenaSharedFighters& adjustments) {
    Definitions table;
    for (const RosterEntry& entry : FighterRoster::ENTRIES) {
        CombatantDefinition definition;
        adjustments.read_definition(entry.id, entry.data_path, definition);
        // An empty id after reading is taken to mean that no definition was filled in; the
        // roster's id and name then stand in, while the other fields keep what the definition
        // holds.
        if (definition.id.empty()) {
            // Even a fighter of the defaults must answer to its rules by id.
            definition.id = std::string(entry.id);
            definition.display_name = std::string(entry.display_name);
        }
        // Stored under the entry's own index rather than its place in the loop, because configure
        // looks the definitions up by the roster index of the pick.
        table[static_cast<size_t>(entry.index)] =
            std::make_shared<const CombatantDefinition>(std::move(definition));
    }
    return table;
}

const ArenaMatch::Definitions& ArenaMatch::shipped_definitions() {
    // Built on the first call and kept until the program ends, which is what lets the constructor
    // hand out pointers to it that own nothing.
    static const Definitions table = load_definitions(ArenaSharedFighters::load());
    return table;
}

const ArenaMatch::Definitions& ArenaMatch::unadjusted_definitions() {
    // A table of its own, built with default adjustments, so reading it leaves the shipped one as
    // it is.
    static const Definitions table = load_definitions(ArenaSharedFighters{});
    return table;
}

// ---------------------------------------------------------------------------
// Construction, configuration and the lifecycle

ArenaMatch::ArenaMatch() : ArenaMatch(nullptr) {}

// The base class needs the roster before any member exists, so the lambda fills in a missing
// definitions pointer while the base's arguments are built. It changes the parameter itself; the
// _definitions member is initialised later and moves out the pointer the lambda left there. Moving
// it any earlier would leave the lambda with nothing to read.
ArenaMatch::ArenaMatch(std::shared_ptr<const Definitions> definitions, Rng random,
                       std::shared_ptr<const DuelV2Settings> settings,
                       std::shared_ptr<const RuinsBoundary> boundary)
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
      _definitions(std::move(definitions)),
      _boundary(boundary ? std::move(boundary)
                         // The shipped outline lives for the whole program; share it without owning.
                         : std::shared_ptr<const RuinsBoundary>(std::shared_ptr<const RuinsBoundary>{},
                                                                &RuinsBoundary::shipped())) {
    // Comes last because reset needs the finished members: fitting the fighters into the ruins
    // reads _boundary.
    reset();
}

void ArenaMatch::configure(const ArenaChoices& selection, const std::array<ArenaScales, 2>& tuning,
                           double decision_interval) {
    for (int side = 0; side < 2; ++side) {
        const int pick = selection[at(side)];
        // A pick outside the roster falls back on that side's default, so the lookups in
        // definitions() below get an index the roster knows.
        choices[at(side)] = FighterRoster::at(pick) ? pick : DEFAULT_CHOICES[at(side)];
    }
    scales = tuning;
    // NaN gets the default interval because a clamp would let it through; other values, infinity
    // included, end up between the two bounds.
    ai_decision_interval = std::isnan(decision_interval)
                               ? DEFAULT_AI_DECISION_INTERVAL
                               : std::clamp(decision_interval, AI_DECISION_MIN, AI_DECISION_MAX);
    roster = {definitions()[static_cast<size_t>(choices[0])], definitions()[static_cast<size_t>(choices[1])]};
    player_index = 0;
    for (int side = 0; side < 2; ++side) {
        // scales keeps the request as it was handed in, and side_scales holds the cleaned numbers.
        // dash_cooldown later reads its factor from the raw request and therefore does its own NaN
        // test and clamp.
        SideScale& scale = side_scales[at(side)];
        scale.health = scale_or_one(scales[at(side)].health);
        scale.damage = scale_or_one(scales[at(side)].damage);
        scale.energy = scale_or_one(scales[at(side)].energy);
        scale.cooldown = 0.0;
    }
    // Until this flag is set dash_cooldown ignores the tuning, so it goes up before the reset that
    // starts the configured fight.
    _configured = true;
    reset();
}

void ArenaMatch::reset() {
    DuelV2Match::reset();  // fighters, scaled health and energy, start points, tables, lists and modules
    // One seed feeds the AI streams and the match's own generator, so a fixed seed gives the same
    // streams again at the next reset.
    const uint64_t seed = _fixed_seed ? *_fixed_seed : _fresh_seed();
    modules.each([&](FighterModule& module) { module.on_reset(*this); });
    _reset_arena_state(seed);
    _sync_states();
    _enforce_ruins_boundary();
    _seed = seed;
    // Seeding comes last, so random draws made during the reset, by a module's on_reset for
    // instance, do not shift the sequence the fight itself starts with.
    rng.set_seed(seed);
}

void ArenaMatch::_reset_arena_state(uint64_t seed) {
    _delayed_hits.clear();
    for (int side = 0; side < 2; ++side) {
        // The brains are replaced, not just reseeded, so nothing they remembered from the last
        // fight is carried over.
        ai_brains[at(side)] = AiCombatBrain(mixed(seed, 2 + static_cast<uint64_t>(side)));
        character_ai[at(side)] = DuelV2Ai(side, mixed(seed, static_cast<uint64_t>(side)));
        // A fresh state replaces the old one whole, which drops rush flags, poses and the
        // adaptation clock together. Both adaptation trackers read the fighter's passive
        // parameters, so the fighters must already carry their definitions when this runs.
        ArenaSideState state;
        const PassiveParameters& passive = fighters[at(side)].definition.passive_parameters;
        state.adaptation_state = QuorvathAdaptation(passive);
        state.control_adaptation = QuorvathAdaptation(passive);
        states[at(side)] = std::move(state);
    }
}

uint64_t ArenaMatch::_fresh_seed() const {
    std::random_device device;
    // Each draw yields an unsigned int, so two are joined: one shifted into the upper 32 bits, the
    // other in the lower half.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

void ArenaMatch::start() {
    DuelV2Match::start();
    // Checks straight away, so a starting state that already decides the match does not have to
    // wait for the first step.
    _check_end();
}

void ArenaMatch::tick(double delta) {
    // The negated comparison also refuses NaN, and the finiteness test refuses infinity; either
    // would spoil the clocks that delta is added to or taken from.
    if (paused || ended || !(delta > 0.0) || !std::isfinite(delta)) {
        return;
    }
    if (ai_enabled) {
        ai_turn(1, delta);  // the AI reacts in real frames, whatever slows the fight
    }
    double step = delta;
    ArenaRosterExpansion* expanded = expansion();
    // NO_PLAYER also maps to slot 0 here, which does no harm because the condition below tests for
    // it before the slot is read.
    const int player = player_index == 1 ? 1 : 0;
    if (player_index != NO_PLAYER && expanded && expanded->swap_pending[at(player)]) {
        // The player picks a swap in real time while the fight crawls.
        const double slow =
            std::clamp(expanded->parameter(*this, player, ExpansionKeys::SWAP_SLOW_SCALE), 0.0, 1.0);
        // The swap's clock is charged here for the time the slowed step leaves out. With a delta
        // of 0.1 and a slow scale of 0.2 the fight advances 0.02 and the clock loses 0.08 at this
        // point.
        expanded->swap_left[at(player)] -= delta * (1.0 - slow);
        step = delta * slow;
    }
    DuelV2Match::tick(step);
    // Runs after the step, so the view and the next AI turn read the state the step ended in.
    _sync_states();
}

void ArenaMatch::ai_turn(int side, double delta) {
    if (!valid_side(side)) {
        return;
    }
    // A side is driven by one of two AIs, each with its own brain and seed. ai_brain makes the
    // same choice, so the two must be changed together.
    if (is_fixed(side)) {
        character_ai[at(side)].tick(*this, delta);
    } else {
        _ai(side, delta);
    }
}

void ArenaMatch::_ai(int side, double dt) {
    ArenaAi::turn(*this, side, dt);
}

AiCombatBrain& ArenaMatch::ai_brain(int side) {
    // Returns the brain that ai_turn really uses for this side. Which one that is can change when
    // configure picks other fighters, so the reference should be asked for again after that.
    const size_t s = at(side);
    return is_fixed(side) ? character_ai[s].brain : ai_brains[s];
}

// ---------------------------------------------------------------------------
// Modules

void ArenaMatch::_build_modules() {
    // The modules the base adds stay as they are; the loop only supplies families it left out, so
    // it does not add a second module of a family that is already there.
    DuelMatch::_build_modules();
    for (const FighterFamily family : _arena_families()) {
        if (modules.of(family) == nullptr) {
            modules.add(FighterModuleList::make(family));
        }
    }
    // Waits until the list is complete, because the module a side resolves to may be one the loop
    // has just added. Whenever the list is rebuilt these pointers have to be set again.
    for (int side = 0; side < 2; ++side) {
        fighters[at(side)].character = module_for(side);
    }
}

std::vector<FighterFamily> ArenaMatch::_arena_families() const {
    // Covers the whole step order and not just the two picked fighters, so a module such as the
    // expansion is there to ask even when neither side belongs to it.
    return {FighterModuleList::STEP_ORDER.begin(), FighterModuleList::STEP_ORDER.end()};
}

ShikigamiModule* ArenaMatch::shadows() {
    // The cast trusts that the family tag names the concrete type. A missing module stays null
    // through the cast, and callers test for that.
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
ArenaAdepts* ArenaMatch::specialists() {
    ArenaRosterExpansion* expanded = expansion();
    // The adepts live inside the expansion module, so the pointer is good only as long as that
    // module is, and without an expansion there are none.
    return expanded ? &expanded->specialists : nullptr;
}
const ArenaAdepts* ArenaMatch::specialists() const {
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
    // An invalid side answers with an empty id instead of reading another side's.
    return valid_side(side) ? fighters[at(side)].definition.id : std::string();
}

bool ArenaMatch::is_expanded(int side) const {
    const ArenaRosterExpansion* expanded = expansion();
    return expanded && valid_side(side) && expanded->supports(fighters[at(side)].definition.id);
}

const DuelTechniqueData* ArenaMatch::skill_data(int side, std::string_view key) const {
    if (!valid_side(side)) {
        return nullptr;
    }
    if (const FighterModule* module = module_for(side)) {
        // The answer is an optional that holds a pointer. A filled optional ends the search even
        // when its pointer is null, which is how a module says that the key has no technique; only
        // an empty one goes on to the remapping and the common table.
        if (const std::optional<const DuelTechniqueData*> own = module->own_technique(*this, side, key)) {
            return *own;
        }
        if (const std::optional<std::string> runs_as = module->remapped_skill(*this, side, key)) {
            // The remapped name goes to the base class, not back into this method, so a remapping
            // is followed once and cannot loop.
            return DuelV2Match::skill_data(side, *runs_as);
        }
    }
    return DuelV2Match::skill_data(side, key);
}

std::string ArenaMatch::cooldown_key(int side, std::string_view key) const {
    // Lets several keys share one cooldown entry. available reads and _cast_module_key writes
    // through this method; a place that used the bare key would miss the shared entry.
    if (const FighterModule* module = module_for(side)) {
        if (const std::optional<std::string> entry = module->cooldown_entry(*this, side, key)) {
            return *entry;
        }
    }
    return std::string(key);
}

double ArenaMatch::cost(int side, std::string_view key) const {
    // A waiver beats an override, and either replaces the whole price, so the dash and punch sums
    // below count only for a side whose module answers neither.
    if (const FighterModule* module = module_for(side)) {
        if (module->waives_costs(*this, side)) {
            return 0.0;
        }
        if (const std::optional<double> price = module->cost_override(*this, side, key)) {
            return *price;
        }
    }
    if (key == "dash") {
        return dash_cost(side);
    }
    if (key == "punch") {
        const DuelTechniqueData* punch = skill_data(side, "punch");
        const double own = punch ? non_negative(punch->energy_cost) : 0.0;
        // For a side that is_veyl the next punch style adds its own price: a technique cost of 5
        // and a style cost of 10 ask for 15. Without punch data only the style's part remains.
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
    // The guard asks only for a living side that is not void-locked; being busy, stunned or on
    // cooldown does not refuse it here.
    if (key == "guard") {
        return !void_locked(side);
    }
    if (key == MorrakKeys::AMPLIFICATION) {
        return is_morrak(side) && !void_locked(side) && f.busy <= 0.0 && f.stun <= 0.0 &&
               f.amplification_switch <= 0.0;
    }
    // A dash has its cooldown in the dash record, so it is tested apart from the techniques.
    // Energy equal to the cost is enough.
    if (key == "dash") {
        return !void_locked(side) && f.busy <= 0.0 && f.stun <= 0.0 && f.chant_left <= 0.0 &&
               !dash.running() && dash.cooldown <= 0.0 && f.energy >= cost(side, key);
    }
    // Permission covers who may use the key and in which stance; the rest of the test is about the
    // moment: free body, no chant, no dash, cooldown over and the energy at hand.
    return _cast_permitted(side, key) && f.busy <= 0.0 && f.stun <= 0.0 && f.chant_left <= 0.0 &&
           !dash.running() && cooldown_left(side, cooldown_key(side, key)) <= 0.0 &&
           f.energy >= cost(side, key);
}

bool ArenaMatch::_cast_permitted(int side, std::string_view key) const {
    if (!valid_side(side)) {
        return false;
    }
    const DuelFighter& f = fighters[at(side)];
    const ArenaAdepts* specialist = specialists();
    // Suppression can only be true when the specialists exist, which is why the later test on it
    // uses the pointer without asking again.
    const bool suppressed = specialist && specialist->suppressed[at(side)] > 0.0;
    // Free of every stance that holds techniques back.
    const bool free_hands = _live(side) && !void_locked(side) && !f.guard && !f.defense_held &&
                            !dashes[at(side)].charging && f.burnout <= 0.0;
    const FighterModule* module = module_for(side);
    // The first branch that knows the key decides, so their order is a rule. Refusals and
    // suppression stand before the permissions, then come the module's own keys, the shikigami's,
    // the built-in moves and last the common rules.
    if (module && module->refuses_now(*this, side, key)) {
        return false;
    }
    if (suppressed && !specialist->physical_action(*this, side, key)) {
        return false;  // the nullifying blade holds its techniques back
    }
    // _own_module_key is true only for a side with a module, so the pointer needs no further test
    // here.
    if (_own_module_key(side, key)) {
        return free_hands && module->permitted(*this, side, key);
    }
    if (ShikigamiModule::is_key(key) || (key == "domain" && _incomplete_domain(side))) {
        const ShikigamiModule* shadow = shadows();
        const bool summoner = shadow && shadow->serves(*this, side);
        // The stances in free_hands are not asked for in this branch, so a raised guard does not
        // hold these keys back. A ritual already used is refused, and so is a domain while one is
        // still running.
        return summoner && _live(side) && !void_locked(side) && skill_data(side, key) != nullptr &&
               f.burnout <= 0.0 &&
               !(key == ShikigamiKeys::RITUAL && shadow && shadow->ritual_used[at(side)]) &&
               !(key == "domain" && f.domain > 0.0);
    }
    if (_built_in_move(key)) {
        // The slash opens once the adaptation clock, advanced in _tick_adaptive_clock, reaches the
        // first entry of adaptation_seconds. That clock is capped at the same number, so the
        // tolerance also covers a sum that ends just short of it.
        const double needed = settings().adaptation_seconds[0];
        return _live(side) && !void_locked(side) && skill_data(side, key) != nullptr && f.burnout <= 0.0 &&
               (key != "model" || states[at(side)].adaptation >= needed - TOLERANCE);
    }
    if (key == "punch" && is_quorvath(side)) {
        return false;  // the adaptive fighter fights without fists
    }
    // Turned away here so that the common rules are not asked about the summon at all.
    if (key == "summon" || key == MorrakKeys::QUORVATH) {
        return false;
    }
    return DuelV2Match::_cast_permitted(side, key);
}

bool ArenaMatch::_own_module_key(int side, std::string_view key) const {
    const FighterModule* module = module_for(side);
    if (module == nullptr) {
        return false;
    }
    // The list is asked for anew at each call, because the module gets the match and the side and
    // may answer differently as the fight goes on.
    const std::vector<std::string> own = module->keys(*this, side);
    return std::find(own.begin(), own.end(), key) != own.end();
}

bool ArenaMatch::_own_expansion_key(int side, std::string_view key) const {
    // Passing this test also proves that the expansion exists, so it can be used directly below.
    // Damage uses the answer to decide whether a hit counts as the fighter's last offensive one.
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
    // Decides whether cast takes the path of _cast_module_key or the common one. The same groups
    // have branches in _cast_permitted and _release_cast, so a new group of keys belongs in all
    // three; otherwise it could be paid for on one path and released on another.
    return _own_module_key(side, key) || ShikigamiModule::is_key(key) ||
           (key == "domain" && _incomplete_domain(side)) || _built_in_move(key);
}

std::vector<ArenaButton> ArenaMatch::buttons(int side) const {
    const auto named = [&](std::string_view key) {
        const DuelTechniqueData* technique = skill_data(side, key);
        return ArenaButton{std::string(key), technique ? technique->display_name : std::string(key)};
    };
    const auto fixed = [](std::string_view key, const char* caption) {
        return ArenaButton{std::string(key), caption};
    };
    if (const FighterModule* module = module_for(side)) {
        std::vector<ArenaButton> list;
        // A module's list replaces the fixed ones below as soon as it has an entry. A key without
        // a caption of its own shows its technique's display name, or the bare key when there is
        // no technique.
        for (const std::string& key : module->button_keys(*this, side)) {
            const std::optional<std::string> caption = module->button_caption(*this, side, key);
            list.push_back(caption ? ArenaButton{key, *caption} : named(key));
        }
        if (!list.empty()) {
            return list;
        }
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
    // The set for a side that none of the tests above has claimed.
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
    // Any one of the three exemptions makes the dash free; cost sends its dash price through here,
    // so available sees the same number.
    const bool free = is_quorvath(side) || _weapon_bearer(side) || _waives_costs(side);
    return free ? 0.0 : DuelV2Match::dash_cost(side);
}

double ArenaMatch::dash_cooldown(int side) const {
    const double base = DuelV2Match::dash_cooldown(side);
    // The tuning reaches only side 1, only when it plays a fighter that is_morrak, and only in a
    // configured match. A base of 2 seconds with a factor of 0.5 becomes 1 second, as long as the
    // factor lies within the bounds.
    if (side != 1 || !is_morrak(1) || !_configured) {
        return base;
    }
    const std::optional<double>& factor = scales[1].dash_cooldown;
    const double multiplier = factor && !std::isnan(*factor) ? *factor : 1.0;
    return base * std::clamp(multiplier, DASH_COOLDOWN_MIN, DASH_COOLDOWN_MAX);
}

DifficultyProfile ArenaMatch::difficulty_profile() const {
    DifficultyProfile profile = DuelV2Match::difficulty_profile();
    // The reaction time of the inherited profile gives way to the interval configure has already
    // clamped.
    profile.reaction = ai_decision_interval;
    return profile;
}

std::optional<DuelRushState> ArenaMatch::rush_state(int side) const {
    if (!valid_side(side)) {
        return std::nullopt;
    }
    const ArenaSideState& state = states[at(side)];
    // Hands out a copy, so a caller can read the rush without being able to change the running
    // one.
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
    // Counts the same clock whoever is fighting and stays at 0 once the time is reached, while
    // world_unlocked also asks who the side plays.
    return std::max(0.0, WORLD_UNLOCK_SECONDS - elapsed);
}

// ---------------------------------------------------------------------------
// Actions

bool ArenaMatch::cast(int side, const std::string& key, std::optional<Vec2> aim) {
    if (!valid_side(side)) {
        return false;
    }
    ArenaRosterExpansion* expanded = expansion();
    // Stopping a running toggle comes before any price or availability test; further down the same
    // press would be handled as a new cast.
    if (_live(side) && expanded && expanded->stop_toggle(*this, side, key)) {
        return true;
    }
    DuelFighter& f = fighters[at(side)];
    bool result = false;
    if (key == MorrakKeys::AMPLIFICATION) {
        result = set_amplification(side, !f.amplification);
    } else if (key == "punch") {
        // Press and release happen in one go, and a changed cast_id tells whether a punch began.
        // The id is compared because it covers both calls together.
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
        // The module hears of a common cast only after it succeeded; casts of module keys are
        // announced through on_cast instead.
        if (FighterModule* module = module_for(side); result && module) {
            module->after_common_cast(*this, side, key);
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
    DuelFighter& f = fighters[at(side)];
    // The last test that can refuse. Everything before it only reads, so a refused cast leaves the
    // fighter's cast fields and cooldowns as they were, and everything after it may assume the
    // price is paid.
    if (!f.spend(cost(side, key))) {
        return false;
    }
    const double windup = non_negative(technique->windup);
    const double recovery = non_negative(technique->recovery);
    f.cast_kind = key;
    // A new serial marks this as a new cast; the punch code compares such ids to notice that a
    // cast has begun.
    f.cast_id = next_serial();
    f.cast_left = windup;
    // The fighter stays busy beyond the release: a wind-up of 0.3 and a recovery of 0.2 give
    // cast_left 0.3 but busy 0.5.
    f.busy = windup + recovery;
    // An aim with a NaN or infinite part is dropped for the default one, since it would spoil the
    // direction and each position derived from it.
    f.cast_target = aim && finite(*aim) ? *aim : default_aim(side);
    f.cast_origin = f.pos;
    Vec2 direction = f.pos.direction_to(f.cast_target);
    if (key == "dovren_step") {
        // A step goes where the fighter is heading, or on along its last direction.
        direction = f.move.is_zero() ? states[at(side)].direction : f.move.normalized();
        if (direction.is_zero()) {
            direction = Vec2{1.0, 0.0};
        }
        // The target is moved to the step's end point, so the aim the view shows agrees with where
        // the step goes and not with the aim handed in.
        f.cast_target = f.pos + direction * non_negative(technique->cast_range);
    }
    // The direction is zero when the target lies on the fighter itself. The releases multiply by
    // this vector, so a unit direction has to be there in any case.
    f.cast_direction = direction.is_zero() ? Vec2{1.0, 0.0} : direction;
    f.line_locked = true;
    // The adaptive fighter's cooldown runs from the start of its cast.
    const double cooldown = non_negative(technique->cooldown) + (is_quorvath(side) ? windup + recovery : 0.0);
    // With a cooldown of 2, a wind-up of 0.3 and a recovery of 0.2 the entry starts at 2.5 for a
    // side that is_quorvath and at 2 for the others.
    cooldowns[at(side)][cooldown_key(side, key)] = cooldown;
    if (FighterModule* module = module_for(side)) {
        // Called once the cast fields and the cooldown are written, so the module can read or
        // adjust the finished cast.
        module->on_cast(*this, side, key);
    }
    if (key == ShikigamiKeys::RITUAL) {
        if (ShikigamiModule* shadow = shadows()) {
            // Marked when the cast starts, not when it is released, so a ritual broken off by a
            // hit counts as used too.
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
    // compression rests below 0, so a value of 0 already means that it is running and blocks the
    // punch.
    if (expanded && (expanded->compression[s] >= 0.0 || expanded->swap_pending[s])) {
        return false;
    }
    DuelFighter& f = fighters[s];
    const int before = f.cast_id;
    DuelV2Match::punch_press(side);
    // The base call may decline silently; an unchanged cast_id shows it, and then the module must
    // not be told of a punch.
    if (f.cast_id == before) {
        return false;
    }
    if (FighterModule* module = module_for(side)) {
        module->punch_started(*this, side);
        if (module->armed_attack(*this, side)) {
            remove_windup_effects(side, f.cast_id);  // armed fighters show their own weapon
        }
    }
    return true;
}

void ArenaMatch::remove_windup_effects(int side, int from_id) {
    // Treats effect ids and cast ids as one rising sequence: wind-ups shown since the given cast
    // go, and older ones of the same side stay.
    std::erase_if(effects, [&](const DuelEffect& e) {
        return e.kind == "punch_windup" && e.owner == side && e.id >= from_id;
    });
}

bool ArenaMatch::dash(int side, Vec2 direction) {
    const bool started = begin_dash(side, direction);
    // Synced here so that the view shows the dash before the next tick.
    _sync_states();
    return started;
}

DuelEffect* ArenaMatch::fx(const std::string& kind, Vec2 position, int owner, double life,
                           const std::string& text, double radius, Vec2 destination) {
    DuelEffect* added = DuelV2Match::fx(kind, position, owner, life, text, radius, destination);
    // Gives effects without a target their end point. The pass covers the whole list and not just
    // the new effect, so effects added by another route are filled in as well. It only writes
    // fields and neither adds nor removes entries, so the pointer returned below is not disturbed
    // by it.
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
    // Answers true whether or not an effect was really added.
    return true;
}

// ---------------------------------------------------------------------------
// The module contract in damage, domains, evasion, units, movement and the end

bool ArenaMatch::_unblockable(std::string_view kind) {
    // These kinds skip the expansion's block in _arena_damage and nothing else; invulnerability
    // and counters are still asked about them.
    return one_of(kind, {"resonance", "blood_poison", DamageKind::SHRINE, ArenaAdepts::DOMAIN_CUT,
                         DamageKind::BURN, DamageKind::WALL});
}

double ArenaMatch::damage(int side, const std::string& kind, double amount, double knockback,
                          const DamageExtras& extra) {
    // A side out of the fight lands nothing, and a hit that answers a hit
    // that answers a hit ... stops at a fixed depth.
    if (!_live(side) || _damage_depth >= MAX_DAMAGE_DEPTH) {
        return 0.0;
    }
    // The counter wraps exactly one call, and every return of _arena_damage comes back through
    // here, so it falls to 0 again when the outermost hit is done. Hits set off by on_damage or
    // follow_up run inside it and see the greater depth.
    ++_damage_depth;
    const double dealt = _arena_damage(side, kind, amount, knockback, extra);
    --_damage_depth;
    return dealt;
}

double ArenaMatch::_arena_damage(int side, const std::string& kind, double amount, double knockback,
                                 const DamageExtras& extra) {
    const int victim = 1 - side;
    const size_t s = at(side);
    const size_t v = at(victim);
    if (const FighterModule* module = module_for(side)) {
        // The module returns the whole knockback, not a factor. The rushing victim's 0 is set
        // after it, so no module of the attacker can bring the push back.
        knockback = module->push(*this, side, kind, knockback);
    }
    if (const Jaxtel* slot = jaxtel(); slot && slot->rush[v]) {
        knockback = 0.0;  // a rushing slot machine is not pushed off its line
    }
    // From here to the base call each refusal returns 0 before any reaction runs, so a hit that is
    // stopped triggers no on_damage, no follow-up and no broken ritual.
    const FighterModule* victim_module = module_for(victim);
    if (kind == DamageKind::SHRINE && victim_module && victim_module->beyond_domains(*this, victim)) {
        return 0.0;
    }
    DamageExtras hit = extra;  // the caller's is never changed
    if (const FighterModule* module = module_for(side);
        module && module->hit_nullifies_barrier(*this, side, kind)) {
        hit.bypass_infinity = true;
    }
    ArenaAdepts* specialist = specialists();
    if (const ShikigamiModule* shadow = shadows(); shadow && shadow->invulnerable[v] > 0.0) {
        return 0.0;
    }
    // Blocks and counters judge the direction from here. A ritual unit passes its own place,
    // because the side it strikes for stands elsewhere.
    const Vec2 origin = extra.knockback_origin.value_or(fighters[s].pos);
    ArenaRosterExpansion* expanded = expansion();
    // Among blockable kinds, only hits by a side that is_morrak with an active shrine sure-hit go
    // past the block.
    if (expanded && !_unblockable(kind) && !(is_morrak(side) && shrine_sure_hit_active(side)) &&
        expanded->blocks(*this, side, origin, fighters[v].pos, 0.0, amount)) {
        return 0.0;
    }
    if (specialist && specialist->counter[v] > 0.0) {
        const std::string token = extra.evade_id && !extra.evade_id->empty()
                                      ? *extra.evade_id
                                      : DuelEvasion::cast_token(*this, side);
        // A hit the victim has already evaded is left to the base damage instead of being
        // countered, so the counter is not asked about it.
        if (!evasion.blocks(token, victim) && specialist->block_damage(*this, side, kind, origin)) {
            return 0.0;
        }
    }
    // The flag is saved and put back, not just cleared, because hits nest: an inner hit would
    // otherwise erase the mark of the one around it. incoming_damage reads the flag to leave out
    // the attacker's own factors.
    const bool outer_credit = _credited_hit;
    _credited_hit = extra.credited_only;
    const double dealt = DuelV2Match::damage(side, kind, amount, knockback, hit);
    _credited_hit = outer_credit;
    if (dealt <= 0.0) {
        return dealt;
    }
    if (!extra.credited_only) {  // the attacker's modules hear only of hits its fighter made
        // on_damage hears the health really taken, while follow_up gets the amount as it was
        // called for, before reductions. Everybody's reactions come before the attacker's own
        // follow-up.
        modules.each(FighterModuleList::DAMAGE_REACTION_ORDER,
                     [&](FighterModule& module) { module.on_damage(*this, side, kind, dealt); });
        if (FighterModule* module = module_for(side)) {
            module->follow_up(*this, side, kind, amount, hit);
        }
        if (_own_expansion_key(side, kind)) {
            fighters[s].last_offensive_hit = elapsed;
        }
    }
    DuelFighter& hurt = fighters[v];
    // Stands outside the credited-only test above, so a hit that is only credited to the opponent
    // breaks a ritual too.
    if (hurt.cast_kind == ShikigamiKeys::RITUAL) {
        hurt.cast_kind.clear();  // any hit that takes health breaks the ritual off
        hurt.cast_left = 0.0;
        hurt.busy = 0.0;
    }
    return dealt;
}

void ArenaMatch::holvard_hit_effect(int side, Vec2 point) {
    if (!valid_side(side)) {
        return;
    }
    const ArenaRosterExpansion* expanded = expansion();
    const int stage = expanded ? expanded->current_combo[at(side)] : 0;
    if (DuelEffect* blow = fx("holvard_hit", point, side, HOLVARD_HIT_LIFE, "", HOLVARD_HIT_RADIUS,
                              fighters[at(side)].pos)) {
        blow->stage = stage;
    }
    if (stage == HOLVARD_HEAVY_STAGE) {
        // The longer stop wins, so a heavy blow does not cut short a hitstop that is already
        // running longer.
        hitstop = std::max(hitstop, HOLVARD_HEAVY_STOP);
    }
}

double ArenaMatch::incoming_damage(int attacker, const std::string& kind, double amount) {
    // The factors multiply onto the base result in a fixed order, and adaptation comes last so
    // that it sees the amount after all the others.
    amount = DuelV2Match::incoming_damage(attacker, kind, amount);
    if (!valid_side(attacker)) {
        return amount;
    }
    const int victim = 1 - attacker;
    // The jackpot's, the expansion's and the punch chain's factors are the
    // attacker's own, and a hit it only takes the credit for carries none.
    if (!_credited_hit) {
        modules.each(FighterModuleList::FACTOR_ORDER, [&](FighterModule& module) {
            amount = module.incoming_damage(*this, attacker, kind, amount);
        });
    }
    if (const ShikigamiModule* shadow = shadows(); shadow && shadow->vulnerable[at(victim)] > 0.0) {
        // The vulnerability is an extra share: 0.25 turns 100 into 125.
        amount *= 1.0 + shadow->vulnerability[at(victim)];
    }
    if (_is(attacker, FighterRoster::DOVREN_ID) && kind == DamageKind::BODY && !_credited_hit) {
        std::vector<double> chain =
            fighters[at(attacker)].definition.passive_parameters.list("combo_multipliers");
        if (chain.empty()) {
            chain.assign(DOVREN_COMBO.begin(), DOVREN_COMBO.end());
        }
        // The chain's count is taken before this hit joins it: the first punch uses the first entry.
        const size_t hits = static_cast<size_t>(std::max(0, fighters[at(attacker)].punch_hits));
        // The count wraps round the list: with three entries a count of 4 gives index 1, the
        // second entry. The list cannot be empty here as long as DOVREN_COMBO has entries, which
        // the remainder needs.
        amount *= chain[hits % chain.size()];
    }
    _adapt_to_hit(attacker, kind, amount);
    return amount;
}

void ArenaMatch::_adapt_to_hit(int attacker, const std::string& kind, double& amount) {
    const int victim = 1 - attacker;
    // Nothing is learned when both sides are of this kind, nor when the victim is not.
    if (!is_quorvath(victim) || is_quorvath(attacker)) {
        return;
    }
    const CombatantDefinition& source = fighters[at(attacker)].definition;
    const std::string key = FighterModule::adaptation_key(*this, attacker, kind);
    if (QuorvathAdaptation::bypasses(source, key)) {
        return;
    }
    QuorvathAdaptation& adaptation = states[at(victim)].adaptation_state;
    const std::string category = QuorvathAdaptation::category_for(source, key);
    // The reduction comes from the layers held before this hit, and observe then records the
    // reduced amount: at 0.3 a hit of 50 counts as 35. A layer gained now therefore helps from the
    // next hit on.
    amount *= 1.0 - adaptation.reduction(category);
    if (adaptation.observe(category, elapsed, amount)) {
        fx("adaptation_turn", fighters[at(victim)].pos, victim, ADAPTATION_TURN_LIFE,
           adaptation.summary(BattleRecord::kind_name(source, key)), ADAPTATION_TURN_RADIUS);
    }
}

double ArenaMatch::apply_health_damage(int victim, double amount) {
    if (ArenaRosterExpansion* expanded = expansion()) {
        // A filled answer is final even when it is 0; only an empty one leaves the health to the
        // common rule.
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
    // The first defence that claims the shot ends the chain: the blade, the expansion's block, the
    // shikigami, then the common rules. Returning true tells the caller that the shot has been
    // dealt with.
    if (_blade_counters_shot(p, previous)) {
        return true;
    }
    const DuelFighter& victim = fighters[at(1 - p.owner)];
    const double contact =
        _segment_circle_time(previous, p.pos, victim.pos, p.radius + victim.definition.radius);
    // contact is the share of this step's path at which the shot meets the victim, and infinite on
    // a miss. At 0.25 the block is judged for the first quarter of the path only, so nothing
    // behind the victim can stop the shot.
    const Vec2 end = std::isfinite(contact) ? previous.lerp(p.pos, contact) : p.pos;
    if (ArenaRosterExpansion* expanded = expansion();
        expanded && expanded->blocks(*this, p.owner, previous, end, p.radius, p.damage)) {
        _remove_projectile(p.id);
        return true;
    }
    ShikigamiModule* shadow = shadows();
    // Shots marked purple_cast skip the shikigami test and go on to the common rules.
    if (!p.purple_cast.value_or(false) && shadow && shadow->projectile_hit(*this, p, previous)) {
        return true;
    }
    return DuelV2Match::projectile_extra_hit(p, previous);
}

bool ArenaMatch::_blade_counters_shot(DuelProjectile& p, Vec2 previous) {
    const int victim = 1 - p.owner;
    const DuelFighter& guard = fighters[at(victim)];
    // Three things must hold: a nullifying weapon, a punch being wound up, and a path that comes
    // within that punch's range during this step.
    if (!_nullifying_weapon(victim) || guard.cast_kind != "punch" ||
        !std::isfinite(_segment_circle_time(previous, p.pos, guard.pos, basic_attack_range(victim)))) {
        return false;
    }
    // The nullifying blade's swing cuts the shot out of the air.
    const Vec2 at_shot = p.pos;
    _remove_projectile(p.id);
    fx("specialist_counter", at_shot, victim, SHOT_COUNTER_LIFE, "", SHOT_COUNTER_RADIUS);
    return true;
}

void ArenaMatch::_open_domain(int side) {
    if (!valid_side(side)) {
        return;
    }
    FighterModule* module = module_for(side);
    // Either path opens the domain through the base class first, so the module's open_domain hook
    // below finds it already set up.
    if (module && module->meets_domains_head_on(*this, side)) {
        DuelV2Match::_open_domain(side);
    } else {
        _open_beside_shadows(side);
    }
    if (module) {
        module->open_domain(*this, side);
    }
}

void ArenaMatch::_open_beside_shadows(int side) {
    DuelFighter& enemy = fighters[at(1 - side)];
    if (!_incomplete_domain(1 - side) || enemy.domain <= 0.0) {
        DuelV2Match::_open_domain(side);
        return;
    }
    // A shikigami domain is no barrier to clash with: the new domain opens
    // beside it, and the shikigami domain holds it back instead.
    const double shadow_seconds = enemy.domain;
    enemy.domain = 0.0;
    DuelV2Match::_open_domain(side);
    enemy.domain = shadow_seconds;
}

void ArenaMatch::_end_domain(int side, double burnout_seconds) {
    if (FighterModule* module = module_for(side)) {
        // Told before the base closes the domain, while the module can still read the domain's
        // fields.
        module->interrupted(*this, side);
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
    // The ritual units' attacks join after the modules' threats. The result always holds a list,
    // which may be empty.
    for (EvasionThreat& threat : _ritual_threats(side)) {
        threats.push_back(std::move(threat));
    }
    return threats;
}

std::vector<EvasionThreat> ArenaMatch::_ritual_threats(int side) {
    std::vector<EvasionThreat> threats;
    ShikigamiModule* shadow = shadows();
    // While _slot_ritual is set, _tick_quorvath has a unit in the summon slot; seating another
    // here would overwrite it in the middle of its step.
    if (!valid_side(side) || shadow == nullptr || _slot_ritual) {
        return threats;
    }
    const DuelFighter& f = fighters[at(side)];
    const double radius = f.definition.radius;
    const double window = settings().evasion_window;
    for (RitualUnit& unit : shadow->rituals) {
        if (!unit.alive() || unit.target_side != side) {
            continue;
        }
        // The unit stands in the summon slot while its attack is measured.
        _seat_in_summon_slot(unit);
        const SummonRecord& attack = *quorvath;
        if (attack.windup > 0.0 && attack.kind != SummonRecord::RUSH) {
            // An attack that winds up on the spot is a threat only if it would hit where the
            // fighter stands now, and it lands when the wind-up is over.
            if (quorvath_attack_hits(f.pos, radius)) {
                evasion.consider(threats, evasion.token(*quorvath), side, attack.windup, window);
            }
        } else if (attack.rush_left > 0.0 && !attack.rush_hit) {
            // The two radii and the rush margin make up the contact distance, so flight_time can
            // treat the fighter as a circle met by a moving point.
            const double reach = settings().quorvath_radius + radius + QuorvathSummon::RUSH_MARGIN;
            const double eta = DuelEvasion::flight_time(
                attack.pos, attack.direction.normalized() * QuorvathSummon::RUSH_SPEED, f.pos, reach);
            // The window is cut to the time the rush has left: with 0.1 seconds of rush remaining,
            // a contact 0.3 seconds away is outside it.
            evasion.consider(threats, evasion.token(*quorvath), side, eta,
                             std::min(window, attack.rush_left));
        }
        // The slot holds a copy, so an evade_id given to it by token has to be carried back;
        // otherwise the unit's later strike would not answer to the id that was evaded. The slot
        // is emptied again before the next unit.
        unit.summon.evade_id = quorvath->evade_id;
        quorvath.reset();
    }
    return threats;
}

bool ArenaMatch::on_successful_evasion(int side) {
    if (ArenaAdepts* specialist = specialists()) {
        specialist->gain_martial(*this, side, specialist->parameter(*this, side, "martial_evade"));
    }
    // Answers true with or without specialists; only the gain depends on them.
    return true;
}

std::vector<ArenaUnit*> ArenaMatch::enemy_units(int side) {
    std::vector<ArenaUnit*> units;
    if (ShikigamiModule* shadow = shadows()) {
        // Plain pointers to units that the modules own, gathered for use at once and not for
        // keeping across a step.
        units = shadow->targets(*this, side);
    }
    if (ArenaAdepts* specialist = specialists()) {
        for (ArenaUnit* unit : specialist->targets(*this, side)) {
            units.push_back(unit);
        }
    }
    return units;
}

double ArenaMatch::extra_target_contact(int owner, Vec2 from, Vec2 to, double radius) {
    // Infinity means that no unit is touched. Otherwise the smallest share of the path wins, which
    // is the unit met first.
    double first = std::numeric_limits<double>::infinity();
    for (const ArenaUnit* unit : enemy_units(owner)) {
        first = std::min(first, _segment_circle_time(from, to, unit->pos, radius + ArenaUnit::UNIT_REACH));
    }
    return first;
}

void ArenaMatch::area_hits_extra(int owner, const std::string& kind, Vec2 center, double radius,
                                 double amount, double push) {
    // Units of the specialists are hurt through the shikigami module as well, so without it
    // nothing here can be hit.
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
    // Contact is tested before the fighter moves: a lunge that connects has its dash emptied here,
    // so the movement below no longer carries it through the body. False means the hit ended the
    // match, and then nobody moves.
    if (!ArenaBuiltInMoves::rush_contact(*this, side, dt)) {
        return;
    }
    // The factors multiply, so 1.2 from one module and 0.5 from another give 0.6 of the speed.
    modules.each(FighterModuleList::FACTOR_ORDER,
                 [&](const FighterModule& module) { speed *= module.speed_multiplier(*this, side); });
    const Jaxtel* slot = jaxtel();
    bool held = rooted || (slot && slot->rush[s]);
    // During these states the fighter counts as rooted for the common movement.
    if (const ArenaRosterExpansion* expanded = expansion()) {
        held = held || expanded->specialists.moves[s] || expanded->swap_pending[s] || expanded->lunges[s];
    }
    DuelV2Match::move_fighter(side, dt, speed, held);
    _constrain_ruins_fighter(side);
    // The rush flag follows the dash: whatever stopped it, the flag falls here and rush_contact
    // stops looking for a hit.
    if (!dashes[s].running()) {
        states[s].rush = false;
    }
}

void ArenaMatch::_check_end() {
    if (ended) {
        return;
    }
    if (ArenaAdepts* specialist = specialists()) {
        for (int side = 0; side < 2; ++side) {
            // Comes before the base check, which would otherwise end the match over a fighter that
            // is about to be revived.
            specialist->revive_core(*this, side);
        }
    }
    DuelV2Match::_check_end();
    if (!ended) {
        return;
    }
    // Only the call that ends the match gets this far, since the guard at the top turns away later
    // ones, so the end hooks do not run again.
    for (int side = 0; side < 2; ++side) {
        if (FighterModule* module = module_for(side)) {
            module->on_match_end(*this, side);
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
        // The list is walked to its end in any case; this test makes the remaining modules idle
        // once one of them has ended the match.
        if (!ended) {
            module.tick(*this, dt);
        }
    });
    if (ended) {
        return;
    }
    // Follows the modules because they may move fighters, dogs and ritual units. The echoes come
    // after it and so land on settled positions.
    _enforce_ruins_boundary();
    _tick_delayed_hits(dt);
}

void ArenaMatch::_tick_delayed_hits(double dt) {
    // The index moves on only past a hit that is still waiting. After an erase the next entry has
    // slid into the same place and is looked at there.
    for (size_t i = 0; i < _delayed_hits.size() && !ended;) {
        DelayedHit& hit = _delayed_hits[i];
        hit.left = count_down(hit.left, dt);
        if (hit.left > 0.0) {
            ++i;
            continue;
        }
        // Copied and erased before the damage runs: reactions to that damage may add to the list,
        // which could leave the reference dangling, and the same echo cannot fire twice.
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
    // Holding the defence long enough turns it into a simple domain. It runs after the base tick,
    // so the hold time already includes this step.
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
    // The clock starts when the fighter first comes within the outer radius of an active infinity,
    // and then runs on even if it steps away again.
    if (infinity_active(enemy) &&
        fighters[at(side)].pos.distance_to(fighters[at(enemy)].pos) < settings().infinity_outer) {
        state.adapt_started = true;
    }
    if (state.adapt_started) {
        // Capped at the time needed: with 5 seconds required, 4.99 plus a step of 0.02 stays at 5.
        state.adaptation = std::min(state.adaptation + dt, non_negative(settings().adaptation_seconds[0]));
    }
}

void ArenaMatch::_tick_adaptation(double /*dt*/) {
    for (int side = 0; side < 2; ++side) {
        DuelFighter& f = fighters[at(side)];
        // The timed notice, whatever rule a later match unlocks the world cut by.
        if (is_morrak(side) && !f.world_learned && ArenaMatch::world_unlocked(side)) {
            // The flag keeps the notice from being shown again on later steps.
            f.world_learned = true;
            fx("world_learned", f.pos, side, WORLD_LEARNED_LIFE, "空间斩 · 已领悟", WORLD_LEARNED_RADIUS);
        }
    }
}

void ArenaMatch::_sync_states() {
    for (int side = 0; side < 2; ++side) {
        // Copies one way, from fighters and dashes into the view states, so a write to one of
        // these fields elsewhere lasts only until the next sync. rush, rush_key, rush_hit and the
        // adaptation are left alone, because the states are where they live.
        const DuelFighter& f = fighters[at(side)];
        const DashState& dash = dashes[at(side)];
        ArenaSideState& state = states[at(side)];
        // The dash keeps its cooldown in its own record; this copy puts it beside the techniques'
        // cooldowns.
        cooldowns[at(side)]["dash"] = dash.cooldown;
        // A chant is reported as a cast of the domain with the chant's remaining time, ahead of
        // whatever cast_kind says.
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
        // The pose outlasts the release and goes only when both the recovery and the dash are
        // over.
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
    const bool punch = key == "punch";
    FighterModule* module = module_for(side);
    // A module that shows its own swing takes the fist's away once the punch is out.
    const bool own_swing = punch && module && module->swing_punch(*this, side);
    // Each branch that handles the key returns, so the base release does not run a second time for
    // it. The module's own keys come first, as they do in _cast_permitted.
    if (_own_module_key(side, key)) {
        module->release(*this, side, key);
        return;
    }
    if (key == "domain" && _incomplete_domain(side)) {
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
    // A true answer means the cast was spent on the units, and the common release is skipped.
    if (shadow && shadow->cast_hits_units(*this, side, key)) {
        return;
    }
    if (_built_in_move(key)) {
        _release_move(side, key);
        return;
    }
    DuelV2Match::_release_cast(side, key);
    if (own_swing) {
        // Erased after the base release, so a fist effect added by that release is caught as well.
        std::erase_if(effects, [&](const DuelEffect& e) { return e.kind == "punch" && e.owner == side; });
    }
}

void ArenaMatch::_release_move(int side, const std::string& key) {
    ArenaBuiltInMoves::release(*this, side, key);
}

void ArenaMatch::_open_shadow_domain(int side) {
    DuelFighter& f = fighters[at(side)];
    const DuelTechniqueData* domain = skill_data(side, "domain");
    // Sets the domain fields directly instead of going through _open_domain, so neither a clash
    // nor the module's open_domain hook takes place. The centre stays where the fighter stands
    // now. Without technique data the duration is 0, and the domain does not count as running.
    record.release(side, "domain");
    f.domain = domain ? non_negative(domain->duration) : 0.0;
    f.domain_kind = std::string(domain_kind_word(DomainKind::shadow));
    f.domain_center = f.pos;
    f.domain_opened = elapsed;
    fx("shadow_domain", f.pos, side, SHADOW_DOMAIN_LIFE, "", SHADOW_DOMAIN_RADIUS);
}

// ---------------------------------------------------------------------------
// The fighters' small exceptions to the technique duel's rules

bool ArenaMatch::_waives_costs(int side) const {
    // Here and in the four queries below a side without a module reads as having no exception.
    const FighterModule* module = module_for(side);
    return module && module->waives_costs(*this, side);
}

bool ArenaMatch::_weapon_bearer(int side) const {
    const FighterModule* module = module_for(side);
    return module && module->weapon_bearer(*this, side);
}

bool ArenaMatch::_beyond_domains(int side) const {
    const FighterModule* module = module_for(side);
    return module && module->beyond_domains(*this, side);
}

bool ArenaMatch::_incomplete_domain(int side) const {
    const FighterModule* module = module_for(side);
    return module && module->incomplete_domain(*this, side);
}

bool ArenaMatch::_nullifying_weapon(int side) const {
    const FighterModule* module = module_for(side);
    return module && module->nullifying_weapon(*this, side);
}

bool ArenaMatch::guard_uses_energy(int side) const {
    if (_weapon_bearer(side) || _waives_costs(side)) {
        return false;
    }
    return DuelV2Match::guard_uses_energy(side);
}

bool ArenaMatch::can_activate_simple_domain(int side) const {
    return !_beyond_domains(side) && DuelV2Match::can_activate_simple_domain(side);
}

double ArenaMatch::skill_cost(int side, std::string_view key) const {
    if (_waives_costs(side)) {
        return 0.0;
    }
    double price = DuelV2Match::skill_cost(side, key);
    if (valid_side(side) && one_of(key, {"heal", AdeptKeys::LIOREN_REVERSE})) {
        // The multiplier touches only the healing keys: a price of 40 with 0.5 becomes 20, and a
        // negative multiplier counts as 0.
        price *= non_negative(fighters[at(side)].rct_cost_multiplier);
    }
    return price;
}

double ArenaMatch::simple_domain_cost(int side, bool upkeep) const {
    return _waives_costs(side) ? 0.0 : DuelV2Match::simple_domain_cost(side, upkeep);
}

bool ArenaMatch::energy_regen_allowed(int side) const {
    // The module can only forbid the regeneration; when it does not, the common rule still has its
    // say.
    if (const FighterModule* module = module_for(side); module && module->halts_energy_regen(*this, side)) {
        return false;
    }
    return DuelV2Match::energy_regen_allowed(side);
}

double ArenaMatch::basic_attack_power(int side) const {
    double power = DuelV2Match::basic_attack_power(side);
    if (!valid_side(side)) {
        return power;
    }
    if (const FighterModule* module = module_for(side)) {
        power *= module->punch_power_factor(*this, side);
    }
    return power;
}

double ArenaMatch::basic_attack_range(int side, bool flash) const {
    if (const FighterModule* module = module_for(side)) {
        if (const std::optional<double> reach = module->attack_reach(*this, side)) {
            // A reach given by the module replaces the common one whole, so the flash argument
            // makes no difference then.
            return *reach;
        }
    }
    return DuelV2Match::basic_attack_range(side, flash);
}

std::string ArenaMatch::basic_hit_sound(int side) const {
    if (_weapon_bearer(side)) {
        // _weapon_bearer was true, so the side has a module and it is used without a test.
        return module_for(side)->armed_attack(*this, side) ? "slash" : "user_punch";
    }
    return DuelV2Match::basic_hit_sound(side);
}

bool ArenaMatch::domain_targetable(int side) const {
    // void_locked and movement_slow ask this first, so a fighter beyond domains is neither locked
    // nor slowed by the rules behind them.
    return !_beyond_domains(side);
}

bool ArenaMatch::curse_targetable(int side) const {
    const FighterModule* module = module_for(side);
    return !(module && module->hidden_from_curses(*this, side));
}

bool ArenaMatch::void_locked(int side) const {
    return domain_targetable(side) && DuelV2Match::void_locked(side);
}

double ArenaMatch::movement_slow(int side) const {
    return domain_targetable(side) ? DuelV2Match::movement_slow(side) : 0.0;
}

bool ArenaMatch::infinity_active(int side) const {
    const ArenaAdepts* specialist = specialists();
    if (specialist && valid_side(side) && specialist->suppressed[at(side)] > 0.0) {
        return false;  // the nullifying blade has cut its barrier away for now
    }
    return DuelV2Match::infinity_active(side);
}

double ArenaMatch::black_flash_chance(int side, int hits, bool clashed) const {
    if (_weapon_bearer(side)) {
        return 0.0;  // armed fighters never find the black flash
    }
    return Rules::black_flash_probability(is_veyl(side), hits, clashed, _is(side, FighterRoster::DOVREN_ID));
}

bool ArenaMatch::bypass_infinity_motion(int side) const {
    return is_quorvath(side) || _nullifying_weapon(side);
}

double ArenaMatch::field_pull_scale(int owner, double dt) {
    if (!valid_side(owner) || !is_quorvath(1 - owner)) {
        return 1.0;
    }
    const DuelTechniqueData* blue = skill_data(owner, "blue");
    if (blue == nullptr) {
        return 1.0;
    }
    const int pulled = 1 - owner;
    QuorvathAdaptation& control = states[at(pulled)].control_adaptation;
    const std::string& category = blue->control_adaptation_category;
    const double cap = unit_share(blue->control_resistance_cap);
    // The resistance grows with the layers up to the cap: two layers at 0.2 each resist 0.4 of the
    // pull and leave a factor of 0.6, while a cap of 0.3 would leave 0.7.
    const double resisted =
        std::min(cap, control.layers_of(category) * unit_share(blue->control_resistance_per_stack));
    const double factor = 1.0 - resisted;
    // Time in the field is what is learned here, so dt is recorded instead of a damage amount.
    // Once the cap is reached nothing more is observed. The factor was worked out beforehand, so a
    // new layer counts from the next call.
    if (factor > 1.0 - cap + QuorvathAdaptation::EPSILON && control.observe(category, elapsed, dt)) {
        fx("adaptation_turn", fighters[at(pulled)].pos, pulled, ADAPTATION_TURN_LIFE, "牵引适应",
           ADAPTATION_TURN_RADIUS);
    }
    return factor;
}

bool ArenaMatch::incomplete_domain(int side) const {
    return _incomplete_domain(side);
}

bool ArenaMatch::domain_suppressed(int side) const {
    if (!valid_side(side)) {
        return false;
    }
    const int enemy = 1 - side;
    // Holds while both domains run and the enemy's is the incomplete one; a finished shikigami
    // domain sets the other free again without further bookkeeping.
    return fighters[at(side)].domain > 0.0 && _incomplete_domain(enemy) && fighters[at(enemy)].domain > 0.0;
}

bool ArenaMatch::domain_sure_hit_active(int side) const {
    // The module has a veto only: when it agrees, the common rule still decides.
    if (const FighterModule* module = module_for(side); module && !module->domain_sure_hit(*this, side)) {
        return false;
    }
    return DuelV2Match::domain_sure_hit_active(side);
}

void ArenaMatch::defense_release(int side) {
    if (!valid_side(side)) {
        DuelV2Match::defense_release(side);
        return;
    }
    const size_t s = at(side);
    // A lock that has grown across the base call is the sign that this release set a new one. Only
    // then is the factor applied: a lock raised from 0 to 1 with 0.5 ends at 0.5, while a release
    // that sets none leaves the old lock unscaled.
    const double locked_before = evasion.cooldowns[s];
    DuelV2Match::defense_release(side);
    const FighterModule* module = module_for(side);
    if (module && evasion.cooldowns[s] > locked_before) {
        evasion.cooldowns[s] *= module->evasion_lock_factor(*this, side);
    }
}

// ---------------------------------------------------------------------------
// The ruins

const std::vector<Vec2>& ArenaMatch::ruins_outline() const {
    return _ruins_edges().points;
}

const RuinsBoundary::Edges& ArenaMatch::_ruins_edges() const {
    // Scaled to the arena on first use and then kept. An empty point list is the sign that it has
    // to be built, so clearing the points brings about a rebuild.
    if (_ruins.points.empty()) {
        _ruins = RuinsBoundary::edges_of(
            (_boundary ? *_boundary : RuinsBoundary::shipped()).scaled_to(arena_size()));
    }
    return _ruins;
}

Vec2 ArenaMatch::constrain_to_ruins(Vec2 point, double radius) const {
    if (!uses_ruins_boundary()) {
        return point;
    }
    return RuinsBoundary::constrain(_ruins_edges(), point, radius);
}

void ArenaMatch::_constrain_ruins_fighter(int side) {
    if (!valid_side(side)) {
        return;
    }
    DuelFighter& f = fighters[at(side)];
    const Vec2 inside = constrain_to_ruins(f.pos, f.definition.radius);
    // Squared lengths spare a square root. A shift this small counts as standing inside, so it
    // neither turns the velocity nor sets off a pending wall slam.
    if (inside.distance_squared_to(f.pos) <= SUM_TOLERANCE * SUM_TOLERANCE) {
        return;
    }
    // Has to be taken before the position is overwritten; afterwards both points would be the same
    // and the direction lost.
    const Vec2 inward = f.pos.direction_to(inside);
    f.pos = inside;
    const double along = f.velocity.dot(inward);
    if (along < 0.0) {
        // along is negative here, so this adds velocity toward the inside. If the factor were 1.5,
        // an inward speed of -10 would gain 15 and come back as 5.
        f.velocity -= inward * (along * RUINS_REBOUND);  // the outward part comes back, weakened
    }
    if (f.wall_pending) {
        // Cleared before the damage, so nothing that the damage sets off can make the same slam
        // count again.
        f.wall_pending = false;
        // Only the opponent can have armed a slam.
        const int owner = f.wall_owner;
        if (owner == 1 - side) {
            damage(owner, std::string(DamageKind::WALL),
                   WALL_SLAM_ATTACK * fighters[at(owner)].definition.base_attack());
        }
    }
}

void ArenaMatch::_contacts() {
    DuelV2Match::_contacts();
    // Refits both fighters after the base has dealt with contacts, before the step goes on from
    // their positions. A wall slam in here can end the match, which stops the loop.
    for (int side = 0; side < 2 && !ended; ++side) {
        _constrain_ruins_fighter(side);
    }
}

void ArenaMatch::_enforce_ruins_boundary() {
    if (!uses_ruins_boundary()) {
        return;
    }
    for (int side = 0; side < 2 && !ended; ++side) {
        _constrain_ruins_fighter(side);
    }
    ShikigamiModule* shadow = shadows();
    if (shadow == nullptr) {
        return;
    }
    // Dogs and ritual units are only put back inside; they have no rebound and take no wall
    // damage.
    for (ShikigamiDog& dog : shadow->dogs) {
        dog.pos = constrain_to_ruins(dog.pos, DOG_RADIUS);
    }
    for (RitualUnit& unit : shadow->rituals) {
        unit.pos = constrain_to_ruins(unit.pos, settings().quorvath_radius);
    }
}

// ---------------------------------------------------------------------------
// Ritual units in the summon slot

void ArenaMatch::_tick_quorvath(double dt) {
    ShikigamiModule* shadow = shadows();
    if (shadow == nullptr) {
        return;
    }
    // Each unit takes the slot in turn. Nothing holds on to a unit across its
    // step (a hit in it may change the list): it is found by index again after.
    for (size_t i = 0; i < shadow->rituals.size() && !ended; ++i) {
        RitualUnit& unit = shadow->rituals[i];
        if (!unit.alive()) {
            continue;
        }
        if (unit.summon.windup <= 0.0 && unit.summon.rush_left <= 0.0) {
            // Between attacks it turns on whichever fighter stands nearer, its own summoner too.
            const double to0 = unit.pos.distance_to(fighters[0].pos);
            const double to1 = unit.pos.distance_to(fighters[1].pos);
            // Chosen only between attacks, so a wind-up or rush keeps the target it began with. At
            // equal distances side 0 is taken.
            unit.target_side = to1 < to0 ? 1 : 0;
        }
        unit.pos += unit.velocity * dt;
        const double speed = unit.velocity.length();
        // Drag takes a fixed amount of speed each second and keeps the direction: at a speed of
        // 100, 40 of drag in this step leaves 60. The test for a positive speed keeps the division
        // valid, and the maximum keeps drag from reversing the motion.
        unit.velocity =
            speed > 0.0 ? unit.velocity * (std::max(0.0, speed - RITUAL_DRAG * dt) / speed) : Vec2{};
        _seat_in_summon_slot(unit);
        // Tells quorvath_target_side and quorvath_strike which unit the base code is moving. It is
        // cleared right after the step, so calls outside it use the common rules.
        _slot_ritual = i;
        DuelV2Match::_tick_quorvath(dt);
        _slot_ritual.reset();
        // The step may have emptied the slot or shortened the list; in either case there is
        // nothing to write back to.
        if (quorvath && i < shadow->rituals.size()) {
            RitualUnit& live = shadow->rituals[i];
            live.summon = *quorvath;
            live.pos = quorvath->pos;
            live.summon.hp = live.hp;  // what hit the unit meanwhile hit the unit itself
        }
        quorvath.reset();
    }
}

void ArenaMatch::_seat_in_summon_slot(const RitualUnit& unit) {
    quorvath = unit.summon;
    quorvath->pos = unit.pos;  // the slot stands where the unit stands, with its health
    quorvath->hp = unit.hp;
}

int ArenaMatch::quorvath_target_side() const {
    const ShikigamiModule* shadow = shadows();
    // Outside a ritual unit's step, or with an index the list no longer covers, side 0 is the
    // target.
    if (!_slot_ritual || shadow == nullptr || *_slot_ritual >= shadow->rituals.size()) {
        return 0;
    }
    return shadow->rituals[*_slot_ritual].target_side == 1 ? 1 : 0;
}

double ArenaMatch::quorvath_strike(int target, double amount, double knockback, Vec2 origin) {
    const ShikigamiModule* shadow = shadows();
    if (!_slot_ritual || shadow == nullptr || *_slot_ritual >= shadow->rituals.size() || !quorvath ||
        !valid_side(target)) {
        return DuelV2Match::quorvath_strike(target, amount, knockback, origin);
    }
    // The summon's moves scale the unit's own strike (the stomp's 1.4, say).
    const double standard = std::max(1.0, settings().quorvath_damage * quorvath_scales.damage);
    DamageExtras extra;
    extra.pre_scaled = true;
    // The same token that _ritual_threats announced, so evading the warned attack also covers the
    // strike.
    extra.evade_id = evasion.token(*quorvath);
    extra.knockback_origin = origin;
    const RitualUnit& unit = shadow->rituals[*_slot_ritual];
    // On its own summoner the strike is the opponent's only by credit.
    extra.credited_only = target == unit.owner;
    const double strike = unit.damage * amount / standard;
    // damage takes the attacking side, so the strike is entered for the side opposite the target,
    // whoever summoned the unit.
    return damage(1 - target, std::string(DamageKind::QUORVATH), strike, knockback, extra);
}

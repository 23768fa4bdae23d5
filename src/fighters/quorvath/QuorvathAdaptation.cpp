/*
 * Counts layers per attack category and turns them into a damage reduction. A hit's key is first
 * mapped to a category by the static helpers; observe then adds a layer if the cap and the
 * interval allow it, and reduction and summary read the result. Tuning is read from the parameters
 * at each use, so layers are stored as bare counts and the reduction is never cached.
 */
#include "fighters/quorvath/QuorvathAdaptation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "data/CombatantDefinition.h"
#include "data/DuelTechniqueData.h"
#include "fighters/quorvath/QuorvathWords.h"

namespace {

// Bodily attacks take the attacker's physical category, not a technique's.
constexpr std::array<std::string_view, 4> PHYSICAL_KEYS = {"body", "punch", "black_flash", "wall"};

// Attack kinds that are dealt by another key's technique.
std::string_view technique_key_for(std::string_view key) {
    if (key == "fire" || key == "burn" || key == "unlimited") {
        return "super";
    }
    if (key == "shrine") {
        return "domain";
    }
    return key;
}

// A percentage rounded to 0.1, without a trailing ".0".
std::string percent_text(double share) {
    // Works in tenths of a percent: 0.825 becomes 825 and prints "82.5", while 0.8 becomes 800, a
    // multiple of ten, and prints "80".
    const double tenths = std::round(share * 1000.0);
    char buffer[32];
    if (std::fmod(tenths, 10.0) == 0.0) {
        std::snprintf(buffer, sizeof(buffer), "%.0f", tenths / 10.0);
    } else {
        std::snprintf(buffer, sizeof(buffer), "%.1f", tenths / 10.0);
    }
    return buffer;
}

}  // namespace

QuorvathAdaptation::QuorvathAdaptation(PassiveParameters parameters) : _parameters(std::move(parameters)) {}

// The fallback covers NaN and infinity as well as a missing key, so the getters below can clamp
// and compare without testing again.
double QuorvathAdaptation::_number(std::string_view name, double fallback) const {
    const double value = _parameters.number(name, fallback);
    return std::isfinite(value) ? value : fallback;
}

double QuorvathAdaptation::early_stacks() const {
    // A negative count would make the early share of the sum negative and stretch the late share
    // beyond the real number of layers.
    return std::max(0.0, _number("resistance_early_stacks", DEFAULT_EARLY_STACKS));
}

double QuorvathAdaptation::per_stack() const {
    return _number("resistance_per_stack", DEFAULT_PER_STACK);
}

double QuorvathAdaptation::late_per_stack() const {
    return _number("resistance_late_per_stack", DEFAULT_LATE_PER_STACK);
}

double QuorvathAdaptation::cap() const {
    return std::clamp(_number("resistance_cap", DEFAULT_CAP), 0.0, 1.0);
}

double QuorvathAdaptation::interval() const {
    return _number("adaptation_interval", DEFAULT_INTERVAL);
}

int QuorvathAdaptation::layers_of(std::string_view category) const {
    // Looks up with find, so asking about an unknown category gives 0 without adding an entry.
    const auto it = _layers.find(category);
    return it == _layers.end() ? 0 : it->second;
}

double QuorvathAdaptation::_reduction_for_layers(int layers) const {
    const double n = static_cast<double>(layers);
    const double early = early_stacks();
    // With the defaults, 3 layers give 3 * 0.2 = 0.6, 5 give 0.8 + 0.025 = 0.825, and 8 reach the
    // cap of 0.9.
    const double raw = std::min(n, early) * per_stack() + std::max(n - early, 0.0) * late_per_stack();
    // Negative rates in data must not make the combatant take extra damage.
    return std::clamp(raw, 0.0, cap());
}

double QuorvathAdaptation::reduction(std::string_view category) const {
    return _reduction_for_layers(layers_of(category));
}

bool QuorvathAdaptation::_within_interval(std::string_view category, double now) const {
    const auto last = _last_exposure.find(category);
    // A category with no layer yet is never held back. With the default 1.5, a layer gained at
    // 10.0 blocks a hit at 11.4 but not one at 11.5; EPSILON keeps rounding in summed steps from
    // delaying that one.
    return last != _last_exposure.end() && now - last->second < interval() - EPSILON;
}

bool QuorvathAdaptation::observe(std::string_view category, double now, double applied) {
    // The negated test also refuses a NaN amount, so only real damage teaches anything.
    if (category.empty() || !(applied > 0.0)) {
        return false;
    }
    // Refused hits change nothing, not even the exposure time: the interval runs from the last
    // layer gained, so constant hits cannot keep postponing the next one. At the cap, counting
    // stops; a cap of 0 means no layer is ever added.
    if (reduction(category) >= cap() - EPSILON || _within_interval(category, now)) {
        return false;
    }
    const std::string name(category);
    ++_layers[name];
    _last_exposure[name] = now;
    _last_category = name;
    ++_turns;
    return true;
}

std::string QuorvathAdaptation::summary(std::string_view uncaptioned) const {
    if (_turns == 0 || _last_category.empty()) {
        return WAITING_SUMMARY;
    }
    // The category's own caption wins; `uncaptioned` is used only when there is none, and label
    // falls back to the bare name when both are lacking.
    const std::string name =
        _caption(_last_category) || uncaptioned.empty() ? label(_last_category) : std::string(uncaptioned);
    return name + " " + std::to_string(layers_of(_last_category)) + QuorvathWords::LAYERS +
           percent_text(reduction(_last_category)) + "%";
}

std::string QuorvathAdaptation::label(std::string_view category) {
    const char* caption = _caption(category);
    return caption ? std::string(caption) : std::string(category);
}

const char* QuorvathAdaptation::_caption(std::string_view category) {
    for (const QuorvathWords::Category& caption : QuorvathWords::CATEGORIES) {
        if (category == caption.category) {
            return caption.name;
        }
    }
    return nullptr;
}

const DuelTechniqueData* QuorvathAdaptation::attack_data(const CombatantDefinition& definition,
                                                         std::string_view key) {
    return definition.get_technique(technique_key_for(key));
}

std::string QuorvathAdaptation::category_for(const CombatantDefinition& definition, std::string_view key) {
    // Tested before the technique lookup, so a technique stored under one of these keys does not
    // change the category.
    if (std::find(PHYSICAL_KEYS.begin(), PHYSICAL_KEYS.end(), key) != PHYSICAL_KEYS.end()) {
        return definition.physical_adaptation_category;
    }
    const DuelTechniqueData* technique = attack_data(definition, key);
    if (technique != nullptr && !technique->adaptation_category.empty()) {
        return technique->adaptation_category;
    }
    // Returns the key as given, not its alias: "burn" without a category on the "super" technique
    // stays "burn" and gathers layers apart from "fire".
    return std::string(key);
}

bool QuorvathAdaptation::bypasses(const CombatantDefinition& definition, std::string_view key) {
    // Goes through the same aliases, so "fire" bypasses exactly when the "super" technique does; a
    // key without a technique never bypasses.
    const DuelTechniqueData* technique = attack_data(definition, key);
    return technique != nullptr && technique->bypass_adaptation;
}

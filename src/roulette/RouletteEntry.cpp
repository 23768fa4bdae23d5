/*
 * Decides whether a roulette entry may come up for a sorcerer, and applies it. Eligibility joins
 * the entry's own switches, the ids in the state's history and the validity of its effects;
 * apply_to adds its id to that same history, which is how one spin opens or closes entries for
 * later ones.
 */
#include "roulette/RouletteEntry.h"

#include <cmath>

#include "data/JsonReader.h"
#include "sorcerer/NestedResource.h"
#include "sorcerer/SorcererState.h"

bool RouletteEntry::has_drawable_weight() const {
    // Infinity is above 0 too, so it needs the separate finite test.
    return std::isfinite(weight) && weight > 0.0;
}

bool RouletteEntry::eligible(const SorcererState& state) const {
    if (!enabled || id.empty() || !has_drawable_weight()) {
        return false;
    }
    return _history_allows(state) && _effects_valid(state);
}

bool RouletteEntry::_history_allows(const SorcererState& state) const {
    // Every required id must be present, while a single excluded one is enough to refuse. Empty
    // lists refuse nothing.
    if (!repeatable && state.has_in_history(id)) {
        return false;
    }
    for (const std::string& required : required_history) {
        if (!state.has_in_history(required)) {
            return false;
        }
    }
    for (const std::string& excluded : excluded_history) {
        if (state.has_in_history(excluded)) {
            return false;
        }
    }
    return true;
}

bool RouletteEntry::_effects_valid(const SorcererState& state) const {
    for (const auto& effect : effects) {
        if (!effect || !effect->valid_for(state)) {
            return false;
        }
    }
    return true;
}

bool RouletteEntry::apply_to(SorcererState& state) const {
    if (!eligible(state)) {
        return false;
    }
    // eligible has ruled out empty slots, so each optional can be dereferenced here.
    for (const auto& effect : effects) {
        effect->apply_to(state);
    }
    state.history.push_back(id);
    return true;
}

void RouletteEntry::read_fields(JsonReader& reader) {
    reader.text("id", id);
    reader.text("display_name", display_name);
    reader.text("description", description);
    NestedResource::read_color(reader, "color", color);
    reader.boolean("enabled", enabled);
    reader.number("weight", weight);
    reader.boolean("repeatable", repeatable);
    NestedResource::read_names(reader, "required_history", required_history);
    NestedResource::read_names(reader, "excluded_history", excluded_history);
    NestedResource::read_list(reader, "effects", effects);
}

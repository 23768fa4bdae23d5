// One slice of the build roulette: its id, texts and colour, whether and how
// often it can come up (enabled, weight, repeatable, required and excluded
// history) and the effects it applies to the sorcerer that lands on it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/TintColor.h"
#include "roulette/RollEffect.h"

class JsonReader;
class SorcererState;

class RouletteEntry {
  public:
    static constexpr const char* CLASS_NAME = "RouletteEntry";
    static constexpr const char* DEFAULT_COLOR = "88d5ff";

    std::string id;
    std::string display_name;
    std::string description;
    TintColor color = *TintColor::from_hex(DEFAULT_COLOR);
    bool enabled = true;
    double weight = 1.0;
    bool repeatable = true;
    std::vector<std::string> required_history;
    std::vector<std::string> excluded_history;
    // A null slot in data stays as an empty slot, which makes the entry ineligible.
    std::vector<std::optional<RollEffect>> effects;

    // Whether the entry may be drawn for this state.
    bool eligible(const SorcererState& state) const;
    // Applies every effect in order and records the entry in the history;
    // false (and nothing changed) for an ineligible entry.
    bool apply_to(SorcererState& state) const;
    // A weight that can be drawn: finite and above 0.
    bool has_drawable_weight() const;

    void read_fields(JsonReader& reader);

  private:
    bool _history_allows(const SorcererState& state) const;
    bool _effects_valid(const SorcererState& state) const;
};

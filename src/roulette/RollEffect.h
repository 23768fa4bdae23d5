// One change a roulette entry makes to a sorcerer: set, add to or multiply an
// attribute, grant or replace techniques, set the domain or add a background.
// An effect that lacks what its operation needs is not valid and changes
// nothing; attribute results never go below 0 and never become infinite.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/TechniqueData.h"
#include "sorcerer/BackgroundData.h"
#include "sorcerer/DomainData.h"

class JsonReader;
class SorcererState;

class RollEffect {
  public:
    // Data files name these in upper case, or give their index in this order.
    enum class Operation {
        SET_ATTRIBUTE,
        ADD_ATTRIBUTE,
        MULTIPLY_ATTRIBUTE,
        GRANT_TECHNIQUE,
        REPLACE_TECHNIQUES,
        SET_DOMAIN,
        ADD_BACKGROUND,
    };
    static constexpr int OPERATION_COUNT = 7;

    Operation operation = Operation::ADD_ATTRIBUTE;
    std::string attribute = "attack";  // max_health, attack, defense, max_energy or speed
    double value = 0.0;
    std::optional<TechniqueData> technique;
    std::optional<DomainData> domain;
    std::optional<BackgroundData> background;

    bool valid_for(const SorcererState& state) const;
    // Applies a valid effect and returns true; an invalid one changes nothing.
    bool apply_to(SorcererState& state) const;

    static const char* operation_name(Operation operation);
    static std::optional<Operation> operation_from_name(std::string_view name);
    static bool is_attribute_operation(Operation operation);

    void read_fields(JsonReader& reader);

  private:
    void _apply_attribute(SorcererState& state) const;
    void _read_operation(JsonReader& reader);
};

/*
 * Holds one change to a sorcerer: reads it from JSON, tells whether a given state can take it, and
 * makes it. Reading fills the operand fields without matching them to the operation; that is left
 * to valid_for, which looks just at the operand the chosen operation uses. apply_to repeats this
 * check before it touches the state, and attribute results pass through settle_attribute before
 * they are stored.
 */
#include "roulette/RollEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"
#include "sorcerer/NestedResource.h"
#include "sorcerer/SorcererState.h"

namespace {

// Indexed by the enum's value, so the order here must follow Operation: both name lookups cast
// between index and enum. One name too few would still compile and leave a null pointer at the
// end.
constexpr std::array<const char*, RollEffect::OPERATION_COUNT> OPERATION_NAMES = {
    "SET_ATTRIBUTE",      "ADD_ATTRIBUTE", "MULTIPLY_ATTRIBUTE", "GRANT_TECHNIQUE",
    "REPLACE_TECHNIQUES", "SET_DOMAIN",    "ADD_BACKGROUND",
};

// Keeps an attribute a usable number: never below 0, never infinite or NaN
// (a NaN would spread through every later effect).
double settle_attribute(double value) {
    // NaN compares false with both bounds, so std::clamp would hand it back unchanged; it has to
    // be caught first.
    if (std::isnan(value)) {
        return 0.0;
    }
    // A sum or product that overflows to infinity becomes the largest double here.
    return std::clamp(value, 0.0, std::numeric_limits<double>::max());
}

}  // namespace

bool RollEffect::is_attribute_operation(Operation operation) {
    return operation == Operation::SET_ATTRIBUTE || operation == Operation::ADD_ATTRIBUTE ||
           operation == Operation::MULTIPLY_ATTRIBUTE;
}

bool RollEffect::valid_for(const SorcererState& state) const {
    if (is_attribute_operation(operation)) {
        // Finite here means the operand alone; the result can still overflow and is settled when
        // applied.
        return state.has_attribute(attribute) && std::isfinite(value);
    }
    switch (operation) {
        case Operation::GRANT_TECHNIQUE:
        case Operation::REPLACE_TECHNIQUES:
            return technique && !technique->id.empty();
        case Operation::SET_DOMAIN:
            return domain && !domain->id.empty();
        case Operation::ADD_BACKGROUND:
            return background && !background->id.empty();
        // The attribute operations have already returned above, so only a value outside the enum
        // gets here.
        default:
            return false;
    }
}

bool RollEffect::apply_to(SorcererState& state) const {
    if (!valid_for(state)) {
        return false;
    }
    switch (operation) {
        case Operation::SET_ATTRIBUTE:
        case Operation::ADD_ATTRIBUTE:
        case Operation::MULTIPLY_ATTRIBUTE:
            _apply_attribute(state);
            break;
        case Operation::GRANT_TECHNIQUE:
            SorcererState::append_unique(state.technique_ids, technique->id);
            break;
        case Operation::REPLACE_TECHNIQUES:
            // Drops all techniques held so far, leaving a list of exactly one id.
            state.technique_ids = {technique->id};
            break;
        case Operation::SET_DOMAIN:
            state.domain_id = domain->id;
            break;
        case Operation::ADD_BACKGROUND:
            state.add_background(*background);
            break;
    }
    return true;
}

void RollEffect::_apply_attribute(SorcererState& state) const {
    // A reference, so the assignments below write into the state. Adding -50 to 30 gives -20,
    // which is stored as 0. apply_to has already run valid_for, which asks the state for this
    // attribute.
    double& current = state.attributes.at(attribute);
    if (operation == Operation::SET_ATTRIBUTE) {
        current = settle_attribute(value);
    } else if (operation == Operation::ADD_ATTRIBUTE) {
        current = settle_attribute(current + value);
    } else {
        current = settle_attribute(current * value);
    }
}

const char* RollEffect::operation_name(Operation operation) {
    // A negative value turns into a huge unsigned index, so the single upper bound test covers
    // both ends.
    const auto index = static_cast<std::size_t>(operation);
    return index < OPERATION_NAMES.size() ? OPERATION_NAMES[index] : "";
}

std::optional<RollEffect::Operation> RollEffect::operation_from_name(std::string_view name) {
    for (std::size_t i = 0; i < OPERATION_NAMES.size(); ++i) {
        if (name == OPERATION_NAMES[i]) {
            return static_cast<Operation>(i);
        }
    }
    return std::nullopt;
}

void RollEffect::read_fields(JsonReader& reader) {
    _read_operation(reader);
    reader.text("attribute", attribute);
    reader.number("value", value);
    NestedResource::read_one(reader, "technique", technique);
    NestedResource::read_one(reader, "domain", domain);
    NestedResource::read_one(reader, "background", background);
    // A misspelt attribute is kept as written: the effect is then never valid,
    // which is safer than quietly changing attack instead.
    if (!SorcererState().has_attribute(attribute)) {
        reader.status().add(LoadStatus::Issue::Kind::INVALID_VALUE, reader.path("attribute"),
                            "\"" + attribute + "\" is not an attribute; the effect can never apply");
    }
}

void RollEffect::_read_operation(JsonReader& reader) {
    const nlohmann::json* value = reader.raw("operation");
    if (value == nullptr) {
        return;
    }
    // The text "SET_DOMAIN" and the integer 5 mean the same operation. The text "5" matches no
    // name and 5.0 is not an integer, so both fall through to the report at the end.
    if (value->is_string()) {
        if (const auto parsed = operation_from_name(value->get<std::string>())) {
            operation = *parsed;
            return;
        }
    } else if (value->is_number_integer()) {
        const auto index = value->get<int64_t>();
        if (index >= 0 && index < OPERATION_COUNT) {
            operation = static_cast<Operation>(index);
            return;
        }
    }
    reader.status().add(LoadStatus::Issue::Kind::INVALID_VALUE, reader.path("operation"),
                        "expected an operation name such as \"ADD_ATTRIBUTE\" or its index 0..6");
}

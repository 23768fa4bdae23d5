/*
 * Turns the keys of one JSON object into typed members, with notes on a LoadStatus. Each typed
 * reader fetches its value through _take, which also records the key, and assigns the field only
 * once the whole value has been accepted and, where bounds apply, clamped. report_unknown_fields
 * then compares the object's keys with the recorded ones, so it has to run after all the reading.
 * The reader keeps references to the object and the status, so both must outlive it.
 */
#include "data/JsonReader.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

JsonReader::JsonReader(const nlohmann::json& object, LoadStatus& status, std::string prefix)
    : _object(object), _status(status), _prefix(std::move(prefix)) {}

// Looks without recording the key, so a key that is only tested here is still reported as unknown.
bool JsonReader::has(std::string_view key) const {
    return _object.is_object() && _object.find(key) != _object.end();
}

std::string JsonReader::path(std::string_view key) const {
    if (_prefix.empty()) {
        return std::string(key);
    }
    return _prefix + "." + std::string(key);
}

const nlohmann::json* JsonReader::_take(std::string_view key) {
    if (!_object.is_object()) {
        return nullptr;
    }
    const auto it = _object.find(key);
    if (it == _object.end()) {
        return nullptr;
    }
    // Recorded before any type check, so a field of the wrong type is not reported a second time
    // as unknown. A key whose value is JSON null also counts as present: the typed readers get a
    // non-null pointer and refuse the value.
    _visited.emplace(key);
    return &*it;
}

const nlohmann::json* JsonReader::raw(std::string_view key) {
    return _take(key);
}

void JsonReader::_wrong_type(std::string_view key, const char* expected) {
    _status.add(LoadStatus::Issue::Kind::WRONG_TYPE, path(key), std::string("expected ") + expected);
}

std::optional<double> JsonReader::_finite_number(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // NaN has to stop here: it compares false with both bounds, so _clamp would let it through
    // unchanged.
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

double JsonReader::_clamp(std::string_view key, double value, std::optional<double> min,
                          std::optional<double> max) {
    double clamped = value;
    if (min && clamped < *min) {
        clamped = *min;
    }
    if (max && clamped > *max) {
        clamped = *max;
    }
    // A value exactly on a bound leaves no note. With the range 0 to 60, a value of 75 returns 60
    // and is noted as "75 clamped to 60".
    if (clamped != value) {
        _status.add_clamped(path(key), value, clamped);
    }
    return clamped;
}

void JsonReader::number(std::string_view key, double& field, std::optional<double> min,
                        std::optional<double> max) {
    const nlohmann::json* value = _take(key);
    if (value == nullptr) {
        return;
    }
    const std::optional<double> number = _finite_number(*value);
    if (!number) {
        _wrong_type(key, "a finite number");
        return;
    }
    field = _clamp(key, *number, min, max);
}

void JsonReader::integer(std::string_view key, int& field, int min, int max) {
    const nlohmann::json* value = _take(key);
    if (value == nullptr) {
        return;
    }
    const std::optional<double> number = _finite_number(*value);
    // Wholeness is judged by value and not by JSON type, so 3.0 is taken as 3 while 3.5 is
    // refused.
    if (!number || std::floor(*number) != *number) {
        _wrong_type(key, "a whole number");
        return;
    }
    // The clamp has to precede the cast, because converting a double beyond int's range is
    // undefined. With a maximum of 10, 1e12 becomes 10 first.
    field = static_cast<int>(_clamp(key, *number, min, max));
}

void JsonReader::boolean(std::string_view key, bool& field) {
    const nlohmann::json* value = _take(key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_boolean()) {
        _wrong_type(key, "true or false");
        return;
    }
    field = value->get<bool>();
}

void JsonReader::text(std::string_view key, std::string& field) {
    const nlohmann::json* value = _take(key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_string()) {
        _wrong_type(key, "a string");
        return;
    }
    field = value->get<std::string>();
}

void JsonReader::vec2(std::string_view key, Vec2& field, std::optional<double> min_component) {
    const nlohmann::json* value = _take(key);
    if (value == nullptr) {
        return;
    }
    std::optional<double> x, y;
    // Both shapes must hold exactly two entries; an object with x, y and a third key matches
    // neither, leaves x and y unset and is reported below.
    if (value->is_array() && value->size() == 2) {
        x = _finite_number((*value)[0]);
        y = _finite_number((*value)[1]);
    } else if (value->is_object() && value->size() == 2 && value->contains("x") && value->contains("y")) {
        x = _finite_number(value->at("x"));
        y = _finite_number(value->at("y"));
    }
    if (!x || !y) {
        _wrong_type(key, "[x, y]");
        return;
    }
    // Clamping waits until both components are usable, and each is noted under its own path, such
    // as "offset.x" for the key "offset".
    field = Vec2{_clamp(std::string(key) + ".x", *x, min_component, std::nullopt),
                 _clamp(std::string(key) + ".y", *y, min_component, std::nullopt)};
}

void JsonReader::number_list(std::string_view key, std::vector<double>& field, bool non_empty) {
    const nlohmann::json* value = _take(key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_array()) {
        _wrong_type(key, "a list of numbers");
        return;
    }
    // Gathered apart from the field, so a bad entry halfway, as in [1, "a"], leaves the old list
    // whole.
    std::vector<double> numbers;
    for (const nlohmann::json& entry : *value) {
        const std::optional<double> number = _finite_number(entry);
        if (!number) {
            _wrong_type(key, "a list of numbers");
            return;
        }
        numbers.push_back(*number);
    }
    if (non_empty && numbers.empty()) {
        _status.add(LoadStatus::Issue::Kind::INVALID_VALUE, path(key), "the list may not be empty");
        return;
    }
    field = std::move(numbers);
}

void JsonReader::triple(std::string_view key, std::array<double, 3>& field, std::optional<double> min) {
    const nlohmann::json* value = _take(key);
    if (value == nullptr) {
        return;
    }
    std::array<double, 3> numbers{};
    bool usable = value->is_array() && value->size() == 3;
    // The size test above guards the indexing: when it fails, the loop body never runs. The first
    // bad entry ends the loop too.
    for (size_t i = 0; usable && i < 3; ++i) {
        const std::optional<double> number = _finite_number((*value)[i]);
        usable = number.has_value();
        if (usable) {
            numbers[i] = *number;
        }
    }
    if (!usable) {
        _wrong_type(key, "a list of three numbers");
        return;
    }
    // A second pass, so a refused triple leaves no clamp notes behind. With a minimum of 0, [1,
    // -2, 3] becomes [1, 0, 3] with one note under the key's "[1]".
    for (size_t i = 0; i < 3; ++i) {
        numbers[i] = _clamp(std::string(key) + "[" + std::to_string(i) + "]", numbers[i], min, std::nullopt);
    }
    field = numbers;
}

void JsonReader::report_unknown_fields() {
    if (!_object.is_object()) {
        return;
    }
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        if (_visited.find(it.key()) == _visited.end()) {
            _status.add(LoadStatus::Issue::Kind::UNKNOWN_FIELD, path(it.key()), "ignored");
        }
    }
}

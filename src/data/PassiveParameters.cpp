/*
 * Stores tuning values by name in three separate maps, for numbers, lists and tables, and fills
 * them from a JSON object by the shape of each entry. Setting a name replaces its value within
 * that map alone, so one name can exist as several kinds at once. Lookups return copies or a
 * fallback and never insert a missing name.
 */
#include "data/PassiveParameters.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

double PassiveParameters::number(std::string_view name, double fallback) const {
    const auto it = _numbers.find(name);
    return it == _numbers.end() ? fallback : it->second;
}

bool PassiveParameters::has_number(std::string_view name) const {
    return _numbers.find(name) != _numbers.end();
}

void PassiveParameters::set_number(std::string_view name, double value) {
    _numbers.insert_or_assign(std::string(name), value);
}

std::vector<double> PassiveParameters::list(std::string_view name) const {
    const auto it = _lists.find(name);
    // An absent name and a stored empty list look the same to the caller; has_list tells them
    // apart.
    return it == _lists.end() ? std::vector<double>{} : it->second;
}

bool PassiveParameters::has_list(std::string_view name) const {
    return _lists.find(name) != _lists.end();
}

void PassiveParameters::set_list(std::string_view name, std::vector<double> values) {
    _lists.insert_or_assign(std::string(name), std::move(values));
}

std::string PassiveParameters::table_entry(std::string_view name, std::string_view key) const {
    const auto it = _tables.find(name);
    if (it == _tables.end()) {
        return "";
    }
    // The inner maps use the default comparison, which cannot search by string_view, so the key is
    // copied into a string first.
    const auto entry = it->second.find(std::string(key));
    return entry == it->second.end() ? "" : entry->second;
}

std::map<std::string, std::string> PassiveParameters::table(std::string_view name) const {
    const auto it = _tables.find(name);
    return it == _tables.end() ? std::map<std::string, std::string>{} : it->second;
}

void PassiveParameters::set_table(std::string_view name, std::map<std::string, std::string> entries) {
    _tables.insert_or_assign(std::string(name), std::move(entries));
}

namespace {

bool is_finite_number(const nlohmann::json& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

// True for an empty list, so [] is stored as a list with no entries rather than reported;
// all_strings treats {} the same way.
bool all_finite_numbers(const nlohmann::json& list) {
    for (const nlohmann::json& entry : list) {
        if (!is_finite_number(entry)) {
            return false;
        }
    }
    return true;
}

bool all_strings(const nlohmann::json& object) {
    for (const nlohmann::json& entry : object) {
        if (!entry.is_string()) {
            return false;
        }
    }
    return true;
}

}  // namespace

void PassiveParameters::read_json(const nlohmann::json& value, LoadStatus& status,
                                  const std::string& field_path) {
    if (!value.is_object()) {
        status.add(LoadStatus::Issue::Kind::WRONG_TYPE, field_path, "expected an object of named numbers");
        return;
    }
    // Entries are judged one by one, so a bad one is reported and the rest are still stored. Names
    // already held but missing from the object keep their values, which makes a second read a
    // merge.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const nlohmann::json& entry = it.value();
        const std::string where = field_path + "." + it.key();
        // The shape picks the map: 3 becomes a number, [1, 2.5] a list and {"a": "b"} a table,
        // while true, a plain string or [1, "a"] falls through to the report. The checks also
        // ensure that the conversions below cannot throw a type error.
        if (is_finite_number(entry)) {
            set_number(it.key(), entry.get<double>());
        } else if (entry.is_array() && all_finite_numbers(entry)) {
            set_list(it.key(), entry.get<std::vector<double>>());
        } else if (entry.is_object() && all_strings(entry)) {
            set_table(it.key(), entry.get<std::map<std::string, std::string>>());
        } else {
            status.add(LoadStatus::Issue::Kind::WRONG_TYPE, where,
                       "expected a number, a list of numbers or an object of names");
        }
    }
}

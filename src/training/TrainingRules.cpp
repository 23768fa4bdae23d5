/*
 * Turns a JSON object into a table from key to number, which stays empty on a failed read, so each
 * lookup brings its own fallback.
 */
#include "training/TrainingRules.h"

#include <nlohmann/json.hpp>

#include "data/DataLoader.h"

TrainingRules TrainingRules::load(std::string_view resource_path) {
    nlohmann::json object;
    if (!DataLoader::read_object(resource_path, object).ok()) {
        return {};
    }
    return from_json(object);
}

TrainingRules TrainingRules::from_json(const nlohmann::json& object) {
    TrainingRules rules;
    if (!object.is_object()) {
        return rules;
    }
    for (const auto& [key, value] : object.items()) {
        if (value.is_number()) {
            rules._numbers[key] = value.get<double>();
        }
    }
    return rules;
}

double TrainingRules::rule(std::string_view key, double fallback) const {
    // The map's transparent comparator (std::less<>) lets a string_view be looked up without
    // building a std::string.
    const auto found = _numbers.find(key);
    return found == _numbers.end() ? fallback : found->second;
}

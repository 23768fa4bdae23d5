// The named tuning numbers of a fighter definition that rules read by name.
// Most are plain numbers; a few fighters also carry lists of numbers or small
// tables of names (for example skill key -> shape). A missing name reads as the
// fallback, 0 unless the caller says otherwise.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/LoadStatus.h"

class PassiveParameters {
  public:
    double number(std::string_view name, double fallback = 0.0) const;
    bool has_number(std::string_view name) const;
    void set_number(std::string_view name, double value);

    // Empty when absent.
    std::vector<double> list(std::string_view name) const;
    bool has_list(std::string_view name) const;
    void set_list(std::string_view name, std::vector<double> values);

    // The name under `key` in the table `name`, or "" when either is absent.
    std::string table_entry(std::string_view name, std::string_view key) const;
    std::map<std::string, std::string> table(std::string_view name) const;
    void set_table(std::string_view name, std::map<std::string, std::string> entries);

    bool empty() const { return _numbers.empty() && _lists.empty() && _tables.empty(); }
    const std::map<std::string, double, std::less<>>& numbers() const { return _numbers; }

    // Reads every key of a JSON object: numbers, lists of numbers and objects
    // of strings; anything else is reported under `field_path` and dropped.
    void read_json(const nlohmann::json& value, LoadStatus& status, const std::string& field_path);

  private:
    std::map<std::string, double, std::less<>> _numbers;
    std::map<std::string, std::vector<double>, std::less<>> _lists;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> _tables;
};

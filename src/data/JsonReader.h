// Reads the fields of one JSON object into typed members. A field of the
// wrong type keeps its default and is reported, a number outside its range is
// clamped and reported, and a key nobody asked for is reported as unknown, so
// a typo in a data file shows up instead of silently doing nothing.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Vec2.h"
#include "data/LoadStatus.h"

class JsonReader {
  public:
    // `object` must be a JSON object and outlive the reader; `prefix` names it
    // in reported field paths ("" at the top, "techniques[2]" for a child).
    JsonReader(const nlohmann::json& object, LoadStatus& status, std::string prefix = "");

    bool has(std::string_view key) const;

    // Each reader leaves `field` alone when the key is absent or unusable.
    void number(std::string_view key, double& field, std::optional<double> min = std::nullopt,
                std::optional<double> max = std::nullopt);
    void integer(std::string_view key, int& field, int min, int max);
    void boolean(std::string_view key, bool& field);
    void text(std::string_view key, std::string& field);
    // [x, y] or {"x": x, "y": y}; each component at least `min_component`.
    void vec2(std::string_view key, Vec2& field, std::optional<double> min_component = std::nullopt);
    // A list of numbers; an empty list is refused when `non_empty`.
    void number_list(std::string_view key, std::vector<double>& field, bool non_empty);
    // Exactly three numbers, each at least `min`.
    void triple(std::string_view key, std::array<double, 3>& field, std::optional<double> min = std::nullopt);

    // The raw value (or null when absent), marked as read; for shapes the
    // typed readers do not cover.
    const nlohmann::json* raw(std::string_view key);

    std::string path(std::string_view key) const;
    LoadStatus& status() { return _status; }

    // Reports every key that no reader asked for. Call once, after reading.
    void report_unknown_fields();

  private:
    const nlohmann::json* _take(std::string_view key);
    void _wrong_type(std::string_view key, const char* expected);
    static std::optional<double> _finite_number(const nlohmann::json& value);
    double _clamp(std::string_view key, double value, std::optional<double> min, std::optional<double> max);

    const nlohmann::json& _object;
    LoadStatus& _status;
    std::string _prefix;
    std::set<std::string, std::less<>> _visited;
};

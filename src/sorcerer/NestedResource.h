// Reads data resources that sit inside another one: a single object that may
// be absent or null (none), and lists whose null entries stay as empty slots.
// Each nested object is read by its class's own `read_fields`, and a value of
// the wrong shape is reported and left as none instead of failing the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/JsonReader.h"
#include "data/LoadStatus.h"
#include "data/TintColor.h"

class NestedResource {
  public:
    // An absent key leaves `field` as it was; null clears it.
    template <typename T>
    static void read_one(JsonReader& reader, std::string_view key, std::optional<T>& field) {
        const nlohmann::json* value = reader.raw(key);
        if (value == nullptr) {
            return;
        }
        if (value->is_null()) {
            field.reset();
            return;
        }
        if (!value->is_object()) {
            reader.status().add(LoadStatus::Issue::Kind::WRONG_TYPE, reader.path(key), "expected an object");
            return;
        }
        field = read_object<T>(*value, reader.status(), reader.path(key));
    }

    // A list replaces the field; null entries become empty slots and entries
    // of another shape are reported and dropped.
    template <typename T>
    static void read_list(JsonReader& reader, std::string_view key, std::vector<std::optional<T>>& field) {
        const nlohmann::json* list = reader.raw(key);
        if (list == nullptr) {
            return;
        }
        if (!list->is_array()) {
            reader.status().add(LoadStatus::Issue::Kind::WRONG_TYPE, reader.path(key), "expected a list");
            return;
        }
        std::vector<std::optional<T>> loaded;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            const std::string where = reader.path(key) + "[" + std::to_string(i) + "]";
            if (entry.is_null()) {
                loaded.emplace_back(std::nullopt);
            } else if (entry.is_object()) {
                loaded.emplace_back(read_object<T>(entry, reader.status(), where));
            } else {
                reader.status().add(LoadStatus::Issue::Kind::WRONG_TYPE, where, "expected an object or null");
            }
        }
        field = std::move(loaded);
    }

    // A list of names; entries that are not strings are reported and dropped.
    static void read_names(JsonReader& reader, std::string_view key, std::vector<std::string>& field) {
        const nlohmann::json* list = reader.raw(key);
        if (list == nullptr) {
            return;
        }
        if (!list->is_array()) {
            reader.status().add(LoadStatus::Issue::Kind::WRONG_TYPE, reader.path(key),
                                "expected a list of names");
            return;
        }
        std::vector<std::string> loaded;
        for (std::size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].is_string()) {
                loaded.push_back((*list)[i].get<std::string>());
            } else {
                reader.status().add(LoadStatus::Issue::Kind::WRONG_TYPE,
                                    reader.path(key) + "[" + std::to_string(i) + "]", "expected a name");
            }
        }
        field = std::move(loaded);
    }

    // "RRGGBB" (optionally with '#'); anything else is reported and ignored.
    static void read_color(JsonReader& reader, std::string_view key, TintColor& field) {
        const nlohmann::json* value = reader.raw(key);
        if (value == nullptr) {
            return;
        }
        if (value->is_string()) {
            if (const auto parsed = TintColor::from_hex(value->get<std::string>())) {
                field = *parsed;
                return;
            }
        }
        reader.status().add(LoadStatus::Issue::Kind::WRONG_TYPE, reader.path(key), "expected \"RRGGBB\"");
    }

    template <typename T>
    static T read_object(const nlohmann::json& object, LoadStatus& status, const std::string& where) {
        T loaded;
        JsonReader fields(object, status, where);
        loaded.read_fields(fields);
        fields.report_unknown_fields();
        return loaded;
    }
};

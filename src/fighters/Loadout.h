// A mechanics module's button keys for one fighter: the fighter's id and its
// four module keys in button order, and the lookup of a table of them.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

struct Loadout {
    using Keys = std::array<std::string_view, 4>;

    std::string_view id;
    Keys keys;

    // The keys of the row for the id, or none when the table has no such row.
    static std::optional<Keys> find(std::span<const Loadout> table, std::string_view id) {
        for (const Loadout& row : table) {
            if (row.id == id) {
                return row.keys;
            }
        }
        return std::nullopt;
    }
};

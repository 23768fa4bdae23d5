/*
 * Fills a pool of uniquely named entries and draws from it by weight. Both ways of filling pass
 * each entry through _take, and one refusal empties the whole pool. draw leaves the state alone,
 * while spin also applies the entry it drew, so its history can change what the next spin may land
 * on.
 */
#include "roulette/RoulettePool.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/Rng.h"
#include "roulette/RouletteFiles.h"
#include "sorcerer/SorcererState.h"

RouletteStatus RoulettePool::configure(const WheelData& wheel) {
    entries.clear();
    for (const auto& entry : wheel.entries) {
        if (!entry || !_take(*entry)) {
            entries.clear();
            return RouletteStatus::INVALID_DATA;
        }
    }
    return RouletteStatus::OK;
}

RouletteStatus RoulettePool::load_directory(std::string_view folder) {
    entries.clear();
    const std::filesystem::path path = RouletteFiles::resolve_folder(folder);
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        return RouletteStatus::FOLDER_MISSING;
    }
    const auto files = RouletteFiles::data_files(path);
    // A folder that exists but cannot be listed gets the same status as a missing one. An empty
    // folder lists fine and gives OK with no entries.
    if (!files) {
        return RouletteStatus::FOLDER_MISSING;
    }
    for (const std::filesystem::path& file : *files) {
        RouletteEntry entry;
        if (!RouletteFiles::load_entry(file.string(), entry).ok() || !_take(std::move(entry))) {
            entries.clear();
            return RouletteStatus::INVALID_DATA;
        }
    }
    return RouletteStatus::OK;
}

std::optional<RouletteEntry> RoulettePool::draw(const SorcererState& state, Rng& rng) const {
    std::vector<const RouletteEntry*> candidates;
    double total = 0.0;
    double largest = 0.0;
    for (const RouletteEntry& entry : entries) {
        if (entry.eligible(state)) {
            // The pointers stay good because the pool does not change during the draw; the caller
            // gets a copy.
            candidates.push_back(&entry);
            total += entry.weight;
            largest = std::max(largest, entry.weight);
        }
    }
    // Returns before the generator is used, so a draw without candidates does not advance it.
    if (candidates.empty() || !(total > 0.0)) {
        return std::nullopt;
    }
    // Huge weights can add up past the largest double; weighing them relative
    // to the largest keeps the same odds with a finite total.
    double scale = 1.0;
    if (!std::isfinite(total)) {
        // Weights 1.5e308 and 0.5e308 overflow when added; scaled they are 1 and about 0.33, still
        // three to one.
        scale = 1.0 / largest;
        total = 0.0;
        for (const RouletteEntry* entry : candidates) {
            total += entry->weight * scale;
        }
    }
    // With weights 1 and 3 and a roll of 0.5 the remainder starts at 2, falls to 1 after the first
    // entry and to -2 after the second, which is picked.
    double remainder = rng.randf() * total;
    for (const RouletteEntry* entry : candidates) {
        remainder -= entry->weight * scale;
        if (remainder < 0.0) {
            return *entry;
        }
    }
    // Rounding can leave a sliver past the last weight.
    return *candidates.back();
}

std::optional<RouletteEntry> RoulettePool::spin(SorcererState& state, Rng& rng) const {
    std::optional<RouletteEntry> entry = draw(state, rng);
    if (entry && entry->apply_to(state)) {
        return entry;
    }
    return std::nullopt;
}

bool RoulettePool::_take(RouletteEntry entry) {
    // Must run before the append, or the entry would find its own id.
    if (entry.id.empty() || _has_id(entry.id)) {
        return false;
    }
    entries.push_back(std::move(entry));
    return true;
}

bool RoulettePool::_has_id(std::string_view id) const {
    return std::any_of(entries.begin(), entries.end(), [&](const RouletteEntry& e) { return e.id == id; });
}

// The entries a roulette can land on, taken from a wheel or from a folder of
// entry files, and the weighted draw among those eligible for a sorcerer.
// The caller supplies the random generator, so a seed gives the same spins.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "roulette/RouletteEntry.h"
#include "roulette/RouletteStatus.h"
#include "roulette/WheelData.h"

class Rng;
class SorcererState;

class RoulettePool {
  public:
    std::vector<RouletteEntry> entries;

    // Both empty the pool first and leave it empty on any failure.
    RouletteStatus configure(const WheelData& wheel);
    RouletteStatus load_directory(std::string_view folder);

    // An eligible entry picked by weight, or none when no entry is eligible.
    std::optional<RouletteEntry> draw(const SorcererState& state, Rng& rng) const;
    // Draws and applies; the entry when it was applied, else none.
    std::optional<RouletteEntry> spin(SorcererState& state, Rng& rng) const;

  private:
    // Appends the entry unless its id is empty or already in the pool.
    bool _take(RouletteEntry entry);
    bool _has_id(std::string_view id) const;
};

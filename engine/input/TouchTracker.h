// Gives each finger the lowest free small index while it is down, so pointer
// indices stay stable and small whatever ids the platform uses.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class TouchTracker {
  public:
    // The index for a new finger (the lowest one free); a finger already down keeps its own.
    int press(int64_t finger);
    // The finger's index, freed; std::nullopt for a finger that is not down.
    std::optional<int> release(int64_t finger);
    std::optional<int> index_of(int64_t finger) const;
    // Every index held, freed at once (the system took the touches away).
    std::vector<int> cancel_all();
    size_t held() const { return _fingers.size(); }

  private:
    std::map<int64_t, int> _fingers;
};

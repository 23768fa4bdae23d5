/*
 * Keeps one map from finger id to index, which press() fills and release() and cancel_all() empty,
 * so a freed index can be handed out again.
 */
#include "engine/input/TouchTracker.h"

#include <set>

int TouchTracker::press(int64_t finger) {
    if (auto it = _fingers.find(finger); it != _fingers.end()) {
        return it->second;
    }
    std::set<int> used;
    for (const auto& [f, index] : _fingers) {
        used.insert(index);
    }
    // With 0 and 2 held this stops at 1.
    int index = 0;
    while (used.count(index)) {
        ++index;
    }
    _fingers[finger] = index;
    return index;
}

std::optional<int> TouchTracker::release(int64_t finger) {
    const auto it = _fingers.find(finger);
    if (it == _fingers.end()) {
        return std::nullopt;
    }
    const int index = it->second;
    _fingers.erase(it);
    return index;
}

std::optional<int> TouchTracker::index_of(int64_t finger) const {
    const auto it = _fingers.find(finger);
    return it == _fingers.end() ? std::nullopt : std::optional<int>(it->second);
}

std::vector<int> TouchTracker::cancel_all() {
    std::vector<int> out;
    // The map is ordered by finger id, so the indices need not come out ascending.
    for (const auto& [f, index] : _fingers) {
        out.push_back(index);
    }
    _fingers.clear();
    return out;
}

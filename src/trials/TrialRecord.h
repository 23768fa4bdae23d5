// What the achievements file holds for one trial at one level: how many
// successes were recorded and the shortest time in seconds (0 when none).
#pragma once

#include <cstdint>

struct TrialRecord {
    int64_t wins = 0;
    double best = 0.0;

    bool operator==(const TrialRecord&) const = default;
};

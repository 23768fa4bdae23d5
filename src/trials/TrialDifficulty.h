// A trial level: its caption and, for the fixed levels, the AI's decision
// interval in seconds. The custom level has none; its interval comes from the
// player's custom tuning.
#pragma once

#include <optional>
#include <string_view>

struct TrialDifficulty {
    std::string_view name;
    std::optional<double> reaction;
};

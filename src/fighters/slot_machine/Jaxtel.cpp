#include "fighters/slot_machine/Jaxtel.h"

#include <algorithm>

bool Jaxtel::is_key(std::string_view key) {
    return std::find(KEYS.begin(), KEYS.end(), key) != KEYS.end();
}

bool Jaxtel::in_jackpot(int side) const {
    return (side == 0 || side == 1) && jackpot[static_cast<size_t>(side)] > 0.0;
}

void Jaxtel::_clear_sequence(int side) {
    if (side != 0 && side != 1) {
        return;
    }
    const size_t s = static_cast<size_t>(side);
    phase[s] = "idle";
    preview_tier[s] = NO_TIER;
    reels[s] = {};
    phase_left[s] = 0.0;
    phase_duration[s] = 0.0;
}

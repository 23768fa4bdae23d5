// Which black-flash or danger cue the player's fighter already shows, so the
// fighter's own melee prompt is not drawn twice. Empty means no cue.
#pragma once

#include <string>

struct DuelWarningCue {
    enum class Phase {
        NONE,
        FLASH_OFFER,  // the player may confirm a black flash now
        COUNTER,      // the player's black flash is ready for the next punch
        DANGER,       // a hit is about to land (the technique-duel view adds it)
    };

    Phase phase = Phase::NONE;
    std::string text;  // the caption that goes with a danger cue

    bool empty() const { return phase == Phase::NONE; }
};

// The slot-machine fighter's own figures in the battle record: how many
// jackpots it hit, how many in a row, and what it dealt while one ran.
#pragma once

struct JackpotStats {
    int jackpots = 0;
    int chain = 0;  // jackpots in a row
    int longest_chain = 0;
    double jackpot_damage = 0.0;
};

// A fight frozen for the recap: both sides' figures, the outcome, the side
// the viewer played, the real fighting time and the finishing hit. The duel
// record freezes into it; the meme brawl fills one of the same shape itself.
#pragma once

#include <array>
#include <optional>

#include "results/BattleLastHit.h"
#include "results/BattleSnapshotSide.h"

struct BattleSnapshot {
    std::array<BattleSnapshotSide, 2> sides;
    int winner = -1;        // 0, 1, or -1 when nobody won
    int player = 0;         // the side shown as the viewer's own
    double duration = 0.0;  // real fighting seconds, hitstop included, pauses excluded
    std::optional<BattleLastHit> last_hit;
};

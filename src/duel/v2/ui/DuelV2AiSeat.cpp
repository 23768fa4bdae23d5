/*
 * Passes the scene's ticks to the AI, casting first because the AI works on the concrete match
 * type.
 */
#include "duel/v2/ui/DuelV2AiSeat.h"

#include "duel/v2/DuelV2Match.h"

DuelV2AiSeat::DuelV2AiSeat(int side, uint64_t seed) : _ai(side, seed) {}

void DuelV2AiSeat::tick(DuelMatch& battle, double delta) {
    if (auto* duel = dynamic_cast<DuelV2Match*>(&battle)) {
        _ai.tick(*duel, delta);
    }
}

void DuelV2AiSeat::reset() {
    _ai.reset();
}

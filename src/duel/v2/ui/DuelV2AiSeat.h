// The technique duel's AI seated in the duel scene: it holds one DuelV2Ai and
// ticks it on the scene's match whenever that match is a technique duel (a
// trial included); any other match is left alone.
#pragma once

#include <cstdint>

#include "duel/ui/DuelSceneAi.h"
#include "duel/v2/DuelV2Ai.h"

class DuelV2AiSeat : public DuelSceneAi {
  public:
    explicit DuelV2AiSeat(int side, uint64_t seed = DuelV2Ai::DEFAULT_SEED);

    void tick(DuelMatch& battle, double delta) override;
    void reset() override;

    DuelV2Ai& ai() { return _ai; }
    const DuelV2Ai& ai() const { return _ai; }

  private:
    DuelV2Ai _ai;
};

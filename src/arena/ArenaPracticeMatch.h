// The practice variant of the ruins arena: the same fight with no AI and no
// end. Side 1 stands where it is unless the player's own attacks move it
// (its modules still tick, so passives and timers run), and a fighter that
// falls is brought back at full health in the same step with a notice, a
// three-core fighter once it has used up its cores. A health scale of 0 or
// less plays as 1, so neither side starts fallen.
#pragma once

#include <array>
#include <memory>

#include "arena/ArenaMatch.h"

class ArenaPracticeMatch : public ArenaMatch {
  public:
    static constexpr double REFILL_NOTICE_LIFE = 0.9;
    static constexpr const char* REFILL_NOTICE = "练习 · 生命恢复";

    ArenaPracticeMatch();
    explicit ArenaPracticeMatch(std::shared_ptr<const Definitions> definitions, Rng random = Rng(),
                                std::shared_ptr<const DuelV2Settings> settings = nullptr);

    void configure(const ArenaChoices& selection, const std::array<ArenaScales, 2>& tuning,
                   double decision_interval = DEFAULT_AI_DECISION_INTERVAL) override;
    // The arena reset with the AI switched off.
    void reset() override;

  protected:
    // Refills the fallen instead of ending; the match never ends.
    void _check_end() override;
};

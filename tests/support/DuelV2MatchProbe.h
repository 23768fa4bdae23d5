// A technique-duel match on small fixture fighters and class-default
// settings, with its protected steps opened up, so tests can set exact
// situations without depending on the shipped data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "duel/v2/DuelV2Match.h"
#include "support/FighterFixture.h"
#include "support/ProbeQueries.h"

class DuelV2MatchProbe : public DuelV2Match {
  public:
    static constexpr double STEP = DuelMatch::SUB_STEP;

    explicit DuelV2MatchProbe(const CombatantDefinition& side0 = FighterFixture::veyl(),
                              const CombatantDefinition& side1 = FighterFixture::morrak(),
                              DuelV2Settings match_settings = DuelV2Settings{}, uint64_t seed = 7)
        : DuelV2Match(Roster{std::make_shared<const CombatantDefinition>(side0),
                             std::make_shared<const CombatantDefinition>(side1)},
                      Rng(seed), std::make_shared<const DuelV2Settings>(std::move(match_settings))) {}

    using DuelV2Match::_check_end;
    using DuelV2Match::_contacts;
    using DuelV2Match::_tick_fighter;

    // The first fixed fighter's stand-in with its barrier, whose upkeep is
    // `upkeep` per second; `discount` replaces its clearveil discount.
    static CombatantDefinition veyl_with_barrier(double upkeep = 1.0, double discount = 0.0) {
        return FighterFixture::from(FighterFixture::veyl())
            .passive("clearveil_discount", discount)
            .barrier(upkeep)
            .build();
    }

    // Ends the match with `side` down: a second phase it rises into is knocked out too.
    void knock_out(int side) {
        for (int fall = 0; fall < 2 && !ended; ++fall) {
            fighters[side].health.apply_damage(fighters[side].health.max_hp);
            _check_end();
        }
    }

    // Ticks in frames until `done` holds (or `limit` seconds pass); answers the real time ticked.
    template <typename Done>
    double tick_until(Done done, double frame = STEP, double limit = 30.0) {
        return tick_match_until(*this, done, frame, limit);
    }

    std::vector<DuelEffect> effects_of(const std::string& kind) const {
        return records_of_kind(effects, kind);
    }
};

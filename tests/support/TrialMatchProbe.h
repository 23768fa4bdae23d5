// A trial match on the shipped fighters, with its protected steps opened up
// and every hit on a fighter noted as it was asked for, so trial tests can
// set exact situations and read what the trial rules sent to the damage rule.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/ProbeQueries.h"
#include "trials/TrialMatch.h"

class TrialMatchProbe : public TrialMatch {
  public:
    static constexpr double STEP = DuelMatch::SUB_STEP;

    struct Hit {
        int attacker = 0;
        std::string kind;
        double amount = 0.0;
        double knockback = 0.0;
        DamageExtras extra;
        double removed = 0.0;
    };

    explicit TrialMatchProbe(BossTrialSettings boss = BossTrialSettings{}, uint64_t seed = 11)
        : TrialMatch(default_roster(), Rng(seed), nullptr,
                     std::make_shared<const BossTrialSettings>(std::move(boss))) {}

    using TrialMatch::_check_end;
    using TrialMatch::_release_cast;
    using TrialMatch::_step;
    using TrialMatch::_tick_fighter;

    std::vector<Hit> hits;

    double damage(int index, const std::string& kind, double amount, double knockback = 0.0,
                  const DamageExtras& extra = {}) override {
        const double removed = TrialMatch::damage(index, kind, amount, knockback, extra);
        hits.push_back(Hit{index, kind, amount, knockback, extra, removed});
        return removed;
    }

    // Health set straight to a share of the maximum, past every rule.
    void set_health_share(int side, double share) {
        HealthComponent& health = fighters[side].health;
        health.current_hp = health.max_hp * share;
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
    int count_effects(const std::string& kind) const {
        int count = 0;
        for (const DuelEffect& effect : effects) {
            count += effect.kind == kind ? 1 : 0;
        }
        return count;
    }
};

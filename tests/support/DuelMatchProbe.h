// A base duel match on two small fixture fighters, with its protected steps
// opened up and its damage calls recorded, so match tests can set up exact
// situations and see what the rules asked of the damage rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "duel/DuelMatch.h"
#include "support/FighterFixture.h"
#include "support/ProbeQueries.h"

struct DamageCall {
    int index = 0;
    std::string kind;
    double amount = 0.0;
    double knockback = 0.0;
    DamageExtras extra;
    double removed = 0.0;  // what the hit took
};

class DuelMatchProbe : public DuelMatch {
  public:
    static constexpr double STEP = DuelMatch::SUB_STEP;

    explicit DuelMatchProbe(const CombatantDefinition& side0 = FighterFixture::veyl(),
                            const CombatantDefinition& side1 = FighterFixture::morrak(), uint64_t seed = 7)
        : DuelMatch(Roster{std::make_shared<const CombatantDefinition>(side0),
                           std::make_shared<const CombatantDefinition>(side1)},
                    Rng(seed)) {}

    using DuelMatch::_black_flash;
    using DuelMatch::_check_end;
    using DuelMatch::_contacts;
    using DuelMatch::_projectile;
    using DuelMatch::_record_punch_hit;
    using DuelMatch::_release_cast;
    using DuelMatch::_tick_fields;
    using DuelMatch::_tick_fighter;
    using DuelMatch::_tick_melee;
    using DuelMatch::_tick_projectiles;

    std::vector<DamageCall> damage_calls;
    int steps = 0;
    double stepped = 0.0;    // scaled time handed to the steps
    std::vector<int> fused;  // ids of the projectiles handed to on_fusion

    double damage(int index, const std::string& kind, double amount, double knockback = 0.0,
                  const DamageExtras& extra = {}) override {
        const size_t at = damage_calls.size();
        damage_calls.push_back(DamageCall{index, kind, amount, knockback, extra, 0.0});
        const double removed = DuelMatch::damage(index, kind, amount, knockback, extra);
        damage_calls[at].removed = removed;
        return removed;
    }

    void on_fusion(DuelProjectile& p) override { fused.push_back(p.id); }

    // Puts both fighters at rest on the given points.
    void place(Vec2 side0, Vec2 side1) {
        fighters[0].pos = side0;
        fighters[1].pos = side1;
        for (DuelFighter& f : fighters) {
            f.velocity = Vec2{};
        }
    }

    // Damage calls of one kind, in order.
    std::vector<DamageCall> damage_of(const std::string& kind) const {
        return records_of_kind(damage_calls, kind);
    }

    // Drops a side's fighter to 0 hit points and lets the match notice.
    void knock_out(int side) {
        fighters[side].health.apply_damage(fighters[side].health.max_hp);
        _check_end();
    }

    // Ticks in frames until `done` holds (or `limit` seconds pass); answers
    // the real time ticked.
    template <typename Done>
    double tick_until(Done done, double frame = STEP, double limit = 30.0) {
        return tick_match_until(*this, done, frame, limit);
    }

    // Effects of one kind, oldest first.
    std::vector<DuelEffect> effects_of(const std::string& kind) const {
        return records_of_kind(effects, kind);
    }

  protected:
    void _step(double dt) override {
        ++steps;
        stepped += dt;
        DuelMatch::_step(dt);
    }
};

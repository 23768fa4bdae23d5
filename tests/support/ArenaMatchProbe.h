// An arena match on the fixture roster with class-default settings, a fixed
// seed and its protected steps opened up; it can be built without some of
// its mechanics modules, to show what a module changes. Its ruins are the
// whole arena rectangle unless a test hands it an outline.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arena/ArenaMatch.h"
#include "support/ArenaFixture.h"
#include "support/ProbeQueries.h"

class ArenaMatchProbe : public ArenaMatch {
  public:
    static constexpr double STEP = DuelMatch::SUB_STEP;

    explicit ArenaMatchProbe(std::shared_ptr<const Definitions> table = ArenaFixture::table(),
                             uint64_t seed = 7, std::vector<FighterFamily> without = {},
                             RuinsBoundary boundary = RuinsBoundary::rectangle())
        : ArenaMatch(std::move(table), Rng(seed), std::make_shared<const DuelV2Settings>(),
                     std::make_shared<const RuinsBoundary>(std::move(boundary))),
          left_out(std::move(without)) {
        fix_seed(seed);
        reset();
    }

    using ArenaMatch::_check_end;
    using ArenaMatch::_constrain_ruins_fighter;
    using ArenaMatch::_contacts;
    using ArenaMatch::_end_domain;
    using ArenaMatch::_enforce_ruins_boundary;
    using ArenaMatch::_open_domain;
    using ArenaMatch::_release_cast;
    using ArenaMatch::_step;
    using ArenaMatch::_sync_states;
    using ArenaMatch::_tick_fighter;
    using ArenaMatch::_tick_quorvath;

    // The two roster fighters, with default scales.
    void pick(int side0, int side1, std::array<ArenaScales, 2> tuning = {}) {
        configure({side0, side1}, tuning);
    }

    template <typename Done>
    double tick_until(Done done, double frame = STEP, double limit = 30.0) {
        return tick_match_until(*this, done, frame, limit);
    }

    std::vector<DuelEffect> effects_of(const std::string& kind) const {
        return records_of_kind(effects, kind);
    }

    // Ends the match with `side` down.
    void knock_out(int side) {
        fighters[side].health.apply_damage(fighters[side].health.max_hp);
        _check_end();
    }

    std::vector<FighterFamily> left_out;

  protected:
    std::vector<FighterFamily> _arena_families() const override {
        std::vector<FighterFamily> families = ArenaMatch::_arena_families();
        std::erase_if(families, [&](FighterFamily family) {
            return std::find(left_out.begin(), left_out.end(), family) != left_out.end();
        });
        return families;
    }
};

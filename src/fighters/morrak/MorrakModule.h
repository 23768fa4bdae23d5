// The second fixed fighter's module: what its dismantle, cleave, world slash
// and fire arrow do when their wind-up ends. Under its domain's sure hit the
// dismantle strikes at once and the cleave cannot miss. Its hits carry the
// technique's own amount; the damage rules give the final number.
#pragma once

#include <memory>
#include <string>

#include "fighters/FighterModule.h"

class MorrakModule : public FighterModule {
  public:
    // Life and radius of the cut shown on a dismantle or cleave that strikes.
    static constexpr double CUT_LIFE = 0.35;
    static constexpr double CUT_RADIUS = 150.0;
    static constexpr double WORLD_CUT_LIFE = 0.85;
    // A cleave reaches an enemy no further than this off its aimed line (cosine of 60 degrees).
    static constexpr double CLEAVE_MIN_ALIGNMENT = 0.5;

    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<MorrakModule>(*this); }
    FighterFamily family() const override { return FighterFamily::morrak; }

    bool release(DuelV2Match& match, int side, const std::string& key) override;

  private:
    static void _release_dismantle(DuelV2Match& match, int side);
    // The AI's pause after a dismantle thrown without its sure hit, on the
    // harder difficulties; shortened by the dismantle's timing tuning.
    static void _take_slash_recovery(DuelV2Match& match, int side);
    static void _release_cleave(DuelV2Match& match, int side);
    static void _release_world(DuelV2Match& match, int side);
};

// The name the second fixed fighter's technique module had.
using MorrakCharacter = MorrakModule;

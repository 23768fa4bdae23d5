// The first fixed fighter's module: what its blue, red, super and aimed
// purples make when their wind-up ends. A chant that ran to its end
// strengthens the blue and the red it releases.
#pragma once

#include <memory>
#include <string>

#include "core/Vec2.h"
#include "fighters/FighterModule.h"

class DuelFighter;
struct DuelProjectile;

class VeylModule : public FighterModule {
  public:
    // Life and radius of the flash shown as a blue orb leaves the hand.
    static constexpr double RELEASE_LIFE = 0.3;
    static constexpr double RELEASE_RADIUS = 90.0;
    // How long an aimed purple's burst is shown.
    static constexpr double BURST_LIFE = 0.65;
    // A purple with no more life than this has run out, as the flight itself counts it.
    static constexpr double LIFE_EPSILON = 1e-9;

    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<VeylModule>(*this); }
    FighterFamily family() const override { return FighterFamily::veyl; }

    bool release(DuelV2Match& match, int side, const std::string& key) override;

    // Fires the aimed purple of `key`. A chanted purple let go early flies
    // with the instant purple's numbers.
    static DuelProjectile* launch_purple(DuelV2Match& match, int side, const std::string& key);
    // Each step of an aimed purple's flight: it bursts where its last move
    // (from `previous`) first met the enemy, the summon or a target the match
    // adds, or where it stands once it reached its endpoint or ran out of
    // life. Answers whether it burst.
    static bool purple_contact(DuelV2Match& match, DuelProjectile& purple, Vec2 previous);
    // Whether the fighter's chant of this key ran to its end.
    static bool empowered(const DuelFighter& fighter, const std::string& key);

  private:
    static void _release_blue(DuelV2Match& match, int side, double power, double range);
    static void _burst_purple(DuelV2Match& match, const DuelProjectile& purple, Vec2 center);
};

// The name the first fixed fighter's technique module had.
using VeylCharacter = VeylModule;

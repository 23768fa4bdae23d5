// One AI decision for a specialist fighter, made when the arena's AI reaches
// its turn: it keeps the fighter at its distance (the speech fighter far, the
// rest close), takes a simple domain or a black flash when it can, then casts
// the first of its fighter's candidate keys, in that fighter's order, whose
// technique reaches the enemy and whose cast the match accepts; failing
// that, it punches when its basic attack reaches or dashes in from afar.
#pragma once

#include <string>
#include <vector>

class AiCombatBrain;
class ArenaAdepts;
class DuelV2Match;

class AdeptAi {
  public:
    static constexpr double SPEAKER_DISTANCE = 500.0;
    static constexpr double SPEAKER_TOO_CLOSE = 330.0;
    static constexpr double CLOSE_DISTANCE = 230.0;
    static constexpr double STRAFE = 0.2;
    // A technique reaches the enemy within its cast range and this much.
    static constexpr double REACH_SLACK = 80.0;
    static constexpr double PUNCH_DISTANCE = 300.0;
    static constexpr double DASH_DISTANCE = 700.0;
    // A black flash is taken while energy is below this share.
    static constexpr double FLASH_ENERGY_SHARE = 0.25;

    // Answers whether it decided (always, for a fighter of the module).
    static bool decide(ArenaAdepts& h, DuelV2Match& match, int side, AiCombatBrain& brain);
    // The side's candidate keys in the order they are tried; may set the chain mode on the way.
    static std::vector<std::string> candidates(ArenaAdepts& h, const DuelV2Match& match, int side);
};

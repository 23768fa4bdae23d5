// The prequel companion fighter's sub-module, reached through the specialists
// module that owns it: the guardian that starts attached to the fighter,
// absorbing the hits it takes, now and then blocking part of one or adding a
// bonus claw to a punch; sending it out to follow as a unit and calling it
// back; the beam it strengthens and speeds up while attached; and the one
// speech technique copied from the speech fighter before the match. It acts
// only for the prequel companion fighter.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.h"
#include "data/DuelTechniqueData.h"
#include "fighters/adepts/AdeptKeys.h"

class ArenaAdepts;
class CombatantDefinition;
class DuelMatch;
class DuelV2Match;

class LiorenPrequel {
  public:
    static constexpr std::span<const std::string_view> SPEECH{AdeptKeys::SPEECH};
    // The copied speech's caption begins with this.
    static constexpr std::string_view COPY_PREFIX = "复制·";
    // The guardian sent out appears here beside its fighter, this wide.
    static constexpr Vec2 FOLLOW_OFFSET{130.0, 100.0};
    static constexpr double UNIT_RADIUS = 65.0;
    // Once the guardian is gone the beam is this much narrower.
    static constexpr double SOLO_WIDTH = 0.7;

    // The speech fighter's definition, whose speech techniques and lock
    // numbers the copy takes; null when the match has none.
    static const CombatantDefinition* speaker(const DuelMatch& match);

    // At every reset, for each side the prequel fighter holds: the guardian
    // attached with its full health and the chosen speech copied.
    void setup(DuelV2Match& match, ArenaAdepts& specialists, int side);
    // What a hit on the victim takes in all, guardian and health; nothing
    // when the guardian is not attached and the hit goes to health as usual.
    std::optional<double> receive(DuelV2Match& match, ArenaAdepts& specialists, int victim, double amount);
    // The side's copied speech key: its copy's id, else the first speech key.
    std::string_view speech_key(int side) const;
    // Whether the guardian stands beside the side's fighter: guarding, with health left.
    bool attached(int side) const;
    // The fighter's four keys in button order.
    std::vector<std::string> keys(int side) const;

    // The specialists module's calls for this fighter: its permission, cast
    // bookkeeping, release of its own keys (not the copied speech), the hits
    // it dealt, and the guardian's health taken back from its unit each step.
    bool permitted(const ArenaAdepts& specialists, int side, std::string_view key) const;
    void on_cast(DuelV2Match& match, ArenaAdepts& specialists, int side, std::string_view key);
    void release(DuelV2Match& match, ArenaAdepts& specialists, int side, std::string_view key);
    void on_hit(DuelV2Match& match, ArenaAdepts& specialists, int side, std::string_view kind);
    void sync(const ArenaAdepts& specialists, int side);

    // The copied speech technique of each side; none until set up.
    std::array<std::optional<DuelTechniqueData>, 2> speech;
    // The guardian of each side: beside the fighter (rather than following as a unit), and its health.
    std::array<bool, 2> guarding{true, true};
    std::array<double, 2> hp{0.0, 0.0};
    std::array<double, 2> max_hp{0.0, 0.0};
    std::array<double, 2> bonus_wait{0.0, 0.0};  // seconds before the guardian's bonus claw may strike again

  private:
    void _follow(DuelV2Match& match, ArenaAdepts& specialists, int side);
    void _guard(DuelV2Match& match, ArenaAdepts& specialists, int side);
    void _beam(DuelV2Match& match, ArenaAdepts& specialists, int side);
};

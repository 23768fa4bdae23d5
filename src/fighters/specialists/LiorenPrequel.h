// The prequel companion fighter's sub-module, reached through the specialists
// module that owns it: its copied speech technique per side and the guardian
// that stands between it and the hits it takes. It acts only for the prequel
// companion fighter.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/DuelTechniqueData.h"
#include "fighters/specialists/SpecialistKeys.h"

class ArenaSpecialists;
class DuelV2Match;

class LiorenPrequel {
  public:
    static constexpr std::span<const std::string_view> SPEECH{SpecialistKeys::SPEECH};

    // At every reset, for each side the prequel fighter holds.
    void setup(DuelV2Match& match, ArenaSpecialists& specialists, int side);
    // How much of a hit on the victim reaches its health while the guardian
    // stands between them; nothing when it does not.
    std::optional<double> receive(DuelV2Match& match, ArenaSpecialists& specialists, int victim,
                                  double amount);
    // The side's copied speech key: its copy's id, else the first speech key.
    std::string_view speech_key(int side) const;
    // Whether the guardian stands beside the side's fighter: guarding, with health left.
    bool attached(int side) const;

    // The specialists module's calls for this fighter: its permission, cast
    // bookkeeping, release of its own keys (not the copied speech), the hits
    // it dealt, and the guardian's health taken back from its unit each step.
    bool permitted(const ArenaSpecialists& specialists, int side, std::string_view key) const;
    void on_cast(DuelV2Match& match, ArenaSpecialists& specialists, int side, std::string_view key);
    void release(DuelV2Match& match, ArenaSpecialists& specialists, int side, std::string_view key);
    void on_hit(DuelV2Match& match, ArenaSpecialists& specialists, int side, std::string_view kind);
    void sync(const ArenaSpecialists& specialists, int side);

    // The copied speech technique of each side; none until set up.
    std::array<std::optional<DuelTechniqueData>, 2> speech;
    // The guardian of each side: beside the fighter (rather than following as a unit), and its health.
    std::array<bool, 2> guarding{true, true};
    std::array<double, 2> hp{0.0, 0.0};
    std::array<double, 2> bonus_wait{0.0, 0.0};  // seconds before the guardian's bonus claw may strike again
};

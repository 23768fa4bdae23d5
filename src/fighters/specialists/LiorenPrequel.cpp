/*
 * Reports which speech a side has copied and whether its guardian stands beside it, reading both
 * from the per-side arrays. A side other than 0 or 1 gets the fallback answer instead of an
 * out-of-range read.
 */
#include "fighters/specialists/LiorenPrequel.h"

void LiorenPrequel::setup(DuelV2Match& /*match*/, ArenaSpecialists& /*specialists*/, int /*side*/) {}

std::optional<double> LiorenPrequel::receive(DuelV2Match& /*match*/, ArenaSpecialists& /*specialists*/,
                                             int /*victim*/, double /*amount*/) {
    return std::nullopt;
}

// With nothing copied this gives "speech_stop". Otherwise the view refers to the stored
// technique's id, so copy it, as `ArenaSpecialists::keys` does, before that entry changes.
std::string_view LiorenPrequel::speech_key(int side) const {
    if ((side == 0 || side == 1) && speech[static_cast<size_t>(side)]) {
        return speech[static_cast<size_t>(side)]->id;
    }
    return SPEECH.front();
}

bool LiorenPrequel::attached(int side) const {
    // `guarding` starts true but `hp` starts at 0, so a guardian does not count as attached until
    // it is given health.
    return (side == 0 || side == 1) && guarding[static_cast<size_t>(side)] &&
           hp[static_cast<size_t>(side)] > 0.0;
}

bool LiorenPrequel::permitted(const ArenaSpecialists& /*specialists*/, int /*side*/,
                              std::string_view /*key*/) const {
    return true;
}

void LiorenPrequel::on_cast(DuelV2Match& /*match*/, ArenaSpecialists& /*specialists*/, int /*side*/,
                            std::string_view /*key*/) {}

void LiorenPrequel::release(DuelV2Match& /*match*/, ArenaSpecialists& /*specialists*/, int /*side*/,
                            std::string_view /*key*/) {}

void LiorenPrequel::on_hit(DuelV2Match& /*match*/, ArenaSpecialists& /*specialists*/, int /*side*/,
                           std::string_view /*kind*/) {}

void LiorenPrequel::sync(const ArenaSpecialists& /*specialists*/, int /*side*/) {}

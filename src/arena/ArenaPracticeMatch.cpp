/*
 * Keeps the arena's AI off and replaces its end check with a refill, so nothing here sets `ended`.
 * `configure` adjusts a copy of the scales and passes it to the arena, whose closing reset lands
 * in the override here and switches the AI off again.
 */
#include "arena/ArenaPracticeMatch.h"

#include <utility>

#include "fighters/FighterRoster.h"
#include "fighters/adepts/ArenaAdepts.h"

ArenaPracticeMatch::ArenaPracticeMatch() : ArenaMatch() {
    ai_enabled = false;  // the base constructor's reset was the arena's own
}

ArenaPracticeMatch::ArenaPracticeMatch(std::shared_ptr<const Definitions> definitions, Rng random,
                                       std::shared_ptr<const DuelV2Settings> settings)
    : ArenaMatch(std::move(definitions), random, std::move(settings)) {
    ai_enabled = false;
}

void ArenaPracticeMatch::configure(const ArenaChoices& selection, const std::array<ArenaScales, 2>& tuning,
                                   double decision_interval) {
    std::array<ArenaScales, 2> practice = tuning;
    for (ArenaScales& side : practice) {
        // A missing scale reads as 1 and stays missing; 0 becomes 1, while 0.2 is kept.
        if (side.health.value_or(1.0) <= 0.0) {
            side.health = 1.0;
        }
    }
    ArenaMatch::configure(selection, practice, decision_interval);
}

void ArenaPracticeMatch::reset() {
    ArenaMatch::reset();
    ai_enabled = false;
}

void ArenaPracticeMatch::_check_end() {
    if (ended) {
        return;
    }
    ArenaAdepts* specialist = specialists();
    for (int side = 0; side < 2; ++side) {
        DuelFighter& f = fighters[static_cast<size_t>(side)];
        // With no maximum health a refill would leave the fighter fallen and repeat the notice at
        // every check.
        if (f.alive() || f.health.max_hp <= 0.0) {
            continue;
        }
        if (specialist && specialist->revive_core(*this, side)) {
            continue;  // a spare core carries it on
        }
        if (specialist && identity(side) == FighterRoster::BRUML_ID) {
            // The cores come back along with the health, so the next fall can spend them again.
            specialist->cores[static_cast<size_t>(side)].fill(true);
            specialist->form[static_cast<size_t>(side)] = 0;
        }
        f.health.current_hp = f.health.max_hp;  // a refill, not a heal: nothing is recorded
        fx("notice", f.pos, side, REFILL_NOTICE_LIFE, REFILL_NOTICE, 0.0);
    }
}

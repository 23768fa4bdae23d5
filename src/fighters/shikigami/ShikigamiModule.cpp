#include "fighters/shikigami/ShikigamiModule.h"

#include <algorithm>

ShikigamiModule::ShikigamiModule() {
    for (Selection& choice : selected) {
        for (int slot = 0; slot < ShikigamiKeys::SLOTS; ++slot) {
            choice[static_cast<size_t>(slot)] =
                std::string(ShikigamiKeys::PAIRS[static_cast<size_t>(slot)][0]);
        }
    }
}

bool ShikigamiModule::is_key(std::string_view key) {
    return std::find(KEYS.begin(), KEYS.end(), key) != KEYS.end();
}

std::vector<ArenaUnit*> ShikigamiModule::targets(DuelV2Match& /*match*/, int side) {
    std::vector<ArenaUnit*> units;
    const auto add = [&](ArenaUnit& unit) {
        if (unit.owner != side && unit.alive()) {
            units.push_back(&unit);
        }
    };
    for (ShikigamiDog& dog : dogs) {
        add(dog);
    }
    for (RitualUnit& unit : rituals) {
        add(unit);
    }
    return units;
}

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

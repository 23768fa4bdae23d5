// TESSARIL: starts the game. Until the screens exist it runs headless: it
// loads the duel's data and says what it found.
#include <cstdio>
#include <string>

#include "data/DataLoader.h"
#include "duel/v2/DuelV2Settings.h"

namespace {

int report_fighter(const char* path) {
    LoadStatus status;
    const CombatantDefinition def = DataLoader::definition_or_default(path, &status);
    std::printf("%-20s %s  %s (%s): %zu techniques, %.0f HP, %.0f energy\n", path,
                status.ok() ? "ok  " : "FAIL", def.display_name.c_str(), def.id.c_str(),
                def.techniques.size(), def.max_health, def.max_energy);
    if (!status.ok()) {
        std::printf("%s\n", status.describe().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main() {
    std::printf("TESSARIL (data from %s)\n", DataLoader::root_dir().c_str());
    int failures = 0;
    for (const char* path : {"data/duel/veyl", "data/duel/morrak", "data/duel/quorvath"}) {
        failures += report_fighter(path);
    }
    DuelV2Settings settings;
    const LoadStatus status = settings.load();
    std::printf("%-20s %s\n", std::string(DuelV2Settings::RESOURCE_PATH).c_str(), status.ok() ? "ok" : "FAIL");
    if (!status.ok()) {
        std::printf("%s\n", status.describe().c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

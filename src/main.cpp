// TESSARIL: starts the game. Until the screens exist it runs headless: it
// loads the duel's data and says what it found, then lets the two built-in
// AIs fight one seeded technique duel and prints its outcome and a recap of
// the frozen battle record. The seed is fixed, so every run prints the same.
// On a bad data file it names the file and field and does not start at all.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "arena/RuinsBoundary.h"
#include "data/DataCheck.h"
#include "data/DataLoader.h"
#include "duel/v2/DuelV2Ai.h"
#include "duel/v2/DuelV2Match.h"
#include "duel/v2/DuelV2Settings.h"
#include "fighters/FighterRequirements.h"
#include "fighters/RosterEntry.h"
#include "results/BattleSnapshot.h"
#include "training/TrainingCatalog.h"
#include "training/TrainingEnemyIds.h"

namespace {

// Loads one fighter's file against its rules' needs and prints what it found.
LoadStatus report_fighter(const RosterEntry& entry) {
    CombatantDefinition def;
    LoadStatus status = FighterRequirements::load(entry, def);
    std::printf("%-20s %s  %s (%s): %zu techniques, %.0f HP, %.0f energy\n",
                std::string(entry.data_path).c_str(), status.clean() ? "ok  " : "FAIL",
                def.display_name.c_str(), def.id.c_str(), def.techniques.size(), def.max_health,
                def.max_energy);
    return status;
}

// Loads one training enemy's file with its shape checks and prints what it found.
LoadStatus report_enemy(std::string_view id) {
    CombatantDefinition def;
    LoadStatus status = TrainingCatalog::load_enemy(id, def);
    std::printf("%-20s %s  %s (%s): %zu techniques, %.0f HP\n", TrainingCatalog::enemy_path(id).c_str(),
                status.clean() ? "ok  " : "FAIL", def.display_name.c_str(), def.id.c_str(),
                def.techniques.size(), def.max_health);
    return status;
}

constexpr uint64_t SHOWCASE_SEED = 20240611;
constexpr double SHOWCASE_FRAME = 1.0 / 60.0;
constexpr double SHOWCASE_CAP_SECONDS = 600.0;
constexpr size_t TOP_SKILLS = 3;

// The side's rows that did damage, most damage first (ties by row key, so the order never varies).
std::vector<BattleSkillRow> top_skills(const BattleSnapshotSide& side) {
    std::vector<BattleSkillRow> rows;
    for (const auto& entry : side.skills) {
        if (entry.second.damage > 0.0) {
            rows.push_back(entry.second);
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BattleSkillRow& a, const BattleSkillRow& b) { return a.damage > b.damage; });
    rows.resize(std::min(rows.size(), TOP_SKILLS));
    return rows;
}

void print_side(int index, const BattleSnapshotSide& side) {
    int hits = 0;
    for (const auto& entry : side.skills) {
        hits += entry.second.hits;
    }
    std::printf("  side %d %s (%s): %.0f / %.0f HP, dealt %.0f, taken %.0f, %d hits, %d black flashes\n",
                index, side.name.c_str(), side.id.c_str(), side.hp, side.max_hp, side.damage, side.taken,
                hits, side.black_flashes);
    for (const BattleSkillRow& row : top_skills(side)) {
        const std::string& caption = row.name.empty() ? row.id : row.name;
        std::printf("    %-16s %7.0f damage  %3d hits  %3d casts\n", caption.c_str(), row.damage, row.hits,
                    row.casts);
    }
}

// One AI-vs-AI duel on the shipped data, run headless to its end (or the cap).
void showcase_duel() {
    DuelV2Match match(DuelMatch::default_roster(), Rng(SHOWCASE_SEED));
    DuelV2Ai veyl_ai(0, SHOWCASE_SEED + 1);
    DuelV2Ai ai(1, SHOWCASE_SEED + 2);
    match.start();
    while (!match.ended && match.active_elapsed < SHOWCASE_CAP_SECONDS) {
        veyl_ai.tick(match, SHOWCASE_FRAME);
        ai.tick(match, SHOWCASE_FRAME);
        match.tick(SHOWCASE_FRAME);
    }
    // A duel stopped at the cap has not frozen its record by itself.
    match.record.freeze(match);
    const BattleSnapshot& recap = *match.record.snapshot();
    std::printf("AI duel (seed %llu): ", static_cast<unsigned long long>(SHOWCASE_SEED));
    if (!match.ended) {
        std::printf("unfinished after %.1f s\n", recap.duration);
    } else if (recap.winner < 0) {
        std::printf("draw after %.1f s\n", recap.duration);
    } else {
        std::printf("%s wins after %.1f s\n", recap.sides[recap.winner].name.c_str(), recap.duration);
    }
    for (int side = 0; side < 2; ++side) {
        print_side(side, recap.sides[side]);
    }
}

}  // namespace

int main() {
    std::printf("TESSARIL (data from %s)\n", DataLoader::root_dir().c_str());
    DataCheck check;
    for (const RosterEntry* entry : FighterRequirements::checked_fighters()) {
        check.add(report_fighter(*entry));
    }
    for (std::string_view id : TrainingEnemyIds::CURSES) {
        check.add(report_enemy(id));
    }
    DuelV2Settings settings;
    const LoadStatus status = settings.load();
    std::printf("%-20s %s\n", std::string(DuelV2Settings::RESOURCE_PATH).c_str(),
                status.clean() ? "ok" : "FAIL");
    check.add(status);
    LoadStatus ruins;
    RuinsBoundary::load(RuinsBoundary::RESOURCE, &ruins);
    std::printf("%-20s %s\n", std::string(RuinsBoundary::RESOURCE).c_str(), ruins.clean() ? "ok" : "FAIL");
    check.add(ruins);
    if (!check.ready()) {
        std::printf("%s%s\n", check.report().c_str(), check.notice().c_str());
        return 1;
    }
    showcase_duel();
    return 0;
}

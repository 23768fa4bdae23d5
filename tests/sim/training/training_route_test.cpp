// A whole training run played headless: every battle of the route is a fresh
// training match against the node's enemy, fought by a scripted pilot; the
// run saves after every step, and what is on disk reads back as the run.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "sim/training/TrainingPilot.h"
#include "support/TempFolder.h"
#include "training/TrainingRun.h"

namespace {

// No battle of the route lasts this long (s of real time).
constexpr double BATTLE_LIMIT = 300.0;

struct Battle {
    bool ended = false;
    bool won = false;
    double health = 0.0;
};

Battle fight(const TrainingRun& run, uint64_t seed) {
    TrainingMatch match;
    match.fix_seed(seed);
    EXPECT_TRUE(match.configure_training(run.player_choice, run.current_encounter(), run.health_ratio));
    match.start();
    TrainingPilot pilot;
    for (double t = 0.0; !match.ended && t < BATTLE_LIMIT; t += TrainingPilot::FRAME) {
        pilot.frame(match);
    }
    return Battle{match.ended, match.ended && match.winner == TrainingMatch::PLAYER,
                  match.fighters[TrainingMatch::PLAYER].health.ratio()};
}

void expect_saved(const TrainingRun& run, const std::string& step) {
    TrainingRun loaded(run.save_path());
    loaded.load_run();
    EXPECT_EQ(loaded.save_text(), run.save_text()) << step;
}

struct Played {
    TrainingStatus status = TrainingStatus::fresh;
    bool cleared = false;
};

// Takes the supply at the second node of each floor and the plain fight everywhere else.
Played play(int choice, uint64_t seed) {
    TempFolder dir;
    TrainingRun run(dir.path() / "training_run.json");
    run.start(choice);
    expect_saved(run, "start");
    Played played;
    uint64_t battle = 0;
    while (run.status == TrainingStatus::active || run.status == TrainingStatus::cleared) {
        const std::string at =
            "floor " + std::to_string(run.floor_index) + " node " + std::to_string(run.node_index);
        if (run.node_index == 1) {
            run.choose(1);
            expect_saved(run, at + " choose");
        }
        if (run.current_encounter().is_battle()) {
            const Battle result = fight(run, seed * 1000 + battle++);
            EXPECT_TRUE(result.ended) << at << ": a battle that never ends";
            run.resolve_battle(result.won, result.health);
        } else {
            run.recover();
        }
        expect_saved(run, at);
        played.cleared = played.cleared || run.cleared;
    }
    played.status = run.status;
    return played;
}

TEST(TrainingRouteTest, EveryCompanionPlaysTheRouteToItsEndSavingEveryStep) {
    for (const int choice : TrainingRun::PLAYER_CHOICES) {
        const Played played = play(choice, 1);
        EXPECT_TRUE(played.status == TrainingStatus::failed || played.status == TrainingStatus::complete)
            << "companion " << choice;
        if (choice == 0) {
            // The route is winnable: this seed passes all three floors and meets the hidden fight.
            EXPECT_TRUE(played.cleared);
            EXPECT_EQ(played.status, TrainingStatus::complete);
        }
    }
}

}  // namespace

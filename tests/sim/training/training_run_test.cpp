// The training run: its route of three floors, rests, supplies and battle
// results, and its save file, which must come back as it was written, fall
// back to defaults on anything it cannot trust and never be left broken by a
// save that fails part-way.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/AtomicFile.h"
#include "support/TempFolder.h"
#include "training/TrainingRun.h"

namespace {

// GoogleTest builds a new fixture for each test, so a test starts with its own folder and no save
// file. Runs made inside one test share the same path, which is how a second run can read back
// what the first one saved.
class TrainingRunTest : public ::testing::Test {
  protected:
    // The hook is static state of AtomicFile and would outlive the test that set it. Clearing it
    // here also covers a test that an ASSERT ends early; otherwise saves in later tests would keep
    // failing.
    void TearDown() override { AtomicFile::set_fault_hook({}); }

    std::filesystem::path file() const { return dir.path() / "training_run.json"; }
    // Gives a new run in memory on the shared path. What is on disk enters it through a separate
    // load_run() call.
    TrainingRun fresh_run() const { return TrainingRun(file()); }

    // Wins every battle and takes every rest until the run reaches `floor`, `node`.
    static void walk_to(TrainingRun& run, int floor, int node) {
        // The status check ends the walk once the run is cleared or over. Without it, a target the
        // run has already passed would keep the loop going for good, as a complete run takes no
        // more results and stops moving.
        while (run.status == TrainingStatus::active && (run.floor_index != floor || run.node_index != node)) {
            if (run.current_encounter().is_battle()) {
                // The result replaces the carried health, so wins do not wear the run down. The
                // walk makes no choices of its own: from branch 0 it takes the first option of a
                // node, which means the plain fights and never a supply.
                run.resolve_battle(true, 0.9);
            } else {
                run.recover();
            }
        }
    }

    TempFolder dir;
};

TrainingNode battle(const char* enemy, TrainingTier tier, int floor, int node) {
    return TrainingNode{TrainingNodeKind::battle, enemy, tier, floor, node};
}

// Rests and supplies have no enemy and carry the normal tier. Node equality compares these fields
// too, so the expected value must fill them the same way.
TrainingNode stop(TrainingNodeKind kind, int floor, int node) {
    return TrainingNode{kind, "", TrainingTier::normal, floor, node};
}

}  // namespace

TEST_F(TrainingRunTest, EveryFloorOffersItsFightsRestsAndBoss) {
    TrainingRun run = fresh_run();
    ASSERT_TRUE(run.start(3));
    using K = TrainingNodeKind;
    using T = TrainingTier;
    // Indexed by floor. The second and third floors share their normal enemy, so only the floor
    // number and the boss tell their tables apart.
    const char* normals[] = {"gorlith", "mulrow", "mulrow"};
    const char* bosses[] = {"verdis", "vesk", "tormac"};
    for (int floor = 0; floor < 3; ++floor) {
        // Writing the index directly stands in for climbing. options(node) takes its node as an
        // argument, so the run can stay on node 0 while the whole floor is read.
        run.floor_index = floor;
        const char* e = normals[floor];
        // The outer index is the node and the inner one is the branch that choose() takes, so the
        // order inside a node matters: branch 1 is the supply at node 1 and the elite fight at
        // nodes 2 and 4. Saved routes store these branch numbers, so swapping two options would
        // change what an old save means.
        const std::vector<std::vector<TrainingNode>> expected{
            {battle(e, T::normal, floor, 0)},
            {battle(e, T::normal, floor, 1), stop(K::supply, floor, 1)},
            {battle(e, T::normal, floor, 2), battle(e, T::elite, floor, 2)},
            {stop(K::rest, floor, 3)},
            {battle(e, T::normal, floor, 4), battle(e, T::elite, floor, 4)},
            {stop(K::rest, floor, 5)},
            {battle(bosses[floor], T::boss, floor, 6)},
        };
        for (int node = 0; node < 7; ++node) {
            EXPECT_EQ(run.options(node), expected[node]) << "floor " << floor << " node " << node;
        }
    }
}

TEST_F(TrainingRunTest, AStartedRunStandsOnItsFirstFight) {
    TrainingRun run = fresh_run();
    ASSERT_TRUE(run.start(3));
    EXPECT_EQ(run.player_choice, 3);
    EXPECT_EQ(run.status, TrainingStatus::active);
    EXPECT_EQ(run.options(), std::vector<TrainingNode>{battle("gorlith", TrainingTier::normal, 0, 0)});
    EXPECT_EQ(run.current_encounter(), battle("gorlith", TrainingTier::normal, 0, 0));
}

TEST_F(TrainingRunTest, OnlyTheFourCompanionsStartARun) {
    // The 2 lies between accepted choices, so a plain range check would not be enough. This loop
    // has to run before the accepted choices below, because a successful start writes the file
    // whose absence is checked here.
    for (int choice : {-1, 2, 5, 15}) {
        TrainingRun run = fresh_run();
        EXPECT_FALSE(run.start(choice)) << choice;
        EXPECT_EQ(run.status, TrainingStatus::fresh);
        EXPECT_FALSE(std::filesystem::exists(file()));
    }
    for (int choice : {0, 1, 3, 4}) {
        // All four starts use the same path, so from the second one on a save of another companion
        // is already there. That must not stop a start.
        EXPECT_TRUE(fresh_run().start(choice)) << choice;
    }
}

TEST_F(TrainingRunTest, WinningTheLastNodeOfAFloorClimbsAndTheThirdClears) {
    TrainingRun run = fresh_run();
    run.start(0);
    walk_to(run, 0, 6);
    run.resolve_battle(true, 0.5);
    EXPECT_EQ(run.floor_index, 1);
    EXPECT_EQ(run.node_index, 0);
    EXPECT_EQ(run.status, TrainingStatus::active);

    walk_to(run, 2, 6);
    run.resolve_battle(true, 0.5);
    EXPECT_EQ(run.floor_index, 2);
    // The floor stays at 2 and the node moves to 7, one past the boss at node 6. That extra
    // position is where the hidden fight stands.
    EXPECT_EQ(run.node_index, 7);
    EXPECT_TRUE(run.cleared);
    EXPECT_EQ(run.status, TrainingStatus::cleared);
    EXPECT_EQ(run.options(), std::vector<TrainingNode>{battle("morrak", TrainingTier::hidden, 2, 7)});
    // The route gains one entry per finished node and is not emptied on a climb: 3 floors of 7
    // nodes give 21.
    EXPECT_EQ(run.route.size(), 21u);
}

TEST_F(TrainingRunTest, TheHiddenFightCompletesTheRunWonOrLost) {
    for (bool won : {true, false}) {
        TrainingRun run = fresh_run();
        run.start(1);
        walk_to(run, 2, 6);
        run.resolve_battle(true, 0.5);
        ASSERT_EQ(run.status, TrainingStatus::cleared);
        // A loss ends an active run as failed, but from the cleared state both results lead to
        // complete, and the cleared flag stays set.
        run.resolve_battle(won, 0.3);
        EXPECT_EQ(run.status, TrainingStatus::complete) << won;
        EXPECT_TRUE(run.cleared);
        EXPECT_TRUE(run.hidden_finished);
        // A finished run takes no more results.
        run.resolve_battle(true, 1.0);
        EXPECT_EQ(run.status, TrainingStatus::complete);
    }
}

TEST_F(TrainingRunTest, FinishEndsOnlyAClearedRun) {
    TrainingRun run = fresh_run();
    run.start(0);
    // On an active run this call must change nothing, so the walk below can still go on to the
    // boss.
    run.finish();
    EXPECT_EQ(run.status, TrainingStatus::active);
    walk_to(run, 2, 6);
    run.resolve_battle(true, 0.5);
    run.finish();
    EXPECT_EQ(run.status, TrainingStatus::complete);
    // This flag tells the two ways to complete apart: finish() skips the hidden fight and leaves
    // it false, while playing that fight sets it.
    EXPECT_FALSE(run.hidden_finished);
}

TEST_F(TrainingRunTest, BattleResultsCarryHealthOrFailTheRun) {
    // A winner's health is held between 0.001 and 1.0. A win reported with 0.0 or -3.0 still
    // carries 0.001, so the next fight never starts at zero, and 1.7 is cut to 1.0.
    struct Case {
        double remaining;
        double carried;
    };
    for (const Case& c : {Case{0.0, 0.001}, Case{-3.0, 0.001}, Case{0.42, 0.42}, Case{1.7, 1.0}}) {
        TrainingRun run = fresh_run();
        run.start(0);
        run.resolve_battle(true, c.remaining);
        EXPECT_DOUBLE_EQ(run.health_ratio, c.carried) << c.remaining;
        EXPECT_EQ(run.node_index, 1);
        EXPECT_EQ(run.route, std::vector<int>{0});
    }
    TrainingRun run = fresh_run();
    run.start(0);
    run.resolve_battle(false, 0.5);
    EXPECT_EQ(run.status, TrainingStatus::failed);
    EXPECT_EQ(run.node_index, 0);
    // The 0.5 reported with the loss is dropped; health stays at the 1.0 the run started with.
    EXPECT_DOUBLE_EQ(run.health_ratio, 1.0);
    // A failed run takes no more results and no rests.
    run.resolve_battle(true, 0.5);
    run.recover();
    EXPECT_EQ(run.status, TrainingStatus::failed);
    EXPECT_EQ(run.node_index, 0);
}

TEST_F(TrainingRunTest, RestsAndSuppliesHealAndMoveOn) {
    // A rest adds 0.35 and a supply 0.2, capped at 1.0. So 0.3 rests to 0.65 and 0.5 is supplied
    // to 0.7, while 0.8 + 0.35 and 0.9 + 0.2 both stop at 1.0.
    struct Case {
        int node;
        int branch;
        double before;
        double after;
    };
    // Node 1's second option is the supply; nodes 3 and 5 are rests.
    for (const Case& c :
         {Case{3, 0, 0.8, 1.0}, Case{5, 0, 0.3, 0.65}, Case{1, 1, 0.5, 0.7}, Case{1, 1, 0.9, 1.0}}) {
        TrainingRun run = fresh_run();
        run.start(0);
        // The node must be set before choose(), which limits the branch to the options of the
        // current node. At node 0, with its single option, branch 1 would become 0 and the supply
        // would not be taken.
        run.node_index = c.node;
        run.choose(c.branch);
        run.health_ratio = c.before;
        run.recover();
        EXPECT_NEAR(run.health_ratio, c.after, 1e-12) << c.node;
        EXPECT_EQ(run.node_index, c.node + 1);
        // Moving on resets the branch. Left at 1 after the supply, it would pick the elite fight
        // at node 2 unasked.
        EXPECT_EQ(run.branch, 0);
        EXPECT_EQ(run.route.back(), c.branch);
    }
}

TEST_F(TrainingRunTest, RecoverDoesNothingOnABattleOrOutsideAnActiveRun) {
    TrainingRun run = fresh_run();
    run.start(0);
    run.health_ratio = 0.5;
    run.recover();  // node 0 is a battle
    EXPECT_EQ(run.node_index, 0);
    // Node 3 is a rest, so from here on the status alone can hold recover() back.
    run.node_index = 3;
    for (TrainingStatus status : {TrainingStatus::fresh, TrainingStatus::failed, TrainingStatus::complete}) {
        run.status = status;
        run.recover();
        EXPECT_EQ(run.node_index, 3);
        EXPECT_DOUBLE_EQ(run.health_ratio, 0.5);
    }
}

TEST_F(TrainingRunTest, ChooseKeepsToTheNodesOptions) {
    TrainingRun run = fresh_run();
    run.start(0);
    // Node 2 has two options, so valid branches are 0 and 1: choosing 5 gives 1, and -4 gives 0.
    run.node_index = 2;
    run.choose(5);
    EXPECT_EQ(run.branch, 1);
    EXPECT_EQ(run.current_encounter().tier, TrainingTier::elite);
    run.choose(-4);
    EXPECT_EQ(run.branch, 0);
    // A branch loaded out of range still names an option, and the route keeps the option taken.
    run.branch = 9;
    EXPECT_EQ(run.current_encounter().tier, TrainingTier::elite);
    run.resolve_battle(true, 0.5);
    EXPECT_EQ(run.route.back(), 1);
}

TEST_F(TrainingRunTest, TheSaveIsCompactWithItsKeysInOrder) {
    TrainingRun run = fresh_run();
    run.start(3);
    run.resolve_battle(true, 0.75);
    // The text is compared byte for byte, so key names, key order, spacing and number format are
    // all part of the format. After one win the run stands on node 1 and the route holds the
    // branch taken at node 0.
    EXPECT_EQ(TempFolder::read(file()),
              R"({"version":1,"player":3,"floor":0,"node":1,"branch":0,"health":0.75,"status":"active",)"
              R"("cleared":false,"hidden_finished":false,"route":[0]})");
}

TEST_F(TrainingRunTest, EveryChangeSavesAndLoadsBackEqual) {
    TrainingRun run = fresh_run();
    // Comparing the whole save text covers all saved fields at once. The lambda captures by
    // reference, so it sees the run as it is at each call.
    const auto expect_saved = [&](const char* step) {
        TrainingRun loaded = fresh_run();
        loaded.load_run();
        EXPECT_EQ(loaded.save_text(), run.save_text()) << step;
    };
    run.start(4);
    expect_saved("start");
    run.resolve_battle(true, 0.6);
    expect_saved("win");
    // After the first win the run is on node 1, where branch 1 is the supply; that is why the
    // recover() below has something to take.
    run.choose(1);
    expect_saved("choose");
    run.recover();
    expect_saved("supply");
    walk_to(run, 2, 6);
    run.resolve_battle(true, 0.2);
    expect_saved("clear");
    run.finish();
    expect_saved("finish");
}

TEST_F(TrainingRunTest, LoadingTakesWhatItCanTrust) {
    // The run the file is loaded over: what a rejected file must leave alone.
    const auto prepared = [&] {
        // The fields are written directly because start() would save, and prepared() is called
        // after a case has put its own file in place. The values differ from the defaults, so a
        // run left alone can be told from one that was reset.
        TrainingRun run(file());
        run.player_choice = 1;
        run.node_index = 2;
        run.health_ratio = 0.5;
        run.status = TrainingStatus::active;
        run.route = {0, 0};
        return run;
    };
    const std::string untouched = prepared().save_text();
    // Builds the expected save by hand instead of through save_text(). Health and route are passed
    // as text so that their exact printed form, such as 1.0, is checked as well.
    const auto state = [](int player, int floor, int node, int branch, const char* health, const char* status,
                          bool cleared, bool hidden, const char* route) {
        return std::string(R"({"version":1,"player":)") + std::to_string(player) + R"(,"floor":)" +
               std::to_string(floor) + R"(,"node":)" + std::to_string(node) + R"(,"branch":)" +
               std::to_string(branch) + R"(,"health":)" + health + R"(,"status":")" + status +
               R"(","cleared":)" + (cleared ? "true" : "false") + R"(,"hidden_finished":)" +
               (hidden ? "true" : "false") + R"(,"route":)" + route + "}";
    };
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no file at all
        std::string expected;
    };
    // The cases down to "player as text" reject the whole file. After them, single bad fields are
    // repaired: floor 9 becomes 2, node -3 becomes 0, 1.9 is cut to 1 and health 7 to 1.0. Branch
    // 5 is kept, since it is limited only on use. A missing or mistyped route leaves the prepared
    // [0,0], but an empty one is taken. Bad route entries become 0 instead of being dropped, so
    // later ones keep their place.
    const std::vector<Case> cases{
        {"missing", std::nullopt, untouched},
        {"not JSON", "{\"version\":1,", untouched},
        {"empty", "", untouched},
        {"not an object", "[1, 0]", untouched},
        {"another version", R"({"version":2,"player":0})", untouched},
        {"no version", R"({"player":0})", untouched},
        {"version as text", R"({"version":"1","player":0})", untouched},
        {"no player", R"({"version":1})", untouched},
        {"a player no run takes", R"({"version":1,"player":2})", untouched},
        {"player as text", R"({"version":1,"player":"0"})", untouched},
        {"only the must-haves", R"({"version":1,"player":4})",
         state(4, 0, 0, 0, "1.0", "new", false, false, "[0,0]")},
        {"whole", state(0, 2, 4, 1, "0.25", "active", false, false, "[0,1,0]"),
         state(0, 2, 4, 1, "0.25", "active", false, false, "[0,1,0]")},
        {"out of range",
         R"({"version":1.0,"player":0,"floor":9,"node":-3,"branch":5,"health":7,"status":"failed","route":[]})",
         state(0, 2, 0, 5, "1.0", "failed", false, false, "[]")},
        {"fractions and tiny health", R"({"version":1,"player":0,"floor":1.9,"node":2.5,"health":-1})",
         state(0, 1, 2, 0, "0.001", "new", false, false, "[0,0]")},
        {"huge numbers", R"({"version":1,"player":3,"floor":1e300,"node":-1e300,"branch":99999999999})",
         state(3, 2, 0, 2147483647, "1.0", "new", false, false, "[0,0]")},
        {"wrong types",
         R"({"version":1,"player":1,"floor":"2","node":true,"branch":[1],"health":"0.5","status":3,)"
         R"("cleared":"yes","hidden_finished":1,"route":{"0":1}})",
         state(1, 0, 0, 0, "1.0", "new", false, false, "[0,0]")},
        {"unknown status", R"({"version":1,"player":1,"status":"won"})",
         state(1, 0, 0, 0, "1.0", "new", false, false, "[0,0]")},
        {"active past the floor", R"({"version":1,"player":1,"node":7,"status":"active"})",
         state(1, 0, 7, 0, "1.0", "new", false, false, "[0,0]")},
        {"cleared", R"({"version":1,"player":1,"floor":2,"node":7,"status":"cleared","cleared":true})",
         state(1, 2, 7, 0, "1.0", "cleared", true, false, "[0,0]")},
        {"route entries", R"({"version":1,"player":1,"route":[1,"x",5,-2,0.9,null]})",
         state(1, 0, 0, 0, "1.0", "new", false, false, "[1,0,1,0,0,0]")},
    };
    for (const Case& c : cases) {
        // Clears the file of the previous case, which the "missing" case depends on. Removing a
        // file that is not there only returns false.
        std::filesystem::remove(file());
        if (c.text) {
            dir.write("training_run.json", *c.text);
        }
        TrainingRun target = prepared();
        target.load_run();
        EXPECT_EQ(target.save_text(), c.expected) << c.name;
    }
}

TEST_F(TrainingRunTest, ALongRouteIsCutToTheMap) {
    std::string route = "[";
    for (int i = 0; i < 40; ++i) {
        // Builds forty entries with a comma before all but the first. Loading keeps 21 of them,
        // one for each node of the three floors.
        route += i == 0 ? "1" : ",1";
    }
    dir.write("training_run.json", R"({"version":1,"player":0,"route":)" + route + "]}");
    TrainingRun run = fresh_run();
    run.load_run();
    EXPECT_EQ(run.route.size(), 21u);
}

TEST_F(TrainingRunTest, ASaveThatFailsPartWayLeavesTheOldFileAndTheNextChangeWritesAgain) {
    for (const AtomicFile::Stage failing :
         {AtomicFile::Stage::FOLDER, AtomicFile::Stage::OPEN, AtomicFile::Stage::WRITE,
          AtomicFile::Stage::SYNC, AtomicFile::Stage::RENAME}) {
        TrainingRun run = fresh_run();
        run.start(0);
        // start() has just saved with no hook set, so this is a complete file to compare with
        // after the failed save.
        const std::string old_file = TempFolder::read(file());
        // Returning true makes that stage fail. The other stages run as usual, so each round stops
        // the save at one point.
        AtomicFile::set_fault_hook(
            [failing](AtomicFile::Stage stage, const std::filesystem::path&) { return stage == failing; });
        run.resolve_battle(true, 0.5);
        // The battle result itself is still applied; the failed save shows only in
        // last_save_error(), which the next successful save sets back to OK.
        EXPECT_NE(run.last_save_error(), StoreError::OK) << static_cast<int>(failing);
        EXPECT_EQ(TempFolder::read(file()), old_file) << static_cast<int>(failing);
        // The run in memory went on.
        EXPECT_EQ(run.node_index, 1);

        AtomicFile::set_fault_hook({});
        run.resolve_battle(true, 0.4);
        EXPECT_EQ(run.last_save_error(), StoreError::OK);
        TrainingRun loaded = fresh_run();
        loaded.load_run();
        EXPECT_EQ(loaded.save_text(), run.save_text());
        // A save cut off part-way may have left its temporary file behind. After the next good
        // save none may remain in the folder.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            EXPECT_FALSE(AtomicFile::is_temporary_name(entry.path().filename().string(), "training_run.json"))
                << entry.path();
        }
    }
}

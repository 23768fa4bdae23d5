/*
 * Checks the fighter roster, the lists of character modules built from two fighter ids, and the
 * way a match ties those modules to its sides. The roster is read by index and by id, and both
 * ways must reach the same entry. A list holds one module per family, and a match keeps such a
 * list and finds a side's module through the id in that fighter's definition. Module pointers
 * serve as identities here: an equal pointer means the same module object, so copies must differ
 * and moves must not.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterModuleList.h"
#include "fighters/FighterRoster.h"
#include "fighters/FixedCharacters.h"
#include "support/DuelV2MatchProbe.h"
#include "support/FighterFixture.h"

namespace {

TEST(FighterRosterTest, SixteenFightersInTheSelectionOrderEachWithItsFileAndFamily) {
    // The row number is the expected roster index, so an entry put in the middle shifts all that
    // follow. The word is the last part of the data path and may differ from the id: duel_veyl has
    // its data in data/duel/veyl.
    struct Row {
        std::string_view id;
        std::string_view word;
        FighterFamily family;
    };
    const Row expected[] = {
        {"duel_veyl", "veyl", FighterFamily::veyl},
        {"duel_morrak", "morrak", FighterFamily::morrak},
        {"quorvath", "quorvath", FighterFamily::quorvath},
        {"dovren", "dovren", FighterFamily::dovren},
        {"ilvane", "ilvane", FighterFamily::shikigami},
        {"kestrin", "kestrin", FighterFamily::expansion},
        {"holvard", "holvard", FighterFamily::expansion},
        {"brennik", "brennik", FighterFamily::expansion},
        {"garvo", "garvo", FighterFamily::expansion},
        {"rennoa", "rennoa", FighterFamily::specialists},
        {"kadrel", "kadrel", FighterFamily::specialists},
        {"wendrik", "wendrik", FighterFamily::specialists},
        {"bruml", "bruml", FighterFamily::specialists},
        {"lioren", "lioren", FighterFamily::specialists},
        {"jaxtel", "jaxtel", FighterFamily::slot_machine},
        {"lioren_prequel", "lioren_prequel", FighterFamily::specialists},
    };
    // This must end the test on a mismatch, because the loop reads the expected rows by roster
    // index.
    ASSERT_EQ(std::size(expected), FighterRoster::ENTRIES.size());
    std::set<int> slots;
    for (int index = 0; index < FighterRoster::COUNT; ++index) {
        const RosterEntry& entry = *FighterRoster::at(index);
        const Row& row = expected[index];
        EXPECT_EQ(entry.index, index);
        EXPECT_EQ(entry.id, row.id) << index;
        EXPECT_EQ(entry.data_path, "data/duel/" + std::string(row.word)) << index;
        EXPECT_EQ(entry.family, row.family) << index;
        EXPECT_FALSE(entry.display_name.empty()) << index;
        // Comparing addresses also catches a repeated id, since one lookup cannot return two
        // different entries.
        EXPECT_EQ(FighterRoster::find(entry.id), &entry);
        if (entry.grid_slot) {
            slots.insert(*entry.grid_slot);
        }
    }
    // The set drops duplicates, so the count is reached only when that many different slots are
    // taken. Entries without a slot add nothing.
    EXPECT_EQ(slots.size(), static_cast<size_t>(FighterRoster::GRID_SLOTS));
    EXPECT_FALSE(FighterRoster::at(15)->grid_slot) << "the companion's second form shares slot 13";
    // With sixteen entries the valid indexes are 0 to 15; both neighbours of that range give null.
    EXPECT_EQ(FighterRoster::at(16), nullptr);
    EXPECT_EQ(FighterRoster::at(-1), nullptr);
    EXPECT_EQ(FighterRoster::find("fixture_fighter"), nullptr);
    EXPECT_EQ(FighterRoster::at(FighterRoster::VEYL_INDEX)->id, FighterRoster::VEYL_ID);
    EXPECT_EQ(FighterRoster::at(FighterRoster::MORRAK_INDEX)->id, FighterRoster::MORRAK_ID);
}

TEST(FighterModuleListTest, OneTopLevelModulePerFamilyOfTheTwoFighters) {
    const FighterModuleList pair = FighterModuleList::for_fighters("duel_veyl", "duel_morrak");
    ASSERT_EQ(pair.size(), 2u);
    ASSERT_NE(pair.of(FighterFamily::veyl), nullptr);
    ASSERT_NE(pair.of(FighterFamily::morrak), nullptr);

    // Two fighters of one family share a single module, and ids without a character add none.
    EXPECT_EQ(FighterModuleList::for_fighters("duel_veyl", "duel_veyl").size(), 1u);
    EXPECT_TRUE(FighterModuleList::for_fighters("fixture_fighter", "plain").empty());
    // A roster family need not be its own top-level family, so code that looks up a module has to
    // map it first.
    EXPECT_EQ(FighterModuleList::top_level(FighterFamily::specialists), FighterFamily::expansion);
    EXPECT_EQ(FixedCharacters::for_definition("duel_morrak")->family(), FighterFamily::morrak);
    EXPECT_EQ(FixedCharacters::for_definition("plain"), nullptr);

    // A pass calls the modules of the families it names, in its order, and leaves the others out.
    std::vector<FighterFamily> called;
    pair.each({FighterFamily::morrak, FighterFamily::slot_machine, FighterFamily::veyl},
              [&](FighterModule& module) { called.push_back(module.family()); });
    EXPECT_EQ(called, (std::vector<FighterFamily>{FighterFamily::morrak, FighterFamily::veyl}));
    called.clear();
    pair.each({FighterFamily::veyl}, [&](FighterModule& module) { called.push_back(module.family()); });
    EXPECT_EQ(called, std::vector<FighterFamily>{FighterFamily::veyl});

    // A copy holds modules of its own.
    const FighterModuleList copy = pair;
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_NE(copy.of(FighterFamily::veyl), pair.of(FighterFamily::veyl));
    EXPECT_EQ(copy.of(FighterFamily::veyl)->family(), FighterFamily::veyl);
}

TEST(FighterModuleListTest, TheMatchBuildsItsModulesAtEveryResetAndFindsSidesByIdentity) {
    DuelV2MatchProbe match;
    ASSERT_EQ(match.modules.size(), 2u);
    FighterModule* veyl = match.module_for(0);
    ASSERT_NE(veyl, nullptr);
    EXPECT_EQ(veyl->family(), FighterFamily::veyl);
    EXPECT_EQ(match.module_for(1)->family(), FighterFamily::morrak);
    // The fighter keeps a pointer into the match's list, so whatever rebuilds the list must renew
    // this pointer too.
    EXPECT_EQ(match.fighters[0].character, veyl);
    EXPECT_EQ(match.module_for(2), nullptr);

    // The modules are fetched again after the reset instead of being compared with the pointer
    // taken before it.
    match.reset();
    EXPECT_EQ(match.modules.size(), 2u);
    EXPECT_EQ(match.fighters[1].character, match.module_for(1));

    // Identity, not the side: a module answers for whichever side its fighter stands on.
    DuelV2MatchProbe swapped(FighterFixture::morrak(), FighterFixture::veyl());
    EXPECT_EQ(swapped.module_for(0)->family(), FighterFamily::morrak);
    EXPECT_EQ(swapped.module_for(1)->family(), FighterFamily::veyl);

    DuelV2MatchProbe plain(FighterFixture("plain").build(), FighterFixture::morrak());
    // Only side 1 has a character here, so side 0 gets null from both the lookup and its stored
    // pointer.
    EXPECT_EQ(plain.modules.size(), 1u);
    EXPECT_EQ(plain.module_for(0), nullptr);
    EXPECT_EQ(plain.fighters[0].character, nullptr);
}

// The answer for a side follows its fighter, and a copied or moved list
// answers with the modules it holds, never with those of the list it came from.
TEST(FighterModuleListTest, TheServingModuleFollowsTheFighterAndTheListThatHoldsIt) {
    DuelV2MatchProbe match;
    FighterModule* veyl = match.module_for(0);
    FighterModule* morrak = match.module_for(1);
    // The id is changed in place without a reset, so the lookup has to follow the current id, not
    // the one from when the modules were built. Both sides now lead to one module.
    match.fighters[0].definition.id = std::string(FighterRoster::MORRAK_ID);
    EXPECT_EQ(match.module_for(0), morrak);
    match.fighters[0].definition.id = "plain";
    EXPECT_EQ(match.module_for(0), nullptr);
    match.fighters[0].definition.id = std::string(FighterRoster::VEYL_ID);
    EXPECT_EQ(match.module_for(0), veyl);

    FighterModuleList copy(match.modules);
    // The match supplies the fighter's id, while the module comes from the list that is asked.
    FighterModule* copied = copy.serving(match, 0);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, veyl);
    EXPECT_EQ(copied->family(), FighterFamily::veyl);
    FighterModuleList moved(std::move(copy));
    EXPECT_EQ(moved.serving(match, 0), copied);
    EXPECT_EQ(copy.serving(match, 0), nullptr);  // the moved-from list holds nothing
    FighterModuleList assigned;
    assigned = match.modules;
    EXPECT_NE(assigned.serving(match, 1), morrak);
    EXPECT_EQ(assigned.serving(match, 1)->family(), FighterFamily::morrak);
    // The move replaces the clones made by the copy assignment. The module first created in copy
    // has now passed through moved into assigned at the same address.
    assigned = std::move(moved);
    EXPECT_EQ(assigned.serving(match, 0), copied);
    EXPECT_NE(assigned.serving(match, 1), morrak);
}

}  // namespace

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "duel/v2/DuelV2Ai.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterModuleList.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "sim/arena/RecordingModules.h"
#include "support/ArenaMatchProbe.h"
#include "support/MatchStateHash.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr std::array<FighterFamily, 3> ARENA_FAMILIES{FighterFamily::shikigami, FighterFamily::expansion,
                                                      FighterFamily::slot_machine};

// An arena match that also logs the parts of its step around the modules' ticks.
class StepLogProbe : public ArenaMatchProbe {
  public:
    explicit StepLogProbe(CallLog* log) : _log(log) {}

    bool end_in_rituals = false;

    double damage(int side, const std::string& kind, double amount, double knockback = 0.0,
                  const DamageExtras& extra = {}) override {
        _log->push_back("damage " + kind);
        return ArenaMatchProbe::damage(side, kind, amount, knockback, extra);
    }

  protected:
    void _tick_adaptation(double dt) override {
        _log->push_back("world unlock");
        ArenaMatchProbe::_tick_adaptation(dt);
    }
    void _tick_quorvath(double dt) override {
        _log->push_back("ritual units");
        ArenaMatchProbe::_tick_quorvath(dt);
        if (end_in_rituals) {
            fighters[1].health.apply_damage(fighters[1].health.max_hp);
            _check_end();
        }
    }
    void _enforce_ruins_boundary() override { _log->push_back("ruins boundary"); }

  private:
    CallLog* _log;
};

TEST(ArenaModuleContractTest, OneStepRunsTheDuelThenShikigamiExpansionSlotMachineBoundaryAndDelayedHits) {
    CallLog log;
    StepLogProbe match(&log);
    match.pick(3, 1);
    match.ai_enabled = false;
    match.start();
    install_recorders(match, &log);
    match.delayed_hits()->push_back(DelayedHit{0, 0.001, 40.0, std::nullopt});
    log.clear();
    match._step(ArenaMatchProbe::STEP);
    EXPECT_EQ(log, (CallLog{"world unlock", "ritual units", "shikigami tick", "expansion tick",
                            "slot_machine tick", "ruins boundary", "damage divergent"}));
    EXPECT_TRUE(match.pending_delayed_hits().empty());

    // A step that ends the match stops before the modules.
    log.clear();
    match.end_in_rituals = true;
    match._step(ArenaMatchProbe::STEP);
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(log, (CallLog{"world unlock", "ritual units"}));
}

TEST(ArenaModuleContractTest, ADelayedHitLandsOnlyWhileItsOwnerStands) {
    ArenaMatchProbe match;
    match.pick(3, 1);
    match.ai_enabled = false;
    match.start();
    match.delayed_hits()->push_back(DelayedHit{1, 0.05, 100.0, std::nullopt});
    match.delayed_hits()->push_back(DelayedHit{0, 0.05, 100.0, std::nullopt});
    match.fighters[1].health.current_hp = 0.0;  // side 1 has fallen without the end being checked yet
    const double before = match.fighters[1].health.current_hp;
    const double side0 = match.fighters[0].health.current_hp;
    match._step(0.02);
    EXPECT_EQ(match.pending_delayed_hits().size(), 2u) << "not due yet";
    match._step(0.04);
    EXPECT_TRUE(match.pending_delayed_hits().empty());
    EXPECT_DOUBLE_EQ(match.fighters[0].health.current_hp, side0) << "a fallen owner's echo fades";
    EXPECT_DOUBLE_EQ(match.fighters[1].health.current_hp, before);
}

// A seeded AI duel of the two fixed fighters, to the end: its final state hash.
uint64_t duel_hash(std::optional<FighterFamily> inserted) {
    DuelV2Match match(DuelMatch::default_roster(), Rng(21));
    if (inserted) {
        match.modules.add(FighterModuleList::make(*inserted));
    }
    std::array<DuelV2Ai, 2> ais{DuelV2Ai(0, 5), DuelV2Ai(1, 6)};
    match.start();
    for (int frame = 0; frame < 60 * 400 && !match.ended; ++frame) {
        ais[0].tick(match, FRAME);
        ais[1].tick(match, FRAME);
        match.tick(FRAME);
    }
    EXPECT_TRUE(match.ended);
    return MatchStateHash::of(match);
}

// The same in the arena, the fixed fighters on the sides `pair` names, with
// the technique-duel AI on both sides and every mechanics module but `left_out`.
uint64_t arena_hash(std::vector<FighterFamily> left_out, ArenaChoices pair) {
    ArenaMatchProbe match(nullptr, 21, std::move(left_out));
    match.configure(pair, {});
    DuelV2Ai side0(0, 5);
    match.start();
    for (int frame = 0; frame < 60 * 400 && !match.ended; ++frame) {
        side0.tick(match, FRAME);
        match.tick(FRAME);
    }
    EXPECT_TRUE(match.ended);
    return MatchStateHash::of(match);
}

TEST(ArenaModuleContractTest, EachMechanicsModuleLeavesAMatchWithoutItsFightersUnchanged) {
    const uint64_t plain = duel_hash(std::nullopt);
    for (const FighterFamily family : ARENA_FAMILIES) {
        EXPECT_EQ(duel_hash(family), plain) << family_word(family) << " in the technique duel";
    }
    for (const ArenaChoices pair : {ArenaChoices{0, 1}, ArenaChoices{1, 0}}) {
        const uint64_t bare = arena_hash({ARENA_FAMILIES.begin(), ARENA_FAMILIES.end()}, pair);
        EXPECT_EQ(arena_hash({}, pair), bare) << "all three";
        for (const FighterFamily family : ARENA_FAMILIES) {
            std::vector<FighterFamily> others;
            for (const FighterFamily other : ARENA_FAMILIES) {
                if (other != family) {
                    others.push_back(other);
                }
            }
            EXPECT_EQ(arena_hash(others, pair), bare) << family_word(family) << " in the arena";
        }
    }
}

TEST(ArenaModuleContractTest, TheListHoldsTopLevelModulesOnlyAndEachServesItsFightersByIdentity) {
    struct Row {
        int fighter;
        FighterFamily serving;
    };
    const Row rows[] = {
        {0, FighterFamily::veyl},       {1, FighterFamily::morrak},     {2, FighterFamily::quorvath},
        {4, FighterFamily::shikigami},  {5, FighterFamily::expansion},  {9, FighterFamily::expansion},
        {13, FighterFamily::expansion}, {15, FighterFamily::expansion}, {14, FighterFamily::slot_machine}};
    for (const Row& row : rows) {
        for (const int side : {0, 1}) {
            ArenaMatchProbe match;
            match.pick(side == 0 ? row.fighter : 3, side == 1 ? row.fighter : 3);
            ASSERT_NE(match.module_for(side), nullptr) << row.fighter;
            EXPECT_EQ(match.module_for(side)->family(), row.serving) << row.fighter << " on side " << side;
            EXPECT_EQ(match.fighters[side].character, match.module_for(side));
            EXPECT_EQ(match.module_for(1 - side), nullptr)
                << "the delayed-punch fighter's moves are the match's";
            EXPECT_EQ(match.modules.of(FighterFamily::specialists), nullptr) << "reached through its owner";
            EXPECT_EQ(match.is_expanded(side), row.serving == FighterFamily::expansion);
        }
    }
    // The expansion module's keys come from its specialists for their fighters.
    ArenaMatchProbe match;
    match.pick(9, 5);
    EXPECT_EQ(match.expansion()->keys(match, 0),
              (std::vector<std::string>{"rennoa_sweep", "rennoa_vault", "rennoa_counter", "rennoa_focus"}));
    EXPECT_EQ(match.expansion()->keys(match, 1),
              (std::vector<std::string>{"nail", "resonance", "hairpin", "hairpin_chain"}));
    EXPECT_TRUE(match.shadows()->keys(match, 0).empty());
}

}  // namespace

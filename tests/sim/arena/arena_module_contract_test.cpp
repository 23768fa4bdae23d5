/*
 * Checks what the arena match and its fighter modules owe each other: the order of calls within a
 * step, which module serves which fighter, and how damage, threats, units, domains and holds pass
 * between them. Order is tested by recording modules that append a line to a shared log, which a
 * test clears just before the call it examines and then compares whole. That a module leaves other
 * fighters' matches alone is tested by playing seeded AI fights to the end with and without it and
 * comparing hashes of the final state.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "duel/v2/DuelV2Ai.h"
#include "duel/v2/DuelV2Match.h"
#include "fighters/FighterModuleList.h"
#include "fighters/adepts/ArenaAdepts.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/shikigami/ShikigamiModule.h"
#include "fighters/slot_machine/Jaxtel.h"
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
    // The log is borrowed, not owned, so it has to outlive the probe; the tests declare it first.
    explicit StepLogProbe(CallLog* log) : _log(log) {}

    bool end_in_rituals = false;

    double damage(int side, const std::string& kind, double amount, double knockback = 0.0,
                  const DamageExtras& extra = {}) override {
        // Logged before the base call, so the damage line stands ahead of the module reactions
        // that the same hit sets off.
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
        // Ends the match in the middle of a step: the full maximum is taken from side 1 and the
        // end is checked at once, so the rest of the step already sees a finished match.
        if (end_in_rituals) {
            fighters[1].health.apply_damage(fighters[1].health.max_hp);
            _check_end();
        }
    }
    // Only logs and does not call the base, so the boundary holds nobody in matches of this probe.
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
    // The delay of 0.001 s is short enough to fall due within the single step below. It is queued
    // after start, since a reset empties the list.
    match.delayed_hits()->push_back(DelayedHit{0, 0.001, 40.0, std::nullopt});
    log.clear();
    match._step(ArenaMatchProbe::STEP);
    // The delayed hit comes after the boundary, so it lands on fighters already moved by the
    // modules. Its reactions run in the reverse of the tick order, slot machine before expansion.
    EXPECT_EQ(log, (CallLog{"world unlock", "ritual units", "shikigami tick", "expansion tick",
                            "slot_machine tick", "ruins boundary", "damage divergent",
                            "slot_machine on_damage divergent", "expansion on_damage divergent"}));
    EXPECT_TRUE(match.pending_delayed_hits().empty());

    // A step that ends the match stops before the modules.
    log.clear();
    // The flag makes the next step end in its ritual part, so neither the module ticks nor the
    // boundary may show up in the log.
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
    // One hit for each owner with the same delay, so both fall due in the same step and differ
    // only in whether their owner still stands.
    match.delayed_hits()->push_back(DelayedHit{1, 0.05, 100.0, std::nullopt});
    match.delayed_hits()->push_back(DelayedHit{0, 0.05, 100.0, std::nullopt});
    match.fighters[1].health.current_hp = 0.0;  // side 1 has fallen without the end being checked yet
    const double before = match.fighters[1].health.current_hp;
    const double side0 = match.fighters[0].health.current_hp;
    match._step(0.02);
    EXPECT_EQ(match.pending_delayed_hits().size(), 2u) << "not due yet";
    // The two steps add up to 0.06 s against a delay of 0.05: after the first 0.03 s are left, and
    // the second passes that.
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
        // The baseline leaves out all three mechanics modules; the runs below put back all of them
        // or just one.
        const uint64_t bare = arena_hash({ARENA_FAMILIES.begin(), ARENA_FAMILIES.end()}, pair);
        EXPECT_EQ(arena_hash({}, pair), bare) << "all three";
        for (const FighterFamily family : ARENA_FAMILIES) {
            // Leaving out the other two lets one module run alone, so a changed hash names the
            // module that caused it.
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
    // Fighter 3 stands opposite each row's fighter because no module serves it, which is why the
    // other side must give null. Each row runs on both sides, so a module chosen by side instead
    // of by identity would fail.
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
    // Side 0 holds fighter 9, which the expansion module serves, so the shikigami module must
    // offer it no keys.
    EXPECT_TRUE(match.shadows()->keys(match, 0).empty());
}

// A started fixture match without AI, its mechanics modules recording into `log`.
ArenaMatchProbe recorded(int side0, int side1, CallLog* log) {
    ArenaMatchProbe match;
    match.pick(side0, side1);
    match.ai_enabled = false;
    match.start();
    install_recorders(match, log);
    return match;
}

TEST(ArenaModuleContractTest, DamageReactionsAndThreatsGoToTheModulesInTheirOrders) {
    CallLog log;
    ArenaMatchProbe match = recorded(5, 14, &log);
    log.clear();
    ASSERT_GT(match.damage(0, "body", 300.0), 0.0);
    // Reactions run from the last module back to the first, while the threats further down are
    // asked for from first to last.
    EXPECT_EQ(log, (CallLog{"slot_machine on_damage body", "expansion on_damage body"}));
    log.clear();
    EXPECT_DOUBLE_EQ(match.damage(0, "body", 0.0), 0.0);
    EXPECT_TRUE(log.empty()) << "a hit that takes nothing tells nobody";

    const std::optional<std::vector<EvasionThreat>> threats = match.extra_evasion_threats(1);
    ASSERT_TRUE(threats) << "the arena offers its threats to the evasion model";
    EXPECT_TRUE(threats->empty());
    EXPECT_EQ(log, (CallLog{"shikigami threats 1", "expansion threats 1", "slot_machine threats 1"}));
}

TEST(ArenaModuleContractTest, UnitsOnTheFieldAreTheEnemysToHit) {
    CallLog log;
    ArenaMatchProbe match = recorded(4, 13, &log);
    ShikigamiDog dog;
    dog.owner = 0;
    dog.hp = 50.0;
    dog.pos = Vec2{1200.0, 1200.0};
    ShikigamiDog fallen = dog;
    fallen.hp = 0.0;
    // The second dog differs only in having no health left, so it alone shows that fallen units
    // are left out both as targets and from the burst below.
    match.shadows()->dogs = {dog, fallen};
    CompanionUnit companion;
    companion.owner = 1;
    companion.hp = 80.0;
    companion.pos = Vec2{600.0, 600.0};
    match.specialists()->sevras[1] = companion;

    const std::vector<ArenaUnit*> side1 = match.enemy_units(1);
    ASSERT_EQ(side1.size(), 1u) << "the living dog of side 0";
    EXPECT_EQ(side1[0], &match.shadows()->dogs[0]);
    const std::vector<ArenaUnit*> side0 = match.enemy_units(0);
    ASSERT_EQ(side0.size(), 1u) << "the companion of side 1";
    EXPECT_EQ(side0[0]->pos, companion.pos);

    // A shot passing the dog within its radius and the unit reach meets it.
    const double meets = match.extra_target_contact(1, Vec2{1000.0, 1260.0}, Vec2{1400.0, 1260.0}, 10.0);
    // The shot flies 400 along x and passes 60 beside the dog, closest at fraction 0.5. Contact
    // begins at 75, the shot's radius of 10 plus a unit reach of 65, so half the chord is the root
    // of 75² - 60², which is 45. That is 0.1125 of the path, and the first touch comes at 0.3875.
    EXPECT_NEAR(meets, 0.5 - std::sqrt(75.0 * 75.0 - 60.0 * 60.0) / 400.0, 1e-9);
    // This path passes 200 from the dog, well beyond 75, and infinity stands for no contact.
    EXPECT_TRUE(std::isinf(match.extra_target_contact(1, Vec2{1000.0, 1400.0}, Vec2{1400.0, 1400.0}, 10.0)));
    log.clear();
    // The first burst is 50 from the dog and inside the reach of 75; the second is 200 away and
    // must leave no entry.
    match.area_hits_extra(1, "red", Vec2{1250.0, 1200.0}, 10.0, 40.0, 0.0);
    match.area_hits_extra(1, "red", Vec2{1400.0, 1200.0}, 10.0, 40.0, 0.0);
    EXPECT_EQ(log, (CallLog{"shikigami hurt_unit red"}))
        << "a burst hurts the units within its radius and reach";
}

TEST(ArenaModuleContractTest, InvulnerabilityStopsHitsAndAnyLandedHitBreaksTheRitual) {
    ArenaMatchProbe match;
    match.pick(4, 5);
    match.ai_enabled = false;
    match.start();
    match.shadows()->invulnerable[0] = 1.0;
    EXPECT_DOUBLE_EQ(match.damage(1, "body", 300.0), 0.0);
    match.shadows()->invulnerable[0] = 0.0;

    ASSERT_TRUE(match.cast(0, "ritual"));
    DuelFighter& summoner = match.fighters[0];
    ASSERT_EQ(summoner.cast_kind, "ritual");
    ASSERT_GT(match.damage(1, "body", 300.0), 0.0);
    EXPECT_TRUE(summoner.cast_kind.empty());
    EXPECT_DOUBLE_EQ(summoner.busy, 0.0);
    // The ritual counts as used from the cast on, so breaking it frees the fighter but does not
    // give the ritual back.
    EXPECT_TRUE(match.shadows()->ritual_used[0]) << "used all the same";
}

TEST(ArenaModuleContractTest, TheSlotMachinesDomainKeepsItsTimeAndTheCompanionsDomainCuts) {
    CallLog log;
    ArenaMatchProbe slot = recorded(14, 3, &log);
    log.clear();
    slot._open_domain(0);
    // Opening is handed to the slot machine module, and so is the early end below, which reaches
    // it as an interruption.
    EXPECT_EQ(log, (CallLog{"slot_machine open 0"}));
    EXPECT_TRUE(slot.effects_of("domain").empty()) << "its round is its own show";
    const double seconds = slot.fighters[0].domain;
    ASSERT_GT(seconds, 0.0);
    // One long tick of 3 seconds: a domain that counted down would show a smaller value
    // afterwards.
    slot.tick(3.0);
    EXPECT_DOUBLE_EQ(slot.fighters[0].domain, seconds) << "no time limit";
    log.clear();
    slot._end_domain(0, 1.0);
    EXPECT_EQ(log, (CallLog{"slot_machine interrupted 0"}));

    ArenaMatchProbe companion;
    companion.pick(13, 3);
    companion.ai_enabled = false;
    companion.start();
    companion._open_domain(0);
    EXPECT_EQ(companion.fighters[0].domain_kind, "love");
    ASSERT_EQ(companion.effects_of("domain").size(), 1u);
    EXPECT_EQ(companion.effects_of("domain")[0].text, "双心同契");
    const double health = companion.fighters[1].health.current_hp;
    companion.tick(2.0);
    EXPECT_LT(companion.fighters[1].health.current_hp, health);
    // The lookup throws when the skill was never recorded, so this also checks that the cuts are
    // booked under the domain's own name.
    EXPECT_GT(companion.record.side(0).skills.at("lioren_domain").hits, 0);
    EXPECT_FALSE(companion.effects_of("specialist_lioren_cleave").empty());
    EXPECT_TRUE(companion.domain_hit(0, "lioren_domain")) << "a sure hit: never evaded";
}

TEST(ArenaModuleContractTest, PunchesMoveTheChainsAndModuleHoldsStopPunchesAndWalking) {
    ArenaMatchProbe slot;
    slot.pick(14, 3);
    slot.ai_enabled = false;
    slot.start();
    slot.fighters[1].pos = slot.fighters[0].pos + Vec2{150.0, 0.0};
    for (int punch = 0; punch < 4; ++punch) {
        // Clearing the cooldowns lets the next punch start at once, so the chain alone decides
        // which punch comes.
        slot.cooldowns[0].clear();
        ASSERT_TRUE(slot.cast(0, "punch")) << punch;
        // The chain has three punches: the presses give 0, 1, 2 and then 0 again, while combo
        // already names the next one. After the fourth press the current punch is 0 and the next
        // is 1.
        EXPECT_EQ(slot.jaxtel()->current_combo[0], punch % 3);
        EXPECT_EQ(slot.jaxtel()->combo[0], (punch + 1) % 3);
        EXPECT_DOUBLE_EQ(slot.jaxtel()->combo_left[0], slot.skill_data(0, "punch")->combo_window);
        slot.tick_until([&] { return slot.fighters[0].busy <= 0.0; }, FRAME, 2.0);
    }

    struct Hold {
        const char* what;
        std::function<void(ArenaMatch&)> apply;
        bool stops_walking;
        bool stops_punch;
    };
    // Walking and punching are stopped independently: a held shot stops only the punch, a pending
    // swap stops both, and the lunge, the guided move and the slot rush stop only walking.
    const Hold holds[] = {
        {"compression", [](ArenaMatch& m) { m.expansion()->compression[0] = 0.0; }, false, true},
        {"swap", [](ArenaMatch& m) { m.expansion()->swap_pending[0] = true; }, true, true},
        {"lunge",
         [](ArenaMatch& m) {
             PrecisionLunge lunge;  // one that stays where it starts for a while
             // Origin and destination are the same point, so the lunge itself moves nobody and a
             // changed position could only come from walking.
             lunge.origin = lunge.destination = m.fighters[0].pos;
             lunge.left = lunge.duration = 1.0;
             m.expansion()->lunges[0] = lunge;
         },
         true, false},
        {"guided move", [](ArenaMatch& m) { m.specialists()->moves[0] = GuidedMove{}; }, true, false},
        {"slot rush", [](ArenaMatch& m) { m.jaxtel()->rush[0] = JaxtelRush{}; }, true, false},
    };
    // The blood fighter walks slowed while it holds a shot.
    CombatantDefinition blood = ArenaFixture::definition(7);
    // At half speed the fighter still moves, which is why the compression row expects walking to
    // go on.
    blood.passive_parameters.set_number("compression_move", 0.5);
    auto table = std::make_shared<ArenaMatch::Definitions>(*ArenaFixture::table());
    (*table)[7] = std::make_shared<const CombatantDefinition>(blood);
    for (const Hold& hold : holds) {
        ArenaMatchProbe match(table);
        match.pick(7, 3);
        match.ai_enabled = false;
        match.start();
        hold.apply(match);
        const Vec2 from = match.fighters[0].pos;
        match.set_move(0, Vec2{0.0, 1.0});
        match.tick(0.2);
        // The comparison is exact, so even a tiny drift in the 0.2 seconds counts as walking.
        EXPECT_EQ(match.fighters[0].pos == from, hold.stops_walking) << hold.what;
        // The opponent is set beside the fighter only after the walk, so a refused punch comes
        // from the hold and not from distance.
        match.fighters[1].pos = match.fighters[0].pos + Vec2{150.0, 0.0};
        EXPECT_EQ(match.punch_press(0), !hold.stops_punch) << hold.what;
    }
}

TEST(ArenaModuleContractTest, TheEndClosesTheSlotMachinesRound) {
    ArenaMatchProbe match;
    match.pick(3, 14);
    match.ai_enabled = false;
    match.start();
    // The round is set up by hand in mid-spin, with the slot machine's fighter as the winner on
    // side 1. Its round must close even though it was the other side that fell, and the flag, the
    // phase and the reels must all go back to rest.
    match.jaxtel()->round_active[1] = true;
    match.jaxtel()->phase[1] = JaxtelPhase::reach;
    match.jaxtel()->reels[1] = {3, 3, 0};
    match.knock_out(0);
    ASSERT_TRUE(match.ended);
    EXPECT_FALSE(match.jaxtel()->round_active[1]);
    EXPECT_EQ(match.jaxtel()->phase[1], JaxtelPhase::idle);
    EXPECT_EQ(match.jaxtel()->reels[1], (std::array<int, 3>{0, 0, 0}));
}

}  // namespace

// A ritual unit answers to no one: when it strikes its own summoner, the hit
// is credited to the summoner's opponent, but that fighter made no hit, so
// none of its outgoing factors or its reactions to a landed hit may run.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "duel/DamageExtras.h"
#include "fighters/FighterModuleList.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/slot_machine/Jaxtel.h"
#include "support/ShikigamiMatch.h"

namespace {

constexpr int KESTRIN = 5;

// The expansion module with a doubling of its fighters' outgoing damage and a count of their landed hits.
class BoastfulExpansion : public ArenaRosterExpansion {
  public:
    std::unique_ptr<FighterModule> clone() const override {
        return std::make_unique<BoastfulExpansion>(*this);
    }
    double incoming_damage(DuelV2Match& /*match*/, int /*attacker*/, std::string_view /*kind*/,
                           double amount) override {
        return amount * 2.0;
    }
    void on_damage(DuelV2Match& /*match*/, int /*attacker*/, std::string_view /*kind*/,
                   double /*dealt*/) override {
        ++reactions;
    }
    int reactions = 0;
};

ShikigamiMatch summoner_against_boaster() {
    ShikigamiMatch match(KESTRIN);
    FighterModuleList list;
    list.add(match.shadows()->clone());
    list.add(std::make_unique<BoastfulExpansion>());
    list.add(match.jaxtel()->clone());
    match.modules = list;
    for (int side = 0; side < 2; ++side) {
        match.fighters[side].character = match.module_for(side);
    }
    return match;
}

}  // namespace

TEST(RitualStrikeTest, AStrikeOnTheSummonerIsTheOpponentsOnlyByCredit) {
    ShikigamiMatch match = summoner_against_boaster();
    auto& boaster = static_cast<BoastfulExpansion&>(*match.expansion());
    DamageExtras strike;
    strike.pre_scaled = true;

    const double made = match.damage(1, "quorvath", 100.0, 0.0, strike);
    EXPECT_DOUBLE_EQ(made, 200.0) << "a hit the opponent made carries its factor";
    EXPECT_EQ(boaster.reactions, 1);

    strike.credited_only = true;
    const double before = match.record.side(1).damage;
    const double last_hit = match.fighters[1].last_offensive_hit;
    const double credited = match.damage(1, "quorvath", 100.0, 0.0, strike);
    EXPECT_DOUBLE_EQ(credited, 100.0) << "no outgoing factor of a fighter that struck nothing";
    EXPECT_EQ(boaster.reactions, 1) << "and no reaction to it";
    EXPECT_DOUBLE_EQ(match.record.side(1).damage, before + 100.0)
        << "yet the record counts it as the opponent's";
    EXPECT_DOUBLE_EQ(match.fighters[1].last_offensive_hit, last_hit) << "its fighter's own last hit stays";

    // A toad's mark on the summoner is the summoner's own weakness, and it still counts.
    match.shadow().vulnerable[0] = 1.0;
    match.shadow().vulnerability[0] = 0.5;
    EXPECT_DOUBLE_EQ(match.damage(1, "quorvath", 100.0, 0.0, strike), 150.0);
}

TEST(RitualStrikeTest, AUnitNearerItsSummonerTurnsOnItAndStrikesItOnlyByTheOpponentsCredit) {
    ShikigamiMatch match = summoner_against_boaster();
    auto& boaster = static_cast<BoastfulExpansion&>(*match.expansion());
    match.stand(1400.0);
    match.release("ritual");  // 220 ahead of the summoner, 1180 short of the opponent
    ASSERT_EQ(match.shadow().rituals.size(), 1u);
    DuelFighter& summoner = match.fighters[0];
    const double full = summoner.health.current_hp;
    match.tick_until([&] { return summoner.health.current_hp < full; }, ShikigamiMatch::STEP, 5.0);
    EXPECT_EQ(match.shadow().rituals.front().target_side, 0) << "it is after whoever stands nearer";
    const double taken = full - summoner.health.current_hp;
    // A sweep or a stomp at the unit's own 50, true damage, with none of the opponent's doubling.
    EXPECT_TRUE(std::abs(taken - 50.0) < 1e-9 || std::abs(taken - 70.0) < 1e-9) << taken;
    EXPECT_EQ(boaster.reactions, 0);
    EXPECT_DOUBLE_EQ(match.record.side(1).damage, taken) << "counted as the opponent's";
    EXPECT_DOUBLE_EQ(match.fighters[1].health.current_hp, match.fighters[1].health.max_hp);
}

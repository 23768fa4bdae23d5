// The technique duel's rules as the arena inherits them: each picks its
// fighter by identity, so a fixed fighter keeps its rules on either side.
#include <memory>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "duel/v2/DuelV2Match.h"
#include "support/ArenaFixture.h"
#include "support/ArenaMatchProbe.h"
#include "support/DuelV2MatchProbe.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// The fixture roster with the first fixed fighter's barrier.
std::shared_ptr<const ArenaMatch::Definitions> with_barrier() {
    auto table = std::make_shared<ArenaMatch::Definitions>(*ArenaFixture::table());
    (*table)[0] = std::make_shared<const CombatantDefinition>(DuelV2MatchProbe::veyl_with_barrier());
    return table;
}

TEST(ArenaInheritedRulesTest, TheFirstFixedFightersBarrierAndInsightWorkFromSideOne) {
    ArenaMatchProbe match(with_barrier());
    match.pick(1, 0);
    match.ai_enabled = false;
    match.start();
    EXPECT_TRUE(match.infinity_active(1));
    EXPECT_FALSE(match.infinity_active(0));
    EXPECT_DOUBLE_EQ(match.damage(0, "body", 200.0), 0.0) << "a plain punch stops at the barrier";
    EXPECT_FALSE(match.effects_of("barrier").empty());

    // Its insight reads the wind-up of its opponent on side 0.
    EXPECT_FALSE(match.clearveil_insight());
    match.fighters[0].pos = match.fighters[1].pos + Vec2{-200.0, 0.0};
    ASSERT_TRUE(match.cast(0, "cleave", match.fighters[1].pos));
    const std::optional<ClearveilInsight> insight = match.clearveil_insight();
    ASSERT_TRUE(insight);
    EXPECT_EQ(insight->kind, "cleave");
    EXPECT_EQ(insight->pos, match.fighters[0].pos);

    // Without the first fixed fighter there is no insight, whatever winds up.
    ArenaMatchProbe mirror(with_barrier());
    mirror.pick(1, 1);
    mirror.ai_enabled = false;
    mirror.start();
    ASSERT_TRUE(mirror.cast(0, "cleave", mirror.fighters[1].pos));
    EXPECT_FALSE(mirror.clearveil_insight());
}

TEST(ArenaInheritedRulesTest, MirrorsKeepEachFightersOwnDomainAndModule) {
    for (const int fixed : {0, 1}) {
        ArenaMatchProbe match(with_barrier());
        match.pick(fixed, fixed);
        match.ai_enabled = false;
        match.start();
        for (const int side : {0, 1}) {
            ASSERT_NE(match.module_for(side), nullptr);
            EXPECT_EQ(match.module_for(side)->family(),
                      fixed == 0 ? FighterFamily::veyl : FighterFamily::morrak);
        }
        ASSERT_TRUE(match.cast(1, "domain"));
        match.tick_until([&] { return match.fighters[1].domain > 0.0; }, FRAME, 5.0);
        EXPECT_EQ(match.fighters[1].domain_kind, fixed == 0 ? "void" : "shrine");
    }
}

// A technique duel whose summon is after side 1's fighter.
class SummonAfterSideOne : public DuelV2MatchProbe {
  public:
    using DuelV2MatchProbe::DuelV2MatchProbe;
    int quorvath_target_side() const override { return 1; }
};

TEST(ArenaInheritedRulesTest, WhatStrikesTheSummonIsWhatItsFoeReleasesWhicheverSideThatIs) {
    SummonAfterSideOne match(FighterFixture::veyl(), FighterFixture::veyl());
    match.start();
    EXPECT_FALSE(match.summon_faces(1)) << "no summon yet";
    SummonRecord summon;
    summon.hp = 500.0;
    match.quorvath = summon;
    EXPECT_TRUE(match.summon_faces(1));
    EXPECT_FALSE(match.summon_faces(0));

    // A blue that cannot fly opens where its caster stands, and reaches a summon beside it.
    for (const int side : {0, 1}) {
        match.quorvath->pos = match.fighters[side].pos + Vec2{40.0, 0.0};
        const double before = match.quorvath->hp;
        match.launch_blue_flight(side, match.fighters[side].pos, false, 1.0, 1.0);
        match.tick(FRAME);
        if (side == 1) {
            EXPECT_LT(match.quorvath->hp, before) << "its foe on side 1 strikes it";
        } else {
            EXPECT_DOUBLE_EQ(match.quorvath->hp, before) << "its own side never does";
        }
    }
}

TEST(ArenaInheritedRulesTest, EveryArenaEffectCarriesItsTarget) {
    ArenaMatchProbe match;
    match.start();
    match.fx("notice", Vec2{10.0, 10.0}, 0, 1.0, "x", 0.0, Vec2{30.0, 40.0});
    match.emit_fx("evade", 1, Vec2{5.0, 5.0}, 130.0);
    ASSERT_EQ(match.effects.size(), 2u);
    EXPECT_EQ(match.effects[0].target, (Vec2{30.0, 40.0}));
    EXPECT_EQ(match.effects[1].target, (Vec2{}));
    EXPECT_DOUBLE_EQ(match.effects[1].life, ArenaMatch::EMIT_FX_LIFE);
    EXPECT_EQ(match.effects[1].owner, 1);
}

}  // namespace

// The swap fighter: the player's pick runs in real time while the fight
// crawls, the AI picks at once; options are named by what they are, not by
// where they stood; a swap trades places and stops both; the cheer's
// threshold; the feint spent by the first hit it strengthens.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fighters/expansion/SwapFighter.h"
#include "sim/fighters/expansion/ExpansionFixture.h"

namespace {

using F = ExpansionFixture;

constexpr double FRAME = 1.0 / 60.0;

const SwapOption* option_of(const std::vector<SwapOption>& options, SwapOption::Kind kind, int stone = 0) {
    for (const SwapOption& o : options) {
        if (o.kind == kind && o.stone == stone) {
            return &o;
        }
    }
    return nullptr;
}

void throw_stone(ExpansionMatch& match, Vec2 at) {
    match.ready();
    ASSERT_TRUE(match.cast_and_release(0, "stone", at));
}

TEST(SwapFighterTest, ThePlayersPickRunsInRealTimeWhileTheFightCrawlsAndTheAiPicksAtOnce) {
    ExpansionMatch match(F::GARVO, F::DUMMY);
    ASSERT_TRUE(match.cast_and_release(0, "boogie", ExpansionMatch::RIGHT));
    ASSERT_TRUE(match.x().swap_pending[0]);
    EXPECT_NEAR(match.x().swap_left[0], 2.5, ExpansionMatch::STEP);
    const double fight = match.elapsed;
    double real = 0.0;
    while (match.x().swap_pending[0] && real < 10.0) {
        match.tick(FRAME);
        real += FRAME;
    }
    // 2.5 s of the player's time, a quarter of it for the fight; within one frame.
    EXPECT_NEAR(real, 2.5, FRAME + 1e-9);
    EXPECT_NEAR(match.elapsed - fight, 2.5 * 0.25, 0.25 * FRAME + 1e-9);
    EXPECT_EQ(match.fighters[0].pos, ExpansionMatch::LEFT) << "it ran out: no swap";

    // The AI's side picks as the clap lands: the option nearest the enemy, the enemy itself.
    ExpansionMatch ai(F::DUMMY, F::GARVO);
    ASSERT_TRUE(ai.cast_and_release(1, "boogie", ExpansionMatch::LEFT));
    EXPECT_FALSE(ai.x().swap_pending[1]);
    EXPECT_EQ(ai.fighters[1].pos, ExpansionMatch::LEFT);
    EXPECT_EQ(ai.fighters[0].pos, ExpansionMatch::RIGHT);

    // A stone lying by the enemy lands the AI nearer it than trading with the
    // enemy, which leaves the two as far apart as before: the AI takes the stone.
    ExpansionMatch stone(F::DUMMY, F::GARVO);
    stone.ready();
    const Vec2 by_enemy = ExpansionMatch::LEFT + Vec2{0.0, -120.0};
    ASSERT_TRUE(stone.cast_and_release(1, "stone", by_enemy));
    stone.ready();
    ASSERT_TRUE(stone.cast_and_release(1, "boogie", ExpansionMatch::LEFT));
    EXPECT_EQ(stone.fighters[1].pos, by_enemy);
    EXPECT_EQ(stone.fighters[0].pos, ExpansionMatch::LEFT);
}

TEST(SwapFighterTest, WhileAPickIsPendingTheSwapperStandsStillAndAnotherClapCancelsItFree) {
    ExpansionMatch match(F::GARVO, F::DUMMY);
    ASSERT_TRUE(match.cast_and_release(0, "boogie", ExpansionMatch::RIGHT));
    EXPECT_FALSE(match.punch_press(0));
    EXPECT_FALSE(match.x().permitted(match, 0, "stone"));
    match.set_move(0, Vec2{0.0, 1.0});
    match.run(0.1);
    EXPECT_EQ(match.fighters[0].pos, ExpansionMatch::LEFT);
    match.fighters[0].busy = 1.0;
    const double energy = match.fighters[0].energy;
    EXPECT_TRUE(match.available(0, "boogie"));
    EXPECT_TRUE(match.cast(0, "boogie"));
    EXPECT_FALSE(match.x().swap_pending[0]);
    EXPECT_DOUBLE_EQ(match.fighters[0].energy, energy);

    // A stun ends it too.
    match.ready();
    ASSERT_TRUE(match.cast_and_release(0, "boogie", ExpansionMatch::RIGHT));
    match.fighters[0].stun = 0.5;
    match.run(ExpansionMatch::STEP);
    EXPECT_FALSE(match.x().swap_pending[0]);
}

TEST(SwapFighterTest, AnOptionIsTheThingItNamesWhereverThatThingHasMovedSinceItWasOffered) {
    ExpansionMatch match(F::GARVO, F::DUMMY);
    throw_stone(match, ExpansionMatch::LEFT + Vec2{0.0, -400.0});
    throw_stone(match, ExpansionMatch::LEFT + Vec2{0.0, 400.0});
    match.ready();
    ASSERT_TRUE(match.cast_and_release(0, "boogie", ExpansionMatch::RIGHT));
    const std::vector<SwapOption> offered = match.x().swap_targets(match, 0);
    ASSERT_EQ(offered.size(), 3u) << "the enemy and both stones";
    const SwapOption first = *option_of(offered, SwapOption::Kind::stone, 1);
    const SwapOption second = *option_of(offered, SwapOption::Kind::stone, 2);

    // An option of a stone no longer lying there is refused and the pick stays open.
    SwapOption unknown = first;
    unknown.stone = 99;
    EXPECT_FALSE(match.x().choose_swap(match, 0, unknown));
    std::erase_if(match.x().stones[0], [](const ExpansionStone& s) { return s.id == 2; });
    EXPECT_FALSE(match.x().choose_swap(match, 0, second)) << "that stone is gone";
    EXPECT_TRUE(match.x().swap_pending[0]);

    // The first stone has been nudged since it was offered: the old option still names it.
    const Vec2 nudged = first.pos + Vec2{30.0, 0.0};
    match.x().stones[0][0].pos = nudged;
    ASSERT_TRUE(match.x().choose_swap(match, 0, first));
    EXPECT_EQ(match.fighters[0].pos, nudged);
    EXPECT_EQ(match.x().stones[0][0].pos, ExpansionMatch::LEFT) << "the stone lies where the swapper stood";
    EXPECT_FALSE(match.x().swap_pending[0]);
    EXPECT_EQ(match.effects_of("roster_swap").size(), 1u);
    EXPECT_FALSE(match.x().choose_swap(match, 0, first)) << "one swap per clap";
}

TEST(SwapFighterTest, ASwapWithTheEnemyTradesPlacesAndStopsBothButABarrierKeepsTheEnemyOutOfReach) {
    ExpansionMatch match(F::GARVO, F::DUMMY);
    ASSERT_TRUE(match.cast_and_release(0, "boogie", ExpansionMatch::RIGHT));
    match.fighters[1].velocity = Vec2{300.0, 0.0};
    ASSERT_TRUE(match.dash(1, Vec2{0.0, 1.0}));
    const std::vector<SwapOption> offered = match.x().swap_targets(match, 0);
    const SwapOption* enemy = option_of(offered, SwapOption::Kind::fighter);
    ASSERT_NE(enemy, nullptr);
    const Vec2 there = match.fighters[1].pos;
    ASSERT_TRUE(match.x().choose_swap(match, 0, *enemy));
    EXPECT_EQ(match.fighters[0].pos, there);
    EXPECT_EQ(match.fighters[1].pos, ExpansionMatch::LEFT);
    EXPECT_EQ(match.fighters[1].velocity, Vec2{});
    EXPECT_FALSE(match.dash_in_progress(1));

    auto table = std::make_shared<ArenaMatch::Definitions>(*F::table());
    (*table)[0] = std::make_shared<const CombatantDefinition>(
        FighterFixture::from(FighterFixture::veyl()).barrier().build());
    ExpansionMatch barrier(F::GARVO, 0, table);
    ASSERT_TRUE(barrier.infinity_active(1));
    EXPECT_FALSE(barrier.available(0, "boogie")) << "nothing else to trade with";
    throw_stone(barrier, ExpansionMatch::LEFT + Vec2{0.0, -300.0});
    const std::vector<SwapOption> left = barrier.x().swap_targets(barrier, 0);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].kind, SwapOption::Kind::stone);
}

TEST(SwapFighterTest, ASwapMadeBelowHalfHealthReadiesABlackFlashButNotAtHalfExactly) {
    for (const double share : {0.5, 0.5 - 1.0 / 5000.0}) {
        ExpansionMatch match(F::GARVO, F::DUMMY);
        match.fighters[0].health.current_hp = share * match.fighters[0].health.max_hp;
        ASSERT_TRUE(match.cast_and_release(0, "boogie", ExpansionMatch::RIGHT));
        const std::vector<SwapOption> offered = match.x().swap_targets(match, 0);
        ASSERT_TRUE(match.x().choose_swap(match, 0, offered.front()));
        const bool cheered = share < 0.5;
        EXPECT_DOUBLE_EQ(match.fighters[0].flash_ready, cheered ? 1.2 : 0.0) << share;
        const std::vector<DuelEffect> notices = match.effects_of("notice");
        ASSERT_EQ(notices.size(), cheered ? 1u : 0u) << share;
        if (cheered) {
            EXPECT_EQ(notices[0].text, SwapFighter::CHEER_NOTICE);
        }
    }
}

TEST(SwapFighterTest, TheFeintStrengthensTheFirstHitOfAnyKindButAPoisonPulseAndIsThenSpent) {
    ExpansionMatch match(F::GARVO, F::DUMMY);
    EXPECT_FALSE(match.x().permitted(match, 0, "cheer")) << "a passive shown as a button";
    ASSERT_TRUE(match.cast_and_release(0, "feint", ExpansionMatch::RIGHT));
    EXPECT_NEAR(match.x().feint[0], 3.0, 0.1);
    EXPECT_DOUBLE_EQ(match.damage(0, "blood_poison", 10.0), 10.0);
    EXPECT_GT(match.x().feint[0], 0.0) << "a pulse neither gains nor spends it";
    EXPECT_DOUBLE_EQ(match.damage(0, "stone", 2.0), 3.0) << "however small";
    EXPECT_DOUBLE_EQ(match.x().feint[0], 0.0);
    EXPECT_DOUBLE_EQ(match.damage(0, "stone", 100.0), 100.0);

    // Unused, it fades with its time.
    match.ready();
    ASSERT_TRUE(match.cast_and_release(0, "feint", ExpansionMatch::RIGHT));
    match.run(3.0);
    EXPECT_DOUBLE_EQ(match.x().feint[0], 0.0);
    EXPECT_DOUBLE_EQ(match.damage(0, "stone", 100.0), 100.0);
}

}  // namespace

// The expansion fighters' AIs on the shipped data: each casts its whole kit
// against a sturdy opponent that stands where it is put and is now and then
// set back out of reach or brought close; and each rule a player sees at once: the blood
// fighter charges a shot from afar and lets it go, the swap fighter feints
// up close and trades places from afar, the ratio fighter closes in on the
// weak point's side.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "fighters/expansion/ArenaRosterExpansion.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
// The opponent: a fighter with no module and no AI of its own here.
constexpr int STANDING = 3;

// A started match on the shipped data: the opponent on side 0, tough enough
// to last, the expansion fighter on side 1 played by the arena's AI.
struct AiMatch {
    explicit AiMatch(int fighter, uint64_t seed = 3) {
        match.fix_seed(seed);
        std::array<ArenaScales, 2> scales{};
        scales[0].health = 10.0;
        match.configure({STANDING, fighter}, scales);
        match.start();
    }
    void set_back(double distance) {
        const Vec2 self = match.fighters[1].pos;
        const Vec2 away = match.fighters[0].pos - self;
        match.fighters[0].pos = self + (away.is_zero() ? Vec2{1.0, 0.0} : away.normalized()) * distance;
        match.fighters[0].velocity = Vec2{};
    }
    ArenaRosterExpansion& x() { return *match.expansion(); }
    ArenaMatch match;
};

TEST(ExpansionAiTest, EachFighterCastsItsWholeKit) {
    const std::map<int, std::set<std::string>> kits{
        {5, {"nail", "resonance", "hairpin", "hairpin_chain"}},
        {6, {"ratio", "precision", "collapse", "overtime"}},
        {7, {"convergence", "piercing", "supernova", "flow"}},
        {8, {"boogie", "feint", "stone"}},  // the cheer is passive
    };
    for (const auto& [fighter, kit] : kits) {
        AiMatch fight(fighter);
        for (double t = 0.0; t < 120.0 && !fight.match.ended; t += FRAME) {
            // Now far, now close, so every rule of distance gets its turn.
            if (std::fmod(t, 4.0) < FRAME) {
                fight.set_back(std::fmod(t, 8.0) < 4.0 ? 900.0 : 300.0);
            }
            fight.match.tick(FRAME);
        }
        std::set<std::string> cast;
        for (const auto& [key, row] : fight.match.record.side(1).skills) {
            if (row.casts > 0) {
                cast.insert(key);
            }
        }
        for (const std::string& key : kit) {
            EXPECT_TRUE(cast.count(key)) << fight.match.identity(1) << " never cast " << key;
        }
    }
}

TEST(ExpansionAiTest, TheBloodFighterChargesAShotFromAfarAndLetsItGoAfterItsHold) {
    AiMatch fight(7);
    fight.set_back(700.0);
    double held = 0.0;
    for (double t = 0.0; t < 3.0 && fight.x().compression[1] < 0.0; t += FRAME) {
        fight.match.tick(FRAME);
    }
    ASSERT_GE(fight.x().compression[1], 0.0) << "a hold begun from afar";
    while (fight.x().compression[1] >= 0.0 && held < 3.0) {
        fight.match.tick(FRAME);
        held += FRAME;
    }
    EXPECT_NEAR(held, ArenaRosterExpansion::AI_HOLD_SECONDS, 2.0 * fight.match.ai_decision_interval);
    EXPECT_GT(fight.x().shot_charge[1], 1.0);
}

TEST(ExpansionAiTest, TheSwapFighterFeintsUpCloseAndTradesPlacesFromAfar) {
    AiMatch near(8);
    near.set_back(250.0);
    for (double t = 0.0; t < 0.5 && near.x().feint[1] <= 0.0; t += FRAME) {
        near.match.tick(FRAME);
    }
    EXPECT_GT(near.x().feint[1], 0.0);

    // From afar with nothing to trade to but the enemy itself (a trade that
    // gains no ground), it throws a stone by the enemy first and trades to that.
    AiMatch far(8);
    far.set_back(900.0);
    const Vec2 enemy = far.match.fighters[0].pos;
    for (double t = 0.0;
         t < 1.5 &&
         far.match.effects.end() == std::find_if(far.match.effects.begin(), far.match.effects.end(),
                                                 [](const DuelEffect& e) { return e.kind == "roster_swap"; });
         t += FRAME) {
        far.match.tick(FRAME);
    }
    // The stone flies at most its range, a little short of a set-back enemy.
    EXPECT_LT(far.match.fighters[1].pos.distance_to(enemy), 100.0) << "it stands about where the enemy stood";
    EXPECT_EQ(far.match.record.side(1).skills.at("stone").casts, 1);
    EXPECT_EQ(far.x().stones[1].size(), 1u);
    EXPECT_LT(far.match.fighters[0].pos.distance_to(far.match.fighters[1].pos), 450.0)
        << "the trade brought it close, not merely swapped the two";
}

TEST(ExpansionAiTest, APunchIsThrownOnlyWhereItCanReach) {
    // The swap fighter with its feint ready and nothing else to cast up close:
    // beyond its punch's reach it walks in rather than swinging at the air.
    struct Case {
        double distance;
        bool punches;
    };
    for (const Case c : {Case{280.0, false}, Case{180.0, true}}) {
        AiMatch fight(8);
        fight.set_back(c.distance);
        fight.x().feint[1] = 3.0;
        fight.match.fighters[0].move = Vec2{};
        ASSERT_LT(fight.match.basic_attack_range(1), 300.0) << "the case needs a reach short of the AI's 300";
        fight.match.tick(FRAME);
        EXPECT_EQ(fight.match.fighters[1].cast_kind == "punch", c.punches) << "at " << c.distance;
    }
}

TEST(ExpansionAiTest, TheRatioFighterWalksRoundToTheSideOfTheWeakPoint) {
    AiMatch fight(6);
    fight.set_back(600.0);
    fight.x().weak[1] = 5.0;
    const Vec2 weak_side =
        fight.match.fighters[0].pos - fight.match.fighters[1].pos;  // the far side of the enemy
    fight.x().weak_direction[1] = weak_side.normalized();
    for (int i = 0; i < 3; ++i) {
        fight.match.tick(FRAME);
    }
    const Vec2 goal = fight.match.fighters[0].pos + fight.x().weak_direction[1] * 220.0;
    EXPECT_GT(fight.match.fighters[1].move.dot(fight.match.fighters[1].pos.direction_to(goal)), 0.99);
}

}  // namespace

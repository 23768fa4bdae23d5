// The nail fighter: nails planted where shots stop, numbered 1 to 8 with the
// ninth replacing the first; the link a hit opens and the resonance it
// allows; the hairpin that bursts only the caster's nails under one token;
// and the chain that bursts them in number order, each later burst under a
// fresh token.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/fighters/expansion/ExpansionFixture.h"

namespace {

using F = ExpansionFixture;

std::vector<int> numbers_of(const ArenaRosterExpansion& x, int side) {
    std::vector<int> numbers;
    for (const ExpansionNail& nail : x.nails) {
        if (nail.owner == side) {
            numbers.push_back(nail.number);
        }
    }
    return numbers;
}

ExpansionAttack shot_at(int owner, Vec2 pos) {
    ExpansionAttack shot;
    shot.owner = owner;
    shot.key = "nail";
    shot.pos = pos;
    return shot;
}

void evade(ArenaMatch& match, const std::string& token, int side) {
    match.evasion.avoided[token] = side;
    match.evasion.expiry[token] = DuelEvasion::EXPIRY_SECONDS;
}

TEST(NailFighterTest, NewNailsReplaceTheirNumberAndThenTheOldestBeyondTheLimit) {
    struct Case {
        double max_nails;
        int planted;
        std::vector<int> kept;  // the side's numbers in field order
    };
    const Case cases[] = {
        {8.0, 9, {2, 3, 4, 5, 6, 7, 8, 1}},  // the ninth is number 1 again and takes the first's place
        {3.0, 4, {2, 3, 4}},                 // past the limit the oldest goes
        {0.0, 2, {2}},                       // no limit to speak of: only the newest, from an empty field on
    };
    for (const Case& c : cases) {
        ExpansionMatch match(F::KESTRIN, F::KESTRIN, F::table([&](CombatantDefinition& d) {
                                 d.passive_parameters.set_number("max_nails", c.max_nails);
                             }));
        match.x().plant(match, shot_at(1, Vec2{1200.0, 900.0}));  // the other side's nail is never touched
        for (int i = 0; i < c.planted; ++i) {
            match.x().plant(match, shot_at(0, Vec2{700.0 + 40.0 * i, 1000.0}));
        }
        EXPECT_EQ(numbers_of(match.x(), 0), c.kept) << "max_nails " << c.max_nails;
        EXPECT_EQ(numbers_of(match.x(), 1), std::vector<int>{1}) << "max_nails " << c.max_nails;
        EXPECT_EQ(match.x().nail_number[0], c.planted);
        EXPECT_EQ(match.effects_of("roster_nail_land").size(), static_cast<size_t>(c.planted + 1));
    }
}

TEST(NailFighterTest, ANailHitLinksTheEnemyAndResonanceThenStrikesItAnywhereThroughGuardAndDefence) {
    ExpansionMatch match(F::KESTRIN, F::DUMMY);
    const double energy = match.fighters[0].energy;
    EXPECT_FALSE(match.available(0, "resonance")) << "no link yet";
    EXPECT_FALSE(match.cast(0, "resonance", ExpansionMatch::RIGHT));
    EXPECT_DOUBLE_EQ(match.fighters[0].energy, energy);

    // A miss flies its whole travel and plants where it stops.
    ASSERT_TRUE(match.cast_and_release(0, "nail", ExpansionMatch::LEFT + Vec2{0.0, -500.0}));
    match.run(0.6);
    ASSERT_EQ(match.x().nails.size(), 1u);
    EXPECT_NEAR(match.x().nails[0].pos.y, ExpansionMatch::LEFT.y - 1000.0, 1e-6);
    EXPECT_DOUBLE_EQ(match.x().links[0], 0.0);

    // A hit deals its amount, links the enemy and plants where it struck.
    match.ready();
    ASSERT_TRUE(match.cast_and_release(0, "nail", ExpansionMatch::RIGHT));
    match.tick_until([&] { return match.x().attacks.empty(); });
    EXPECT_DOUBLE_EQ(match.hp(1), 4000.0 - 100.0) << "a nail deals base attack times power";
    EXPECT_NEAR(match.x().links[0], 4.0, ExpansionMatch::STEP);
    ASSERT_EQ(match.x().nails.size(), 2u);
    EXPECT_LT(match.x().nails[1].pos.distance_to(match.fighters[1].pos), 60.0 + 20.0 + 1e-6);

    // The resonance reaches a guarding, armoured enemy far away, at full strength.
    match.ready();
    match.place(1, ExpansionMatch::RIGHT + Vec2{600.0, 0.0});
    match.fighters[1].guard = true;
    match.fighters[1].definition.defense = 30.0;
    const double before = match.hp(1);
    ASSERT_TRUE(match.cast_and_release(0, "resonance", ExpansionMatch::RIGHT));
    EXPECT_DOUBLE_EQ(before - match.hp(1), 200.0);
    EXPECT_EQ(match.effects_of("roster_impact_resonance").size(), 1u);
}

TEST(NailFighterTest, HairpinBurstsOnlyTheCastersNailsAndOneEvasionOfItsWindupVoidsEveryBurst) {
    for (const bool evaded : {false, true}) {
        ExpansionMatch match(F::KESTRIN, F::KESTRIN);
        const Vec2 enemy = match.fighters[1].pos;
        match.x().plant(match, shot_at(0, enemy + Vec2{0.0, 120.0}));
        match.x().plant(match, shot_at(0, enemy + Vec2{0.0, -120.0}));
        match.x().plant(match, shot_at(0, enemy + Vec2{0.0, 900.0}));  // too far to hurt
        match.x().plant(match, shot_at(1, match.fighters[0].pos + Vec2{0.0, 100.0}));
        ASSERT_TRUE(match.cast(0, "hairpin", enemy));
        if (evaded) {
            evade(match, match.cast_token(0), 1);
        }
        match.tick_until([&] { return match.fighters[0].cast_kind.empty(); });
        EXPECT_EQ(numbers_of(match.x(), 0), std::vector<int>{}) << "every own nail bursts";
        EXPECT_EQ(numbers_of(match.x(), 1), std::vector<int>{1}) << "the enemy's nail stays";
        EXPECT_EQ(match.effects_of("roster_hairpin_burst").size(), 3u);
        EXPECT_DOUBLE_EQ(match.hp(0), 5000.0) << "the enemy's nail never burst on its owner's foe";
        EXPECT_DOUBLE_EQ(match.hp(1), evaded ? 5000.0 : 5000.0 - 2.0 * 100.0)
            << (evaded ? "evaded" : "taken");
    }
}

TEST(NailFighterTest, TheChainBurstsNailsInNumberOrderOneEveryIntervalEachLaterOneUnderAFreshToken) {
    ExpansionMatch match(F::KESTRIN, F::DUMMY);
    const Vec2 enemy = match.fighters[1].pos;
    match.x().nail_number[0] = 6;  // the next four are 7, 8, 1 and 2
    const std::vector<Vec2> spots{enemy + Vec2{0.0, 100.0}, enemy + Vec2{0.0, -100.0},
                                  enemy + Vec2{100.0, 0.0}, enemy + Vec2{-100.0, 0.0}};
    for (const Vec2 spot : spots) {
        match.x().plant(match, shot_at(0, spot));
    }
    ASSERT_EQ(numbers_of(match.x(), 0), (std::vector<int>{7, 8, 1, 2}));
    ASSERT_TRUE(match.cast(0, "hairpin_chain", enemy));
    const std::string cast_token = match.cast_token(0);
    evade(match, cast_token, 1);  // the enemy saw the wind-up coming: the first burst misses it
    // The first burst goes off in the step the wind-up ends, under the cast's token.
    std::vector<Vec2> bursts;
    std::vector<double> times;
    std::vector<std::string> tokens{cast_token};
    match.tick_until([&] { return match.fighters[0].cast_kind.empty(); });
    ASSERT_EQ(match.effects_of("roster_hairpin_burst").size(), 1u);
    bursts.push_back(match.effects_of("roster_hairpin_burst")[0].pos);
    times.push_back(match.elapsed);
    tokens.push_back(match.x().chain_token[0]);
    ASSERT_EQ(match.x().chain[0].size(), 3u);
    EXPECT_FALSE(match.available(0, "hairpin")) << "no burst while a chain runs";

    // Then one every interval; record each one's place and time, and the token the next will carry.
    while (!match.x().chain[0].empty() && match.elapsed < 5.0) {
        const int seen = match.event_serial;
        match.tick(ExpansionMatch::STEP);
        const std::vector<DuelEffect> now = match.effects_of("roster_hairpin_burst");
        if (!now.empty() && now.back().id > seen) {
            bursts.push_back(now.back().pos);
            times.push_back(match.elapsed);
            tokens.push_back(match.x().chain_token[0]);
        }
    }
    ASSERT_EQ(bursts.size(), 4u);
    EXPECT_EQ(bursts, (std::vector<Vec2>{spots[2], spots[3], spots[0], spots[1]})) << "numbers 1, 2, 7, 8";
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_NEAR(times[i] - times[i - 1], 0.2, ExpansionMatch::STEP + 1e-9);
    }
    for (size_t i = 1; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i].rfind("roster:0:", 0), 0u) << tokens[i];
        EXPECT_NE(tokens[i], tokens[i - 1]);
    }
    EXPECT_DOUBLE_EQ(match.hp(1), 4000.0 - 3.0 * 100.0) << "only the first burst carried the evaded token";
}

TEST(NailFighterTest, AChainSkipsANailThatLeftTheFieldBeforeItsTurn) {
    ExpansionMatch match(F::KESTRIN, F::DUMMY);
    const Vec2 enemy = match.fighters[1].pos;
    for (const double dy : {100.0, -100.0, 0.0}) {
        match.x().plant(match, shot_at(0, enemy + Vec2{150.0, dy}));
    }
    ASSERT_TRUE(match.cast_and_release(0, "hairpin_chain", enemy));
    std::erase_if(match.x().nails, [](const ExpansionNail& n) { return n.number == 2; });
    match.run(1.0);
    EXPECT_TRUE(match.x().chain[0].empty());
    EXPECT_DOUBLE_EQ(match.hp(1), 4000.0 - 2.0 * 100.0);
}

}  // namespace

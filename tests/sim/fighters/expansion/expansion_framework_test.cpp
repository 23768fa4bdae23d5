// The expansion module's framework: what a key needs before it may be cast,
// the release effect and tokens, which of a unit and the enemy a shot hits
// first, the threats it names for auto-evasion, and that it changes nothing
// in a match without its fighters.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fighters/expansion/RatioFighter.h"
#include "fighters/shikigami/ShikigamiModule.h"
#include "sim/fighters/expansion/ExpansionFixture.h"
#include "support/MatchStateHash.h"

namespace {

using F = ExpansionFixture;

TEST(ExpansionFrameworkTest, AKeyIsPermittedOnlyForItsOwnFighterWithTheBloodAndHandsFreeItNeeds) {
    struct Case {
        const char* what;
        int fighter;
        std::string key;
        // Changes the fresh match before the question is asked, so each row differs from a plain
        // start only by what its set-up writes.
        std::function<void(ExpansionMatch&)> set_up;
        bool permitted;
    };
    const auto nothing = [](ExpansionMatch&) {};
    // The blood row sits one below the 15 that the piercing shot costs. In the hold rows any
    // compression from zero up counts as a hold, so 0.1 is enough to block the other keys.
    const Case cases[] = {
        {"its own key", F::KESTRIN, "nail", nothing, true},
        {"another fighter's key", F::KESTRIN, "ratio", nothing, false},
        {"a key of nobody's", F::HOLVARD, "punch", nothing, false},
        {"blood enough", F::BRENNIK, "piercing", nothing, true},
        {"blood short of the cost", F::BRENNIK, "piercing", [](ExpansionMatch& m) { m.x().blood[0] = 14.0; },
         false},
        {"a hold lets only its own shot through", F::BRENNIK, "piercing",
         [](ExpansionMatch& m) { m.x().compression[0] = 0.1; }, true},
        {"a hold keeps the rest back", F::BRENNIK, "supernova",
         [](ExpansionMatch& m) { m.x().compression[0] = 0.1; }, false},
        {"conversion with the gauge full", F::BRENNIK, "convergence",
         [](ExpansionMatch& m) { m.x().blood[0] = 100.0; }, false},
        {"conversion without energy", F::BRENNIK, "convergence",
         [](ExpansionMatch& m) { m.fighters[0].energy = 0.0; }, false},
        {"a pending swap keeps every other key back", F::GARVO, "feint",
         [](ExpansionMatch& m) { m.x().swap_pending[0] = true; }, false},
        {"a swap with nothing in reach", F::GARVO, "boogie",
         [](ExpansionMatch& m) {
             // The enemy is moved 1100 away and no stone has been thrown, so the swap has nothing
             // to trade with.
             m.place(1, ExpansionMatch::LEFT + Vec2{1100.0, 0.0});
         },
         false},
        {"hairpins without a nail", F::KESTRIN, "hairpin", nothing, false},
    };
    for (const Case& c : cases) {
        ExpansionMatch match(c.fighter, F::DUMMY);
        c.set_up(match);
        EXPECT_EQ(match.x().permitted(match, 0, c.key), c.permitted) << c.what;
        // Asked of the other side in the very same state: what is set up for side 0 must not open
        // a key for a fighter without any.
        EXPECT_FALSE(match.x().permitted(match, 1, c.key)) << "the dummy has no module keys: " << c.what;
    }
}

TEST(ExpansionFrameworkTest, AReleasePostsItsEffectAlongTheCastAndEveryShotGetsAFreshTokenFromOneCounter) {
    ExpansionMatch match(F::KESTRIN, F::KESTRIN);
    // The target is 500 away but the effect is drawn 1000 long: the aim gives only the direction,
    // and the length comes from the cast's range.
    ASSERT_TRUE(match.cast_and_release(0, "nail", ExpansionMatch::LEFT + Vec2{0.0, -500.0}));
    const std::vector<DuelEffect> released = match.effects_of("roster_nail");
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].pos, ExpansionMatch::LEFT);
    EXPECT_EQ(released[0].to, (ExpansionMatch::LEFT + Vec2{0.0, -1000.0})) << "its cast range along the cast";
    EXPECT_DOUBLE_EQ(released[0].radius, 20.0);
    EXPECT_DOUBLE_EQ(released[0].life, ArenaRosterExpansion::EFFECT_LIFE);
    ASSERT_TRUE(match.cast_and_release(1, "nail", ExpansionMatch::RIGHT + Vec2{0.0, -500.0}));
    // Both shots are aimed off the line between the fighters, so the first is still flying when
    // the second is released and the two tokens can be read side by side.
    ASSERT_EQ(match.x().attacks.size(), 2u);
    EXPECT_EQ(match.x().attacks[0].token, "roster:0:1");
    // The token holds the side and then the count. Side 1's first shot gets 2 and not 1, because
    // both sides draw from the same counter.
    EXPECT_EQ(match.x().attacks[1].token, "roster:1:2");
}

TEST(ExpansionFrameworkTest, AShotGoesToWhicheverOfAUnitAndTheEnemyItReachesFirstAndToTheUnitOnATie) {
    struct Case {
        const char* what;
        double unit_beyond;  // how much farther along the shot's line the unit stands than the enemy
        bool unit_takes_it;
    };
    // The shot (radius 20) meets the enemy (radius 60) at 80 from its centre
    // and a unit at 85; a unit 5 farther along meets it at the same moment.
    const Case cases[] = {
        {"a unit before the enemy", -40.0, true},
        {"a unit behind the enemy", 40.0, false},
        {"a unit reached in the same instant", 5.0, true},
    };
    // The shot starts 200 before the enemy's centre and touches it after 200 - 80 = 120. A unit at
    // -40 is touched after 160 - 85 = 75, one at +40 after 155, and one at +5 after 205 - 85 =
    // 120, which is the tie.
    for (const Case& c : cases) {
        ExpansionMatch match(F::KESTRIN, F::DUMMY);
        const Vec2 enemy = match.fighters[1].pos;
        ShikigamiDog dog;
        // The unit belongs to the enemy's side, which makes it something side 0's nail can strike.
        dog.owner = 1;
        dog.hp = dog.max_hp = 500.0;
        dog.life = 10.0;
        dog.pos = enemy + Vec2{c.unit_beyond, 0.0};
        match.shadows()->dogs.push_back(dog);
        // One step carries the shot past both.
        match.x().projectile(match, 0, "nail", enemy - Vec2{200.0, 0.0}, Vec2{1.0, 0.0}, 1000.0,
                             300.0 / ExpansionMatch::STEP, 20.0, 100.0);
        // At 300 per step both contacts fall within this single tick, so the order must come from
        // the distance along the path and not from which tick reached which target.
        match.tick(ExpansionMatch::STEP);
        EXPECT_TRUE(match.x().attacks.empty()) << c.what;
        EXPECT_DOUBLE_EQ(match.hp(1), c.unit_takes_it ? 4000.0 : 3900.0) << c.what;
        ASSERT_EQ(match.shadows()->dogs.size(), 1u) << c.what;
        EXPECT_EQ(match.shadows()->dogs[0].hp < 500.0, c.unit_takes_it) << c.what;
        ASSERT_EQ(match.x().nails.size(), 1u) << c.what;
        // The nail is left where the shot first touched its target, not at the target's centre or
        // at the end of the step. On a tie both formulas give the same point.
        const double stopped = c.unit_takes_it ? dog.pos.x - 85.0 : enemy.x - 80.0;
        EXPECT_NEAR(match.x().nails[0].pos.x, stopped, 1e-6) << c.what;
    }
}

TEST(ExpansionFrameworkTest, ThreatsNameWhatOfTheEnemysWouldStrikeSoonUnderTheIdItCarries) {
    // Read from the default settings, so the check that each named threat strikes soon enough
    // follows the value if it is changed.
    const double window = DuelV2Settings().evasion_window;
    struct Case {
        const char* what;
        int attacker;
        std::function<std::string(ExpansionMatch&)> set_up;  // answers the id expected, "" for none
        double eta;
    };
    const Case cases[] = {
        {"a nail flying in", F::KESTRIN,
         [](ExpansionMatch& m) {
             // The gap to cross is 280 less the shot's radius of 20 and the fighter's 60, so 200
             // at a speed of 2000 gives 0.1 s.
             m.x().projectile(m, 1, "nail", m.fighters[0].pos + Vec2{280.0, 0.0}, Vec2{-1.0, 0.0}, 1000.0,
                              2000.0, 20.0, 100.0);
             return m.x().attacks.back().token;
         },
         (280.0 - 20.0 - 60.0) / 2000.0},
        {"a nail that runs out on the way", F::KESTRIN,
         [](ExpansionMatch& m) {
             // The same shot with a range of 100 stops halfway across the 200 it would need, so it
             // must not be named although it flies straight at the fighter.
             m.x().projectile(m, 1, "nail", m.fighters[0].pos + Vec2{280.0, 0.0}, Vec2{-1.0, 0.0}, 100.0,
                              2000.0, 20.0, 100.0);
             return std::string();
         },
         0.0},
        {"a resonance wound up on a link", F::KESTRIN,
         [](ExpansionMatch& m) {
             m.x().links[1] = 2.0;
             m.cast(1, "resonance", ExpansionMatch::LEFT);
             // A wind-up is named by the cast's own token, and its eta is the time until the
             // release.
             return m.cast_token(1);
         },
         0.1},
        {"a resonance wound up without a link", F::KESTRIN,
         [](ExpansionMatch& m) {
             m.x().links[1] = 2.0;
             m.cast(1, "resonance", ExpansionMatch::LEFT);
             // The link goes only after the cast has begun, so the threat must depend on the link
             // at the moment of asking and not on the one the cast started with.
             m.x().links[1] = 0.0;
             return std::string();
         },
         0.0},
        {"a chain whose next nail lies close", F::KESTRIN,
         [](ExpansionMatch& m) {
             ExpansionNail nail;
             nail.owner = 1;
             nail.pos = m.fighters[0].pos + Vec2{120.0, 0.0};
             m.x().nails.push_back(nail);
             // The nail is entered both among those lying about and in the chain's queue. The wait
             // before the next link serves as the eta, and the chain's token as the id.
             m.x().chain[1] = {nail};
             m.x().chain_wait[1] = 0.1;
             m.x().chain_token[1] = "roster:1:7";
             return std::string("roster:1:7");
         },
         0.1},
        {"a lunge ending close", F::HOLVARD,
         [](ExpansionMatch& m) {
             PrecisionLunge lunge;
             lunge.origin = m.fighters[1].pos;
             lunge.destination = m.fighters[0].pos + Vec2{200.0, 0.0};
             // What remains of the lunge is its eta, here the full 0.12 s since it has only just
             // begun.
             lunge.left = lunge.duration = 0.12;
             lunge.token = "cast:1:9";
             m.x().lunges[1] = lunge;
             return lunge.token;
         },
         0.12},
        {"a lunge ending far", F::HOLVARD,
         [](ExpansionMatch& m) {
             PrecisionLunge lunge;
             // A fighter's radius is 60, so 61 puts the end of the lunge just outside the slash's
             // reach to the fighter's edge. The time left matches the close lunge, so distance
             // alone decides.
             lunge.destination = m.fighters[0].pos + Vec2{RatioFighter::SLASH_FIGHTER_REACH + 61.0, 0.0};
             lunge.left = lunge.duration = 0.12;
             lunge.token = "cast:1:9";
             m.x().lunges[1] = lunge;
             return std::string();
         },
         0.0},
    };
    for (const Case& c : cases) {
        // The dummy takes side 0 and the attacker side 1, which is why the set-ups write to index
        // 1 and aim at fighter 0.
        ExpansionMatch match(F::DUMMY, c.attacker);
        const std::string id = c.set_up(match);
        const std::vector<EvasionThreat> threats = match.x().threats(match, 0);
        if (id.empty()) {
            EXPECT_TRUE(threats.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(threats.size(), 1u) << c.what;
        EXPECT_EQ(threats[0].id, id) << c.what;
        EXPECT_NEAR(threats[0].eta, c.eta, 1e-9) << c.what;
        EXPECT_LE(threats[0].eta, window) << c.what;
        EXPECT_TRUE(match.x().threats(match, 1).empty()) << "nothing threatens its own side: " << c.what;
        // An entry under the id is enough to silence the threat, even with a value of 0. Nothing
        // else in the match changes between the two questions.
        match.evasion.avoided[id] = 0;
        EXPECT_TRUE(match.x().threats(match, 0).empty()) << "an evaded id is named no more: " << c.what;
    }
}

TEST(ExpansionFrameworkTest, InAMatchWithoutItsFightersTheModuleChangesNothing) {
    // Plays one fixed fight and returns a hash of its final state. The flag only decides whether
    // the expansion family is left out; arguments, picks and moves stay the same, so a different
    // hash can come only from the module.
    auto fight = [](bool with_module) {
        std::vector<FighterFamily> without;
        if (!with_module) {
            without.push_back(FighterFamily::expansion);
        }
        ArenaMatchProbe match(ArenaFixture::table(), 11, without);
        match.pick(F::DUMMY, FighterRoster::VEYL_INDEX);
        match.start();
        // 600 ticks of 1/60 s make ten seconds of fight, with side 0's move set again before every
        // tick.
        for (int i = 0; i < 600; ++i) {
            match.set_move(0, Vec2{1.0, -0.5});
            match.tick(1.0 / 60.0);
        }
        return MatchStateHash::of(match);
    };
    EXPECT_EQ(fight(true), fight(false));
}

}  // namespace

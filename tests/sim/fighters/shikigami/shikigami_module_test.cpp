// The shikigami summoner's module: what each release calls up, what a strike
// does to the fighter it reaches (and that a strike that deals nothing does
// nothing else), the dogs, the rabbits, the ritual unit's place, and the
// domain's boost.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "support/ShikigamiMatch.h"

namespace {

constexpr double STEP = ShikigamiMatch::STEP;

double distance_apart(const ShikigamiMatch& match) {
    return match.fighters[0].pos.distance_to(match.fighters[1].pos);
}

}  // namespace

TEST(ShikigamiModuleTest, EachShikigamiStrikeFliesItsReachWithItsDamageFixedAtLaunch) {
    struct Case {
        const char* key;
        double reach, speed, width, power;
    };
    const Case cases[] = {{"nue", 1000, 2400, 50, 1.5},
                          {"toad", 800, 2400, 50, 1.0},
                          {"serpent", 800, 2400, 60, 1.2},
                          {"elephant", 800, 2400, 100, 2.0}};
    for (const Case& c : cases) {
        ShikigamiMatch match;
        match.stand(2000.0);  // out of reach
        // The flash boost and the side's damage scale sit in different places, so each gets its
        // own value; if the launch left one out, the product would miss by exactly that factor.
        match.fighters[0].flash_boost = 1.2;
        match.side_scales[0].damage = 1.5;
        match.release(c.key);
        ASSERT_EQ(match.shadow().attacks.size(), 1u) << c.key;
        const ShikigamiAttack attack = match.shadow().attacks.front();
        EXPECT_DOUBLE_EQ(attack.left, c.reach) << c.key;
        EXPECT_DOUBLE_EQ(attack.speed, c.speed) << c.key;
        EXPECT_DOUBLE_EQ(attack.radius, c.width) << c.key;
        EXPECT_DOUBLE_EQ(attack.amount, ShikigamiFixture::ATTACK * c.power * 1.2 * 1.5) << c.key;
        EXPECT_EQ(attack.evade_id->rfind("shadow:", 0), 0u) << c.key;
        const std::vector<DuelEffect> shown = match.effects_of(std::string("shadow_") + c.key);
        ASSERT_EQ(shown.size(), 1u) << c.key;
        EXPECT_EQ(shown.front().to, (ShikigamiMatch::HOME + Vec2{c.reach, 0.0})) << c.key;

        match.fighters[0].flash_boost = 1.0;
        match.settle();
        EXPECT_TRUE(match.shadow().attacks.empty()) << c.key << " ends at its reach";
        EXPECT_EQ(match.effects_of(std::string("shadow_end_") + c.key).size(), 1u) << c.key;
        EXPECT_DOUBLE_EQ(match.fighters[1].health.current_hp, match.fighters[1].health.max_hp) << c.key;
    }
}

TEST(ShikigamiModuleTest, TheToadPullsTowardTheSummonerAndLeavesTheTargetVulnerable) {
    struct Case {
        double distance;
        bool guarding;
        double pull;
    };
    // Never closer than 160; at most the toad's 400; half as far through a guard.
    const Case cases[] = {{140.0, false, 0.0},
                          {160.0, false, 0.0},
                          {500.0, false, 340.0},
                          {700.0, false, 400.0},
                          {500.0, true, 170.0}};
    // The expected pulls come to the smaller of 400 and distance - 160, never below zero. From 700
    // the room is 540, cut to 400, which leaves the two 300 apart; from 500 through a guard it is
    // 340 / 2 = 170, which leaves 330. From 140 the target stays put and is not pushed out to 160.
    for (const Case& c : cases) {
        ShikigamiMatch match;
        match.stand(c.distance);
        match.fighters[1].guard = c.guarding;
        match.release("toad");
        match.settle();
        ASSERT_EQ(match.effects_of("shadow_impact_toad").size(), 1u) << c.distance;
        // The impact only starts the pull, which moves the target over the following ticks, so the
        // distance means something only once no pull is left.
        match.tick_until([&] { return match.shadow().pulls.empty(); });
        EXPECT_NEAR(distance_apart(match), c.distance - c.pull, 1e-6)
            << c.distance << (c.guarding ? " guarding" : "");
        // The 3 s mark runs down while the pull goes on, hence the half second of slack. Its
        // strength, checked next, does not fade with the time left.
        EXPECT_GT(match.shadow().vulnerable[1], 3.0 - 0.5);
        EXPECT_DOUBLE_EQ(match.shadow().vulnerability[1], 0.25);
    }

    // While it lasts every hit on the target grows by the toad's share.
    ShikigamiMatch marked;
    marked.stand(500.0);
    marked.release("toad");
    marked.settle();
    // Copied after the impact, so the two matches agree in health, places and cooldowns and differ
    // only by the mark. Clearing the timer is enough to switch the mark off; the share of 0.25
    // stays stored.
    ShikigamiMatch unmarked = marked;
    unmarked.shadow().vulnerable[1] = 0.0;
    const double hit = unmarked.damage(0, "body", 300.0);
    // Without this a hit of zero would pass the next check, since 0 * 1.25 is also 0. A real hit
    // of 200 has to come to 250.
    ASSERT_GT(hit, 0.0);
    EXPECT_NEAR(marked.damage(0, "body", 300.0), hit * 1.25, 1e-9);
    EXPECT_DOUBLE_EQ(marked.damage(1, "body", 300.0), unmarked.damage(1, "body", 300.0))
        << "the summoner takes nothing extra";
    marked.tick_until([&] { return marked.shadow().vulnerable[1] <= 0.0; });
    EXPECT_DOUBLE_EQ(marked.shadow().vulnerable[1], 0.0);
    EXPECT_NEAR(marked.damage(0, "body", 300.0), hit, 1e-9) << "the mark wears off";
}

TEST(ShikigamiModuleTest, TheSerpentsBindingNeverOutlastsTheStun) {
    ShikigamiMatch match;
    match.stand(400.0);
    DuelFighter& enemy = match.fighters[1];
    // The enemy gets a cast in wind-up and a running dash beforehand, so that the binding has both
    // to break off; with neither, the checks after the strike would hold for nothing.
    ASSERT_TRUE(match.cast(1, "lunge", ShikigamiMatch::HOME));
    match.dashes[1].remaining = 0.5;  // a dash that goes nowhere, to see it stopped
    match.dashes[1].speed = 0.0;
    match.release("serpent");
    match.settle();
    // Stun and binding both start at 1.5 s and may already have lost a tick or two when settle()
    // returns, so the tolerance is two steps.
    EXPECT_NEAR(enemy.stun, 1.5, 2 * STEP);
    EXPECT_NEAR(match.shadow().bindings[1], 1.5, 2 * STEP);
    EXPECT_TRUE(enemy.cast_kind.empty()) << "the binding breaks the wind-up off";
    EXPECT_DOUBLE_EQ(enemy.cast_left, 0.0);
    EXPECT_FALSE(match.dashes[1].running()) << "and stops the dash";

    // Hitstop freezes the fight, so the tick below would not touch the timers while it lasts. It
    // has to be over before the stun is cut short.
    match.tick_until([&] { return match.hitstop <= 0.0; });
    enemy.stun = 0.3;  // something shortened the stun
    match.tick(STEP);
    // The binding still had far more than 0.3 s to run by its own timer, so this holds only if the
    // tick cuts it down to the stun that is left.
    EXPECT_LE(match.shadow().bindings[1], enemy.stun);
    match.tick_until([&] { return enemy.stun <= 0.0; });
    EXPECT_DOUBLE_EQ(match.shadow().bindings[1], 0.0) << "bound no longer than stunned";

    // The nue's stun never shortens a longer one.
    enemy.stun = 2.0;
    match.release("nue");
    match.settle();
    // The flight of 400 at speed 2400 takes about 0.17 s, in which a stun of 2.0 runs down to some
    // 1.8. The bound of 1.5 leaves room for that.
    EXPECT_GT(enemy.stun, 1.5);
    EXPECT_DOUBLE_EQ(match.shadow().bindings[1], 0.0) << "the nue binds nothing";
}

// Ties each control effect to damage really dealt. An evaded strike takes no health and may not
// pull, mark, stun or push; a guarded one still takes some health, so its control stands.
TEST(ShikigamiModuleTest, OnlyAStrikeThatDealsDamageControlsItsTarget) {
    struct Case {
        const char* key;
        bool evaded;
        bool guarding;
    };
    const Case cases[] = {{"toad", false, true},     {"toad", true, false},     {"serpent", true, false},
                          {"nue", true, false},      {"elephant", false, true}, {"elephant", true, false},
                          {"elephant", false, false}};
    for (const Case& c : cases) {
        ShikigamiMatch match;
        match.stand(500.0);
        match.fighters[1].guard = c.guarding;
        match.release(c.key);
        if (c.evaded) {
            // The evasion is entered under the strike's own id, which exists only after the
            // release, and it must be there before settle() lets the strike arrive.
            match.evasion.avoided[*match.shadow().attacks.front().evade_id] = 1;
        }
        const double before = match.fighters[1].health.current_hp;
        match.settle();
        // Read from the health and not from the case, so the checks below compare the effects with
        // what the hit did. The next line then pins that a guard alone does not bring a hit down
        // to nothing.
        const bool dealt = match.fighters[1].health.current_hp < before;
        EXPECT_EQ(dealt, !c.evaded) << c.key;
        const std::string key = c.key;
        // Either sign counts, as a pull may be over while the mark still runs.
        const bool pulled = !match.shadow().pulls.empty() || match.shadow().vulnerable[1] > 0.0;
        EXPECT_EQ(pulled, key == "toad" && dealt) << c.key;
        EXPECT_EQ(match.fighters[1].stun > 0.0, (key == "serpent" || key == "nue") && dealt) << c.key;
        // Measured from where stand() put the target. The guarded toad row expects zero here as
        // well, because settle() returns before the pull has moved anyone; extra ticks ahead of
        // this line would break that row.
        const double pushed = match.fighters[1].pos.x - (ShikigamiMatch::HOME.x + 500.0);
        EXPECT_NEAR(pushed, key == "elephant" && dealt ? 300.0 : 0.0, 1e-6)
            << c.key << ": a guard softens the hit but not the push";
        EXPECT_EQ(match.effects_of("shadow_hit").size(), dealt ? 1u : 0u) << c.key;
        EXPECT_EQ(match.effects_of("shadow_end_" + key).size(), 1u) << c.key;
    }
}

TEST(ShikigamiModuleTest, OneDogPerSummonerReplacedWithoutASink) {
    ShikigamiMatch match(ShikigamiMatch::ILVANE);
    match.stand(2000.0);
    // Side 1 stands to the right of the summoner, so it has to face left to look at it.
    match.fighters[1].cast_direction = Vec2{-1.0, 0.0};
    match.release("dog", 0);
    match.release("dog", 1);
    ASSERT_EQ(match.shadow().dogs.size(), 2u);
    // A copy, not a pointer: the later release replaces this dog, and its old id is still needed
    // for the comparison.
    const ShikigamiDog first = *match.shadow().dog_of(0);
    EXPECT_DOUBLE_EQ(first.hp, 300.0);
    EXPECT_DOUBLE_EQ(first.life, 10.0);
    EXPECT_DOUBLE_EQ(first.pounce, 300.0);
    EXPECT_EQ(first.evade_id->rfind("dog:", 0), 0u);
    // Lets the first dog use up a second of its life, so that a full 10.0 afterwards can only
    // belong to a new dog.
    match.run(1.0);
    match.release("dog", 0);
    ASSERT_EQ(match.shadow().dogs.size(), 2u) << "each summoner keeps one dog";
    const ShikigamiDog* second = match.shadow().dog_of(0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->evade_id, first.evade_id);
    EXPECT_DOUBLE_EQ(second->life, 10.0);
    // The new dog starts beside its summoner and does not take over the place the old one had
    // reached.
    EXPECT_EQ(second->pos, match.fighters[0].pos);
    EXPECT_TRUE(match.effects_of("shadow_dog_sink").empty()) << "the old dog goes without a sink";
    EXPECT_NE(match.shadow().dog_of(1), nullptr) << "the other summoner's dog stays";
}

TEST(ShikigamiModuleTest, ADogPouncesThenHuntsAndBitesAtItsIntervalUntilItsLifeEnds) {
    ShikigamiMatch match;
    // Within the dog's pounce of 300, so the first leap can reach the enemy.
    match.stand(250.0);
    match.release("dog");
    DuelFighter& enemy = match.fighters[1];
    const double full = enemy.health.current_hp;
    match.run(0.3);
    EXPECT_LT(enemy.health.current_hp, full) << "the pounce lands";
    ASSERT_EQ(match.effects_of("shadow_claws").size(), 1u);
    const double after_pounce = enemy.health.current_hp;
    EXPECT_NEAR(full - after_pounce, ShikigamiFixture::ATTACK * 1.0, 1e-9);

    // Keep the enemy where it is so the dog has it within a bite.
    int bites = 0;
    double last = enemy.health.current_hp;
    const Vec2 held = enemy.pos;
    for (double t = 0.0; t < 3.0; t += STEP) {
        enemy.pos = held;
        enemy.velocity = Vec2{};
        match.tick(STEP);
        // Health is compared after every tick, so each drop is one bite and can be checked for its
        // exact half of the attack; a single reading at the end would give only the sum.
        if (enemy.health.current_hp < last) {
            ++bites;
            EXPECT_NEAR(last - enemy.health.current_hp, ShikigamiFixture::ATTACK * 0.5, 1e-9);
            last = enemy.health.current_hp;
        }
    }
    // A bite every 0.8 s of wait plus its 0.16 s wind-up.
    EXPECT_GE(bites, 3);
    // One round takes 0.96 s and 3 / 0.96 is about 3.1, so three bites fit, and a fourth if the
    // first one comes before a full wait.
    EXPECT_LE(bites, 4);

    match.tick_until([&] { return match.shadow().dog_of(0) == nullptr; });
    EXPECT_GE(match.elapsed, 10.0 - STEP) << "it lives out its life";
    // A dog whose life runs out does leave a sink, unlike one that is replaced by a new release.
    EXPECT_EQ(match.effects_of("shadow_dog_sink").size(), 1u);
}

TEST(ShikigamiModuleTest, TheRabbitsMakeTheSummonerUntouchableAndSlideIt) {
    for (const bool domain : {false, true}) {
        ShikigamiMatch match;
        match.stand(600.0);
        if (domain) {
            match.open_shadow_domain();
        }
        const Vec2 start = match.fighters[0].pos;
        match.release("rabbits");
        EXPECT_DOUBLE_EQ(match.shadow().invulnerable[0], domain ? 2.5 : 1.0);
        EXPECT_DOUBLE_EQ(match.damage(1, "body", 300.0), 0.0);
        EXPECT_DOUBLE_EQ(match.dashes[0].cooldown, 0.0) << "no dash cooldown starts";
        EXPECT_EQ(match.effects_of("shadow_rabbits").size(), 2u);
        match.run(0.3);
        // The slide must be over within the 0.3 s. It ends on a whole tick, so it may miss 400 by
        // one tick's travel at 2000 a second.
        EXPECT_NEAR(match.fighters[0].pos.x - start.x, 400.0, 2000.0 * STEP) << "it slides its cast range";
        // Together with the 0.3 s above this makes 1.1 s, or 2.6 s in the domain, just past the
        // 1.0 and 2.5 s of protection.
        match.run(domain ? 2.3 : 0.8);
        EXPECT_DOUBLE_EQ(match.shadow().invulnerable[0], 0.0);
        EXPECT_GT(match.damage(1, "body", 300.0), 0.0);
    }
}

// The unit appears 220 ahead of the summoner, then each coordinate is kept at least 150 from the
// walls. From (100, 100) facing left that is (-120, 100), which becomes (150, 150), so the axis it
// does not face is corrected too. From y 1600 facing up it is 1380, which needs no correction.
TEST(ShikigamiModuleTest, TheRitualUnitStandsWellInsideTheArena) {
    struct Case {
        Vec2 at;
        Vec2 facing;
        Vec2 expected;
    };
    // Taken from a match and not written out, so the cases at the far walls follow the arena's
    // size.
    const Vec2 arena = ArenaMatchProbe().arena_size();
    const Case cases[] = {
        {{100.0, 100.0}, {-1.0, 0.0}, {150.0, 150.0}},
        {{arena.x - 90.0, 1600.0}, {1.0, 0.0}, {arena.x - 150.0, 1600.0}},
        {{1200.0, arena.y - 100.0}, {0.0, 1.0}, {1200.0, arena.y - 150.0}},
        {{1200.0, 1600.0}, {0.0, -1.0}, {1200.0, 1380.0}},
    };
    for (const Case& c : cases) {
        ShikigamiMatch match;
        match.fighters[0].pos = c.at;
        match.fighters[0].cast_direction = c.facing;
        match.release("ritual");
        ASSERT_EQ(match.shadow().rituals.size(), 1u);
        const RitualUnit& unit = match.shadow().rituals.front();
        EXPECT_NEAR(unit.pos.x, c.expected.x, 1e-9);
        EXPECT_NEAR(unit.pos.y, c.expected.y, 1e-9);
        EXPECT_DOUBLE_EQ(unit.hp, 1000.0);
        EXPECT_DOUBLE_EQ(unit.max_hp, 1000.0);
        EXPECT_DOUBLE_EQ(unit.damage, 50.0);
        EXPECT_EQ(unit.owner, 0);
        EXPECT_DOUBLE_EQ(unit.summon.cooldown, match.settings().quorvath_initial_delay);
        EXPECT_TRUE(unit.summon.adaptation_state && unit.summon.control_adaptation);
        EXPECT_EQ(match.effects_of("summon").size(), 1u);
    }
}

TEST(ShikigamiModuleTest, TheDomainStrengthensEveryShikigami) {
    ShikigamiMatch plain;
    plain.stand(3000.0);
    // Copied before the domain opens, so the domain is the only difference between the two. At
    // 3000 apart no strike reaches anyone, and all of them stay in the list to be compared.
    ShikigamiMatch boosted = plain;
    boosted.open_shadow_domain();
    // The release order fixes the indexes used below: 0 is the toad, 1 the serpent, 2 the
    // elephant.
    for (const char* key : {"toad", "serpent", "elephant"}) {
        plain.release(key);
        boosted.release(key);
    }
    const auto& calm = plain.shadow().attacks;
    const auto& strong = boosted.shadow().attacks;
    ASSERT_EQ(calm.size(), 3u);
    ASSERT_EQ(strong.size(), 3u);
    EXPECT_DOUBLE_EQ(strong[0].left, calm[0].left + 300.0) << "the toad reaches further";
    EXPECT_DOUBLE_EQ(strong[0].radius, calm[0].radius * 2.0) << "and wider";
    EXPECT_DOUBLE_EQ(strong[0].amount, calm[0].amount);
    // The serpent goes from 1.2 to 1.8 times the attack and the elephant from 2.0 to 3.0, while
    // the toad gains only reach and width.
    EXPECT_DOUBLE_EQ(strong[1].amount, calm[1].amount * 1.5);
    EXPECT_DOUBLE_EQ(strong[2].amount, calm[2].amount * 1.5);

    // A nue that reaches the enemy sends an echo, even when the hit was evaded; the echo sends none.
    for (const bool evaded : {false, true}) {
        ShikigamiMatch match;
        match.stand(500.0);
        match.open_shadow_domain();
        match.release("nue");
        if (evaded) {
            match.evasion.avoided[*match.shadow().attacks.front().evade_id] = 1;
        }
        // Stops at the very tick the nue arrives, whether that shows as an impact or, when evaded,
        // as an end. The echo has just been queued then, so its delay is still within one step of
        // the full value.
        match.tick_until([&] {
            return !match.effects_of("shadow_impact_nue").empty() ||
                   !match.effects_of("shadow_end_nue").empty();
        });
        ASSERT_EQ(match.shadow().attacks.size(), 1u) << evaded;
        const ShikigamiAttack echo = match.shadow().attacks.front();
        EXPECT_TRUE(echo.echo);
        EXPECT_DOUBLE_EQ(echo.amount, ShikigamiFixture::ATTACK * 0.5);
        EXPECT_NEAR(echo.delay, ShikigamiModule::ECHO_DELAY, STEP);
        // The echo sets out from the summoner's place, not from where the nue struck.
        EXPECT_EQ(echo.origin, ShikigamiMatch::HOME);
        match.settle();
        EXPECT_TRUE(match.shadow().attacks.empty()) << "one echo only";
    }
}

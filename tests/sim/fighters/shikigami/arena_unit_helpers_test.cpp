// The helpers through which every attack meets the units on the field:
// which units a side may hit, how a unit takes damage, how melee and line
// techniques, shikigami strikes and projectiles reach a unit before (or
// instead of) the enemy fighter.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ShikigamiMatch.h"

namespace {

// Both constants choose the opponent handed to the ShikigamiMatch constructor; the tests then
// strike from side 1 and read that fighter's results there.
constexpr int QUORVATH = 2;
constexpr int HOLVARD = 6;
// Expected damage is worked out from this, so it has to match the fixture: the nue's 1.5, for
// example, gives 60 * 1.5 = 90.
constexpr double ATTACK = 60.0;  // every fixture fighter's attack

// Tests read the damage taken as 300 minus the remaining hp, so changing the default hp breaks
// them. An expected loss must also stay within 300, because hp stops at zero.
ShikigamiDog dog_at(int owner, Vec2 pos, double hp = 300.0) {
    ShikigamiDog dog;
    dog.owner = owner;
    dog.pos = pos;
    dog.hp = hp;
    dog.max_hp = hp;
    dog.life = 10.0;
    dog.wait = 99.0;  // it sits still
    return dog;
}

// Passing 0 for hp makes a fallen unit, which the targeting test uses to show that such units are
// left out.
RitualUnit ritual_at(int owner, Vec2 pos, double hp = 1000.0) {
    RitualUnit unit;
    unit.owner = owner;
    unit.pos = pos;
    unit.hp = hp;
    unit.max_hp = hp;
    return unit;
}

}  // namespace

TEST(ArenaUnitHelpersTest, ASideMayHitEveryRitualUnitAndTheOtherSidesDogs) {
    ShikigamiMatch match(ShikigamiMatch::ILVANE);
    ShikigamiModule& shadow = match.shadow();
    // The last ritual unit and the last dog have no health left and must be missing from both
    // sides' lists.
    shadow.rituals = {ritual_at(0, {500, 500}), ritual_at(1, {600, 500}), ritual_at(0, {700, 500}, 0.0)};
    shadow.dogs = {dog_at(0, {500, 900}), dog_at(1, {600, 900}), dog_at(1, {700, 900}, 0.0)};
    // Every unit stands on its own spot, so a position is enough to identify it, and comparing
    // positions gives readable failures where pointers would not.
    const auto positions = [](const std::vector<ArenaUnit*>& units) {
        std::vector<Vec2> at;
        for (const ArenaUnit* unit : units) {
            at.push_back(unit->pos);
        }
        return at;
    };
    // The comparison depends on order: ritual units come first, then dogs, each in the order they
    // are stored.
    EXPECT_EQ(positions(shadow.targets(match, 0)), (std::vector<Vec2>{{500, 500}, {600, 500}, {600, 900}}))
        << "a ritual unit answers to no one: its own summoner may strike it too";
    EXPECT_EQ(positions(shadow.targets(match, 1)), (std::vector<Vec2>{{500, 500}, {600, 500}, {500, 900}}));
    // The argument is the attacking side, not the side that owns the units.
    EXPECT_EQ(positions(match.enemy_units(1)), positions(shadow.targets(match, 1)));
}

TEST(ArenaUnitHelpersTest, AUnitTakesTheAttackersScaledDamageAndAPushButNeverFallsBelowNothing) {
    struct Case {
        const char* name;
        // True means the amount already includes the attacker's flash boost and damage scale, so
        // hurt_unit must not multiply again: 60 stays 60, where the unscaled case gives 60 * 1.5 *
        // 2 = 180.
        bool pre_scaled;
        double flash_boost;
        double damage_scale;
        double amount;
        double expected;
    };
    const Case cases[] = {
        {"plain", false, 1.0, 1.0, 120.0, 120.0},
        {"boosted and scaled", false, 1.5, 2.0, 60.0, 180.0},
        {"already scaled", true, 1.5, 2.0, 60.0, 60.0},
        {"more than it has", false, 1.0, 1.0, 5000.0, 300.0},
    };
    for (const Case& c : cases) {
        ShikigamiMatch match(ShikigamiMatch::ILVANE);
        match.shadow().dogs = {dog_at(0, {1000, 1000})};
        match.shadow().invulnerable[0] = 5.0;  // the owner's cover is not the dog's
        match.fighters[1].flash_boost = c.flash_boost;
        match.side_scales[1].damage = c.damage_scale;
        // The reference is read after the blow, even when 5000 damage takes the dog to zero, so
        // hurt_unit has to leave a fallen dog in the list rather than erase it.
        ShikigamiDog& dog = match.shadow().dogs.front();
        // The blow comes from 100 to the left of the dog, so a push of 150 must give exactly (150,
        // 0). The damage scale of 2 must not enlarge the push.
        match.shadow().hurt_unit(match, dog, 1, "punch", c.amount, 150.0, Vec2{900, 1000}, c.pre_scaled);
        EXPECT_NEAR(300.0 - dog.hp, c.expected, 1e-9) << c.name;
        EXPECT_GE(dog.hp, 0.0) << c.name;
        EXPECT_EQ(dog.velocity, (Vec2{150.0, 0.0})) << c.name << ": pushed away from the origin";
        ASSERT_EQ(match.effects_of("damage").size(), 1u) << c.name;
        EXPECT_EQ(match.effects_of("damage").front().owner, 1) << c.name;
        EXPECT_DOUBLE_EQ(match.record.side(1).damage, 0.0) << c.name << ": units are not in the record";
    }
}

TEST(ArenaUnitHelpersTest, ARitualUnitGrowsResistantToWhatHurtsIt) {
    ShikigamiMatch match;
    match.release("ritual");
    RitualUnit& unit = match.shadow().rituals.front();
    const double first = unit.hp;
    // The first blow lands in full and the unit adapts from it, so the resistance shows from the
    // second blow on. Adapting before taking the damage would make this loss less than 100.
    match.shadow().hurt_unit(match, unit, 1, "punch", 100.0, 0.0, unit.pos + Vec2{-10, 0});
    const double first_loss = first - unit.hp;
    EXPECT_NEAR(first_loss, 100.0, 1e-9) << "nothing learned yet";
    ASSERT_EQ(match.effects_of("adaptation_turn").size(), 1u);
    EXPECT_EQ(match.effects_of("adaptation_turn").front().owner, 1) << "shown on the summon's side";
    const double second = unit.hp;
    match.shadow().hurt_unit(match, unit, 1, "punch", 100.0, 0.0, unit.pos + Vec2{-10, 0});
    EXPECT_LT(second - unit.hp, first_loss) << "the same kind of blow does less";

    // The adaptive fighter's blows pass every adaptation.
    ShikigamiMatch adaptive(QUORVATH);
    adaptive.release("ritual");
    RitualUnit& other = adaptive.shadow().rituals.front();
    // Two blows of the same kind are needed, since the first would land in full even on a unit
    // that adapts.
    for (int hit = 0; hit < 2; ++hit) {
        const double before = other.hp;
        adaptive.shadow().hurt_unit(adaptive, other, 1, "sweep", 100.0, 0.0, other.pos);
        EXPECT_NEAR(before - other.hp, 100.0, 1e-9);
    }
    EXPECT_TRUE(adaptive.effects_of("adaptation_turn").empty());
}

// A true result from cast_hits_units means the punch was used up on a unit. The distance limit
// includes equality: with the enemy at 200, a dog at 200 still takes the punch and one at 230 does
// not.
TEST(ArenaUnitHelpersTest, APunchIsSpentOnAUnitInFrontNoFartherThanTheEnemy) {
    struct Case {
        const char* name;
        Vec2 dog;  // relative to the puncher, which faces -x toward the summoner 200 away
        bool spent;
    };
    const Case cases[] = {
        {"in front, nearer than the enemy", {-120, 0}, true},
        {"in front, as near as the enemy", {-200, 0}, true},
        {"beyond the enemy", {-230, 0}, false},
        {"out of reach", {0, -400}, false},
    };
    for (const Case& c : cases) {
        ShikigamiMatch match(ShikigamiMatch::ILVANE);
        match.stand(200.0);
        const Vec2 puncher = match.fighters[1].pos;
        // The helper is called directly, without a cast that would set the aim, so the direction
        // has to be given by hand.
        match.fighters[1].cast_direction = Vec2{-1.0, 0.0};
        match.shadow().dogs = {dog_at(0, puncher + c.dog)};
        EXPECT_EQ(match.shadow().cast_hits_units(match, 1, "punch"), c.spent) << c.name;
        const double taken = 300.0 - match.shadow().dogs.front().hp;
        EXPECT_NEAR(taken, c.spent ? ATTACK * match.basic_attack_power(1) : 0.0, 1e-9) << c.name;
    }

    // A black flash spent on a unit hits it two and a half times as hard and still rewards the puncher.
    ShikigamiMatch match(ShikigamiMatch::ILVANE);
    match.stand(200.0);
    DuelFighter& puncher = match.fighters[1];
    puncher.cast_direction = Vec2{-1.0, 0.0};
    puncher.punch_flash = true;
    puncher.energy = 50.0;
    match.shadow().dogs = {dog_at(0, puncher.pos + Vec2{-120, 0})};
    EXPECT_TRUE(match.shadow().cast_hits_units(match, 1, "punch"));
    // The factor is exactly 2.5 although flash_boost is above 1 afterwards: the boost earned by
    // this flash must not count toward the blow that earns it.
    EXPECT_NEAR(300.0 - match.shadow().dogs.front().hp, ATTACK * match.basic_attack_power(1) * 2.5, 1e-9);
    EXPECT_FALSE(puncher.punch_flash);
    EXPECT_DOUBLE_EQ(puncher.energy, 60.0) << "5 % of 200";
    EXPECT_GT(puncher.flash_boost, 1.0);
    EXPECT_DOUBLE_EQ(puncher.zone, 5.0);
    EXPECT_EQ(match.effects_of("black_flash").size(), 1u);

    // The ratio fighter's blow shows on the unit it struck.
    ShikigamiMatch ratio(HOLVARD);
    ratio.stand(200.0);
    ratio.fighters[1].cast_direction = Vec2{-1.0, 0.0};
    // The spot is saved before the blow so that the effect is compared with where the dog stood
    // when struck.
    const Vec2 dog = ratio.fighters[1].pos + Vec2{-120, 0};
    ratio.shadow().dogs = {dog_at(0, dog)};
    EXPECT_TRUE(ratio.shadow().cast_hits_units(ratio, 1, "punch"));
    ASSERT_EQ(ratio.effects_of("holvard_hit").size(), 1u);
    EXPECT_EQ(ratio.effects_of("holvard_hit").front().pos, dog);
}

TEST(ArenaUnitHelpersTest, SweepsStompsAndSlashesHurtEveryUnitInTheirShapeAndGoOnToTheFighter) {
    struct Case {
        const char* key;
        Vec2 dog;  // relative to the caster, which faces -x
        bool hurt;
    };
    // The fixture's adaptive techniques reach 900 with no width of their own.
    const Case cases[] = {
        {"sweep", {-500, 0}, true},   {"sweep", {-500, 300}, true},  {"sweep", {100, 0}, false},
        {"sweep", {-1000, 0}, false}, {"stomp", {500, 0}, true},     {"stomp", {0, -900}, true},
        {"model", {-800, 50}, true},  {"model", {-500, 200}, false},
    };
    for (const Case& c : cases) {
        ShikigamiMatch match(QUORVATH);
        // The enemy stands far beyond the reach of 900, so the outcome for the dogs depends on the
        // technique's shape alone.
        match.stand(3000.0);
        const Vec2 caster = match.fighters[1].pos;
        match.fighters[1].cast_direction = Vec2{-1.0, 0.0};
        // Two dogs 10 apart show that the technique does not stop at the first unit it hurts.
        match.shadow().dogs = {dog_at(0, caster + c.dog), dog_at(0, caster + c.dog + Vec2{0, 10})};
        EXPECT_FALSE(match.shadow().cast_hits_units(match, 1, c.key))
            << c.key << ": the fighter is struck as well";
        for (const ShikigamiDog& dog : match.shadow().dogs) {
            EXPECT_EQ(dog.hp < 300.0, c.hurt) << c.key << " at " << c.dog.x << "," << c.dog.y;
        }
    }
    ShikigamiMatch match(QUORVATH);
    // The dog stands on the caster's own spot, so distance cannot be the reason it goes unhurt.
    match.shadow().dogs = {dog_at(0, match.fighters[1].pos)};
    EXPECT_FALSE(match.shadow().cast_hits_units(match, 1, "rush")) << "only melee and line techniques";
    EXPECT_DOUBLE_EQ(match.shadow().dogs.front().hp, 300.0);
}

TEST(ArenaUnitHelpersTest, AStrikeMeetsTheUnitItReachesNoLaterThanTheEnemy) {
    struct Case {
        const char* name;
        // The smaller meeting distance wins and a tie goes to the dog. The enemy is met at 490; a
        // dog at 605 is met at 605 - 115 = 490 and takes the strike, while one at 640 is met at
        // 525, too late.
        double dog;  // distance from the summoner along the strike; the enemy stands 600 away
        bool dog_hit;
    };
    // The nue is 50 wide: it meets the enemy's circle at 600 - 110 and a dog's at d - 115.
    const Case cases[] = {
        {"a dog before the enemy", 400.0, true},
        {"a dog met at the same moment", 605.0, true},
        {"a dog behind the enemy", 640.0, false},
    };
    for (const Case& c : cases) {
        ShikigamiMatch match;
        match.stand(600.0);
        match.open_shadow_domain();
        // The dog belongs to side 1 because the nue is the summoner's, and a side's own dogs are
        // not among its targets.
        match.shadow().dogs = {dog_at(1, ShikigamiMatch::HOME + Vec2{c.dog, 0.0})};
        match.release("nue");
        match.tick_until([&] { return !match.effects_of("shadow_end_nue").empty(); });
        const bool dog_hit = match.shadow().dogs.front().hp < 300.0;
        EXPECT_EQ(dog_hit, c.dog_hit) << c.name;
        // Exactly one of the two is hurt: a nue stopped by the dog must leave the enemy at full
        // health.
        EXPECT_EQ(match.fighters[1].health.current_hp < match.fighters[1].health.max_hp, !c.dog_hit)
            << c.name;
        EXPECT_EQ(match.shadow().attacks.size(), c.dog_hit ? 0u : 1u)
            << c.name << ": only a nue that reaches the enemy echoes";
        if (dog_hit) {
            EXPECT_NEAR(300.0 - match.shadow().dogs.front().hp, ATTACK * 1.5, 1e-9)
                << "its damage as launched";
        }
    }
}

TEST(ArenaUnitHelpersTest, AProjectileIsCaughtByTheFirstUnitOnItsWayBeforeTheEnemy) {
    // The shot passes through the summoner's place, from 100 in front of it to 100 behind.
    for (const bool dog_first : {true, false}) {
        ShikigamiMatch match(ShikigamiMatch::ILVANE);
        match.stand(600.0);
        const Vec2 home = ShikigamiMatch::HOME;
        // The shot starts 10 from a dog at +90, before it reaches the summoner, but has to pass
        // the summoner to get to a dog at -80.
        match.shadow().dogs = {dog_at(0, home + Vec2{dog_first ? 90.0 : -80.0, 0.0})};
        DuelProjectile shot;
        shot.id = 999;
        shot.kind = "dismantle";
        shot.owner = 1;
        shot.radius = 20.0;
        shot.damage = 80.0;
        shot.knockback = 200.0;
        // This is where the shot ends its step. The last argument of projectile_hit is where the
        // step began, so the shot travels toward -x, which is why the dog is pushed by -200.
        shot.pos = home - Vec2{100.0, 0.0};
        match.projectiles = {shot};
        // The shot is passed by reference from the list it is removed from when caught, so it must
        // not be read again after a true result.
        EXPECT_EQ(match.shadow().projectile_hit(match, match.projectiles.front(), home + Vec2{100.0, 0.0}),
                  dog_first);
        EXPECT_EQ(match.projectiles.empty(), dog_first) << "a caught shot is gone";
        const ShikigamiDog& dog = match.shadow().dogs.front();
        // The shot's own 80 is the damage dealt; the owner's attack of 60 is not multiplied in.
        EXPECT_NEAR(300.0 - dog.hp, dog_first ? 80.0 : 0.0, 1e-9);
        EXPECT_NEAR(dog.velocity.x, dog_first ? -200.0 : 0.0, 1e-9) << "pushed along the shot";
    }
}

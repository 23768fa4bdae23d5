// Punches in the technique duel: their price and cooldown, reach and
// recovery from the punch technique, the first fixed fighter's punch styles
// carried to the hit, and the punch that lands on the summoned combatant.
#include <gtest/gtest.h>

#include <string>

#include "support/DuelV2CastProbe.h"

namespace {

// A started match with the fighters `gap` apart (between centres) on a horizontal line.
struct Close : DuelV2CastProbe {
    // The defaults are the two regular fighters. A test that needs a changed punch passes its own
    // definition, since it has to be in place when the base is built.
    explicit Close(double apart = 200.0, const CombatantDefinition& side0 = veyl(),
                   const CombatantDefinition& side1 = morrak())
        : DuelV2CastProbe(side0, side1) {
        start();
        // Both share the same y, so the distance between the centres is exactly `apart`.
        place(Vec2{1000, 1600}, Vec2{1000 + apart, 1600});
    }
    // Presses, lets go and runs until the punch is released.
    void punch(int side) {
        // The result of the press is not checked, so use this only where the punch is able to
        // start. Letting go at once keeps the button from being held during the wait.
        punch_press(side);
        punch_release(side);
        tick_until_released(side);
    }
};

CombatantDefinition with_priced_punch(CombatantDefinition definition, double cost) {
    // The definition came in by value, so only this copy gets the price. It must contain a
    // "punch", because the pointer is used without a check.
    definition.get_technique("punch")->energy_cost = cost;
    return definition;
}

TEST(DuelV2CastPunchTest, APunchPaysItsPriceAndStartsAnUnscaledCooldown) {
    Close match(200.0, with_priced_punch(DuelV2CastProbe::veyl(), 5.0));
    match.side_scales[0].cooldown = 1.0;  // takes nothing off a punch
    DuelFighter& veyl = match.fighters[0];
    const double energy = veyl.energy;
    // Everything below follows from this first punch, so the test ends here if it doesn't start.
    ASSERT_TRUE(match.punch_press(0));
    EXPECT_DOUBLE_EQ(energy - veyl.energy, 5.0);
    EXPECT_DOUBLE_EQ(match.cooldown_left(0, "punch"), 0.18);

    // Free again after its recovery, but still cooling: the press does nothing, not even hold the button.
    match.punch_release(0);
    // Waits for the recovery only. The cooldown of 0.18 must outlast it, and the assertion below
    // checks that; otherwise the refused press would prove nothing about the cooldown.
    match.tick_until([&] { return veyl.busy <= 0.0; });
    ASSERT_GT(match.cooldown_left(0, "punch"), 0.0);
    EXPECT_FALSE(match.punch_press(0));
    EXPECT_FALSE(veyl.punch_held);
    // With recovery and cooldown both over, energy is the one thing left that can refuse the next
    // press.
    match.tick_until([&] { return match.cooldown_left(0, "punch") <= 0.0; });
    veyl.energy = 4.0;  // short of the price
    EXPECT_FALSE(match.punch_press(0));
    EXPECT_FALSE(veyl.punch_held);
    // Exactly the price is enough: 5 pays 5 and leaves 0, so the check must not ask for more than
    // the cost.
    veyl.energy = 5.0;
    EXPECT_TRUE(match.punch_press(0));
    EXPECT_DOUBLE_EQ(veyl.energy, 0.0);
}

TEST(DuelV2CastPunchTest, AVoidLockedFighterCannotPunch) {
    Close match;
    match.fighters[0].domain = 5.0;
    match.fighters[1].void_exposure = 10.0;
    // The lock works on the press itself: it returns false, doesn't mark the button as held and
    // starts no wind-up.
    EXPECT_FALSE(match.punch_press(1));
    EXPECT_FALSE(match.fighters[1].punch_held);
    EXPECT_TRUE(match.fighters[1].cast_kind.empty());
}

TEST(DuelV2CastPunchTest, ReachRecoveryAndPowerComeFromThePunchTechnique) {
    // The three values differ from the duel's own, so a method that ignored the technique would
    // return 225, 0.1 or 1.0 and fail.
    CombatantDefinition long_arm = DuelV2CastProbe::veyl();
    DuelTechniqueData* punch = long_arm.get_technique("punch");
    punch->cast_range = 300.0;
    punch->recovery = 0.2;
    punch->power = 1.4;
    // Built without a punch technique, so side 1 shows the fallback values next to side 0's own
    // ones in the same match.
    CombatantDefinition no_punch = FighterFixture("dovren").build();
    DuelV2CastProbe match(long_arm, no_punch);
    EXPECT_DOUBLE_EQ(match.basic_attack_range(0), 300.0);
    // The second argument adds a fixed 25 to the reach: 300 becomes 325 here, and 225 becomes 250
    // for the fallback below.
    EXPECT_DOUBLE_EQ(match.basic_attack_range(0, true), 325.0);
    EXPECT_DOUBLE_EQ(match.basic_attack_recovery(0), 0.2);
    EXPECT_DOUBLE_EQ(match.basic_attack_power(0), 1.4);
    // Without a punch technique: the duel's own reach and recovery, at full power.
    EXPECT_DOUBLE_EQ(match.basic_attack_range(1), 225.0);
    EXPECT_DOUBLE_EQ(match.basic_attack_range(1, true), 250.0);
    EXPECT_DOUBLE_EQ(match.basic_attack_recovery(1), 0.1);
    EXPECT_DOUBLE_EQ(match.basic_attack_power(1), 1.0);
    EXPECT_DOUBLE_EQ(match.cast_windup(1, "punch"), DuelRules::PUNCH_WINDUP);

    // The reach decides between a swing and a hit.
    for (const double apart : {220.0, 230.0}) {
        Close close(apart);
        close.punch(0);
        EXPECT_EQ(close.melee_events.size(), apart <= 225.0 ? 1u : 0u) << apart;
        EXPECT_EQ(close.effects_of("punch").size(), 1u) << apart;
    }
}

TEST(DuelV2CastPunchTest, TheNextPunchStyleFollowsBurnoutAlternationAndEnergy) {
    struct Case {
        const char* name;
        bool alternate;
        bool red_due;
        double energy;
        double burnout;
        const char* style;
    };
    // With a discount of 0.25 a blue punch costs 0.75 and a red one 1.5.
    for (const Case c : {
             Case{"blue by default", false, false, 100.0, 0.0, "blue"},
             Case{"blue needs its energy", false, false, 0.7, 0.0, "plain"},
             Case{"blue at exactly its price", false, false, 0.75, 0.0, "blue"},
             Case{"burnout", false, false, 100.0, 1.0, "plain"},
             Case{"alternating, red due", true, true, 100.0, 0.0, "red"},
             Case{"alternating, red due but unaffordable", true, true, 1.4, 0.0, "plain"},
             Case{"alternating, blue's turn", true, false, 100.0, 0.0, "blue"},
             Case{"alternating in burnout", true, true, 100.0, 1.0, "plain"},
             Case{"red due but not alternating", false, true, 100.0, 0.0, "blue"},
         }) {
        // The match isn't started: the style is worked out from the fields set here, without a
        // press.
        DuelV2CastProbe match;
        match.alternate_punches = c.alternate;
        match.fighters[0].next_red_punch = c.red_due;
        match.fighters[0].energy = c.energy;
        match.fighters[0].burnout = c.burnout;
        EXPECT_EQ(match.next_punch_style(0), c.style) << c.name;
        // Whether a blue punch is available depends on energy and burnout alone, not on whose turn
        // it is. It is true at 1.4 energy with red due, while the next style is plain.
        EXPECT_EQ(match.blue_punch_available(0), c.energy >= 0.75 && c.burnout <= 0.0) << c.name;
    }
}

TEST(DuelV2CastPunchTest, StyledPunchPricesCarryTheDiscountToTheCent) {
    struct Case {
        double discount;
        double blue;
        double red;
    };
    // With a third off, blue is 1 × 2/3 = 0.667, rounded to 0.67, and red is 2 × 2/3 = 1.333,
    // rounded to 1.33. Without a discount the base prices 1 and 2 remain.
    for (const Case c : {Case{0.25, 0.75, 1.5}, Case{1.0 / 3.0, 0.67, 1.33}, Case{0.0, 1.0, 2.0}}) {
        DuelV2CastProbe match(DuelV2CastProbe::veyl(c.discount));
        EXPECT_DOUBLE_EQ(match.punch_cost("blue"), c.blue);
        EXPECT_DOUBLE_EQ(match.punch_cost("red"), c.red);
        // Plain and flash punches cost nothing extra, whatever the discount.
        EXPECT_DOUBLE_EQ(match.punch_cost("plain"), 0.0);
        EXPECT_DOUBLE_EQ(match.punch_cost("flash"), 0.0);
    }
}

TEST(DuelV2CastPunchTest, AlternatingPunchesTakeTurnsAndTheStyleTravelsWithTheHit) {
    Close match;
    match.alternate_punches = true;
    // Turns begin with blue, and the third punch shows that the turn comes back after red.
    const std::vector<std::string> expected{"blue", "red", "blue"};
    for (size_t i = 0; i < expected.size(); ++i) {
        // Both waits are needed, since a press is refused while the fighter recovers and also
        // while the punch cools.
        match.tick_until(
            [&] { return match.fighters[0].busy <= 0.0 && match.cooldown_left(0, "punch") <= 0.0; });
        // Taken before the press, so that an event with a higher id must come from this round's
        // punch.
        const int serial = match.event_serial;
        ASSERT_TRUE(match.punch_press(0)) << i;
        match.punch_release(0);
        // The style is settled at the press. The wind-up, the hit event and the swing below must
        // all carry that same one, even though the hit comes later.
        EXPECT_EQ(match.current_punch_style(), expected[i]) << i;
        const std::vector<DuelEffect> windups = match.effects_of("punch_windup");
        ASSERT_FALSE(windups.empty());
        // Effects of earlier rounds may still be in the list, so the newest one at the back is
        // checked.
        EXPECT_EQ(windups.back().punch_style, expected[i]) << i;
        EXPECT_EQ(windups.back().blue_punch, expected[i] == "blue") << i;

        match.tick_until_released(0);
        bool found = false;
        for (const MeleeEvent& event : match.melee_events) {
            if (event.id > serial && event.owner == 0) {
                EXPECT_EQ(event.punch_style, expected[i]) << i;
                found = true;
            }
        }
        EXPECT_TRUE(found) << i;
        const std::vector<DuelEffect> swings = match.effects_of("punch");
        ASSERT_FALSE(swings.empty());
        EXPECT_EQ(swings.back().punch_style, expected[i]) << i;
        match.melee_events.clear();  // what lands is the damage rules' business
    }
}

TEST(DuelV2CastPunchTest, ABlackFlashPunchIsStyledFlashAndTheSecondFightersPunchesCarryNoStyle) {
    Close match;
    // Makes the next press a black flash. The style is then "flash", ahead of the blue that this
    // fighter would otherwise get.
    match.fighters[0].flash_ready = 1.0;
    ASSERT_TRUE(match.punch_press(0));
    EXPECT_EQ(match.current_punch_style(), "flash");
    match.punch_release(0);
    match.tick_until_released(0);
    ASSERT_EQ(match.melee_events.size(), 1u);
    EXPECT_TRUE(match.melee_events[0].flash);
    EXPECT_EQ(match.melee_events[0].punch_style, "flash");

    Close other;
    other.punch(1);
    ASSERT_EQ(other.melee_events.size(), 1u);
    // The style on the event is unset, which is not the same as "plain": the second fighter has no
    // punch styles at all.
    EXPECT_FALSE(other.melee_events[0].punch_style);
}

// --- the punch on the summoned combatant ----------------------------------------

struct SummonNear : Close {
    // The summon 150 from side 0, the enemy 200 away.
    explicit SummonNear(const std::string& style, bool flash = false) : Close(200.0) {
        // Straight up the y axis from side 0 at (1000, 1600): 150 away, nearer than the enemy at
        // 200 and within the reach of 225.
        summon_at(Vec2{1000, 1750});
        // Style and flash are set by hand because these tests release the punch without a press.
        // They are separate fields, so a flash needs both the style "flash" and the flag.
        fighters[0].current_punch_style = style;
        fighters[0].punch_flash = flash;
    }
};

TEST(DuelV2CastPunchTest, APunchGoesToTheSummonWhenItStandsNearerWithinReach) {
    struct Case {
        const char* style;
        bool flash;
        double factor;
        const char* kind;
    };
    for (const Case c : {Case{"plain", false, 1.0, "body"}, Case{"blue", false, 1.3, "body"},
                         Case{"red", false, 1.7, "body"}, Case{"flash", true, 2.5, "black_flash"}}) {
        SummonNear match(c.style, c.flash);
        // Goes straight to the moment of release, so no wind-up, cooldown or price of a press gets
        // into the checks below.
        match._release_cast(0, "punch");
        ASSERT_EQ(match.summon_hits.size(), 1u) << c.style;
        // The base of 60 times the style's factor: blue 78, red 102, black flash 150.
        EXPECT_DOUBLE_EQ(match.summon_hits[0].amount, 60.0 * c.factor) << c.style;
        EXPECT_EQ(match.summon_hits[0].kind, c.kind) << c.style;
        // The punch has one target. Once the summon takes it, no event is left that could also hit
        // the enemy.
        EXPECT_TRUE(match.melee_events.empty()) << c.style;
        // The flag is used up by the release, so the next punch isn't a black flash by accident.
        EXPECT_FALSE(match.fighters[0].punch_flash) << c.style;
        const std::vector<DuelEffect> swings = match.effects_of("punch");
        ASSERT_EQ(swings.size(), 1u) << c.style;
        EXPECT_EQ(swings[0].to, (Vec2{1000, 1750})) << c.style;
        EXPECT_EQ(swings[0].punch_style, c.style) << c.style;
        // A plain or styled hit counts toward the chain; a black flash spends it instead.
        EXPECT_EQ(match.fighters[0].punch_hits, c.flash ? 0 : 1) << c.style;
    }
}

TEST(DuelV2CastPunchTest, BlueAndRedPunchesOnTheSummonPayAndShowTheirImpact) {
    SummonNear blue("blue");
    const double energy = blue.fighters[0].energy;
    blue._release_cast(0, "punch");
    // There was no press here, so the blue price of 0.75 is evidently taken when the punch lands,
    // apart from the price of the punch technique.
    EXPECT_DOUBLE_EQ(energy - blue.fighters[0].energy, 0.75);
    const std::vector<DuelEffect> pulls = blue.effects_of("blue_punch_impact");
    ASSERT_EQ(pulls.size(), 1u);
    EXPECT_EQ(pulls[0].quorvath, true);
    EXPECT_DOUBLE_EQ(blue.hitstop, 0.05);

    SummonNear red("red");
    red.fighters[0].energy = 1.0;  // less than the price: taken down to 0, not below
    red._release_cast(0, "punch");
    EXPECT_DOUBLE_EQ(red.fighters[0].energy, 0.0);
    ASSERT_EQ(red.effects_of("red_punch_impact").size(), 1u);
    // The throw follows the line from the fighter through the summon, here straight along y: 1750
    // + 180 = 1930, with x unchanged.
    EXPECT_EQ(red.quorvath->pos, (Vec2{1000, 1750 + 180}));  // thrown back from the fighter
    EXPECT_DOUBLE_EQ(red.hitstop, 0.07);

    // Thrown toward a wall, it stays its radius inside.
    SummonNear walled("red");
    walled.place(Vec2{1000, 3000}, Vec2{1200, 3000});
    // Replaces the place set by the constructor. A full throw would end at 3100 + 180 = 3280,
    // beyond the wall at 3200, so it is cut short.
    walled.summon_at(Vec2{1000, 3100});
    walled._release_cast(0, "punch");
    EXPECT_EQ(walled.quorvath->pos, (Vec2{1000, 3200 - walled.settings().quorvath_radius}));
}

TEST(DuelV2CastPunchTest, ABlackFlashOnTheSummonRaisesHitstopAndNeverLowersIt) {
    struct Case {
        double before;
        double after;
    };
    // The longer time wins: 0 is raised to 0.07, while a running 0.2 stays and is neither
    // shortened nor added to.
    for (const Case c : {Case{0.0, 0.07}, Case{0.2, 0.2}}) {
        SummonNear match("flash", true);
        // Set well below the maximum of 300, so the gain of 15 shows in full and isn't cut off at
        // the top.
        match.fighters[0].energy = 100.0;
        match.hitstop = c.before;
        match._release_cast(0, "punch");
        EXPECT_DOUBLE_EQ(match.hitstop, c.after) << c.before;
        const DuelFighter& veyl = match.fighters[0];
        EXPECT_DOUBLE_EQ(veyl.energy, 100.0 + 15.0) << c.before;  // 5 % of 300
        EXPECT_DOUBLE_EQ(veyl.zone, 5.0) << c.before;
        EXPECT_EQ(veyl.combo, 1) << c.before;
        const std::vector<DuelEffect> flashes = match.effects_of("black_flash");
        ASSERT_EQ(flashes.size(), 1u) << c.before;
        // The number in the text is the combo count just raised to 1.
        EXPECT_EQ(flashes[0].text, "黑闪 ×1") << c.before;
        EXPECT_EQ(flashes[0].pos, (Vec2{1000, 1750})) << c.before;
    }
}

// A tie goes to the enemy, so the summon must be strictly nearer to draw the punch.
TEST(DuelV2CastPunchTest, TheEnemyTakesThePunchWhenItIsNearerOrTheSummonIsOutOfReach) {
    struct Case {
        const char* name;
        Vec2 summon;
        int side;
    };
    for (const Case& c : {
             Case{"enemy nearer", Vec2{1000, 1800}, 0},              // summon 200 away, enemy 200: not nearer
             Case{"summon beyond reach", Vec2{1000, 1360}, 0},       // 240 away, beyond 225
             Case{"the second fixed fighter", Vec2{1200, 1650}, 1},  // only side 0 reaches the summon
         }) {
        Close match(200.0);
        match.summon_at(c.summon);
        // In the last row side 1 stands at (1200, 1600) with the summon only 50 away, and its
        // punch still goes to side 0 at 200.
        match._release_cast(c.side, "punch");
        EXPECT_TRUE(match.summon_hits.empty()) << c.name;
        EXPECT_EQ(match.melee_events.size(), 1u) << c.name;
    }
}

TEST(DuelV2CastPunchTest, HitsOnTheSummonFollowSide0sFactorsAndEndIt) {
    Close match;
    // The second argument is the summon's health, kept small so that the sums below are easy to
    // follow.
    match.summon_at(Vec2{1000, 1750}, 100.0);
    match.side_scales[0].damage = 0.5;
    match.hurt_quorvath(120.0, "body");
    // 120 × 0.5 = 60 is taken from 100, leaving 40. The number shown in the damage effect is the
    // scaled one too.
    EXPECT_DOUBLE_EQ(match.quorvath->hp, 40.0);
    EXPECT_DOUBLE_EQ(match.quorvath->hit_flash, 0.15);
    ASSERT_EQ(match.effects_of("damage").size(), 1u);
    EXPECT_EQ(match.effects_of("damage")[0].text, "60");

    match.side_scales[0].damage = 0.0;
    match.hurt_quorvath(1000.0, "body");
    EXPECT_DOUBLE_EQ(match.quorvath->hp, 40.0);  // a damage scale of 0 spares the summon too

    // Back to full damage, since with a factor of 0 the summon could not be ended.
    match.side_scales[0].damage = 1.0;
    match.hurt_quorvath(1000.0, "black_flash");
    EXPECT_FALSE(match.quorvath_alive());
    // The hit that ends the summon is of the kind "black_flash", and side 0 holds the flash boost
    // afterwards, just as the summon is gone.
    EXPECT_DOUBLE_EQ(match.fighters[0].flash_boost, DuelRules::FLASH_BOOST_DEFAULT);
    const std::vector<DuelEffect> ends = match.effects_of("summon_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].text, "奎尔瓦已击破");
    match.hurt_quorvath(1000.0, "body");  // nothing left to hit
    // Two numbers in all: the first hit and the one that ended the summon. The hit scaled to 0 and
    // the one after the end show none.
    EXPECT_EQ(match.effects_of("damage").size(), 2u);
}

}  // namespace

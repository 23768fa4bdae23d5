// The start of a technique-duel cast: where it is aimed, how long the fighter
// stays busy, the cooldown it starts, and the chant a chanted purple begins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fighters/veyl/VeylChant.h"
#include "support/DuelV2CastProbe.h"

namespace {

// Brings a match to its running state, asks it for casts through request_cast, and reads what that
// call alone has written on the fighter, the effects, the cooldowns and the match clock. No test
// here ticks, so the values are those at the moment the request was accepted. The probe supplies
// start, place and effects_of, while Running adds the usual positions for tests that need no
// configuration. Side scales have to be set before start(), which is why the cooldown test builds
// its matches by hand.
constexpr Vec2 VEYL_AT{1000, 1600};
constexpr Vec2 MORRAK_AT{1400, 1600};

// A started match with the fighters 400 apart on a horizontal line.
struct Running : DuelV2CastProbe {
    Running() {
        start();
        place(VEYL_AT, MORRAK_AT);
    }
};

TEST(DuelV2CastStartTest, TechniquesAimedByDirectionFlyTheirFullReach) {
    struct Case {
        int side;
        const char* key;
        double reach;
    };
    // The aim gives only a direction for these keys: the 10 units to the aimed point are dropped
    // and the target lies the full reach away, so the chanted purple ends at y = 1600 + 2400 =
    // 4000.
    for (const Case c : {Case{0, "blue", 1100}, Case{0, "red", 1300}, Case{0, "purple_instant", 1800},
                         Case{0, "purple_chant", 2400}, Case{1, "dismantle", 1400}, Case{1, "world", 2600},
                         Case{1, "super", 2200}}) {
        Running match;
        match.fighters[1].world_learned = true;
        const DuelFighter& f = match.fighters[c.side];
        // Aimed only 10 units away, straight down.
        ASSERT_TRUE(match.request_cast(c.side, c.key, f.pos + Vec2{0, 10})) << c.key;
        EXPECT_NEAR(f.cast_target.x, f.pos.x, 1e-9) << c.key;
        EXPECT_NEAR(f.cast_target.y, f.pos.y + c.reach, 1e-9) << c.key;  // not kept inside the arena
        EXPECT_EQ(f.cast_origin, f.pos) << c.key;
        EXPECT_NEAR(f.cast_direction.y, 1.0, 1e-12) << c.key;
        EXPECT_TRUE(f.line_locked) << c.key;
    }
}

TEST(DuelV2CastStartTest, AnAimOnTheCasterItselfFliesAlongPlusX) {
    Running match;
    // The aim minus the caster's position is the zero vector, which has no direction, so a fixed
    // one has to stand in.
    ASSERT_TRUE(match.request_cast(0, "blue", VEYL_AT));
    EXPECT_EQ(match.fighters[0].cast_direction, (Vec2{1, 0}));
    EXPECT_EQ(match.fighters[0].cast_target, (VEYL_AT + Vec2{1100, 0}));
}

TEST(DuelV2CastStartTest, OtherTechniquesStopAtTheirReachAndStayInsideTheArena) {
    DuelV2CastProbe match;
    match.start();
    match.place(Vec2{300, 1600}, Vec2{100, 1600});
    // Aimed far beyond reach: brought back to 320, but no closer than 70 to the edge.
    ASSERT_TRUE(match.request_cast(1, "cleave", Vec2{-5000, 1600}));
    // From x = 100 the reach of 320 would end at -220, and the edge margin then moves the target
    // to 70.
    EXPECT_EQ(match.fighters[1].cast_target, (Vec2{70, 1600}));
    EXPECT_EQ(match.fighters[1].cast_direction, (Vec2{-1, 0}));

    Running far;
    far.place(Vec2{1200, 1600}, MORRAK_AT);  // within the cleave's reach
    // Cut to the reach, the target lands at y = 1600 - 320 = 1280, where the edge margin plays no
    // part.
    ASSERT_TRUE(far.request_cast(1, "cleave", MORRAK_AT + Vec2{0, -1000}));
    EXPECT_NEAR(far.fighters[1].cast_target.y, MORRAK_AT.y - 320.0, 1e-9);
}

TEST(DuelV2CastStartTest, TheFirstFixedFightersSuperIsCentredOnItselfWhateverTheAim) {
    Running match;
    ASSERT_TRUE(match.request_cast(0, "super", Vec2{2000, 200}));
    const DuelFighter& veyl = match.fighters[0];
    EXPECT_EQ(veyl.cast_target, VEYL_AT);
    const std::vector<DuelEffect> charges = match.effects_of("unlimited_charge");
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges[0].to, VEYL_AT);
}

TEST(DuelV2CastStartTest, WithoutAnAimTheCastGoesForTheEnemy) {
    // One component that is not a number makes the whole point count as no aim, instead of
    // carrying NAN into the direction.
    for (const std::optional<Vec2> aim : {std::optional<Vec2>{}, std::optional<Vec2>{Vec2{NAN, 0}}}) {
        Running match;
        ASSERT_TRUE(match.request_cast(0, "red", aim));
        EXPECT_EQ(match.fighters[0].cast_direction, (Vec2{1, 0}));
        EXPECT_EQ(match.fighters[0].cast_target, (VEYL_AT + Vec2{1300, 0}));
    }
    // An enemy that cannot be targeted leaves the aim straight ahead.
    class Hidden : public DuelV2CastProbe {
      public:
        // While the base constructor runs, virtual calls do not reach the override below, so the
        // match is reset once more with it in effect.
        Hidden() { reset(); }
        bool curse_targetable(int index) const override { return index != 1; }
    };
    Hidden hidden;
    hidden.start();
    hidden.place(VEYL_AT, MORRAK_AT);
    // With no enemy to aim at, default_aim falls back to cast_direction. Pointing it up tells this
    // apart from an aim at the enemy, and 1500 units ahead is y = 100.
    hidden.fighters[0].cast_direction = Vec2{0, -1};
    EXPECT_EQ(hidden.default_aim(0), (VEYL_AT + Vec2{0, -1500}));
}

TEST(DuelV2CastStartTest, ARedFiresWhereItIsAimedEvenWithTheCastersBlueFieldOut) {
    Running match;
    DuelField blue;
    blue.kind = "blue";
    blue.owner = 0;
    // The field lies above the caster and the aim below, so a red drawn to the field would leave
    // with direction (0, -1).
    blue.pos = Vec2{1000, 1000};
    blue.radius = 150;
    blue.life = 1.0;
    match.fields.push_back(blue);
    ASSERT_TRUE(match.request_cast(0, "red", Vec2{1000, 2000}));
    EXPECT_EQ(match.fighters[0].cast_direction, (Vec2{0, 1}));
    // The charge points at the final target, not at the field.
    const std::vector<DuelEffect> charges = match.effects_of("charge");
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges[0].to, (VEYL_AT + Vec2{0, 1300}));
}

TEST(DuelV2CastStartTest, TheFighterIsBusyForTheWindUpPlusTheTechniquesOwnRecovery) {
    Running match;
    // Changed on the fighter's own definition, which has to win: with the table's value busy would
    // be 0.18 + 0.16 = 0.34 instead of 0.58.
    match.fighters[0].definition.get_technique("blue")->recovery = 0.4;  // the rule table says 0.16
    ASSERT_TRUE(match.request_cast(0, "blue"));
    EXPECT_DOUBLE_EQ(match.fighters[0].cast_left, 0.18);
    EXPECT_DOUBLE_EQ(match.fighters[0].busy, 0.18 + 0.4);
}

TEST(DuelV2CastStartTest, CooldownsFollowTheSidesScaleExceptThePunchAndTheHeal) {
    DuelV2CastProbe match;
    // The cooldown scale is a reduction: 50 percent leaves the red 0.75, and 100 percent leaves
    // the dismantle none.
    match.configure_side_scale(0, "cooldown", 50.0);
    match.configure_side_scale(1, "cooldown", 100.0);
    match.start();
    match.place(VEYL_AT, MORRAK_AT);
    ASSERT_TRUE(match.request_cast(0, "red"));
    EXPECT_DOUBLE_EQ(match.cooldown_left(0, "red"), 0.75);
    ASSERT_TRUE(match.request_cast(1, "dismantle"));
    EXPECT_DOUBLE_EQ(match.cooldown_left(1, "dismantle"), 0.0);
    // Ends the dismantle by hand, as nothing ticks here, so that the heal is requested from an
    // idle fighter.
    match.fighters[1].busy = 0.0;
    match.fighters[1].cast_kind.clear();
    match.fighters[1].health.apply_damage(100.0);
    ASSERT_TRUE(match.request_cast(1, "heal"));
    EXPECT_DOUBLE_EQ(match.cooldown_left(1, "heal"), 0.0);  // the heal keeps its own cooldown

    DuelV2CastProbe punches;
    punches.configure_side_scale(1, "cooldown", 100.0);
    punches.start();
    ASSERT_TRUE(punches.request_cast(1, "punch"));
    EXPECT_DOUBLE_EQ(punches.cooldown_left(1, "punch"), 0.18);
}

TEST(DuelV2CastStartTest, ADomainNamesItselfAndStartsItsCooldown) {
    Running match;
    const double energy = match.fighters[1].energy;
    ASSERT_TRUE(match.request_cast(1, "domain"));
    // The energy is paid and the cooldown runs from the request on, but cast_kind stays empty
    // while chant_left holds the name cue.
    EXPECT_DOUBLE_EQ(match.fighters[1].chant_left, DuelRules::DOMAIN_NAME_CUE[1]);
    EXPECT_TRUE(match.fighters[1].cast_kind.empty());
    EXPECT_DOUBLE_EQ(match.cooldown_left(1, "domain"), 20.0);
    EXPECT_DOUBLE_EQ(energy - match.fighters[1].energy, 55.0);
}

TEST(DuelV2CastStartTest, AChantedPurpleBeginsItsChantAndDropsItsCharge) {
    Running match;
    ASSERT_TRUE(match.request_cast(0, "purple_chant", Vec2{1000, 2000}));
    const DuelFighter& veyl = match.fighters[0];
    ASSERT_TRUE(veyl.spell_chant);
    EXPECT_EQ(veyl.spell_chant->key, "purple_chant");
    EXPECT_DOUBLE_EQ(veyl.spell_chant->duration, 1.25);
    EXPECT_TRUE(veyl.spell_chant->empowered);
    EXPECT_EQ(veyl.spell_chant->cast_id, veyl.cast_id);
    EXPECT_TRUE(match.effects_of("charge").empty());
    EXPECT_DOUBLE_EQ(match.time_scale(), VeylChant::TIME_SCALE);

    // The instant one neither chants nor slows the match.
    Running instant;
    ASSERT_TRUE(instant.request_cast(0, "purple_instant"));
    EXPECT_FALSE(instant.fighters[0].spell_chant);
    EXPECT_EQ(instant.effects_of("charge").size(), 1u);
    EXPECT_DOUBLE_EQ(instant.time_scale(), 1.0);
}

}  // namespace

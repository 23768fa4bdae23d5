// Head-on clashes of projectiles: opposing clashable shots of different
// sides that meet within a step cancel each other out or wear each other
// down by their clash powers, earliest meeting first.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "support/DuelV2ProjectileProbe.h"

namespace {

constexpr double STEP = DuelMatch::SUB_STEP;

// Two shots 70 apart on y = 2000, closing at 2400 with radii 30 + 30: they
// meet halfway through one step, at x 1035.
struct ClashMatch : DuelV2ProjectileProbe {
    // The shots are remembered by id, since a clash may remove either of them; find then gives
    // null for a removed shot, where a kept pointer could dangle.
    int left = 0;
    int right = 0;

    ClashMatch(double left_power, double right_power, Vec2 right_dir = Vec2{-1.0, 0.0}) {
        left = shot(0, Vec2{1000.0, 2000.0}, Vec2{1.0, 0.0}, left_power);
        right = shot(1, Vec2{1070.0, 2000.0}, right_dir, right_power);
        // The clash is often called directly, outside a tick, so the step length that velocities
        // are cut to at limits and endpoints has to be set by hand.
        projectile_step = STEP;
    }
    // The kind of shot made here has its clash fields written after creation, so the tests choose
    // the powers without touching any technique data.
    int shot(int owner, Vec2 pos, Vec2 dir, double power, bool clashable = true) {
        DuelProjectile& p = put_shot(owner, pos, dir);
        p.clashable = clashable;
        p.clash_power = power;
        return p.id;
    }
};

// The survivor loses half of the weaker shot's power: 120 against 100 keeps 120 - 50 = 70, and its
// damage scale becomes 70 / 120. A gap of 8 at these powers still counts as equal and cancels
// both, while a gap of 20 does not.
TEST(DuelV2ClashTest, ClashPowersDecideWhoSurvivesAndWhatItKeeps) {
    struct Case {
        const char* name;
        double left_power, right_power;
        bool left_survives, right_survives;
        double kept_power, kept_scale;  // of the survivor
    };
    const Case cases[] = {
        {"close powers cancel", 100.0, 108.0, false, false, 0.0, 0.0},
        {"equal powers cancel", 140.0, 140.0, false, false, 0.0, 0.0},
        {"no powers at all cancel", 0.0, 0.0, false, false, 0.0, 0.0},
        {"the stronger survives worn down", 100.0, 120.0, false, true, 70.0, 70.0 / 120.0},
        {"either side may be the stronger", 120.0, 100.0, true, false, 70.0, 70.0 / 120.0},
        {"a powerless shot barely scratches", 0.0, 50.0, false, true, 50.0, 1.0},
    };
    for (const Case& c : cases) {
        ClashMatch match(c.left_power, c.right_power);
        match._clash_projectiles(STEP);
        // These are looked up after the clash, so null means that the shot was removed.
        const DuelProjectile* left = match.find(match.left);
        const DuelProjectile* right = match.find(match.right);
        EXPECT_EQ(left != nullptr, c.left_survives) << c.name;
        EXPECT_EQ(right != nullptr, c.right_survives) << c.name;
        // No case leaves both alive, so taking the left one first cannot hide a right survivor.
        // When both are gone there is nothing more to check on the shots.
        const DuelProjectile* survivor = left ? left : right;
        if (survivor != nullptr) {
            EXPECT_NEAR(*survivor->clash_power, c.kept_power, 1e-9) << c.name;
            EXPECT_NEAR(*survivor->damage_scale, c.kept_scale, 1e-9) << c.name;
        }
        const std::vector<DuelEffect> shown = match.effects_of("spell_clash");
        ASSERT_EQ(shown.size(), 1u) << c.name;
        // They have a gap of 10 to close at 2400. Each moves 5 before they touch, to 1005 and
        // 1065, and the effect sits midway.
        EXPECT_NEAR(shown[0].pos.x, 1035.0, 1e-6) << c.name;
        EXPECT_NEAR(shown[0].pos.y, 2000.0, 1e-9) << c.name;
        EXPECT_EQ(shown[0].text, "术式对冲") << c.name;
        EXPECT_DOUBLE_EQ(shown[0].life, 0.3) << c.name;
        EXPECT_DOUBLE_EQ(shown[0].radius, 140.0) << c.name;
        EXPECT_GE(match.hitstop, 0.05) << c.name;
    }
}

TEST(DuelV2ClashTest, OnlyOpposingClashableShotsOfDifferentSidesMeet) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*arrange)(ClashMatch&);
    };
    const Case cases[] = {
        {"flying the same way, overlapping",
         [](ClashMatch& m) {
             DuelProjectile& right = *const_cast<DuelProjectile*>(m.find(m.right));
             // The centres are 20 apart with radii adding up to 60, so they overlap, but with
             // equal velocities they never close in on each other.
             right.dir = Vec2{1.0, 0.0};
             right.pos = Vec2{1020.0, 2000.0};
         }},
        {"one not clashable",
         [](ClashMatch& m) { const_cast<DuelProjectile*>(m.find(m.right))->clashable = false; }},
        {"one without a clash flag",
         [](ClashMatch& m) { const_cast<DuelProjectile*>(m.find(m.right))->clashable.reset(); }},
        {"both of one side", [](ClashMatch& m) { const_cast<DuelProjectile*>(m.find(m.right))->owner = 0; }},
        {"too far apart to meet this step",
         [](ClashMatch& m) {
             // The gap is 200 - 60 = 140, while the pair closes only 20 in one step.
             const_cast<DuelProjectile*>(m.find(m.right))->pos = Vec2{1200.0, 2000.0};
         }},
        {"passing each other wide",
         [](ClashMatch& m) {
             // The flight lines are 100 apart, more than the radii's 60, so the shots could never
             // touch.
             const_cast<DuelProjectile*>(m.find(m.right))->pos = Vec2{1070.0, 2100.0};
         }},
    };
    for (const Case& c : cases) {
        // Equal powers would cancel both shots if they met, so finding both alive proves that
        // there was no meeting.
        ClashMatch match(100.0, 100.0);
        c.arrange(match);
        match._clash_projectiles(STEP);
        EXPECT_NE(match.find(match.left), nullptr) << c.name;
        EXPECT_NE(match.find(match.right), nullptr) << c.name;
        EXPECT_TRUE(match.effects_of("spell_clash").empty()) << c.name;
    }
}

TEST(DuelV2ClashTest, ShotsAlreadyOverlappingHeadOnClashAtOnce) {
    ClashMatch match(100.0, 100.0);
    // Centres 40 apart are already within the touching distance of 60. The meeting is at time
    // zero, so neither shot moves before the effect is placed.
    const_cast<DuelProjectile*>(match.find(match.right))->pos = Vec2{1040.0, 2000.0};
    match._clash_projectiles(STEP);
    EXPECT_TRUE(match.projectiles.empty());
    const std::vector<DuelEffect> shown = match.effects_of("spell_clash");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].pos.x, 1020.0, 1e-9) << "midway between where they stand";
}

TEST(DuelV2ClashTest, AShotThatReachesItsTargetFirstDoesNotClash) {
    // The left shot's enemy, side 1, already overlaps it: that hit comes before the meeting.
    ClashMatch match(100.0, 100.0);
    // Side 1 is 80 from the left shot, less than 30 plus its body of 64, so its hit comes at time
    // zero, ahead of the meeting half a step later. Side 0 is put far away to keep the right shot
    // free of any target.
    match.place(Vec2{400.0, 400.0}, Vec2{1000.0, 2080.0});
    match._clash_projectiles(STEP);
    // Both remain because this call settles only clashes; the hit on side 1 is not dealt with
    // here.
    EXPECT_EQ(match.projectiles.size(), 2u);
    EXPECT_TRUE(match.effects_of("spell_clash").empty());
}

TEST(DuelV2ClashTest, ARedOrbAboutToFuseDoesNotClash) {
    ClashMatch match(100.0, 100.0);
    DuelProjectile& orb = *const_cast<DuelProjectile*>(match.find(match.left));
    orb.kind = "red";
    // A red orb flies at its endpoint, so one straight ahead keeps it heading into the right shot.
    // Only the nearby blue field then explains why they do not clash.
    orb.endpoint = Vec2{2000.0, 2000.0};
    match.blue_field(0, Vec2{1000.0, 2100.0});  // its reach 150 + 30 already holds the orb
    match._clash_projectiles(STEP);
    EXPECT_EQ(match.projectiles.size(), 2u);
}

TEST(DuelV2ClashTest, TheEarliestMeetingIsSettledFirst) {
    // The left shot meets `near` first and both go; `far` would have met it later.
    ClashMatch match(100.0, 300.0);
    const int far = match.right;
    const_cast<DuelProjectile*>(match.find(far))->pos = Vec2{1075.0, 2000.0};
    const int near = match.shot(1, Vec2{1065.0, 2000.0}, Vec2{-1.0, 0.0}, 100.0);
    match._clash_projectiles(STEP);
    EXPECT_EQ(match.find(match.left), nullptr);
    EXPECT_EQ(match.find(near), nullptr);
    ASSERT_NE(match.find(far), nullptr);
    // Had `far` met the left shot it would have been worn down to 300 - 50 = 250.
    EXPECT_DOUBLE_EQ(*match.find(far)->clash_power, 300.0) << "it met nothing";
    EXPECT_EQ(match.effects_of("spell_clash").size(), 1u);
}

TEST(DuelV2ClashTest, ClashesAreSettledInTheStepBeforeTheShotsMove) {
    ClashMatch match(100.0, 120.0);
    match.tick(STEP);
    EXPECT_EQ(match.find(match.left), nullptr);
    const DuelProjectile* right = match.find(match.right);
    ASSERT_NE(right, nullptr);
    // The clash costs the survivor no flying time: it covers its full step from where it stood,
    // not from the meeting point.
    EXPECT_NEAR(right->pos.x, 1070.0 - 1200.0 * STEP, 1e-9) << "the survivor flies on in the same step";
    EXPECT_NEAR(*right->damage_scale, 70.0 / 120.0, 1e-9);
}

TEST(DuelV2ClashTest, RealRedAndDismantleMeetWithTheirTechniquesPowers) {
    DuelV2ProjectileProbe match;
    // Shots copy their clash values when they are launched, so the data must be changed before the
    // launches below.
    DuelTechniqueData& red = match.technique_of(0, "red");
    red.clashable = true;
    red.clash_power = 140.0;
    DuelTechniqueData& dismantle = match.technique_of(1, "dismantle");
    dismantle.clashable = true;
    dismantle.clash_power = 100.0;
    match.place(Vec2{600.0, 1600.0}, Vec2{2000.0, 1600.0});
    match.aim(0, Vec2{600.0, 1600.0}, Vec2{1.0, 0.0});
    match.aim(1, Vec2{2000.0, 1600.0}, Vec2{-1.0, 0.0});
    const int orb = match.launch_red_orb(0, 144.0, 1.0, 1.0)->id;
    const int slash = match.launch_dismantle(1)->id;
    // Stopping as soon as the slash is gone leaves the orb in mid-flight, still far from the
    // enemy, so no damage has been dealt yet.
    match.tick_until([&] { return match.find(slash) == nullptr; }, STEP, 1.0);
    ASSERT_EQ(match.effects_of("spell_clash").size(), 1u);
    const DuelProjectile* survivor = match.find(orb);
    ASSERT_NE(survivor, nullptr);
    // The orb loses half of the slash's 100, so 140 - 50 = 90 is left and its damage scale falls
    // to 90 / 140.
    EXPECT_DOUBLE_EQ(*survivor->clash_power, 90.0);
    EXPECT_DOUBLE_EQ(*survivor->damage_scale, 90.0 / 140.0);
    EXPECT_TRUE(match.damage_calls.empty());
}

}  // namespace

// What the base match does when a wind-up ends, and what its projectiles and
// ground fields do afterwards: flight, hits, the fusion of red and blue,
// burning ground, pulls, and the walks stopping at the end.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DuelMatchProbe.h"

namespace {

// Times read off the match clock are compared within STEP, because a hit or a pulse can land at a
// step boundary only and may be up to one step late. EPS is for values that need no such slack and
// differ by rounding alone.
constexpr double STEP = DuelMatchProbe::STEP;
constexpr double EPS = 1e-9;

class DuelMatchReleaseTest : public ::testing::Test {
  protected:
    // Both fighters stand on the line y = 700, 400 units apart with side 1 on the right. A shot
    // along (1, 0) therefore meets the enemy head on, while one along (0, 1), (0, -1) or (-1, 0)
    // misses. Tests that change the distance call place() again.
    void SetUp() override {
        match.start();
        match.place(Vec2{300.0, 700.0}, Vec2{700.0, 700.0});
    }
    DuelFighter& veyl() { return match.fighters[0]; }
    DuelFighter& morrak() { return match.fighters[1]; }

    // A shot of side 0 along the given direction.
    DuelProjectile& shoot(const std::string& kind, Vec2 direction, double speed, double radius = 30.0,
                          double amount = 90.0, double knockback = 400.0) {
        // _projectile takes no direction argument and reads the owner's cast_direction, so that
        // has to be set first. The returned reference is the live shot inside the match: a test
        // can change evade_id or burn_radius on it before the first tick, but should not use it
        // once the shot may have been removed.
        veyl().cast_direction = direction;
        DuelProjectile* p = match._projectile(0, kind, amount, speed, radius, knockback);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    static DuelField field(const std::string& kind, int owner, Vec2 pos, double radius, double life = 3.0) {
        // Builds the field without adding it to the match. Members not set here, such as pulse,
        // keep their defaults, so a burn made this way starts its half-second count from the
        // beginning unless the test sets pulse itself.
        DuelField made;
        made.kind = kind;
        made.owner = owner;
        made.pos = pos;
        made.radius = radius;
        made.life = life;
        return made;
    }

    DuelMatchProbe match;
};

// --- releases ----------------------------------------------------------------

TEST_F(DuelMatchReleaseTest, ReleasingAHealStartsItForItsTechniquesDuration) {
    // The missing 500 health gives the heal something to restore. The two display values are made
    // non-zero so that the zeros expected below prove the release resets them.
    morrak().health.current_hp -= 500.0;
    morrak().heal_display_time = 0.4;
    morrak().heal_display_amount = 12.0;
    match._release_cast(1, "heal");
    EXPECT_DOUBLE_EQ(morrak().heal_left, 5.0);
    EXPECT_DOUBLE_EQ(morrak().heal_display_time, 0.0);
    EXPECT_DOUBLE_EQ(morrak().heal_display_amount, 0.0);
    ASSERT_EQ(match.effects_of("heal").size(), 1u);
    EXPECT_EQ(match.effects_of("heal")[0].text, "反转术式");
    EXPECT_DOUBLE_EQ(match.effects_of("heal")[0].life, 0.7);
    EXPECT_DOUBLE_EQ(match.effects_of("heal")[0].radius, 130.0);

    // One second lies well inside the heal's five. The check asks just that health has risen above
    // the starting deficit and does not fix a rate.
    match.tick(1.0);
    EXPECT_GT(morrak().health.current_hp, morrak().health.max_hp - 500.0);
}

TEST(DuelMatchHealTest, AFighterWithoutAHealTechniqueCanNeitherCastNorRunOne) {
    DuelMatchProbe match(FighterFixture("duel_veyl").attributes(4000.0, 60.0, 200.0).punch().build());
    match.start();
    DuelFighter& f = match.fighters[0];
    f.health.current_hp -= 500.0;
    EXPECT_FALSE(match.heal(0));
    EXPECT_DOUBLE_EQ(f.energy, 200.0);  // nothing was paid for a heal that cannot run

    // Calling the release directly skips the refusal in heal(). The release has to look for the
    // technique itself, or heal_left would be set on a fighter that has no heal to run.
    match._release_cast(0, "heal");
    EXPECT_DOUBLE_EQ(f.heal_left, 0.0);
    EXPECT_TRUE(match.effects_of("heal").empty());
}

TEST_F(DuelMatchReleaseTest, TheBaseReleasesNothingButPunchesAndHeals) {
    for (const char* key : {"blue", "red", "dismantle", "super", "world"}) {
        match._release_cast(0, key);
    }
    // Unknown keys are ignored quietly. The effects list is checked as well, so not even a drawing
    // may appear for a technique the base does not carry out.
    EXPECT_TRUE(match.projectiles.empty());
    EXPECT_TRUE(match.fields.empty());
    EXPECT_TRUE(match.effects.empty());
}

// --- projectiles -------------------------------------------------------------

TEST_F(DuelMatchReleaseTest, AProjectileLeavesAlongTheCastDirectionAndShowsItsRelease) {
    const DuelProjectile& p = shoot("red", Vec2{0.0, 1.0}, 1200.0, 30.0, 90.0, 400.0);
    EXPECT_EQ(p.id, 1);
    EXPECT_EQ(p.kind, "red");
    EXPECT_EQ(p.owner, 0);
    EXPECT_EQ(p.pos, veyl().pos);
    EXPECT_EQ(p.dir, (Vec2{0.0, 1.0}));
    EXPECT_DOUBLE_EQ(p.speed, 1200.0);
    EXPECT_DOUBLE_EQ(p.radius, 30.0);
    EXPECT_DOUBLE_EQ(p.life, 2.0);
    EXPECT_DOUBLE_EQ(p.damage, 90.0);
    EXPECT_DOUBLE_EQ(p.knockback, 400.0);
    const std::vector<DuelEffect> releases = match.effects_of("release");
    ASSERT_EQ(releases.size(), 1u);
    // The shot has id 1 and its release effect id 2, so projectiles and effects draw from one
    // counter and the shot takes its number first. An extra effect created before the shot would
    // shift both.
    EXPECT_EQ(releases[0].id, 2);
    EXPECT_EQ(releases[0].pos, veyl().pos);
    EXPECT_DOUBLE_EQ(releases[0].life, 0.35);
    EXPECT_DOUBLE_EQ(releases[0].radius, 30.0);
    // The sides are 0 and 1. An index outside them yields null instead of a shot, so callers have
    // to check the pointer.
    EXPECT_EQ(match._projectile(3, "red", 1.0, 1.0, 1.0, 0.0), nullptr);
}

TEST(DuelMatchShotOriginTest, TheSecondFixedFightersAiShootsFromWhereItsWindUpBegan) {
    struct Case {
        const char* why;
        int player;
        int difficulty;
        int shooter;
        bool from_windup_start;
    };
    // The wind-up origin is used when three things hold together: the shooter is side 1, the AI
    // drives it, and the difficulty is 1 or 2. The three false rows each break one of them:
    // difficulty 0, side 1 as the player, and side 0 as the shooter.
    for (const Case& c :
         {Case{"AI morrak at difficulty 1", 0, 1, 1, true}, Case{"AI morrak at difficulty 2", 0, 2, 1, true},
          Case{"AI morrak at difficulty 0", 0, 0, 1, false}, Case{"the player's morrak", 1, 2, 1, false},
          Case{"AI veyl", 1, 2, 0, false}}) {
        DuelMatchProbe match;
        match.set_difficulty(c.difficulty);
        match.set_player(c.player);
        match.start();
        DuelFighter& f = match.fighters[c.shooter];
        // A recognisable point that differs from where the fighter stands, so the expected
        // position tells which of the two sources the shot used.
        f.cast_origin = Vec2{111.0, 222.0};
        const DuelProjectile* p = match._projectile(c.shooter, "dismantle", 140.0, 900.0, 40.0, 0.0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pos, c.from_windup_start ? Vec2(111.0, 222.0) : f.pos) << c.why;
    }
}

TEST_F(DuelMatchReleaseTest, AShotHitsTheEnemyOnceWithItsNumbersAndIsGone) {
    DuelProjectile& p = shoot("red", Vec2{1.0, 0.0}, 1200.0);
    // These two are not arguments of _projectile, so they are written onto the shot before it
    // flies. The checks on hit.extra below show that both travel with it into the damage call.
    p.evade_id = "attack:4";
    p.damage_scale = 0.5;
    match.tick_until([&] { return match.projectiles.empty(); });
    // The hit counts from the first point of the flight within both radii: 90 short of the centre.
    EXPECT_NEAR(match.elapsed, (400.0 - 90.0) / 1200.0, STEP);

    ASSERT_EQ(match.damage_calls.size(), 1u);
    const DamageCall& hit = match.damage_calls[0];
    EXPECT_EQ(hit.index, 0);
    EXPECT_EQ(hit.kind, "red");
    EXPECT_DOUBLE_EQ(hit.amount, 90.0);
    EXPECT_DOUBLE_EQ(hit.knockback, 400.0);
    EXPECT_EQ(hit.extra.evade_id, "attack:4");
    EXPECT_EQ(hit.extra.damage_scale, 0.5);
    EXPECT_NEAR(hit.removed, 90.0, EPS);  // the base rule leaves the scale to later generations

    const std::vector<DuelEffect> shown = match.effects_of("red");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].pos, morrak().pos);
    EXPECT_DOUBLE_EQ(shown[0].radius, 60.0);
    // A red that lands arms a wall slam for its owner.
    EXPECT_TRUE(morrak().wall_pending);
    EXPECT_EQ(morrak().wall_owner, 0);
    EXPECT_NEAR(morrak().wall_time, 1.3, EPS);
}

TEST_F(DuelMatchReleaseTest, AShotWithoutAScaleCarriesScaleOne) {
    shoot("dismantle", Vec2{1.0, 0.0}, 1200.0);
    // Contact needs about 0.26 s at this speed, so half a second is enough for the hit without
    // depending on the exact step.
    match.tick(0.5);
    ASSERT_EQ(match.damage_calls.size(), 1u);
    EXPECT_EQ(match.damage_calls[0].extra.damage_scale, 1.0);
    EXPECT_FALSE(morrak().wall_pending);  // only a red arms the wall
}

TEST_F(DuelMatchReleaseTest, AShotTooFastToStopOnItsTargetStillHitsIt) {
    shoot("dismantle", Vec2{1.0, 0.0}, 100000.0);  // 833 units a step
    // In this one step the shot goes from x = 300 to about 1133, far past the enemy at 700.
    // Testing the end point alone would miss, so the hit test has to cover the whole stretch
    // travelled.
    match.tick(STEP);
    EXPECT_EQ(match.damage_calls.size(), 1u);
    EXPECT_TRUE(match.projectiles.empty());
}

TEST_F(DuelMatchReleaseTest, AShotThatMissesIsDroppedPastTheArenaOrWhenItsLifeRunsOut) {
    shoot("dismantle", Vec2{0.0, -1.0}, 2000.0);  // 820 units to 120 past the top
    // After 0.4 s the shot has gone 800 units up, to y = -100, still within the 120-unit margin.
    // The next 0.02 s take it to y = -140 and it is dropped.
    match.tick(0.4);
    EXPECT_EQ(match.projectiles.size(), 1u);
    match.tick(0.02);
    EXPECT_TRUE(match.projectiles.empty());

    // At 10 units a second this shot moves 20 units in its two seconds, so it stays in the arena
    // and only its life can end it. The extra STEP further down absorbs rounding in the countdown.
    shoot("dismantle", Vec2{0.0, 1.0}, 10.0);
    match.tick(1.99);
    EXPECT_EQ(match.projectiles.size(), 1u);
    match.tick(0.01 + STEP);
    EXPECT_TRUE(match.projectiles.empty());
    EXPECT_TRUE(match.damage_calls.empty());
    EXPECT_TRUE(match.effects_of("dismantle").empty());
}

TEST_F(DuelMatchReleaseTest, AShotWhoseOwnerIsNoSideIsDropped) {
    // The shot is pushed in directly because _projectile returns null for such an owner. It lies
    // right on the fighter of side 1, so the empty damage list shows that a bad owner is thrown
    // out before any hit is dealt.
    DuelProjectile stray;
    stray.id = 99;
    stray.owner = 5;
    stray.pos = morrak().pos;
    stray.speed = 10.0;
    match.projectiles.push_back(stray);
    match.tick(STEP);
    EXPECT_TRUE(match.projectiles.empty());
    EXPECT_TRUE(match.damage_calls.empty());
}

// --- fire and burning ground ---------------------------------------------------

TEST_F(DuelMatchReleaseTest, AFireShotThatBurnsOutInFlightLeavesBurningGroundThatPulses) {
    shoot("fire", Vec2{0.0, 1.0}, 100.0, 30.0, 600.0);
    // At 100 units a second for its life of 2 s, the shot travels from y = 700 to y = 900, where
    // the burn is expected. No burn size was given, so the ground gets the default radius 240 and
    // life 3.
    match.tick(2.0 + STEP);
    ASSERT_TRUE(match.projectiles.empty());
    ASSERT_EQ(match.fields.size(), 1u);
    // A copy is needed: the live field's pulse goes on counting during the ticks below, while the
    // timing check wants its value from this moment.
    const DuelField burn = match.fields[0];
    EXPECT_EQ(burn.kind, "burn");
    EXPECT_EQ(burn.owner, 0);
    EXPECT_NEAR(burn.pos.y, 900.0, 1.0);
    EXPECT_DOUBLE_EQ(burn.radius, 240.0);
    EXPECT_NEAR(burn.life, 3.0, STEP);
    const std::vector<DuelEffect> flames = match.effects_of("fire");
    ASSERT_EQ(flames.size(), 1u);
    EXPECT_EQ(flames[0].pos, burn.pos);
    EXPECT_DOUBLE_EQ(flames[0].life, 0.8);
    EXPECT_DOUBLE_EQ(flames[0].radius, 240.0);

    // The opponent stands in it; its owner's own ground never burns it.
    match.place(Vec2{300.0, 700.0}, burn.pos + Vec2{0.0, 150.0});
    const double clock = match.elapsed;
    match.tick_until([&] { return !match.damage_calls.empty(); });
    // pulse counts up towards 0.5, so what is left until the first damage is 0.5 minus the part
    // already counted when the copy was taken.
    EXPECT_NEAR(match.elapsed - clock, 0.5 - burn.pulse, STEP);  // half a second after it was laid
    const DamageCall& pulse = match.damage_calls[0];
    EXPECT_EQ(pulse.kind, "burn");
    // This comes to 4.5 a pulse. The burn also leaves hitstop at zero, so standing in fire does
    // not freeze the match on each pulse.
    EXPECT_DOUBLE_EQ(pulse.amount, 60.0 * 0.15 * 0.5);
    EXPECT_DOUBLE_EQ(match.hitstop, 0.0);

    match.tick(3.0);
    EXPECT_TRUE(match.fields.empty());
    // The sixth pulse falls due just as the three seconds run out, so a field must still get its
    // pulse in the step that ends it. Dropping it first would give five.
    EXPECT_EQ(match.damage_of("burn").size(), 6u);  // one pulse per half second of its three
    // The hits are booked under the technique that laid the ground, "fire", although the damage
    // calls carry the kind "burn".
    EXPECT_EQ(match.record.side(0).skills.at("fire").hits, 6);
}

TEST_F(DuelMatchReleaseTest, BurningGroundSparesAnOpponentOutsideIt) {
    match.fields.push_back(field("burn", 0, Vec2{700.0, 1000.0}, 200.0));
    // Two pulses come due in this time, so the empty list is down to distance and not to timing:
    // 300 exceeds 200 + 60 = 260.
    match.tick(1.0 + STEP);  // the opponent is 300 away: beyond 200 plus its radius
    EXPECT_TRUE(match.damage_calls.empty());
}

TEST_F(DuelMatchReleaseTest, AFireShotThatHitsBurnsWhereItStoppedWithItsOwnSize) {
    DuelProjectile& p = shoot("fire", Vec2{1.0, 0.0}, 1200.0, 30.0, 600.0, 0.0);
    // Values set on the shot replace the default radius of 240 and duration of 3 s seen in the
    // burn-out test.
    p.burn_radius = 150.0;
    p.burn_duration = 1.0;
    match.tick_until([&] { return match.projectiles.empty(); });
    EXPECT_EQ(match.damage_of("fire").size(), 1u);
    EXPECT_FALSE(morrak().wall_pending);
    ASSERT_EQ(match.fields.size(), 1u);
    EXPECT_DOUBLE_EQ(match.fields[0].radius, 150.0);
    // EPS suffices here because the loop stops in the very step that laid the ground, and a field
    // does not age in that step.
    EXPECT_NEAR(match.fields[0].life, 1.0, EPS);
    // Contact is 90 short of the enemy at 700, which gives 610. The 10 units of tolerance are one
    // step of flight at 1200 a second.
    EXPECT_NEAR(match.fields[0].pos.x, 610.0, 10.0 + EPS);
}

TEST_F(DuelMatchReleaseTest, AFireShotThatFliesOffTheArenaStillBurnsInsideIt) {
    shoot("fire", Vec2{-1.0, 0.0}, 2000.0);
    match.tick(0.5);
    ASSERT_EQ(match.fields.size(), 1u);
    // The shot leaves past x = -120, but its ground is moved back to the arena's edge at x = 0
    // with y unchanged. The flame effect keeps the true exit point, so the two positions differ on
    // purpose.
    EXPECT_DOUBLE_EQ(match.fields[0].pos.x, 0.0);
    EXPECT_DOUBLE_EQ(match.fields[0].pos.y, 700.0);
    EXPECT_LT(match.effects_of("fire")[0].pos.x, -120.0);  // the flame shows where the shot went out
}

// --- fusion --------------------------------------------------------------------

TEST_F(DuelMatchReleaseTest, ARedThatRunsIntoItsOwnBlueBecomesAPurpleAimedAtTheEnemy) {
    // The enemy is moved off the red's line, so the red passes 200 units from it and cannot hit.
    // From the blue at (500, 700) the enemy lies at offset (200, 200), which gives the purple a
    // direction of sqrt(0.5) on both axes, clearly unlike the red's (1, 0).
    match.place(Vec2{300.0, 700.0}, Vec2{700.0, 900.0});
    match.fields.push_back(field("blue", 0, Vec2{500.0, 700.0}, 100.0));
    match.fx("blue", Vec2{500.0, 700.0}, 0, 2.0);
    match.fx("blue", Vec2{500.0, 700.0}, 1, 2.0);  // the opponent's drawing stays
    const int red_id = shoot("red", Vec2{1.0, 0.0}, 1200.0).id;
    match.tick_until([&] { return !match.fused.empty(); });

    ASSERT_EQ(match.fused, std::vector<int>{red_id});
    ASSERT_EQ(match.projectiles.size(), 1u);
    const DuelProjectile& purple = match.projectiles[0];
    // The red turns into the purple in place: it keeps its id but takes new damage, speed, radius,
    // knockback and a fresh life of 2 s. The blue field is used up, so it cannot fuse a second
    // time.
    EXPECT_EQ(purple.id, red_id);
    EXPECT_EQ(purple.kind, "purple");
    EXPECT_EQ(purple.pos, (Vec2{500.0, 700.0}));
    EXPECT_NEAR(purple.dir.x, std::sqrt(0.5), EPS);
    EXPECT_NEAR(purple.dir.y, std::sqrt(0.5), EPS);
    EXPECT_DOUBLE_EQ(purple.damage, 500.0);
    EXPECT_DOUBLE_EQ(purple.speed, 1600.0);
    EXPECT_DOUBLE_EQ(purple.radius, 72.0);
    EXPECT_DOUBLE_EQ(purple.knockback, 850.0);
    EXPECT_DOUBLE_EQ(purple.life, 2.0);
    EXPECT_TRUE(match.fields.empty());
    ASSERT_EQ(match.effects_of("purple").size(), 1u);
    EXPECT_EQ(match.effects_of("purple")[0].text, "苍赫合流 · 茈");

    const std::vector<DuelEffect> blues = match.effects_of("blue");
    ASSERT_EQ(blues.size(), 1u);  // the owner's blue drawing gave way to the purple
    EXPECT_EQ(blues[0].owner, 1);

    match.tick_until([&] { return match.projectiles.empty(); });
    ASSERT_EQ(match.damage_calls.size(), 1u);
    EXPECT_EQ(match.damage_calls[0].kind, "purple");
    EXPECT_DOUBLE_EQ(match.damage_calls[0].amount, 500.0);
}

TEST_F(DuelMatchReleaseTest, OnlyARedMeetingItsOwnBlueBeforeTheEnemyFuses) {
    struct Case {
        const char* why;
        std::string kind;
        int field_owner;
        double field_x;
    };
    // In the first row the red reaches the enemy at about x = 610, long before a blue at 900 with
    // radius 100 comes into reach, so the hit wins. The other rows put the blue in the path at 500
    // but break the owner or the kind.
    for (const Case& c : {Case{"the blue lies beyond the enemy", "red", 0, 900.0},
                          Case{"the blue is the opponent's", "red", 1, 500.0},
                          Case{"a dismantle does not fuse", "dismantle", 0, 500.0}}) {
        DuelMatchProbe probe;
        probe.start();
        probe.place(Vec2{300.0, 700.0}, Vec2{700.0, 700.0});
        probe.fields.push_back(field("blue", c.field_owner, Vec2{c.field_x, 700.0}, 100.0));
        probe.fighters[0].cast_direction = Vec2{1.0, 0.0};
        probe._projectile(0, c.kind, 90.0, 1200.0, 30.0, 0.0);
        // The shot could fly 480 units in this time and needs 310, so in each row the ordinary hit
        // must have happened by now.
        probe.tick(0.4);
        EXPECT_TRUE(probe.fused.empty()) << c.why;
        ASSERT_EQ(probe.damage_calls.size(), 1u) << c.why;
        EXPECT_EQ(probe.damage_calls[0].kind, c.kind) << c.why;
    }
}

// --- pulls ---------------------------------------------------------------------

TEST_F(DuelMatchReleaseTest, ABluePullsTheOpponentInsideItAndItsCasterFromAnywhere) {
    match.fields.push_back(field("blue", 0, Vec2{600.0, 700.0}, 100.0));
    // Running the field step on its own keeps movement and the rest of the tick out of the
    // velocities. The opponent, 100 units to the right, gains -15 and the caster, 300 to the left,
    // gains +1.8.
    match._tick_fields(0.01);
    EXPECT_NEAR(morrak().velocity.x, -1500.0 * 0.01, EPS);
    EXPECT_NEAR(veyl().velocity.x, 180.0 * 0.01, EPS);
    EXPECT_NEAR(match.fields[0].life, 2.99, EPS);

    // place() also clears the velocities: the caster reads 1.8 after this second pull, not 3.6.
    // The opponent's limit is 100 + 60 = 160, so at 161 it gets nothing.
    match.place(Vec2{300.0, 700.0}, Vec2{761.0, 700.0});  // 161 away: just past 100 plus its radius
    match._tick_fields(0.01);
    EXPECT_TRUE(morrak().velocity.is_zero());
    EXPECT_NEAR(veyl().velocity.x, 1.8, EPS);
}

// A match whose blues pull twice as hard, and whose arena halves the pull on the opponent.
class PullScaleProbe : public DuelMatchProbe {
  public:
    double blue_pull_scale() const override { return 2.0; }
    double field_pull_scale(int /*owner*/, double /*dt*/) override { return 0.5; }
};

TEST(DuelMatchPullTest, ThePullScalesOfLaterGenerationsApply) {
    PullScaleProbe match;
    match.start();
    match.place(Vec2{300.0, 700.0}, Vec2{650.0, 700.0});
    DuelField blue;
    blue.kind = "blue";
    blue.pos = Vec2{600.0, 700.0};
    blue.radius = 100.0;
    blue.life = 1.0;
    match.fields.push_back(blue);
    match._tick_fields(0.01);
    // blue_pull_scale multiplies both pulls, while field_pull_scale touches the opponent's alone.
    // The opponent gets 1500 x 2 x 0.5 x 0.01 = 15 towards the blue and the caster 180 x 2 x 0.01
    // = 3.6.
    EXPECT_NEAR(match.fighters[1].velocity.x, -1500.0 * 2.0 * 0.5 * 0.01, EPS);
    EXPECT_NEAR(match.fighters[0].velocity.x, 180.0 * 2.0 * 0.01, EPS);
}

TEST_F(DuelMatchReleaseTest, AFieldGoesWhenItsLifeRunsOut) {
    match.fields.push_back(field("blue", 0, Vec2{100.0, 100.0}, 50.0, 0.5));
    match.tick(0.49);
    EXPECT_EQ(match.fields.size(), 1u);
    match.tick(0.01 + STEP);
    EXPECT_TRUE(match.fields.empty());
}

TEST_F(DuelMatchReleaseTest, TheFirstFixedFightersSuperDrawsInEveryoneNearIt) {
    struct Case {
        const char* why;
        Vec2 other;
        std::string other_cast;
        bool pulled;
    };
    // The reach is 520 + 60 = 580 from the caster at x = 300. An enemy at 870 is 570 away and is
    // pulled, one at 890 is 590 away and is not. The third stands just 400 away, so its own super
    // is what spares it.
    for (const Case& c : {Case{"within 520 plus its radius", Vec2{870.0, 700.0}, "", true},
                          Case{"beyond it", Vec2{890.0, 700.0}, "", false},
                          Case{"winding up its own super", Vec2{700.0, 700.0}, "super", false}}) {
        DuelMatchProbe probe;
        probe.start();
        probe.place(Vec2{300.0, 700.0}, c.other);
        probe.fighters[0].cast_kind = "super";
        // The target starts away from the caster so that the check below can see it being moved
        // onto the caster's own position.
        probe.fighters[0].cast_target = Vec2{500.0, 700.0};
        probe.fighters[1].cast_kind = c.other_cast;
        probe._tick_fields(0.01);
        EXPECT_EQ(probe.fighters[0].cast_target, probe.fighters[0].pos) << c.why;
        EXPECT_NEAR(probe.fighters[1].velocity.x, c.pulled ? -12.5 : 0.0, EPS) << c.why;
    }
    // The second fixed fighter's super pulls nobody.
    DuelMatchProbe probe;
    probe.start();
    probe.place(Vec2{300.0, 700.0}, Vec2{700.0, 700.0});
    probe.fighters[1].cast_kind = "super";
    probe._tick_fields(0.01);
    EXPECT_TRUE(probe.fighters[0].velocity.is_zero());
}

// --- the end stops the walks ---------------------------------------------------

TEST_F(DuelMatchReleaseTest, NothingFliesOnAfterAShotEndsTheMatch) {
    morrak().health.current_hp = 50.0;
    shoot("dismantle", Vec2{1.0, 0.0}, 100000.0);
    shoot("dismantle", Vec2{1.0, 0.0}, 100000.0);
    shoot("fire", Vec2{1.0, 0.0}, 100000.0);
    // All three shots would reach the enemy within this one step. The first deals 90 to a fighter
    // with 50 health and ends the match, so the other two must deal nothing and the fire must lay
    // no ground.
    match.tick(STEP);
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(match.winner, 0);
    EXPECT_EQ(match.damage_calls.size(), 1u);
    EXPECT_TRUE(match.projectiles.empty());
    EXPECT_TRUE(match.fields.empty());
    EXPECT_EQ(match.effects_of("dismantle").size(), 1u);  // the killing shot still shows its hit
}

TEST_F(DuelMatchReleaseTest, NoFieldBurnsOnAfterABurnEndsTheMatch) {
    morrak().health.current_hp = 1.0;
    for (int n = 0; n < 2; ++n) {
        DuelField burn = field("burn", 0, morrak().pos, 100.0);
        // Half a step short of the pulse time, so both fields fall due in the same step. The first
        // pulse takes the last point of health, and the second field must then stay silent.
        burn.pulse = 0.5 - STEP / 2.0;
        match.fields.push_back(burn);
    }
    match.tick(STEP);
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(match.damage_calls.size(), 1u);
    EXPECT_TRUE(match.fields.empty());
}

}  // namespace

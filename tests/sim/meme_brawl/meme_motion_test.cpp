// How meme actors move and meet: base speed, wall rebound that never lets a
// path run along one axis, bodies pushed apart, and contact hits with their
// cooldown, both sides landing in one collision.
#include <cmath>

#include <gtest/gtest.h>

#include "meme_brawl/MemeMatch.h"
#include "sim/meme_brawl/MemeFixture.h"

namespace {

using meme_test::quiet_match;
using meme_test::run_steps;
using meme_test::still;

// Sets an actor moving at its base speed in the given direction.
void launch(MemeMatch& match, int side, Vec2 pos, Vec2 direction) {
    MemeActor& actor = match.actors[side];
    actor.pos = pos;
    // Ends the lasting push that still() set, so the actor moves under the base speed rule again.
    actor.knock_left = 0.0;
    // Only the direction's angle matters; its length is normalised away before the speed is
    // applied.
    actor.velocity = direction.normalized() * match.character_of(side).speed;
}

TEST(MemeMotionTest, BoundsKeepACentreARadiusInsideTheArena) {
    const MemeMatch match = quiet_match(MemeRoster::HALF_VEYL, MemeRoster::MORRAK_BLOB);
    const MemeArena& arena = match.rules.arena;
    // Each axis is clamped on its own: -50 rises to the radius, and 5000 drops to the height less
    // the radius.
    EXPECT_EQ(match.bounds(Vec2{-50.0, 5000.0}), (Vec2{arena.radius, arena.height - arena.radius}));
    EXPECT_EQ(match.bounds(Vec2{400.0, 500.0}), (Vec2{400.0, 500.0}));
}

TEST(MemeMotionTest, AnActorKeepsItsBaseSpeedOnceAPushEnds) {
    MemeMatch match = quiet_match(MemeRoster::HALF_VEYL, MemeRoster::MORRAK_BLOB);
    MemeActor& actor = match.actors[0];
    actor.pos = Vec2{450.0, 550.0};
    actor.velocity = Vec2{900.0, 0.0};
    // Exactly two steps of push. The first leaves one step of it, so 900 is kept; the second uses
    // it up and in that same step brings the speed back to base, keeping the direction.
    actor.knock_left = 2.0 / 120.0;
    run_steps(match);
    EXPECT_NEAR(actor.velocity.x, 900.0, 1e-9);  // still pushed
    run_steps(match);
    EXPECT_NEAR(actor.velocity.length(), match.character_of(0).speed, 1e-9);
    EXPECT_GT(actor.velocity.x, 0.0);
}

TEST(MemeMotionTest, WallsReflectAndTiltPathsThatRunAlongOneAxis) {
    struct Case {
        Vec2 direction;
        bool tilted;  // the rebound lifts the thin axis to its minimum share
    };
    const double thin = MemeMatch::WALL_MIN_AXIS;
    // The shares are of a unit vector: (-1, 0.1) has a thin share of about 0.0995 and is tilted,
    // while (-1, -0.6) has about 0.514 and is left as it is. The last case tries the other axis on
    // the top wall.
    for (const Case c : {Case{Vec2{-1.0, 0.0}, true}, Case{Vec2{-1.0, 0.1}, true},
                         Case{Vec2{-1.0, -0.6}, false}, Case{Vec2{0.0, -1.0}, true}}) {
        MemeMatch match = quiet_match(MemeRoster::HALF_VEYL, MemeRoster::MORRAK_BLOB);
        const double r = match.rules.arena.radius;
        // Half a unit short of touching, so a single step carries the actor into the wall.
        const Vec2 start = c.direction.x < 0.0 ? Vec2{r + 0.5, 550.0} : Vec2{450.0, r + 0.5};
        launch(match, 0, start, c.direction);
        const double speed = match.actors[0].velocity.length();
        const Vec2 before = match.actors[0].velocity;
        run_steps(match);
        const MemeActor& actor = match.actors[0];
        // Raising the thin axis must shrink the other one, or each rebound would speed the actor
        // up.
        EXPECT_NEAR(actor.velocity.length(), speed, 1e-9);
        EXPECT_EQ(actor.pos, match.bounds(actor.pos));
        if (c.direction.x < 0.0) {
            // The overshoot is not mirrored back into the arena; the centre is set exactly on the
            // boundary.
            EXPECT_DOUBLE_EQ(actor.pos.x, r);
            EXPECT_GT(actor.velocity.x, 0.0);
        } else {
            EXPECT_DOUBLE_EQ(actor.pos.y, r);
            EXPECT_GT(actor.velocity.y, 0.0);
        }
        const Vec2 d = actor.velocity / speed;
        if (c.tilted) {
            // Taking the smaller component lets one check serve both walls, whichever axis is the
            // thin one.
            EXPECT_NEAR(std::min(std::abs(d.x), std::abs(d.y)), thin, 1e-12)
                << c.direction.x << "," << c.direction.y;
        } else {
            // Only the component across the wall turns round, so the share along it keeps its size
            // and sign.
            EXPECT_NEAR(d.y, before.y / speed, 1e-12);  // a plain reflection
        }
    }
}

TEST(MemeMotionTest, ARunningPathLeavesTheWallAlone) {
    MemeMatch match = quiet_match(MemeRoster::HALF_VEYL, MemeRoster::MORRAK_BLOB);
    launch(match, 0, Vec2{450.0, 550.0}, Vec2{1.0, 0.0});
    // Ten steps are a twelfth of a second, too short to reach a wall from the middle.
    run_steps(match, 10);
    EXPECT_DOUBLE_EQ(match.actors[0].velocity.y, 0.0);  // nothing tilts it until it meets a wall
}

TEST(MemeMotionTest, TouchingBodiesArePushedApartAndBounceOffEachOther) {
    MemeMatch match = quiet_match(MemeRoster::HALF_VEYL, MemeRoster::MORRAK_BLOB);
    const double r = match.rules.arena.radius;
    still(match.actors[0], Vec2{400.0, 550.0});
    still(match.actors[1], Vec2{400.0 + r, 550.0});
    // Set after still(), which zeroes the velocity. The endless push it leaves keeps this 120 from
    // being replaced by the base speed.
    match.actors[0].velocity = Vec2{120.0, 0.0};
    match.actors[1].velocity = Vec2{-120.0, 0.0};
    run_steps(match);
    const double gap = match.actors[0].pos.distance_to(match.actors[1].pos);
    // The separation goes a hundredth past touching, so the bodies no longer overlap once the step
    // is over.
    EXPECT_NEAR(gap, 2.0 * r + 0.01, 1e-9);
    // Equal shifts in opposite directions leave the sum of the two positions at 400 + (400 + r).
    EXPECT_NEAR(match.actors[0].pos.x + match.actors[1].pos.x, 2.0 * 400.0 + r, 1e-9);  // each moved half
    EXPECT_DOUBLE_EQ(match.actors[0].velocity.x, -120.0);
    EXPECT_DOUBLE_EQ(match.actors[1].velocity.x, 120.0);
}

TEST(MemeMotionTest, AContactHitLandsOnBothSidesAndWaitsForItsCooldown) {
    MemeMatch match = quiet_match(MemeRoster::HALF_VEYL, MemeRoster::MORRAK_BLOB);
    // Each step pushes the bodies apart, so they must be put back before every further step to
    // keep overlapping.
    const auto overlap = [&] { meme_test::touch(match); };
    overlap();
    run_steps(match);
    const double contact0 = match.character_of(0).contact;
    const double contact1 = match.character_of(1).contact;
    EXPECT_DOUBLE_EQ(match.actors[1].hp, match.actors[1].max_hp - contact0);
    EXPECT_DOUBLE_EQ(match.actors[0].hp, match.actors[0].max_hp - contact1);
    EXPECT_EQ(meme_test::row_casts(match, 0, "contact"), 1);
    EXPECT_EQ(meme_test::row_hits(match, 1, "contact"), 1);
    // The full cooldown remains at the end of the step, so the hit is dealt after that step's
    // countdown; the other order would leave it one step short. The same holds for the hit flash.
    EXPECT_DOUBLE_EQ(match.actors[0].contact_cd, match.rules.arena.collision_cooldown);
    EXPECT_DOUBLE_EQ(match.actors[1].hit_flash, MemeMatch::HIT_FLASH);
    EXPECT_EQ(meme_test::count_sounds(match, MemeSound::USER_PUNCH), 2);
    ASSERT_EQ(meme_test::count_effects(match, MemeEffectKind::DAMAGE), 2);
    for (const MemeEffect& number : match.effects) {
        EXPECT_EQ(number.attack, MemeRecordKey::CONTACT);
        // The number over a victim is the other side's contact damage, rounded to a whole number:
        // 12.5 would read 13.
        EXPECT_EQ(number.text, std::to_string(std::llround(number.victim == 1 ? contact0 : contact1)));
        EXPECT_DOUBLE_EQ(number.duration, 0.8);
    }

    // Held together, they trade no more hits until the cooldown has run out.
    const int cooldown_steps = static_cast<int>(std::lround(match.rules.arena.collision_cooldown * 120.0));
    // Stops one step before the cooldown can run out, so the count must still be one.
    for (int step = 1; step < cooldown_steps; ++step) {
        overlap();
        run_steps(match);
    }
    EXPECT_EQ(meme_test::row_hits(match, 0, "contact"), 1);
    // The second hit may come on the step where the cooldown ends or on the one after, depending
    // on rounding. The loop stops as soon as it lands.
    for (int step = 0; step < 2 && meme_test::row_hits(match, 0, "contact") == 1; ++step) {
        overlap();
        run_steps(match);
    }
    EXPECT_EQ(meme_test::row_hits(match, 0, "contact"), 2);  // within one step of tolerance
}

TEST(MemeMotionTest, BothCanFallInOneCollisionForADraw) {
    MemeMatch match = quiet_match(MemeRoster::HALF_VEYL, MemeRoster::MORRAK_BLOB);
    meme_test::touch(match);
    match.actors[0].hp = 1.0;
    match.actors[1].hp = 1.0;
    // The first hit fells its victim, but the step must still deal the second one before the
    // winner is decided; ending at once would hand the battle to one side.
    run_steps(match);
    EXPECT_TRUE(match.ended);
    EXPECT_TRUE(match.actors[0].fallen() && match.actors[1].fallen());
    EXPECT_EQ(match.winner, -1);
}

TEST(MemeMotionTest, NoContactHitsWhilePulling) {
    MemeMatch match = quiet_match(MemeRoster::HALF_VEYL, MemeRoster::MORRAK_BLOB);
    meme_test::touch(match);
    // Only side 0 is pulling, yet neither side may hit. One second far outlasts the single step
    // run here.
    match.actors[0].pull_left = 1.0;
    run_steps(match);
    EXPECT_DOUBLE_EQ(match.actors[1].hp, match.actors[1].max_hp);
    EXPECT_DOUBLE_EQ(match.actors[0].hp, match.actors[0].max_hp);
}

}  // namespace

// Each meme character's one skill: the pull and its kick, the flying slash,
// the teleport with its charged hits and black flash, the summons, the
// judgments and the sword, and the drag with its parts, throw and dodges.
#include <cmath>

#include <gtest/gtest.h>

#include "meme_brawl/MemeMatch.h"
#include "sim/meme_brawl/MemeFixture.h"

namespace {

using meme_test::count_effects;
using meme_test::count_sounds;
using meme_test::near;
using meme_test::quiet_match;
using meme_test::row_casts;
using meme_test::row_damage;
using meme_test::row_hits;
using meme_test::run_steps;
using meme_test::still;
using meme_test::touch;

// A bound against a condition that never comes true: 20000 steps are about 167 seconds of battle
// at 120 steps a second.
constexpr int STEP_CAP = 20000;

// Gives the loaded skill for writing, so a test can change a number after the match is built. The
// table is indexed by character, not by side, so in a mirror match one change reaches both sides.
MemeSkill& skill_of(MemeMatch& match, std::string_view key) {
    return match.rules.characters[meme_test::index_of(key)].skill;
}

// Runs until the condition holds; answers the steps it took (STEP_CAP when it never did).
template <typename Condition>
int run_until(MemeMatch& match, Condition condition) {
    // The condition is tested before each step, so one that already holds costs 0 steps. The loop
    // also leaves when the match ends, so a count below the cap does not by itself prove that the
    // condition held; the tests check the outcome afterwards.
    int steps = 0;
    while (!condition() && steps < STEP_CAP && !match.ended) {
        run_steps(match);
        ++steps;
    }
    return steps;
}

// --- the pull and its kick -----------------------------------------------------

TEST(MemeSkillsTest, APullDrawsTheEnemyCloseAndKicksItAway) {
    MemeMatch match = quiet_match(MemeRoster::HALF_VEYL, MemeRoster::MORRAK_BLOB);
    const MemeSkill& skill = match.skill_of(0);
    still(match.actors[0], Vec2{300.0, 550.0});
    still(match.actors[1], Vec2{600.0, 550.0});
    // An empty cooldown makes the skill start in the next step; the tests here use this to choose
    // the moment of a cast.
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    // The pull's time is still whole after the step that starts it, so the countdown begins one
    // step later. The optional can be dereferenced because the rules refuse this character without
    // a pull_duration.
    EXPECT_DOUBLE_EQ(match.actors[0].pull_left, *skill.pull_duration);
    EXPECT_DOUBLE_EQ(match.actors[0].cast_left, *skill.pull_duration + 0.2);
    EXPECT_EQ(row_casts(match, 0, "blue_kick"), 1);

    const int steps = run_until(match, [&] { return !match.actors[0].pulling(); });
    EXPECT_NEAR(steps, *skill.pull_duration * 120.0, 1.0);
    const MemeActor& enemy = match.actors[1];
    EXPECT_DOUBLE_EQ(row_damage(match, 0, "blue_kick"), skill.kick_damage);
    EXPECT_EQ(enemy.velocity, (Vec2{skill.kick_speed, 0.0}));
    EXPECT_DOUBLE_EQ(enemy.knock_left, skill.kick_duration);
    ASSERT_EQ(count_effects(match, MemeEffectKind::KICK), 1);
    for (const MemeEffect& effect : match.effects) {
        if (effect.kind == MemeEffectKind::KICK) {
            EXPECT_EQ(effect.direction, (Vec2{1.0, 0.0}));
        }
    }
    EXPECT_GE(count_sounds(match, MemeSound::USER_PUNCH), 1);
}

TEST(MemeSkillsTest, APullThatEndsFarAwayKicksNothing) {
    MemeMatch match = quiet_match(MemeRoster::HALF_VEYL, MemeRoster::MORRAK_BLOB);
    // At a pull speed of 1 the gap of 300 hardly closes before the pull runs out. The distance
    // check below confirms this, so that the missing kick has only the reach as its cause.
    skill_of(match, MemeRoster::HALF_VEYL).pull_speed = 1.0;
    still(match.actors[0], Vec2{300.0, 550.0});
    still(match.actors[1], Vec2{600.0, 550.0});
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    run_until(match, [&] { return !match.actors[0].pulling(); });
    EXPECT_GE(match.actors[0].pos.distance_to(match.actors[1].pos), MemeMatch::KICK_REACH);
    // The cast is counted when the pull starts, the hit only when the kick lands, so a miss leaves
    // one cast and no hit.
    EXPECT_EQ(row_casts(match, 0, "blue_kick"), 1);
    EXPECT_EQ(row_hits(match, 0, "blue_kick"), 0);
    EXPECT_DOUBLE_EQ(match.actors[1].hp, match.actors[1].max_hp);
    EXPECT_EQ(count_effects(match, MemeEffectKind::KICK), 0);
}

// --- the flying slash ------------------------------------------------------------

TEST(MemeSkillsTest, ASlashFliesAtTheEnemyAndIsUsedUpOnIt) {
    MemeMatch match = quiet_match(MemeRoster::MORRAK_BLOB, MemeRoster::HALF_VEYL);
    const MemeSkill& skill = match.skill_of(0);
    still(match.actors[0], Vec2{200.0, 550.0});
    still(match.actors[1], Vec2{700.0, 550.0});
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    ASSERT_EQ(match.projectiles.size(), 1U);
    // This refers into the match's own vector, so it must not be read once further steps have run
    // and the slash is removed.
    const MemeProjectile& slash = match.projectiles[0];
    EXPECT_EQ(slash.velocity, (Vec2{skill.projectile_speed, 0.0}));
    EXPECT_NEAR(slash.pos.x, 200.0 + skill.projectile_speed / 120.0, 1e-9);  // moves in the step it is fired
    EXPECT_DOUBLE_EQ(slash.radius, skill.projectile_radius);
    EXPECT_DOUBLE_EQ(match.actors[0].cast_left, MemeSkill::DEFAULT_POSE_BASE + MemeSkill::POSE_EXTRA);
    EXPECT_EQ(count_sounds(match, MemeSound::SLASH), 1);
    EXPECT_EQ(row_casts(match, 0, "slash"), 1);

    run_until(match, [&] { return match.projectiles.empty(); });
    EXPECT_DOUBLE_EQ(match.actors[1].hp, match.actors[1].max_hp - skill.damage);
    EXPECT_EQ(row_hits(match, 0, "slash"), 1);
}

// With no distance between the two there is no direction to fly in. The slash must still be tested
// for a hit in the step that fires it, or a projectile without velocity could stay where it is.
TEST(MemeSkillsTest, ASlashAtAnEnemyOnTheSameSpotStandsStillAndHitsAtOnce) {
    MemeMatch match = quiet_match(MemeRoster::MORRAK_BLOB, MemeRoster::HALF_VEYL);
    still(match.actors[0], Vec2{450.0, 550.0});
    still(match.actors[1], Vec2{450.0, 550.0});
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    EXPECT_TRUE(match.projectiles.empty());
    EXPECT_DOUBLE_EQ(row_damage(match, 0, "slash"), match.skill_of(0).damage);
}

TEST(MemeSkillsTest, ADodgedSlashIsStillUsedUp) {
    MemeMatch match = quiet_match(MemeRoster::MORRAK_BLOB, MemeRoster::SEVRA_BLOB);
    // A chance of 1 makes every roll a dodge, so the result does not depend on the random seed.
    skill_of(match, MemeRoster::SEVRA_BLOB).dodge_chance = 1.0;
    still(match.actors[0], Vec2{200.0, 550.0});
    still(match.actors[1], Vec2{700.0, 550.0});
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    run_until(match, [&] { return match.projectiles.empty(); });
    EXPECT_DOUBLE_EQ(match.actors[1].hp, match.actors[1].max_hp);
    EXPECT_EQ(match.record.side(1).evades, 1);
    ASSERT_EQ(count_effects(match, MemeEffectKind::DODGE), 1);
    for (const MemeEffect& effect : match.effects) {
        if (effect.kind == MemeEffectKind::DODGE) {
            EXPECT_EQ(effect.text, "闪避");
        }
    }
}

// --- the teleport, charged hits and the black flash ------------------------------------

TEST(MemeSkillsTest, ATeleportLandsInsideTheArenaAndChargesTheContactHits) {
    MemeMatch match = quiet_match(MemeRoster::GARVO_VIBRASLAP, MemeRoster::MORRAK_BLOB);
    const MemeSkill& skill = match.skill_of(0);
    const Vec2 old_pos = match.actors[0].pos;
    const Vec2 enemy_pos = match.actors[1].pos;
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    const MemeActor& actor = match.actors[0];
    EXPECT_NE(actor.pos, old_pos);
    // bounds() moves a position into the arena; getting the same position back means it was inside
    // already.
    EXPECT_EQ(actor.pos, match.bounds(actor.pos));
    EXPECT_EQ(match.actors[1].pos, enemy_pos);
    EXPECT_DOUBLE_EQ(actor.buff_left, skill.buff_duration);
    EXPECT_EQ(row_casts(match, 0, "swap"), 1);
    // One effect marks the place left and one the place reached, in this order. The indexed reads
    // below also rely on these being the first effects of the match.
    ASSERT_EQ(count_effects(match, MemeEffectKind::SWAP), 2);
    EXPECT_EQ(match.effects[0].pos, old_pos);
    EXPECT_EQ(match.effects[1].pos, actor.pos);
}

// The table fixes the chance at 0 or 1 so that the random roll is decided. The third case has a
// certain flash but no buff, which shows that the flash is open only to charged hits.
TEST(MemeSkillsTest, ChargedContactHitsHitHarderAndMayBlackFlash) {
    struct Case {
        double chance;
        bool buffed;
        const char* row;
    };
    for (const Case c :
         {Case{0.0, true, "contact"}, Case{1.0, true, "black_flash"}, Case{1.0, false, "contact"}}) {
        MemeMatch match = quiet_match(MemeRoster::GARVO_VIBRASLAP, MemeRoster::MORRAK_BLOB);
        MemeSkill& skill = skill_of(match, MemeRoster::GARVO_VIBRASLAP);
        skill.black_flash_chance = c.chance;
        touch(match);
        match.actors[0].buff_left = c.buffed ? 1.0 : 0.0;
        run_steps(match);
        // The factors multiply: a contact of 40 with a bonus of 0.5 and a flash multiplier of 2.5
        // would deal 40 x 1.5 x 2.5 = 150.
        double expected = match.character_of(0).contact;
        if (c.buffed) {
            expected *= 1.0 + skill.damage_bonus;
        }
        const bool flash = c.buffed && c.chance > 0.0;
        if (flash) {
            expected *= skill.black_flash_multiplier;
        }
        EXPECT_NEAR(row_damage(match, 0, c.row), expected, 1e-9) << c.row;
        EXPECT_EQ(match.record.side(0).black_flashes, flash ? 1 : 0);
        EXPECT_EQ(row_casts(match, 0, "black_flash"), flash ? 1 : 0);
        EXPECT_EQ(count_effects(match, MemeEffectKind::BLACK_FLASH), flash ? 1 : 0);
        EXPECT_EQ(count_sounds(match, MemeSound::BLACK_FLASH), flash ? 1 : 0);
        EXPECT_EQ(count_sounds(match, MemeSound::FLASH_IMPACT), flash ? 1 : 0);
        for (const MemeEffect& effect : match.effects) {
            // The enemy's own contact hit may add a number on side 0, so only numbers shown on
            // side 1 are compared. A flash keeps its number for 1.1 seconds instead of 0.8.
            if (effect.kind == MemeEffectKind::DAMAGE && effect.victim == 1) {
                EXPECT_DOUBLE_EQ(effect.duration, flash ? 1.1 : 0.8);
            }
        }
    }
}

// --- the summons -------------------------------------------------------------------

TEST(MemeSkillsTest, SummonsAreCalledUpToTheLimitAndChaseTheEnemy) {
    MemeMatch match = quiet_match(MemeRoster::FALKUN, MemeRoster::MORRAK_BLOB);
    const MemeSkill& skill = match.skill_of(0);
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    ASSERT_EQ(match.summons.size(), static_cast<size_t>(skill.summon_count));
    for (const MemeSummon& summon : match.summons) {
        EXPECT_EQ(summon.side, 0);
        // A new summon is already aged and moved in the step that calls it, so its life is one
        // step short and its distance may be off by one step's travel.
        EXPECT_NEAR(summon.life, skill.lifetime - MemeMatch::STEP, 1e-9);
        EXPECT_NEAR(summon.pos.distance_to(match.actors[0].pos), MemeMatch::SUMMON_SPAWN_DISTANCE,
                    skill.summon_speed / 120.0 + 1e-9);
    }
    run_until(match, [&] { return match.actors[1].hp < match.actors[1].max_hp; });
    EXPECT_GE(row_hits(match, 0, "summon"), 1);
    EXPECT_DOUBLE_EQ(row_damage(match, 0, "summon"), skill.damage * row_hits(match, 0, "summon"));

    // At the limit a use is still counted, but nobody more comes.
    while (match.summons.size() < static_cast<size_t>(skill.max_summons)) {
        match.summons.push_back(MemeSummon{0, Vec2{100.0, 100.0}, 100.0, 0.0});
    }
    const size_t before = match.summons.size();
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    EXPECT_EQ(row_casts(match, 0, "summon"), 2);
    EXPECT_EQ(match.summons.size(), before);
}

TEST(MemeSkillsTest, SummonStrikesCloseTogetherShareOneNumber) {
    MemeMatch match = quiet_match(MemeRoster::FALKUN, MemeRoster::MORRAK_BLOB);
    const MemeSkill& skill = match.skill_of(0);
    const Vec2 enemy = match.actors[1].pos;
    match.summons.push_back(MemeSummon{0, enemy + Vec2{10.0, 0.0}, 5.0, 0.0});
    // Only the last value differs, 0.0 against 0.1, which keeps the two strikes apart in time;
    // struck in one step they could not show whether the shared number's life is renewed.
    match.summons.push_back(MemeSummon{0, enemy - Vec2{10.0, 0.0}, 5.0, 0.1});
    run_steps(match);
    run_until(match, [&] { return row_hits(match, 0, "summon") == 2; });
    EXPECT_EQ(count_effects(match, MemeEffectKind::DAMAGE), 1);
    for (const MemeEffect& number : match.effects) {
        if (number.kind == MemeEffectKind::DAMAGE) {
            EXPECT_DOUBLE_EQ(number.amount, 2.0 * skill.damage);
            EXPECT_EQ(number.text, std::to_string(std::llround(2.0 * skill.damage)));
            // At 120 steps a second 0.05 seconds are 6 steps. A number renewed by the second
            // strike would have nearly its whole duration left and fail this.
            EXPECT_LT(number.life, number.duration - 0.05);  // the first strike's life, not renewed
        }
    }
}

// --- judgments and the sword --------------------------------------------------------

TEST(MemeSkillsTest, TheJudgeTakesUpTheSwordAndSealsTheEnemy) {
    MemeMatch match = quiet_match(MemeRoster::OSTRAND, MemeRoster::MORRAK_BLOB);
    const MemeSkill& skill = match.skill_of(0);
    match.actors[0].skill_cooldown = skill.initial_cooldown();
    const int steps = run_until(match, [&] { return match.actors[0].sword; });
    EXPECT_NEAR(steps, *skill.first_delay * 120.0, 1.0);
    EXPECT_DOUBLE_EQ(match.actors[0].skill_cooldown, skill.cooldown);
    EXPECT_DOUBLE_EQ(match.actors[1].seal_left, skill.seal_duration);
    EXPECT_EQ(row_casts(match, 0, "judgment"), 1);
    ASSERT_EQ(count_effects(match, MemeEffectKind::JUDGMENT), 1);

    // A sealed enemy starts no skill until the seal runs out.
    match.actors[1].skill_cooldown = 0.0;
    run_steps(match);
    EXPECT_EQ(row_casts(match, 1, "slash"), 0);
    run_until(match, [&] { return row_casts(match, 1, "slash") == 1; });
    EXPECT_DOUBLE_EQ(match.actors[1].seal_left, 0.0);

    // A sealed judge passes nothing, but its cooldown restarts.
    match.actors[0].seal_left = 100.0;
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    // The sealed use is lost, not postponed: the whole cooldown starts again, and no cast is
    // counted.
    EXPECT_DOUBLE_EQ(match.actors[0].skill_cooldown, skill.cooldown);
    EXPECT_EQ(row_casts(match, 0, "judgment"), 1);
}

TEST(MemeSkillsTest, MirrorJudgesSealEachOtherInTheSameStep) {
    MemeMatch match = quiet_match(MemeRoster::OSTRAND, MemeRoster::OSTRAND);
    for (MemeActor& actor : match.actors) {
        // Equal cooldowns bring both judgments due in the same step. If the seal of side 0 were
        // applied before side 1 had its turn, side 1 would be blocked and get no sword.
        actor.skill_cooldown = match.skill_of(0).initial_cooldown();
    }
    run_until(match, [&] { return match.actors[0].sword; });
    EXPECT_TRUE(match.actors[1].sword);
    EXPECT_GT(match.actors[0].seal_left, 0.0);
    EXPECT_GT(match.actors[1].seal_left, 0.0);
    EXPECT_EQ(count_effects(match, MemeEffectKind::JUDGMENT), 2);
}

TEST(MemeSkillsTest, SwordHitsTakeAShareOfMaximumHealthAndExecuteTheWeak) {
    MemeMatch match = quiet_match(MemeRoster::OSTRAND, MemeRoster::MORRAK_BLOB);
    const MemeSkill& skill = match.skill_of(0);
    match.actors[0].sword = true;
    touch(match);
    run_steps(match);
    const double max_hp = match.actors[1].max_hp;
    EXPECT_NEAR(row_damage(match, 0, "execution_sword"), max_hp * skill.sword_damage_ratio, 1e-9);
    EXPECT_EQ(row_casts(match, 0, "execution_sword"), 1);
    EXPECT_EQ(row_casts(match, 0, "contact"), 0);
    EXPECT_EQ(count_sounds(match, MemeSound::EXECUTION_SWORD), 1);
    EXPECT_EQ(count_effects(match, MemeEffectKind::JUDGMENT), 0);

    // A hit that would leave the victim under the threshold takes everything.
    const double left = max_hp * (skill.execute_threshold + skill.sword_damage_ratio) - 1.0;
    match.actors[1].hp = left;
    // The first hit started the contact cooldown; without clearing it the second touch would not
    // strike.
    match.actors[0].contact_cd = 0.0;
    touch(match);
    run_steps(match);
    // The row sums both hits, the plain one and the execution, which counts the health really
    // taken.
    EXPECT_NEAR(row_damage(match, 0, "execution_sword"), max_hp * skill.sword_damage_ratio + left, 1e-9);
    EXPECT_TRUE(match.actors[1].fallen());
    EXPECT_EQ(count_effects(match, MemeEffectKind::JUDGMENT), 1);
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(match.winner, 0);
}

// --- the drag ------------------------------------------------------------------------

TEST(MemeSkillsTest, ADragHoldsTheVictimDealsItsPartsOnTimeAndThrows) {
    MemeMatch match = quiet_match(MemeRoster::SEVRA_BLOB, MemeRoster::MORRAK_BLOB);
    const MemeSkill& skill = match.skill_of(0);
    const double r = match.rules.arena.radius;
    still(match.actors[0], Vec2{400.0, 550.0});
    still(match.actors[1], Vec2{400.0 + skill.grab_range - 1.0, 550.0});
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    ASSERT_TRUE(match.drag.has_value());
    EXPECT_EQ(match.drag->side, 0);
    EXPECT_EQ(row_casts(match, 0, "drag"), 1);
    EXPECT_DOUBLE_EQ(match.actors[0].skill_cooldown, skill.cooldown);
    EXPECT_DOUBLE_EQ(match.actors[0].knock_left, skill.duration);
    EXPECT_EQ(match.actors[0].velocity, (Vec2{-skill.drag_speed, 0.0}));         // away from the victim
    EXPECT_EQ(match.actors[1].pos, (match.actors[0].pos + Vec2{2.0 * r, 0.0}));  // held behind

    const int parts = skill.drag_parts();
    // The count starts at 1 because the step that made the grab already counts towards the
    // duration.
    int steps = 1;
    while (match.drag && steps < STEP_CAP) {
        run_steps(match);
        ++steps;
        if (match.drag) {
            // The parts fall due at even intervals. With a duration of 1.0 and 5 parts, step 24
            // gives 0.2 x 5 = 1 part; the 1e-6 keeps a value that lies a hair under the boundary
            // from being rounded down to 0.
            const int due = static_cast<int>(std::floor((steps / 120.0 + 1e-6) / skill.duration * parts));
            EXPECT_EQ(row_hits(match, 0, "drag"), due) << "step " << steps;
            EXPECT_NEAR(match.actors[0].pos.distance_to(match.actors[1].pos), 2.0 * r, 0.02);
        }
    }
    EXPECT_NEAR(steps, skill.duration * 120.0, 1.0);
    EXPECT_EQ(row_hits(match, 0, "drag"), parts);
    EXPECT_NEAR(row_damage(match, 0, "drag"), skill.damage, 1e-9);
    EXPECT_EQ(row_hits(match, 0, "contact") + row_hits(match, 1, "contact"), 0);
    EXPECT_EQ(count_sounds(match, MemeSound::USER_PUNCH), parts);

    // The throw.
    const MemeActor& victim = match.actors[1];
    const Vec2 away = match.actors[0].pos.direction_to(victim.pos);
    EXPECT_NEAR(victim.velocity.x, away.x * skill.throw_speed, 1e-6);
    EXPECT_DOUBLE_EQ(victim.knock_left, skill.throw_duration);
    EXPECT_EQ(count_effects(match, MemeEffectKind::KICK), 1);
    EXPECT_DOUBLE_EQ(match.actors[0].knock_left, 0.0);
    EXPECT_NEAR(match.actors[0].velocity.length(), match.character_of(0).speed, 1e-9);
    // A fresh contact cooldown keeps the victim from dealing a contact hit at once, while it is
    // still beside the dragger.
    EXPECT_DOUBLE_EQ(match.actors[1].contact_cd, match.rules.arena.collision_cooldown);
}

TEST(MemeSkillsTest, AVictimFellByADragPartIsNotThrownAndTheBattleEnds) {
    MemeMatch match = quiet_match(MemeRoster::SEVRA_BLOB, MemeRoster::MORRAK_BLOB);
    near(match);
    // One point of health makes the first part fatal; the parts that remain must then be dropped
    // with the drag.
    match.actors[1].hp = 1.0;
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    run_until(match, [&] { return match.ended; });
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(match.winner, 0);
    EXPECT_FALSE(match.drag.has_value());
    EXPECT_EQ(row_hits(match, 0, "drag"), 1);
    EXPECT_EQ(count_effects(match, MemeEffectKind::KICK), 0);
    EXPECT_EQ(match.actors[1].velocity, Vec2{});
}

TEST(MemeSkillsTest, ADragWithoutDurationDealsEveryPartAtOnce) {
    MemeMatch match = quiet_match(MemeRoster::SEVRA_BLOB, MemeRoster::MORRAK_BLOB);
    MemeSkill& skill = skill_of(match, MemeRoster::SEVRA_BLOB);
    // Dividing elapsed time by a duration of 0 would give infinity or NaN, so the finite checks
    // below watch for it; grab, parts and throw all fit in one step.
    skill.duration = 0.0;
    near(match);
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    EXPECT_FALSE(match.drag.has_value());
    EXPECT_EQ(row_hits(match, 0, "drag"), skill.drag_parts());
    EXPECT_NEAR(row_damage(match, 0, "drag"), skill.damage, 1e-9);
    EXPECT_TRUE(std::isfinite(match.actors[1].velocity.x) && std::isfinite(match.actors[1].pos.y));
    EXPECT_DOUBLE_EQ(match.actors[1].knock_left, skill.throw_duration);
}

TEST(MemeSkillsTest, EveryPartOfAMirrorDragCanBeDodged) {
    MemeMatch match = quiet_match(MemeRoster::SEVRA_BLOB, MemeRoster::SEVRA_BLOB);
    MemeSkill& skill = skill_of(match, MemeRoster::SEVRA_BLOB);
    skill.dodge_chance = 1.0;
    near(match);
    match.actors[0].skill_cooldown = 0.0;
    run_steps(match);
    run_until(match, [&] { return !match.drag; });
    // Dodging does not break the hold: the drag runs to its end and offers each part, so the
    // evades equal the parts.
    EXPECT_EQ(match.record.side(1).evades, skill.drag_parts());
    EXPECT_DOUBLE_EQ(match.actors[1].hp, match.actors[1].max_hp);
    EXPECT_EQ(row_casts(match, 0, "drag"), 1);
    EXPECT_EQ(row_hits(match, 0, "drag"), 0);
}

TEST(MemeSkillsTest, MirrorDraggersTakeTurnsAtRandom) {
    std::array<int, 2> grabs{0, 0};
    // Both are ready in the same step and only one drag can exist, so the choice falls to chance.
    // The seeds are fixed, which makes the result repeatable; with an even choice the same side
    // would take all 24 only about once in 8 million.
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        MemeMatch match = quiet_match(MemeRoster::SEVRA_BLOB, MemeRoster::SEVRA_BLOB, seed);
        near(match);
        match.actors[0].skill_cooldown = 0.0;
        match.actors[1].skill_cooldown = 0.0;
        run_steps(match);
        ASSERT_TRUE(match.drag.has_value());
        ++grabs[match.drag->side];
        EXPECT_EQ(row_casts(match, 1 - match.drag->side, "drag"), 0);
    }
    EXPECT_GT(grabs[0], 0);
    EXPECT_GT(grabs[1], 0);
}

}  // namespace

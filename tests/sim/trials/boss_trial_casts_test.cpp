// The scripted boss casts of the two boss trials: the opening purple, the
// blue-field limit and the unlimited finisher in "challenger"; the timed world
// unlock, the AI's world priority and the world finisher in "dead_line".
#include <gtest/gtest.h>

#include "support/TrialMatchProbe.h"

namespace {

constexpr double STEP = TrialMatchProbe::STEP;

// Wind-ups counted down in 1/120 s steps may run one step over.
constexpr double ONE_STEP = STEP + 1e-9;

// The trial must be configured before start(), because start() itself can already begin a scripted
// cast that depends on the trial.
void start_trial(TrialMatchProbe& match, const char* id) {
    match.configure_trial(id);
    match.start();
}

// Side 1's summon has come and gone, as the dead_line finisher asks.
void summon_spent(TrialMatchProbe& match) {
    match.quorvath_used = true;
    match.quorvath.reset();
}

// Such fields are put straight into the match without a cast. The life of 10 s far outlasts the
// few steps ticked, so a field that disappears was removed by the limit and did not expire.
DuelField blue_field(int owner, Vec2 at) {
    DuelField field;
    field.kind = "blue";
    field.owner = owner;
    field.pos = at;
    field.radius = 150.0;
    field.life = 10.0;
    return field;
}

}  // namespace

TEST(BossTrialCastsTest, TheOpeningStartsWithTheFightAndFollowsSide1) {
    TrialMatchProbe match;
    start_trial(match, "challenger");
    // The player holds side 1 here, so side 0 is the boss. In "dead_line" the sides are the other
    // way round.
    EXPECT_EQ(match.player_index, 1);
    ASSERT_TRUE(match.opening_used);  // the start itself begins it, before any AI gets a move in
    EXPECT_EQ(match.boss_cast, "opening");
    // A reference, so the checks further down read the fighter as it is after each tick.
    const DuelFighter& veyl = match.fighters[0];
    EXPECT_EQ(veyl.cast_kind, "purple");
    EXPECT_EQ(match.count_effects("charge"), 1);
    for (const DuelEffect& e : match.effects) {
        if (e.kind == "charge") {
            EXPECT_EQ(e.text, "开幕 · 茈");
        }
    }
    EXPECT_FALSE(match.action_allowed(0, "blue"));

    // Side 1 walks; the line follows it and side 0 stands still.
    const Vec2 veyl_at = veyl.pos;
    match.fighters[1].move = Vec2{0.0, 1.0};
    // Half of the 0.8 s wind-up, so the cast is still running when its aim is checked and when the
    // match is paused.
    match.tick(0.4);
    EXPECT_EQ(veyl.pos, veyl_at);
    EXPECT_NEAR(veyl.cast_target.distance_to(match.fighters[1].pos), 0.0, 10.0);

    // Pausing mid-opening and resuming starts no second opening.
    match.set_paused(true);
    // start() also resumes a paused match, so it must not take the resume for a new fight.
    match.start();
    const int serial = veyl.cast_id;
    match.tick_until([&] { return match.boss_cast.empty(); });
    EXPECT_EQ(veyl.cast_id, serial);
    // The total stays at one wind-up. An opening begun again after the pause would end near 0.4 +
    // 0.8 = 1.2 s. Two steps of slack cover the two separate tick calls.
    EXPECT_NEAR(match.elapsed, 0.8, 2 * ONE_STEP);
    ASSERT_EQ(match.projectiles.size(), 1u);
    const DuelProjectile& shot = match.projectiles.front();
    EXPECT_EQ(shot.kind, "purple");
    EXPECT_DOUBLE_EQ(shot.speed, 3800.0);
    EXPECT_DOUBLE_EQ(shot.radius, 150.0);
    EXPECT_DOUBLE_EQ(*shot.max_distance, 3000.0);
    // The shot carries twice the ordinary purple damage, computed by the match itself so that the
    // check follows its numbers.
    EXPECT_DOUBLE_EQ(shot.damage, match._veyl_spell_damage("purple", 0) * 2.0);

    // A retry gives a fresh opening.
    match.reset();
    EXPECT_FALSE(match.opening_used);
    match.start();
    match.tick(STEP);
    EXPECT_EQ(match.boss_cast, "opening");
}

TEST(BossTrialCastsTest, OnlyTheNewestBlueFieldsStayAndTheOldestVanishesAtOnce) {
    TrialMatchProbe match;
    start_trial(match, "challenger");
    match.tick(STEP);
    const Vec2 spots[] = {{600.0, 600.0}, {900.0, 600.0}, {1200.0, 600.0}};
    for (const Vec2& at : spots) {
        // A field and its visible effect are kept in separate lists. Adding both at the same spot
        // lets the test see that the limit removes the effect together with its field.
        match.fields.push_back(blue_field(0, at));
        match.fx("blue", at, 0, 10.0, "", 150.0);
    }
    match.tick(STEP);
    // The list order is the age order: with three fields and a limit of two, the first one pushed
    // goes and the other two keep their order.
    ASSERT_EQ(match.fields.size(), 2u);
    EXPECT_EQ(match.fields[0].pos, spots[1]);
    EXPECT_EQ(match.fields[1].pos, spots[2]);
    EXPECT_EQ(match.count_effects("blue"), 2);
    for (const DuelEffect& e : match.effects) {
        if (e.kind == "blue") {
            EXPECT_NE(e.pos, spots[0]);
        }
    }
}

TEST(BossTrialCastsTest, ALimitBelowOneStillKeepsOneField) {
    BossTrialSettings boss;
    boss.blue_field_limit = 0;
    // The changed settings go in through the constructor, before the trial is configured. With a
    // limit of 0 the newest field, at x = 900, must still be there.
    TrialMatchProbe match(boss);
    start_trial(match, "challenger");
    match.fields.push_back(blue_field(0, {600.0, 600.0}));
    match.fields.push_back(blue_field(0, {900.0, 600.0}));
    match.tick(STEP);
    ASSERT_EQ(match.fields.size(), 1u);
    EXPECT_EQ(match.fields[0].pos, (Vec2{900.0, 600.0}));
}

TEST(BossTrialCastsTest, LowSide0HoldsItsAiThenWarnsAndUnleashesTheUnlimitedPurple) {
    TrialMatchProbe match;
    start_trial(match, "challenger");
    // The opening has to be over first, as it is a boss cast of its own. Clearing its projectile
    // afterwards keeps a late hit from changing the health values compared below.
    match.tick_until([&] { return match.opening_used && match.boss_cast.empty(); });
    match.projectiles.clear();
    match.fighters[0].busy = 0.0;

    // Side 1 is far outside the circle.
    match.fighters[0].pos = Vec2{400.0, 400.0};
    // The distance is about 2280 (1800 across, 1400 down), well beyond the warning radius of 900.
    match.fighters[1].pos = Vec2{2200.0, 1800.0};
    match.fighters[0].busy = 5.0;  // busy: the finisher waits, queued
    match.set_health_share(0, 0.19);
    // The first argument is the attacker, so side 1 strikes side 0. The hit itself queues the
    // finisher; no tick is needed before boss_pending is set.
    match.damage(1, "dismantle", 1.0);
    EXPECT_TRUE(match.boss_pending);
    // True means the trial has taken this turn of the AI, so it starts nothing else while the
    // finisher waits. Of the two actions checked next, only the domain is locked.
    EXPECT_EQ(match.trial_priority_action(0), std::optional<bool>(true));
    EXPECT_FALSE(match.action_allowed(0, "domain"));
    EXPECT_TRUE(match.action_allowed(0, "blue"));
    match.tick(STEP);
    EXPECT_TRUE(match.boss_pending);
    EXPECT_TRUE(match.boss_cast.empty());

    match.fighters[0].busy = 0.0;
    // A hit can leave hitstop, and match time stands still during it. Without clearing it, the
    // single tick below might not reach the queued cast.
    match.hitstop = 0.0;
    match.tick(STEP);
    EXPECT_FALSE(match.boss_pending);
    EXPECT_TRUE(match.boss_spent);
    EXPECT_EQ(match.boss_cast, "unlimited");
    EXPECT_EQ(match.fighters[0].cast_kind, "super");
    EXPECT_EQ(match.boss_warning_radius(), std::optional<double>(900.0));
    ASSERT_EQ(match.count_effects("unlimited_charge"), 1);
    for (const DuelEffect& e : match.effects) {
        if (e.kind == "unlimited_charge") {
            EXPECT_EQ(e.text, "终结预警");
            EXPECT_DOUBLE_EQ(e.radius, 900.0);
            EXPECT_DOUBLE_EQ(e.life, 1.2);
        }
    }
    // These values are copies taken at the start of the cast, so the checks after it compare
    // against the state before the strike.
    const Vec2 stand = match.fighters[0].pos;
    const double before = match.fighters[1].health.current_hp;
    const double hp0 = match.fighters[0].health.current_hp;
    match.tick_until([&] { return match.boss_cast.empty(); });
    EXPECT_EQ(match.fighters[0].pos, stand);
    EXPECT_EQ(match.count_effects("unlimited"), 1);
    EXPECT_DOUBLE_EQ(match.fighters[1].health.current_hp, before);  // outside: nothing
    EXPECT_DOUBLE_EQ(match.fighters[0].health.current_hp, hp0);     // no self-damage
    EXPECT_DOUBLE_EQ(match.fighters[0].burnout, 0.0);
    // The radius of 900 belongs to the running cast. Once that ends, the warning goes back to the
    // area radius of the ordinary technique.
    EXPECT_DOUBLE_EQ(*match.boss_warning_radius(), match.skill_data(0, "super")->area_radius);

    // Spent: it never comes again.
    match.damage(1, "dismantle", 1.0);
    // Health is still low, so it is the spent flag that keeps the hit from queuing a second
    // finisher.
    EXPECT_FALSE(match.boss_pending);
}

TEST(BossTrialCastsTest, TheUnlimitedPurpleStrikesSide1InsideItsCircle) {
    TrialMatchProbe match;
    start_trial(match, "challenger");
    match.tick_until([&] { return match.opening_used && match.boss_cast.empty(); });
    match.projectiles.clear();
    match.fighters[0].busy = 0.0;
    match.fighters[0].pos = Vec2{1000.0, 1000.0};
    // Beyond the radius, but within it plus side 1's body.
    match.fighters[1].pos = Vec2{1000.0, 1000.0 + 900.0 + 0.5 * match.fighters[1].definition.radius};
    // No hit is dealt this time: low health found while ticking is enough to queue the finisher.
    match.set_health_share(0, 0.1);
    // Drops hits logged during the opening, so only those from here on are looked at.
    match.hits.clear();
    match.tick_until([&] { return match.boss_spent && match.boss_cast.empty(); });
    int struck = 0;
    for (const TrialMatchProbe::Hit& hit : match.hits) {
        if (hit.kind == "unlimited") {
            ++struck;
            EXPECT_EQ(hit.attacker, 0);
            EXPECT_DOUBLE_EQ(hit.amount, 3000.0);
            EXPECT_DOUBLE_EQ(hit.knockback, match.skill_data(0, "super")->knockback);
            // The push starts from where the caster stands, so it drives side 1 away from the
            // centre of the circle.
            EXPECT_EQ(*hit.extra.knockback_origin, (Vec2{1000.0, 1000.0}));
        }
    }
    EXPECT_EQ(struck, 1);
}

TEST(BossTrialCastsTest, DeadLineUnlocksTheWorldSlashAtTenSecondsOfMatchTime) {
    TrialMatchProbe match;
    start_trial(match, "dead_line");
    EXPECT_EQ(match.player_index, 0);
    EXPECT_FALSE(match.world_learned());
    EXPECT_FALSE(match.world_unlock_allowed());
    // Hitstop does not count toward it.
    match.hitstop = 2.0;
    // The whole two seconds are used up by the hitstop, so the match clock is still at zero and
    // the ten seconds start from here.
    match.tick(2.0);
    EXPECT_DOUBLE_EQ(match.elapsed, 0.0);
    match.fighters[0].pos = Vec2{200.0, 200.0};
    match.fighters[1].pos = Vec2{2400.0, 1400.0};
    // Stops two steps short of ten seconds, so rounding in the summed clock cannot make the "not
    // yet learned" check fail at the edge.
    while (match.elapsed < 10.0 - 2 * STEP) {
        // Refilling both sides on each step keeps either from dying, and keeps side 1 above the
        // health at which its finisher would step in.
        match.fighters[0].health.current_hp = match.fighters[0].health.max_hp;
        match.fighters[1].health.current_hp = match.fighters[1].health.max_hp;
        match.tick(STEP);
        ASSERT_FALSE(match.world_learned()) << match.elapsed;
    }
    match.tick_until([&] { return match.world_learned(); }, STEP, 3 * STEP);
    EXPECT_TRUE(match.world_learned());
    EXPECT_NEAR(match.elapsed, 10.0, ONE_STEP);
    ASSERT_EQ(match.count_effects("world_learned"), 1);
    for (const DuelEffect& e : match.effects) {
        if (e.kind == "world_learned") {
            EXPECT_EQ(e.text, "空间斩 · 已解锁");
            EXPECT_EQ(e.owner, 1);
        }
    }
}

TEST(BossTrialCastsTest, DeadLineAiCastsTheWorldSlashWheneverItCan) {
    TrialMatchProbe match;
    start_trial(match, "dead_line");
    EXPECT_EQ(match.trial_priority_action(1), std::optional<bool>(false));  // not learned yet
    // world_learned() returns a reference, so the test can set the unlock directly instead of
    // playing ten seconds.
    match.world_learned() = true;
    match.fighters[0].pos = Vec2{800.0, 1300.0};
    match.fighters[1].pos = Vec2{1500.0, 1300.0};
    match.fighters[1].energy = 0.0;
    EXPECT_EQ(match.trial_priority_action(1), std::optional<bool>(false));  // too little energy
    match.fighters[1].energy = match.fighters[1].max_energy;
    // The call does more than answer: on true it has already begun the cast, as the next check
    // shows.
    EXPECT_EQ(match.trial_priority_action(1), std::optional<bool>(true));
    EXPECT_EQ(match.fighters[1].cast_kind, "world");
    // Side 0 is the player's in this trial, so the trial takes no action for it.
    EXPECT_EQ(match.trial_priority_action(0), std::optional<bool>(false));
}

TEST(BossTrialCastsTest, TheWorldFinisherWaitsForTheSummonThenStrikesWithTheUneditedSlashDoubled) {
    TrialMatchProbe match;
    start_trial(match, "dead_line");
    match.world_learned() = true;
    match.fighters[0].pos = Vec2{800.0, 1300.0};
    match.fighters[1].pos = Vec2{1500.0, 1300.0};
    match.set_health_share(1, 0.15);
    match.damage(0, "body", 1.0);
    // Low health and a hit are not enough here. The same hit queues the finisher once the summon
    // has been used and is gone.
    EXPECT_FALSE(match.boss_pending);  // the summon never came

    summon_spent(match);
    match.damage(0, "body", 1.0);
    EXPECT_TRUE(match.boss_pending);
    match.hitstop = 0.0;
    match.tick(STEP);
    ASSERT_EQ(match.boss_cast, "world");
    EXPECT_EQ(match.fighters[1].cast_kind, "world");
    EXPECT_FALSE(match.action_allowed(1, "punch"));

    // The line follows side 0 until the last 0.18 s, then holds.
    match.fighters[0].move = Vec2{0.0, 1.0};
    match.tick_until([&] { return match.fighters[1].cast_left <= 0.18; });
    // Copied by value, so a later change of the fighter's direction would show up in the
    // comparison below.
    const Vec2 held = match.fighters[1].cast_direction;
    const Vec2 target_then = match.fighters[0].pos;
    EXPECT_LT(match.fighters[1].cast_target.distance_to(target_then), 20.0);
    // Only 0.1 s of the last 0.18 s pass, so the cast is still winding up while side 0 keeps
    // walking. An aim that still followed would have turned.
    match.tick(0.1);
    EXPECT_EQ(match.fighters[1].cast_direction, held);

    match.fighters[0].move = Vec2{};
    // Puts side 0 on the held line, 600 from its origin, so that the fixed aim is certain to meet
    // it.
    match.fighters[0].pos = match.fighters[1].cast_origin + held * 600.0;
    match.hits.clear();
    match.tick_until([&] { return match.boss_cast.empty(); });
    ASSERT_FALSE(match.hits.empty());
    const TrialMatchProbe::Hit& hit = match.hits.front();
    EXPECT_EQ(hit.kind, "world");
    // The roster holds the technique without the trial's edits, while skill_data() gives the
    // values in force in the match. The finisher is measured against the first.
    const DuelTechniqueData& shipped = *match.roster[1]->get_technique("world");
    const double standard = match.fighters[1].definition.base_attack() * shipped.power +
                            match.fighters[0].health.max_hp * shipped.target_max_hp_ratio;
    // The doubling reaches the health: twice the unedited slash, less the defence.
    EXPECT_NEAR(hit.amount, standard, 1e-9);
    EXPECT_DOUBLE_EQ(hit.extra.damage_scale.value_or(1.0), 2.0);
    // The doubling comes before the defence, which is taken off once. With a standard of 500 and a
    // defence of 20, 980 is removed, not 2 * (500 - 20) = 960.
    EXPECT_NEAR(hit.removed, 2.0 * standard - match.fighters[0].definition.defense, 1e-6);
    // The trial's values are back and the cooldown runs at the trial's length.
    EXPECT_DOUBLE_EQ(match.skill_data(1, "world")->power, shipped.power * 0.7);
    EXPECT_NEAR(match.cooldown_left(1, "world"), shipped.cooldown * 0.5, 2 * ONE_STEP);
}

TEST(BossTrialCastsTest, AWorldFinisherCutOffByAHeavyPushIsDroppedForGood) {
    TrialMatchProbe match;
    start_trial(match, "dead_line");
    match.world_learned() = true;
    summon_spent(match);
    match.fighters[0].pos = Vec2{800.0, 1300.0};
    match.fighters[1].pos = Vec2{1500.0, 1300.0};
    match.set_health_share(1, 0.15);
    match.tick(STEP);
    ASSERT_EQ(match.boss_cast, "world");

    // The last argument is the push strength. The returned amount is asserted first, because a hit
    // that did not land would interrupt nothing.
    ASSERT_GT(match.damage(0, "red", 100.0, 700.0), 0.0);
    EXPECT_TRUE(match.fighters[1].cast_kind.empty());
    match.hitstop = 0.0;
    match.tick(STEP);
    // The push empties the fighter's cast at once, but the trial's own record of it is checked
    // after the next tick, once the hitstop is cleared.
    EXPECT_TRUE(match.boss_cast.empty());
    EXPECT_TRUE(match.boss_spent);
    match.fighters[1].busy = 0.0;
    // Health is still low and side 1 is free to act, so a finisher that could be queued again
    // would have time to appear in this second.
    match.tick(1.0);
    EXPECT_TRUE(match.boss_cast.empty());
    EXPECT_FALSE(match.boss_pending);
    EXPECT_TRUE(match.action_allowed(1, "punch"));
}

TEST(BossTrialCastsTest, AnOpenDomainHoldsTheQueuedFinisher) {
    TrialMatchProbe match;
    start_trial(match, "dead_line");
    match.world_learned() = true;
    summon_spent(match);
    match.set_health_share(1, 0.15);
    // The open domain belongs to the other side, and it still holds side 1's finisher back: the
    // finisher is queued but does not begin.
    match.fighters[0].domain = 5.0;
    match.fighters[0].domain_kind = "void";
    match.tick(STEP);
    EXPECT_TRUE(match.boss_pending);
    EXPECT_TRUE(match.boss_cast.empty());
    EXPECT_EQ(match.trial_priority_action(1), std::optional<bool>(false));
}

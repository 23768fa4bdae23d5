// The trials' rules while they run (hooks, punch timing, the limitless boost,
// the fist trials' damage) and each trial's success and failure condition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TrialMatchProbe.h"
#include "trials/TrialCatalog.h"

namespace {

// Hands back the same match so a call can be chained. Tests call it several times on one match, so
// configure_trial and start together have to clear what the earlier trial left, including an ended
// match.
TrialMatchProbe& started(TrialMatchProbe& match, const std::string& id, int side = 0) {
    match.configure_trial(id, side);
    match.start();
    return match;
}

// The match ends with `loser` felled by a blow of `kind` from the other side,
// noted as the trial would note it.
// The blow that ends the match; a second phase it opens is struck down the same way.
void finish_with(TrialMatchProbe& match, int loser, const std::string& kind, bool fusion = false) {
    DamageExtras extra;
    extra.fusion = fusion;
    // Without the bypass, a blow against side 0 could be held by its barrier, which is active by
    // default, and the match would not end.
    extra.bypass_infinity = true;
    // One pass is enough for most trials. In "last" the first fall opens the second phase and
    // leaves ended false, so a second pass fells that form too; the limit of two stops the loop if
    // the match still refuses to end.
    for (int fall = 0; fall < 2 && !match.ended; ++fall) {
        // The fall has to come from damage() rather than from setting health to zero, because the
        // damage call is what fills trial_last_hit, which the success conditions read.
        match.set_health_share(loser, 0.0001);
        match.damage(1 - loser, kind, 1.0e6, 0.0, extra);
    }
}

}  // namespace

TEST(TrialMatchRulesTest, HooksAnswerPerTrial) {
    TrialMatchProbe match;
    // Before any trial is configured the match answers with the plain duel's rules; these five
    // values are the baseline that the trials below depart from.
    EXPECT_FALSE(match.melee_only(0));
    EXPECT_TRUE(match.allows_true_form());
    EXPECT_TRUE(match.infinity_active(0));
    EXPECT_DOUBLE_EQ(match.blue_pull_scale(), 1.0);
    EXPECT_TRUE(match.world_unlock_allowed());

    started(match, "fists", 1);
    // The fist rules bind both sides, whichever one the player holds.
    EXPECT_TRUE(match.melee_only(0));
    EXPECT_TRUE(match.melee_only(1));
    EXPECT_FALSE(match.infinity_active(0));
    EXPECT_FALSE(match.allows_true_form());
    EXPECT_FALSE(match.summon_quorvath());
    EXPECT_FALSE(match.can_activate_simple_domain(0));
    for (const char* key : {"punch", "defense", "move", "dash"}) {
        EXPECT_TRUE(match.action_allowed(0, key)) << key;
    }
    for (const char* key : {"blue", "domain", "heal", "dismantle", "quorvath"}) {
        EXPECT_FALSE(match.action_allowed(1, key)) << key;
        // Asking action_allowed is not enough: cast itself has to refuse, so a caller that skips
        // the question still cannot use a technique.
        EXPECT_FALSE(match.cast(1, key)) << key;
    }
    EXPECT_FALSE(match.set_amplification(1, true));

    started(match, "infinite_fist");
    // Here the rules are lopsided: only side 1 is held to melee, and its amplification is fixed
    // on, so the request to switch it off is refused.
    EXPECT_FALSE(match.melee_only(0));
    EXPECT_TRUE(match.melee_only(1));
    EXPECT_TRUE(match.permanent_amplification(1));
    EXPECT_FALSE(match.set_amplification(1, false));
    EXPECT_FALSE(match.allows_true_form());

    started(match, "alone");
    EXPECT_FALSE(match.action_allowed(1, "quorvath"));
    EXPECT_FALSE(match.action_allowed(1, "world"));
    EXPECT_FALSE(match.action_allowed(1, "world_finish"));
    EXPECT_TRUE(match.action_allowed(1, "domain"));
    EXPECT_FALSE(match.allows_true_form());

    started(match, "forces");
    EXPECT_DOUBLE_EQ(match.blue_pull_scale(), 2.0);
    started(match, "limitless");
    EXPECT_FALSE(match.infinity_active(0));
}

TEST(TrialMatchRulesTest, TheUnboundedFistStaysAmplifiedAndPunchesFasterAndHarder) {
    TrialMatchProbe match;
    started(match, "infinite_fist");
    // Empty energy followed by a full second of ticking shows that the amplification does not
    // lapse when its owner runs dry.
    match.fighters[1].energy = 0.0;
    match.tick(1.0);
    EXPECT_TRUE(match.fighters[1].amplification);

    match.fighters[1].pos = match.fighters[0].pos + Vec2{150.0, 0.0};
    match.fighters[0].guard = false;
    ASSERT_TRUE(match.punch_press(1));
    const DuelFighter& f = match.fighters[1];
    EXPECT_NEAR(f.cast_left, DuelRules::PUNCH_WINDUP * 0.5, 1e-12);
    // The busy time spans the whole punch: the halved windup still to run plus the halved recovery
    // after it.
    EXPECT_NEAR(f.busy, f.cast_left + DuelRules::PUNCH_RECOVERY * 0.5, 1e-12);

    // Fists and black flashes go in at 1.5 times, then meet the duel's defence and punch power.
    const double defense = match.fighters[0].definition.defense;
    // The order matters because defence is a flat subtraction. With a defence of 10 the fist gives
    // (150 - 10) = 140 before attack power; scaling after the defence would give 135.
    const double fist = (100.0 * TrialMatch::FIST_DAMAGE - defense) * match.basic_attack_power(1);
    DamageExtras past_barrier;
    // The cleave carries the bypass so that the barrier does not enter its figure. The two melee
    // kinds are expected to land in full without it.
    past_barrier.bypass_infinity = true;
    // Clearing the list here makes indexes 0 to 2 stand for exactly the three blows below,
    // whatever the tick and the punch press recorded.
    match.hits.clear();
    match.damage(1, "body", 100.0);
    match.damage(1, "cleave", 100.0, 0.0, past_barrier);
    match.damage(1, "black_flash", 100.0);
    ASSERT_EQ(match.hits.size(), 3u);
    EXPECT_NEAR(match.hits[0].removed, fist, 1e-9);
    // The cleave is the control: neither the fist factor nor the basic attack power touches it,
    // only its own technique amount less the defence.
    EXPECT_NEAR(match.hits[1].removed, match.technique_amount(1, "cleave") - defense, 1e-9);
    EXPECT_NEAR(match.hits[2].removed, fist, 1e-9);
}

TEST(TrialMatchRulesTest, ALandedBluePunchGivesThreeSecondsOfBoostRefreshedNotStacked) {
    TrialMatchProbe match;
    started(match, "limitless");
    ASSERT_EQ(match.next_punch_style(0), "blue");
    DamageExtras blue;
    blue.punch_style = "blue";
    // The trial's bonus comes before the defence, the duel's blue punch after it.
    const double defense = match.fighters[1].definition.defense;
    const double removed = match.damage(0, "body", 100.0, 0.0, blue);
    EXPECT_DOUBLE_EQ(removed, (100.0 * TrialMatch::BLUE_PUNCH_BONUS - defense) *
                                  DuelV2Match::BLUE_PUNCH_DAMAGE * match.basic_attack_power(0));
    EXPECT_DOUBLE_EQ(match.blue_boost, TrialMatch::BLUE_BOOST_SECONDS);

    match.hitstop = 0.0;  // the boost runs on game time, which hitstop holds
    match.tick(2.0);
    // Three seconds less the two just ticked leave one. The tolerance of two simulation steps
    // absorbs the slicing of the tick.
    EXPECT_NEAR(match.blue_boost, 1.0, 2 * TrialMatchProbe::STEP);
    match.damage(0, "body", 100.0, 0.0, blue);
    // The second punch lands with about one second left and the timer returns to three; stacking
    // would show about four.
    EXPECT_DOUBLE_EQ(match.blue_boost, TrialMatch::BLUE_BOOST_SECONDS);

    // While the boost lasts, punches wind up and recover at 0.8 and side 0 walks 1.2 times faster.
    EXPECT_NEAR(match.cast_windup(0, "punch"), DuelRules::PUNCH_WINDUP * 0.8, 1e-12);
    match.fighters[0].move = Vec2{1.0, 0.0};
    const Vec2 before = match.fighters[0].pos;
    match.move_fighter(0, 0.1, 100.0, false);
    // 100 units a second for 0.1 seconds is 10 units, and the boost of 1.2 makes it 12.
    EXPECT_NEAR(match.fighters[0].pos.x - before.x, 12.0, 1e-9);

    // A plain punch gives nothing.
    match.blue_boost = 0.0;
    DamageExtras plain;
    plain.punch_style = "plain";
    EXPECT_DOUBLE_EQ(match.damage(0, "body", 100.0, 0.0, plain),
                     (100.0 - defense) * match.basic_attack_power(0));
    EXPECT_DOUBLE_EQ(match.blue_boost, 0.0);

    // Ticking starts from exactly zero, so a countdown without a floor would show up as a negative
    // value.
    match.tick(4.0);
    EXPECT_DOUBLE_EQ(match.blue_boost, 0.0);  // never below zero
}

TEST(TrialMatchRulesTest, TheFistFightThrowsOnlyPlainPunches) {
    TrialMatchProbe match;
    started(match, "fists");
    EXPECT_EQ(match.next_punch_style(0), "plain");
    EXPECT_FALSE(match.blue_punch_available(0));
    // A fist with no style of its own lands plain, not as the duel's default blue.
    const double defense = match.fighters[1].definition.defense;
    EXPECT_NEAR(match.damage(0, "body", 100.0), (100.0 - defense) * match.basic_attack_power(0), 1e-9);
    ASSERT_TRUE(match.punch_press(0));
    EXPECT_EQ(match.current_punch_style(), "plain");
    for (const DuelEffect& effect : match.effects) {
        if (effect.kind == "punch_windup") {
            EXPECT_EQ(effect.punch_style, "plain");
        }
    }
}

TEST(TrialMatchRulesTest, BlackFlashesOfThePlayerAreCounted) {
    TrialMatchProbe match;
    started(match, "fists", 1);
    // The player is side 1 here. Of the three blows only this one has both the right owner and the
    // right kind, so the count ends at 1.
    match.damage(1, "black_flash", 10.0);
    match.damage(0, "black_flash", 10.0);  // the AI's own do not count
    match.damage(1, "body", 10.0);
    EXPECT_EQ(match.trial_flashes, 1);
    EXPECT_EQ(match.trial_progress(), "黑闪 1/8 · 赢得对局");
}

TEST(TrialMatchRulesTest, TheReversalNeedsNearDeathThenAHealPastFortyPercent) {
    TrialMatchProbe match;
    started(match, "reverse");
    DuelFighter& f = match.fighters[0];
    match.set_health_share(0, 0.15);
    // Ticking the one fighter directly runs its near-death check without the rest of the match
    // changing the health just set.
    match._tick_fighter(0, TrialMatchProbe::STEP);
    EXPECT_TRUE(match.trial_low);
    EXPECT_FALSE(match.trial_recovered);

    // Reaching 45 % any other way does not count.
    match.set_health_share(0, 0.45);
    match._tick_fighter(0, TrialMatchProbe::STEP);
    EXPECT_FALSE(match.trial_recovered);

    // Just under the 40 % mark, so a short heal crosses it. The near-death flag stays set from the
    // 15 % step and is not earned again here.
    match.set_health_share(0, 0.399);
    f.heal_left = 1.0;
    f.energy = f.max_energy;
    // Stops at the recovery or when the heal runs out, whichever comes first; the five-second cap
    // turns a heal that does neither into a failed check instead of a hang.
    match.tick_until([&] { return match.trial_recovered || !f.healing(); }, TrialMatchProbe::STEP, 5.0);
    EXPECT_TRUE(match.trial_recovered);
    EXPECT_EQ(match.trial_progress(), "濒死 ✓ · 反转至40% ✓ · 获胜");
    finish_with(match, 1, "body");
    EXPECT_TRUE(match.trial_success());
}

// One finished match that the player wins, and whether the trial counts it as a success. The
// prepare step is a plain function pointer, so the lambdas in the table cannot capture anything.
struct SuccessCase {
    std::string id;
    int side;
    std::string kind;  // the finishing blow of the winner
    bool fusion;
    // Set up before the blow; answers nothing.
    void (*prepare)(TrialMatchProbe&);
    bool success;
};

TEST(TrialMatchRulesTest, EachTrialsSuccessNeedsItsOwnCondition) {
    const auto none = [](TrialMatchProbe&) {};
    // Failing rows mostly stand beside a passing one with one condition taken away, and the
    // counted goals are tested on both sides of their limit: 3 flashes pass and 2 fail for
    // "infinite_fist", 8 pass and 7 fail for "fists". A new trial condition needs at least such a
    // pair.
    const std::vector<SuccessCase> cases{
        {"limitless", 0, "body", false, none, true},
        {"forces", 0, "red", false, none, true},
        {"fusion", 0, "purple", true, [](TrialMatchProbe& m) { m.trial_fusions = 1; }, true},
        {"fusion", 0, "purple", false, [](TrialMatchProbe& m) { m.trial_fusions = 1; }, false},
        {"fusion", 0, "purple", true, none, false},
        {"domain", 0, "blue", false, [](TrialMatchProbe& m) { m.fighters[1].domain = 3.0; }, true},
        {"domain", 0, "blue", false, none, false},
        {"alone", 1, "cleave", false, none, true},
        {"infinite_fist", 1, "body", false, [](TrialMatchProbe& m) { m.trial_flashes = 3; }, true},
        {"infinite_fist", 1, "body", false, [](TrialMatchProbe& m) { m.trial_flashes = 2; }, false},
        {"world", 1, "world", false, [](TrialMatchProbe& m) { m.world_learned() = true; }, true},
        {"world", 1, "cleave", false, [](TrialMatchProbe& m) { m.world_learned() = true; }, false},
        {"world", 1, "world", false, none, false},
        {"fists", 0, "body", false, [](TrialMatchProbe& m) { m.trial_flashes = 8; }, true},
        {"fists", 1, "body", false, [](TrialMatchProbe& m) { m.trial_flashes = 7; }, false},
        {"reverse", 0, "body", false, [](TrialMatchProbe& m) { m.trial_low = m.trial_recovered = true; },
         true},
        {"reverse", 0, "body", false, [](TrialMatchProbe& m) { m.trial_low = true; }, false},
        {"last", 0, "body", false, [](TrialMatchProbe& m) { m.morrak_true_form = true; }, true},
        // The first fall calls the second phase, and the trial is won by felling that too.
        {"last", 0, "body", false, none, true},
        // Without the second phase (the first fighter too low to call it) the trial is not won.
        {"last", 0, "body", false, [](TrialMatchProbe& m) { m.set_health_share(0, 0.3); }, false},
        {"challenger", 1, "dismantle", false, none, true},
        {"dead_line", 0, "blue", false, none, true},
    };
    for (const SuccessCase& c : cases) {
        TrialMatchProbe match;
        started(match, c.id, c.side);
        // Has to follow started, which sets the match up afresh, and precede the blow, whose note
        // captures the state at that moment.
        c.prepare(match);
        // The loser is the side opposite the player, so the player wins in every row and a false
        // result can only come from the trial's own condition.
        finish_with(match, 1 - match.player_index, c.kind, c.fusion);
        ASSERT_TRUE(match.ended) << c.id;
        EXPECT_EQ(match.winner, match.player_index) << c.id;
        EXPECT_EQ(match.trial_success(), c.success) << c.id << " " << c.kind;
    }
}

TEST(TrialMatchRulesTest, NoSuccessBeforeTheEndAfterALossOrAfterADraw) {
    TrialMatchProbe match;
    started(match, "limitless");
    EXPECT_FALSE(match.trial_success());
    finish_with(match, 0, "cleave");
    EXPECT_EQ(match.winner, 1);
    EXPECT_FALSE(match.trial_success());

    started(match, "limitless");
    // Both falls are set directly and judged by a single end check. Two damage calls in turn would
    // let the first fall decide the match, and no draw would come about.
    match.fighters[0].health.current_hp = 0.0;
    match.fighters[1].health.current_hp = 0.0;
    match._check_end();
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(match.winner, -1);
    EXPECT_FALSE(match.trial_success());
}

TEST(TrialMatchRulesTest, TheLastBlowIsNotedWithWhatTheGoalsRead) {
    TrialMatchProbe match;
    started(match, "world", 1);
    match.world_learned() = true;
    // The domain and the learned flag are set before the blow because the note copies them as it
    // lands.
    match.fighters[1].domain = 2.0;
    finish_with(match, 0, "world");
    // An assertion rather than an expectation, since the lines below dereference the note.
    ASSERT_TRUE(match.trial_last_hit);
    EXPECT_EQ(match.trial_last_hit->owner, 1);
    EXPECT_EQ(match.trial_last_hit->kind, "world");
    EXPECT_TRUE(match.trial_last_hit->domain);
    EXPECT_TRUE(match.trial_last_hit->learned);
    EXPECT_EQ(match.trial_progress(), "空间斩已领悟 · 用它终结");
}

TEST(TrialMatchRulesTest, ProgressLines) {
    TrialMatchProbe match;
    started(match, "fusion");
    match.trial_fusions = 2;
    EXPECT_EQ(match.trial_progress(), "合流 2 次 · 以合流茈终结");
    started(match, "infinite_fist");
    EXPECT_EQ(match.trial_progress(), "黑闪 0/3 · 击败维尔");
    started(match, "world", 1);
    EXPECT_EQ(match.trial_progress(), "通过奎尔瓦适应领悟空间斩");
    started(match, "reverse");
    EXPECT_EQ(match.trial_progress(), "濒死 — · 反转至40% — · 获胜");
    started(match, "last");
    EXPECT_EQ(match.trial_progress(), "触发并击败莫拉克原身");
    match.morrak_true_form = true;
    // The end check runs with the flag already set, and the line then has to name the second form
    // instead of asking for it to be called.
    match._check_end();
    EXPECT_EQ(match.trial_progress(), "原身已登场 · 击败莫拉克");
    // These trials keep no counter to show, so their progress line is the catalogue's goal text
    // word for word.
    for (const char* id : {"limitless", "forces", "domain", "alone", "challenger", "dead_line"}) {
        started(match, id);
        EXPECT_EQ(match.trial_progress(), std::string(TrialCatalog::entry(id)->goal)) << id;
    }
}

TEST(TrialMatchRulesTest, AFusionIsCountedBeforeTheDuelPullsItIn) {
    TrialMatchProbe match;
    started(match, "fusion");
    DuelProjectile orb;
    orb.id = match.next_serial();
    orb.kind = "red";
    orb.owner = 0;
    orb.pos = Vec2{500.0, 500.0};
    match.projectiles.push_back(orb);
    // Passes the element living in the match's list, not the local orb that was copied into it.
    match.on_fusion(match.projectiles.back());
    EXPECT_EQ(match.trial_fusions, 1);
    // The trial's hook adds its count but must still hand the fusion on to the duel; if it did
    // not, the count would be right and no pull would be queued.
    EXPECT_EQ(match.fusion_pulls.size(), 1u);
}

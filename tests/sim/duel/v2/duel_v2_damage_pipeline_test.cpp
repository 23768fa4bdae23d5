// The technique duel's damage rule, stage by stage; the impact feedback that
// landed hits raise; and the second fixed fighter's one second phase.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/DuelV2MatchProbe.h"

namespace {

// Follows a hit through the damage rule and then through what it sets off. Nearly everything goes
// through damage(), which takes the attacker's side, a kind, an amount, a knockback and optional
// extras, and returns what was dealt. The table test isolates the stages, and later tests look at
// barrier, velocity, hitstop, effects and feedback. Hitstop outlives a hit, so tests that need
// time to pass, or an exact freeze, clear it first. The last tests bring the second fighter to
// zero health and check whether it rises or the match ends.
constexpr double STEP = DuelV2MatchProbe::STEP;
// Large enough to expose the order of the stages: a hit of 100 through defence and then guard
// gives 80 x 0.4 = 32, while guard first would give 40 - 20 = 20.
constexpr double TOUGH_DEFENSE = 20.0;

// The first fixed fighter's stand-in with a flat defence, and without its barrier.
CombatantDefinition tough_veyl() {
    CombatantDefinition definition = FighterFixture::veyl();
    definition.defense = TOUGH_DEFENSE;
    return definition;
}

// One hit and its expected damage. The prepare function runs after the match has started and
// before the hit, and may change both the match and the extras passed with the hit.
struct StageCase {
    const char* name;
    int attacker;
    std::string kind;
    double amount;
    std::function<void(DuelV2MatchProbe&, DamageExtras&)> prepare;
    double expected;
};

TEST(DuelV2DamagePipelineTest, EachStageShapesTheHitInItsOrder) {
    const auto nothing = [](DuelV2MatchProbe&, DamageExtras&) {};
    const CombatantDefinition morrak = FighterFixture::morrak();
    const DuelTechniqueData* cleave = morrak.get_technique("cleave");
    // The case list below reads this technique's numbers, so a missing one has to stop the test
    // before the list is built.
    ASSERT_NE(cleave, nullptr);
    const std::vector<StageCase> cases{
        {"a wall slam lands as it is", 1, "wall", 100.0, nothing, 100.0 - TOUGH_DEFENSE},
        {"guard takes six tenths", 1, "wall", 100.0,
         [](DuelV2MatchProbe& m, DamageExtras&) { m.fighters[0].guard = true; },
         (100.0 - TOUGH_DEFENSE) * 0.4},
        {"the caller's guard overrides the victim's", 1, "wall", 100.0,
         [](DuelV2MatchProbe& m, DamageExtras& e) {
             m.fighters[0].guard = true;
             // An explicit value in the extras wins over the victim's own state, so the full 80
             // lands although the guard is up.
             e.guarded = false;
         },
         100.0 - TOUGH_DEFENSE},
        {"an evaded token deals nothing", 1, "cleave", 100.0,
         [](DuelV2MatchProbe& m, DamageExtras& e) {
             e.evade_id = "dodged";
             // Evasion works by name: the hit carries an id, and the match remembers which ids
             // were avoided. Both have to be set, with the same text.
             m.evasion.avoided["dodged"] = 0;
         },
         0.0},
        {"burning ground cannot be evaded", 1, "burn", 100.0,
         [](DuelV2MatchProbe& m, DamageExtras& e) {
             e.evade_id = "dodged";
             // The id is marked as avoided just as in the case before, yet the hit lands, so the
             // kind is what exempts it.
             m.evasion.avoided["dodged"] = 0;
         },
         100.0 - TOUGH_DEFENSE},
        {"the side's damage scale", 1, "wall", 100.0,
         [](DuelV2MatchProbe& m, DamageExtras&) { m.side_scales[1].damage = 2.0; }, 200.0 - TOUGH_DEFENSE},
        {"pre-scaled amounts skip the scales", 1, "wall", 100.0,
         [](DuelV2MatchProbe& m, DamageExtras& e) {
             m.side_scales[1].damage = 2.0;
             // With the side's scale applied this would be 200 - 20 = 180; the flag keeps it at
             // 80.
             e.pre_scaled = true;
         },
         100.0 - TOUGH_DEFENSE},
        {"half the amount minus the defence", 1, "wall", 100.0,
         [](DuelV2MatchProbe&, DamageExtras& e) { e.damage_scale = 0.5; }, 50.0 - TOUGH_DEFENSE},
        {"half the defence ignored", 1, "wall", 100.0,
         [](DuelV2MatchProbe&, DamageExtras& e) {
             e.damage_scale = 0.5;
             // The two factors act on different terms: 100 x 0.5 = 50 for the hit, less 20 x 0.5 =
             // 10 of defence, which leaves 40.
             e.defense_ignore = 0.5;
         },
         50.0 - TOUGH_DEFENSE * 0.5},
        {"defence ignored", 1, "wall", 100.0,
         [](DuelV2MatchProbe&, DamageExtras& e) {
             e.damage_scale = 0.5;
             // The damage scale still counts here; the defence term alone drops out.
             e.ignore_defense = true;
         },
         50.0},
        {"never below nothing", 1, "wall", 100.0,
         [](DuelV2MatchProbe&, DamageExtras& e) { e.damage_scale = 0.1; }, 0.0},
        {"true damage skips guard and defence", 1, "quorvath", 100.0,
         [](DuelV2MatchProbe& m, DamageExtras&) { m.fighters[0].guard = true; }, 100.0},
        {"the summon's strikes can still be evaded", 1, "quorvath", 100.0,
         [](DuelV2MatchProbe& m, DamageExtras& e) {
             e.evade_id = "dodged";
             // Evasion is settled before the kind's exemption from guard and defence matters, so
             // even true damage comes to zero.
             m.evasion.avoided["dodged"] = 0;
         },
         0.0},
        {"the second fighter's techniques use their own numbers", 1, "cleave", 0.0, nothing,
         morrak.base_attack() * cleave->power + 4000.0 * cleave->target_max_hp_ratio - TOUGH_DEFENSE},
        {"the first fighter's default punch is blue", 0, "body", 100.0, nothing, 100.0 * 1.3},
        {"a red punch", 0, "body", 100.0, [](DuelV2MatchProbe&, DamageExtras& e) { e.punch_style = "red"; },
         100.0 * 1.7},
        {"a plain punch", 0, "body", 100.0,
         [](DuelV2MatchProbe&, DamageExtras& e) { e.punch_style = "plain"; }, 100.0},
    };
    for (const StageCase& c : cases) {
        // A new match per case keeps guards, avoided ids and scales apart. The defence sits on the
        // first fighter, so the punches thrown by side 0 are expected without any deduction.
        DuelV2MatchProbe m(tough_veyl(), morrak);
        m.start();
        DamageExtras extras;
        c.prepare(m, extras);
        // For "cleave" the amount passed is 0 and the result is still positive, because the
        // technique's own numbers replace the amount.
        EXPECT_NEAR(m.damage(c.attacker, c.kind, c.amount, 0.0, extras), c.expected, 1e-9) << c.name;
    }
}

TEST(DuelV2DamagePipelineTest, TheCustomDifficultyScalesOnlyTheAISide) {
    DuelV2MatchProbe m(tough_veyl());
    m.set_difficulty(DuelV2Match::CUSTOM_DIFFICULTY);
    // The damage factor is the 2.0: the hit from side 1 becomes 200 before the defence is taken
    // off, which leaves 180.
    m.configure_custom_difficulty(0.2, 0.5, 2.0, 0.65);
    m.start();
    EXPECT_NEAR(m.damage(1, "wall", 100.0), 200.0 - TOUGH_DEFENSE, 1e-9);  // doubled before defence
    DamageExtras plain;
    // Without a style this punch would count as blue and gain a factor of 1.3, which would hide
    // whether the difficulty had scaled it.
    plain.punch_style = "plain";
    EXPECT_NEAR(m.damage(0, "body", 100.0, 0.0, plain), 100.0, 1e-9);
}

TEST(DuelV2DamagePipelineTest, TheBarrierStopsAllButWhatPassesItAndShowsItselfSparingly) {
    DuelV2MatchProbe m(DuelV2MatchProbe::veyl_with_barrier());
    m.start();
    // If the barrier were down, the hits that are meant to pass it below would prove nothing.
    ASSERT_TRUE(m.infinity_active(0));
    EXPECT_DOUBLE_EQ(m.damage(1, "body", 100.0), 0.0);
    EXPECT_DOUBLE_EQ(m.damage(1, "dismantle", 100.0), 0.0);
    const auto shown = m.effects_of("barrier");
    ASSERT_EQ(shown.size(), 1u);  // the second stop came within 0.25 s
    EXPECT_EQ(shown[0].text, "澈幕");
    EXPECT_EQ(shown[0].owner, 0);

    // From here on come the ways through the barrier. The checks ask only for more than zero,
    // since the exact amounts are settled by the stage table.
    DamageExtras amplified;
    amplified.amplified = true;
    EXPECT_GT(m.damage(1, "body", 100.0, 0.0, amplified), 0.0);
    EXPECT_GT(m.damage(1, "world", 100.0), 0.0);
    EXPECT_GT(m.damage(1, "quorvath", 100.0), 0.0);  // the summon's strikes are true damage
    EXPECT_GT(m.damage(1, "quorvath_model", 100.0), 0.0);
    EXPECT_GT(m.damage(1, "shrine", 10.0), 0.0);
    DamageExtras bypass;
    bypass.bypass_infinity = true;
    EXPECT_GT(m.damage(1, "dismantle", 100.0, 0.0, bypass), 0.0);
    // The open domain is the new condition: a slash from this side was stopped above while no
    // domain stood.
    m.fighters[1].domain = 5.0;  // under its shrine's sure hit its slashes pass too
    EXPECT_GT(m.damage(1, "cleave", 100.0), 0.0);

    // Any hitstop left by the hits would use up part of the tick. Cleared, the full 0.3 s passes,
    // which is more than the 0.25 s that must separate two barrier effects.
    m.hitstop = 0.0;
    m.tick(0.3);
    m.fighters[1].domain = 0.0;
    EXPECT_DOUBLE_EQ(m.damage(1, "body", 100.0), 0.0);
    EXPECT_EQ(m.effects_of("barrier").size(), 1u);  // the first has faded; a new one shows
    // The count alone could be met by the old effect still showing; the higher id proves that this
    // is a new one.
    EXPECT_GT(m.effects_of("barrier")[0].id, shown[0].id);
}

TEST(DuelV2DamagePipelineTest, ASimpleDomainBlocksTheShrineAndTicksNeverFreeze) {
    DuelV2MatchProbe m;
    m.start();
    m.simple_domains[0] = true;
    EXPECT_DOUBLE_EQ(m.damage(1, "shrine", 12.0), 0.0);
    const auto blocked = m.effects_of("melee_block");
    ASSERT_EQ(blocked.size(), 1u);
    EXPECT_EQ(blocked[0].text, "简易领域");
    m.simple_domains[0] = false;
    for (const char* tick : {"shrine", "burn"}) {
        // Clearing it first means that a freeze from this very tick would be visible, and not one
        // left over.
        m.hitstop = 0.0;
        EXPECT_GT(m.damage(1, tick, 12.0), 0.0) << tick;
        EXPECT_DOUBLE_EQ(m.hitstop, 0.0) << tick;
    }
}

TEST(DuelV2DamagePipelineTest, StyledPunchesPayPullAndPush) {
    DuelV2MatchProbe m;
    m.start();
    DuelFighter& veyl = m.fighters[0];
    DuelFighter& morrak = m.fighters[1];
    // The victim stands to the right, so a pull has a negative x and a push a positive one.
    morrak.pos = veyl.pos + Vec2{200.0, 0.0};

    const double energy = veyl.energy;
    DamageExtras blue;
    blue.punch_style = "blue";
    // The knockback passed is 0, so the whole velocity checked below comes from the punch style.
    ASSERT_GT(m.damage(0, "body", 100.0, 0.0, blue), 0.0);
    EXPECT_NEAR(veyl.energy, energy - m.punch_cost("blue"), 1e-9);
    EXPECT_NEAR(morrak.velocity.x, -400.0, 1e-9);  // drawn toward the puncher
    EXPECT_GE(m.hitstop, 0.05);
    ASSERT_EQ(m.effects_of("blue_punch_impact").size(), 1u);
    EXPECT_EQ(m.effects_of("impact").back().attack, "blue_punch");

    for (const bool chained : {false, true}) {
        // Zeroed on each round so that the push of the previous punch does not mix into the next.
        morrak.velocity = Vec2{};
        DamageExtras red;
        red.punch_style = "red";
        red.preserve_chain = chained;
        ASSERT_GT(m.damage(0, "body", 100.0, 100.0, red), 0.0);
        // A red punch normally sends the victim off at 330. When the chain is to be preserved, the
        // victim keeps just the knockback of 100 that was passed in.
        EXPECT_NEAR(morrak.velocity.x, chained ? 100.0 : 330.0, 1e-9) << chained;
        EXPECT_EQ(m.effects_of("impact").back().attack, "red_punch");
        EXPECT_GE(m.hitstop, 0.07);
    }
}

TEST(DuelV2DamagePipelineTest, LandedAttacksAreNotedAndClashDamageCounted) {
    DuelV2MatchProbe m;
    m.start();
    // The clock is moved away from zero so that a freshly noted hit time can be told from an
    // earlier one.
    m.elapsed = 3.0;
    m.damage(1, "burn", 10.0);
    EXPECT_LT(m.fighters[1].last_offensive_hit, 3.0);  // ground that burns is no attack
    m.damage(1, "cleave", 0.0);
    EXPECT_DOUBLE_EQ(m.fighters[1].last_offensive_hit, 3.0);

    // A clash is put in place by hand, without domains, because only its damage counters matter
    // here. The same amount must appear in the per-side array and in the separate field.
    m.clash = DomainClash{};
    const double taken = m.damage(0, "red", 100.0);
    EXPECT_DOUBLE_EQ(m.clash->damage[1], taken);
    EXPECT_DOUBLE_EQ(m.clash->morrak_damage, taken);
}

TEST(DuelV2DamagePipelineTest, AStrongerEventStillFreezingIsNotReplacedByAWeakerOne) {
    struct Case {
        std::vector<std::string> kinds;  // all landed by side 0 within one step
        std::string last_kind;
        size_t accents;
    };
    // The hits come with no tick between them, so the first freeze is still running when the
    // second lands. "unlimited" then "red" leaves one accent; the reverse order lets the stronger
    // kind take over and gives two.
    for (const Case& c : {Case{{"unlimited", "red"}, "unlimited", 1},
                          Case{{"red", "unlimited"}, "unlimited", 2}, Case{{"red", "purple"}, "purple", 2}}) {
        DuelV2MatchProbe m;
        m.start();
        for (const std::string& kind : c.kinds) {
            ASSERT_GT(m.damage(0, kind, 100.0), 0.0) << kind;
        }
        ASSERT_TRUE(m.feedback);
        EXPECT_EQ(m.feedback->kind, c.last_kind);
        EXPECT_EQ(m.feedback_serial, static_cast<int>(c.accents));
        EXPECT_EQ(m.effects_of("hit_accent").size(), c.accents);
        // A lower bound, since the hit itself may ask for a longer freeze than its tier does.
        EXPECT_GE(m.hitstop, DuelRules::impact_stop(DuelRules::impact_tier(c.last_kind)));
    }
}

TEST(DuelV2DamagePipelineTest, FeedbackAccentsGrowWithTheTierAndBurnsRaiseNone) {
    DuelV2MatchProbe m;
    m.start();
    m.damage(1, "burn", 10.0);
    EXPECT_FALSE(m.feedback);
    m.impact_feedback("purple", Vec2{500.0, 500.0}, 0);
    const auto accent = m.effects_of("hit_accent");
    ASSERT_EQ(accent.size(), 1u);
    // "purple" is of tier 2, so the radius is 70 + 45 x 2 = 160.
    EXPECT_DOUBLE_EQ(accent[0].radius, 70.0 + 45.0 * 2);
    EXPECT_DOUBLE_EQ(accent[0].life, 0.4);
    EXPECT_EQ(accent[0].attack, "purple");
    EXPECT_EQ(m.feedback->pos, (Vec2{500.0, 500.0}));
}

TEST(DuelV2DamagePipelineTest, TheEffectStreamDropsTheDismantlesChargeAndGreatEffectsRaiseFeedback) {
    DuelV2MatchProbe m;
    m.start();
    // A dropped effect answers with a null pointer, so callers must check before using it. The
    // text decides: the same charge with another text is kept.
    EXPECT_EQ(m.fx("charge", Vec2{}, 1, 0.2, "解"), nullptr);
    EXPECT_TRUE(m.effects_of("charge").empty());
    EXPECT_NE(m.fx("charge", Vec2{}, 1, 0.2, "捌"), nullptr);
    EXPECT_FALSE(m.feedback);
    for (const char* kind : {"overload", "clash_end"}) {
        // Cleared so that the freeze measured below is exactly that of tier 3, for each of the two
        // kinds.
        m.hitstop = 0.0;
        const DuelEffect* added = m.fx(kind, Vec2{300.0, 300.0}, 1, 0.7, "", 150.0);
        ASSERT_NE(added, nullptr) << kind;
        EXPECT_EQ(added->kind, kind);  // still the effect asked for, after the accent was added
        ASSERT_TRUE(m.feedback) << kind;
        EXPECT_EQ(m.feedback->kind, kind);
        EXPECT_EQ(m.feedback->tier, 3);
        EXPECT_DOUBLE_EQ(m.hitstop, DuelRules::impact_stop(3));
    }
}

// --- the second phase ---------------------------------------------------------

class NoSecondPhase : public DuelV2MatchProbe {
  public:
    // Refuses the second phase, so the second fighter's first fall ends the match.
    bool allows_true_form() const override { return false; }
};

TEST(DuelV2SecondPhaseTest, TheSecondFighterRisesOnceWithFreshHealth) {
    DuelV2MatchProbe m;
    // The scale is a percentage, so 200 doubles health. It is set before the start and must also
    // apply to the health of the second phase.
    m.configure_side_scale(1, "health", 200.0);
    m.start();
    // These leftovers of the first phase are planted so that the rise has something to clear.
    m.fighters[1].chant_left = 1.0;
    m.fighters[1].stun = 1.0;
    m.fighters[1].health.healing_multiplier = 0.5;
    m.fighters[1].health.current_hp = 1.0;
    DamageExtras exact;
    // With defence out of the way, 50 damage against 1 health is certain to bring the fighter
    // down.
    exact.ignore_defense = true;
    m.damage(0, "wall", 50.0, 0.0, exact);
    ASSERT_FALSE(m.ended);
    EXPECT_TRUE(m.morrak_true_form);
    const DuelFighter& risen = m.fighters[1];
    EXPECT_DOUBLE_EQ(risen.health.max_hp, DuelV2Settings{}.original_form_health * 2.0);
    EXPECT_DOUBLE_EQ(risen.health.current_hp, risen.health.max_hp);
    EXPECT_DOUBLE_EQ(risen.health.healing_multiplier, 1.0);
    EXPECT_DOUBLE_EQ(risen.chant_left, 0.0);
    EXPECT_DOUBLE_EQ(risen.stun, 0.0);
    EXPECT_DOUBLE_EQ(m.cinematic_left, 0.6);
    EXPECT_DOUBLE_EQ(m.cinematic_scale, 0.25);
    EXPECT_GE(m.hitstop, 0.25);
    // Other notices may be showing as well, so the text is searched for among all of them.
    bool announced = false;
    for (const DuelEffect& notice : m.effects_of("notice")) {
        announced = announced || notice.text == "莫拉克原身 · 第二阶段";
    }
    EXPECT_TRUE(announced);

    // The rise has been used up by now, so the same blow ends the match.
    m.fighters[1].health.current_hp = 1.0;
    m.damage(0, "wall", 50.0, 0.0, exact);
    EXPECT_TRUE(m.ended);
    EXPECT_EQ(m.winner, 0);
}

TEST(DuelV2SecondPhaseTest, NoSecondPhaseAtThirtyPercentOnADoubleFallOrWhenRefused) {
    struct Case {
        const char* name;
        double first_share;
        bool both_fall;
        bool refused;
        int winner;
    };
    // Exactly 30 percent is not enough for a rise; the first fighter must be above it. If both
    // fall there is no winner, which is shown as -1.
    for (const Case& c : {Case{"exactly thirty percent", 0.3, false, false, 0},
                          Case{"both fall", 1.0, true, false, -1}, Case{"refused", 1.0, false, true, 0}}) {
        NoSecondPhase refusing;
        DuelV2MatchProbe allowing;
        // Bound by reference so that the refusing override stays in force; a copy into the base
        // type would lose it.
        DuelV2MatchProbe& m = c.refused ? static_cast<DuelV2MatchProbe&>(refusing) : allowing;
        m.start();
        HealthComponent& first = m.fighters[0].health;
        first.current_hp = first.max_hp * c.first_share;
        if (c.both_fall) {
            first.current_hp = 0.0;
        }
        m.fighters[1].health.current_hp = 0.0;
        // Health was written directly and no hit was dealt, so the check for the end has to be
        // called by hand.
        m._check_end();
        EXPECT_TRUE(m.ended) << c.name;
        EXPECT_FALSE(m.morrak_true_form) << c.name;
        EXPECT_EQ(m.winner, c.winner) << c.name;
    }
}

}  // namespace

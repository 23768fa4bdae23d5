// Punches in the base match: the melee event a released punch becomes, its
// landing 0.14 s later, punch clashes, the chain's pushes and the whole
// black-flash chain with its timeouts and boosts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DuelMatchProbe.h"

namespace {

constexpr double STEP = DuelMatchProbe::STEP;
constexpr double EPS = 1e-9;
const Vec2 VEYL_SPOT{400.0, 700.0};
const Vec2 MORRAK_SPOT{550.0, 700.0};  // 150 between the centres: within a punch's reach

class DuelMatchPunchTest : public ::testing::Test {
  protected:
    // The seed is fixed so that the rolls for a flash offer repeat on each run. Derived fixtures
    // replace the definition of side 0 through the first parameter.
    explicit DuelMatchPunchTest(const CombatantDefinition& side0 = FighterFixture::veyl(), uint64_t seed = 7)
        : match(side0, FighterFixture::morrak(), seed) {}
    void SetUp() override {
        match.start();
        match.place(VEYL_SPOT, MORRAK_SPOT);
    }
    DuelFighter& veyl() { return match.fighters[0]; }
    DuelFighter& morrak() { return match.fighters[1]; }

    // Press and release come with no tick between them. The punch still winds up over the next
    // ticks and is out once cast_kind is empty.
    void punch(int side) {
        match.punch_press(side);
        match.punch_release(side);
    }
    // Ticks sub-step by sub-step until the side's punch wind-up has ended.
    void until_released(int side) {
        match.tick_until([&] { return match.fighters[side].cast_kind.empty(); });
    }
    void until_damage_calls(size_t count) {
        // Compares with "at least" because one sub-step may add more than one call; a test that
        // needs an exact number checks it afterwards.
        match.tick_until([&] { return match.damage_calls.size() >= count; });
    }
    // Free means that the fighter's own busy time and the match-wide freeze are both over.
    void until_free(int side) {
        match.tick_until([&] { return match.fighters[side].busy <= 0.0 && match.hitstop <= 0.0; });
    }
    // One plain punch of side 0 from the standard spots, ticked until it lands.
    DamageCall land_punch() {
        until_free(0);
        // Placing comes after the wait, since the previous hit pushed the other fighter away.
        // Without it a chain would soon drift out of reach.
        match.place(VEYL_SPOT, MORRAK_SPOT);
        const size_t before = match.damage_calls.size();
        punch(0);
        until_damage_calls(before + 1);
        EXPECT_EQ(match.damage_calls.size(), before + 1);
        // Returned by value, because damage_calls grows with later punches and a reference into it
        // could go stale.
        return match.damage_calls.back();
    }

    DuelMatchProbe match;
};

// --- a punch's way to its hit ---------------------------------------------------

TEST_F(DuelMatchPunchTest, AReleasedPunchBecomesAMeleeEventThatLandsOnTheSeventeenthSubStep) {
    punch(0);
    // Read while the wind-up runs, to be compared with the id in the event: side 0 and cast 2, for
    // example, give "cast:0:2".
    const int cast_id = veyl().cast_id;
    until_released(0);
    ASSERT_EQ(match.melee_events.size(), 1u);
    // A copy, because the landing empties melee_events and evade_id is still needed for the check
    // on the hit.
    const MeleeEvent event = match.melee_events[0];
    EXPECT_EQ(event.owner, 0);
    EXPECT_DOUBLE_EQ(event.started, match.elapsed);
    EXPECT_EQ(event.evade_id, "cast:0:" + std::to_string(cast_id));
    EXPECT_DOUBLE_EQ(event.amount, 60.0);
    EXPECT_FALSE(event.guarded);
    EXPECT_FALSE(event.flash);
    EXPECT_FALSE(event.blocked);
    ASSERT_EQ(match.effects_of("punch").size(), 1u);
    EXPECT_EQ(match.effects_of("punch")[0].to, morrak().pos);
    ASSERT_EQ(match.effects_of("melee_contact").size(), 1u);
    EXPECT_EQ(match.effects_of("melee_contact")[0].pos, morrak().pos);
    EXPECT_DOUBLE_EQ(match.effects_of("melee_contact")[0].life, 0.14);

    // 16 sub-steps are 0.133 s, short of the 0.14 s window; the 17th lands it.
    for (int step = 1; step <= 16; ++step) {
        match.tick(STEP);
        ASSERT_TRUE(match.damage_calls.empty()) << step;
    }
    match.tick(STEP);
    ASSERT_EQ(match.damage_calls.size(), 1u);
    const DamageCall& hit = match.damage_calls[0];
    EXPECT_EQ(hit.index, 0);
    EXPECT_EQ(hit.kind, "body");
    EXPECT_DOUBLE_EQ(hit.amount, 60.0);
    EXPECT_DOUBLE_EQ(hit.knockback, 80.0);
    EXPECT_EQ(hit.extra.evade_id, event.evade_id);
    EXPECT_TRUE(match.melee_events.empty());
    EXPECT_EQ(veyl().punch_hits, 1);
    // The landing opens a window of 0.5 s in which the next hit must follow to continue the chain.
    EXPECT_DOUBLE_EQ(veyl().punch_chain_left, 0.5);
    EXPECT_DOUBLE_EQ(match.hitstop, 0.025);
}

TEST_F(DuelMatchPunchTest, APunchOutOfReachOnlyShowsItsSwing) {
    struct Case {
        double distance;
        bool flash;
        bool lands;
    };
    // The limits are inclusive. The bodies touch at 120 between centres, so a plain punch reaches
    // across a gap of 60 and a flash across 80; one unit more misses.
    for (const Case& c : {Case{180.0, false, true}, Case{181.0, false, false}, Case{200.0, true, true},
                          Case{201.0, true, false}}) {
        DuelMatchProbe probe;
        probe.start();
        probe.place(VEYL_SPOT, VEYL_SPOT + Vec2{c.distance, 0.0});
        // flash_ready is not a flag but the seconds left in which a punch turns into a flash.
        probe.fighters[0].flash_ready = c.flash ? 1.0 : 0.0;
        probe.punch_press(0);
        probe.tick(0.2);
        EXPECT_EQ(probe.effects_of("punch").size(), 1u) << c.distance;
        // Adding pending events and landed hits counts the punch once, wherever it stands after
        // 0.2 s, so the check does not hang on the length of the wind-up.
        EXPECT_EQ(probe.melee_events.size() + probe.damage_calls.size(), c.lands ? 1u : 0u) << c.distance;
        // A whiff still counts as thrown.
        EXPECT_EQ(probe.record.side(0).skills.at(c.flash ? "black_flash" : "punch").casts, 1) << c.distance;
    }
}

TEST_F(DuelMatchPunchTest, TheGuardThatCountsIsTheOneHeldAtTheRelease) {
    morrak().guard = true;
    punch(0);
    until_released(0);
    morrak().guard = false;  // dropping it during the window does not help
    until_damage_calls(1);
    // A guarded punch takes 40 %: 0.4 × 60 = 24. The guard was stored in the event at the release,
    // so lowering it later changes nothing.
    EXPECT_NEAR(match.damage_calls[0].removed, 24.0, EPS);

    until_free(0);
    match.place(VEYL_SPOT, MORRAK_SPOT);
    punch(0);
    until_released(0);
    morrak().guard = true;  // raised too late
    until_damage_calls(2);
    EXPECT_NEAR(match.damage_calls[1].removed, 60.0, EPS);
}

TEST_F(DuelMatchPunchTest, AnEventWhoseOwnerIsStunnedWhenItComesDueIsDropped) {
    punch(0);
    until_released(0);
    veyl().stun = 1.0;
    // 0.3 s is well past the window of 0.14 s. The event is thrown away when it comes due, not
    // kept until the stun ends.
    match.tick(0.3);
    EXPECT_TRUE(match.damage_calls.empty());
    EXPECT_TRUE(match.melee_events.empty());
}

TEST_F(DuelMatchPunchTest, PushesAlongAChainRunLightLightHeavy) {
    std::vector<double> pushes;
    for (int n = 0; n < 6; ++n) {
        pushes.push_back(land_punch().knockback);
    }
    // Each third hit of the chain pushes with 230, the others with 80. The sixth is heavy only
    // because all six land inside the chain window, so the count never starts again.
    EXPECT_EQ(pushes, (std::vector<double>{80.0, 80.0, 230.0, 80.0, 80.0, 230.0}));
    EXPECT_EQ(veyl().punch_hits, 6);
}

// --- punch clashes ---------------------------------------------------------------

TEST_F(DuelMatchPunchTest, TwoPunchesReleasedTogetherClashPastAnyGuard) {
    punch(0);
    punch(1);
    morrak().guard = true;  // the fists meet; a guard makes no difference
    until_damage_calls(2);
    ASSERT_EQ(match.damage_calls.size(), 2u);
    for (const DamageCall& call : match.damage_calls) {
        EXPECT_EQ(call.kind, "body");
        EXPECT_DOUBLE_EQ(call.knockback, 0.0);
        EXPECT_EQ(call.extra.guarded, false);
        EXPECT_TRUE(call.extra.preserve_chain);
    }
    EXPECT_EQ(match.damage_calls[0].index, 0);  // the event that came due first is resolved first
    // In a clash each fist does a fifth of its own amount: 12 for side 0 and 12.8 for side 1. A
    // guard applied on top would make the first number smaller.
    EXPECT_NEAR(match.damage_calls[0].removed, 0.2 * 60.0, EPS);
    EXPECT_NEAR(match.damage_calls[1].removed, 0.2 * 64.0, EPS);

    // The push apart comes from the clash itself, as the damage calls carry no knockback. Exact
    // values hold because ticking stopped on the sub-step that resolved it, before any fade.
    EXPECT_EQ(veyl().velocity, (Vec2{-80.0, 0.0}));
    EXPECT_EQ(morrak().velocity, (Vec2{80.0, 0.0}));
    EXPECT_DOUBLE_EQ(match.hitstop, 0.06);
    const std::vector<DuelEffect> clashes = match.effects_of("punch_clash");
    ASSERT_EQ(clashes.size(), 1u);
    // Halfway between the fighters: (400 + 550) / 2 = 475.
    EXPECT_EQ(clashes[0].pos, (Vec2{475.0, 700.0}));
    EXPECT_EQ(clashes[0].owner, 0);
    EXPECT_EQ(clashes[0].text, "对拳");
    EXPECT_DOUBLE_EQ(clashes[0].radius, 125.0);
    EXPECT_DOUBLE_EQ(clashes[0].life, 0.32);
    // Both hits count toward their chains.
    EXPECT_EQ(veyl().punch_hits, 1);
    EXPECT_EQ(morrak().punch_hits, 1);
    EXPECT_TRUE(match.melee_events.empty());
}

TEST(DuelMatchPunchClashTest, PunchesClashWhenReleasedWithinATenthOfASecond) {
    struct Case {
        int steps_apart;
        bool clash;
    };
    // Twelve sub-steps are exactly 0.1 s and still clash, in spite of rounding in the summed
    // clock; thirteen are about 0.108 s and do not. The first punch lands only on its seventeenth
    // sub-step, so it is still pending in each case.
    for (const Case c : {Case{0, true}, Case{10, true}, Case{12, true}, Case{13, false}}) {
        DuelMatchProbe match;
        match.start();
        match.place(VEYL_SPOT, MORRAK_SPOT);
        match.punch_press(0);
        for (int step = 0; step < c.steps_apart; ++step) {
            match.tick(DuelMatchProbe::STEP);
        }
        match.punch_press(1);
        match.tick(0.5);
        ASSERT_EQ(match.damage_calls.size(), 2u) << c.steps_apart;
        EXPECT_EQ(match.damage_calls[0].extra.preserve_chain, c.clash) << c.steps_apart;
        // Without a clash the first punch is an ordinary first hit of a chain, with the light push
        // of 80.
        EXPECT_DOUBLE_EQ(match.damage_calls[0].knockback, c.clash ? 0.0 : 80.0) << c.steps_apart;
    }
}

TEST_F(DuelMatchPunchTest, AFlashPunchThatClashesStillLandsAndNobodyIsThrownApart) {
    veyl().flash_ready = 1.0;
    punch(0);
    punch(1);
    until_released(0);
    ASSERT_EQ(match.melee_events.size(), 2u);
    // Makes sure the releases are close enough to clash, since otherwise the checks below would be
    // about two separate hits.
    ASSERT_LE(match.melee_events[1].started - match.melee_events[0].started, 0.1);
    until_damage_calls(2);

    const std::vector<DamageCall> flashes = match.damage_of("black_flash");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_TRUE(flashes[0].extra.preserve_chain);
    // The flash keeps its full 60 × 2.5 = 150, while the plain fist it meets is still cut to a
    // fifth.
    EXPECT_NEAR(flashes[0].removed, 150.0, EPS);
    const std::vector<DamageCall> fists = match.damage_of("body");
    ASSERT_EQ(fists.size(), 1u);
    EXPECT_EQ(fists[0].index, 1);
    EXPECT_NEAR(fists[0].removed, 0.2 * 64.0, EPS);
    // The clash's usual push of 80 each is left out as soon as a flash takes part.
    EXPECT_TRUE(veyl().velocity.is_zero());
    EXPECT_NEAR(morrak().velocity.x, 650.0, EPS);  // only the black flash's own push
    // The plain fist counts toward its owner's chain even though it met a flash.
    EXPECT_EQ(morrak().punch_hits, 1);
    EXPECT_EQ(match.effects_of("punch_clash").size(), 1u);
}

// --- the black-flash chain ------------------------------------------------------

CombatantDefinition veyl_without_regeneration() {
    CombatantDefinition definition = FighterFixture::veyl();
    // Without regeneration, any energy gained in these tests must come from the flash or from the
    // zone.
    definition.energy_regen = 0.0;
    return definition;
}

class DuelMatchBlackFlashTest : public DuelMatchPunchTest {
  protected:
    DuelMatchBlackFlashTest() : DuelMatchPunchTest(veyl_without_regeneration()) {}

    // Punches until a hit opens the offer; answers the hits it took.
    int punch_until_offered() {
        int hits = 0;
        // The bound of ten keeps a broken roll from looping forever; the caller then fails on the
        // number of hits.
        while (!veyl().flash_offer && hits < 10) {
            land_punch();
            ++hits;
        }
        return hits;
    }
    // A short tap of the defence: press, 0.05 s, release. flash_ready reads a full 1.0 afterwards,
    // so none of its second is used up in here.
    void confirm() {
        match.defense_press(0);
        match.tick(0.05);
        match.defense_release(0);
    }
    DamageCall land_flash() {
        // Waiting uses up game time, so a caller that sets flash_ready to 1.0 relies on the
        // fighter being free again within that second.
        until_free(0);
        match.place(VEYL_SPOT, MORRAK_SPOT);
        const size_t before = match.damage_calls.size();
        match.punch_press(0);
        match.punch_release(0);
        // Checked before any tick: the punch is already marked as a flash at the press, not when
        // it is released from the wind-up or lands.
        EXPECT_TRUE(veyl().punch_flash);
        until_damage_calls(before + 1);
        return match.damage_calls.back();
    }
};

TEST_F(DuelMatchBlackFlashTest, OfferConfirmFlashAndASecondFlashInsideTheBoost) {
    const int hits = punch_until_offered();
    EXPECT_GE(hits, 3);  // nobody but "dovren" is offered one before the third hit
    EXPECT_LE(hits, 5);  // from the fifth the first fixed fighter is certain

    confirm();
    EXPECT_DOUBLE_EQ(veyl().flash_ready, 1.0);
    // Confirming spends the chain, so another offer needs three new hits at the least.
    EXPECT_EQ(veyl().punch_hits, 0);
    EXPECT_FALSE(veyl().flash_offer);
    EXPECT_EQ(match.melee_prompt(0, true), "黑闪");
    ASSERT_EQ(match.effects_of("notice").size(), 1u);
    EXPECT_EQ(match.effects_of("notice")[0].text, "黑闪已准备 · 下一拳");

    // Halfway up the scale of 200, so that the gain is neither cut at the maximum nor hidden by
    // it.
    veyl().energy = 100.0;
    const int cast_id_before = veyl().cast_id;
    const DamageCall first = land_flash();
    EXPECT_EQ(first.kind, "black_flash");
    EXPECT_DOUBLE_EQ(first.amount, 60.0 * 2.5);
    EXPECT_DOUBLE_EQ(first.knockback, 650.0);
    EXPECT_FALSE(first.extra.preserve_chain);
    EXPECT_GT(veyl().cast_id, cast_id_before);
    EXPECT_EQ(first.extra.evade_id, "cast:0:" + std::to_string(veyl().cast_id));
    EXPECT_NEAR(first.removed, 150.0, EPS);
    EXPECT_NEAR(veyl().energy, 110.0, EPS);  // 5 % of 200, above the least of 5
    EXPECT_DOUBLE_EQ(veyl().zone, 5.0);
    EXPECT_EQ(veyl().combo, 1);
    // The boost is raised after the damage is worked out, which is why this first flash still took
    // a plain 150.
    EXPECT_DOUBLE_EQ(veyl().flash_boost, 1.1);
    EXPECT_DOUBLE_EQ(veyl().flash_boost_left, 3.0);
    EXPECT_DOUBLE_EQ(match.hitstop, 0.07);
    const std::vector<DuelEffect> shown = match.effects_of("black_flash");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "黑闪 ×1");
    EXPECT_EQ(shown[0].pos, morrak().pos);
    EXPECT_DOUBLE_EQ(shown[0].radius, 210.0);
    EXPECT_DOUBLE_EQ(shown[0].life, 0.45);
    EXPECT_EQ(match.record.side(0).black_flashes, 1);
    EXPECT_EQ(match.record.side(0).skills.at("black_flash").casts, 1);
    EXPECT_EQ(veyl().punch_hits, 0);  // a flash is no link of the chain

    // Readied again within three seconds, the second flash rides the first one's boost.
    veyl().flash_ready = 1.0;
    const DamageCall second = land_flash();
    // 150 × 1.1 = 165. The boost then multiplies again, 1.1 × 1.1 = 1.21, ready for a third flash.
    EXPECT_NEAR(second.removed, 150.0 * 1.1, EPS);
    EXPECT_EQ(veyl().combo, 2);
    EXPECT_EQ(match.effects_of("black_flash").back().text, "黑闪 ×2");
    EXPECT_NEAR(veyl().flash_boost, 1.21, EPS);
}

TEST_F(DuelMatchBlackFlashTest, AnOfferLapsesHalfASecondAfterTheLastHit) {
    // Four hits are put in by hand with an open window, so the next punch counts as the fifth
    // without depending on the earlier rolls.
    veyl().punch_hits = 4;
    veyl().punch_chain_left = 0.5;
    land_punch();  // the fifth: certain for the first fixed fighter
    ASSERT_TRUE(veyl().flash_offer);
    match.tick(0.025 + 0.45);  // the hit's freeze, then most of the window
    EXPECT_TRUE(veyl().flash_offer);
    match.tick(0.05 + STEP);
    EXPECT_FALSE(veyl().flash_offer);
    EXPECT_EQ(veyl().punch_hits, 0);
    // A tap after the lapse finds no offer and so readies nothing.
    confirm();
    EXPECT_DOUBLE_EQ(veyl().flash_ready, 0.0);
}

TEST_F(DuelMatchBlackFlashTest, AConfirmedFlashWaitsOneSecondForItsPunch) {
    veyl().flash_offer = true;
    confirm();
    match.tick(0.95);
    EXPECT_EQ(match.melee_prompt(0, true), "黑闪");
    // Now 1.0 s and one sub-step have passed since the confirmation, just over the limit, so the
    // next punch is a plain one.
    match.tick(0.05 + STEP);
    EXPECT_EQ(match.melee_prompt(0, true), "");
    const DamageCall late = land_punch();
    EXPECT_EQ(late.kind, "body");
}

TEST_F(DuelMatchBlackFlashTest, TheBoostFallsBackAfterThreeSecondsAndTheZoneAfterFive) {
    veyl().flash_ready = 1.0;
    veyl().energy = 0.0;
    land_flash();
    // Taken on the sub-step in which the flash lands, when the zone has its full five seconds.
    const double clock = match.elapsed;
    const double energy = veyl().energy;
    match.tick(0.07 + 2.9);  // the flash's freeze, then just short of the boost's end
    EXPECT_DOUBLE_EQ(veyl().flash_boost, 1.1);
    match.tick(0.1 + STEP);
    EXPECT_DOUBLE_EQ(veyl().flash_boost, 1.0);

    match.tick_until([&] { return veyl().zone <= 0.0; });
    // elapsed stands still during a hitstop. If it counted the flash's freeze of 0.07 s, the
    // difference would be 5.07 and miss by far more than one sub-step.
    EXPECT_NEAR(match.elapsed - clock, 5.0, STEP);
    EXPECT_EQ(veyl().combo, 0);
    // The zone gives 1 % of the maximum of 200 each second, so five seconds bring 10.
    EXPECT_NEAR(veyl().energy - energy, 200.0 * 0.01 * 5.0, 0.01);  // the zone's energy and nothing else
}

TEST_F(DuelMatchBlackFlashTest, AHitIsNotCountedWhileAFlashIsReady) {
    veyl().flash_ready = 1.0;
    veyl().punch_hits = 2;
    // Called directly, so that only the counting runs. It must return before touching anything:
    // neither the count nor the chain window changes.
    match._record_punch_hit(0);
    EXPECT_EQ(veyl().punch_hits, 2);
    EXPECT_DOUBLE_EQ(veyl().punch_chain_left, 0.0);
}

TEST_F(DuelMatchBlackFlashTest, AFlashThatTakesNothingGivesNothing) {
    // Setting the health runs no end check, so the match is still going when the flash finds
    // nothing to remove. The rewards depend on damage really taken.
    morrak().health.current_hp = 0.0;  // down already: nothing left to take
    match._black_flash(0);
    EXPECT_EQ(veyl().combo, 0);
    EXPECT_DOUBLE_EQ(veyl().zone, 0.0);
    EXPECT_DOUBLE_EQ(veyl().flash_boost, 1.0);
    EXPECT_TRUE(match.effects_of("black_flash").empty());
}

TEST_F(DuelMatchBlackFlashTest, AFinishingFlashShowsItselfButChangesNoFighter) {
    // 100 is less than the 150 a flash takes, so this one ends the match inside _black_flash.
    morrak().health.current_hp = 100.0;
    veyl().energy = 50.0;
    match._black_flash(0);
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(match.winner, 0);
    // The usual 10 energy would have made 60. After the end the rewards are skipped but the effect
    // is still added, and its text shows the combo this flash would have reached.
    EXPECT_DOUBLE_EQ(veyl().energy, 50.0);
    EXPECT_EQ(veyl().combo, 0);
    ASSERT_EQ(match.effects_of("black_flash").size(), 1u);
    EXPECT_EQ(match.effects_of("black_flash")[0].text, "黑闪 ×1");
}

// --- the offer's roll --------------------------------------------------------------

TEST(DuelMatchFlashRollTest, TheThirdHitOffersAtTheChanceOfTheFighterAndHalvesInAClash) {
    struct Case {
        int side;
        bool clashed;
        double chance;
    };
    for (const Case c : {Case{0, false, 0.6}, Case{1, false, 0.4}, Case{0, true, 0.3}, Case{1, true, 0.2}}) {
        int offers = 0;
        constexpr int ROLLS = 600;
        // Each roll gets a match with its own seed. The seeds are fixed, so the share of offers is
        // the same on each run and the test cannot fail by chance.
        for (int seed = 1; seed <= ROLLS; ++seed) {
            DuelMatchProbe match(FighterFixture::veyl(), FighterFixture::morrak(),
                                 static_cast<uint64_t>(seed));
            match.start();
            // With two hits already counted, the next one is the third, the first that can roll
            // for an offer.
            match.fighters[c.side].punch_hits = 2;
            match._record_punch_hit(c.side, c.clashed);
            offers += match.fighters[c.side].flash_offer ? 1 : 0;
        }
        // Over 600 rolls the standard error is about 0.02, so 0.07 allows some 3.5 of them and
        // still tells 0.6, 0.4, 0.3 and 0.2 apart.
        EXPECT_NEAR(static_cast<double>(offers) / ROLLS, c.chance, 0.07) << c.side << " " << c.clashed;
    }
}

TEST(DuelMatchFlashRollTest, TheFirstTwoHitsNeverOfferAndTheSameSeedRollsTheSame) {
    std::vector<bool> first_run;
    for (int run = 0; run < 2; ++run) {
        // Built anew in each run, so the generator starts from seed 99 both times.
        DuelMatchProbe match(FighterFixture::veyl(), FighterFixture::morrak(), 99);
        match.start();
        std::vector<bool> offers;
        for (int chain = 0; chain < 40; ++chain) {
            DuelFighter& f = match.fighters[0];
            // Clearing the count and the offer by hand starts a new chain in the same match, so
            // the forty rolls are taken one after another from a single generator.
            f.punch_hits = 0;
            f.flash_offer = false;
            match._record_punch_hit(0);
            match._record_punch_hit(0);
            EXPECT_FALSE(f.flash_offer);
            match._record_punch_hit(0);
            offers.push_back(f.flash_offer);
        }
        if (run == 0) {
            first_run = offers;
        } else {
            // Forty results have to agree in order. Two unrelated sequences would practically
            // never do so.
            EXPECT_EQ(offers, first_run);
        }
    }
}

}  // namespace

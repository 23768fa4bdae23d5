// The blood fighter: the hold of the compressed shot through its states and
// what the hold time gives the shot; blood paid when a cast starts and
// refilled only by conversion; the flow's drain; blood balls that wait as
// mines and burst on contact or on command; poison stacks that pulse on their
// own and slow the enemy.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/fighters/expansion/ExpansionFixture.h"

namespace {

using F = ExpansionFixture;

// Gives the first attack under the key in list order, whichever side owns it, or null when there
// is none. The pointer leads into x.attacks, so look it up again after a tick instead of keeping
// it.
const ExpansionAttack* attack_of(const ArenaRosterExpansion& x, const std::string& key) {
    for (const ExpansionAttack& a : x.attacks) {
        if (a.key == key) {
            return &a;
        }
    }
    return nullptr;
}

TEST(BloodFighterTest, TheHoldGoesFromIdleToHeldToFiredOrLostAndPaysOnlyWhenTheShotsCastStarts) {
    enum class Then { tap, hold_and_release, stun, guard };
    struct Case {
        const char* what;
        Then then;
        bool fires;
    };
    const Case cases[] = {
        {"a quick tap fires once the hold reaches its least", Then::tap, true},
        {"a long hold fires when let go", Then::hold_and_release, true},
        {"a stun loses the hold", Then::stun, false},
        {"a raised guard loses the hold", Then::guard, false},
    };
    for (const Case& c : cases) {
        ExpansionMatch match(F::BRENNIK, F::DUMMY);
        ArenaRosterExpansion& x = match.x();
        // Read before the hold begins, because the closing check measures the whole cost from
        // here: 8 energy if the shot's cast started, nothing if the hold was lost.
        const double energy = match.fighters[0].energy;
        const Vec2 aim = ExpansionMatch::RIGHT;
        ASSERT_TRUE(x.begin_compression(match, 0, aim)) << c.what;
        EXPECT_FALSE(x.begin_compression(match, 0, aim)) << "one hold at a time";
        // Zero means a hold that has just begun. "No hold" is a negative value, which is why the
        // tap case below waits for the compression to drop under 0.0.
        EXPECT_DOUBLE_EQ(x.compression[0], 0.0);
        EXPECT_DOUBLE_EQ(x.blood[0], 60.0) << "nothing is paid for holding";
        EXPECT_FALSE(match.available(0, "supernova")) << "the hold takes the fighter's hands";
        EXPECT_FALSE(match.punch_press(0));
        EXPECT_DOUBLE_EQ(x.speed_multiplier(match, 0), 0.4);
        switch (c.then) {
            case Then::tap:
                // Released at 0 s, short of the least hold of 0.25 s, so the release is only
                // remembered. The hold runs on and fires by itself at 0.25 s, give or take the one
                // step in which the mark is crossed.
                x.release_compression(match, 0, aim);
                EXPECT_TRUE(x.compression_released[0]);
                EXPECT_EQ(match.fighters[0].cast_kind, "") << "too short to fire yet";
                match.tick_until([&] { return x.compression[0] < 0.0; });
                EXPECT_NEAR(x.shot_charge[0], 0.25, ExpansionMatch::STEP);
                break;
            case Then::hold_and_release:
                match.run(1.0);
                EXPECT_NEAR(x.compression[0], 1.0, 1e-9);
                EXPECT_EQ(match.fighters[0].cast_kind, "") << "held, not fired";
                // Past the least hold the shot's cast starts inside this call. No tick comes in
                // between, so the charge is the full 1.0 s held.
                x.release_compression(match, 0, aim);
                EXPECT_NEAR(x.shot_charge[0], 1.0, 1e-9);
                break;
            case Then::stun:
                match.run(0.1);
                match.fighters[0].stun = 0.5;
                // The stun is written straight into the fighter, so one step has to run for the
                // hold to be dropped. The release after it must then find nothing to fire.
                match.run(ExpansionMatch::STEP);
                x.release_compression(match, 0, aim);
                break;
            case Then::guard:
                match.run(0.1);
                match.fighters[0].guard = true;
                // As with the stun, the step lets the raised guard end the hold before the late
                // release arrives.
                match.run(ExpansionMatch::STEP);
                x.release_compression(match, 0, aim);
                break;
        }
        EXPECT_DOUBLE_EQ(x.compression[0], ArenaRosterExpansion::NO_COMPRESSION) << c.what;
        // The cast kind is read right as the wind-up starts, before any shot is in the air. Blood
        // falls from 60 to 45 at that same moment, so the shot costs 15.
        EXPECT_EQ(match.fighters[0].cast_kind == "piercing", c.fires) << c.what;
        EXPECT_DOUBLE_EQ(x.blood[0], c.fires ? 45.0 : 60.0) << c.what;
        // (A raised guard costs a little energy of its own.)
        EXPECT_NEAR(match.fighters[0].energy, c.fires ? energy - 8.0 : energy, 0.01) << c.what;
    }
}

TEST(BloodFighterTest, EverySecondHeldBeyondTheLeastAddsPowerAndSpeedToTheShot) {
    // Least hold 0.25 s; +1.0 power and +0.5 speed per second beyond it.
    const struct {
        // For 0.75 s held, 0.5 s lies beyond the least: 100 * (1 + 0.5 * 1.0) = 150 power and 1000
        // * (1 + 0.5 * 0.5) = 1250 speed. The 0.25 s row is the bare shot with nothing added.
        double held;
        double amount;
        double speed;
    } cases[] = {{0.25, 100.0, 1000.0}, {0.75, 150.0, 1250.0}, {1.25, 200.0, 1500.0}};
    for (const auto& c : cases) {
        ExpansionMatch match(F::BRENNIK, F::DUMMY);
        ArenaRosterExpansion& x = match.x();
        ASSERT_TRUE(x.begin_compression(match, 0, ExpansionMatch::RIGHT));
        // Setting the hold time directly keeps it exact, where ticking would add up step errors.
        // It also tests the edge: exactly 0.25 s must already count as long enough, or another
        // step would push the power above 100.
        x.compression[0] = c.held;
        x.release_compression(match, 0, ExpansionMatch::RIGHT);
        // The release only starts the cast. The shot joins the attacks when the wind-up is over,
        // and the null check after this covers a wait that ended without one.
        match.tick_until([&] { return attack_of(x, "piercing") != nullptr; });
        const ExpansionAttack* shot = attack_of(x, "piercing");
        ASSERT_NE(shot, nullptr) << c.held;
        EXPECT_NEAR(shot->amount, c.amount, 1e-9) << c.held;
        EXPECT_NEAR(shot->speed, c.speed, 1e-9) << c.held;
    }
}

TEST(BloodFighterTest, BloodComesBackOnlyByConvertingEnergyUntilTheGaugeIsFullOrTheEnergyGone) {
    struct Case {
        double energy;
        double blood_after;
        double energy_after;
    };
    // 10 energy a second turns into 20 blood a second, up to 100.
    const Case cases[] = {{1000.0, 100.0, 980.0}, {5.0, 70.0, 0.0}};
    // The gauge starts at 60. With 1000 energy it needs 40 more blood, which takes 2 s and 20
    // energy, leaving 980. With 5 energy the conversion lasts 0.5 s and adds 10 blood, ending at
    // 70 with no energy.
    for (const Case& c : cases) {
        ExpansionMatch match(F::BRENNIK, F::DUMMY);
        ArenaRosterExpansion& x = match.x();
        match.fighters[0].energy = c.energy;
        ASSERT_TRUE(match.cast_and_release(0, "convergence", ExpansionMatch::RIGHT));
        ASSERT_TRUE(x.converting[0]);
        // Three seconds outlast both cases, so the conversion has to stop by itself, once on a
        // full gauge and once on empty energy.
        match.run(3.0);
        EXPECT_FALSE(x.converting[0]);
        EXPECT_NEAR(x.blood[0], c.blood_after, 1e-6) << c.energy;
        EXPECT_NEAR(match.fighters[0].energy, c.energy_after, 1e-6) << c.energy;
    }

    // Pressing it again while it runs switches it off, free.
    ExpansionMatch match(F::BRENNIK, F::DUMMY);
    ArenaRosterExpansion& x = match.x();
    ASSERT_TRUE(match.cast_and_release(0, "convergence", ExpansionMatch::RIGHT));
    match.run(0.5);
    // Marked busy well beyond this check, so the key can be available only because the conversion
    // is running.
    match.fighters[0].busy = 5.0;
    const int cast_id = match.fighters[0].cast_id;
    ASSERT_TRUE(match.available(0, "convergence")) << "a running toggle can always be stopped";
    // Taken after the half second of converting, which has itself used energy, so that only the
    // cost of switching off is compared.
    const double energy = match.fighters[0].energy;
    EXPECT_TRUE(match.cast(0, "convergence"));
    EXPECT_FALSE(x.converting[0]);
    EXPECT_EQ(match.fighters[0].cast_id, cast_id) << "no cast started";
    EXPECT_DOUBLE_EQ(match.fighters[0].energy, energy);
}

TEST(BloodFighterTest, TheFlowDrainsBloodForHeavierFistsAndFasterFeetUntilTheGaugeRunsDry) {
    ExpansionMatch match(F::BRENNIK, F::DUMMY);
    ArenaRosterExpansion& x = match.x();
    ASSERT_TRUE(match.cast_and_release(0, "flow", ExpansionMatch::RIGHT));
    // 60 less the 10 paid is 50. The tolerance allows for up to 0.1 s of drain at 6 a second
    // before this line is reached.
    EXPECT_NEAR(x.blood[0], 50.0, 6.0 * 0.1 + 1e-9) << "paid 10 when cast";
    EXPECT_DOUBLE_EQ(x.flow[0], 1.0);
    EXPECT_DOUBLE_EQ(x.speed_multiplier(match, 0), 1.2);
    EXPECT_DOUBLE_EQ(match.damage(0, "body", 100.0), 150.0);
    EXPECT_DOUBLE_EQ(match.damage(0, "supernova", 100.0), 100.0) << "only fists";
    // Cleared so that no freeze takes up part of the second timed next; the drain must come to the
    // full 6.
    match.hitstop = 0.0;
    const double blood = x.blood[0];
    match.run(1.0);
    EXPECT_NEAR(x.blood[0], blood - 6.0, 1e-6);
    // The gauge held 6 more when this figure was read, so the run lasts a second longer than the
    // rest of the blood. It must stop at exactly zero and not go below.
    match.run(blood / 6.0);
    EXPECT_DOUBLE_EQ(x.blood[0], 0.0);
    EXPECT_DOUBLE_EQ(x.flow[0], 0.0);
    EXPECT_FALSE(match.available(0, "flow")) << "no blood, no flow";
}

TEST(BloodFighterTest, ABloodBallWaitsAsAMineUntilItsLifeEndsOrTheEnemyTouchesIt) {
    for (const bool touched : {false, true}) {
        ExpansionMatch match(F::BRENNIK, F::DUMMY);
        ArenaRosterExpansion& x = match.x();
        const Vec2 aim = ExpansionMatch::LEFT + Vec2{0.0, -300.0};
        ASSERT_TRUE(match.cast_and_release(0, "supernova", aim));
        EXPECT_DOUBLE_EQ(x.blood[0], 60.0 - 18.0);
        match.run(0.5);
        const ExpansionAttack* ball = attack_of(x, "supernova");
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->pos, aim) << "it stops at its destination";
        if (touched) {
            // Placed 150 from the ball and walking towards it, the enemy sets it off by moving
            // into it. In the other round it stays away and the ball's life simply runs out.
            match.place(1, aim + Vec2{150.0, 0.0});
            match.set_move(1, Vec2{-1.0, 0.0});
        }
        match.run(3.0);
        EXPECT_EQ(attack_of(x, "supernova"), nullptr);
        const auto burst = match.record.side(0).skills.find("supernova");
        // A ball that hit nobody may leave no record under its key at all, so a missing entry
        // counts as zero damage.
        EXPECT_DOUBLE_EQ(burst == match.record.side(0).skills.end() ? 0.0 : burst->second.damage,
                         touched ? 100.0 : 0.0);
        EXPECT_EQ(x.poison[0].empty(), !touched) << "a hit poisons";
    }
}

TEST(BloodFighterTest, BurstingOnCommandDuringTheWindUpBurstsTheNewBallWhereItIsLaid) {
    ExpansionMatch match(F::BRENNIK, F::DUMMY);
    ArenaRosterExpansion& x = match.x();
    ASSERT_TRUE(match.cast_and_release(0, "supernova", ExpansionMatch::LEFT + Vec2{0.0, 400.0}));
    match.run(1.0);
    match.ready();
    ASSERT_TRUE(match.cast(0, "supernova", ExpansionMatch::LEFT + Vec2{0.0, -400.0}));
    // Given in the middle of the second wind-up. The first ball bursts inside this call, while the
    // second does not exist yet, so the command is kept in the queued flag until it is laid.
    x.detonate_balls(match, 0);
    EXPECT_TRUE(x.nova_detonate_queued[0]);
    ASSERT_EQ(match.effects_of("roster_supernova_burst").size(), 1u) << "the waiting ball at once";
    match.tick_until([&] { return match.fighters[0].cast_kind.empty(); });
    const std::vector<DuelEffect> bursts = match.effects_of("roster_supernova_burst");
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[1].pos, match.fighters[0].pos) << "the new one at the caster, the moment it is laid";
    // The queued command is used up by the one ball it was meant for; left set, it would burst the
    // next ball as well.
    EXPECT_FALSE(x.nova_detonate_queued[0]);
    EXPECT_TRUE(x.attacks.empty());
}

TEST(BloodFighterTest, PoisonStacksPulseEachOnTheirOwnClockAndTogetherSlowTheEnemyUpToTheCap) {
    ExpansionMatch match(F::BRENNIK, F::DUMMY);
    ArenaRosterExpansion& x = match.x();
    match.fighters[1].guard = true;  // a pulse is never guarded
    // Stacks are filed under the side that poisoned, not the one that suffers. The first number is
    // the life left, the second the time to the next pulse.
    x.poison[0].push_back(PoisonStack{4.0, 1.0});
    EXPECT_DOUBLE_EQ(x.speed_multiplier(match, 1), 0.9);
    // Half a second between the two stacks keeps their pulses apart, so a clock shared by both
    // would show up in the marks below.
    match.run(0.5);
    x.poison[0].push_back(PoisonStack{4.0, 1.0});
    EXPECT_DOUBLE_EQ(x.speed_multiplier(match, 1), 0.85) << "twice 0.1, held to the cap of 0.15";
    EXPECT_DOUBLE_EQ(x.speed_multiplier(match, 0), 1.0) << "the poisoner is not slowed";
    // A pulse of 10 every second from each stack: at 1, 1.5, 2, 2.5 s and on.
    const struct {
        double at;
        int pulses;
    } marks[] = {{0.95, 0}, {1.05, 1}, {1.45, 1}, {1.55, 2}, {3.05, 5}, {4.55, 8}, {6.0, 8}};
    double time = 0.5;
    // By 3.05 s the first stack has pulsed at 1, 2 and 3 s and the second at 1.5 and 2.5 s, five
    // in all. Each gives four, the last just as its 4 s of life end, so the count stays at 8 from
    // 4.55 s on.
    for (const auto& mark : marks) {
        match.run(mark.at - time);
        time = mark.at;
        EXPECT_NEAR(match.hp(1), 4000.0 - 10.0 * mark.pulses, 1e-9) << "at " << mark.at << " s";
    }
    EXPECT_TRUE(x.poison[0].empty());
    EXPECT_DOUBLE_EQ(match.hitstop, 0.0) << "pulses never freeze the fight";
}

}  // namespace

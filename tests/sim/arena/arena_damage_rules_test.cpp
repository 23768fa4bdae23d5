// How the arena resolves hits between roster fighters: the stances and
// weapons around the technique duel's damage rule, the multipliers on its way
// in, the fighters' small exceptions, domains beside a shikigami domain, the
// world slash's timed unlock and hits that answer hits.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "fighters/FighterModuleList.h"
#include "fighters/adepts/ArenaAdepts.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/shikigami/ShikigamiModule.h"
#include "fighters/slot_machine/Jaxtel.h"
#include "support/ArenaFixture.h"
#include "support/ArenaMatchProbe.h"
#include "support/DuelV2MatchProbe.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
// Roster indexes.
constexpr int VEYL = 0, MORRAK = 1, QUORVATH = 2, DOVREN = 3, ILVANE = 4, HOLVARD = 6, RENNOA = 9,
              KADREL = 10, BRUML = 12, LIOREN = 13, JAXTEL = 14, PREQUEL = 15;

// The AI is switched off, so nothing happens in these matches but what a test calls or ticks. A
// test that needs other numbers passes its own table, and the default is the plain fixture roster.
ArenaMatchProbe started(int side0, int side1,
                        std::shared_ptr<const ArenaMatch::Definitions> table = ArenaFixture::table()) {
    ArenaMatchProbe match(std::move(table));
    match.pick(side0, side1);
    match.ai_enabled = false;
    match.start();
    return match;
}

// A plain hit of side 0 on side 1 while nothing else moves: the health it removed.
double plain_hit(ArenaMatchProbe& match, const std::string& kind, double amount = 200.0) {
    // An earlier hit may have left hitstop behind; clearing it gives each hit the same start, and
    // any hitstop seen afterwards comes from this hit.
    match.hitstop = 0.0;
    return match.damage(0, kind, amount);
}

// Every check is paired with the same one on an ordinary victim facing the same opener. That shows
// that a missing effect comes from the victim and not from a domain that does nothing.
TEST(ArenaDamageRulesTest, TheWeaponSwitchFighterAsVictim) {
    ArenaMatchProbe kadrel = started(MORRAK, KADREL);
    ArenaMatchProbe other = started(MORRAK, DOVREN);
    EXPECT_DOUBLE_EQ(kadrel.damage(0, "shrine", 400.0), 0.0) << "no shrine tick reaches it";
    EXPECT_GT(other.damage(0, "shrine", 400.0), 0.0);
    EXPECT_FALSE(kadrel.domain_targetable(1));
    EXPECT_TRUE(kadrel.domain_targetable(0));

    // An open domain gives no sure hit on it, no void lock and no slow, and it raises no simple domain.
    for (ArenaMatchProbe* match : {&kadrel, &other}) {
        // The domain is opened and the exposure filled to the lock time by hand in both matches,
        // so they differ in the victim alone.
        match->fighters[0].domain = 5.0;
        match->fighters[1].void_exposure = match->domain_or_default(0).lock_seconds;
    }
    EXPECT_FALSE(kadrel.domain_sure_hit_active(0));
    EXPECT_TRUE(other.domain_sure_hit_active(0));
    EXPECT_DOUBLE_EQ(kadrel.movement_slow(1), 0.0);
    EXPECT_FALSE(kadrel.can_activate_simple_domain(1));
    EXPECT_TRUE(other.can_activate_simple_domain(1));

    // The void lock is tried under the other fixed fighter's domain, which takes a second pair of
    // matches.
    ArenaMatchProbe void_domain = started(VEYL, KADREL);
    ArenaMatchProbe void_other = started(VEYL, DOVREN);
    for (ArenaMatchProbe* match : {&void_domain, &void_other}) {
        match->fighters[0].domain = 5.0;
        match->fighters[1].void_exposure = match->domain_or_default(0).lock_seconds;
    }
    EXPECT_FALSE(void_domain.void_locked(1));
    EXPECT_TRUE(void_other.void_locked(1));

    // Stowed, it cannot be targeted by curses; drawn, it can.
    EXPECT_TRUE(kadrel.curse_targetable(1));
    // Only this flag changes between the check before and the one after, so it alone decides the
    // answer.
    kadrel.specialists()->stowed[1] = true;
    EXPECT_FALSE(kadrel.curse_targetable(1));
    EXPECT_TRUE(other.curse_targetable(1));
}

// The same shot is fired twice at the same fighter, once with a punch winding up and once without,
// so the winding punch is the only difference.
TEST(ArenaDamageRulesTest, TheNullifyingBladeCutsAShotOutOfTheAirWhileItsPunchWindsUp) {
    for (const bool winding : {true, false}) {
        ArenaMatchProbe match = started(DOVREN, KADREL);
        DuelFighter& guard = match.fighters[1];
        if (winding) {
            guard.cast_kind = "punch";
            // The shot covers 400 units at 3000 a second, about 0.13 s, so a wind-up of one second
            // is still running when it arrives.
            guard.cast_left = 1.0;
        }
        DuelProjectile shot;
        shot.id = match.next_serial();
        shot.kind = "shot";
        shot.owner = 0;
        // It starts 400 to the left and flies right. At 3000 a second it moves 50 units in each
        // frame, so it arrives well within the one second allowed below.
        shot.pos = guard.pos + Vec2{-400.0, 0.0};
        shot.dir = Vec2{1.0, 0.0};
        shot.speed = 3000.0;
        shot.radius = 20.0;
        shot.damage = 150.0;
        match.projectiles.push_back(shot);
        const double health = guard.health.current_hp;
        match.tick_until([&] { return match.projectiles.empty(); }, FRAME, 1.0);
        EXPECT_TRUE(match.projectiles.empty());
        EXPECT_EQ(match.effects_of("specialist_counter").size(), winding ? 1u : 0u);
        // Exact equality is meant here: a shot that is cut down must not take even a fraction of
        // health.
        EXPECT_EQ(guard.health.current_hp == health, winding) << (winding ? "cut down" : "the shot lands");
    }
}

TEST(ArenaDamageRulesTest, TheWeaponSwitchFightersBladesAsAttacker) {
    // The nullifying blade (weapon 0, drawn) passes the first fixed fighter's barrier.
    auto barrier = ArenaFixture::table_with(
        VEYL, [](CombatantDefinition& d) { d = DuelV2MatchProbe::veyl_with_barrier(); });
    ArenaMatchProbe blade = started(KADREL, VEYL, barrier);
    // Without a working barrier the hit below would land for anyone and prove nothing about the
    // blade.
    ASSERT_TRUE(blade.infinity_active(1));
    EXPECT_GT(blade.damage(0, "body", 300.0), 0.0);
    // The same fighter, the same hit and the same barrier; putting the blade away is the only
    // change.
    blade.specialists()->stowed[0] = true;
    EXPECT_DOUBLE_EQ(blade.damage(0, "body", 300.0), 0.0) << "stowed, its fists meet the barrier";

    // The soul blade (weapon 1) cuts again for a share of the hit, past defence.
    auto soul_ratio = ArenaFixture::table_with(
        KADREL, [](CombatantDefinition& d) { d.passive_parameters.set_number("soul_ratio", 0.5); });
    ArenaMatchProbe soul = started(KADREL, DOVREN, soul_ratio);
    soul.specialists()->weapon[0] = 1;
    const double health = soul.fighters[1].health.current_hp;
    // The return value covers the first cut alone. The soul cut is booked under its own key, which
    // is why the health lost has to equal the two added together.
    const double first = soul.damage(0, "body", 300.0);
    ASSERT_GT(first, 0.0);
    const auto& skills = soul.record.side(0).skills;
    ASSERT_TRUE(skills.contains("kadrel_soul"));
    EXPECT_NEAR(health - soul.fighters[1].health.current_hp, first + skills.at("kadrel_soul").damage, 1e-9);
    // With the ratio at 0.5, a hit given as 300 makes a second cut of 150. It is taken from the
    // amount passed in, not from what was left after defence.
    EXPECT_NEAR(skills.at("kadrel_soul").damage, 150.0, 1e-9) << "half the 300 it was given, no defence off";
    const int cuts = skills.at("kadrel_soul").hits;
    // This hit does land, so the unchanged count below is down to its kind and not to a miss.
    ASSERT_GT(soul.damage(0, "kadrel_weapon", 300.0), 0.0);
    EXPECT_EQ(skills.at("kadrel_soul").hits, cuts) << "only its blows, ambush and break carry the soul cut";

    // A first cut that ends the match leaves the second nothing to land on.
    ArenaMatchProbe last = started(KADREL, DOVREN, soul_ratio);
    last.specialists()->weapon[0] = 1;
    // Ten health is far less than the first cut takes, so the match ends between the two cuts. The
    // missing record entry shows that the second one was not dealt at all.
    last.fighters[1].health.current_hp = 10.0;
    EXPECT_GT(last.damage(0, "body", 300.0), 0.0);
    EXPECT_TRUE(last.ended);
    EXPECT_FALSE(last.record.side(0).skills.contains("kadrel_soul"));
}

// The number of punches already landed picks the multiplier, starting at 0 and wrapping round the
// list. With the list 1.0, 1.25 the counts 0 to 3 give 1.0, 1.25, 1.0, 1.25; without a list the
// third punch gets 1.6 and the fourth is back at 1.0.
TEST(ArenaDamageRulesTest, TheDelayedPunchFightersChainMultipliesEachPunchByItsPlace) {
    struct Case {
        std::vector<double> file;  // empty: the file gives none
        std::vector<double> expected;
    };
    const Case cases[] = {
        {{}, {1.0, 1.0, 1.6, 1.0}},
        {{1.0, 1.25}, {1.0, 1.25, 1.0, 1.25}},
    };
    for (const Case& c : cases) {
        auto table = ArenaFixture::table_with(DOVREN, [&](CombatantDefinition& d) {
            if (!c.file.empty()) {
                d.passive_parameters.set_list("combo_multipliers", c.file);
            }
        });
        std::vector<double> dealt;
        for (size_t hits = 0; hits < c.expected.size(); ++hits) {
            // A new match for each punch, so what an earlier hit did to the victim cannot colour
            // the next number.
            ArenaMatchProbe match = started(DOVREN, MORRAK, table);
            match.fighters[0].punch_hits = static_cast<int>(hits);
            dealt.push_back(plain_hit(match, "body"));
        }
        for (size_t hits = 0; hits < c.expected.size(); ++hits) {
            // Both expected rows begin with 1.0, so dividing by the first punch cancels strength
            // and defence and leaves the bare multiplier.
            EXPECT_NEAR(dealt[hits] / dealt[0], c.expected[hits], 1e-9) << "punch " << hits;
        }
    }
    // Nobody else's punches climb a chain.
    ArenaMatchProbe other = started(RENNOA, MORRAK);
    const double first = plain_hit(other, "body");
    // Two landed punches would bring the 1.6 for the fighter with the chain.
    other.fighters[0].punch_hits = 2;
    EXPECT_DOUBLE_EQ(plain_hit(other, "body"), first);
}

// The chance depends on both the fighter and the length of its chain: after three hits one fighter
// has 60 and another 40, while the ratio fighter has none at two hits and 60 at four.
TEST(ArenaDamageRulesTest, BlackFlashChancesByFighter) {
    struct Row {
        int fighter;
        int hits;
        double chance;
    };
    const Row rows[] = {
        {KADREL, 3, 0.0}, {RENNOA, 5, 0.0},  {DOVREN, 1, 40.0}, {DOVREN, 2, 70.0},
        {VEYL, 3, 60.0},  {MORRAK, 3, 40.0}, {HOLVARD, 2, 0.0}, {HOLVARD, 4, 60.0},
    };
    for (const Row& row : rows) {
        // Each row is tried from both seats against the same opponent, since the answer must
        // follow the fighter and not the side.
        for (const int side : {0, 1}) {
            ArenaMatchProbe match =
                started(side == 0 ? row.fighter : ILVANE, side == 1 ? row.fighter : ILVANE);
            EXPECT_DOUBLE_EQ(match.black_flash_chance(side, row.hits), row.chance)
                << row.fighter << " after " << row.hits << " on side " << side;
        }
    }
}

// Two separate privileges are checked, because they do not always go together: the adaptive
// fighter dashes for nothing but still pays to guard.
TEST(ArenaDamageRulesTest, FreeDashesGuardsAndPricesAcrossTheRoster) {
    struct Row {
        int fighter;
        // Runs after the match has started, for rows that depend on a passing state. The slot
        // machine stands in the table twice to show that its jackpot alone turns both answers.
        std::function<void(ArenaMatch&)> set_up;
        bool free_dash;
        bool guard_costs;
    };
    const auto nothing = [](ArenaMatch&) {};
    const auto jackpot = [](ArenaMatch& m) { m.jaxtel()->jackpot[0] = 4.0; };
    const Row rows[] = {
        {RENNOA, nothing, true, false}, {KADREL, nothing, true, false}, {QUORVATH, nothing, true, true},
        {JAXTEL, jackpot, true, false}, {JAXTEL, nothing, false, true}, {DOVREN, nothing, false, true},
        {VEYL, nothing, false, true},   {LIOREN, nothing, false, true},
    };
    for (const Row& row : rows) {
        ArenaMatchProbe match = started(row.fighter, MORRAK);
        row.set_up(match);
        EXPECT_EQ(match.dash_cost(0) == 0.0, row.free_dash) << row.fighter;
        // The general price lookup and the dash's own must agree, or a caller would see a
        // different price depending on which one it asks.
        EXPECT_DOUBLE_EQ(match.cost(0, "dash"), match.dash_cost(0));
        EXPECT_EQ(match.guard_uses_energy(0), row.guard_costs) << row.fighter;
    }
    // In jackpot nothing costs anything, the simple domain included.
    ArenaMatchProbe slot = started(JAXTEL, MORRAK);
    // Both prices are first shown to be above zero, so the zeros after the jackpot is set come
    // from the jackpot.
    EXPECT_GT(slot.skill_cost(0, "jaxtel_ball"), 0.0);
    EXPECT_GT(slot.simple_domain_cost(0), 0.0);
    slot.jaxtel()->jackpot[0] = 4.0;
    EXPECT_DOUBLE_EQ(slot.skill_cost(0, "jaxtel_ball"), 0.0);
    EXPECT_DOUBLE_EQ(slot.simple_domain_cost(0, true), 0.0);

    // The reverse techniques cost what the fighter's reverse-technique factor says.
    ArenaMatchProbe companion = started(LIOREN, VEYL);
    // Read before the factors change, so the products below hold only because the factor starts at
    // 1.
    const double reverse = companion.skill_cost(0, "lioren_reverse");
    const double heal = companion.skill_cost(1, "heal");
    companion.fighters[0].rct_cost_multiplier = 0.5;
    companion.fighters[1].rct_cost_multiplier = 2.0;
    EXPECT_DOUBLE_EQ(companion.skill_cost(0, "lioren_reverse"), reverse * 0.5);
    EXPECT_DOUBLE_EQ(companion.skill_cost(1, "heal"), heal * 2.0);
    // The call is no reverse technique, so it keeps its plain price although its caster's factor
    // has been halved.
    EXPECT_DOUBLE_EQ(companion.skill_cost(0, "sevra_call"), ArenaFixture::cost_of(0));
}

TEST(ArenaDamageRulesTest, PunchStrengthReachAndSoundFollowTheFightersState) {
    auto chains = [](int index, std::vector<double> stages) {
        return ArenaFixture::table_with(index, [stages](CombatantDefinition& d) {
            ArenaFixture::technique(d, "punch").combo_multipliers = stages;
        });
    };
    // The ratio and companion fighters' chains wrap round; the slot machine's stays on its stage.
    ArenaMatchProbe ratio = started(HOLVARD, MORRAK, chains(HOLVARD, {1.0, 1.5}));
    // This strength is also the yardstick for the companion, slot machine and prequel fighters
    // further down. It works because the fixture gives them all the same basic punch; changing one
    // fighter's punch there would break these checks.
    const double base = ratio.basic_attack_power(0);
    // Place 3 in a list of two wraps to place 1, which holds 1.5.
    ratio.expansion()->current_combo[0] = 3;
    EXPECT_DOUBLE_EQ(ratio.basic_attack_power(0), base * 1.5);
    ArenaMatchProbe companion = started(LIOREN, MORRAK, chains(LIOREN, {1.0, 1.1, 1.4}));
    companion.expansion()->current_combo[0] = 2;
    EXPECT_DOUBLE_EQ(companion.basic_attack_power(0), base * 1.4);
    ArenaMatchProbe slot = started(JAXTEL, MORRAK, chains(JAXTEL, {1.0, 1.1, 1.45}));
    slot.jaxtel()->current_combo[0] = 2;
    EXPECT_DOUBLE_EQ(slot.basic_attack_power(0), base * 1.45);
    // Wrapping would turn 5 into place 2 of the three and give 1.45 again, so the plain strength
    // tells the two rules apart.
    slot.jaxtel()->current_combo[0] = 5;
    EXPECT_DOUBLE_EQ(slot.basic_attack_power(0), base) << "a stage the list lacks changes nothing";

    // The prequel companion fighter without its guardian strikes at its own strength.
    auto prequel = ArenaFixture::table_with(
        PREQUEL, [](CombatantDefinition& d) { d.passive_parameters.set_number("follow_attack", 45.0); });
    ArenaMatchProbe alone = started(PREQUEL, MORRAK, prequel);
    // A follow_attack of 45 against 60 leaves three quarters of the strength.
    EXPECT_DOUBLE_EQ(alone.basic_attack_power(0), base * 45.0 / 60.0);
    // Any guardian health above zero stands for the guardian being there; nothing else changes
    // between the two checks.
    alone.specialists()->prequel.hp[0] = 500.0;
    EXPECT_DOUBLE_EQ(alone.basic_attack_power(0), base) << "its guardian beside it";

    // The weapon fighter's reach is its weapon's.
    auto reaches = ArenaFixture::table_with(RENNOA, [](CombatantDefinition& d) {
        d.passive_parameters.set_number("cloud_range", 340.0);
        d.passive_parameters.set_number("polearm_range", 320.0);
        d.passive_parameters.set_number("dagger_range", 210.0);
    });
    ArenaMatchProbe weapon = started(RENNOA, MORRAK, reaches);
    // A reference, so the changes to the held weapon below act on the match itself.
    ArenaAdepts& held = *weapon.specialists();
    EXPECT_DOUBLE_EQ(weapon.basic_attack_range(0), 225.0);
    held.rennoa_weapon[0] = 1;
    EXPECT_DOUBLE_EQ(weapon.basic_attack_range(0), 320.0);
    held.rennoa_weapon[0] = 2;
    EXPECT_DOUBLE_EQ(weapon.basic_attack_range(0), 210.0);
    // The dagger is still selected here, so reading 340 and not 210 shows that the cloud goes
    // before the selected weapon.
    held.cloud[0] = 1.0;
    EXPECT_DOUBLE_EQ(weapon.basic_attack_range(0), 340.0);
    EXPECT_EQ(weapon.basic_hit_sound(0), "slash") << "a weapon in hand slashes";
    // Both have to be reset for bare hands, since either the selected weapon or the cloud alone
    // would count as armed.
    held.rennoa_weapon[0] = 0;
    held.cloud[0] = 0.0;
    EXPECT_EQ(weapon.basic_hit_sound(0), "user_punch") << "bare hands punch";
    // The opponent has no weapon rule, so its sound is the one its punch definition names.
    EXPECT_EQ(weapon.basic_hit_sound(1), ArenaFixture::definition(MORRAK).get_technique("punch")->hit_sound);
}

// The victims stand still before the hit, so the length of their velocity afterwards is the push
// they received. Each hit must also do damage, so that a push of zero cannot come from a hit that
// failed.
TEST(ArenaDamageRulesTest, PushesFollowTheSlotMachinesChainAndRushAndThePolearm) {
    auto push = ArenaFixture::table_with(
        JAXTEL, [](CombatantDefinition& d) { d.passive_parameters.set_number("third_push", 420.0); });
    ArenaMatchProbe slot = started(JAXTEL, DOVREN, push);
    // Stages count from 0, so 2 is the third blow. The hit asks for a push of 100 and the
    // fighter's own 420 takes its place.
    slot.jaxtel()->current_combo[0] = 2;
    ASSERT_GT(slot.damage(0, "body", 200.0, 100.0), 0.0);
    EXPECT_NEAR(slot.fighters[1].velocity.length(), 420.0, 1e-9) << "the chain's third blow pushes harder";

    ArenaMatchProbe rushing = started(DOVREN, JAXTEL);
    // A default rush is enough: the rule asks whether a rush is under way, not how far it has
    // come.
    rushing.jaxtel()->rush[1] = JaxtelRush{};
    ASSERT_GT(rushing.damage(0, "body", 200.0, 300.0), 0.0);
    EXPECT_DOUBLE_EQ(rushing.fighters[1].velocity.length(), 0.0) << "nothing pushes a rushing slot machine";

    ArenaMatchProbe polearm = started(RENNOA, DOVREN);
    polearm.specialists()->rennoa_weapon[0] = 1;
    ASSERT_GT(polearm.damage(0, "body", 200.0, 100.0), 0.0);
    // The polearm turns the requested push of 100 into 180.
    EXPECT_NEAR(polearm.fighters[1].velocity.length(), 180.0, 1e-9);
}

// Each stage gets its own match, so exactly one blow effect is expected and the hitstop belongs to
// that blow. The effect sits on the victim and points back to the attacker.
TEST(ArenaDamageRulesTest, TheRatioFightersHeavyThirdBlowShowsAndHolds) {
    for (const int stage : {0, 1, 2}) {
        ArenaMatchProbe match = started(HOLVARD, DOVREN);
        match.expansion()->current_combo[0] = stage;
        ASSERT_GT(plain_hit(match, "body"), 0.0);
        const std::vector<DuelEffect> blow = match.effects_of("holvard_hit");
        ASSERT_EQ(blow.size(), 1u);
        EXPECT_EQ(blow[0].stage, stage);
        EXPECT_EQ(blow[0].pos, match.fighters[1].pos);
        EXPECT_EQ(blow[0].to, match.fighters[0].pos);
        EXPECT_DOUBLE_EQ(blow[0].radius, 120.0);
        // Comparing the two answers tests both directions: the third blow must hold for at least
        // 0.06 s, and the first two must stay below that.
        EXPECT_EQ(match.hitstop >= 0.06, stage == 2) << stage;
    }
    ArenaMatchProbe technique = started(HOLVARD, DOVREN);
    ASSERT_GT(plain_hit(technique, "ratio"), 0.0);
    EXPECT_TRUE(technique.effects_of("holvard_hit").empty()) << "its techniques are no blows";
}

TEST(ArenaDamageRulesTest, MultipliersOnTheWayIn) {
    auto jackpot_attack = ArenaFixture::table_with(
        JAXTEL, [](CombatantDefinition& d) { d.passive_parameters.set_number("jackpot_attack", 1.5); });
    ArenaMatchProbe slot = started(JAXTEL, DOVREN, jackpot_attack);
    // The same match is hit before and after the state is set, so the ratio of the two hits is the
    // multiplier by itself.
    const double plain = plain_hit(slot, "jaxtel_ball");
    slot.jaxtel()->jackpot[0] = 3.0;
    EXPECT_NEAR(plain_hit(slot, "jaxtel_ball"), plain * 1.5, 1e-9);

    ArenaMatchProbe shadows = started(DOVREN, ILVANE);
    const double before = plain_hit(shadows, "lunge");
    shadows.shadows()->vulnerable[1] = 2.0;
    // The vulnerability is a share on top of the hit, so 0.3 makes it 1.3 times as strong while
    // the first value is above zero.
    shadows.shadows()->vulnerability[1] = 0.3;
    EXPECT_NEAR(plain_hit(shadows, "lunge"), before * 1.3, 1e-9);

    // The adaptive fighter adapts to what hurts it, and says so when it turns.
    ArenaMatchProbe adaptive = started(DOVREN, QUORVATH);
    const double first = plain_hit(adaptive, "lunge");
    int turns = 0;
    double last = first;
    for (int hit = 0; hit < 12; ++hit) {
        // The clock is moved by hand with no tick, so five seconds lie between hits while nothing
        // else in the match runs.
        adaptive.elapsed += 5.0;
        last = plain_hit(adaptive, "lunge");
        // The effects are counted over the whole run, so this holds the turns so far and not those
        // of the last hit.
        turns = static_cast<int>(adaptive.effects_of("adaptation_turn").size());
    }
    EXPECT_GT(turns, 0);
    EXPECT_LT(last, first);
    EXPECT_GT(adaptive.states[1].adaptation_state.turns(), 0);
    // Its own kind adapts to nothing in a mirror.
    ArenaMatchProbe mirror = started(QUORVATH, QUORVATH);
    // The mirror goes through the same twelve hits with the same pauses, and each must equal the
    // first exactly; a single layer learned would lower it.
    const double mirrored = plain_hit(mirror, "sweep");
    for (int hit = 0; hit < 12; ++hit) {
        mirror.elapsed += 5.0;
        EXPECT_DOUBLE_EQ(plain_hit(mirror, "sweep"), mirrored);
    }
}

// A hit of a kind that has no category caption is named on the adaptation
// line as the battle record names it, so the line never shows a bare id
// unless nothing names the kind at all.
TEST(ArenaDamageRulesTest, TheAdaptationLineNamesAnUncaptionedKindAsTheRecordDoes) {
    // The four rows go through the ways a name is found: two kinds with a name of their own, one
    // that borrows the caption of the technique behind it, and one that nothing names and that is
    // shown as it is.
    struct Case {
        int attacker;
        const char* kind;
        std::string shown;
    };
    for (const Case& c :
         {Case{KADREL, "kadrel_soul", "斩灵刃·灵魂伤害"}, Case{BRUML, "bruml_internal", "激荡掌·内部伤害"},
          Case{HOLVARD, "shard", ArenaFixture::caption_of("collapse")},
          Case{DOVREN, "unheard_of", "unheard_of"}}) {
        SCOPED_TRACE(c.kind);
        ArenaMatchProbe match = started(c.attacker, QUORVATH);
        plain_hit(match, c.kind);
        const auto turns = match.effects_of("adaptation_turn");
        // The first hit of a kind already brings one turn. Its line gives the name, then the first
        // layer and its 20% reduction.
        ASSERT_EQ(turns.size(), 1u);
        EXPECT_EQ(turns.front().text, c.shown + " 1层 · 减伤20%");
    }
}

// The companion fighter's companion and domain deal hits of kinds that are
// none of its techniques; the adaptive fighter learns each as the technique
// that brought it, so it reads that technique's category and caption.
TEST(ArenaDamageRulesTest, TheAdaptiveFighterLearnsACompanionsHitsAsTheTechniqueThatMadeThem) {
    // The two techniques get categories that differ from their own keys, so a hit filed under the
    // wrong name shows up at once. Both companion hits should land under the call's fire, the
    // domain's hits under blue.
    auto marked = ArenaFixture::table_with(LIOREN, [](CombatantDefinition& d) {
        ArenaFixture::technique(d, "sevra_call").adaptation_category = "fire";
        ArenaFixture::technique(d, "domain").adaptation_category = "blue";
    });
    struct Case {
        const char* kind;
        const char* category;
        const char* caption;
    };
    for (const Case& c : {Case{"sevra_strike", "fire", "火焰"}, Case{"sevra_followup", "fire", "火焰"},
                          Case{"lioren_domain", "blue", "苍"}}) {
        SCOPED_TRACE(c.kind);
        ArenaMatchProbe match = started(LIOREN, QUORVATH, marked);
        plain_hit(match, c.kind);
        const QuorvathAdaptation& learned = match.states[1].adaptation_state;
        EXPECT_EQ(learned.layers_of(c.category), 1);
        // Nothing may be stored under the raw kind as well, or one hit would count in two places.
        EXPECT_EQ(learned.layers_of(c.kind), 0);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the caption.
        EXPECT_EQ(learned.summary().rfind(c.caption, 0), 0u) << learned.summary();
    }
    // Another fighter's kind of the same name is its own category still.
    ArenaMatchProbe other = started(DOVREN, QUORVATH, marked);
    plain_hit(other, "sevra_strike");
    EXPECT_EQ(other.states[1].adaptation_state.layers_of("sevra_strike"), 1);

    // With the shipped numbers everything the companion fighter deals is
    // learned under a captioned category: the line never shows a bare id.
    const auto shipped = std::make_shared<const ArenaMatch::Definitions>(ArenaMatch::shipped_definitions());
    for (const char* kind : {"punch", "black_flash", "sevra_strike", "sevra_followup", "sevra_beam",
                             "lioren_slash", "lioren_domain"}) {
        ArenaMatchProbe match = started(LIOREN, QUORVATH, shipped);
        plain_hit(match, kind);
        const std::string line = match.states[1].adaptation_state.summary();
        // Captions hold no lowercase Latin letters or underscores, while the ids used here do, so
        // finding one of them means an id slipped through.
        EXPECT_EQ(line.find_first_of("abcdefghijklmnopqrstuvwxyz_"), std::string::npos)
            << kind << ": " << line;
    }
}

TEST(ArenaDamageRulesTest, AShikigamiDomainHoldsAnotherBackWithoutAClashButTheCompanionsClashes) {
    for (const int opener : {MORRAK, JAXTEL, LIOREN}) {
        ArenaMatchProbe match = started(ILVANE, opener);
        // The shikigami domain takes the normal way, through its cast and the ticks it needs, and
        // has to be open before the rival's is. The rival's is opened directly, so that its own
        // cast time does not eat into the first one.
        ASSERT_TRUE(match.cast(0, "domain"));
        match.tick_until([&] { return match.fighters[0].domain > 0.0; }, FRAME, 2.0);
        ASSERT_GT(match.fighters[0].domain, 0.0);
        EXPECT_EQ(match.fighters[0].domain_kind, "shadow");
        EXPECT_TRUE(match.incomplete_domain(0));
        match._open_domain(1);
        EXPECT_EQ(match.clash.has_value(), opener == LIOREN) << opener;
        if (opener == LIOREN) {
            // The checks below describe a domain that is held back, and a clash is settled in
            // another way.
            continue;
        }
        EXPECT_TRUE(match.domain_suppressed(1));
        EXPECT_FALSE(match.domain_sure_hit_active(1));
        // The shikigami domain drains twice as fast against the complete one.
        const double shadow = match.fighters[0].domain;
        match._step(0.1);
        // A step of 0.1 s takes 0.2 off the shikigami domain.
        EXPECT_NEAR(match.fighters[0].domain, shadow - 0.2, 1e-9) << opener;
    }
    // No rival domain is open here, so unlike in the loop above the missing sure hit cannot come
    // from being held back.
    ArenaMatchProbe slot = started(JAXTEL, DOVREN);
    slot._open_domain(0);
    EXPECT_GT(slot.fighters[0].domain, 0.0);
    EXPECT_FALSE(slot.domain_sure_hit_active(0)) << "the slot machine's domain is a game, not a sure hit";
}

TEST(ArenaDamageRulesTest, TheWorldSlashUnlocksAfterTwentyFiveSecondsOfFighting) {
    ArenaMatchProbe match = started(MORRAK, DOVREN);
    EXPECT_DOUBLE_EQ(*match.world_unlock_remaining(), 25.0);
    EXPECT_FALSE(match.world_unlocked(0));
    // The hitstop outlasts the half second ticked below, so none of that time may count toward the
    // unlock.
    match.hitstop = 1.0;
    match.tick(0.5);
    EXPECT_DOUBLE_EQ(*match.world_unlock_remaining(), 25.0) << "hitstop holds the clock";
    match.hitstop = 0.0;
    match.tick_until([&] { return match.fighters[0].world_learned; }, ArenaMatchProbe::STEP, 30.0);
    // The unlock is noticed on a whole step, so the clock may be up to one step past 25.
    EXPECT_NEAR(match.elapsed, 25.0, ArenaMatchProbe::STEP + 1e-9);
    EXPECT_TRUE(match.world_unlocked(0));
    EXPECT_FALSE(match.world_unlocked(1)) << "only the second fixed fighter learns it";
    const std::vector<DuelEffect> learned = match.effects_of("world_learned");
    ASSERT_EQ(learned.size(), 1u);
    EXPECT_EQ(learned[0].text, "空间斩 · 已领悟");
    EXPECT_DOUBLE_EQ(learned[0].life, 1.5);
    EXPECT_DOUBLE_EQ(learned[0].radius, 260.0);
    EXPECT_EQ(learned[0].owner, 0);
    // A second past the unlock the remaining time has to rest at zero and not go negative.
    match.tick(1.0);
    EXPECT_DOUBLE_EQ(*match.world_unlock_remaining(), 0.0);
    // The effect lives 1.5 s and one second has passed, so the first is still listed; a second
    // unlock would raise the count to two.
    EXPECT_EQ(match.effects_of("world_learned").size(), 1u) << "learned once";
}

TEST(ArenaDamageRulesTest, TheLastStandStillFiresOnceInTheArena) {
    ArenaMatchProbe match = started(DOVREN, ILVANE);
    for (DuelFighter& f : match.fighters) {
        // Low health and empty energy together bring on the last stand, and both fighters are put
        // there to show that each has its own.
        f.health.current_hp = 900.0;
        f.energy = 0.0;
    }
    match.tick(ArenaMatchProbe::STEP);
    const std::vector<DuelEffect> heal = match.effects_of("heal");
    ASSERT_EQ(heal.size(), 2u) << "one at each fighter";
    for (const DuelEffect& e : heal) {
        EXPECT_EQ(e.text, "最后一搏 · 咒力恢复");
    }
    for (DuelFighter& f : match.fighters) {
        EXPECT_GE(f.energy, 100.0);
        // Emptied again with health still low, so the conditions for the last stand hold a second
        // time.
        f.energy = 0.0;
    }
    match.tick(0.5);
    for (const DuelFighter& f : match.fighters) {
        // Some energy may come back by itself in half a second, so the check is for less than the
        // 100 the last stand gives, not for zero.
        EXPECT_LT(f.energy, 100.0) << "once per match";
    }
}

TEST(ArenaDamageRulesTest, RegenerationBarrierAndSlowExceptions) {
    ArenaMatchProbe cores = started(BRUML, MORRAK);
    EXPECT_TRUE(cores.energy_regen_allowed(0));
    // Form 0 is the one it starts in; another form is enough to stop the gathering.
    cores.specialists()->form[0] = 1;
    EXPECT_FALSE(cores.energy_regen_allowed(0)) << "its other cores gather no energy";

    auto barrier = ArenaFixture::table_with(
        VEYL, [](CombatantDefinition& d) { d = DuelV2MatchProbe::veyl_with_barrier(); });
    ArenaMatchProbe veyl = started(KADREL, VEYL, barrier);
    // The barrier is shown to be up first, so its absence after the next line is the work of the
    // suppression.
    EXPECT_TRUE(veyl.infinity_active(1));
    veyl.specialists()->suppressed[1] = 2.0;
    EXPECT_FALSE(veyl.infinity_active(1)) << "its techniques are nullified, its barrier with them";

    EXPECT_TRUE(veyl.bypass_infinity_motion(0)) << "the nullifying blade walks through";
    // Weapon 1 is drawn as well, so it is the nullifying blade that matters here and not merely
    // holding a weapon.
    veyl.specialists()->weapon[0] = 1;
    EXPECT_FALSE(veyl.bypass_infinity_motion(0));
    ArenaMatchProbe adaptive = started(QUORVATH, VEYL);
    EXPECT_TRUE(adaptive.bypass_infinity_motion(0));
    // The exception belongs to the one who moves: the adaptive fighter has it on side 0, its
    // opponent on side 1 does not.
    EXPECT_FALSE(adaptive.bypass_infinity_motion(1));
}

// A slot-machine module that answers every hit its fighter lands with another.
class Echoing : public Jaxtel {
  public:
    // Needed because a clone made by the base class would be a plain slot-machine module, and the
    // echo would be lost when the list is copied. The copy shares the counter below.
    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<Echoing>(*this); }
    // Every hit it deals leads back into this hook, so it would go on without end if the match did
    // not limit the depth. The base class's own reaction is left out to keep the count to echoes.
    void on_damage(DuelV2Match& match, int attacker, std::string_view kind, double dealt) override {
        ++*calls;
        match.damage(attacker, std::string(kind), dealt);
    }
    // Held through a shared pointer, so the clones a match works with and the test count into the
    // same number.
    std::shared_ptr<int> calls = std::make_shared<int>(0);
};

TEST(ArenaDamageRulesTest, HitsThatAnswerHitsStopAtAFixedDepthAndNeverAfterTheEnd) {
    ArenaMatchProbe match = started(DOVREN, MORRAK);
    auto echo = std::make_unique<Echoing>();
    // Taken before the module is moved into the list, after which echo no longer points to
    // anything.
    const std::shared_ptr<int> calls = echo->calls;
    FighterModuleList list;
    // The opponent's own module is carried over, since assigning the list replaces all the modules
    // the match had.
    list.add(match.modules.of(FighterFamily::morrak)->clone());
    list.add(std::move(echo));
    match.modules = list;
    ASSERT_GT(match.damage(0, "body", 100.0), 0.0);
    // One call comes from the hit itself and the rest from its echoes, so the count reaches the
    // limit exactly. The hits are small enough that the match does not end first.
    EXPECT_EQ(*calls, ArenaMatch::MAX_DAMAGE_DEPTH);
    // From here on a hit must deal nothing and must not reach the hook either, which the count set
    // back to zero makes visible.
    match.knock_out(1);
    *calls = 0;
    EXPECT_DOUBLE_EQ(match.damage(0, "body", 100.0), 0.0);
    EXPECT_EQ(*calls, 0);
}

}  // namespace

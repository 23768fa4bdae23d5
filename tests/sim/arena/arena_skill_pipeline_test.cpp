/*
 * Drives arena matches through ArenaMatchProbe to pin down what a skill key means at each stage:
 * its button, its cost, its cooldown key, whether it may be cast, and what its release does.
 * Fighters are chosen by roster index, and many tests write a module's state for a side directly
 * (a jackpot, a core, a companion) instead of playing up to it, then ask the match how the key now
 * resolves. Expected costs, cooldowns and captions come from ArenaFixture, so they follow the
 * fixture and not the shipped balance. State arrays are indexed by side, and a match has to be
 * picked and started before its casts are tested.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "fighters/adepts/ArenaAdepts.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/shikigami/ShikigamiModule.h"
#include "fighters/slot_machine/Jaxtel.h"
#include "sim/arena/RecordingModules.h"
#include "support/ArenaMatchProbe.h"

namespace {

// Step for the tests that must see a wind-up end frame by frame; tests about clocks pass one
// larger step instead.
constexpr double FRAME = 1.0 / 60.0;

// A started match of the fixture fighter `index` on side 0 against the
// second fixed fighter's stand-in, with no AI.
ArenaMatchProbe started(int index, int opponent = 1) {
    // The AI is switched off before start, so the opponent makes no AI decisions that could
    // disturb the energy, ids and effects the tests compare.
    ArenaMatchProbe match;
    match.pick(index, opponent);
    match.ai_enabled = false;
    match.start();
    return match;
}

// The fixture cost of a fighter's key.
double fixture_cost(int index, std::string_view key) {
    // A cost depends on the key's position in the fighter's key list, so the key must be in that
    // list. For fighter 5, "nail" is at position 0 and costs cost_of(0).
    const std::vector<std::string_view> keys = ArenaFixture::keys(index);
    const auto at = std::find(keys.begin(), keys.end(), key);
    return ArenaFixture::cost_of(static_cast<size_t>(at - keys.begin()));
}

TEST(ArenaSkillPipelineTest, ButtonsOfEveryRosterFighter) {
    using B = std::vector<ArenaButton>;
    // Expects whatever caption the fixture gives the key, for buttons the arena does not rename.
    const auto n = [](std::string_view key) {
        return ArenaButton{std::string(key), ArenaFixture::caption_of(key)};
    };
    // Expects a literal caption, for buttons whose text differs from the fixture's or is worth
    // fixing exactly.
    const auto f = [](std::string_view key, const char* caption) {
        return ArenaButton{std::string(key), caption};
    };
    // Rows are in roster order and each row is in button order, since the vectors are compared
    // element by element. Other tests rely on that order when they read buttons(0)[2]. A new
    // roster fighter needs a row here, because the loop below indexes this array up to
    // FighterRoster::COUNT.
    const B expected[] = {
        {f("punch", "punch"), f("blue", "苍"), f("red", "赫"), f("purple_instant", "瞬发茈"),
         f("purple_chant", "咏唱茈"), f("super", "无限制茈"), f("domain", "领域"), f("heal", "反转"),
         f("repair", "修复")},
        {f("punch", "punch"), f("dismantle", "解"), f("cleave", "捌"), f("super", "火矢"),
         f("domain", "领域"), f("heal", "反转"), f("amplification", "展延"), f("world", "空间斩"),
         f("repair", "修复")},
        {f("sweep", "横扫"), f("rush", "突进"), f("stomp", "震地"), f("model", "适应斩击")},
        {f("lunge", "突进拳"), f("divergent", "错震击"), f("dovren_step", "瞬步"), f("crushing", "蓄力重拳"),
         n("punch")},
        {f("dog", "追击式神"), f("toad", "控制式神"), f("rabbits", "战术式神"), n("punch"),
         f("domain", "领域／仪式")},
        {n("nail"), n("resonance"), n("hairpin"), n("hairpin_chain"), n("punch")},
        {n("ratio"), n("precision"), n("collapse"), n("overtime"), n("punch")},
        {n("convergence"), n("piercing"), n("supernova"), n("flow"), n("punch")},
        {n("boogie"), n("feint"), n("stone"), n("cheer"), n("punch")},
        {n("rennoa_sweep"), n("rennoa_vault"), n("rennoa_counter"), n("rennoa_focus"), n("punch")},
        {n("kadrel_weapon"), n("kadrel_ambush"), n("kadrel_break"), n("kadrel_chain"), n("punch")},
        {n("speech_stop"), n("speech_blast"), n("speech_crush"), n("throat_medicine"), n("punch")},
        {n("bruml_form"), n("bruml_brace"), n("bruml_charge"), n("bruml_roar"), n("punch")},
        {n("sevra_call"), n("lioren_slash"), n("lioren_reverse"), n("domain"), n("punch")},
        {f("jaxtel_doors", "闭门！"), f("jaxtel_ball", "咒力弹球"), n("jaxtel_rush"), f("domain", "赌命轮台"),
         f("punch", "粗粝连打")},
        // Its third button is the speech it copied (the first by default), under the copy's caption.
        {n("prequel_follow"), n("prequel_guard"), f("speech_stop", "复制·名·speech_stop"), n("prequel_love"),
         n("punch")},
    };
    for (int index = 0; index < FighterRoster::COUNT; ++index) {
        for (const int side : {0, 1}) {
            ArenaMatchProbe match;
            // The opponent is fighter 0 when the tested one is on side 0, and fighter 1 when it is
            // on side 1. The match is not started: the buttons are already settled by the pick.
            match.pick(side == 0 ? index : 1, side == 1 ? index : 0);
            EXPECT_EQ(match.buttons(side), expected[index])
                << "roster fighter " << index << " on side " << side;
        }
    }
}

TEST(ArenaSkillPipelineTest, CooldownKeysAcrossTheRoster) {
    // set_up changes the started match before the key is resolved; expected is the name under
    // which the cooldown is stored.
    struct Row {
        int fighter;
        std::string_view key;
        std::function<void(ArenaMatch&)> set_up;
        std::string_view expected;
    };
    const auto nothing = [](ArenaMatch&) {};
    const auto jackpot = [](ArenaMatch& m) { m.jaxtel()->jackpot[0] = 5.0; };
    // A companion with some health on side 0 is enough to turn the call into its beam.
    const auto companion_out = [](ArenaMatch& m) {
        CompanionUnit unit;
        unit.hp = 1.0;
        m.specialists()->sevras[0] = unit;
    };
    // Returns a set-up that puts side 0 in the given core.
    const auto form = [](int core) { return [core](ArenaMatch& m) { m.specialists()->form[0] = core; }; };
    // Covers three kinds of rule: keys that keep their own name, two keys sharing one cooldown
    // (prequel_follow and prequel_guard both give prequel_switch), and keys whose name depends on
    // the module's state. The jackpot renames the rush but leaves the doors alone.
    const Row rows[] = {
        {0, "blue", nothing, "blue"},
        {1, "dismantle", nothing, "dismantle"},
        {2, "rush", nothing, "rush"},
        {5, "nail", nothing, "nail"},
        {15, "prequel_follow", nothing, "prequel_switch"},
        {15, "prequel_guard", nothing, "prequel_switch"},
        {15, "prequel_love", nothing, "prequel_love"},
        {14, "jaxtel_rush", nothing, "jaxtel_rush"},
        {14, "jaxtel_rush", jackpot, "jaxtel_jackpot_strike"},
        {14, "jaxtel_doors", jackpot, "jaxtel_doors"},
        {13, "sevra_call", nothing, "sevra_call"},
        {13, "sevra_call", companion_out, "sevra_beam"},
        {12, "bruml_charge", form(0), "bruml_charge_0"},
        {12, "bruml_charge", form(1), "bruml_charge_1"},
        {12, "bruml_charge", form(2), "bruml_charge_2"},
        {12, "bruml_roar", form(2), "bruml_roar"},
        // The rules pick fighters by id, not by key: nobody else's key is renamed.
        {5, "jaxtel_rush", jackpot, "jaxtel_rush"},
        {9, "bruml_charge", form(1), "bruml_charge"},
    };
    for (const Row& row : rows) {
        // A new match for each row keeps one row's state from reaching the next.
        ArenaMatchProbe match = started(row.fighter);
        row.set_up(match);
        EXPECT_EQ(match.cooldown_key(0, row.key), row.expected) << row.fighter << " " << row.key;
    }

    // Each core keeps its own charge cooldown.
    ArenaMatchProbe bruml = started(12);
    ASSERT_TRUE(bruml.available(0, "bruml_charge"));
    // The match starts in core 0, so this blocks the charge. Switching to core 1 makes the lookup
    // read bruml_charge_1, which has no entry, and the charge is available again while the first
    // cooldown still stands at 3.
    bruml.cooldowns[0]["bruml_charge_0"] = 3.0;
    EXPECT_FALSE(bruml.available(0, "bruml_charge"));
    bruml.specialists()->form[0] = 1;
    EXPECT_TRUE(bruml.available(0, "bruml_charge"));
}

TEST(ArenaSkillPipelineTest, CostsAcrossTheRoster) {
    const double dash = ArenaMatchProbe().settings().dash_energy_cost;
    // Starts at 2 to leave out the two fixed fighters; the first one's punch and discount are
    // checked separately further down.
    for (int index = 2; index < FighterRoster::COUNT; ++index) {
        ArenaMatchProbe match = started(index);
        for (const ArenaButton& button : match.buttons(0)) {
            if (index == 15 && button.key == "speech_stop") {
                // The copied key is not in fighter 15's own list, so its cost has to be looked up
                // in the list of fighter 11.
                EXPECT_DOUBLE_EQ(match.cost(0, button.key), fixture_cost(11, button.key))
                    << "the copied speech costs what the speech fighter pays";
                continue;
            }
            EXPECT_DOUBLE_EQ(match.cost(0, button.key), fixture_cost(index, button.key))
                << index << " " << button.key;
        }
        const bool free_dash = index == 2 || index == 9 || index == 10;
        EXPECT_DOUBLE_EQ(match.cost(0, "dash"), free_dash ? 0.0 : dash) << index;
    }

    struct Row {
        int fighter;
        std::string_view key;
        std::function<void(ArenaMatch&)> set_up;
        double expected;
    };
    const auto form = [](int core) { return [core](ArenaMatch& m) { m.specialists()->form[0] = core; }; };
    const auto jackpot = [](ArenaMatch& m) { m.jaxtel()->jackpot[0] = 5.0; };
    const auto pillar = [](ArenaMatch& m) { m.expansion()->pillars[0] = ExpansionPillar{}; };
    // Pairs each waived cost with a state or key that still pays: core 1 makes bruml_form free but
    // not bruml_brace, core 2 does the reverse, and a standing pillar frees collapse but not
    // ratio.
    const Row rows[] = {
        {14, "jaxtel_ball", jackpot, 0.0}, {14, "domain", jackpot, 0.0},
        {14, "punch", jackpot, 0.0},       {14, "dash", jackpot, 0.0},
        {12, "bruml_form", form(1), 0.0},  {12, "bruml_form", form(2), fixture_cost(12, "bruml_form")},
        {12, "bruml_brace", form(2), 0.0}, {12, "bruml_brace", form(1), fixture_cost(12, "bruml_brace")},
        {6, "collapse", pillar, 0.0},      {6, "ratio", pillar, fixture_cost(6, "ratio")},
    };
    for (const Row& row : rows) {
        ArenaMatchProbe match = started(row.fighter);
        row.set_up(match);
        EXPECT_DOUBLE_EQ(match.cost(0, row.key), row.expected) << row.fighter << " " << row.key;
    }

    // The first fixed fighter's punch costs its styled punch on top of its technique's.
    ArenaMatchProbe veyl = started(0);
    // The price depends on the style the next punch will have, so both sides of the comparison ask
    // for the same upcoming style.
    EXPECT_DOUBLE_EQ(veyl.cost(0, "punch"), veyl.punch_cost(veyl.next_punch_style(0), 0));
    // The discount is a multiplier on cost: 1 - 0.3 = 0.7, while a fighter without one gets 1.0.
    EXPECT_DOUBLE_EQ(veyl.discount(0), 0.7) << "its clearveil discount of 0.3";
    EXPECT_DOUBLE_EQ(veyl.discount(1), 1.0);

    // The adaptive fighter's free dash takes no energy.
    ArenaMatchProbe adaptive = started(2);
    const double before = adaptive.fighters[0].energy;
    // Asserted first, because a refused dash would leave the energy unchanged as well.
    ASSERT_TRUE(adaptive.dash(0, Vec2{1.0, 0.0}));
    EXPECT_DOUBLE_EQ(adaptive.fighters[0].energy, before);
}

TEST(ArenaSkillPipelineTest, AModuleCastPaysSetsItsCooldownAndWindUpAndReleasesThroughItsModule) {
    ArenaMatchProbe match = started(5);
    CallLog log;
    // Installed before the cast so that on_cast and release are both logged, in order, with the
    // module that received them.
    install_recorders(match, &log);
    DuelFighter& f = match.fighters[0];
    const double energy = f.energy;
    // Straight along +x from the caster, which makes the normalised cast direction exactly (1, 0).
    const Vec2 aim = f.pos + Vec2{300.0, 0.0};
    ASSERT_TRUE(match.cast(0, "nail", aim));
    EXPECT_DOUBLE_EQ(f.energy, energy - ArenaFixture::cost_of(0));
    EXPECT_DOUBLE_EQ(match.cooldowns[0]["nail"], ArenaFixture::cooldown_of(0));
    EXPECT_EQ(f.cast_kind, "nail");
    // event_serial is the last id handed out. The cast takes one id and its charge effect the
    // following one, so the cast's id is one behind.
    EXPECT_EQ(f.cast_id, match.event_serial - 1) << "the charge effect took the next id";
    EXPECT_DOUBLE_EQ(f.cast_left, 0.2);
    // The fighter stays busy for 0.3 s but the wind-up lasts 0.2 s, which leaves 0.1 s of recovery
    // after the release.
    EXPECT_DOUBLE_EQ(f.busy, 0.3);
    EXPECT_EQ(f.cast_target, aim);
    EXPECT_EQ(f.cast_direction, (Vec2{1.0, 0.0}));
    EXPECT_TRUE(f.line_locked);
    EXPECT_EQ(match.states[0].pose, "nail");
    const std::vector<DuelEffect> charge = match.effects_of("charge");
    ASSERT_EQ(charge.size(), 1u);
    EXPECT_EQ(charge[0].text, "nail");
    EXPECT_EQ(charge[0].to, aim);
    EXPECT_EQ(charge[0].target, aim) << "every arena effect carries its target";
    EXPECT_EQ(log, (CallLog{"expansion on_cast nail 0"}));
    EXPECT_FALSE(match.cast(0, "nail", aim)) << "busy and cooling down";

    log.clear();
    // The wind-up of 0.2 s takes about twelve frames; the 1.0 s limit keeps a cast that never
    // releases from looping forever.
    match.tick_until([&] { return f.cast_kind.empty(); }, FRAME, 1.0);
    // The recorders also log each module's tick, which would bury the one call that matters here.
    std::erase_if(log, [](const std::string& call) { return call.ends_with(" tick"); });
    EXPECT_EQ(log, (CallLog{"expansion release nail 0"})) << "its module releases it, and nothing else does";
    EXPECT_EQ(match.record.side(0).skills.at("nail").casts, 1);

    // The adaptive fighter's cooldown runs from the start of its cast.
    ArenaMatchProbe adaptive = started(2);
    ASSERT_TRUE(adaptive.cast(0, "sweep"));
    // sweep is this fighter's first key. Its cooldown is set to the fixture value plus 0.3 s,
    // where nail above received the plain fixture value.
    EXPECT_DOUBLE_EQ(adaptive.cooldowns[0]["sweep"], ArenaFixture::cooldown_of(0) + 0.3);
}

TEST(ArenaSkillPipelineTest, AStepWithoutMoveInputGoesAlongTheLastDirection) {
    // last is empty when the test should keep the direction a fresh match starts with; a zero
    // vector instead overwrites that direction with nothing usable.
    struct Case {
        Vec2 move;
        std::optional<Vec2> last;
        Vec2 expected;
    };
    const Case cases[] = {
        {Vec2{}, std::nullopt, Vec2{1.0, 0.0}},             // a fresh match looks along +x
        {Vec2{}, Vec2{0.0, -1.0}, Vec2{0.0, -1.0}},         // the side's last direction
        {Vec2{0.0, 0.5}, Vec2{0.0, -1.0}, Vec2{0.0, 1.0}},  // the move input, normalised
        {Vec2{}, Vec2{}, Vec2{1.0, 0.0}},                   // nothing at all: +x
    };
    for (const Case& c : cases) {
        ArenaMatchProbe match = started(3);
        DuelFighter& f = match.fighters[0];
        if (c.last) {
            match.states[0].direction = *c.last;
        }
        f.move = c.move;
        const Vec2 from = f.pos;
        // Aimed at the opponent on purpose: in the cases that expect a vertical step, following
        // the aim would give a different direction.
        ASSERT_TRUE(match.cast(0, "dovren_step", match.fighters[1].pos));
        EXPECT_EQ(f.cast_direction, c.expected);
        // With a move of (0, 0.5) the direction becomes (0, 1), so the target is 900 units along
        // +y from the start; a half-strength input does not shorten the step.
        EXPECT_EQ(f.cast_target, from + c.expected * 900.0) << "its full reach, whatever the aim";
    }
}

TEST(ArenaSkillPipelineTest, TheAdaptiveFighterNeverPunchesWhicheverWayItIsAsked) {
    ArenaMatchProbe match = started(2);
    DuelFighter& f = match.fighters[0];
    // Puts the opponent close by, so that a refusal comes from the fighter itself and not from
    // distance.
    match.fighters[1].pos = f.pos + Vec2{150.0, 0.0};
    const int id = f.cast_id;
    EXPECT_FALSE(match.available(0, "punch"));
    EXPECT_FALSE(match._cast_permitted(0, "punch"));
    EXPECT_FALSE(match.cast(0, "punch"));
    EXPECT_FALSE(match.punch_press(0));
    // A release after a refused press must not start the punch either.
    match.punch_release(0);
    EXPECT_FALSE(match.request_cast(0, "punch"));
    // Writes the buffer directly, past the checks that request_cast makes, so the next tick has to
    // refuse the punch by itself.
    f.buffer_cast("punch", std::nullopt);
    match.tick(FRAME);
    // An unchanged cast id shows that no cast began and ended unnoticed within the calls above.
    EXPECT_EQ(f.cast_id, id);
    EXPECT_TRUE(f.cast_kind.empty());
    EXPECT_TRUE(match.effects_of("punch_windup").empty());
    // Everyone else still punches.
    ArenaMatchProbe other = started(3);
    EXPECT_TRUE(other.cast(0, "punch"));
    EXPECT_EQ(other.fighters[0].cast_kind, "punch");
}

TEST(ArenaSkillPipelineTest, ARunningToggleStaysEnabledAndAPressStopsIt) {
    struct Row {
        // run puts the module into the running state on side 0 without a cast, and running reads
        // the same state back after the press.
        int fighter;
        std::string_view key;
        std::function<void(ArenaRosterExpansion&)> run;
        std::function<bool(const ArenaRosterExpansion&)> running;
    };
    const Row rows[] = {
        {7, "convergence", [](ArenaRosterExpansion& e) { e.converting[0] = true; },
         [](const ArenaRosterExpansion& e) { return e.converting[0]; }},
        {7, "flow", [](ArenaRosterExpansion& e) { e.flow[0] = 1.0; },
         [](const ArenaRosterExpansion& e) { return e.flow[0] > 0.0; }},
        {8, "boogie",
         [](ArenaRosterExpansion& e) {
             e.swap_pending[0] = true;
             e.swap_left[0] = 2.0;
         },
         [](const ArenaRosterExpansion& e) { return e.swap_pending[0]; }},
    };
    for (const Row& row : rows) {
        ArenaMatchProbe match = started(row.fighter);
        row.run(*match.expansion());
        DuelFighter& f = match.fighters[0];
        // Busy would normally refuse any cast. The last check in this loop confirms it: once the
        // toggle is off, the same key is unavailable while the fighter is still busy.
        f.busy = 1.0;
        const double energy = f.energy;
        // Each cast and effect takes an id from this counter, so an equal value afterwards means
        // neither was created.
        const int serial = match.event_serial;
        EXPECT_TRUE(match.available(0, row.key)) << row.key;
        EXPECT_TRUE(match.cast(0, std::string(row.key))) << row.key;
        EXPECT_FALSE(row.running(*match.expansion())) << row.key;
        EXPECT_DOUBLE_EQ(f.energy, energy) << "stopping costs nothing";
        EXPECT_EQ(match.event_serial, serial) << "and starts no cast";
        EXPECT_FALSE(match.available(0, row.key)) << "busy again once stopped";
    }
}

TEST(ArenaSkillPipelineTest, TheRitualOncePerMatchAndTheModelSlashAfterTheAdaptationClock) {
    ArenaMatchProbe shadows = started(4);
    ASSERT_TRUE(shadows.cast(0, "ritual"));
    EXPECT_TRUE(shadows.shadows()->ritual_used[0]);
    shadows.tick(1.0);
    // Clearing the cooldowns after letting the cast play out leaves the once-per-match flag as the
    // reason for the refusal.
    shadows.cooldowns[0].clear();
    EXPECT_FALSE(shadows.available(0, "ritual"));
    EXPECT_FALSE(shadows.cast(0, "ritual"));
    // reset clears the flag along with the rest of the match, and start is needed again before the
    // key can be available.
    shadows.reset();
    shadows.start();
    EXPECT_TRUE(shadows.available(0, "ritual"));
    // A shikigami key is the summoner's alone.
    ArenaMatchProbe other = started(5);
    // The check goes by who the fighter is: fighter 5 is refused another fighter's key before cost
    // or cooldown matter.
    EXPECT_FALSE(other._cast_permitted(0, "dog"));

    ArenaMatchProbe adaptive = started(2);
    adaptive.tick(2.0);
    EXPECT_DOUBLE_EQ(adaptive.states[0].adaptation, 0.0)
        << "no active barrier near it: the clock never starts";
    EXPECT_FALSE(adaptive.available(0, "model"));
    // Sets the clock to its first threshold by hand, which is enough to unlock the slash.
    adaptive.states[0].adaptation = adaptive.settings().adaptation_seconds[0];
    EXPECT_TRUE(adaptive.available(0, "model"));
}

TEST(ArenaSkillPipelineTest, TheJackpotRenamesTheRushAndEveryRemapFollowsIdentity) {
    ArenaMatchProbe match = started(14);
    EXPECT_EQ(match.buttons(0)[2].caption, ArenaFixture::caption_of("jaxtel_rush"));
    match.jaxtel()->jackpot[0] = 5.0;
    EXPECT_EQ(match.buttons(0)[2].caption, ArenaFixture::caption_of("jaxtel_jackpot_strike"));
    // The button keeps its key while the data behind it changes, so callers go on passing
    // "jaxtel_rush" and get the strike.
    EXPECT_EQ(match.skill_data(0, "jaxtel_rush")->id, "jaxtel_jackpot_strike");
    EXPECT_FALSE(match._cast_permitted(0, "domain")) << "no domain in jackpot";
    ASSERT_TRUE(match.cast(0, "jaxtel_rush"));
    // The cast notes that it was a strike, and the release is recorded from that note. The
    // cooldown is also stored under the strike's name, so the ordinary rush keeps a separate one.
    EXPECT_TRUE(match.jaxtel()->jackpot_strike_cast[0]);
    EXPECT_EQ(match.record_release_key(0, "jaxtel_rush"), "jaxtel_jackpot_strike");
    EXPECT_TRUE(match.cooldowns[0].contains("jaxtel_jackpot_strike"));
    match.jaxtel()->jackpot[0] = 0.0;
    EXPECT_EQ(match.buttons(0)[2].caption, ArenaFixture::caption_of("jaxtel_rush"));

    ArenaMatchProbe companion = started(13);
    EXPECT_EQ(companion.skill_data(0, "sevra_call")->id, "sevra_call");
    CompanionUnit unit;
    unit.hp = 1.0;
    companion.specialists()->sevras[0] = unit;
    EXPECT_EQ(companion.skill_data(0, "sevra_call")->id, "sevra_beam");
    // The companion's release is recorded from a flag kept for the cast as well; here it is set by
    // hand instead of casting the beam.
    companion.specialists()->lioren.full_cast[0] = true;
    EXPECT_EQ(companion.record_release_key(0, "sevra_call"), "sevra_beam");

    ArenaMatchProbe prequel = started(15);
    EXPECT_EQ(prequel.skill_data(0, "speech_stop")->display_name, "复制·名·speech_stop")
        << "the copy made at set-up";
    DuelTechniqueData copied;
    copied.id = "speech_blast";
    // Replaces the copy made at set-up. The button's key, the data lookup and the refusal of the
    // old key all follow from this one entry, which is why speech_stop stops resolving at once.
    prequel.specialists()->prequel.speech[0] = copied;
    EXPECT_EQ(prequel.skill_data(0, "speech_blast")->id, "speech_blast");
    EXPECT_EQ(prequel.skill_data(0, "speech_stop"), nullptr) << "only the key it copied";
    EXPECT_EQ(prequel.buttons(0)[2].key, "speech_blast");
    EXPECT_EQ(prequel.skill_data(1, "speech_blast"), nullptr) << "the other side has no copy";
}

TEST(ArenaSkillPipelineTest, ThePlayersPendingSwapSlowsTheFightWhileItsWindowRunsInRealTime) {
    CombatantDefinition garvo = ArenaFixture::definition(8);
    garvo.passive_parameters.set_number("swap_slow_scale", 0.25);
    // Copies the table before changing entry 8. The fixture's table is shared, so writing to it
    // directly would carry the slow scale into other tests.
    auto table = std::make_shared<ArenaMatch::Definitions>(*ArenaFixture::table());
    (*table)[8] = std::make_shared<const CombatantDefinition>(garvo);
    ArenaMatchProbe match(table);
    match.pick(8, 8);
    match.ai_enabled = false;
    match.start();
    match.expansion()->swap_pending[0] = true;
    match.expansion()->swap_left[0] = 2.0;
    match.tick(0.1);
    // A step of 0.1 s at scale 0.25 moves the match on by 0.025 s.
    EXPECT_NEAR(match.elapsed, 0.025, 1e-9);
    // The window loses the slowed 0.025 s in the module's steps and the rest in the tick.
    EXPECT_NEAR(match.expansion()->swap_left[0], 2.0 - 0.1, 1e-9);

    // A pending swap on the AI's side slows nothing.
    match.expansion()->swap_pending[0] = false;
    match.expansion()->swap_pending[1] = true;
    match.tick(0.1);
    // The second step runs at full speed: 0.025 + 0.1 = 0.125. Both sides are fighter 8, so the
    // pending swap on side 1 belongs to a fighter that can really have one.
    EXPECT_NEAR(match.elapsed, 0.125, 1e-9);
}

TEST(ArenaSkillPipelineTest, PunchReleasesShowEachFightersOwnSwing) {
    for (const int index : {6, 14}) {
        ArenaMatchProbe match = started(index);
        match.fighters[1].pos = match.fighters[0].pos + Vec2{150.0, 0.0};
        // Starts each combo past its first hit, at a different stage for each fighter, so a swing
        // that ignored the counter and reported stage 0 would fail.
        if (index == 6) {
            match.expansion()->combo[0] = 2;
        } else {
            match.jaxtel()->combo[0] = 1;
        }
        ASSERT_TRUE(match.cast(0, "punch"));
        // Runs the wind-up to its end, since the swing effect belongs to the release and not to
        // the press.
        match.tick_until([&] { return match.fighters[0].cast_kind.empty(); }, FRAME, 1.0);
        const std::vector<DuelEffect> swing = match.effects_of(index == 6 ? "holvard_swing" : "jaxtel_punch");
        ASSERT_EQ(swing.size(), 1u) << index;
        EXPECT_EQ(swing[0].stage, index == 6 ? 2 : 1);
        // For fighter 6 the generic punch effect must be absent; for fighter 14 it must be present
        // alongside its own swing.
        EXPECT_EQ(match.effects_of("punch").empty(), index == 6)
            << "the ratio fighter hides the fist's swing";
    }
}

}  // namespace

// The mobility controls: the dash preference and its file, the outer-ring
// dash's arming, the defence button's press and release for each kind of
// press, the button's caption and the dash ring. Runs against a real
// technique-duel match whose refusals and threats a test can set.
#include "duel/ui/PlayerMobilityControls.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "duel/DuelRules.h"
#include "duel/v2/DuelV2Match.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/store/SettingsStore.h"
#include "game/file_fixture.h"
#include "support/TempFolder.h"

namespace {

using Mobility = PlayerMobilityControls;
using Kind = PlayerMobilityControls::PressKind;

// One simulation step, 120 to the second. Hold times in these tests are whole numbers of steps:
// 0.1 s is 12 and 0.3 s is 36.
constexpr double FRAME = 1.0 / 120.0;

// The technique duel with actions a test can forbid and threats it can raise.
class ProbeMatch : public DuelV2Match {
  public:
    // The transparent comparator lets count() look up a string_view without building a
    // std::string.
    std::set<std::string, std::less<>> refused;
    std::array<std::vector<EvasionThreat>, 2> threats_against;
    // Counts requests rather than punches: it goes up before the base class decides, so a refused
    // request counts too.
    int punch_requests = 0;

    // Replaces the base class's answer instead of adding to it, and ignores the side, so a refused
    // key is refused for both fighters.
    bool action_allowed(int /*index*/, std::string_view key) const override { return !refused.count(key); }
    // Hands back a copy and leaves the list as it was, so a raised threat stays until the test
    // clears it. The optional is filled even when the list is empty.
    std::optional<std::vector<EvasionThreat>> extra_evasion_threats(int index) override {
        return threats_against[index == 1 ? 1 : 0];
    }
    bool request_cast(int index, const std::string& key, std::optional<Vec2> aim = std::nullopt) override {
        punch_requests += key == "punch" ? 1 : 0;
        return DuelV2Match::request_cast(index, key, aim);
    }
};

// A scratch per-user folder, the program-wide preference reset around each
// test, and a started match with the player on side 0.
class MobilityTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so the scratch folder and the environment override
    // are in place by the time the preference is reset and the match starts.
    MobilityTest() {
        Mobility::reset_program_state();
        battle.start();
    }
    ~MobilityTest() override { Mobility::reset_program_state(); }

    // An ofstream does not create missing folders, and one test deletes the whole user folder
    // between cases, so the folder is made again on each write.
    void write_file(const std::string& text) {
        std::filesystem::create_directories(user.path());
        write_text(Mobility::save_path(), text);
    }
    // Goes through the real save, so it changes the file as well as the mode in force. A failed
    // ASSERT leaves only this helper; the calling test carries on.
    void use_mode(Mobility::DashMode mode) {
        ASSERT_EQ(Mobility::save_mode(static_cast<int>(mode)), StoreError::OK);
    }
    void run(double seconds) {
        // The small margin stops rounding in the summed t from adding a step: run(0.1) gives 12
        // ticks, not 13. A length between steps rounds up, so run(0.01) gives 2.
        for (double t = 0.0; t < seconds - 1e-9; t += FRAME) {
            battle.tick(FRAME);
        }
    }
    bool dashing() const { return battle.dashes[0].remaining > 0.0; }
    int dash_effects() const {
        int count = 0;
        for (const DuelEffect& e : battle.effects) {
            count += e.kind == "dash" ? 1 : 0;
        }
        return count;
    }
    // Clears both things that would refuse the next dash, the one in progress and its cooldown,
    // without advancing the match clock.
    void end_dash() {
        battle.cancel_dash(0);
        battle.dashes[0].cooldown = 0.0;
    }

    // Must stay above user_dir, whose initialiser reads this path. Destruction runs the other way
    // round, so the override goes before the folder does.
    TempFolder user;
    ScopedEnv user_dir{"TESSARIL_USER_DIR", user.path().string()};
    ProbeMatch battle;
};

}  // namespace

// --- the preference and its file ------------------------------------------------------

TEST_F(MobilityTest, TheStoredModeIsReadOnceAndClamped) {
    struct FileCase {
        const char* name;
        std::optional<std::string> file;  // none: no file
        Mobility::DashMode mode;
    };
    // Numbers are clamped to 0..1, so 5 reads as 1 (outer ring) and -2 as 0 (button). A missing or
    // non-numeric value gives the outer ring. The last row must expect BUTTON, because the check
    // after the loop writes a 1 and needs to see that it is ignored.
    const std::vector<FileCase> cases = {
        {"no file", std::nullopt, Mobility::OUTER_RING},
        {"button", "[controls]\ndash_mode=0\n", Mobility::BUTTON},
        {"outer ring", "[controls]\ndash_mode=1\n", Mobility::OUTER_RING},
        {"too high", "[controls]\ndash_mode=5\n", Mobility::OUTER_RING},
        {"negative", "[controls]\ndash_mode=-2\n", Mobility::BUTTON},
        {"no key", "[controls]\nother=0\n", Mobility::OUTER_RING},
        {"wrong kind", "[controls]\ndash_mode=\"button\"\n", Mobility::OUTER_RING},
        {"damaged lines around the key", "#!\n[controls]\n???\ndash_mode=0\n", Mobility::BUTTON},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is read once per run, so without this reset every later row would see the first
        // row's result. Removing the folder keeps one row's file from reaching the next.
        Mobility::reset_program_state();
        std::filesystem::remove_all(user.path());
        if (c.file) {
            write_file(*c.file);
        }
        const Mobility pad;  // the first instance reads the file
        EXPECT_TRUE(Mobility::loaded());
        EXPECT_EQ(Mobility::dash_mode(), c.mode);
    }

    // Later readers share what was read; the file is not read again this run.
    write_file("[controls]\ndash_mode=1\n");
    // Neither a second instance nor an explicit load goes back to the file: it now says 1, while
    // the mode in force is still 0 from the last row.
    const Mobility second;
    Mobility::load_settings();
    EXPECT_EQ(Mobility::dash_mode(), Mobility::BUTTON);
}

TEST_F(MobilityTest, SavingWritesOnlyTheClampedModeAndAFailedSaveKeepsTheOld) {
    // The extra key and the extra section are there to be lost: a save replaces the whole file and
    // does not merge into it.
    write_file("[controls]\ndash_mode=0\nlegacy=3\n[other]\nkey=1\n");
    EXPECT_EQ(Mobility::save_mode(7), StoreError::OK);
    EXPECT_EQ(Mobility::dash_mode(), Mobility::OUTER_RING);
    // A separate store reads the file back, so these checks do not lean on the mode held in
    // memory. The fallback of -1 tells a missing key from a stored 1.
    SettingsStore stored;
    ASSERT_EQ(stored.load(Mobility::save_path()), ReadStatus::READ);
    EXPECT_EQ(stored.sections(), std::vector<std::string>{"controls"});
    EXPECT_EQ(stored.keys("controls"), std::vector<std::string>{"dash_mode"});
    EXPECT_EQ(stored.get_int("controls", "dash_mode", -1), 1);

    // Leaves both memory and file at 0, so the failing save of 1 below would show up in either one
    // if it got through.
    EXPECT_EQ(Mobility::save_mode(-4), StoreError::OK);
    EXPECT_EQ(Mobility::dash_mode(), Mobility::BUTTON);

    const std::string before = read_text(Mobility::save_path());
    {
        // The braces matter: the fault hook is removed when this guard goes out of scope, before
        // the checks that follow.
        FailingWrites failing;
        EXPECT_NE(Mobility::save_mode(1), StoreError::OK);
    }
    EXPECT_EQ(Mobility::dash_mode(), Mobility::BUTTON);
    EXPECT_EQ(read_text(Mobility::save_path()), before);
}

TEST_F(MobilityTest, ASaveBeforeAnyReadStillReadsTheFileFirst) {
    // The stored 0 differs from the outer-ring default, so ending on BUTTON shows the file was
    // read. No pad is built first, which leaves the reading to save_mode.
    write_file("[controls]\ndash_mode=0\n");
    {
        FailingWrites failing;
        EXPECT_NE(Mobility::save_mode(1), StoreError::OK);
    }
    // The failed save left the stored mode in force, not the default.
    EXPECT_TRUE(Mobility::loaded());
    EXPECT_EQ(Mobility::dash_mode(), Mobility::BUTTON);
}

// --- caption and ring ------------------------------------------------------------------

TEST_F(MobilityTest, TheDefenceButtonSaysWhatAPressWouldDo) {
    struct TitleCase {
        const char* name;
        Mobility::DashMode mode;
        bool offer;
        double ready;
        bool threat;
        const char* title;
    };
    // The rows fix an order of precedence: black flash, offered or ready, comes before a threat,
    // and a threat before the mode's own caption. The fourth row sets an offer and a threat
    // together to show the first wins.
    const std::vector<TitleCase> cases = {
        {"outer ring", Mobility::OUTER_RING, false, 0.0, false, "防御"},
        {"button", Mobility::BUTTON, false, 0.0, false, "防御 / 冲刺"},
        {"threat", Mobility::OUTER_RING, false, 0.0, true, "闪避！"},
        {"black flash offered", Mobility::BUTTON, true, 0.0, true, "黑闪"},
        {"black flash ready", Mobility::OUTER_RING, false, 0.8, false, "黑闪"},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        use_mode(c.mode);
        battle.fighters[0].flash_offer = c.offer;
        battle.fighters[0].flash_ready = c.ready;
        // The match is shared by all rows, so each one sets every input again; a threat left from
        // the row before would change the caption.
        battle.threats_against[0].clear();
        if (c.threat) {
            battle.threats_against[0].push_back({"attack:9", 0.1});
        }
        EXPECT_EQ(Mobility::button_title(battle, 0), c.title);
    }
}

TEST_F(MobilityTest, TheRingShowsWhetherTheDashIsReadyInOuterRingModeOnly) {
    const Vec2d center{205.0, 2055.0};
    {
        RecordingCanvas canvas;
        Mobility::draw_ring(canvas, center, battle, 0);
        const auto rings = canvas.of_kind(DrawKind::RING);
        // The order is part of the check: the outer ring is drawn first and carries the ready
        // colour. The radii stand at 154 / 110 = 1.4, the same figure as the shortest push that
        // dashes in the outer-ring test.
        ASSERT_EQ(rings.size(), 2u);
        EXPECT_EQ(rings[0]->center, center);
        EXPECT_DOUBLE_EQ(rings[0]->radius, 154.0);
        EXPECT_DOUBLE_EQ(rings[0]->width, 5.0);
        EXPECT_EQ(rings[0]->point_count, 64);
        EXPECT_EQ(rings[0]->color, Color::hex("70e9ff"));
        EXPECT_DOUBLE_EQ(rings[1]->radius, 110.0);
        EXPECT_DOUBLE_EQ(rings[1]->width, 2.0);
        EXPECT_EQ(rings[1]->color, (Color{0.45f, 0.75f, 1.0f, 0.2f}));
    }
    battle.dashes[0].cooldown = 0.4;
    {
        RecordingCanvas canvas;
        Mobility::draw_ring(canvas, center, battle, 0);
        EXPECT_EQ(canvas.of_kind(DrawKind::RING).at(0)->color, Color::hex("46536a"));
    }
    use_mode(Mobility::BUTTON);
    {
        RecordingCanvas canvas;
        Mobility::draw_ring(canvas, center, battle, 0);
        // Looks at every kind of command, not just rings, so button mode must draw nothing at all.
        EXPECT_TRUE(canvas.commands().empty());
    }
}

TEST_F(MobilityTest, ADashNeedsAFreeReadySideWithTheEnergy) {
    struct DashCase {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture; whatever they need
        // comes from the match passed in.
        void (*setup)(ProbeMatch&);
        bool can;
    };
    // Each row changes one thing from a freshly started match. The two energy rows pin the limit
    // as inclusive: half the cost is refused, exactly the cost is enough.
    const std::vector<DashCase> cases = {
        {"fresh", [](ProbeMatch&) {}, true},
        {"on cooldown", [](ProbeMatch& m) { m.dashes[0].cooldown = 0.2; }, false},
        {"dashing", [](ProbeMatch& m) { m.dashes[0].remaining = 0.1; }, false},
        {"winding a dash up", [](ProbeMatch& m) { m.dashes[0].charging = true; }, false},
        {"holding defence", [](ProbeMatch& m) { m.fighters[0].defense_held = true; }, false},
        {"short of energy", [](ProbeMatch& m) { m.fighters[0].energy = m.dash_cost(0) * 0.5; }, false},
        {"exactly the cost", [](ProbeMatch& m) { m.fighters[0].energy = m.dash_cost(0); }, true},
        {"stunned", [](ProbeMatch& m) { m.fighters[0].stun = 0.3; }, false},
        {"forbidden by the rules", [](ProbeMatch& m) { m.refused.insert("dash"); }, false},
        {"paused", [](ProbeMatch& m) { m.set_paused(true); }, false},
    };
    for (const DashCase& c : cases) {
        SCOPED_TRACE(c.name);
        battle.reset();
        // The refusals belong to ProbeMatch, which does not override reset(), so they are cleared
        // separately.
        battle.refused.clear();
        battle.start();
        c.setup(battle);
        EXPECT_EQ(Mobility::can_dash(battle, 0), c.can);
    }
}

// --- the outer ring --------------------------------------------------------------------

TEST_F(MobilityTest, TheOuterRingDashesOncePerPushOut) {
    Mobility pad;
    struct Step {
        Vec2 raw;
        bool dashes;
        bool armed_after;
    };
    // From the centre out past the ring, around beyond the rim, back in, out again.
    const std::vector<Step> steps = {
        {{0.0, 0.0}, false, true},  {{0.9, 0.0}, false, true},  {{1.5, 0.0}, true, false},
        {{1.2, 0.2}, false, false}, {{0.0, 1.6}, false, false}, {{1.0, 0.0}, false, true},
        {{0.0, -1.4}, true, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const int before = dash_effects();
        pad.move(battle, 0, steps[i].raw);
        EXPECT_EQ(dash_effects() - before, steps[i].dashes ? 1 : 0);
        EXPECT_EQ(pad.outer_armed, steps[i].armed_after);
        if (steps[i].dashes) {
            // The dash takes only the direction of the push, not its strength: (0, -1.4) gives (0,
            // -1).
            const Vec2 expected = steps[i].raw.normalized();
            EXPECT_NEAR(battle.dashes[0].direction.x, expected.x, 1e-12);
            EXPECT_NEAR(battle.dashes[0].direction.y, expected.y, 1e-12);
            // No ticks run in this loop, so without this the first dash would still be under way
            // and the last push would be refused.
            end_dash();
        }
    }
}

TEST_F(MobilityTest, APushOnCooldownDisarmsWithoutDashing) {
    Mobility pad;
    // The match is not ticked in this test, so the cooldown holds until it is set to zero by hand.
    battle.dashes[0].cooldown = 0.5;
    pad.move(battle, 0, {1.6, 0.0});
    EXPECT_FALSE(dashing());
    EXPECT_FALSE(pad.outer_armed);
    // Ready again, but the stick never came back: still no dash.
    battle.dashes[0].cooldown = 0.0;
    pad.move(battle, 0, {1.8, 0.0});
    EXPECT_FALSE(dashing());
    // The pad re-arms it (a new stick touch), and the next push dashes.
    pad.outer_armed = true;
    pad.move(battle, 0, {1.8, 0.0});
    EXPECT_TRUE(dashing());
}

TEST_F(MobilityTest, TheOuterRingDoesNothingInButtonMode) {
    use_mode(Mobility::BUTTON);
    Mobility pad;
    pad.move(battle, 0, {2.0, 0.0});
    EXPECT_FALSE(dashing());
    // A push well past the ring leaves the arming unspent in this mode.
    EXPECT_TRUE(pad.outer_armed);
}

// --- the defence button ---------------------------------------------------------------

TEST_F(MobilityTest, ButtonModeTapsDashAndHoldsGuard) {
    use_mode(Mobility::BUTTON);
    struct TapCase {
        const char* name;
        Vec2 direction;
        double held;
        bool dash;
        bool guard_during;
    };
    const std::vector<TapCase> cases = {
        {"a tap with the stick held dashes", {0.0, -0.8}, 0.1, true, false},
        {"a hold guards and does not dash", {0.0, -0.8}, 0.3, false, true},
        {"a tap with the stick centred does nothing", {0.05, 0.0}, 0.1, false, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        battle.reset();
        battle.start();
        Mobility pad;
        pad.button(battle, 0, true, c.direction);
        // The kind is settled at the press from the stick: 0.8 gives DASH, 0.05 gives GUARD. The
        // 0.1 here merely separates this table's rows.
        EXPECT_EQ(pad.press_kind(), c.direction.length() > 0.1 ? Kind::DASH : Kind::GUARD);
        // Defence is held even for a DASH press, which is how a long hold can still turn into a
        // guard. The dash itself waits for a short release.
        EXPECT_TRUE(battle.fighters[0].defense_held);
        run(c.held);
        EXPECT_EQ(battle.fighters[0].guard, c.guard_during);
        pad.button(battle, 0, false, c.direction);

        EXPECT_EQ(pad.press_kind(), Kind::NONE);
        EXPECT_FALSE(battle.fighters[0].defense_held);
        EXPECT_FALSE(battle.fighters[0].guard);
        EXPECT_EQ(dashing(), c.dash);
        if (c.dash) {
            EXPECT_NEAR(battle.dashes[0].direction.y, -1.0, 1e-12);
        }
        // A short tap is dropped without a release: no missed-evasion lock.
        if (c.held < DuelRules::GUARD_HOLD_TIME) {
            EXPECT_DOUBLE_EQ(battle.evasion.cooldowns[0], 0.0);
            // A press_started of -1 means no press is on record.
            EXPECT_DOUBLE_EQ(battle.evasion.press_started[0], -1.0);
        }
    }
}

TEST_F(MobilityTest, OuterRingModeTapsDoNothingAndHoldsGuard) {
    Mobility pad;
    // The same full stick that makes a DASH press in button mode gives GUARD under the default
    // mode.
    pad.button(battle, 0, true, {1.0, 0.0});
    EXPECT_EQ(pad.press_kind(), Kind::GUARD);
    run(0.1);
    pad.button(battle, 0, false, {1.0, 0.0});
    EXPECT_FALSE(dashing());
    EXPECT_FALSE(battle.fighters[0].defense_held);

    pad.button(battle, 0, true, {1.0, 0.0});
    run(0.3);
    EXPECT_TRUE(battle.fighters[0].guard);
    pad.button(battle, 0, false, {1.0, 0.0});
    EXPECT_FALSE(battle.fighters[0].guard);
    EXPECT_FALSE(dashing());
}

TEST_F(MobilityTest, AReadyBlackFlashTurnsThePressIntoThePunch) {
    Mobility pad;
    battle.fighters[0].flash_ready = 0.8;
    pad.button(battle, 0, true, {});
    EXPECT_EQ(pad.press_kind(), Kind::ATTACK);
    EXPECT_EQ(battle.punch_requests, 1);
    EXPECT_TRUE(battle.fighters[0].punch_held);
    EXPECT_FALSE(battle.fighters[0].defense_held);
    // The release follows the kind stored at the press, so it lets go of the punch and not of the
    // defence.
    pad.button(battle, 0, false, {});
    EXPECT_FALSE(battle.fighters[0].punch_held);
    EXPECT_EQ(pad.press_kind(), Kind::NONE);
}

TEST_F(MobilityTest, AnOfferedBlackFlashIsConfirmedWithoutAnEvasionAttempt) {
    Mobility pad;
    battle.fighters[0].flash_offer = true;
    // A live threat is raised on purpose: without the offer this press would be an evasion, so the
    // empty evasion state below comes from the offer taking priority.
    battle.threats_against[0].push_back({"attack:3", 0.05});
    pad.button(battle, 0, true, {});
    EXPECT_EQ(pad.press_kind(), Kind::FLASH);
    EXPECT_TRUE(battle.fighters[0].defense_held);
    EXPECT_DOUBLE_EQ(battle.evasion.press_started[0], -1.0);
    EXPECT_FALSE(battle.evasion.press_evaded[0]);
    EXPECT_TRUE(battle.evasion.avoided.empty());

    pad.button(battle, 0, false, {});
    EXPECT_GT(battle.fighters[0].flash_ready, 0.0);
    EXPECT_FALSE(battle.fighters[0].defense_held);
}

TEST_F(MobilityTest, AThreatMakesThePressAnEvasion) {
    use_mode(Mobility::BUTTON);
    Mobility pad;
    battle.threats_against[0].push_back({"attack:5", 0.05});
    // Button mode with the stick pushed would make this a DASH press; the threat outranks it.
    pad.button(battle, 0, true, {1.0, 0.0});
    EXPECT_EQ(pad.press_kind(), Kind::EVADE);
    EXPECT_TRUE(battle.evasion.press_evaded[0]);
    EXPECT_TRUE(battle.evasion.blocks("attack:5", 0));
    pad.button(battle, 0, false, {1.0, 0.0});
    EXPECT_FALSE(battle.fighters[0].defense_held);
    EXPECT_FALSE(dashing());  // an evasion tap never dashes
}

TEST_F(MobilityTest, RefusedAndRepeatedPressesChangeNothing) {
    Mobility pad;
    // The rules forbid defence: nothing is pressed.
    battle.refused.insert("defense");
    pad.button(battle, 0, true, {});
    EXPECT_EQ(pad.press_kind(), Kind::NONE);
    EXPECT_FALSE(battle.fighters[0].defense_held);
    battle.refused.clear();

    // The match refuses the defence (stunned): the press is forgotten and its release does nothing.
    battle.fighters[0].stun = 0.5;
    pad.button(battle, 0, true, {});
    EXPECT_EQ(pad.press_kind(), Kind::NONE);
    pad.button(battle, 0, false, {});
    EXPECT_DOUBLE_EQ(battle.evasion.cooldowns[0], 0.0);
    battle.fighters[0].stun = 0.0;

    // A second finger while the first holds the button.
    pad.button(battle, 0, true, {});
    ASSERT_EQ(pad.press_kind(), Kind::GUARD);
    // With a flash ready, a press taken as new would become ATTACK and raise punch_requests. Both
    // staying put shows the second finger is ignored.
    battle.fighters[0].flash_ready = 0.8;
    pad.button(battle, 0, true, {});
    EXPECT_EQ(pad.press_kind(), Kind::GUARD);
    EXPECT_EQ(battle.punch_requests, 0);
}

TEST_F(MobilityTest, APauseCancelsThePressInsteadOfActing) {
    use_mode(Mobility::BUTTON);
    Mobility pad;
    pad.button(battle, 0, true, {1.0, 0.0});
    ASSERT_EQ(pad.press_kind(), Kind::DASH);
    // Set directly and not through set_paused().
    battle.paused = true;  // as the pause leaves it, held input aside
    battle.fighters[0].defense_held = true;
    pad.button(battle, 0, false, {1.0, 0.0});
    EXPECT_EQ(pad.press_kind(), Kind::NONE);
    EXPECT_FALSE(battle.fighters[0].defense_held);
    EXPECT_DOUBLE_EQ(battle.evasion.press_started[0], -1.0);
    // Lifted before the check, so a dash put off by the pause would not be hidden by it.
    battle.paused = false;
    EXPECT_FALSE(dashing());

    // clear() forgets a press and re-arms the ring.
    pad.button(battle, 0, true, {});
    // Disarmed by hand first, so the true seen afterwards can only come from clear().
    pad.outer_armed = false;
    pad.clear();
    EXPECT_EQ(pad.press_kind(), Kind::NONE);
    EXPECT_TRUE(pad.outer_armed);
}

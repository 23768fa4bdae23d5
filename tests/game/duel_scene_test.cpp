// The duel scene's frame: the build order and node names, the canvas laid
// out in the window and a touch mapped back into it, the presentation sync of
// each state, which AI ticks, the finish wait with its skip button, pause and
// its four actions, restart, the cancel key, focus loss, the one overlay
// slot and leaving the tree. Runs headless on fakes (see the fixture).
#include "duel/ui/DuelScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "duel/ui/ControlSettings.h"
#include "duel/v2/DuelV2Match.h"
#include "duel/v2/ui/DuelV2AiSeat.h"
#include "game/duel_scene_fixture.h"
#include "menu/AuthorCredit.h"
#include "results/ui/BattleFinish.h"

namespace {

using State = DuelScene::State;

class DuelSceneTest : public ::testing::Test, public DuelSceneFixture {
  protected:
    // A scene in a running fight.
    TestDuelScene& fighting() {
        // The frame after the start carries the match through its first tick, so callers begin
        // with a clock already off zero. Tests that need the moment of the start itself call
        // open() and start_battle() on their own.
        TestDuelScene& s = open();
        s.start_battle();
        frame();
        return s;
    }
};

}  // namespace

TEST_F(DuelSceneTest, BuildsItsNodesInOrderAndShowsTheBrief) {
    TestDuelScene& s = open();
    const std::vector<Node*> top = s.children();
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0]->name(), "DuelAudio");
    EXPECT_EQ(top[1]->name(), "DuelBackground");
    EXPECT_EQ(top[2]->name(), "DuelCanvas");
    const std::vector<Node*> canvas = s.canvas()->children();
    ASSERT_EQ(canvas.size(), 4u);
    EXPECT_EQ(canvas[0]->name(), "ArenaView");
    EXPECT_EQ(canvas[1]->name(), "TouchControls");
    EXPECT_EQ(canvas[2]->name(), "PauseButton");
    EXPECT_EQ(canvas[3]->name(), "BattleOverlay");
    EXPECT_EQ(s.canvas()->size(), (Vec2d{1080, 2340}));
    EXPECT_EQ(s.pause_button()->rect(), DuelScene::Layout::PAUSE);
    EXPECT_EQ(s.pause_button()->text(), "暂停");
    const auto* mark = s.battle_view()->find_child_as<Control>(AuthorCredit::WATERMARK_NAME);
    ASSERT_NE(mark, nullptr);
    // The watermark is held to its centre and width; its height is left free.
    EXPECT_EQ(mark->rect().center(), DuelScene::Layout::WATERMARK.center());
    EXPECT_EQ(mark->size().x, DuelScene::Layout::WATERMARK.size.x);
    // Addresses are compared, so the view and the pad must look at the scene's own match and not
    // at a copy.
    EXPECT_EQ(s.battle_view()->battle(), &s.battle());
    EXPECT_EQ(s.pad()->battle(), &s.battle());
    EXPECT_EQ(s.briefs, 1);
    EXPECT_EQ(label_texts(s.overlay())[0], "维尔 VS 莫拉克");
    // In the menu the battle is hidden, but the sound node is still synced.
    EXPECT_EQ(s.state(), State::MENU);
    EXPECT_FALSE(s.battle_view()->is_visible());
    EXPECT_FALSE(s.pad()->is_visible());
    EXPECT_FALSE(s.pause_button()->is_visible());
    // Taken as a baseline, since opening the scene may already have synced. One frame must add one
    // sync, and in the menu no sound is played.
    const int syncs = s.sound()->syncs;
    frame();
    EXPECT_EQ(s.sound()->syncs, syncs + 1);
    EXPECT_EQ(s.sound()->plays, 0);
    // A match can be handed in only before the scene is built, which is why the technique duel
    // test does it in the callback given to open().
    EXPECT_FALSE(s.set_battle(std::make_unique<DuelMatch>())) << "the match stays once built";
}

TEST_F(DuelSceneTest, LaysTheCanvasOutInTheWindowAndMapsTouchesBack) {
    struct Case {
        Vec2d window;
        double factor;
        Vec2d offset;
    };
    // The scale is the smaller of width / 1080 and height / 2340, and what is left over is split
    // evenly. A window of 1080x1800 gives min(1, 0.769), about 831 wide, so roughly 124.6 on
    // either side. At 1080x3000 the width limits the scale to 1 and (3000 - 2340) / 2 = 330 is
    // left above.
    const double tall = 1800.0 / 2340.0;
    for (const Case& c :
         {Case{{540, 1170}, 0.5, {0, 0}}, Case{{1080, 1800}, tall, {(1080 - 1080 * tall) / 2, 0}},
          Case{{1080, 3000}, 1.0, {0, 330}}}) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        DuelSceneFixture f;
        TestDuelScene& s = f.open(true, c.window);
        EXPECT_NEAR(s.canvas()->scale().x, c.factor, 1e-12);
        EXPECT_NEAR(s.canvas()->scale().y, c.factor, 1e-12);
        EXPECT_NEAR(s.canvas()->position().x, c.offset.x, 1e-9);
        EXPECT_NEAR(s.canvas()->position().y, c.offset.y, 1e-9);

        s.start_battle();
        f.frame();
        // A point in canvas units. The touch is sent in window units, offset plus target times
        // factor: in the half size window that is (102.5, 1027.5), and in the tall one (205,
        // 2385). The pad must see (205, 2055) each time, so the scene has to undo both offset and
        // scale.
        const Vec2d target{205, 2055};
        f.touch(c.offset + target * c.factor, true);
        ASSERT_EQ(s.pad()->presses.size(), 1u);
        EXPECT_NEAR(s.pad()->presses[0].x, target.x, 1e-6);
        EXPECT_NEAR(s.pad()->presses[0].y, target.y, 1e-6);
    }
    // A window that changes size lays the canvas out again.
    DuelSceneFixture f;
    TestDuelScene& s = f.open(true, {1080, 2340});
    // No frame runs before the check, so the layout must follow the size change itself: 540 / 1080
    // gives 0.5.
    f.tree->set_window_size({540, 1170});
    EXPECT_DOUBLE_EQ(s.canvas()->scale().x, 0.5);
}

TEST_F(DuelSceneTest, TicksOnlyTheAiOfTheSideTheHumanDoesNotPlay) {
    for (int player : {0, 1}) {
        SCOPED_TRACE(player);
        DuelSceneFixture f;
        TestDuelScene& s = f.open();
        s.battle().set_player(player);
        f.frame();
        // The sum covers both seats at once, since neither count can be negative.
        EXPECT_EQ(s.ai_one->ticks + s.ai_zero->ticks, 0) << "nothing ticks in the menu";
        s.start_battle();
        f.run(0.5);
        // The seats are named after the side they play: with the human on side 1 it is ai_zero
        // that drives, otherwise ai_one.
        CountingAi* driving = player == 1 ? s.ai_zero : s.ai_one;
        CountingAi* idle = player == 1 ? s.ai_one : s.ai_zero;
        // Half a second comes to 30 ticks, one for each frame. The match clock gets a looser
        // bound, a little under the half second.
        EXPECT_EQ(driving->ticks, 30);
        EXPECT_EQ(idle->ticks, 0);
        EXPECT_GT(s.battle().active_elapsed, 0.45);
    }
}

TEST_F(DuelSceneTest, StartBeginsTheBattleMusicOnceAndShowsTheBattle) {
    TestDuelScene& s = open();
    s.start_battle();
    // These checks run before any frame, so start_battle must itself close the overlay, claim the
    // music and switch the nodes on, without leaving it to the next sync.
    EXPECT_EQ(s.overlay(), nullptr);
    EXPECT_EQ(s.state(), State::FIGHTING);
    EXPECT_EQ(music->owner(), &s);
    EXPECT_EQ(music->music_context(), AudioManager::MusicContext::DUEL);
    EXPECT_TRUE(s.battle_view()->is_visible() && s.battle_view()->is_processing());
    EXPECT_TRUE(s.pad()->is_visible() && s.pad()->is_processing_input());
    EXPECT_TRUE(s.pause_button()->is_visible());
    EXPECT_GE(s.pad()->clears, 1);
    frame();
    EXPECT_EQ(s.sound()->plays, 2) << "effects are sounded before and after the tick";
}

TEST_F(DuelSceneTest, TheFinishWaitShowsTheResultExactlyOnce) {
    struct Case {
        const char* name;
        double skip_at;  // seconds of finish; negative for never
    };
    // The last case aims at the moment when the timer and the skip meet. Frames fall at about
    // 2.083 and 2.1 seconds, so a skip wanted at 2.09 is tried at 2.1, just as the wait of 2.1
    // seconds runs out.
    for (const Case& c :
         {Case{"times out", -1.0}, Case{"skipped early", 0.5}, Case{"skipped at the end", 2.09}}) {
        SCOPED_TRACE(c.name);
        DuelSceneFixture f;
        TestDuelScene& s = f.open();
        s.start_battle();
        f.run(0.2);
        // Baselines from the running fight, so that the checks after the end measure just what the
        // end caused: one more clear of the pad and no further AI tick.
        const int clears = s.pad()->clears;
        const int ticks = s.ai_one->ticks;
        f.end_match(1);
        f.frame();
        EXPECT_EQ(s.state(), State::FINISHING);
        ASSERT_NE(s.finish_skip(), nullptr) << "the skip shows on the frame the end is seen";
        EXPECT_EQ(s.finish_skip()->name(), "SkipFinish");
        EXPECT_EQ(s.pad()->clears, clears + 1);
        EXPECT_EQ(s.ai_one->ticks, ticks) << "the AI stops at the end";
        // The frame that notices the end already counts towards the wait, so one frame is gone
        // from the delay and one is on the finish clock.
        EXPECT_NEAR(s.result_delay_left(), DuelScene::RESULT_DELAY - FRAME, 1e-9);
        EXPECT_NEAR(s.battle().finish_time, FRAME, 1e-12);
        // Dimmed, deaf to input and without the pause button while it finishes.
        EXPECT_DOUBLE_EQ(s.pad()->opacity(), DuelScene::PAD_DIMMED);
        EXPECT_FALSE(s.pad()->is_processing_input());
        EXPECT_FALSE(s.pause_button()->is_visible());

        double t = FRAME;
        // Starts at one frame, to match the finish time already spent, and runs on to 3 seconds,
        // well past the delay, so that a late second result would show up in the count.
        while (t < 3.0) {
            // The skip button goes away once the result is up, so it is looked up again on each
            // pass and may be null.
            if (c.skip_at >= 0.0 && t >= c.skip_at && s.finish_skip()) {
                s.finish_skip()->click();
            }
            f.frame();
            t += FRAME;
        }
        EXPECT_EQ(s.results, 1);
        EXPECT_EQ(s.state(), State::RESULT);
        EXPECT_EQ(s.finish_skip(), nullptr);
        // Called once more after the result is shown; it must do nothing.
        s._complete_finish();
        EXPECT_EQ(s.results, 1) << "the timer and the skip cannot both show a result";
        EXPECT_FALSE(s.pad()->is_processing());
        EXPECT_FALSE(s.battle_view()->is_processing()) << "the last picture stays frozen under the result";
        EXPECT_TRUE(s.battle_view()->is_visible());
    }
    // Without a skip the result comes with 2.1 s of finish time (one frame's tolerance).
    DuelSceneFixture f;
    TestDuelScene& s = f.open();
    s.start_battle();
    f.end_match(-1);
    int frames = 0;
    // The limit keeps the test from hanging if no result ever comes. A wait of 2.1 seconds needs
    // about 126 frames, far below 400.
    while (s.results == 0 && frames < 400) {
        f.frame();
        ++frames;
    }
    EXPECT_NEAR(frames * FRAME, DuelScene::RESULT_DELAY, FRAME + 1e-9);
    // Index 2 is the subtitle, after the heading and the title.
    EXPECT_EQ(label_texts(s.overlay())[2], "此战无胜者") << "a draw waits the same and shows the panel";
}

TEST_F(DuelSceneTest, PausesWithTheFourActionsInOrder) {
    TestDuelScene& s = fighting();
    const int clears = s.pad()->clears;
    s.pause_battle();
    EXPECT_EQ(s.state(), State::PAUSED);
    EXPECT_TRUE(s.battle().paused);
    EXPECT_EQ(s.pad()->clears, clears + 1);
    const std::vector<std::string> lines = label_texts(s.overlay());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"TESSARIL · MUSIC", "战斗暂停", "局势已冻结。准备好后继续交手。"}));
    EXPECT_EQ(button_texts(s.overlay()),
              (std::vector<std::string>{"继续战斗", "操作设置", "重新开始", "退出到模式选择"}));
    // Shown but still: nothing processes while paused.
    frame();
    EXPECT_TRUE(s.battle_view()->is_visible());
    EXPECT_FALSE(s.battle_view()->is_processing());
    EXPECT_FALSE(s.pad()->is_processing_input());
    // Read after a frame has already passed in the pause, then compared after another half second:
    // the clock must not move at all.
    const double clock = s.battle().active_elapsed;
    run(0.5);
    EXPECT_DOUBLE_EQ(s.battle().active_elapsed, clock);

    button(s.overlay(), "操作设置")->click();
    // The settings open inside the pause overlay, which stays where it is. They are therefore
    // discarded with the old panel when the next pause request replaces it.
    EXPECT_NE(s.overlay()->find_child(ControlSettings::NODE_NAME), nullptr);

    // A second request builds a fresh panel in place of the old one.
    Control* first = s.overlay();
    s.pause_battle();
    frame();
    EXPECT_NE(s.overlay(), first);
    EXPECT_EQ(overlays(), 1);
}

TEST_F(DuelSceneTest, ResumingKeepsTheMusicGoing) {
    TestDuelScene& s = fighting();
    // The song has started once so far. After the calls are cleared below, a count of zero means
    // that resuming did not start it again.
    EXPECT_EQ(song_starts("duel_tideglass"), 1);
    s.pause_battle();
    run(0.2);
    EXPECT_TRUE(music->music_playing()) << "the music plays on while paused";
    backend->clear_calls();
    button(s.overlay(), "继续战斗")->click();
    EXPECT_EQ(s.state(), State::FIGHTING);
    EXPECT_EQ(s.overlay(), nullptr);
    run(0.2);
    EXPECT_EQ(song_starts("duel_tideglass"), 0);
    EXPECT_EQ(music->owner(), &s);
    EXPECT_GT(s.battle().active_elapsed, 0.15);
}

TEST_F(DuelSceneTest, RestartFromThePauseGoesBackToTheBriefWithAFreshMatch) {
    TestDuelScene& s = fighting();
    run(0.5);
    s.pause_battle();
    // Counts taken before the click, so that what is checked is the effect of this one restart.
    const int stops = s.sound()->stops;
    const int briefs = s.briefs;
    button(s.overlay(), "重新开始")->click();
    EXPECT_EQ(s.state(), State::MENU);
    EXPECT_EQ(s.battle().active_elapsed, 0.0);
    EXPECT_TRUE(s.battle().fresh());
    // Both seats are reset, although just one of them drove the fight. The count of exactly one
    // also shows that opening and starting had not reset them before.
    EXPECT_EQ(s.ai_one->resets, 1);
    EXPECT_EQ(s.ai_zero->resets, 1);
    EXPECT_EQ(s.sound()->stops, stops + 1);
    EXPECT_FALSE(music->music_playing()) << "the duel music is ended";
    EXPECT_EQ(s.briefs, briefs + 1);
    // A delay of -1 stands for no finish wait running.
    EXPECT_DOUBLE_EQ(s.result_delay_left(), -1.0);
    frame();
    EXPECT_FALSE(s.battle_view()->is_visible());
    // The brief has taken the place of the pause panel in the overlay slot and does not lie on top
    // of it.
    EXPECT_EQ(overlays(), 1);
}

TEST_F(DuelSceneTest, ExitRestartsUnlessSomeoneListens) {
    TestDuelScene& s = fighting();
    s.pause_battle();
    // With nothing connected to exit_requested, leaving falls back to a restart and ends in the
    // menu.
    button(s.overlay(), "退出到模式选择")->click();
    EXPECT_EQ(s.state(), State::MENU);

    s.start_battle();
    int raised = 0;
    // Once a listener is connected the scene raises the signal and leaves the rest to it: no new
    // brief is shown, and the match stays paused behind the panel.
    s.exit_requested.connect([&raised] { ++raised; });
    s.pause_battle();
    const int briefs = s.briefs;
    button(s.overlay(), "退出到模式选择")->click();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(s.briefs, briefs);
    EXPECT_TRUE(s.battle().paused);
}

TEST_F(DuelSceneTest, TheCancelKeyPausesAFightAndIsSwallowedElsewhere) {
    TestDuelScene& s = open();
    const int briefs = s.briefs;
    Control* brief = s.overlay();
    key(Key::ESCAPE);
    EXPECT_EQ(s.state(), State::MENU);
    EXPECT_EQ(s.overlay(), brief) << "before any fight the key does nothing";
    EXPECT_EQ(s.briefs, briefs);

    s.start_battle();
    frame();
    key(Key::ESCAPE);
    // The release must not act. The state is still PAUSED after it, and the next press finds the
    // panel in place.
    key(Key::ESCAPE, false);
    EXPECT_EQ(s.state(), State::PAUSED);
    Control* panel = s.overlay();
    // The key does not resume from the pause panel; it goes through the pause request again, which
    // rebuilds the panel.
    key(Key::ESCAPE);
    EXPECT_NE(s.overlay(), panel) << "on the pause panel it builds a fresh one";
    EXPECT_EQ(s.state(), State::PAUSED);
}

TEST_F(DuelSceneTest, FocusLossPausesOnlyARunningFight) {
    TestDuelScene& s = open();
    // Focus is lost and regained with the brief up, and the state must not leave MENU.
    tree->set_focused(false);
    tree->set_focused(true);
    EXPECT_EQ(s.state(), State::MENU);

    s.start_battle();
    frame();
    // The application being paused counts the same as losing focus during a fight.
    tree->notify(Notification::APP_PAUSED);
    EXPECT_EQ(s.state(), State::PAUSED);
    tree->notify(Notification::APP_RESUMED);
    tree->set_focused(false);
    tree->set_focused(true);
    frame();
    EXPECT_EQ(s.state(), State::PAUSED) << "it never resumes by itself";

    // Starting again from the pause puts the match back in a fight, which is then ended. The frame
    // lets the scene notice the end and enter FINISHING.
    s.start_battle();
    end_match(0);
    frame();
    tree->set_focused(false);
    // A pause here would stop the finish wait, so focus loss is ignored once the match has ended.
    EXPECT_EQ(s.state(), State::FINISHING);
    EXPECT_FALSE(s.battle().paused);
}

TEST_F(DuelSceneTest, ClosingAndOpeningInOneFrameLeavesOneOverlay) {
    TestDuelScene& s = open();
    s._close_overlay();
    EXPECT_EQ(s.overlay(), nullptr);
    EXPECT_EQ(overlays(), 0) << "a closed overlay leaves the canvas at once";
    // Three panels are opened with no frame between them. Each must take the previous one out of
    // the canvas at once; if removal waited for the frame to end, several overlays would share the
    // slot and the lookup by name could find a stale one.
    s._panel("一", "");
    s._panel("二", "");
    // The third argument makes the panel compact, which drops the heading TESSARIL · MUSIC, so the
    // title becomes the first label.
    s._panel("三", "副标题", true);
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(s.canvas()->find_child(DuelScene::OVERLAY_NAME), s.overlay());
    EXPECT_EQ(label_texts(s.overlay()), (std::vector<std::string>{"三", "副标题"})) << "compact: no heading";
    frame();
    EXPECT_EQ(overlays(), 1);
}

TEST_F(DuelSceneTest, PanelsPopInUnlessMotionIsReduced) {
    TestDuelScene& s = open();
    s._panel("标题", "");
    // One frame puts the animation partway, with opacity and scale still short of 1. The 0.3
    // seconds run later are enough for both to arrive at exactly 1.
    frame();
    auto* panel = s.overlay()->find_descendant_as<Control>("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(panel->opacity(), 1.0);
    EXPECT_LT(panel->scale().x, 1.0);
    // The pivot sits at half the width, so the panel grows from its middle and not from its left
    // edge.
    EXPECT_NEAR(panel->pivot_offset().x, panel->size().x / 2, 1e-9);
    run(0.3);
    EXPECT_DOUBLE_EQ(panel->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(panel->scale().x, 1.0);
    EXPECT_GE(panel->size().x, 870.0);
}

TEST_F(DuelSceneTest, LeavingTheTreeStopsEverything) {
    TestDuelScene& s = fighting();
    CountingAudio* sound = s.sound();
    const int stops = sound->stops;
    // Taken out of the tree, not freed, so what it left behind can be looked at.
    const std::unique_ptr<Node> kept = tree->root().remove_child(&s);
    // kept owns the scene from here on, so s and the sound pointer stay valid for the checks
    // below.
    EXPECT_EQ(sound->stops, stops + 1);
    EXPECT_TRUE(s.battle().paused);
    EXPECT_FALSE(music->music_playing());
    // The owner is cleared along with the music, so the manager does not hold on to a scene that
    // has left the tree.
    EXPECT_EQ(music->owner(), nullptr);
}

TEST_F(DuelSceneTest, ATechniqueDuelPlaysThroughToItsResultWithTheBuiltInAi) {
    TestDuelScene& s = open(true, {1080, 2340}, [](TestDuelScene& fresh) {
        // Match and AI go in through the callback, before the scene is built, because set_battle
        // refuses a match afterwards. Here the real match and AI run in place of the counting
        // ones, with fixed numbers passed to both.
        fresh.set_battle(std::make_unique<DuelV2Match>(DuelMatch::default_roster(), Rng(7)));
        fresh.set_ai(std::make_unique<DuelV2AiSeat>(1, 11));
    });
    s.start_battle();
    // The human stands still; the AI of side 1 wins in the end.
    for (int frame_index = 0; frame_index < 20000 && !s.result_shown(); ++frame_index) {
        // Steps of a thirtieth of a second get through the fight in fewer frames. The limit of
        // 20000 frames is about 667 seconds of play.
        frame(1.0 / 30.0);
    }
    // The loop also ends when its frames run out, so the result has to be asserted before the
    // winner is read.
    ASSERT_TRUE(s.result_shown());
    EXPECT_EQ(s.battle().winner, 1);
    EXPECT_EQ(s.results, 1);
    EXPECT_EQ(label_texts(s.overlay())[2], "莫拉克获胜");
    // The damage comes from blows struck in the simulated fight, as this test never calls
    // end_match.
    EXPECT_GT(s.battle().record.snapshot()->sides[1].damage, 0.0);
}

// The program's root scene, headless: it starts at the duel brief with the
// menu music, the technique duel's view and pad, switches sides by the side buttons, and a player enters a
// duel by the named buttons, fights the AI through the pad (keys for the stick and the punch, a finger on the
// blue button) to the end, and sees the result, the recap and a retry that fights again with sound; a trial
// is played the same way to its result panel, whose win is recorded once, or says so when the store cannot
// write; and the back routes, the trial's restored duel settings and the music's owner across these moves.
#include "front/ui/DuelV2Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "duel/v2/ui/DuelV2Controls.h"
#include "duel/v2/ui/DuelV2PadLayout.h"
#include "duel/v2/ui/DuelV2View.h"
#include "front/ui/DuelBriefPanels.h"
#include "game/file_fixture.h"
#include "game/root_scene_fixture.h"
#include "menu/AuthorCredit.h"
#include "results/ui/BattleRecap.h"
#include "trials/TrialCatalog.h"

namespace {

class DuelV2SceneTest : public ::testing::Test, public RootSceneFixture {
  protected:
    // The player's hands on the pad until the match ends (or the time runs
    // out): the stick keys steer toward the enemy, the punch key taps every
    // few frames, and a finger taps the blue button now and then.
    void fight_through_pad(double max_seconds) {
        TrialMatch& m = scene->match();
        std::array<bool, 4> held{};  // W, A, S, D
        const std::array<Key, 4> keys{Key::W, Key::A, Key::S, Key::D};
        int tick = 0;
        for (double t = 0.0; t < max_seconds && !m.ended; t += FRAME, ++tick) {
            const int me = m.player_index;
            const Vec2 to = m.fighters[1 - me].pos - m.fighters[me].pos;
            const std::array<bool, 4> want{to.y<-40.0, to.x<-40.0, to.y> 40.0, to.x> 40.0};
            for (size_t k = 0; k < keys.size(); ++k) {
                if (want[k] != held[k]) {
                    hold(keys[k], want[k]);
                    held[k] = want[k];
                }
            }
            if (tick % 10 == 0) {
                hold(Key::U, true);
            } else if (tick % 10 == 1) {
                hold(Key::U, false);
            }
            if (tick % 150 == 75) {
                finger(DuelV2PadLayout::center_of(DuelV2PadLayout::BLUE), true);
            } else if (tick % 150 == 77) {
                finger(DuelV2PadLayout::center_of(DuelV2PadLayout::BLUE), false);
            }
            frame();
        }
        for (size_t k = 0; k < keys.size(); ++k) {
            if (held[k]) {
                hold(keys[k], false);
            }
        }
    }
    // The finish beat runs out and the result comes up.
    void through_finish() {
        run(DuelScene::RESULT_DELAY + 0.2);
        ASSERT_TRUE(scene->result_shown());
    }
    std::string line(const char* name) const {
        const auto* label = find<Label>(name);
        return label ? label->text() : "<none>";
    }
};

}  // namespace

TEST_F(DuelV2SceneTest, StartsAtTheDuelBriefWithTheMenuMusicTheTechniqueDuelAndItsPad) {
    DuelV2Scene& s = open();
    ASSERT_NE(brief(), nullptr);
    EXPECT_EQ(brief()->name(), DuelScene::OVERLAY_NAME);
    EXPECT_FALSE(brief()->trial_enabled);
    EXPECT_EQ(brief()->page_title()->text(), "决战模式");
    EXPECT_GT(brief()->duel_column->child_count(), 0u);
    EXPECT_EQ(s.canvas()->find_child(DuelScene::OVERLAY_NAME), brief());
    EXPECT_EQ(music->owner(), &s);
    EXPECT_EQ(music->music_context(), AudioManager::MusicContext::MENU);
    EXPECT_NE(dynamic_cast<DuelV2Controls*>(s.controls()), nullptr);
    EXPECT_NE(dynamic_cast<DuelV2View*>(s.battle_view()), nullptr);
    EXPECT_EQ(&s.battle(), &s.match());
    EXPECT_FALSE(s.started());
    EXPECT_FALSE(s.match().in_trial());
}

TEST_F(DuelV2SceneTest, TheSideButtonsSwitchThePlayersSideOnlyBeforeAFight) {
    DuelV2Scene& s = open();
    press("MorrakSelect");
    EXPECT_EQ(s.match().player_index, 1);
    EXPECT_EQ(brief()->duel_side, 1);
    EXPECT_EQ(brief()->side_button(0)->text(), "对手 · 维尔");
    EXPECT_EQ(brief()->side_button(1)->text(), "你操控 · 莫拉克");
    press("VeylSelect");
    EXPECT_EQ(s.match().player_index, 0);

    press("StartTrial");
    ASSERT_TRUE(s.started());
    s._choose_player(1);
    s._choose_difficulty(2);
    EXPECT_EQ(s.match().player_index, 0);
    EXPECT_EQ(s.match().difficulty, 0);
}

TEST_F(DuelV2SceneTest, APlayerFightsADuelThroughThePadToTheResultTheRecapAndARetryWithSound) {
    DuelV2Scene& s = open();
    press(DuelBriefPanels::SCALE_TOGGLE);
    type("MorrakHealthInput", "15");
    press("StartTrial");
    ASSERT_TRUE(s.started());
    EXPECT_EQ(brief(), nullptr);
    EXPECT_EQ(music->music_context(), AudioManager::MusicContext::DUEL);
    EXPECT_EQ(music->owner(), &s);

    fight_through_pad(240.0);
    ASSERT_TRUE(s.match().ended) << "the fight reached its end";
    EXPECT_GT(s.match().record.snapshot() ? s.match().record.snapshot()->sides[0].damage : 1.0, 0.0);
    through_finish();
    EXPECT_NE(find<Control>(AuthorCredit::CREDIT_NAME), nullptr) << "the result carries the credit";

    // A won duel shows the poster, a lost one the result panel: both open the recap.
    if (s.match().winner == s.match().player_index) {
        press(DuelScene::RECAP_NAME);
    } else {
        press_text(DuelScene::RESULT_ACTIONS[0]);
    }
    ASSERT_NE(s.recap(), nullptr);
    run(0.5);

    press(BattleRecap::RETRY_NAME);
    EXPECT_TRUE(s.started());
    EXPECT_FALSE(s.match().ended);
    EXPECT_LT(s.match().elapsed, 0.1) << "a fresh fight";
    EXPECT_EQ(s.recap(), nullptr);
    EXPECT_DOUBLE_EQ(s.match().side_scales[1].health, 0.15) << "the brief's settings stay";
    backend->clear_calls();
    fight_through_pad(6.0);
    EXPECT_GT(cue_plays(), 0) << "the new fight sounds";
}

TEST_F(DuelV2SceneTest, BackLeadsFromTheBriefToTheTrialsAndBack) {
    DuelV2Scene& s = open();
    TrialScreen* screen = brief();
    press("BackButton");
    ASSERT_EQ(brief(), screen) << "the same screen, its other page";
    EXPECT_TRUE(s.trial_mode());
    EXPECT_TRUE(brief()->trial_enabled);
    EXPECT_EQ(brief()->page_title()->text(), "试炼模式");
    press("BackButton");
    EXPECT_FALSE(s.trial_mode());
    EXPECT_EQ(brief()->page_title()->text(), "决战模式");
    EXPECT_GT(brief()->duel_column->child_count(), 0u);
}

TEST_F(DuelV2SceneTest, ATrialIsPlayedThroughThePadRecordedOnceAndLeftWithTheDuelsSettingsBack) {
    DuelV2Scene& s = open();
    press(DuelBriefPanels::SCALE_TOGGLE);
    type("VeylDamageInput", "250");
    press("Difficulty2");
    press("BackButton");
    ASSERT_TRUE(s.trial_mode());

    // The custom level: the AI slow to decide and to strike.
    press("Trial_forces");
    press("TrialDifficulty3");
    type("Custom_reaction", "0.6");
    type("Custom_damage", "150");
    press("CustomDone");
    brief()->trial_custom.attack_gap = 2.5;
    press("StartTrial");
    ASSERT_TRUE(s.started());
    ASSERT_EQ(s.match().trial_id, "forces");
    EXPECT_EQ(s.match().trial_difficulty, 3);
    EXPECT_EQ(s.trial_difficulty(), 3);
    ASSERT_TRUE(s.trial_custom());
    EXPECT_DOUBLE_EQ(s.trial_custom()->damage, 1.5);

    // A lost attempt is tried again, as a player would, until the fists win.
    for (int attempt = 0; attempt < 4; ++attempt) {
        fight_through_pad(300.0);
        ASSERT_TRUE(s.match().ended);
        if (s.match().winner == s.match().player_index) {
            break;
        }
        through_finish();
        EXPECT_EQ(line("Title"), "试炼未达成");
        press_text("再次挑战");
        ASSERT_TRUE(s.started());
    }
    ASSERT_EQ(s.match().winner, s.match().player_index) << "the pad's fists won one attempt";
    through_finish();
    EXPECT_EQ(line("Title"), "试炼达成");
    EXPECT_EQ(line("Subtitle"), "苍引，赫返");
    EXPECT_EQ(line("Outcome"), "对局胜利");
    EXPECT_EQ(line("Progress"), s.match().trial_progress());
    char time[64];
    std::snprintf(time, sizeof time, "用时 %.1f 秒", s.match().active_elapsed);
    EXPECT_EQ(line("Time"), time);
    EXPECT_EQ(line("Record"), "◆ 同名成就已记录");
    EXPECT_EQ(find<Label>("Goal"), nullptr);
    EXPECT_EQ(button_texts(overlay()), (std::vector<std::string>{"再次挑战", "选择其他试炼", "返回首页"}));
    EXPECT_TRUE(s.trial_saved());
    EXPECT_EQ(TrialCatalog::records(TrialCatalog::save_path(), 3).at("forces").wins, 1);

    // The result shown again records nothing more.
    s._show_result();
    frame();
    EXPECT_EQ(TrialCatalog::records(TrialCatalog::save_path(), 3).at("forces").wins, 1);
    EXPECT_EQ(line("Record"), "◆ 同名成就已记录");

    // Again: the same trial, side, level and tuning, a fresh attempt.
    press_text("再次挑战");
    EXPECT_TRUE(s.started());
    EXPECT_FALSE(s.trial_saved());
    EXPECT_EQ(s.match().trial_id, "forces");
    EXPECT_EQ(s.match().trial_difficulty, 3);
    EXPECT_FALSE(s.match().ended);

    // Leaving from the pause panel lands on the trial page, the trial still set.
    s.pause_battle();
    frame();
    press_text("退出到模式选择");
    ASSERT_NE(brief(), nullptr);
    EXPECT_TRUE(brief()->trial_enabled);
    EXPECT_EQ(s.match().trial_id, "forces");
    EXPECT_EQ(brief()->selected, "forces");
    EXPECT_EQ(brief()->trial_difficulty, 3);

    // Back leaves the trials: the duel's own settings return.
    press("BackButton");
    EXPECT_FALSE(s.match().in_trial());
    EXPECT_EQ(s.match().difficulty, 2);
    EXPECT_DOUBLE_EQ(s.match().side_scales[0].damage, 2.5);
    EXPECT_EQ(s.match().player_index, 0);
    EXPECT_EQ(brief()->page_title()->text(), "决战模式");
}

TEST_F(DuelV2SceneTest, ATrialWinTheStoreCannotWriteSaysSoAndStaysUnrecorded) {
    DuelV2Scene& s = open();
    s._show_trials();
    frame();
    s._start_trial("forces", 0, 0);
    frame();
    ASSERT_TRUE(s.started());
    // The fight's end as the match reaches it: the player's blow falls last.
    {
        FailingWrites failing;
        for (int i = 0; i < 600 && !s.match().ended; ++i) {
            s.match().DuelMatch::damage(0, "body", s.match().fighters[1].health.max_hp);
            frame();
        }
        ASSERT_TRUE(s.match().ended);
        ASSERT_TRUE(s.match().trial_success());
        through_finish();
    }
    EXPECT_EQ(line("Title"), "试炼达成");
    EXPECT_EQ(line("Record"), "记录保存失败，请检查存储空间");
    EXPECT_FALSE(s.trial_saved());
    EXPECT_TRUE(TrialCatalog::records(TrialCatalog::save_path(), 0).empty());
}

TEST_F(DuelV2SceneTest, ALostTrialShowsItsGoalAndHomeReturnsToTheDuelBrief) {
    DuelV2Scene& s = open();
    s._start_trial("fusion", 0, 1);
    frame();
    s.match().DuelMatch::damage(1, "body", s.match().fighters[0].health.max_hp * 10.0);
    frame();
    ASSERT_TRUE(s.match().ended);
    through_finish();
    EXPECT_EQ(line("Title"), "试炼未达成");
    EXPECT_EQ(line("Outcome"), "对局落败");
    EXPECT_EQ(line("Goal"), "达成条件：" + std::string(TrialCatalog::entry("fusion")->goal));
    EXPECT_EQ(find<Label>("Record"), nullptr);

    press_text("返回首页");
    ASSERT_NE(brief(), nullptr);
    EXPECT_FALSE(s.trial_mode());
    EXPECT_FALSE(s.match().in_trial());
    EXPECT_FALSE(s.started());
    EXPECT_EQ(brief()->page_title()->text(), "决战模式");
    EXPECT_EQ(music->music_context(), AudioManager::MusicContext::MENU);
}

// The duel scene's panels: the result panel by winner, the victory poster of
// each side, the recap opened from either (once, back to the panel or out
// through the exit hook, and its retry), and the music modal: opened once,
// its track toggles, the volume, a failed save, no music manager, and the
// music it puts back when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/ui/DuelMusicModal.h"
#include "duel/ui/DuelScene.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextureRect.h"
#include "game/duel_scene_fixture.h"
#include "results/ui/BattleRecap.h"

namespace {

using State = DuelScene::State;
using Modal = DuelMusicModal;

// A fight as `player` that ended with `winner`, its result on screen.
TestDuelScene& show_result(DuelSceneFixture& f, int player, int winner) {
    // The side has to be set before the fight starts. After one frame of fighting the match is
    // ended by hand, and calling _complete_finish directly puts the result up without waiting out
    // the finish delay. When player equals winner the overlay is the victory poster; otherwise, a
    // draw included, it is the result panel.
    TestDuelScene& s = f.open();
    s.battle().set_player(player);
    s.start_battle();
    f.frame();
    f.end_match(winner);
    s._complete_finish();
    return s;
}

// Looks a poster part up by name and type, and gives null when the overlay has no such child,
// which the checks for absent parts rely on. The overlay itself is not checked, so a result must
// already be on screen.
template <typename T>
T* poster_part(const TestDuelScene& s, const char* name) {
    return s.overlay()->find_child_as<T>(name);
}

// The fixture is a base class, so a test body uses open(), frame() and music directly. Tests that
// loop over cases build a local DuelSceneFixture for each case instead, so that nothing from one
// case reaches the next, and must then go through that object and not the inherited members.
class DuelScenePanelsTest : public ::testing::Test, public DuelSceneFixture {
  protected:
    TestDuelScene& result(int player, int winner) { return show_result(*this, player, winner); }
    // Null means either that there is no overlay or that the overlay holds no modal.
    Modal* modal() const {
        return scene->overlay() ? scene->overlay()->find_child_as<Modal>(Modal::NODE_NAME) : nullptr;
    }
    // Counts by walking the children, because a lookup by name returns one node and would hide a
    // duplicate. Unlike modal(), this needs an overlay to be present.
    int modals() const {
        int count = 0;
        for (const Node* child : scene->overlay()->children()) {
            count += child->name() == Modal::NODE_NAME ? 1 : 0;
        }
        return count;
    }
};

}  // namespace

// The panel is what a loser or either side of a draw sees. No case has player equal to winner,
// since that pair brings up the poster. Winner -1 is a draw, tried from both sides to show that
// the text does not depend on who plays.
TEST_F(DuelScenePanelsTest, TheResultPanelNamesTheWinnerBySide) {
    struct Case {
        int player;
        int winner;
        const char* subtitle;
    };
    for (const Case& c : {Case{0, 1, "莫拉克获胜"}, Case{1, 0, "维尔获胜"}, Case{0, -1, "此战无胜者"},
                          Case{1, -1, "此战无胜者"}}) {
        SCOPED_TRACE(c.subtitle);
        DuelSceneFixture f;
        show_result(f, c.player, c.winner);
        // The labels come in the order heading, title, subtitle, body. The title is the same for a
        // loss and a draw, so the subtitle alone tells the outcomes apart.
        EXPECT_EQ(label_texts(f.scene->overlay()),
                  (std::vector<std::string>{"TESSARIL · MUSIC", "此战未竟", c.subtitle,
                                            "决战用时  12.5 秒\n再战一次，寻找下一次黑闪的时机。"}));
        EXPECT_EQ(button_texts(f.scene->overlay()),
                  (std::vector<std::string>{"战绩复盘", "再战一场", "返回角色选择"}));
    }
}

TEST_F(DuelScenePanelsTest, TheRecapFromTheResultPanelReturnsToIt) {
    TestDuelScene& s = result(0, 1);
    // Kept so that the later comparison can tell this very panel from a rebuilt one with the same
    // text.
    Control* panel = s.overlay();
    button(panel, "战绩复盘")->click();
    // The panel stays in place beneath the recap, so its button can still be pressed while a recap
    // is open.
    button(panel, "战绩复盘")->click();
    int recaps = 0;
    // The recap is a child of the canvas beside the overlay, not inside it. The children are
    // counted because s.recap() yields a single pointer and could not reveal a second recap.
    for (const Node* child : s.canvas()->children()) {
        recaps += child->name() == BattleRecap::NODE_NAME ? 1 : 0;
    }
    EXPECT_EQ(recaps, 1) << "two presses make one recap";
    ASSERT_NE(s.recap(), nullptr);
    EXPECT_EQ(s.recap()->back_button()->text(), "返回结算");
    EXPECT_EQ(s.recap()->snapshot.winner, 1);
    EXPECT_TRUE(s.recap()->titles.empty()) << "a loss earns no titles";
    s.recap()->back_button()->click();
    EXPECT_EQ(s.recap(), nullptr);
    // Going back leaves the overlay pointer unchanged and the state at RESULT: the recap was laid
    // over the panel and did not replace it.
    EXPECT_EQ(s.overlay(), panel);
    EXPECT_EQ(s.state(), State::RESULT);

    // Leaving for the selection goes through the recap, and out by the exit hook.
    const int briefs = s.briefs;
    // This button opens a recap as well. What differs is the text on the recap's back button and
    // where that button leads: here to the menu with a new brief, above to the panel.
    button(panel, "返回角色选择")->click();
    ASSERT_NE(s.recap(), nullptr);
    EXPECT_EQ(s.recap()->back_button()->text(), "返回角色选择");
    s.recap()->back_button()->click();
    EXPECT_EQ(s.recap(), nullptr);
    EXPECT_EQ(s.state(), State::MENU);
    EXPECT_EQ(s.briefs, briefs + 1);
}

// Two retries with different targets: the panel's ends in MENU and waits for another start, while
// the recap's goes straight to FIGHTING.
TEST_F(DuelScenePanelsTest, TheRecapsRetryStartsTheNextFightAtOnce) {
    TestDuelScene& s = result(0, 1);
    button(s.overlay(), "再战一场")->click();
    EXPECT_EQ(s.state(), State::MENU) << "the panel's own retry goes back to the brief";

    s.start_battle();
    // The second fight is won by side 0, so a poster is up this time, and the recap is opened by a
    // direct call and not through the poster's button.
    end_match(0);
    s._complete_finish();
    s._show_recap();
    ASSERT_NE(s.recap(), nullptr);
    s.recap()->retry_button()->click();
    EXPECT_EQ(s.recap(), nullptr);
    EXPECT_EQ(s.overlay(), nullptr);
    EXPECT_EQ(s.state(), State::FIGHTING);
    EXPECT_FALSE(s.battle().ended);
    // Exactly zero, because no frame has run since the retry. The frame that follows must move the
    // clock, which shows that the new match is running and not merely reset.
    EXPECT_EQ(s.battle().active_elapsed, 0.0);
    frame();
    EXPECT_GT(s.battle().active_elapsed, 0.0);
}

TEST_F(DuelScenePanelsTest, TheVictoryPosterOfEachSide) {
    using L = DuelScene::Layout;
    // The side serves as both player and winner, which is what selects the poster.
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        DuelSceneFixture f;
        TestDuelScene& s = show_result(f, side, side);
        Control* poster = s.overlay();
        ASSERT_NE(poster, nullptr);
        EXPECT_EQ(poster->name(), "BattleOverlay");
        EXPECT_EQ(poster->rect(), L::CANVAS);
        EXPECT_EQ(poster->mouse_filter(), MouseFilter::STOP);
        auto* art = poster_part<TextureRect>(s, "VictoryArt");
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(art->rect(), L::CANVAS);
        EXPECT_EQ(art->stretch(), TextureStretch::STRETCH);
        EXPECT_EQ(art->mouse_filter(), MouseFilter::IGNORE);

        auto* cover = poster_part<ColorRect>(s, "VictorySpeechCover");
        auto* speech = poster_part<Label>(s, "VictorySpeech");
        auto* winner = poster_part<Label>(s, "VictoryWinner");
        if (side == 0) {
            EXPECT_EQ(cover, nullptr);
            EXPECT_EQ(speech, nullptr);
            EXPECT_EQ(winner, nullptr) << "the first fighter's poster carries its own winner line";
        } else {
            // All three parts are asserted together because the lines below dereference them.
            ASSERT_TRUE(cover && speech && winner);
            EXPECT_EQ(cover->rect(), L::SPEECH_COVER);
            EXPECT_EQ(cover->color(), Color::hex("fdfdfd"));
            // The five lines stand centred on the bubble's rectangle.
            EXPECT_NEAR(speech->rect().center().x, L::SPEECH.center().x, 0.5);
            EXPECT_NEAR(speech->rect().center().y, L::SPEECH.center().y, 0.5);
            // The centre checks alone would pass for text that spills out evenly on both sides, so
            // the laid out width is held to the bubble as well.
            EXPECT_LE(speech->layout().size().x, L::SPEECH.size.x);
            EXPECT_EQ(speech->line_count(), 5u);
            EXPECT_EQ(speech->font_color(), Color::hex("100d0c"));
            EXPECT_EQ(winner->text(), "莫拉克获胜");
            EXPECT_EQ(winner->rect(), L::WINNER);
            EXPECT_DOUBLE_EQ(winner->outline_size(), 6.0);
            // Cover and speech lie on top of the poster and ignore the mouse, so a touch on them
            // is left to what is beneath, in the end the overlay, which stops it.
            for (const Control* part : {static_cast<Control*>(cover), static_cast<Control*>(speech)}) {
                EXPECT_EQ(part->mouse_filter(), MouseFilter::IGNORE);
            }
        }
        auto* time = poster_part<Label>(s, "VictoryTime");
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->text(), "本场用时   12.5 秒");
        EXPECT_EQ(time->rect(), L::TIME);

        auto* retry = poster_part<Button>(s, "VictoryRetry");
        auto* back = poster_part<Button>(s, "VictoryBack");
        ASSERT_TRUE(retry && back);
        EXPECT_EQ(retry->text(), "再战一场");
        EXPECT_EQ(retry->rect(), L::RETRY);
        // Despite its node name, VictoryBack opens the recap: it carries the recap text and sits
        // at L::RECAP.
        EXPECT_EQ(back->text(), "战绩复盘");
        EXPECT_EQ(back->rect(), L::RECAP);
        EXPECT_DOUBLE_EQ(retry->font_size(), 52.0);
        EXPECT_DOUBLE_EQ(back->font_size(), 38.0);
        // The retry border takes the colour of the winning side, whereas the recap border is the
        // same on both posters.
        EXPECT_EQ(retry->style(ButtonState::NORMAL).border,
                  side == 1 ? Color::hex("ffc980") : Color::hex("84d8ff"));
        EXPECT_EQ(back->style(ButtonState::NORMAL).border, Color::hex("c6ccd4"));

        // The recap from the poster offers the winner's titles and leaves for the brief.
        back->click();
        back->click();
        ASSERT_NE(s.recap(), nullptr);
        EXPECT_EQ(s.recap()->titles, s.battle().record.titles(side));
        // Compares two booleans: for side 0 the right side is false, so titles must exist; for
        // side 1 it is true, so the list must be empty.
        EXPECT_EQ(s.recap()->titles.empty(), side == 1) << "a winning first fighter always earns a badge";
        EXPECT_EQ(s.recap()->back_button()->text(), "返回角色选择");
        // From a poster the recap leaves straight for the menu; there is no step back to the
        // poster as there is with the panel.
        s.recap()->back_button()->click();
        EXPECT_EQ(s.state(), State::MENU);
    }
}

TEST_F(DuelScenePanelsTest, ThePostersRetryGoesBackToTheBrief) {
    TestDuelScene& s = result(0, 0);
    poster_part<Button>(s, "VictoryRetry")->click();
    EXPECT_EQ(s.state(), State::MENU);
    EXPECT_FALSE(music->music_playing());
}

TEST_F(DuelScenePanelsTest, TheMusicModalOpensOnceOnTheOverlay) {
    TestDuelScene& s = open();
    s._show_battle_music();
    // Asks for the other kind of modal while the battle one is open. The request is dropped, and
    // combat() still being true proves that the first modal stayed and was not swapped for the
    // menu volume one.
    s._show_music_volume(false);
    EXPECT_EQ(modals(), 1);
    ASSERT_NE(modal(), nullptr);
    EXPECT_TRUE(modal()->combat());
    EXPECT_EQ(modal()->rect(), DuelScene::Layout::CANVAS);
    EXPECT_EQ(modal()->mouse_filter(), MouseFilter::STOP);
    EXPECT_EQ(label_texts(modal())[0], "TESSARIL · MUSIC");
    EXPECT_EQ(label_texts(modal())[1], "战斗音乐");
    modal()->controls_button()->click();
    EXPECT_NE(modal()->find_child("ControlSettings"), nullptr);

    s._close_overlay();
    // The modal lives inside the overlay, and the call does not create an overlay to hold it, so
    // it has no effect here.
    s._show_music_volume(true);
    EXPECT_EQ(s.overlay(), nullptr) << "no overlay, no modal";
}

TEST_F(DuelScenePanelsTest, TheTrackListTogglesOneTrack) {
    TestDuelScene& s = open();
    s._show_battle_music();
    Modal* m = modal();
    ASSERT_EQ(m->track_buttons().size(), 4u);
    EXPECT_EQ(m->track_buttons()[0]->name(), "Track_tessaril");
    // track_button takes the bare track id, while the node name carries the prefix Track_. The
    // track chosen at the start is tideglass, although tessaril heads the list.
    Button* chosen = m->track_button("tideglass");
    Button* mistway = m->track_button("mistway");
    ASSERT_TRUE(chosen && mistway);
    EXPECT_TRUE(chosen->is_pressed());
    EXPECT_EQ(chosen->text(), "✓  潮镜  ·  已选");
    EXPECT_EQ(mistway->text(), "雾径");
    EXPECT_EQ(chosen->style(ButtonState::PRESSED).fill, Color::hex("243d73"));

    // One click must update two buttons: the new choice gains the pressed state and the tick, and
    // the old one loses both. The manager has the new track at once, before the modal is closed.
    mistway->click();
    EXPECT_EQ(music->duel_track(), "mistway");
    EXPECT_TRUE(mistway->is_pressed());
    EXPECT_FALSE(chosen->is_pressed());
    EXPECT_EQ(mistway->text(), "✓  雾径  ·  已选");
    EXPECT_EQ(chosen->text(), "潮镜");

    // The choice stays for the next fight.
    m->done_button()->click();
    frame();
    // Dropping the recorded calls makes the count below cover just what start_battle plays.
    backend->clear_calls();
    s.start_battle();
    EXPECT_EQ(song_starts("mistway"), 1);
}

TEST_F(DuelScenePanelsTest, TheVolumeAppliesAtOnceAndAFailedSaveKeepsTheModal) {
    TestDuelScene& s = open();
    s._show_battle_music();
    Modal* m = modal();
    EXPECT_EQ(m->slider()->name(), "BattleMusicSlider");
    EXPECT_DOUBLE_EQ(m->slider()->value(), 100.0);
    // The slider runs in percent and the manager in fractions, so 40 becomes 0.4. The manager is
    // read before Done is pressed, because the change must be audible while the slider moves.
    m->slider()->set_value(40.0);
    EXPECT_DOUBLE_EQ(music->get_duel_music_volume(), 0.4);
    {
        // Writes fail only while this object lives. The inner block ends it, so the second press
        // on Done saves normally and closes the modal.
        FailingWrites failing;
        m->done_button()->click();
    }
    EXPECT_EQ(modal(), m) << "a failed save keeps the modal open";
    EXPECT_EQ(m->status()->text(), "本次音量已生效，保存失败，请重试。");
    EXPECT_DOUBLE_EQ(music->get_duel_music_volume(), 0.4) << "the volume already applies";
    m->done_button()->click();
    EXPECT_EQ(modal(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(user.path() / "duel_audio.cfg"));

    // With false the same modal class serves the menu music: another slider name, a preview button
    // for the background music and no track list.
    s._show_music_volume(false);
    Modal* menu = modal();
    EXPECT_EQ(menu->slider()->name(), "MenuMusicSlider");
    EXPECT_TRUE(menu->track_buttons().empty());
    EXPECT_NE(button(menu, "试听背景音乐"), nullptr);
    menu->slider()->set_value(25.0);
    EXPECT_DOUBLE_EQ(music->get_menu_music_volume(), 0.25);
    // The two volumes are separate; setting the menu to 0.25 must leave the duel at the 0.4 set
    // earlier.
    EXPECT_DOUBLE_EQ(music->get_duel_music_volume(), 0.4);
}

TEST_F(DuelScenePanelsTest, WithoutAMusicManagerTheModalStillWorks) {
    // Passing false opens the scene without a music manager. The modal then has no tracks to list
    // and shows full volume.
    TestDuelScene& s = open(false);
    s._show_battle_music();
    Modal* m = modal();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->track_buttons().empty());
    EXPECT_DOUBLE_EQ(m->slider()->value(), 100.0);
    // Preview and Done both reach for the manager in other tests, so here they must cope without
    // one. The closing frame has no check of its own; it lets work left over from the close run.
    m->preview_button()->click();
    m->done_button()->click();
    EXPECT_EQ(modal(), nullptr);
    frame();
}

TEST_F(DuelScenePanelsTest, ClosingPutsBackTheMenuMusicThatPlayed) {
    TestDuelScene& s = open();
    // Menu music owned by the scene has to be playing before the modal opens, so that there is
    // something to put back.
    music->begin_menu_music(&s);
    s._show_battle_music();
    // The preview moves the manager to the DUEL context. Without this step the MENU check at the
    // end would hold even if nothing were restored.
    modal()->preview_button()->click();
    EXPECT_EQ(music->music_context(), AudioManager::MusicContext::DUEL);
    // The brief's own music slider is set again from the volume.
    auto slider = std::make_unique<Slider>("DuelMusicSlider");
    // The overlay takes ownership and add returns the raw pointer, which stays usable as long as
    // this overlay does. The name differs from the modal's own BattleMusicSlider, so the two
    // cannot be confused; setting the modal to 30 must show as 30 here.
    Slider* brief_slider = s.overlay()->add(std::move(slider));
    modal()->slider()->set_value(30.0);
    modal()->done_button()->click();
    frame();
    EXPECT_EQ(music->music_context(), AudioManager::MusicContext::MENU);
    EXPECT_TRUE(music->music_playing());
    EXPECT_EQ(music->owner(), &s);
    EXPECT_DOUBLE_EQ(brief_slider->value(), 30.0);
}

TEST_F(DuelScenePanelsTest, APreviewOverSilenceEndsWithTheModal) {
    TestDuelScene& s = open();
    // Asserted because the rest of the test means nothing if music is already playing when the
    // modal opens.
    ASSERT_FALSE(music->music_playing());
    s._show_battle_music();
    modal()->preview_button()->click();
    EXPECT_TRUE(music->music_playing());
    modal()->done_button()->click();
    frame();
    EXPECT_FALSE(music->music_playing()) << "no battle music starts when a modal over silence closes";

    // Closed with its overlay, the modal puts nothing back either.
    s._show_battle_music();
    s._close_overlay();
    frame();
    EXPECT_FALSE(music->music_playing());
}

TEST_F(DuelScenePanelsTest, TheModalRestoresNothingOnceAFightRuns) {
    TestDuelScene& s = open();
    music->begin_menu_music(&s);
    s._show_battle_music();
    // Starting the fight closes the overlay and the modal with it. Putting the menu music back at
    // that point would cut off the duel music that has just begun, so the context is checked a
    // frame later.
    s.start_battle();
    frame();
    EXPECT_EQ(music->music_context(), AudioManager::MusicContext::DUEL);
    EXPECT_TRUE(music->music_playing());
}

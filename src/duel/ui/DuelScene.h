// The full-window screen on which the human fights the built-in AI: the
// design canvas scaled into the window, the frame loop that sounds effects,
// ticks the AI of the side the human does not play and ticks the match, the
// pause panel, the wait through the finish beat, the result panel or the
// victory poster, the recap and the music modal, and the one overlay slot
// "BattleOverlay" for whatever screen or panel is shown over the battle.
//
// It is the base of the program's root scene, which answers the seven hooks
// (view, pad, brief, player, difficulty, result, exit) and hands in its own
// match and AIs before the scene enters the tree. The match, the AIs, the
// pad and the sound node are all injected, so tests run the loop headless.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "audio/DuelAudio.h"
#include "duel/DuelMatch.h"
#include "duel/ui/DuelMusicModal.h"
#include "duel/ui/DuelSceneAi.h"
#include "duel/ui/DuelTouchControls.h"
#include "duel/ui/DuelView.h"
#include "engine/audio/AudioStreamCache.h"
#include "engine/base/Color.h"
#include "engine/base/Rect2.h"
#include "engine/base/Signal.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "results/ui/BattleFinish.h"

class AudioManager;
class AudioServer;
class BattleRecap;

class DuelScene : public Control {
  public:
    // Where the scene is in a fight's life.
    enum class State { MENU, FIGHTING, PAUSED, FINISHING, RESULT };

    static constexpr const char* CANVAS_NAME = "DuelCanvas";
    static constexpr const char* BACKGROUND_NAME = "DuelBackground";
    static constexpr const char* VIEW_NAME = "ArenaView";
    static constexpr const char* CONTROLS_NAME = DuelTouchControls::NODE_NAME;
    static constexpr const char* PAUSE_NAME = "PauseButton";
    static constexpr const char* OVERLAY_NAME = "BattleOverlay";
    static constexpr const char* SOUND_NAME = DuelAudio::NODE_NAME;

    // The finish beat's length: the result follows this much finish time.
    static constexpr double RESULT_DELAY = BattleFinish::DURATION;
    static constexpr double PAD_DIMMED = 0.25;
    static constexpr double POP_IN_SECONDS = 0.24;
    static constexpr double POP_IN_SCALE = 0.96;

    static constexpr Color BACKGROUND = Color::hex("040711");
    static constexpr Color PAUSE_ACCENT = Color::hex("b7c9e7");

    // Panel titles and lines (the heading and the look are the panel frame's).
    static constexpr double COMPACT_TITLE_SIZE = 52.0;
    static constexpr double SUBTITLE_SIZE = 30.0;
    static constexpr double BODY_SIZE = 30.0;

    static constexpr const char* PAUSE_CAPTION = "暂停";
    static constexpr const char* PAUSE_TITLE = "战斗暂停";
    static constexpr const char* PAUSE_SUBTITLE = "局势已冻结。准备好后继续交手。";
    static constexpr std::array<const char*, 4> PAUSE_ACTIONS{"继续战斗", "操作设置", "重新开始",
                                                              "退出到模式选择"};

    static constexpr const char* RESULT_TITLE = "此战未竟";
    static constexpr std::array<const char*, 2> WINNER_LINES{"维尔获胜", "莫拉克获胜"};
    static constexpr const char* NO_WINNER_LINE = "此战无胜者";
    static constexpr const char* RESULT_BODY = "决战用时  %.1f 秒\n再战一次，寻找下一次黑闪的时机。";
    static constexpr std::array<const char*, 3> RESULT_ACTIONS{"战绩复盘", "再战一场", "返回角色选择"};
    static constexpr const char* BACK_TO_SELECTION = "返回角色选择";

    static constexpr const char* BRIEF_TITLE = "维尔 VS 莫拉克";
    static constexpr const char* BRIEF_START = "开始决战";
    static constexpr const char* BRIEF_MUSIC = "音乐设置";
    static constexpr const char* BRIEF_CHOOSE = "操控";
    static constexpr const char* CHECK_PREFIX = "✓  ";

    // The victory poster: the winner's art over the whole canvas; on side 1's
    // the farewell is written into the painted speech bubble.
    static constexpr const char* VEYL_POSTER = "assets/duel/veyl_victory";
    static constexpr const char* MORRAK_POSTER = "assets/duel/morrak_victory";
    static constexpr const char* POSTER_ART_NAME = "VictoryArt";
    static constexpr const char* SPEECH_COVER_NAME = "VictorySpeechCover";
    static constexpr const char* SPEECH_NAME = "VictorySpeech";
    static constexpr const char* WINNER_NAME = "VictoryWinner";
    static constexpr const char* TIME_NAME = "VictoryTime";
    static constexpr const char* RETRY_NAME = "VictoryRetry";
    static constexpr const char* RECAP_NAME = "VictoryBack";
    static constexpr const char* FAREWELL = "维尔啊，\n你很强，\n但今天\n站着的\n是我。";
    static constexpr const char* POSTER_TIME = "本场用时   %.1f 秒";
    static constexpr const char* POSTER_RETRY = "再战一场";
    static constexpr const char* POSTER_RECAP = "战绩复盘";
    static constexpr Color SPEECH_COVER = Color::hex("fdfdfd");
    static constexpr Color SPEECH_COLOR = Color::hex("100d0c");
    static constexpr double SPEECH_SIZE = 30.0;
    static constexpr double SPEECH_LINE_SPACING = 2.0;
    static constexpr Color WINNER_COLOR = Color::hex("ffdda9");
    static constexpr Color WINNER_OUTLINE = Color::hex("160807");
    static constexpr double WINNER_SIZE = 50.0;
    static constexpr Color TIME_COLOR = Color::hex("d0e8f3");
    static constexpr Color TIME_OUTLINE = Color::hex("020811");
    static constexpr double TIME_SIZE = 38.0;
    static constexpr double POSTER_OUTLINE = 6.0;
    // Button tints by the winner's side, and for the plain button.
    static constexpr std::array<Color, 2> POSTER_ACCENTS{Color::hex("84d8ff"), Color::hex("ffc980")};
    static constexpr Color POSTER_PLAIN = Color::hex("c6ccd4");

    // Every literal rectangle of the scene and its panels, in canvas pixels.
    struct Layout {
        static constexpr Rect2 CANVAS{{0.0, 0.0}, DesignCanvas::DESIGN_SIZE};
        // Between the HUD's status lines (baselines at 361) and the battle window (from 430).
        static constexpr Rect2 WATERMARK{60.0, 368.0, 960.0, 46.0};
        static constexpr Rect2 PAUSE{846.0, 52.0, 180.0, 84.0};
        // The victory poster.
        static constexpr Rect2 SPEECH_COVER{843.0, 209.0, 185.0, 158.0};
        static constexpr Rect2 SPEECH{855.0, 175.0, 160.0, 200.0};
        static constexpr Rect2 WINNER{120.0, 1720.0, 840.0, 80.0};
        static constexpr Rect2 TIME{120.0, 1800.0, 840.0, 74.0};
        static constexpr Rect2 RETRY{120.0, 1940.0, 840.0, 140.0};
        static constexpr Rect2 RECAP{120.0, 2120.0, 840.0, 112.0};
        // The base brief's fighter cards.
        static constexpr Vec2d BRIEF_PORTRAIT{200.0, 200.0};
    };

    // The audio server and stream cache the sound node plays on; both must
    // outlive the scene.
    explicit DuelScene(AudioServer& server, AudioStreamCache& streams = AudioStreamCache::shared());
    ~DuelScene() override;

    // --- what a subclass (or a test) hands in before the scene enters the tree ---
    // The match the scene ticks and draws; a base duel match until replaced.
    // Refused (false) once the scene has built itself: the view and the pad
    // keep the one match for the scene's whole life, and it is only reset.
    bool set_battle(std::unique_ptr<DuelMatch> match);
    // The AIs of side 1 and side 0 (the latter drives side 0 while the human plays side 1).
    void set_ai(std::unique_ptr<DuelSceneAi> side_one);
    void set_veyl_ai(std::unique_ptr<DuelSceneAi> side_zero);

    DuelMatch& battle() { return *_battle; }
    const DuelMatch& battle() const { return *_battle; }
    DuelSceneAi* ai() const { return _ai.get(); }
    DuelSceneAi* veyl_ai() const { return _veyl_ai.get(); }

    // --- public operations ---
    // Starts the fight, or resumes it from the pause panel.
    void start_battle();
    // Pauses a running fight and shows the pause panel; refused outside one.
    void pause_battle();
    // Abandons the fight: a fresh match, back to the brief.
    void restart_battle();

    // Raised by the base exit hook when anything listens; the game never does.
    Signal<> exit_requested;

    // --- what the root and the tests read ---
    State state() const;
    bool started() const { return _started; }
    bool result_shown() const { return _result_shown; }
    double result_delay_left() const { return _result_delay_left; }
    Control* canvas() const { return _canvas.get(); }
    Control* overlay() const { return _overlay.get(); }
    DuelView* battle_view() const { return _battle_view.get(); }
    DuelTouchControls* controls() const { return _controls.get(); }
    DuelAudio* audio() const { return _audio.get(); }
    Button* pause_button() const { return _pause_button.get(); }
    Button* finish_skip() const { return _finish_skip.get(); }
    BattleRecap* recap() const { return _recap.get(); }

  protected:
    // --- the hooks the root answers ---
    virtual std::unique_ptr<DuelView> create_view();
    virtual std::unique_ptr<DuelTouchControls> create_controls();
    // The per-battle sound node on the scene's audio server.
    virtual std::unique_ptr<DuelAudio> create_audio();
    // A compact panel: the two fighters to choose from, the difficulty, a
    // summary, the music settings, start and back.
    virtual void _show_brief();
    virtual void _choose_player(int index);
    virtual void _choose_difficulty(int level);
    // The victory poster when the human won, else the result panel.
    virtual void _show_result();
    // Stops the battle sounds and the match; raises exit_requested when it
    // is listened to, otherwise restarts.
    virtual void _exit();

    // --- the overlay toolkit ---
    // Replaces the overlay by a shaded full-canvas panel with a column that
    // holds the heading (unless compact), the title and the subtitle (when
    // not empty); answers the column for the caller to fill.
    BoxContainer* _panel(const std::string& title, const std::string& subtitle, bool compact = false);
    Button* _add_action(BoxContainer* column, const std::string& title, std::function<void()> callback,
                        bool primary = false);
    // Hides the overlay now and frees it at the end of the frame.
    void _close_overlay();
    // Frees the finish beat's skip button and the recap.
    void _clear_result_extras();
    // Opens the recap of the frozen record over everything, once; with
    // `exit_after` its back action leaves through the exit hook.
    void _show_recap(bool exit_after = false);
    // The music modal on the current overlay: its battle version (the track
    // choice) when `combat`, else its menu version.
    void _show_music_volume(bool combat = false);
    void _show_battle_music() { _show_music_volume(true); }
    // Ends the finish wait and shows the result, once per fight.
    void _complete_finish();
    void _sync_battle_presentation();
    void _layout();
    // Drops whatever the pad holds (pointers, keys, aims).
    void _clear_pad();
    // Silences the battle, pauses the match and drops the pad's input.
    void _halt();

    // The music manager of the tree, or null.
    AudioManager* _music() const;
    // What the scene was given to play its sound node on.
    AudioServer& audio_server() const { return _server; }
    AudioStreamCache& audio_streams() const { return _streams; }

    void enter_tree() override;
    void exit_tree() override;
    void process(double delta) override;
    void unhandled_input(InputEvent& event) override;
    void notification(Notification what) override;

    std::unique_ptr<DuelMatch> _battle;
    std::unique_ptr<DuelSceneAi> _ai;
    std::unique_ptr<DuelSceneAi> _veyl_ai;
    NodeRef<Control> _canvas;
    NodeRef<DuelView> _battle_view;
    NodeRef<DuelTouchControls> _controls;
    NodeRef<Button> _pause_button;
    NodeRef<Control> _overlay;
    NodeRef<DuelAudio> _audio;
    NodeRef<Button> _finish_skip;
    NodeRef<BattleRecap> _recap;
    bool _started = false;
    bool _result_shown = false;
    double _result_delay_left = -1.0;

  private:
    void _build();
    // A fresh full-canvas overlay in the slot (the old one closed first).
    Control* _new_overlay();
    void _pop_in(Control* overlay, Control* panel, Control* shade);
    void _result_panel();
    void _victory_poster();
    static void _style_poster_button(Button& button, int side, bool primary);
    void _tick_finish(double delta);
    // Puts back the music a closed modal found playing, on the frame's end.
    void _restore_music(const DuelMusicModal::Remembered& remembered);

    AudioServer& _server;
    AudioStreamCache& _streams;
    bool _built = false;
};

// The program's main scene and the root of everything the player sees. It is
// the duel scene with the technique duel in it: one trial match that runs
// both the plain duel and the trials for the whole run, the two built-in AIs,
// the technique-duel view and pad, the brief with its settings panels, the
// trial page and the trial result. It keeps the player's last trial (id,
// side, level and custom tuning) between screens; the duel's own settings
// live in the match. Screens get their inputs before they enter the tree and
// speak to the root only by their signals; they meet only in its routes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "duel/ui/DuelScene.h"
#include "engine/audio/AudioStreamCache.h"
#include "trials/TrialMatch.h"
#include "trials/TrialTuning.h"

class AudioServer;
class TrialScreen;

class DuelV2Scene : public DuelScene {
  public:
    static constexpr uint64_t DEFAULT_SEED = 0x5eedd0e1ULL;
    static constexpr const char* FIRST_TRIAL = "limitless";

    // The trial result panel.
    static constexpr const char* TRIAL_WON_TITLE = "试炼达成";
    static constexpr const char* TRIAL_LOST_TITLE = "试炼未达成";
    static constexpr const char* MATCH_WON = "对局胜利";
    static constexpr const char* MATCH_LOST = "对局落败";
    static constexpr const char* TRIAL_TIME = "用时 %.1f 秒";
    static constexpr const char* TRIAL_RECORDED = "◆ 同名成就已记录";
    static constexpr const char* TRIAL_GOAL_PREFIX = "达成条件：";
    static constexpr const char* RETRY_TRIAL = "再次挑战";
    static constexpr const char* OTHER_TRIAL = "选择其他试炼";
    static constexpr const char* HOME = "返回首页";
    static constexpr double OUTCOME_SIZE = 38.0;
    static constexpr double TRIAL_LINE_SIZE = 30.0;
    static constexpr double GOAL_SIZE = 28.0;

    // The seed gives the match's dice and the two AIs theirs.
    explicit DuelV2Scene(AudioServer& server, AudioStreamCache& streams = AudioStreamCache::shared(),
                         uint64_t seed = DEFAULT_SEED);
    ~DuelV2Scene() override;

    TrialMatch& match() { return *_match; }
    const TrialMatch& match() const { return *_match; }

    // --- what the root keeps between screens ---
    int selected_mode() const { return _selected_mode; }
    bool trial_mode() const { return _trial_mode; }
    const std::string& trial_selected() const { return _trial_selected; }
    int trial_side() const { return _trial_side; }
    int trial_difficulty() const { return _trial_difficulty; }
    const std::optional<TrialTuning>& trial_custom() const { return _trial_custom; }
    bool trial_saved() const { return _trial_saved; }

    // The brief and trial screen when it is the one shown, else null.
    TrialScreen* brief_screen() const;

    // --- routes ---
    // The trial page on the brief screen (the one shown, or a new one).
    void _show_trials();
    // Leaves trial mode; a configured trial gives the duel its own settings back.
    void _leave_trial();
    // The shown brief screen, or a new one from what the root keeps.
    TrialScreen* _ensure_brief_screen();
    // A trial attempt from the trial page's start or from "再次挑战".
    void _start_trial(const std::string& id, int side, int level = 0,
                      std::optional<TrialTuning> tuning = std::nullopt);
    // Where the duel brief's back action leads. Until the mode screen exists
    // the trial page stands for it, the other mode the brief screen offers;
    // back from the trial page leaves the trials for the duel brief.
    void _show_modes();
    // The title's stand-in until the title screen exists: the start-up
    // screen, the duel brief, with any trial left and the match reset.
    void _show_title();
    // Replaces the shown brief by the details page of the live settings.
    void _show_v2_details();
    // The technique tuning panel over the brief screen, once.
    void _show_technique_settings();

    // --- the hooks of the duel scene ---
    void _show_brief() override;
    void _choose_player(int index) override;
    void _choose_difficulty(int level) override;
    void _show_result() override;
    void _exit() override;

    using DuelScene::_show_recap;

  protected:
    std::unique_ptr<DuelView> create_view() override;
    std::unique_ptr<DuelTouchControls> create_controls() override;

  private:
    // Opens a screen as the overlay: named, added to the canvas last, so it
    // has its inputs before it builds itself.
    template <typename Screen>
    Screen* _open_screen(std::unique_ptr<Screen> screen);
    void _show_trial_result();
    void _reset_ais();
    void _stop_sounds();

    TrialMatch* _match = nullptr;  // owned by the duel scene as its battle
    int _selected_mode = 0;
    bool _trial_mode = false;
    std::string _trial_selected = FIRST_TRIAL;
    int _trial_side = 0;
    int _trial_difficulty = 0;
    std::optional<TrialTuning> _trial_custom;
    bool _trial_saved = false;
};

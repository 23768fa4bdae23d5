// The music modal the duel scene lays over its current screen: in its battle
// version the player picks the battle song from the track list, in its menu
// version it names the fixed menu theme; both offer the control settings, a
// preview, the music volume and "完成", which saves the volumes (a failed save
// keeps the modal open and says so). It takes every touch and shows at once.
//
// It remembers what music was on when it opened (whether any played, in
// which context and for whom), so its owner can put that back when it goes.
// Without a music manager it still opens, lists no tracks, starts its slider
// at 100 and closes on "完成" without saving.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/base/Color.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonGroup.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

class DuelMusicModal : public Control {
  public:
    static constexpr const char* NODE_NAME = "MusicModal";
    static constexpr const char* CONTROLS_NAME = "ControlsSettingsButton";
    static constexpr const char* TRACKS_NAME = "MusicTrackChoice";
    static constexpr const char* TRACK_PREFIX = "Track_";
    static constexpr const char* BATTLE_SLIDER_NAME = "BattleMusicSlider";
    static constexpr const char* MENU_SLIDER_NAME = "MenuMusicSlider";
    static constexpr const char* PREVIEW_NAME = "MusicPreview";
    static constexpr const char* STATUS_NAME = "MusicStatus";
    static constexpr const char* DONE_NAME = "MusicDone";

    static constexpr const char* BATTLE_TITLE = "战斗音乐";
    static constexpr const char* MENU_TITLE = "设置";
    static constexpr const char* CONTROLS_CAPTION = "操作设置";
    static constexpr const char* BATTLE_NOTE = "所有模式共用此战斗音乐选择。";
    static constexpr const char* MENU_NOTE = "首页、玩法选择与备战使用此音乐。";
    static constexpr const char* MENU_TRACK_LINE = "泰萨瑞  ·  首页主题曲";
    static constexpr const char* BATTLE_PREVIEW = "试听所选音乐";
    static constexpr const char* MENU_PREVIEW = "试听背景音乐";
    static constexpr const char* VOLUME_LABEL = "音量";
    static constexpr const char* BATTLE_STATUS = "开战后播放所选音乐，返回后恢复首页主题曲。";
    static constexpr const char* MENU_STATUS = "首页、玩法选择与备战固定播放《泰萨瑞》。0为静音。";
    static constexpr const char* SAVE_FAILED = "本次音量已生效，保存失败，请重试。";
    static constexpr const char* DONE = "完成";
    static constexpr const char* CHOSEN_PREFIX = "✓  ";
    static constexpr const char* CHOSEN_SUFFIX = "  ·  已选";

    static constexpr double NOTE_SIZE = 28.0;
    static constexpr double TRACK_SPACING = 16.0;
    static constexpr double TRACK_MIN_HEIGHT = 104.0;
    static constexpr double TRACK_FONT_SIZE = 34.0;
    static constexpr double TRACK_RADIUS = 18.0;
    static constexpr double TRACK_BORDER = 3.0;
    static constexpr Color CHOSEN_FILL = Color::hex("243d73");
    static constexpr Color CHOSEN_BORDER = Color::hex("a8afff");
    static constexpr Color CHOSEN_HOVER_FILL = Color::hex("2b4780");
    static constexpr Color CHOSEN_HOVER_BORDER = Color::hex("bed7ff");
    static constexpr Color VOLUME_ACCENT = Color::hex("66c4ff");
    static constexpr double VOLUME_MAX = 100.0;

    // What was on when the modal opened.
    struct Remembered {
        AudioManager::MusicContext context = AudioManager::MusicContext::MENU;
        NodeRef<Node> owner;
        bool playing = false;
    };

    // `preview_owner` begins the preview and stands as the owner remembered
    // when no music manager is there to ask.
    DuelMusicModal(bool combat, AudioManager* manager, Node* preview_owner);

    bool combat() const { return _combat; }
    const Remembered& remembered() const { return _remembered; }

    // The caption a track button shows, chosen or not.
    static std::string track_caption(std::string_view name, bool chosen);

    Button* controls_button() const { return _controls; }
    // The track's button, or null (none in the menu version or without a manager).
    Button* track_button(std::string_view id) const;
    const std::vector<Button*>& track_buttons() const { return _tracks; }
    Button* preview_button() const { return _preview; }
    Slider* slider() const { return _slider; }
    Label* status() const { return _status; }
    Button* done_button() const { return _done; }

  private:
    void _build();
    void _choose_track(Button* button, const std::string& id);
    void _refresh_captions();
    void _preview_music();
    void _set_volume(double value);
    void _finish();

    bool _combat;
    NodeRef<AudioManager> _manager;
    NodeRef<Node> _preview_owner;
    Remembered _remembered;
    std::shared_ptr<ButtonGroup> _group = std::make_shared<ButtonGroup>();
    std::vector<Button*> _tracks;
    std::vector<std::string> _track_ids;
    std::vector<std::string> _track_names;
    Button* _controls = nullptr;
    Button* _preview = nullptr;
    Slider* _slider = nullptr;
    Label* _status = nullptr;
    Button* _done = nullptr;
};

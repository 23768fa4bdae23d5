// The program's one global audio node, "/root/AudioManager", created before the
// main scene and kept for the whole run. It owns the single music player (the
// menu theme or the chosen battle song) and remembers which node began the
// music, so only that node can stop it; it keeps the player's three volumes and
// battle-song choice (saved in "duel_audio.cfg"), makes the effect buses "SFX"
// and "DuelSFX" and drives the latter, and plays the victory, defeat and button
// stings. Callers look it up with find() and do nothing when it is absent.
//
// The audio server and the stream cache it is given must outlive it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioSettings.h"
#include "audio/AudioSettingsFile.h"
#include "audio/MusicTrack.h"
#include "audio/ResultSound.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioStreamCache.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/store/StoreError.h"

class AudioServer;

class AudioManager : public Node {
  public:
    // Which volume and fixed offset the music uses.
    enum class MusicContext { MENU, DUEL };

    static constexpr const char* NODE_NAME = "AudioManager";
    static constexpr const char* NODE_PATH = "/root/AudioManager";
    static constexpr const char* SFX_BUS = "SFX";
    static constexpr const char* DUEL_SFX_BUS = "DuelSFX";

    // Fixed offsets on top of the player's volume: the menu theme sits lower.
    static constexpr double MENU_GAIN_DB = -6.0;
    static constexpr double BATTLE_GAIN_DB = 0.0;
    // Volumes under this are heard at -60 dB; 0 itself pauses the music and
    // mutes the effect bus.
    static constexpr double MIN_AUDIBLE_VOLUME = 0.001;
    // A duck is a short dip under a voice; anything longer is a caller's slip.
    static constexpr double MAX_DUCK_SECONDS = 60.0;

    static constexpr const char* MUSIC_PATH = "assets/audio/bgm/duel_tideglass.mp3";
    static constexpr const char* MENU_MUSIC_PATH = "assets/audio/bgm/tessaril_title.mp3";
    static constexpr const char* MENU_TRACK_ID = "tessaril";
    static constexpr const char* DEFAULT_DUEL_TRACK_ID = "tideglass";
    // The menu offers the first track only; battles may use any.
    static inline const std::array<MusicTrack, 4> TRACKS = {{
        {"tessaril", "泰萨瑞", MENU_MUSIC_PATH},
        {"tideglass", "潮镜", MUSIC_PATH},
        {"mistway", "雾径", "assets/audio/bgm/mistway.mp3"},
        {"meme_zumbela", "颠穹鼓", "assets/audio/bgm/meme_zumbela.mp3"},
    }};

    static inline const std::array<ResultSound, 3> RESULT_SOUNDS = {{
        {"victory", "audio/sfx_v3/victory.wav", DUEL_SFX_BUS, -8.0},
        {"defeat", "audio/sfx_v3/defeat.wav", DUEL_SFX_BUS, -11.0},
        {"button", "audio/sfx_v3/button.wav", SFX_BUS, -14.0},
    }};
    static constexpr int EFFECT_PLAYER_COUNT = 3;

    explicit AudioManager(AudioServer& server, AudioStreamCache& streams = AudioStreamCache::shared());

    // The manager of the tree `from` is in; null when there is none.
    static AudioManager* find(const Node& from);

    // --- music ---------------------------------------------------------------
    // Each makes `owner` the owner and plays the battle (or menu) song; music
    // that already plays that song goes on without a break.
    void begin_duel_music(Node* owner);
    // The meme brawl plays the chosen battle song too.
    void begin_meme_music(Node* owner);
    void begin_menu_music(Node* owner);
    // Stops the music only when `owner` began it, so a screen on its way out
    // cannot silence music that another screen has taken over.
    void end_duel_music(Node* owner);

    // Stores the choice (an id not in the list becomes the list's default) and
    // loads its song. Music that is playing in that list's context switches at
    // once; music that was stopped stays stopped until the next begin call.
    // Music held paused by a volume of 0 counts as playing.
    void select_track(bool combat, std::string_view id);
    // All four for battles; only the menu theme otherwise.
    std::vector<MusicTrack> available_tracks(bool combat) const;
    // Lowers the music by `reduction_db` now and keeps it there until
    // `hold_time` seconds after the last call.
    void duck_music(double reduction_db, double hold_time);

    MusicContext music_context() const { return _music_context; }
    // Null once the owner is freed, or when music was begun without one.
    Node* owner() const { return _owner.get(); }
    const std::string& duel_track() const { return _settings.duel_track; }
    const std::string& menu_track() const { return _settings.menu_track; }
    // Begun and not stopped since (also while a volume of 0 holds it paused).
    bool music_playing() const { return _music_on; }
    // The gain the music player gets when nothing ducks it.
    double music_volume_db() const;
    const AudioPlayer& music_player() const { return _music; }

    // --- volumes: linear 0..1, clamped (NaN ignored), applied at once, saved
    // only by save_volume_settings ------------------------------------------------
    double get_menu_music_volume() const { return _settings.menu_volume; }
    void set_menu_music_volume(double value);
    double get_duel_music_volume() const { return _settings.duel_volume; }
    void set_duel_music_volume(double value);
    double get_duel_sfx_volume() const { return _settings.duel_sfx_volume; }
    void set_duel_sfx_volume(double value);

    // Writes the three volumes and both track ids; on failure nothing in memory
    // changes (the volumes already apply) and the caller shows the error.
    StoreError save_volume_settings(
        const std::filesystem::path& path = AudioSettingsFile::default_path()) const;

    // --- stings ------------------------------------------------------------------
    // Plays "victory", "defeat" or "button" on the first free effect player.
    // False for an unknown id, a sound that could not be loaded, or when all
    // effect players are busy (the sting is dropped, nothing is cut short).
    bool play_sfx(std::string_view id);

  protected:
    void enter_tree() override;
    void process(double delta) override;

  private:
    void _start_up();
    void _ensure_bus(const char* name);
    std::shared_ptr<const AudioStream> _load_track(std::string_view id);
    static std::string _valid_track(bool combat, std::string_view id);
    static const MusicTrack* _track(std::string_view id);
    static const ResultSound* _result_sound(std::string_view id);

    void _begin(MusicContext context, Node* owner);
    void _play_stream(const std::shared_ptr<const AudioStream>& stream);
    const std::shared_ptr<const AudioStream>& _context_stream() const;
    double _context_volume() const;
    void _apply_music_volume();
    void _apply_effect_volume();
    uint64_t _now_msec() const;

    AudioServer& _server;
    AudioStreamCache& _streams;
    AudioSettings _settings;
    MusicContext _music_context = MusicContext::DUEL;
    NodeRef<Node> _owner;
    bool _music_on = false;
    std::optional<uint64_t> _duck_until;  // msec; empty while nothing ducks
    std::shared_ptr<const AudioStream> _battle_stream;
    std::shared_ptr<const AudioStream> _menu_stream;
    AudioPlayer _music;
    std::vector<std::unique_ptr<AudioPlayer>> _effect_players;
    bool _started = false;
};

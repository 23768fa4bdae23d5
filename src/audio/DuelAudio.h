// The sound of one running battle. Its owner hands it the match once or twice
// a frame; it sounds every effect it has not heard yet (by rising id), keeps
// the two domain-name voices in step with the fighters' chants and domains,
// follows the match's pause, and asks the music manager to duck the music
// under a domain voice and to play the victory or defeat sting. It never
// writes the match. Every player is on the bus "DuelSFX", whose volume the
// music manager drives.
//
// Owners call stop_all() whenever the match they follow is reset or left: a
// reset match numbers its effects from 1 again, and nothing at or below the
// last id heard is ever sounded.
//
// The audio server and the stream cache it is given must outlive it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "audio/AudioManager.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioStreamCache.h"
#include "engine/core/Node.h"

class AudioServer;
class DuelMatch;
struct DuelEffect;

class DuelAudio : public Node {
  public:
    static constexpr const char* NODE_NAME = "DuelAudio";
    static constexpr const char* BUS = AudioManager::DUEL_SFX_BUS;
    static constexpr const char* CUE_FOLDER = "assets/audio/duel/";

    // A domain voice speaks above the fight; when both sides name a domain
    // at once neither is lifted.
    static constexpr double DOMAIN_VOICE_DB = 3.0;
    static constexpr double BOTH_DOMAIN_VOICES_DB = 0.0;
    static constexpr double BLACK_FLASH_VOICE_DB = -3.0;
    // Every other cue starts from this, and drops this much more under a domain voice.
    static constexpr double IMPACT_DB = -3.0;
    static constexpr double UNDER_DOMAIN_VOICE_DB = -5.0;
    // The music dips this much while a domain voice speaks, and comes back
    // this long after the last frame that asked.
    static constexpr double MUSIC_DUCK_DB = -3.0;
    static constexpr double MUSIC_DUCK_HOLD = 0.06;
    // A cue asked for again this soon after it started is dropped.
    static constexpr uint64_t REPEAT_GUARD_MSEC = 65;
    static constexpr int IMPACT_PLAYER_COUNT = 6;

    static constexpr const char* NO_HIT_SOUND = "none";
    static constexpr const char* WIN_STING = "victory";
    static constexpr const char* LOSS_STING = "defeat";

    // A cue and the file it is loaded from (in CUE_FOLDER).
    struct CueFile {
        std::string_view cue;
        std::string_view file;
    };
    static constexpr std::array<CueFile, 27> CUE_FILES{{
        {"veyl_domain", "veyl_domain.mp3"},
        {"morrak_domain", "morrak_domain.mp3"},
        {"black_flash", "black_flash.mp3"},
        {"punch", "punch.wav"},
        {"parry", "parry.wav"},
        {"guard", "guard.wav"},
        {"blue", "blue.wav"},
        {"red", "red.wav"},
        {"purple", "purple.wav"},
        {"slash", "slash.wav"},
        {"fire", "fire.wav"},
        {"heal", "heal.wav"},
        {"domain", "domain.wav"},
        {"flash_impact", "flash_impact.wav"},
        {"user_punch", "user_punch.wav"},
        {"user_heavy_punch", "user_heavy_punch.mp3"},
        {"user_morrak_dismantle", "user_morrak_dismantle.mp3"},
        // The coloured red punch shares the heavy punch's sound.
        {"red_punch", "user_heavy_punch.mp3"},
        {"user_weapon_swing_1", "user_weapon_swing_1.wav"},
        {"user_weapon_swing_2", "user_weapon_swing_2.wav"},
        {"user_weapon_swing_3", "user_weapon_swing_3.wav"},
        {"user_garvo_clap", "user_garvo_clap.wav"},
        {"user_rennoa_counter", "user_rennoa_counter.wav"},
        {"user_holvard_light", "user_holvard_light.wav"},
        {"user_holvard_heavy", "user_holvard_heavy.wav"},
        {"user_weapon_switch", "user_weapon_switch.wav"},
        {"user_world_slash", "user_world_slash.wav"},
    }};

    // Extra gain of the character cues; 0 for every other cue.
    struct CueGain {
        std::string_view cue;
        double db;
    };
    static constexpr std::array<CueGain, 9> CHARACTER_CUE_DB{{
        {"user_weapon_swing_1", -2.0},
        {"user_weapon_swing_2", -2.0},
        {"user_weapon_swing_3", -2.0},
        {"user_garvo_clap", 0.0},
        {"user_rennoa_counter", 0.0},
        {"user_holvard_light", -2.0},
        {"user_holvard_heavy", 0.0},
        {"user_weapon_switch", -3.0},
        {"user_world_slash", 0.0},
    }};

    // The cue of a landed hit, by its damage kind.
    struct HitSound {
        std::string_view attack;
        std::string_view cue;
    };
    static constexpr std::array<HitSound, 16> HIT_SOUNDS{{
        {"body", "user_punch"},
        {"crushing", "user_heavy_punch"},
        {"dovren_step", "user_punch"},
        {"wall", "guard"},
        {"blue", "blue"},
        {"red", "red"},
        {"purple", "purple"},
        {"unlimited", "purple"},
        {"dismantle", "user_morrak_dismantle"},
        {"cleave", "slash"},
        {"world", "slash"},
        {"world_finish", "slash"},
        {"shrine", "slash"},
        {"fire", "fire"},
        {"burn", "fire"},
        {"black_flash", "flash_impact"},
    }};

    explicit DuelAudio(AudioServer& server, AudioStreamCache& streams = AudioStreamCache::shared());
    ~DuelAudio() override;

    // Keeps the players in step with the match: voices of chants and domains
    // that are over stop, everything pauses and resumes with the match, the
    // voices' level, and the music's duck. Every frame, also in menus.
    // Virtual, as are the next two, so an owner's tests can listen in.
    virtual void sync_state(const DuelMatch& battle);
    // Sounds the effects newer than the last one heard, then syncs. Nothing
    // while the match is paused: those effects sound on the next call after.
    virtual void play_effects(const DuelMatch& battle);
    // Silences every player and forgets what was heard.
    virtual void stop_all();
    // The sound of a landed hit of this damage kind; silent for kinds without one.
    void play_hit(std::string_view attack, bool guarded = false);

    int last_fx_id() const { return _last_fx_id; }
    // The loaded sound of a cue; null for an unknown cue or a file that is missing.
    std::shared_ptr<const AudioStream> sound(std::string_view cue) const;

    // The players, for the owner's checks and the tests.
    const AudioPlayer& domain_voice(int side) const { return *_domain_voices[side == 1 ? 1 : 0]; }
    const AudioPlayer& black_flash_voice(int side) const { return *_black_flash_voices[side == 1 ? 1 : 0]; }
    const AudioPlayer& impact_player(int index) const;

  protected:
    void enter_tree() override;

  private:
    // Starts a cue on the first free impact player unless it started within
    // the repeat guard; with every player busy it is dropped.
    void _impact(std::string_view cue, double gain_db = 0.0, double pitch = 1.0);
    void _sound_effect(const DuelEffect& effect, const DuelMatch& battle);
    void _sound_impact(const DuelEffect& effect, const DuelMatch& battle);
    void _speak_domain(int owner, const DuelMatch& battle);
    void _load_bank();
    bool _domain_voice_speaking() const;
    static double _cue_gain_db(std::string_view cue);
    uint64_t _now_msec() const;

    AudioStreamCache& _streams;
    std::map<std::string, std::shared_ptr<const AudioStream>, std::less<>> _bank;
    std::array<std::unique_ptr<AudioPlayer>, 2> _domain_voices;
    std::array<std::unique_ptr<AudioPlayer>, 2> _black_flash_voices;
    std::array<std::unique_ptr<AudioPlayer>, IMPACT_PLAYER_COUNT> _impacts;

    int _last_fx_id = 0;
    std::map<std::string, uint64_t, std::less<>> _recent;  // cue -> msec of its last start
    int _weapon_swing_index = 0;
};

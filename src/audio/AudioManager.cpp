#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/AudioServer.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneTree.h"

AudioManager::AudioManager(AudioServer& server, AudioStreamCache& streams)
    : Node(NODE_NAME), _server(server), _streams(streams), _music(server) {
    _music.set_loop(true);
    for (int i = 0; i < EFFECT_PLAYER_COUNT; ++i) {
        auto player = std::make_unique<AudioPlayer>(server);
        player->set_bus(SFX_BUS);
        _effect_players.push_back(std::move(player));
    }
}

AudioManager* AudioManager::find(const Node& from) {
    return dynamic_cast<AudioManager*>(from.get_node(NODE_PATH));
}

// --- start-up ------------------------------------------------------------------

void AudioManager::enter_tree() {
    // The manager lives for the whole run; should it ever be moved in the tree,
    // the player's choices in memory must not be replaced by the file's again.
    if (!_started) {
        _started = true;
        _start_up();
    }
}

void AudioManager::_start_up() {
    _ensure_bus(SFX_BUS);
    _ensure_bus(DUEL_SFX_BUS);

    const AudioSettings stored = AudioSettingsFile::read(AudioSettingsFile::default_path());
    _settings.menu_volume = stored.menu_volume;
    _settings.duel_volume = stored.duel_volume;
    _settings.duel_sfx_volume = stored.duel_sfx_volume;
    _settings.menu_track = MENU_TRACK_ID;
    _settings.duel_track = _valid_track(true, stored.duel_track);

    _battle_stream = _load_track(_settings.duel_track);
    _menu_stream = _load_track(_settings.menu_track);
    _music.set_stream(_battle_stream);
    _apply_music_volume();
    _apply_effect_volume();
}

void AudioManager::_ensure_bus(const char* name) {
    if (!_server.bus_index(name)) {
        _server.set_bus_name(_server.add_bus(), name);
    }
}

const MusicTrack* AudioManager::_track(std::string_view id) {
    for (const MusicTrack& track : TRACKS) {
        if (track.id == id) {
            return &track;
        }
    }
    return nullptr;
}

std::string AudioManager::_valid_track(bool combat, std::string_view id) {
    for (const MusicTrack& track :
         combat ? std::span<const MusicTrack>(TRACKS) : std::span<const MusicTrack>(TRACKS).first(1)) {
        if (track.id == id) {
            return track.id;
        }
    }
    return combat ? DEFAULT_DUEL_TRACK_ID : MENU_TRACK_ID;
}

std::shared_ptr<const AudioStream> AudioManager::_load_track(std::string_view id) {
    const MusicTrack* track = _track(id);
    // A missing file loads as null: the music player then stays silent.
    return _streams.load(track ? std::string_view(track->path) : std::string_view(MUSIC_PATH));
}

// --- music ---------------------------------------------------------------------

void AudioManager::begin_duel_music(Node* owner) {
    _begin(MusicContext::DUEL, owner);
}

void AudioManager::begin_meme_music(Node* owner) {
    _begin(MusicContext::DUEL, owner);
}

void AudioManager::begin_menu_music(Node* owner) {
    _begin(MusicContext::MENU, owner);
}

void AudioManager::_begin(MusicContext context, Node* owner) {
    _music_context = context;
    _owner = NodeRef<Node>(owner);
    _play_stream(_context_stream());
}

void AudioManager::end_duel_music(Node* owner) {
    // Music begun without an owner (or whose owner is gone) belongs to nobody
    // who could ask; only the next begin call takes it over.
    if (owner == nullptr || _owner.get() != owner) {
        return;
    }
    _owner.reset();
    _music_on = false;
    _music.stop();
}

void AudioManager::_play_stream(const std::shared_ptr<const AudioStream>& stream) {
    // Another stream stops the old one; the same stream keeps playing, so
    // asking again for the song that plays neither restarts nor interrupts it.
    _music.set_stream(stream);
    // Active covers a stream held paused by a volume of 0: it resumes in place.
    if (!_music.is_active()) {
        _music.play(0.0);
    }
    _music_on = true;
    _apply_music_volume();
}

const std::shared_ptr<const AudioStream>& AudioManager::_context_stream() const {
    return _music_context == MusicContext::MENU ? _menu_stream : _battle_stream;
}

void AudioManager::select_track(bool combat, std::string_view id) {
    const std::string chosen = _valid_track(combat, id);
    if (combat) {
        _settings.duel_track = chosen;
        _battle_stream = _load_track(chosen);
    } else {
        _settings.menu_track = chosen;
        _menu_stream = _load_track(chosen);
    }
    // Only music that is on switches: picking a song in a menu while the
    // music is stopped must not start it.
    const MusicContext list_context = combat ? MusicContext::DUEL : MusicContext::MENU;
    if (_music_on && _music_context == list_context) {
        _play_stream(_context_stream());
    }
}

std::vector<MusicTrack> AudioManager::available_tracks(bool combat) const {
    if (combat) {
        return std::vector<MusicTrack>(TRACKS.begin(), TRACKS.end());
    }
    return {TRACKS.front()};
}

void AudioManager::duck_music(double reduction_db, double hold_time) {
    if (!std::isfinite(reduction_db)) {
        return;
    }
    const double hold = std::isfinite(hold_time) ? std::clamp(hold_time, 0.0, MAX_DUCK_SECONDS) : 0.0;
    _duck_until = _now_msec() + static_cast<uint64_t>(std::llround(hold * 1000.0));
    _music.set_volume_db(music_volume_db() + reduction_db);
}

void AudioManager::process(double /*delta*/) {
    // The one node that lives the whole run keeps the server's streamed music
    // fed and its finished voices retired, once a frame.
    _server.update();
    if (_duck_until && _now_msec() >= *_duck_until) {
        _apply_music_volume();
    }
}

uint64_t AudioManager::_now_msec() const {
    return tree() ? tree()->clock().ticks_msec() : Clock::system().ticks_msec();
}

// --- volumes -------------------------------------------------------------------

double AudioManager::_context_volume() const {
    return _music_context == MusicContext::MENU ? _settings.menu_volume : _settings.duel_volume;
}

double AudioManager::music_volume_db() const {
    const double offset = _music_context == MusicContext::MENU ? MENU_GAIN_DB : BATTLE_GAIN_DB;
    return 20.0 * std::log10(std::max(_context_volume(), MIN_AUDIBLE_VOLUME)) + offset;
}

void AudioManager::_apply_music_volume() {
    _duck_until.reset();
    _music.set_volume_db(music_volume_db());
    if (!_music_on) {
        return;
    }
    // A volume of 0 holds the song where it is, so raising it again goes on
    // from there rather than from the top.
    _music.set_stream_paused(_context_volume() <= 0.0);
}

void AudioManager::_apply_effect_volume() {
    const std::optional<int> bus = _server.bus_index(DUEL_SFX_BUS);
    if (!bus) {
        return;
    }
    const double volume = _settings.duel_sfx_volume;
    _server.set_bus_volume_db(*bus, 20.0 * std::log10(std::max(volume, MIN_AUDIBLE_VOLUME)));
    _server.set_bus_mute(*bus, volume <= 0.0);
}

void AudioManager::set_menu_music_volume(double value) {
    _settings.menu_volume = AudioSettingsFile::clamp_volume(value, _settings.menu_volume);
    _apply_music_volume();
}

void AudioManager::set_duel_music_volume(double value) {
    _settings.duel_volume = AudioSettingsFile::clamp_volume(value, _settings.duel_volume);
    _apply_music_volume();
}

void AudioManager::set_duel_sfx_volume(double value) {
    _settings.duel_sfx_volume = AudioSettingsFile::clamp_volume(value, _settings.duel_sfx_volume);
    _apply_effect_volume();
}

StoreError AudioManager::save_volume_settings(const std::filesystem::path& path) const {
    return AudioSettingsFile::write(path, _settings);
}

// --- stings --------------------------------------------------------------------

const ResultSound* AudioManager::_result_sound(std::string_view id) {
    for (const ResultSound& sound : RESULT_SOUNDS) {
        if (sound.id == id) {
            return &sound;
        }
    }
    return nullptr;
}

bool AudioManager::play_sfx(std::string_view id) {
    const ResultSound* sound = _result_sound(id);
    if (!sound) {
        return false;
    }
    std::shared_ptr<const AudioStream> stream = _streams.load(sound->path);
    if (!stream) {
        return false;
    }
    for (const std::unique_ptr<AudioPlayer>& player : _effect_players) {
        if (player->is_active()) {
            continue;
        }
        player->set_stream(std::move(stream));
        player->set_bus(sound->bus);
        player->set_volume_db(sound->volume_db);
        player->play(0.0);
        return true;
    }
    return false;
}

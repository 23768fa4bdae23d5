// Reads and writes the player's audio settings, "duel_audio.cfg" in the
// per-user folder (one section "audio"). Reading never fails: a missing or
// unreadable file, or a key that is absent or of the wrong kind, gives the
// defaults, and volumes are kept within 0..1. Files from before the menu had
// its own volume hold only "duel_music", which then serves the menu too.
#pragma once

#include <filesystem>

#include "audio/AudioSettings.h"
#include "engine/store/StoreError.h"

class AudioSettingsFile {
  public:
    static constexpr const char* FILE_NAME = "duel_audio.cfg";
    static constexpr const char* SECTION = "audio";
    static constexpr const char* MENU_MUSIC_KEY = "menu_music";
    static constexpr const char* DUEL_MUSIC_KEY = "duel_music";
    static constexpr const char* DUEL_SFX_KEY = "duel_sfx";
    static constexpr const char* MENU_TRACK_KEY = "menu_track";
    static constexpr const char* DUEL_TRACK_KEY = "duel_track";

    // The file in the per-user folder, looked up now (the folder can move).
    static std::filesystem::path default_path();

    // The stored battle-song id comes back as written; whether it names a song
    // is for the caller to judge. The menu song is not read back: the menu
    // always plays its one theme, so the record keeps its default there.
    static AudioSettings read(const std::filesystem::path& path);
    // A fresh file holding only the section "audio", written atomically; on
    // failure the old file is left whole and the error is returned.
    static StoreError write(const std::filesystem::path& path, const AudioSettings& settings);

    // Within 0..1; NaN gives the fallback.
    static double clamp_volume(double value, double fallback);
};

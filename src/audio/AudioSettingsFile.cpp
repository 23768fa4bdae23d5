/*
 * Turns an AudioSettings record into a one-section settings store and back. Volumes are clamped on
 * the way in only: write stores them as the record holds them, and the next read pulls them into
 * range.
 */
#include "audio/AudioSettingsFile.h"

#include <algorithm>
#include <cmath>

#include "engine/store/SettingsStore.h"
#include "engine/store/UserFolder.h"

std::filesystem::path AudioSettingsFile::default_path() {
    return UserFolder::file(FILE_NAME);
}

double AudioSettingsFile::clamp_volume(double value, double fallback) {
    // NaN needs its own test: each comparison with it is false, so std::clamp would hand it back
    // unchanged.
    if (std::isnan(value)) {
        return fallback;
    }
    return std::clamp(value, 0.0, 1.0);
}

AudioSettings AudioSettingsFile::read(const std::filesystem::path& path) {
    AudioSettings settings;
    SettingsStore store;
    if (store.load(path) != ReadStatus::READ) {
        return settings;
    }
    const double fallback = AudioSettings::DEFAULT_VOLUME;
    // Read before the menu volume, which falls back on it already clamped: a file holding only
    // "duel_music" at 1.7 gives 1.0 for both.
    settings.duel_volume = clamp_volume(store.get_float(SECTION, DUEL_MUSIC_KEY, fallback), fallback);
    // An older file knows one music volume only; the menu follows it.
    settings.menu_volume =
        clamp_volume(store.get_float(SECTION, MENU_MUSIC_KEY, settings.duel_volume), settings.duel_volume);
    settings.duel_sfx_volume = clamp_volume(store.get_float(SECTION, DUEL_SFX_KEY, fallback), fallback);
    settings.duel_track = store.get_string(SECTION, DUEL_TRACK_KEY, settings.duel_track);
    return settings;
}

StoreError AudioSettingsFile::write(const std::filesystem::path& path, const AudioSettings& settings) {
    SettingsStore store;
    store.set_float(SECTION, MENU_MUSIC_KEY, settings.menu_volume);
    store.set_float(SECTION, DUEL_MUSIC_KEY, settings.duel_volume);
    store.set_float(SECTION, DUEL_SFX_KEY, settings.duel_sfx_volume);
    store.set_string(SECTION, MENU_TRACK_KEY, settings.menu_track);
    store.set_string(SECTION, DUEL_TRACK_KEY, settings.duel_track);
    return store.save(path);
}

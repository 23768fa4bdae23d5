// The player's audio choices as kept in "duel_audio.cfg": three linear volumes
// from 0 to 1 (0 silences) and the ids of the menu and battle songs.
#pragma once

#include <string>

struct AudioSettings {
    static constexpr double DEFAULT_VOLUME = 1.0;

    double menu_volume = DEFAULT_VOLUME;
    double duel_volume = DEFAULT_VOLUME;
    double duel_sfx_volume = DEFAULT_VOLUME;
    std::string menu_track = "tessaril";
    std::string duel_track = "tideglass";
};

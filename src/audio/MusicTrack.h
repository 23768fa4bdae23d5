// One song the music player can play: its id (kept in the settings file), the
// name the music picker shows, and the resource it is loaded from.
#pragma once

#include <string>

struct MusicTrack {
    std::string id;
    std::string name;
    std::string path;
};

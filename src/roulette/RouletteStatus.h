// How configuring or loading a roulette pool went.
#pragma once

enum class RouletteStatus {
    OK,
    INVALID_DATA,    // a missing entry, an empty or repeated id, or a file that is not an entry
    FOLDER_MISSING,  // the folder to load does not exist
};

inline const char* roulette_status_name(RouletteStatus status) {
    switch (status) {
        case RouletteStatus::OK:
            return "ok";
        case RouletteStatus::INVALID_DATA:
            return "invalid_data";
        case RouletteStatus::FOLDER_MISSING:
            return "folder_missing";
    }
    return "unknown";
}

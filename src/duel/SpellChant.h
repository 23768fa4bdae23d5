// The chant of a held technique of the first fixed fighter: which key is
// chanted, how long the chant lasts, whether it may still finish empowered,
// and the cast it belongs to.
#pragma once

#include <string>

struct SpellChant {
    std::string key;        // "blue", "red" or "purple_chant"
    double duration = 0.0;  // seconds of simulated time
    bool empowered = true;  // false after an early release
    int cast_id = 0;        // the `cast_id` of the chanted cast
};

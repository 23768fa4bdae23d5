// One entry of the match's effect stream: a short-lived event that views draw
// and the sound node sounds once, told apart by its rising id. It ages with the
// game clock and is removed when its time runs out.
#pragma once

#include <optional>
#include <string>

#include "core/Vec2.h"

struct DuelEffect {
    int id = 0;  // from the match's event serial
    std::string kind;
    Vec2 pos;
    Vec2 to;            // second point of a line or aim; zero when the effect has none
    double ttl = 0.0;   // life left, seconds of game time
    double life = 0.0;  // total life
    int owner = 0;      // the side that caused it
    std::string text;
    double radius = 100.0;

    // Impact effects of landed hits.
    std::optional<std::string> attack;     // the damage kind
    std::optional<std::string> hit_sound;  // punch hits only
    std::optional<bool> guarded;

    // Keys the later generations of the match add.
    std::optional<std::string> punch_style;
    std::optional<bool> blue_punch;
    std::optional<bool> quorvath;
    std::optional<int> stage;  // which step of a chain or a draw it shows
    std::optional<Vec2> target;
    // What an effect answers to: the attack's skill key, where it struck, and its tier.
    std::optional<std::string> source_key;
    std::optional<Vec2> source_pos;
    std::optional<int> tier;
};

// A strong-hit event for the views: they start their shake, flash and
// vibration when the match's feedback serial changes.
#pragma once

#include <optional>
#include <string>

#include "core/Vec2.h"

struct ImpactFeedback {
    int serial = 0;
    int tier = 0;  // 0 light .. 3 strongest
    std::string kind;
    Vec2 pos;
    int owner = 0;                  // the acting side
    std::optional<Vec2> direction;  // the arena adds it
};

// One technique an AI could cast now: its key, where it would aim and how much
// it wants it.
#pragma once

#include <string>

#include "core/Vec2.h"

struct AiTechniqueChoice {
    std::string key;
    Vec2 aim;
    double score = 0.0;
};

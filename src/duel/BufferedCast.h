// The one cast a fighter queues while it is about to be free: the skill key
// and its aim point (none for the default aim).
#pragma once

#include <optional>
#include <string>

#include "core/Vec2.h"

struct BufferedCast {
    std::string key;
    std::optional<Vec2> aim;
};

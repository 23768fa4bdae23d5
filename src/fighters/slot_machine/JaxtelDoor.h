// A pair of doors the slot-machine fighter has set on the field: they slam
// shut on whoever stands between them when their time runs out.
#pragma once

#include <string>

#include "core/Vec2.h"

struct JaxtelDoor {
    int owner = 0;
    Vec2 pos;
    double left = 0.0;      // seconds until they slam
    double duration = 0.0;  // seconds they stood open in all
    double radius = 0.0;
    std::string token;  // the evasion id of the slam: its cast's
};

// One skill button of an arena fighter: the key it casts and its caption.
#pragma once

#include <string>

struct ArenaButton {
    std::string key;
    std::string caption;

    bool operator==(const ArenaButton&) const = default;
};

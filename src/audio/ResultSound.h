// One of the manager's short stings (victory, defeat, the menu button click):
// the id callers ask for, its file, the bus it plays on and its gain.
#pragma once

#include <string>

struct ResultSound {
    std::string id;
    std::string path;
    std::string bus;
    double volume_db = 0.0;
};

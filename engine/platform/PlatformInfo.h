// Facts about the system the game runs on.
#pragma once

#include <string>

class PlatformInfo {
  public:
    // "Linux", "Android", "Windows", "macOS", "iOS", "FreeBSD", ... as built.
    static std::string os_name();
    static bool is_android() { return os_name() == "Android"; }
};

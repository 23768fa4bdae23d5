// Opens a web address in the system browser. The title screen's site button
// goes through this, so tests can put a RecordingUrlOpener in its place.
#pragma once

#include <string_view>

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // True when the system took the address; false when it was refused or no
    // browser could be started, and the caller shows its fallback text.
    virtual bool open(std::string_view url) = 0;
};

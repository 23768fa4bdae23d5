// Points TESSARIL_ROOT at a folder for the life of the object, so data
// resources resolve under a test's own files.
#pragma once

#include <cstdlib>
#include <string>

class RootOverride {
  public:
    explicit RootOverride(const std::string& root) {
        const char* previous = std::getenv("TESSARIL_ROOT");
        if (previous != nullptr) {
            _previous = previous;
        }
        setenv("TESSARIL_ROOT", root.c_str(), 1);
    }
    ~RootOverride() {
        if (_previous.empty()) {
            unsetenv("TESSARIL_ROOT");
        } else {
            setenv("TESSARIL_ROOT", _previous.c_str(), 1);
        }
    }
    RootOverride(const RootOverride&) = delete;
    RootOverride& operator=(const RootOverride&) = delete;

  private:
    std::string _previous;
};

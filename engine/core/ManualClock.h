// A clock that moves only when told to, for tests and recorded runs.
#pragma once

#include <cmath>

#include "engine/core/Clock.h"

class ManualClock : public Clock {
  public:
    uint64_t ticks_usec() const override { return _usec; }
    void advance_usec(uint64_t usec) { _usec += usec; }
    // Negative or non-finite seconds leave the clock where it is.
    void advance_seconds(double seconds) {
        if (seconds > 0.0 && std::isfinite(seconds)) {
            _usec += static_cast<uint64_t>(std::llround(seconds * 1e6));
        }
    }

  private:
    uint64_t _usec = 0;
};

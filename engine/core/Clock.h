// Monotonic time in milliseconds and microseconds. Injectable: the tree and the
// app read time through it, so tests can step exact times.
#pragma once

#include <cstdint>

class Clock {
  public:
    virtual ~Clock() = default;
    virtual uint64_t ticks_usec() const = 0;
    uint64_t ticks_msec() const { return ticks_usec() / 1000; }

    // The process-wide steady clock.
    static Clock& system();
};

// The steady clock of the machine, counted from its first use.
#pragma once

#include <chrono>

#include "engine/core/Clock.h"

class SystemClock : public Clock {
  public:
    SystemClock();
    uint64_t ticks_usec() const override;

  private:
    std::chrono::steady_clock::time_point _start;
};

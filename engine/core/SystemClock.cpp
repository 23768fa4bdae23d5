#include "engine/core/SystemClock.h"

SystemClock::SystemClock() : _start(std::chrono::steady_clock::now()) {}

uint64_t SystemClock::ticks_usec() const {
    const auto since = std::chrono::steady_clock::now() - _start;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

Clock& Clock::system() {
    static SystemClock clock;
    return clock;
}

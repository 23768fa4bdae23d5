// The backend of a machine with no sound device: nothing is heard, but voices
// keep time on the steady clock, so the game behaves as it would with sound.
#pragma once

#include <chrono>

#include "engine/audio/SimulatedAudioBackend.h"

class SilentAudioBackend : public SimulatedAudioBackend {
  public:
    SilentAudioBackend() : _start(std::chrono::steady_clock::now()) {}
    const char* name() const override { return "silent"; }

  protected:
    double _now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

  private:
    std::chrono::steady_clock::time_point _start;
};

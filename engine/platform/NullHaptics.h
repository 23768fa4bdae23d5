// Vibration on a machine without a vibrator (every desktop): does nothing.
#pragma once

#include "engine/platform/Haptics.h"

class NullHaptics : public Haptics {
  public:
    bool supported() const override { return false; }
    void vibrate(int /*milliseconds*/) override {}
};

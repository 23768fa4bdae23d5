// Device vibration. Only phones have it; the views ask for 30 or 60 ms pulses
// on strong hits and skip them under reduced motion.
#pragma once

class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual bool supported() const = 0;
    virtual void vibrate(int milliseconds) = 0;
};

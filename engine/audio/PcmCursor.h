// Reads a sound's frames in order, from memory or from a file being decoded.
// The players' streaming and the tests read sound through it.
#pragma once

#include <cstdint>

class PcmCursor {
  public:
    virtual ~PcmCursor() = default;
    // 1 or 2: what read() delivers per frame.
    virtual int channels() const = 0;
    virtual int sample_rate() const = 0;
    // Up to `frames` interleaved frames into `out`; the count read, 0 at the end or on an error.
    virtual int64_t read(int16_t* out, int64_t frames) = 0;
    // Moves to a frame from the start; false when the source cannot.
    virtual bool seek(int64_t frame) = 0;
};

// A sound that players can play: its format and length, and a way to read its
// frames. Streams are immutable and shared; whether one loops is the player's
// choice, so the same stream can serve a looping and a one-shot player.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/PcmCursor.h"
#include "engine/audio/PcmData.h"

class AudioStream {
  public:
    virtual ~AudioStream() = default;

    // 1 or 2.
    virtual int channels() const = 0;
    // Always above zero.
    virtual int sample_rate() const = 0;
    virtual int64_t frame_count() const = 0;
    double length_seconds() const { return static_cast<double>(frame_count()) / sample_rate(); }

    // The whole sound when it is kept in memory, else null (it is decoded
    // while it plays).
    virtual std::shared_ptr<const PcmData> pcm() const = 0;
    // A fresh reader at the first frame; null when the sound cannot be read.
    virtual std::unique_ptr<PcmCursor> open_cursor() const = 0;
};

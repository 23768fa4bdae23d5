// A sound built in memory at run time from signed 16-bit samples (by default
// mono at 22,050 Hz), such as the slot-machine fighter's synthesized cues.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioStream.h"

class SampleAudioStream : public AudioStream {
  public:
    static constexpr int DEFAULT_SAMPLE_RATE = 22050;
    static constexpr int BITS_PER_SAMPLE = 16;

    // A rate that is not positive becomes the default; channels other than 1
    // or 2 become 1; a trailing partial frame is dropped.
    explicit SampleAudioStream(std::vector<int16_t> samples, int sample_rate = DEFAULT_SAMPLE_RATE,
                               int channels = 1);
    // From little-endian bytes, two per sample (an odd last byte is dropped).
    static std::shared_ptr<SampleAudioStream> from_le_bytes(std::span<const uint8_t> bytes,
                                                            int sample_rate = DEFAULT_SAMPLE_RATE,
                                                            int channels = 1);

    int channels() const override { return _pcm->channels; }
    int sample_rate() const override { return _pcm->sample_rate; }
    int64_t frame_count() const override { return _pcm->frames(); }
    std::shared_ptr<const PcmData> pcm() const override { return _pcm; }
    std::unique_ptr<PcmCursor> open_cursor() const override;

    const std::vector<int16_t>& samples() const { return _pcm->samples; }
    std::vector<uint8_t> to_le_bytes() const;

  private:
    std::shared_ptr<PcmData> _pcm;
};

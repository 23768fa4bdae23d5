// Decoded sound kept in memory: interleaved signed 16-bit samples, one or two
// channels, at a sample rate above zero.
#pragma once

#include <cstdint>
#include <vector>

struct PcmData {
    std::vector<int16_t> samples;
    int channels = 1;
    int sample_rate = 22050;

    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

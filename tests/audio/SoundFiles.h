// Writes and reads small sound files with libsndfile for the audio tests.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <vector>

// An empty or failed read keeps channels at 0, and frames() then answers 0 instead of dividing by
// zero. Otherwise 8 floats on 2 channels make 4 frames.
struct DecodedFile {
    std::vector<float> samples;  // interleaved
    int channels = 0;
    int sample_rate = 0;
    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// A sine of `frequency` Hz and peak `amplitude` (0..1) on every channel.
inline bool write_sine(const std::filesystem::path& path, int format, int sample_rate, int channels,
                       double seconds, double frequency, double amplitude) {
    SF_INFO info{};
    info.samplerate = sample_rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        return false;
    }
    const auto frames = static_cast<int64_t>(std::llround(seconds * sample_rate));
    std::vector<float> block;
    // Frames are written in blocks of 4096, the last one shorter: half a second at 22050 Hz is
    // 11025 frames, so 4096, 4096 and 2833. With zero seconds the loop is skipped and a file
    // without frames is left, which still counts as success.
    for (int64_t start = 0; start < frames; start += 4096) {
        const int64_t count = std::min<int64_t>(4096, frames - start);
        block.assign(static_cast<std::size_t>(count * channels), 0.0f);
        for (int64_t i = 0; i < count; ++i) {
            // Time counts from the start of the file, not of the block, so the wave runs on
            // without a jump at block borders.
            const double t = static_cast<double>(start + i) / sample_rate;
            const auto value =
                static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * t));
            for (int c = 0; c < channels; ++c) {
                block[static_cast<std::size_t>(i * channels + c)] = value;
            }
        }
        if (sf_writef_float(file, block.data(), count) != count) {
            sf_close(file);
            return false;
        }
    }
    // Closing can still fail while the file is being completed, so its result decides too.
    return sf_close(file) == 0;
}

inline DecodedFile read_sound(const std::filesystem::path& path) {
    DecodedFile decoded;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        return decoded;
    }
    decoded.channels = info.channels;
    decoded.sample_rate = info.samplerate;
    std::vector<float> block(static_cast<std::size_t>(4096 * info.channels));
    for (;;) {
        const sf_count_t got = sf_readf_float(file, block.data(), 4096);
        if (got <= 0) {
            break;
        }
        // Only the frames just read are appended, since after a short read the rest of the block
        // still holds older samples.
        decoded.samples.insert(decoded.samples.end(), block.begin(), block.begin() + got * info.channels);
    }
    sf_close(file);
    return decoded;
}

constexpr int WAV_16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int OGG_VORBIS = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
constexpr int MP3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;

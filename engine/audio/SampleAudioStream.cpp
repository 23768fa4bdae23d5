/*
 * Turns raw samples or little-endian bytes into one PcmData block of whole frames, and back into
 * bytes. Both ways in end at the constructor, which settles channels and rate before storing the
 * samples, and cursors are opened on that same block.
 */
#include "engine/audio/SampleAudioStream.h"

#include <utility>

#include "engine/audio/MemoryPcmCursor.h"

SampleAudioStream::SampleAudioStream(std::vector<int16_t> samples, int sample_rate, int channels)
    : _pcm(std::make_shared<PcmData>()) {
    _pcm->channels = (channels == 1 || channels == 2) ? channels : 1;
    _pcm->sample_rate = sample_rate > 0 ? sample_rate : DEFAULT_SAMPLE_RATE;
    // Needs the corrected channel count set above: 5 stereo samples become 4, so frames() divides
    // evenly.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(_pcm->channels));
    _pcm->samples = std::move(samples);
}

std::shared_ptr<SampleAudioStream> SampleAudioStream::from_le_bytes(std::span<const uint8_t> bytes,
                                                                    int sample_rate, int channels) {
    std::vector<int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Built by value, so host byte order does not matter: bytes 34 12 give 0x1234, and FF FF
        // gives -1.
        const auto low = static_cast<uint16_t>(bytes[2 * i]);
        const auto high = static_cast<uint16_t>(bytes[2 * i + 1]);
        samples[i] = static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
    }
    return std::make_shared<SampleAudioStream>(std::move(samples), sample_rate, channels);
}

std::unique_ptr<PcmCursor> SampleAudioStream::open_cursor() const {
    return std::make_unique<MemoryPcmCursor>(_pcm);
}

std::vector<uint8_t> SampleAudioStream::to_le_bytes() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(_pcm->samples.size() * 2);
    for (const int16_t sample : _pcm->samples) {
        // Going through unsigned keeps the shift free of sign bits: -2 is written as FE FF.
        const auto bits = static_cast<uint16_t>(sample);
        bytes.push_back(static_cast<uint8_t>(bits & 0xff));
        bytes.push_back(static_cast<uint8_t>(bits >> 8));
    }
    return bytes;
}

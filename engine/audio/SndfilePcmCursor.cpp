#include "engine/audio/SndfilePcmCursor.h"

#include <sndfile.h>

#include <algorithm>

std::unique_ptr<SndfilePcmCursor> SndfilePcmCursor::open(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        sf_close(file);
        return nullptr;
    }
    // Float data (Vorbis, MP3, float WAV) reads as 16-bit with libsndfile's
    // plain scaling: full scale maps to full scale and nothing is normalised.
    // Decoders can overshoot full scale; clip rather than let it wrap round.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const int64_t frames = (info.frames >= 0 && info.frames < SF_COUNT_MAX) ? info.frames : -1;
    return std::unique_ptr<SndfilePcmCursor>(
        new SndfilePcmCursor(file, info.channels, info.samplerate, frames));
}

SndfilePcmCursor::SndfilePcmCursor(void* file, int channels, int sample_rate, int64_t frames)
    : _file(file), _source_channels(channels), _sample_rate(sample_rate), _header_frames(frames) {}

SndfilePcmCursor::~SndfilePcmCursor() {
    sf_close(static_cast<SNDFILE*>(_file));
}

int64_t SndfilePcmCursor::read(int16_t* out, int64_t frames) {
    if (frames <= 0) {
        return 0;
    }
    SNDFILE* file = static_cast<SNDFILE*>(_file);
    if (_source_channels <= 2) {
        const sf_count_t got = sf_readf_short(file, out, frames);
        return got > 0 ? got : 0;
    }
    // Many channels: read them all, then average each frame into one.
    constexpr int64_t CHUNK = 4096;
    int64_t total = 0;
    while (total < frames) {
        const int64_t want = std::min(CHUNK, frames - total);
        _mix.resize(static_cast<std::size_t>(want * _source_channels));
        const sf_count_t got = sf_readf_short(file, _mix.data(), want);
        if (got <= 0) {
            break;
        }
        for (sf_count_t f = 0; f < got; ++f) {
            int32_t sum = 0;
            for (int c = 0; c < _source_channels; ++c) {
                sum += _mix[static_cast<std::size_t>(f * _source_channels + c)];
            }
            out[total + f] = static_cast<int16_t>(sum / _source_channels);
        }
        total += got;
        if (got < want) {
            break;
        }
    }
    return total;
}

bool SndfilePcmCursor::seek(int64_t frame) {
    return sf_seek(static_cast<SNDFILE*>(_file), std::max<int64_t>(frame, 0), SEEK_SET) >= 0;
}

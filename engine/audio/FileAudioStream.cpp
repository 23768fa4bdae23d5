/*
 * Loads a sound file and settles how it will be played. A short file, or one whose header gives no
 * length, is read whole by _decode_all() into shared samples; a longer one keeps only its path and
 * format and the header's frame count. open_cursor() follows that choice: it reads from the
 * samples if there are any and otherwise opens the file again, so each cursor has its own
 * position.
 */
#include "engine/audio/FileAudioStream.h"

#include <algorithm>

#include "engine/audio/MemoryPcmCursor.h"
#include "engine/audio/SndfilePcmCursor.h"

std::shared_ptr<PcmData> FileAudioStream::_decode_all(PcmCursor& cursor, int64_t expected_frames) {
    auto data = std::make_shared<PcmData>();
    data->channels = cursor.channels();
    data->sample_rate = cursor.sample_rate();
    const auto limit = static_cast<int64_t>(MAX_SECONDS * data->sample_rate);
    constexpr int64_t CHUNK = 8192;
    if (expected_frames > 0) {
        data->samples.reserve(static_cast<std::size_t>(std::min(expected_frames, limit) * data->channels));
    }
    int64_t frames = 0;
    while (frames < limit) {
        // Room for a full chunk is made before each read and the surplus is cut off after the
        // loop: 20000 frames arrive as 8192, 8192 and 3616, and the short read ends it.
        data->samples.resize(static_cast<std::size_t>((frames + CHUNK) * data->channels));
        const int64_t got = cursor.read(data->samples.data() + frames * data->channels, CHUNK);
        frames += got;
        if (got < CHUNK) {
            break;
        }
    }
    data->samples.resize(static_cast<std::size_t>(std::min(frames, limit) * data->channels));
    data->samples.shrink_to_fit();
    return data;
}

std::shared_ptr<FileAudioStream> FileAudioStream::load(const std::filesystem::path& path) {
    std::unique_ptr<SndfilePcmCursor> cursor = SndfilePcmCursor::open(path);
    if (!cursor) {
        return nullptr;
    }
    std::shared_ptr<FileAudioStream> stream(new FileAudioStream());
    stream->_path = path;
    stream->_channels = cursor->channels();
    stream->_sample_rate = cursor->sample_rate();
    const int64_t header = cursor->header_frames();
    // At 44100 Hz this is 1323000 frames.
    const auto whole_limit = static_cast<int64_t>(DECODE_WHOLE_SECONDS * stream->_sample_rate);
    if (header < 0 || header <= whole_limit) {
        // Short, or of unknown length: decode now and count the real frames.
        std::shared_ptr<PcmData> data = _decode_all(*cursor, header);
        if (data->frames() == 0) {
            return nullptr;
        }
        stream->_frames = data->frames();
        stream->_pcm = std::move(data);
        return stream;
    }
    if (header > static_cast<int64_t>(MAX_SECONDS * stream->_sample_rate)) {
        return nullptr;
    }
    // Long: make sure it decodes at all before promising it.
    int16_t probe[2 * 256];
    if (cursor->read(probe, 256) <= 0) {
        return nullptr;
    }
    // The probe has moved this cursor on, which does not matter: it is dropped here and
    // open_cursor() opens a new one.
    stream->_frames = header;
    return stream;
}

std::unique_ptr<PcmCursor> FileAudioStream::open_cursor() const {
    if (_pcm) {
        return std::make_unique<MemoryPcmCursor>(_pcm);
    }
    return SndfilePcmCursor::open(_path);
}

// A sound file decoded by libsndfile (WAV, OGG, MP3, FLAC, ...). Short files
// (sound effects, stings) are decoded whole when loaded, so playing them costs
// nothing; long ones (music) are decoded while they play.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/AudioStream.h"

class FileAudioStream : public AudioStream {
  public:
    // Up to this long a file is decoded whole when loaded.
    static constexpr double DECODE_WHOLE_SECONDS = 30.0;
    // Far longer than any sound of ours: a file claiming more is refused, and
    // one of unknown length is read no further.
    static constexpr double MAX_SECONDS = 20.0 * 60.0;

    // Null when the file is missing, cannot be decoded or holds no sound.
    static std::shared_ptr<FileAudioStream> load(const std::filesystem::path& path);

    int channels() const override { return _channels; }
    int sample_rate() const override { return _sample_rate; }
    int64_t frame_count() const override { return _frames; }
    std::shared_ptr<const PcmData> pcm() const override { return _pcm; }
    std::unique_ptr<PcmCursor> open_cursor() const override;

    const std::filesystem::path& path() const { return _path; }
    bool is_streamed() const { return !_pcm; }

  private:
    FileAudioStream() = default;
    static std::shared_ptr<PcmData> _decode_all(PcmCursor& cursor, int64_t expected_frames);

    std::filesystem::path _path;
    int _channels = 1;
    int _sample_rate = 44100;
    int64_t _frames = 0;
    std::shared_ptr<const PcmData> _pcm;
};

// A PcmCursor that decodes a sound file (WAV, OGG, MP3, FLAC and the rest that
// libsndfile reads) while it is read. Files with more than two channels are
// mixed down to one.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/PcmCursor.h"

class SndfilePcmCursor : public PcmCursor {
  public:
    // Null when the file is missing or libsndfile cannot read it.
    static std::unique_ptr<SndfilePcmCursor> open(const std::filesystem::path& path);
    ~SndfilePcmCursor() override;
    SndfilePcmCursor(const SndfilePcmCursor&) = delete;
    SndfilePcmCursor& operator=(const SndfilePcmCursor&) = delete;

    int channels() const override { return _source_channels > 2 ? 1 : _source_channels; }
    int sample_rate() const override { return _sample_rate; }
    // The frame count the file's header gives; negative when it gives none.
    int64_t header_frames() const { return _header_frames; }
    int64_t read(int16_t* out, int64_t frames) override;
    bool seek(int64_t frame) override;

  private:
    SndfilePcmCursor(void* file, int channels, int sample_rate, int64_t frames);

    void* _file;  // SNDFILE*, kept out of this header
    int _source_channels;
    int _sample_rate;
    int64_t _header_frames;
    std::vector<int16_t> _mix;  // scratch for mixing down
};

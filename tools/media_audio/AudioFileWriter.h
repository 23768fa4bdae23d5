// Writes finished sounds to disk through libsndfile: 16-bit mono WAV for the
// cues and stings, MP3 for music and long voices. Each file is written beside
// its destination and renamed over it, so a failed run never leaves half a file.
#pragma once

#include <filesystem>
#include <string>

#include "Dsp.h"
#include "Stereo.h"

class AudioFileWriter {
  public:
    // Constant bit rate in kbit/s that the MP3s aim for; the songs run two and a half
    // minutes each, and the shipped media stay under 20 MB.
    static constexpr int MUSIC_KBPS = 112;
    static constexpr int VOICE_KBPS = 96;

    static bool write_wav(const std::filesystem::path& path, const Mono& sound, std::string& error);
    static bool write_mp3(const std::filesystem::path& path, const Mono& sound, int kbps, std::string& error);
    static bool write_mp3(const std::filesystem::path& path, const Stereo& track, int kbps,
                          std::string& error);
    // Whether this libsndfile can encode MP3 at all.
    static bool mp3_supported();

  private:
    static bool write(const std::filesystem::path& path, const Stereo& frames, int channels, bool mp3,
                      int kbps, std::string& error);
};

/*
 * Encodes sample buffers of doubles as audio files. The public writers all reduce to one private
 * method, which checks the format, encodes to a sibling ".partial" path, closes it and only then
 * renames it into place. A failed step returns false with its cause in the error string, and the
 * partial file is removed once it has been opened. Nothing is kept between calls.
 */
#include "AudioFileWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

namespace {
constexpr int MP3_FORMAT = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
constexpr int WAV_FORMAT = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

// libsndfile picks the LAME bit rate from a compression level between 320 kbit/s (0) and 32 kbit/s (1).
double compression_for(int kbps) {
    // The voice rate of 96 gives 224 / 288, about 0.78, and the music rate of 112 about 0.72.
    // Rates outside 32 to 320 clamp to the ends, so the level stays in 0..1.
    return std::clamp((320.0 - kbps) / (320.0 - 32.0), 0.0, 1.0);
}

int16_t to_pcm16(double sample) {
    // Clamping comes before the cast because converting a double outside the int16_t range is
    // undefined. Scaling by 32767 keeps both signs symmetric: -1.0 becomes -32767 and 0.5 rounds
    // to 16384.
    const double scaled = std::round(std::clamp(sample, -1.0, 1.0) * 32767.0);
    return static_cast<int16_t>(scaled);
}
}  // namespace

bool AudioFileWriter::mp3_supported() {
    SF_INFO info{};
    info.samplerate = static_cast<int>(Dsp::SAMPLE_RATE);
    info.channels = 2;
    info.format = MP3_FORMAT;
    return sf_format_check(&info) == SF_TRUE;
}

bool AudioFileWriter::write(const std::filesystem::path& path, const Stereo& frames, int channels, bool mp3,
                            int kbps, std::string& error) {
    // A directory error is not reported here; if the folder is really missing, opening the file
    // fails next and supplies the message. The error_code overload also keeps a bare file name,
    // whose parent path is empty, from throwing.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path partial = path.string() + ".partial";

    SF_INFO info{};
    info.samplerate = static_cast<int>(Dsp::SAMPLE_RATE);
    info.channels = channels;
    info.format = mp3 ? MP3_FORMAT : WAV_FORMAT;
    if (sf_format_check(&info) != SF_TRUE) {
        error = "format not supported by libsndfile";
        return false;
    }
    SNDFILE* file = sf_open(partial.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        // A failed open leaves no handle, so the message comes from the library's global error
        // state.
        error = sf_strerror(nullptr);
        return false;
    }
    bool ok = true;
    if (mp3) {
        int mode = SF_BITRATE_MODE_CONSTANT;
        double level = compression_for(kbps);
        // Both settings have to reach the encoder before the first samples do.
        sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof(mode));
        sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
        std::vector<float> interleaved(frames.size() * static_cast<size_t>(channels));
        for (size_t i = 0; i < frames.size(); ++i) {
            interleaved[i * channels] = static_cast<float>(frames.left[i]);
            // With one channel the right side is not read, which lets the mono callers pass it
            // empty. With two it is indexed up to frames.size().
            if (channels == 2) {
                interleaved[i * channels + 1] = static_cast<float>(frames.right[i]);
            }
        }
        ok = sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(frames.size())) ==
             static_cast<sf_count_t>(frames.size());
    } else {
        std::vector<int16_t> pcm(frames.size());
        std::transform(frames.left.begin(), frames.left.end(), pcm.begin(), to_pcm16);
        ok = sf_writef_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size())) ==
             static_cast<sf_count_t>(pcm.size());
    }
    if (!ok) {
        // The message must be fetched before sf_close, which frees the handle.
        error = sf_strerror(file);
    }
    // sf_close stands first in the condition so that it runs even after a failed write; its own
    // failure is reported only when nothing failed earlier.
    if (sf_close(file) != 0 && ok) {
        error = "could not close the file";
        ok = false;
    }
    if (ok) {
        std::filesystem::rename(partial, path, ec);
        if (ec) {
            error = ec.message();
            ok = false;
        }
    }
    if (!ok) {
        std::filesystem::remove(partial, ec);
    }
    return ok;
}

bool AudioFileWriter::write_wav(const std::filesystem::path& path, const Mono& sound, std::string& error) {
    return write(path, Stereo{sound, {}}, 1, false, 0, error);
}

bool AudioFileWriter::write_mp3(const std::filesystem::path& path, const Mono& sound, int kbps,
                                std::string& error) {
    return write(path, Stereo{sound, {}}, 1, true, kbps, error);
}

bool AudioFileWriter::write_mp3(const std::filesystem::path& path, const Stereo& track, int kbps,
                                std::string& error) {
    return write(path, track, 2, true, kbps, error);
}

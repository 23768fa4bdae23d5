// media_audio: renders every sound the game ships and writes it under the
// given root (the repository root when none is given).
//
//   media_audio [OUT_ROOT] [--only SUBSTRING] [--list] [--lossless]
//
// --lossless also writes each MP3's sound as a WAV beside it (for checking
// the encoder's work; those copies are not shipped).
//
// The output is the same on every run: each file draws from its own fixed seed.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "AudioFileWriter.h"
#include "Loudness.h"
#include "MediaCatalogue.h"

namespace {
// The same window serves to set a cue's loudness and to measure it afterwards, so the printed
// level can be compared with the target.
constexpr double CUE_WINDOW_SECONDS = 0.3;

// Builds its names by swapping the last extension: theme.mp3 becomes theme.lossless.wav, and a
// stereo track then becomes theme.lossless.left.wav and theme.lossless.right.wav. With stereo
// false the right channel is never read, so it may be empty.
bool write_lossless_copy(const std::filesystem::path& mp3_path, const Stereo& sound, bool stereo) {
    std::filesystem::path copy = mp3_path;
    copy.replace_extension(".lossless.wav");
    std::string error;
    if (!stereo) {
        return AudioFileWriter::write_wav(copy, sound.left, error);
    }
    // WAV copies are mono, so a stereo track gets one per side.
    std::filesystem::path left = copy, right = copy;
    left.replace_extension(".left.wav");
    right.replace_extension(".right.wav");
    return AudioFileWriter::write_wav(left, sound.left, error) &&
           AudioFileWriter::write_wav(right, sound.right, error);
}

// Renders, normalises, measures and writes one entry, then prints a line of figures. An entry with
// a track function takes the stereo path; any other must have a cue function. Measuring comes
// after normalising, so the figures describe the sound that is written.
bool render_entry(const MediaCatalogue::Entry& entry, const std::filesystem::path& root, bool lossless) {
    const std::filesystem::path path = root / entry.path;
    std::string error;
    bool ok = false;
    double seconds = 0.0;
    double level = 0.0;
    double peak = 0.0;
    Loudness::Result result;
    if (entry.track) {
        Stereo track = entry.track();
        result = Loudness::normalise(track, entry.target_db, entry.ceiling_db);
        seconds = Dsp::duration(track.left);
        // Music is judged by its average over the whole track, a cue by its loudest short window,
        // since a brief sound has little steady level to average.
        level = Loudness::average(track);
        peak = std::max(Dsp::peak(track.left), Dsp::peak(track.right));
        ok = AudioFileWriter::write_mp3(path, track, AudioFileWriter::MUSIC_KBPS, error);
        if (ok && lossless) {
            write_lossless_copy(path, track, true);
        }
    } else {
        // The seed comes from the path alone, so a cue sounds the same whether it is rendered by
        // itself or with the rest. Renaming its file may change the sound.
        Rng rng(MediaCatalogue::seed_for(entry.path));
        Mono sound = entry.cue(rng);
        result =
            Loudness::normalise(sound, entry.target_db, entry.ceiling_db, CUE_WINDOW_SECONDS, entry.push_db);
        seconds = Dsp::duration(sound);
        level = Loudness::loudest_window(sound, CUE_WINDOW_SECONDS);
        peak = Dsp::peak(sound);
        ok = entry.format == MediaCatalogue::Format::WAV
                 ? AudioFileWriter::write_wav(path, sound, error)
                 : AudioFileWriter::write_mp3(path, sound, AudioFileWriter::VOICE_KBPS, error);
        // A cue shipped as WAV gets no second copy, because its own file already is one.
        if (ok && lossless && entry.format == MediaCatalogue::Format::MP3) {
            write_lossless_copy(path, Stereo{sound, {}}, false);
        }
    }
    if (!ok) {
        std::fprintf(stderr, "media_audio: %s: %s\n", entry.path.c_str(), error.c_str());
        return false;
    }
    // The limited share is a fraction turned into a percentage: 0.0005 prints as 0.0500%.
    std::printf("%-46s %7.2f s  level %6.1f dB  peak %6.1f dBFS  gain %+6.1f dB  limited %.4f%%\n",
                entry.path.c_str(), seconds, level, Dsp::gain_to_db(peak), result.gain_db,
                100.0 * result.limited_peaks);
    return true;
}
}  // namespace

// Exits with 0 when all chosen entries were written, 1 when one failed or MP3 cannot be written,
// and 2 for bad arguments.
int main(int argc, char** argv) {
    std::filesystem::path root = TESSARIL_ROOT_DIR;
    std::string only;
    bool list = false;
    bool lossless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --only without a value fails this test, matches no other option and ends in
        // the usage message.
        if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--lossless") {
            lossless = true;
        } else if (arg == "--list") {
            list = true;
        } else if (!arg.empty() && arg[0] != '-') {
            root = arg;
        } else {
            std::fprintf(stderr, "usage: media_audio [OUT_ROOT] [--only SUBSTRING] [--list] [--lossless]\n");
            return 2;
        }
    }
    const auto entries = MediaCatalogue::entries();
    // Listing comes before the MP3 check, so it works with a library that lacks MP3. It prints
    // every entry, whatever --only says.
    if (list) {
        for (const auto& entry : entries) {
            std::printf("%s\n", entry.path.c_str());
        }
        return 0;
    }
    if (!AudioFileWriter::mp3_supported()) {
        std::fprintf(stderr, "media_audio: this libsndfile cannot write MP3 (it needs LAME support)\n");
        return 1;
    }
    int failures = 0;
    for (const auto& entry : entries) {
        // The filter is a case-sensitive substring match on the whole path; an empty one selects
        // everything.
        if (!only.empty() && entry.path.find(only) == std::string::npos) {
            continue;
        }
        // A failed entry is counted and the loop goes on, so one run reports all failures.
        if (!render_entry(entry, root, lossless)) {
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

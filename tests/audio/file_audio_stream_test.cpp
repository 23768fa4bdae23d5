/*
 * Makes small sound files in a temporary folder, loads them through FileAudioStream and
 * AudioStreamCache, and compares what comes back with what was written. Decoded samples are read
 * through a stream's cursor, which works the same for files held in memory and files decoded while
 * playing. Broken, empty and missing files must give a null stream. The last test reads the songs
 * in the project's own assets folder instead.
 */
#include "engine/audio/FileAudioStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "audio/SoundFiles.h"
#include "engine/audio/AudioStreamCache.h"
#include "support/TempFolder.h"

namespace {

// Reads every frame a stream's cursor gives.
std::vector<int16_t> read_everything(const AudioStream& stream) {
    // A stream that opens no cursor gives an empty result, which the callers' size checks then
    // catch.
    auto cursor = stream.open_cursor();
    std::vector<int16_t> all;
    if (!cursor) {
        return all;
    }
    std::vector<int16_t> block(static_cast<std::size_t>(4096 * cursor->channels()));
    for (;;) {
        // The cursor counts in frames, so the number of samples to keep is that count times the
        // channels. Zero marks the end; a short block alone does not.
        const int64_t got = cursor->read(block.data(), 4096);
        if (got == 0) {
            break;
        }
        all.insert(all.end(), block.begin(), block.begin() + got * cursor->channels());
    }
    return all;
}

// Scaled so that full scale is 1: samples of 16384 and -16384 give 0.5. The squares are summed as
// doubles, since a long file would overflow an int, and an empty list gives 0 instead of a
// division by zero.
double rms(const std::vector<int16_t>& samples) {
    double sum = 0.0;
    for (const int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
}

}  // namespace

TEST(FileAudioStream, DecodesWavOggAndMp3MadeHere) {
    TempFolder folder;
    struct Case {
        const char* name;
        int format;
        int rate;
        int channels;
        double length_tolerance;  // lossy encoders may pad the end
    };
    const Case cases[] = {
        {"sine.wav", WAV_16, 22050, 1, 0.0},      {"sine_stereo.wav", WAV_16, 44100, 2, 0.0},
        {"sine.ogg", OGG_VORBIS, 44100, 2, 0.01}, {"sine.mp3", MP3, 44100, 1, 0.06},
        {"sine_22k.mp3", MP3, 22050, 1, 0.1},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = folder / c.name;
        ASSERT_TRUE(write_sine(path, c.format, c.rate, c.channels, 0.5, 440.0, 0.5)) << c.name;
        const std::shared_ptr<FileAudioStream> stream = FileAudioStream::load(path);
        ASSERT_TRUE(stream) << c.name;
        EXPECT_EQ(stream->sample_rate(), c.rate) << c.name;
        EXPECT_EQ(stream->channels(), c.channels) << c.name;
        EXPECT_FALSE(stream->is_streamed()) << c.name;
        // Together with the next check this allows extra length but no missing sound: the 44100 Hz
        // MP3 may last from 0.5 to 0.56 seconds. The 1e-9 only absorbs rounding.
        EXPECT_NEAR(stream->length_seconds(), 0.5, c.length_tolerance + 1e-9) << c.name;
        EXPECT_GE(stream->length_seconds(), 0.5 - 1e-9) << c.name;
        const std::vector<int16_t> all = read_everything(*stream);
        // The announced frame count has to match what the cursor really delivers, padding
        // included.
        EXPECT_EQ(static_cast<int64_t>(all.size()), stream->frame_count() * c.channels) << c.name;
        // A 0.5-peak sine has an RMS of 0.354, whatever the codec.
        EXPECT_NEAR(rms(all), 0.5 / std::sqrt(2.0), 0.03) << c.name;
    }
    // Lossless: the very samples come back.
    const std::shared_ptr<FileAudioStream> wav = FileAudioStream::load(folder / "sine.wav");
    ASSERT_TRUE(wav && wav->pcm());
    // A sine starts at zero, so anything else here would mean a shifted start.
    EXPECT_EQ(wav->pcm()->samples[0], 0);
    // The file is mono, so index 10 is frame 10: the sine there is about 0.950, giving a sample
    // near 15567. The tolerance of 2 leaves room for rounding to 16 bits.
    EXPECT_NEAR(wav->pcm()->samples[10], 0.5 * 32767 * std::sin(2 * std::numbers::pi * 440 * 10 / 22050.0),
                2.0);
}

TEST(FileAudioStream, LongFilesAreDecodedWhilePlaying) {
    TempFolder folder;
    const std::filesystem::path path = folder / "long.wav";
    // 31 seconds at 8000 Hz mono is 248000 frames, long in time yet under half a megabyte on disk.
    ASSERT_TRUE(write_sine(path, WAV_16, 8000, 1, 31.0, 100.0, 0.25));
    const std::shared_ptr<FileAudioStream> stream = FileAudioStream::load(path);
    ASSERT_TRUE(stream);
    EXPECT_TRUE(stream->is_streamed());
    // A streamed file has no samples in memory to hand out, so users of pcm() must expect null.
    // Its cursor still gives every frame, as the last check shows.
    EXPECT_FALSE(stream->pcm());
    EXPECT_EQ(stream->frame_count(), 31 * 8000);
    EXPECT_EQ(read_everything(*stream).size(), 31u * 8000u);
}

TEST(FileAudioStream, MissingOrBrokenFilesGiveNothing) {
    TempFolder folder;
    EXPECT_FALSE(FileAudioStream::load(folder / "none.wav"));
    // A folder exists as a path but is no sound file, and gives null just like a missing one.
    EXPECT_FALSE(FileAudioStream::load(folder.path()));
    // The ofstream is a temporary that closes at the end of the statement, so the text is on disk
    // before load() opens the file.
    std::ofstream(folder / "junk.wav") << "RIFF this is not really a wave file at all";
    EXPECT_FALSE(FileAudioStream::load(folder / "junk.wav"));
    std::ofstream(folder / "empty.mp3");
    EXPECT_FALSE(FileAudioStream::load(folder / "empty.mp3"));
    // Writing zero seconds succeeds and leaves a proper WAV header with no frames, so this case
    // gets past the format check that stops the junk file.
    ASSERT_TRUE(write_sine(folder / "silent.wav", WAV_16, 22050, 1, 0.0, 440.0, 0.5));
    EXPECT_FALSE(FileAudioStream::load(folder / "silent.wav")) << "a file with no frames holds no sound";
}

TEST(AudioStreamCache, LoadsByResourceNameOnce) {
    TempFolder root;
    std::filesystem::create_directories(root / "assets/audio/duel");
    ASSERT_TRUE(write_sine(root / "assets/audio/duel/punch.wav", WAV_16, 22050, 1, 0.1, 300.0, 0.5));
    ASSERT_TRUE(write_sine(root / "assets/audio/duel/black_flash.mp3", MP3, 44100, 1, 0.2, 300.0, 0.5));
    std::ofstream(root / "assets/audio/duel/broken.ogg") << "OggS nonsense";

    AudioStreamCache cache{ResourcePaths(root.path())};
    // The name has no extension here; the cache finds punch.wav by itself, and black_flash.mp3
    // further down. A name with its extension works too.
    const auto punch = cache.load("assets/audio/duel/punch");
    ASSERT_TRUE(punch);
    EXPECT_EQ(cache.load("assets/audio/duel/punch"), punch) << "the second load shares the stream";
    EXPECT_TRUE(cache.load("assets/audio/duel/black_flash"));
    EXPECT_TRUE(cache.load("assets/audio/duel/black_flash.mp3"));
    EXPECT_FALSE(cache.load("assets/audio/duel/broken"));
    EXPECT_FALSE(cache.load("assets/audio/duel/missing"));
    // A name that climbs out of the root gives no stream.
    EXPECT_FALSE(cache.load("../escape"));
    // Six different names were asked for, and failures are remembered as well: punch, black_flash,
    // black_flash.mp3, broken, missing and ../escape. The repeated punch adds nothing, while
    // black_flash counts twice because entries go by name and not by file.
    EXPECT_EQ(cache.size(), 6u);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
}

TEST(ShippedMusic, EachSongRunsLongEnoughThatADuelSeldomHearsItComeRound) {
    for (const char* song : {"assets/audio/bgm/tessaril_title.mp3", "assets/audio/bgm/duel_tideglass.mp3",
                             "assets/audio/bgm/mistway.mp3", "assets/audio/bgm/meme_zumbela.mp3"}) {
        // TESSARIL_ROOT_DIR has to be defined by the build as a string literal, so the songs are
        // found whatever the working directory is.
        const auto stream = FileAudioStream::load(std::filesystem::path(TESSARIL_ROOT_DIR) / song);
        ASSERT_TRUE(stream) << song;
        EXPECT_GE(stream->length_seconds(), 150.0) << song;
        EXPECT_EQ(stream->channels(), 2) << song;
    }
}

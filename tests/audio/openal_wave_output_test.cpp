// Plays cues through OpenAL Soft into its wave-file output and measures what
// came out: a cue played through a bus at a set gain must come out at that
// level, a muted bus must be silent, and a long file streamed in a loop must
// wrap round without a seam. OpenAL reads its settings once per process, so
// the playing is done by a second run of this program (the disabled test
// below), started with the wave output chosen in its environment.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "audio/ChildRun.h"
#include "audio/SoundFiles.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/FileAudioStream.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SampleAudioStream.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* CHILD_VARIABLE = "TESSARIL_WAVE_CHECK_DIR";
constexpr int RATE = 22050;
constexpr double CUE_PEAK = 0.5;
constexpr double CUE_SECONDS = 0.5;
// 441 Hz has exactly 50 samples per period at 22,050 Hz, so a 31 s file holds
// whole periods and a seamless loop is one unbroken sine.
constexpr double LOOP_HZ = 441.0;
constexpr double LOOP_FILE_SECONDS = 31.0;
constexpr double LOOP_START = 30.5;
constexpr double LOOP_PLAY_SECONDS = 1.3;

struct Segment {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t size() const { return end - begin; }
};

// Runs of sound separated by at least `gap` samples of near silence.
std::vector<Segment> segments_of(const std::vector<float>& x, float threshold, std::size_t gap) {
    std::vector<Segment> found;
    std::size_t quiet = gap;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::fabs(x[i]) > threshold) {
            if (quiet >= gap) {
                found.push_back({i, i + 1});
            }
            found.back().end = i + 1;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return found;
}

// RMS of the middle three fifths, away from the start and stop ramps.
double middle_rms(const std::vector<float>& x, const Segment& s) {
    const std::size_t skip = s.size() / 5;
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = s.begin + skip; i < s.end - skip; ++i) {
        sum += static_cast<double>(x[i]) * x[i];
        ++count;
    }
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

// The largest break from a pure sine of `hz` inside the segment: a sine obeys
// x[n] = 2 cos(w) x[n-1] - x[n-2], so anything else is a seam or a click.
double largest_break(const std::vector<float>& x, const Segment& s, double hz) {
    const double k = 2.0 * std::cos(2.0 * std::numbers::pi * hz / RATE);
    const std::size_t skip = 2000;
    double worst = 0.0;
    for (std::size_t i = s.begin + skip; i + skip < s.end; ++i) {
        worst = std::max(worst, std::fabs(x[i] - k * x[i - 1] + x[i - 2]));
    }
    return worst;
}

std::shared_ptr<SampleAudioStream> cue_stream() {
    std::vector<int16_t> samples(static_cast<std::size_t>(CUE_SECONDS * RATE));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        samples[i] = static_cast<int16_t>(CUE_PEAK * 32767.0 * std::sin(2.0 * std::numbers::pi * 1000.0 * t));
    }
    return std::make_shared<SampleAudioStream>(std::move(samples), RATE, 1);
}

void play_out(AudioServer& server, AudioPlayer& player, double offset, double at_most) {
    player.play(offset);
    const auto start = std::chrono::steady_clock::now();
    while (player.is_active() &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < at_most) {
        server.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    player.stop();
    // A stretch of silence before the next cue.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

}  // namespace

// The playing half; runs only when the test below starts it.
TEST(OpenAlWaveOutputChild, DISABLED_PlayCues) {
    const char* folder = std::getenv(CHILD_VARIABLE);
    ASSERT_NE(folder, nullptr);
    std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::open();
    ASSERT_TRUE(backend) << "OpenAL could not open its wave output";
    AudioServer server(std::move(backend));
    const int duel = server.add_bus();
    ASSERT_TRUE(server.set_bus_name(duel, "DuelSFX"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    const auto cue = cue_stream();
    AudioPlayer player(server);
    player.set_stream(cue);
    // 1: the reference, straight to Master at 0 dB.
    play_out(server, player, 0.0, 2.0);
    // 2: +6 dB on a bus at -12 dB: -6 dB (a gain above 1 at the voice).
    player.set_bus("DuelSFX");
    player.set_volume_db(6.0);
    server.set_bus_volume_db(duel, -12.0);
    play_out(server, player, 0.0, 2.0);
    // (muted: nothing may come out)
    server.set_bus_mute(duel, true);
    play_out(server, player, 0.0, 2.0);
    server.set_bus_mute(duel, false);
    // 3: -6 dB on a bus at -6 dB under Master at -3 dB: -15 dB.
    player.set_volume_db(-6.0);
    server.set_bus_volume_db(duel, -6.0);
    server.set_bus_volume_db(0, -3.0);
    play_out(server, player, 0.0, 2.0);
    server.set_bus_volume_db(0, 0.0);

    // 4: a long file, decoded while playing, looped across its end.
    const std::shared_ptr<FileAudioStream> music =
        FileAudioStream::load(std::filesystem::path(folder) / "loop.wav");
    ASSERT_TRUE(music && music->is_streamed());
    AudioPlayer song(server);
    song.set_stream(music);
    song.set_loop(true);
    play_out(server, song, LOOP_START, LOOP_PLAY_SECONDS);
}

TEST(OpenAlWaveOutput, CuesComeOutAtTheirLevelAndLoopsHaveNoSeam) {
    TempFolder folder;
    const std::filesystem::path output = folder / "out.wav";
    ASSERT_TRUE(write_sine(folder / "loop.wav", WAV_16, RATE, 1, LOOP_FILE_SECONDS, LOOP_HZ, CUE_PEAK));
    // Mono float output at the cues' own rate: no panning, resampling,
    // dithering or limiting stands between the gains and the file.
    std::ofstream(folder / "alsoft.conf") << "[general]\ndrivers=wave\nchannels=mono\nsample-type=float32\n"
                                          << "frequency=" << RATE << "\noutput-limiter=false\ndither=false\n"
                                          << "hrtf=false\n[wave]\nfile=" << output.string() << "\n";

    const int exit_code =
        run_disabled_test("OpenAlWaveOutputChild.DISABLED_PlayCues",
                          {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + (folder / "alsoft.conf").string(),
                           std::string(CHILD_VARIABLE) + "=" + folder.path().string()},
                          {"ALSOFT_", CHILD_VARIABLE});
    ASSERT_EQ(exit_code, 0) << "the playing run failed";

    const DecodedFile out = read_sound(output);
    ASSERT_EQ(out.sample_rate, RATE);
    std::vector<float> x;
    for (int64_t i = 0; i < out.frames(); ++i) {
        x.push_back(out.samples[static_cast<std::size_t>(i * out.channels)]);
    }
    const std::vector<Segment> parts = segments_of(x, 0.01f, RATE / 10);
    ASSERT_EQ(parts.size(), 4u) << "three cues and the loop, and nothing from the muted bus";

    const double reference = middle_rms(x, parts[0]);
    const double expected_reference = CUE_PEAK / std::sqrt(2.0);
    EXPECT_NEAR(20.0 * std::log10(reference / expected_reference), 0.0, 0.5)
        << "reference level " << reference;
    EXPECT_NEAR(20.0 * std::log10(middle_rms(x, parts[1]) / reference), -6.0, 0.25);
    EXPECT_NEAR(20.0 * std::log10(middle_rms(x, parts[2]) / reference), -15.0, 0.25);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(parts[static_cast<std::size_t>(i)].size(), CUE_SECONDS * RATE, 0.05 * RATE)
            << "cue " << i;
    }

    const Segment& loop = parts[3];
    EXPECT_GT(loop.size(), static_cast<std::size_t>((LOOP_PLAY_SECONDS - 0.15) * RATE))
        << "the loop played on past the end of the file";
    EXPECT_LT(largest_break(x, loop, LOOP_HZ), 0.01 * CUE_PEAK) << "the loop has a seam";
}

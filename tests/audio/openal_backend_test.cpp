// The OpenAL backend on OpenAL Soft's null device (what ctest selects): the
// device mixes in real time without a speaker, so places and ends are real.
// Waits are long next to the sounds, so a slow machine cannot fail them.
#include "engine/audio/OpenAlBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "audio/SoundFiles.h"
#include "engine/audio/FileAudioStream.h"
#include "engine/audio/SampleAudioStream.h"
#include "support/TempFolder.h"

namespace {

using State = AudioBackend::VoiceState;

// Keeps calling update() about every 5 ms, as a running program would, because a plain sleep would
// leave the backend without its regular turn. It lasts at least the given time and may run longer
// on a busy machine.
void wait(AudioBackend& backend, int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        backend.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

class OpenAlBackendTest : public ::testing::Test {
  protected:
    // Opened in SetUp() and not in a constructor, since a skip raised here keeps the test body
    // from running with a null backend.
    void SetUp() override {
        _backend = OpenAlBackend::open();
        if (!_backend) {
            GTEST_SKIP() << "no OpenAL device on this machine";
        }
    }
    std::unique_ptr<OpenAlBackend> _backend;
    // Ten seconds of a quiet tone in memory.
    std::shared_ptr<SampleAudioStream> _tone =
        std::make_shared<SampleAudioStream>(std::vector<int16_t>(22050 * 10, 200));
};

}  // namespace

TEST_F(OpenAlBackendTest, OffsetPauseAndResumeInMemory) {
    const AudioBackend::VoiceId voice = _backend->create_voice();
    // Zero is not a usable voice, so nothing below would mean anything with it.
    ASSERT_NE(voice, 0u);
    _backend->set_gain(voice, 0.0);  // a developer's machine may have speakers
    _backend->play(voice, _tone, 6.0, false);
    EXPECT_EQ(_backend->state(voice), State::PLAYING);
    // The device is already mixing, so the place may have passed 6.0 before it is read.
    EXPECT_GE(_backend->position(voice), 6.0);
    wait(*_backend, 100);
    _backend->pause(voice);
    EXPECT_EQ(_backend->state(voice), State::PAUSED);
    const double paused_at = _backend->position(voice);
    EXPECT_GT(paused_at, 6.0);
    // About 6.1 is expected. The wide limit allows for a slow machine and still lies before the
    // ten-second end, where the sound would have stopped by itself.
    EXPECT_LT(paused_at, 9.0);
    wait(*_backend, 150);
    // An exact match is right here, because a paused voice must not move at all.
    EXPECT_DOUBLE_EQ(_backend->position(voice), paused_at);
    _backend->resume(voice);
    wait(*_backend, 100);
    EXPECT_GT(_backend->position(voice), paused_at);
    _backend->stop(voice);
    EXPECT_EQ(_backend->state(voice), State::STOPPED);
    // Unlike a pause, a stop gives up the place.
    EXPECT_EQ(_backend->position(voice), 0.0);
    _backend->destroy_voice(voice);
}

TEST_F(OpenAlBackendTest, OneShotsEndAndLoopsDoNot) {
    auto blip = std::make_shared<SampleAudioStream>(std::vector<int16_t>(1100, 300));  // 50 ms
    const AudioBackend::VoiceId once = _backend->create_voice();
    const AudioBackend::VoiceId looped = _backend->create_voice();
    _backend->set_gain(once, 0.0);
    _backend->set_gain(looped, 0.0);
    // At pitch 1.5 the 50 ms blip is over after about 33 ms. The 400 ms wait is long past that,
    // and covers about eight rounds of the looped voice.
    _backend->set_pitch(once, 1.5);
    _backend->play(once, blip, 0.0, false);
    _backend->play(looped, blip, 0.0, true);
    wait(*_backend, 400);
    EXPECT_EQ(_backend->state(once), State::STOPPED);
    EXPECT_EQ(_backend->state(looped), State::PLAYING);
    // The place is counted within the current round, so it stays below the blip's length however
    // often it has come round.
    EXPECT_LT(_backend->position(looped), 0.05 + 1e-9);
    _backend->play(once, blip, 3.0, false);  // past its end: over at once
    EXPECT_EQ(_backend->state(once), State::STOPPED);
    // A null stream is accepted and leaves the voice stopped.
    _backend->play(once, nullptr, 0.0, false);
    EXPECT_EQ(_backend->state(once), State::STOPPED);
    _backend->destroy_voice(once);
    _backend->destroy_voice(looped);
    // Calls on voices that are gone, or never were, do nothing.
    _backend->play(once, blip, 0.0, false);
    _backend->set_gain(12345, 1.0);
    // Asking for the state of a destroyed voice is allowed and answers STOPPED.
    EXPECT_EQ(_backend->state(once), State::STOPPED);
}

TEST_F(OpenAlBackendTest, StreamsALongFileFromAnOffset) {
    TempFolder folder;
    ASSERT_TRUE(write_sine(folder / "long.wav", WAV_16, 8000, 1, 40.0, 200.0, 0.1));
    const std::shared_ptr<FileAudioStream> song = FileAudioStream::load(folder / "long.wav");
    // The test is only worth running on a streamed file; one held in memory would go through the
    // other way of playing.
    ASSERT_TRUE(song && song->is_streamed());
    const AudioBackend::VoiceId voice = _backend->create_voice();
    _backend->set_gain(voice, 0.0);
    // Starting 0.1 seconds before the end makes the 300 ms wait cross it, so the loop is reached
    // without playing 40 seconds.
    _backend->play(voice, song, 39.9, true);
    wait(*_backend, 300);
    EXPECT_EQ(_backend->state(voice), State::PLAYING) << "a looped stream goes on past its end";
    const double wrapped = _backend->position(voice);
    // Without the wrap the place would be 39.9 or more, so any limit well below that tells the two
    // apart.
    EXPECT_LT(wrapped, 5.0) << "the place wrapped round to the start";
    _backend->pause(voice);
    wait(*_backend, 100);
    const double paused_at = _backend->position(voice);
    wait(*_backend, 100);
    // Both readings are taken during the pause, 100 ms apart, while wait() goes on calling
    // update(); those calls must not move the place.
    EXPECT_DOUBLE_EQ(_backend->position(voice), paused_at);
    _backend->resume(voice);
    _backend->set_loop(voice, false);
    // Started over a voice that is still playing, so the new offset and the one-shot setting must
    // replace the old ones. Only 0.05 seconds are left to play, well within the 400 ms wait.
    _backend->play(voice, song, 39.95, false);
    wait(*_backend, 400);
    EXPECT_EQ(_backend->state(voice), State::STOPPED) << "a one-shot stream ends";
    _backend->destroy_voice(voice);
}

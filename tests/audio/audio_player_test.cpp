/*
 * Drives one AudioPlayer through a real AudioServer onto a recording backend and checks both what
 * the player reports and what reached its voice. Time moves when a test calls advance() on the
 * backend, so positions can be compared to within 1e-9 without waiting. The tests share a fixture
 * whose stream lasts one second, which makes ends and loop wraps easy to work out by hand. Player
 * calls go down through the server to the backend, and the recorded calls tell a resume from a
 * fresh start.
 */
#include "engine/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioServer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SampleAudioStream.h"

namespace {

using Kind = RecordingAudioBackend::Call::Kind;

// One player on a recording backend, with a one-second mono stream.
class AudioPlayerTest : public ::testing::Test {
  protected:
    AudioPlayerTest() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The plain pointer is taken before the move empties the unique_ptr; the backend object
        // itself stays where it is on the heap.
        _backend = backend.get();
        _server = std::make_unique<AudioServer>(std::move(backend));
        _player = std::make_unique<AudioPlayer>(*_server);
        // This has to come straight after the player is made, while the newest recorded call still
        // carries its voice. Later calls could put something else at the back of the list.
        _voice = _backend->calls().back().voice;
        _player->set_stream(_second);
    }

    std::shared_ptr<SampleAudioStream> _second =
        std::make_shared<SampleAudioStream>(std::vector<int16_t>(22050, 100));
    RecordingAudioBackend* _backend;
    std::unique_ptr<AudioServer> _server;
    // Members are destroyed in reverse order, so the player goes before the server it refers to.
    std::unique_ptr<AudioPlayer> _player;
    AudioBackend::VoiceId _voice = 0;
};

}  // namespace

TEST_F(AudioPlayerTest, PitchReachesTheVoiceAndItsSpeed) {
    _player->set_pitch_scale(1.6);
    _player->play();
    EXPECT_DOUBLE_EQ(_backend->pitch(_voice), 1.6);
    _backend->advance(0.25);
    // A quarter second at pitch 1.6 covers 0.25 * 1.6 = 0.4 seconds of the stream.
    EXPECT_NEAR(_player->playback_position(), 0.4, 1e-9);
    _player->set_pitch_scale(0.5);  // the place so far stands; from here on half speed
    _backend->advance(0.2);
    // The new pitch counts only from the change on: 0.4 + 0.2 * 0.5 = 0.5. Applying it to the
    // whole time since play() would give 0.225.
    EXPECT_NEAR(_player->playback_position(), 0.5, 1e-9);

    // Zero, negative and non-finite pitches are refused and the last good value stays, while a
    // finite one that is too large is cut to MAX_PITCH below.
    for (const double bad : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        _player->set_pitch_scale(bad);
        EXPECT_DOUBLE_EQ(_player->pitch_scale(), 0.5) << bad;
    }
    _player->set_pitch_scale(1000.0);
    EXPECT_DOUBLE_EQ(_player->pitch_scale(), AudioPlayer::MAX_PITCH);
}

TEST_F(AudioPlayerTest, PlaysFromAnOffset) {
    _player->play(0.7);
    EXPECT_EQ(_backend->last_play_offset(_voice), 0.7);
    EXPECT_NEAR(_player->playback_position(), 0.7, 1e-9);
    _backend->advance(0.2);
    EXPECT_NEAR(_player->playback_position(), 0.9, 1e-9);
    // 0.7 + 0.2 + 0.2 is 1.1, past the one-second length, and the position of an ended sound reads
    // 0 rather than 1.
    _backend->advance(0.2);
    EXPECT_FALSE(_player->is_playing()) << "a one-shot ends at its length";
    EXPECT_EQ(_player->playback_position(), 0.0);

    _player->play(5.0);  // past the end of a one-shot: over at once
    EXPECT_FALSE(_player->is_playing());
    // A negative offset starts from the beginning.
    _player->play(-3.0);
    EXPECT_EQ(_backend->last_play_offset(_voice), 0.0);
    EXPECT_TRUE(_player->is_playing());

    _player->set_loop(true);
    _player->play(2.25);  // a loop wraps the offset
    EXPECT_NEAR(_player->playback_position(), 0.25, 1e-9);
    _backend->advance(1.5);
    EXPECT_TRUE(_player->is_playing());
    // 0.25 + 1.5 = 1.75, which is 0.75 into the second round.
    EXPECT_NEAR(_player->playback_position(), 0.75, 1e-9);
}

TEST_F(AudioPlayerTest, PauseAndResumeKeepThePlace) {
    _player->play();
    _backend->advance(0.4);
    _player->set_stream_paused(true);
    EXPECT_FALSE(_player->is_playing());
    EXPECT_TRUE(_player->is_stream_paused());
    // A paused player is active though not playing; only after stop() below are both false.
    EXPECT_TRUE(_player->is_active());
    // Five seconds is far beyond the stream's length, so a clock that ran on during the pause
    // would end the sound here. update() gives the server its chance to notice an end as well.
    _backend->advance(5.0);
    _server->update();
    EXPECT_NEAR(_player->playback_position(), 0.4, 1e-9);
    EXPECT_TRUE(_player->is_stream_paused()) << "a paused sound does not run out";

    _player->set_stream_paused(false);
    EXPECT_TRUE(_player->is_playing());
    _backend->advance(0.1);
    EXPECT_NEAR(_player->playback_position(), 0.5, 1e-9);
    EXPECT_EQ(_backend->play_count(_voice), 1) << "resuming is not restarting";
    EXPECT_EQ(_backend->calls(_voice, Kind::RESUME).size(), 1u);

    _player->stop();
    EXPECT_FALSE(_player->is_active());
    _player->set_stream_paused(true);  // nothing to pause
    EXPECT_FALSE(_player->is_stream_paused());
    _player->play();
    EXPECT_TRUE(_player->is_playing());
    _player->set_stream_paused(true);
    _player->play();
    EXPECT_TRUE(_player->is_playing()) << "play() starts again even from a pause";
    EXPECT_NEAR(_player->playback_position(), 0.0, 1e-9);
}

TEST_F(AudioPlayerTest, ChangingTheStreamStopsIt) {
    _player->play();
    _player->set_stream(_second);
    EXPECT_TRUE(_player->is_playing()) << "the same stream changes nothing";
    // Another stream object stops the sound, whereas setting the one already in use leaves it
    // running.
    _player->set_stream(std::make_shared<SampleAudioStream>(std::vector<int16_t>(10, 1)));
    EXPECT_FALSE(_player->is_playing());
    _player->set_stream(nullptr);
    _player->play();
    EXPECT_FALSE(_player->is_playing());
}

TEST_F(AudioPlayerTest, LoopingCanBeTurnedOffWhilePlaying) {
    _player->set_loop(true);
    _player->play();
    _backend->advance(2.5);
    EXPECT_TRUE(_player->is_playing());
    _player->set_loop(false);
    // After 2.5 seconds of looping the place is 0.5 in the third round. Turning the loop off keeps
    // that place, so the sound ends 0.5 seconds later, within the 0.6 that follow.
    EXPECT_NEAR(_player->playback_position(), 0.5, 1e-9);
    _backend->advance(0.6);
    EXPECT_FALSE(_player->is_playing());
    _player->set_loop(true);
    EXPECT_FALSE(_player->is_playing()) << "a finished one-shot does not come back";
}

TEST_F(AudioPlayerTest, IgnoresNanVolume) {
    _player->set_volume_db(-4.0);
    _player->set_volume_db(NAN);
    EXPECT_EQ(_player->volume_db(), -4.0);
}

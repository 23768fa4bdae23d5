/*
 * Checks how AudioServer names its buses, mixes their volumes with a player's own, and behaves
 * when the server or the sound device is gone. Bus tests use a recording backend and read the
 * final gain of a voice from it, so they cover the whole path from player through bus and Master.
 * Decibels add along that path, and a mute anywhere on it gives a gain of zero. The last tests use
 * the backend that AudioServer::create() picks, one of them in a child process with its own driver
 * setting.
 */
#include "engine/audio/AudioServer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/ChildRun.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SampleAudioStream.h"

namespace {

// Works out the expected gains apart from the server's own conversion, so an error there cannot
// hide itself. For example, -20 dB gives 0.1 and -6 dB about 0.501.
double db(double value) {
    return std::pow(10.0, value / 20.0);
}

class AudioServerTest : public ::testing::Test {
  protected:
    AudioServerTest() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        _backend = backend.get();
        _server = std::make_unique<AudioServer>(std::move(backend));
    }

    // A bus appended and named the way callers do when it is missing.
    int named_bus(const char* name) {
        const int index = _server->add_bus();
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and cannot
        // stand in a function that returns int.
        EXPECT_TRUE(_server->set_bus_name(index, name));
        return index;
    }

    RecordingAudioBackend* _backend;
    std::unique_ptr<AudioServer> _server;
};

// Call it right after making a player, before the next one exists. It searches for creation calls
// instead of taking the last entry, since other calls may have been recorded since. With no voice
// created it gives 0.
AudioBackend::VoiceId voice_of(const RecordingAudioBackend& backend) {
    // Each test's players are made in order, so the newest voice is the last created.
    AudioBackend::VoiceId newest = 0;
    for (const auto& call : backend.calls()) {
        if (call.kind == RecordingAudioBackend::Call::Kind::CREATE) {
            newest = call.voice;
        }
    }
    return newest;
}

}  // namespace

TEST_F(AudioServerTest, BusesByName) {
    EXPECT_EQ(_server->bus_count(), 1);
    EXPECT_EQ(_server->bus_name(0), "Master");
    EXPECT_EQ(_server->bus_index("Master"), 0);
    EXPECT_FALSE(_server->bus_index("SFX"));

    const int sfx = named_bus("SFX");
    const int duel = named_bus("DuelSFX");
    EXPECT_EQ(sfx, 1);
    EXPECT_EQ(duel, 2);
    EXPECT_EQ(_server->bus_index("DuelSFX"), 2);

    EXPECT_FALSE(_server->set_bus_name(0, "Renamed")) << "Master keeps its name";
    EXPECT_FALSE(_server->set_bus_name(duel, "SFX")) << "two buses may not share a name";
    EXPECT_FALSE(_server->set_bus_name(duel, ""));
    EXPECT_FALSE(_server->set_bus_name(7, "Far"));
    EXPECT_TRUE(_server->set_bus_name(duel, "DuelSFX")) << "keeping its own name is fine";
    // An index without a bus reads as an empty name, and the setters below answer false for it.
    EXPECT_EQ(_server->bus_name(7), "");
    EXPECT_FALSE(_server->set_bus_volume_db(7, -3.0));
    EXPECT_FALSE(_server->set_bus_volume_db(duel, NAN));
    EXPECT_FALSE(_server->set_bus_mute(-1, true));

    // A fresh bus never takes a name already in use.
    ASSERT_TRUE(_server->set_bus_name(sfx, "Bus 3"));
    // This bus gets index 3 while bus 1 is already called "Bus 3", so a default name built from
    // the index alone could clash.
    const int fresh = _server->add_bus();
    EXPECT_NE(_server->bus_name(fresh), "Bus 3");
}

TEST_F(AudioServerTest, BusGainAndMuteReachTheVoices) {
    auto stream = std::make_shared<SampleAudioStream>(std::vector<int16_t>(22050, 1000));
    AudioPlayer player(*_server);
    const AudioBackend::VoiceId voice = voice_of(*_backend);
    player.set_stream(stream);
    player.set_bus("DuelSFX");  // not there yet: Master alone
    player.set_volume_db(-8.0);
    player.play();
    EXPECT_NEAR(_backend->gain(voice), db(-8.0), 1e-12);

    // The player asked for this bus by name before it existed. Naming it now is enough to connect
    // the playing voice, with no second set_bus() or play().
    const int duel = named_bus("DuelSFX");
    ASSERT_TRUE(_server->set_bus_volume_db(duel, -6.0));
    ASSERT_TRUE(_server->set_bus_volume_db(0, -3.0));
    // -8 for the player, -6 for the bus and -3 for Master add up to -17 dB, a gain of about 0.141.
    EXPECT_NEAR(_backend->gain(voice), db(-17.0), 1e-12);
    EXPECT_NEAR(player.effective_gain(), db(-17.0), 1e-12);

    ASSERT_TRUE(_server->set_bus_mute(duel, true));
    EXPECT_EQ(_backend->gain(voice), 0.0);
    EXPECT_TRUE(player.is_playing()) << "a muted bus silences, it does not stop";
    ASSERT_TRUE(_server->set_bus_mute(duel, false));
    // The mute is kept apart from the volume, so lifting it brings back the same -17 dB.
    EXPECT_NEAR(_backend->gain(voice), db(-17.0), 1e-12);

    ASSERT_TRUE(_server->set_bus_mute(0, true));
    EXPECT_EQ(_backend->gain(voice), 0.0);
    ASSERT_TRUE(_server->set_bus_mute(0, false));

    // A player on another bus is not touched by DuelSFX.
    AudioPlayer click(*_server);
    const AudioBackend::VoiceId click_voice = voice_of(*_backend);
    click.set_bus("SFX");
    named_bus("SFX");
    _server->set_bus_volume_db(duel, -40.0);
    // SFX was left at its starting volume, so only Master's -3 dB counts. The voice has its gain
    // although this player has no stream and was never started.
    EXPECT_NEAR(_backend->gain(click_voice), db(-3.0), 1e-12);
}

TEST_F(AudioServerTest, GainsAboveUnityAreKeptUpToTheCap) {
    AudioPlayer player(*_server);
    const AudioBackend::VoiceId voice = voice_of(*_backend);
    player.set_volume_db(6.0);
    // 6 dB is a gain of about 1.995, which has to reach the voice without being cut to 1.
    EXPECT_NEAR(_backend->gain(voice), db(6.0), 1e-12);
    EXPECT_GT(_backend->gain(voice), 1.0);
    _server->set_bus_volume_db(0, 100.0);
    // The bus volume is limited when it is stored, and the combined gain has its own limit,
    // MAX_GAIN, checked next.
    EXPECT_EQ(_server->bus_volume_db(0), AudioServer::MAX_DB);
    EXPECT_EQ(_backend->gain(voice), AudioServer::MAX_GAIN);
    // Minus infinity is a valid volume, full silence, and wins even with Master at its highest.
    player.set_volume_db(-INFINITY);
    EXPECT_EQ(_backend->gain(voice), 0.0);
}

TEST(AudioServer, DecibelConversions) {
    EXPECT_DOUBLE_EQ(AudioServer::db_to_linear(0.0), 1.0);
    EXPECT_NEAR(AudioServer::db_to_linear(-6.0), 0.501187, 1e-6);
    EXPECT_EQ(AudioServer::db_to_linear(-INFINITY), 0.0);
    // Exactly half is 20 * log10(0.5) = -6.0206 dB, which is why -6 dB above gives 0.501187 and
    // not 0.5.
    EXPECT_NEAR(AudioServer::linear_to_db(0.5), -6.0206, 1e-4);
    EXPECT_EQ(AudioServer::linear_to_db(0.0), -INFINITY);
    EXPECT_NEAR(AudioServer::linear_to_db(0.001), -60.0, 1e-9);
}

TEST(AudioServer, PlayersOutlivingTheServerGoQuiet) {
    auto server = std::make_unique<AudioServer>(std::make_unique<RecordingAudioBackend>());
    AudioPlayer player(*server);
    player.set_stream(std::make_shared<SampleAudioStream>(std::vector<int16_t>(100, 1)));
    player.play();
    // The player lives on past its server here. From now on its calls must do nothing and its
    // getters report silence, and its destructor also runs with the server gone.
    server.reset();
    player.play();
    player.set_volume_db(3.0);
    player.set_stream_paused(true);
    EXPECT_FALSE(player.is_playing());
    EXPECT_EQ(player.playback_position(), 0.0);
    EXPECT_EQ(player.effective_gain(), 0.0);
}

TEST(AudioServer, CreateNeverFailsWithoutADevice) {
    // ctest runs with ALSOFT_DRIVERS=null; with no driver at all this is the silent backend.
    std::unique_ptr<AudioServer> server = AudioServer::create();
    // A server must come back whether or not a device could be opened, so callers need no null
    // check of their own.
    ASSERT_TRUE(server);
    AudioPlayer player(*server);
    player.set_volume_db(-INFINITY);  // a developer's machine may have speakers
    player.set_stream(std::make_shared<SampleAudioStream>(std::vector<int16_t>(2205, 500)));
    player.play();
    server->update();
    player.stop();
    EXPECT_FALSE(player.is_playing());
}

// Started by the test below with an OpenAL driver that does not exist.
TEST(AudioServerChild, DISABLED_FallsBackToSilence) {
    std::unique_ptr<AudioServer> server = AudioServer::create();
    ASSERT_TRUE(server);
    EXPECT_STREQ(server->backend().name(), "silent");
    EXPECT_FALSE(server->backend().audible());
    AudioPlayer player(*server);
    player.set_stream(std::make_shared<SampleAudioStream>(std::vector<int16_t>(22050, 500)));
    // The silent backend follows real time, so the place can only be bounded from below: it starts
    // at 0.25 and may have moved on by the time it is read.
    player.play(0.25);
    EXPECT_TRUE(player.is_playing()) << "the silent backend keeps time like a device";
    EXPECT_GE(player.playback_position(), 0.25);
    server->update();
}

TEST(AudioServer, NoDeviceMeansSilenceNotACrash) {
    // The name must match the child test exactly, as it becomes the gtest filter. The parent's own
    // ALSOFT_ variables are dropped first, so the driver given here is the one the child sees.
    // Exit code 0 means its checks passed; a failed check, a crash or a failed start gives
    // something else.
    EXPECT_EQ(run_disabled_test("AudioServerChild.DISABLED_FallsBackToSilence",
                                {"ALSOFT_DRIVERS=tessaril_no_such_driver"}),
              0);
}

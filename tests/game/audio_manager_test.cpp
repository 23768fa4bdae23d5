// The music manager: the audio settings file, the music player's volume,
// pausing and owner, the track choice, the duck and the stings. Runs on the
// recording audio backend, with short generated sounds standing in for the
// shipped music and a temporary per-user folder.
#include "audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioServer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneTree.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/SettingsStore.h"
#include "game/file_fixture.h"
#include "support/TempFolder.h"

namespace {

constexpr double DB_TOLERANCE = 1e-9;

double db_of(double linear) {
    return 20.0 * std::log10(linear);
}

// A tree with the manager as its global node, a recording backend under it,
// the four songs (4 s each) and the three stings (1 s each) in a scratch root,
// and a scratch per-user folder. Files and sounds are arranged before start().
class AudioManagerTest : public ::testing::Test {
  protected:
    static constexpr double SONG_SECONDS = 4.0;
    static constexpr double STING_SECONDS = 1.0;

    AudioManagerTest() {
        for (const char* song : {"tessaril_title", "duel_tideglass", "mistway", "meme_zumbela"}) {
            write_wav(root.path() / "assets/audio/bgm" / (std::string(song) + ".wav"), SONG_SECONDS);
        }
        for (const char* sting : {"victory", "defeat", "button"}) {
            write_wav(root.path() / "audio/sfx_v3" / (std::string(sting) + ".wav"), STING_SECONDS);
        }
        auto owned = std::make_unique<RecordingAudioBackend>();
        backend = owned.get();
        server = std::make_unique<AudioServer>(std::move(owned));
        streams = std::make_unique<AudioStreamCache>(ResourcePaths(root.path()));
    }

    AudioManager& start() {
        tree = std::make_unique<SceneTree>(&clock);
        auto node = std::make_unique<AudioManager>(*server, *streams);
        manager = node.get();
        tree->add_global(std::move(node));
        scene = tree->set_main_scene(std::make_unique<Node>("Main"));
        return *manager;
    }

    std::filesystem::path settings_path() const { return user / AudioSettingsFile::FILE_NAME; }

    void write_settings(const std::string& text) {
        std::filesystem::create_directories(user.path());
        write_text(settings_path(), text);
    }

    int bus(const char* name) const { return server->bus_index(name).value_or(-1); }
    const AudioStream* playing_stream() const { return manager->music_player().stream().get(); }
    const AudioStream* song(const char* name) const {
        return streams->load(std::string("assets/audio/bgm/") + name + ".mp3").get();
    }
    // The gains the voices started since the last clear_calls() play at.
    std::vector<double> started_gains() const {
        std::vector<double> gains;
        for (const RecordingAudioBackend::Call& call : backend->calls()) {
            if (call.kind == RecordingAudioBackend::Call::Kind::PLAY) {
                gains.push_back(backend->gain(call.voice));
            }
        }
        return gains;
    }
    void frame_after_msec(uint64_t msec) {
        clock.advance_usec(msec * 1000);
        tree->process_frame(msec / 1000.0);
    }

    TempFolder root;
    TempFolder user;
    ScopedEnv user_dir{"TESSARIL_USER_DIR", user.path().string()};
    RecordingAudioBackend* backend = nullptr;
    std::unique_ptr<AudioServer> server;
    std::unique_ptr<AudioStreamCache> streams;
    ManualClock clock;
    std::unique_ptr<SceneTree> tree;  // last, so the manager goes before the server
    AudioManager* manager = nullptr;
    Node* scene = nullptr;
};

struct SettingsCase {
    const char* name;
    std::optional<std::string> file;  // none: no file at all
    bool folder_in_the_way = false;   // the path is a folder, so it cannot be read
    double menu = 1.0;
    double duel = 1.0;
    double sfx = 1.0;
    const char* track = "tideglass";
};

}  // namespace

TEST_F(AudioManagerTest, SettingsFileTable) {
    const std::vector<SettingsCase> cases = {
        {"missing", std::nullopt},
        {"only the old battle volume", "[audio]\nduel_music=0.4\n", false, 0.4, 0.4, 1.0},
        {"effects muted", "[audio]\nduel_sfx=0.0\n", false, 1.0, 1.0, 0.0},
        {"unknown track", "[audio]\nduel_track=\"harbourlight\"\n"},
        {"out of range", "[audio]\nmenu_music=-2.0\nduel_music=7.5\nduel_sfx=1.5\n", false, 0.0, 1.0, 1.0},
        {"unreadable", "", true},
        {"wrong kinds and damage", "[audio]\nduel_music=\"loud\"\nduel_sfx=true\nduel_track=3\n#@!\n"},
        {"full file, menu track not read back",
         "[audio]\nmenu_music=0.25\nduel_music=0.5\nduel_sfx=0.75\nmenu_track=\"mistway\"\n"
         "duel_track=\"meme_zumbela\"\n",
         false, 0.25, 0.5, 0.75, "meme_zumbela"},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(settings_path());
        if (c.folder_in_the_way) {
            std::filesystem::create_directories(settings_path());
        } else if (c.file) {
            write_settings(*c.file);
        }
        // A fresh server each time, so the buses are made anew.
        auto owned = std::make_unique<RecordingAudioBackend>();
        backend = owned.get();
        tree.reset();
        server = std::make_unique<AudioServer>(std::move(owned));
        AudioManager& audio = start();

        EXPECT_DOUBLE_EQ(audio.get_menu_music_volume(), c.menu);
        EXPECT_DOUBLE_EQ(audio.get_duel_music_volume(), c.duel);
        EXPECT_DOUBLE_EQ(audio.get_duel_sfx_volume(), c.sfx);
        EXPECT_EQ(audio.duel_track(), c.track);
        EXPECT_EQ(audio.menu_track(), "tessaril");

        ASSERT_GE(bus("SFX"), 1);
        ASSERT_GE(bus("DuelSFX"), 1);
        EXPECT_EQ(server->is_bus_mute(bus("DuelSFX")), c.sfx == 0.0);
        if (c.sfx > 0.0) {
            EXPECT_NEAR(server->bus_volume_db(bus("DuelSFX")), db_of(c.sfx), DB_TOLERANCE);
        }
        EXPECT_DOUBLE_EQ(server->bus_volume_db(bus("SFX")), 0.0);
        EXPECT_FALSE(server->is_bus_mute(bus("SFX")));
        // Start-up plays nothing.
        EXPECT_FALSE(audio.music_playing());
        EXPECT_FALSE(audio.music_player().is_active());
    }
}

TEST_F(AudioManagerTest, StartUpKeepsBusesThatExistAndSavesAFreshFile) {
    // A bus of that name made elsewhere is used, not doubled.
    const int existing = server->add_bus();
    server->set_bus_name(existing, "DuelSFX");
    write_settings("[audio]\nduel_music=0.3\n[other]\nkept=1\n");
    AudioManager& audio = start();
    EXPECT_EQ(bus("DuelSFX"), existing);
    EXPECT_EQ(server->bus_count(), 3);

    audio.set_duel_sfx_volume(0.2);
    ASSERT_EQ(audio.save_volume_settings(), StoreError::OK);
    SettingsStore saved;
    ASSERT_EQ(saved.load(settings_path()), ReadStatus::READ);
    EXPECT_EQ(saved.sections(), std::vector<std::string>{"audio"});
    EXPECT_EQ(saved.keys("audio"),
              (std::vector<std::string>{"menu_music", "duel_music", "duel_sfx", "menu_track", "duel_track"}));
    EXPECT_DOUBLE_EQ(saved.get_float("audio", "menu_music", -1), 0.3);
    EXPECT_DOUBLE_EQ(saved.get_float("audio", "duel_music", -1), 0.3);
    EXPECT_DOUBLE_EQ(saved.get_float("audio", "duel_sfx", -1), 0.2);
    EXPECT_EQ(saved.get_string("audio", "menu_track", ""), "tessaril");
    EXPECT_EQ(saved.get_string("audio", "duel_track", ""), "tideglass");
}

TEST_F(AudioManagerTest, MusicGainIsTheVolumeInDecibelsPlusTheContextOffset) {
    AudioManager& audio = start();
    ASSERT_NE(song("duel_tideglass"), nullptr);
    ASSERT_NE(song("tessaril_title"), song("duel_tideglass"));
    audio.begin_duel_music(scene);
    EXPECT_EQ(playing_stream(), song("duel_tideglass"));
    EXPECT_NEAR(audio.music_player().volume_db(), 0.0, DB_TOLERANCE);
    EXPECT_TRUE(audio.music_player().loop());

    audio.begin_menu_music(scene);
    EXPECT_EQ(playing_stream(), song("tessaril_title"));
    EXPECT_NEAR(audio.music_player().volume_db(), -6.0, DB_TOLERANCE);

    audio.set_menu_music_volume(0.5);
    EXPECT_NEAR(audio.music_player().volume_db(), db_of(0.5) - 6.0, DB_TOLERANCE);
    // The battle volume does not touch the menu theme.
    audio.set_duel_music_volume(0.1);
    EXPECT_NEAR(audio.music_player().volume_db(), db_of(0.5) - 6.0, DB_TOLERANCE);
    audio.begin_duel_music(scene);
    EXPECT_NEAR(audio.music_player().volume_db(), -20.0, DB_TOLERANCE);

    // Setters clamp and ignore NaN.
    audio.set_duel_music_volume(3.0);
    EXPECT_DOUBLE_EQ(audio.get_duel_music_volume(), 1.0);
    audio.set_duel_music_volume(std::nan(""));
    EXPECT_DOUBLE_EQ(audio.get_duel_music_volume(), 1.0);
    audio.set_menu_music_volume(-0.5);
    EXPECT_DOUBLE_EQ(audio.get_menu_music_volume(), 0.0);
}

TEST_F(AudioManagerTest, VolumeZeroPausesTheSongAndRaisingItResumesInPlace) {
    AudioManager& audio = start();
    audio.begin_duel_music(scene);
    backend->advance(1.5);
    audio.set_duel_music_volume(0.0);
    EXPECT_TRUE(audio.music_player().is_stream_paused());
    EXPECT_TRUE(audio.music_playing());

    backend->advance(2.0);
    EXPECT_NEAR(audio.music_player().playback_position(), 1.5, 1e-9);
    // Beginning the same music again while held at 0 neither restarts nor resumes it.
    audio.begin_duel_music(scene);
    EXPECT_TRUE(audio.music_player().is_stream_paused());

    audio.set_duel_music_volume(0.5);
    EXPECT_TRUE(audio.music_player().is_playing());
    EXPECT_NEAR(audio.music_player().playback_position(), 1.5, 1e-9);
    EXPECT_NEAR(audio.music_player().volume_db(), db_of(0.5), DB_TOLERANCE);  // about -6 dB
    EXPECT_NEAR(audio.music_player().volume_db(), -6.0, 0.05);
}

TEST_F(AudioManagerTest, AContextWhoseVolumeIsZeroHoldsTheSharedSongUntilTheOtherResumesIt) {
    AudioManager& audio = start();
    audio.select_track(true, "tessaril");  // menu and battle share one song
    audio.set_menu_music_volume(0.0);
    audio.begin_duel_music(scene);
    backend->advance(1.0);
    audio.begin_menu_music(scene);
    EXPECT_TRUE(audio.music_player().is_stream_paused());
    backend->advance(1.0);
    audio.begin_duel_music(scene);
    EXPECT_TRUE(audio.music_player().is_playing());
    EXPECT_NEAR(audio.music_player().playback_position(), 1.0, 1e-9);
}

TEST_F(AudioManagerTest, OnlyTheOwnerStopsTheMusic) {
    AudioManager& audio = start();
    Node* arena = scene->make_child<Node>("ArenaScreen");

    audio.begin_duel_music(scene);
    audio.begin_duel_music(arena);  // the arena takes over the song that plays
    EXPECT_EQ(audio.owner(), arena);
    audio.end_duel_music(scene);  // the scene on its way out
    EXPECT_TRUE(audio.music_player().is_playing());
    EXPECT_TRUE(audio.music_playing());

    audio.end_duel_music(nullptr);
    EXPECT_TRUE(audio.music_player().is_playing());

    // The arena leaves: it ends its music and hands the menu to its parent.
    audio.end_duel_music(arena);
    EXPECT_FALSE(audio.music_player().is_active());
    EXPECT_FALSE(audio.music_playing());
    EXPECT_EQ(audio.owner(), nullptr);
    audio.begin_menu_music(scene);
    EXPECT_EQ(audio.music_context(), AudioManager::MusicContext::MENU);
    audio.end_duel_music(scene);  // ends whatever plays, menu music too
    EXPECT_FALSE(audio.music_player().is_active());

    // A freed owner is nobody: nothing it left behind can be stopped by a
    // newcomer, and the owner reads as none.
    audio.begin_menu_music(arena);
    arena->queue_free();
    tree->process_frame(0.0);
    EXPECT_EQ(audio.owner(), nullptr);
    Node* newcomer = scene->make_child<Node>("Newcomer");
    audio.end_duel_music(newcomer);
    EXPECT_TRUE(audio.music_player().is_playing());
}

TEST_F(AudioManagerTest, AskingForTheSongThatPlaysDoesNotRestartIt) {
    AudioManager& audio = start();
    audio.begin_duel_music(scene);
    backend->advance(1.25);
    audio.begin_meme_music(scene);
    audio.begin_duel_music(scene);
    EXPECT_NEAR(audio.music_player().playback_position(), 1.25, 1e-9);

    // A different song starts from the top.
    audio.begin_menu_music(scene);
    EXPECT_EQ(playing_stream(), song("tessaril_title"));
    EXPECT_NEAR(audio.music_player().playback_position(), 0.0, 1e-9);
}

TEST_F(AudioManagerTest, SelectTrackSwitchesOnlyPlayingMusicOfItsList) {
    AudioManager& audio = start();

    // While the menu theme plays the battle choice is only stored.
    audio.begin_menu_music(scene);
    audio.select_track(true, "mistway");
    EXPECT_EQ(audio.duel_track(), "mistway");
    EXPECT_EQ(playing_stream(), song("tessaril_title"));
    audio.begin_duel_music(scene);
    EXPECT_EQ(playing_stream(), song("mistway"));

    // Battle music switches at once.
    audio.select_track(true, "meme_zumbela");
    EXPECT_EQ(playing_stream(), song("meme_zumbela"));
    EXPECT_TRUE(audio.music_player().is_playing());

    // Stopped music is not started by a choice.
    audio.end_duel_music(scene);
    audio.select_track(true, "tideglass");
    EXPECT_FALSE(audio.music_player().is_active());
    EXPECT_FALSE(audio.music_playing());

    // Music held by a volume of 0 counts as playing: it switches and stays held.
    audio.begin_duel_music(scene);
    audio.set_duel_music_volume(0.0);
    audio.select_track(true, "mistway");
    EXPECT_EQ(playing_stream(), song("mistway"));
    EXPECT_TRUE(audio.music_player().is_stream_paused());
    audio.set_duel_music_volume(1.0);
    EXPECT_TRUE(audio.music_player().is_playing());

    // Ids outside the list fall back to its default.
    audio.select_track(true, "harbourlight");
    EXPECT_EQ(audio.duel_track(), "tideglass");
    EXPECT_EQ(playing_stream(), song("duel_tideglass"));
    audio.select_track(false, "mistway");
    EXPECT_EQ(audio.menu_track(), "tessaril");
    EXPECT_EQ(playing_stream(), song("duel_tideglass"));
}

TEST_F(AudioManagerTest, AvailableTracksInOrder) {
    AudioManager& audio = start();
    std::vector<std::string> ids;
    for (const MusicTrack& track : audio.available_tracks(true)) {
        ids.push_back(track.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"tessaril", "tideglass", "mistway", "meme_zumbela"}));
    const std::vector<MusicTrack> menu = audio.available_tracks(false);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].id, "tessaril");
    EXPECT_EQ(menu[0].name, "泰萨瑞");
}

TEST_F(AudioManagerTest, DuckHoldsUntilItsDeadlineAfterTheLastCall) {
    AudioManager& audio = start();
    audio.begin_duel_music(scene);
    audio.set_duel_music_volume(0.5);
    const double normal = db_of(0.5);

    // The clock still reads 0 here, and a zero-length duck must still lift.
    audio.duck_music(-3.0, 0.0);
    EXPECT_NEAR(audio.music_player().volume_db(), normal - 3.0, DB_TOLERANCE);
    frame_after_msec(0);
    EXPECT_NEAR(audio.music_player().volume_db(), normal, DB_TOLERANCE);

    audio.duck_music(-3.0, 0.06);
    frame_after_msec(40);
    audio.duck_music(-3.0, 0.06);  // a later call moves the deadline
    frame_after_msec(59);
    EXPECT_NEAR(audio.music_player().volume_db(), normal - 3.0, DB_TOLERANCE);
    frame_after_msec(1);
    EXPECT_NEAR(audio.music_player().volume_db(), normal, DB_TOLERANCE);

    // A volume change in between lifts it at once.
    audio.duck_music(-3.0, 0.06);
    audio.set_duel_music_volume(1.0);
    EXPECT_NEAR(audio.music_player().volume_db(), 0.0, DB_TOLERANCE);
    frame_after_msec(100);
    EXPECT_NEAR(audio.music_player().volume_db(), 0.0, DB_TOLERANCE);

    // Nonsense is harmless.
    audio.duck_music(std::nan(""), 0.06);
    EXPECT_NEAR(audio.music_player().volume_db(), 0.0, DB_TOLERANCE);
    audio.duck_music(-3.0, 1e300);
    frame_after_msec(uint64_t(AudioManager::MAX_DUCK_SECONDS * 1000));
    EXPECT_NEAR(audio.music_player().volume_db(), 0.0, DB_TOLERANCE);
}

TEST_F(AudioManagerTest, StingsUseThreePlayersTheirBusesAndGains) {
    AudioManager& audio = start();
    const double button = AudioServer::db_to_linear(-14.0);
    EXPECT_FALSE(audio.play_sfx("fanfare"));

    backend->clear_calls();
    EXPECT_TRUE(audio.play_sfx("button"));
    EXPECT_TRUE(audio.play_sfx("victory"));
    EXPECT_TRUE(audio.play_sfx("defeat"));
    EXPECT_FALSE(audio.play_sfx("button"));  // all three busy: dropped, nothing cut short
    EXPECT_EQ(started_gains(), (std::vector<double>{button, AudioServer::db_to_linear(-8.0),
                                                    AudioServer::db_to_linear(-11.0)}));

    // Muting the battle effects silences victory and defeat, never the click.
    audio.set_duel_sfx_volume(0.0);
    EXPECT_TRUE(server->is_bus_mute(bus("DuelSFX")));
    backend->advance(STING_SECONDS + 0.01);
    server->update();
    backend->clear_calls();
    EXPECT_TRUE(audio.play_sfx("victory"));
    EXPECT_TRUE(audio.play_sfx("button"));
    EXPECT_EQ(started_gains(), (std::vector<double>{0.0, button}));
}

TEST_F(AudioManagerTest, MissingFilesGiveSilenceNotACrash) {
    std::filesystem::remove_all(root.path() / "assets");
    std::filesystem::remove_all(root.path() / "audio");
    AudioManager& audio = start();
    audio.begin_menu_music(scene);
    audio.select_track(true, "mistway");
    audio.begin_duel_music(scene);
    audio.set_duel_music_volume(0.0);
    audio.set_duel_music_volume(0.7);
    audio.duck_music(-3.0, 0.06);
    frame_after_msec(100);
    EXPECT_FALSE(audio.music_player().is_active());
    // The choice and the owner still stand, so the music modal shows them.
    EXPECT_EQ(audio.duel_track(), "mistway");
    EXPECT_EQ(audio.owner(), scene);
    // A sting that cannot be loaded is not reported as played.
    EXPECT_FALSE(audio.play_sfx("victory"));
    audio.end_duel_music(scene);
    EXPECT_FALSE(audio.music_playing());
}

TEST_F(AudioManagerTest, FailedSaveIsReportedAndLeavesTheOldFileWhole) {
    write_settings("[audio]\nduel_music=0.4\nduel_track=\"mistway\"\n");
    const std::string before = read_text(settings_path());
    AudioManager& audio = start();
    audio.begin_duel_music(scene);
    audio.set_duel_music_volume(0.8);
    audio.select_track(true, "meme_zumbela");
    {
        FailingWrites failing;
        EXPECT_EQ(audio.save_volume_settings(), StoreError::RENAME_FAILED);
    }
    EXPECT_EQ(read_text(settings_path()), before);
    // What was set still applies.
    EXPECT_DOUBLE_EQ(audio.get_duel_music_volume(), 0.8);
    EXPECT_NEAR(audio.music_player().volume_db(), db_of(0.8), DB_TOLERANCE);
    EXPECT_EQ(audio.duel_track(), "meme_zumbela");

    // The retry writes it.
    ASSERT_EQ(audio.save_volume_settings(), StoreError::OK);
    const AudioSettings saved = AudioSettingsFile::read(settings_path());
    EXPECT_DOUBLE_EQ(saved.duel_volume, 0.8);
    EXPECT_DOUBLE_EQ(saved.menu_volume, 0.4);
    EXPECT_EQ(saved.duel_track, "meme_zumbela");
}

TEST_F(AudioManagerTest, CallersFindTheManagerByItsPathOrNothing) {
    {
        SceneTree bare(&clock);
        Node* main = bare.set_main_scene(std::make_unique<Node>("Main"));
        EXPECT_EQ(AudioManager::find(*main), nullptr);
    }
    AudioManager& audio = start();
    Node* deep = scene->make_child<Node>("DuelCanvas")->make_child<Node>("BattleOverlay");
    EXPECT_EQ(AudioManager::find(*deep), &audio);
    EXPECT_EQ(audio.path(), AudioManager::NODE_PATH);
}

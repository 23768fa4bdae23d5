// The duel scene under a tree with the music manager as its global node, a
// recording audio backend, generated songs and stings in a scratch root and a
// scratch per-user folder. The scene runs a base duel match with fake AIs
// that count their ticks, a pad that counts its clears and a sound node that
// counts its calls; a test scene opens the protected panels and counts the
// hooks it answers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/DuelAudio.h"
#include "duel/DuelMatch.h"
#include "duel/ui/DuelScene.h"
#include "duel/ui/DuelSceneAi.h"
#include "duel/ui/DuelTouchControls.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/file_fixture.h"
#include "store/TempFolder.h"

// An AI that only counts.
class CountingAi : public DuelSceneAi {
  public:
    void tick(DuelMatch& /*battle*/, double /*delta*/) override { ++ticks; }
    void reset() override { ++resets; }
    int ticks = 0;
    int resets = 0;
};

// The base pad, noting its clears and the points its pointers arrive at.
class CountingPad : public DuelTouchControls {
  public:
    void clear_inputs() override {
        ++clears;
        DuelTouchControls::clear_inputs();
    }
    void pointer(int /*id*/, Vec2d point, bool pressed) override {
        if (pressed) {
            presses.push_back(point);
        }
    }
    int clears = 0;
    std::vector<Vec2d> presses;
};

// The real sound node, noting the scene's calls.
class CountingAudio : public DuelAudio {
  public:
    using DuelAudio::DuelAudio;
    void sync_state(const DuelMatch& battle) override {
        ++syncs;
        DuelAudio::sync_state(battle);
    }
    void play_effects(const DuelMatch& battle) override {
        ++plays;
        DuelAudio::play_effects(battle);
    }
    void stop_all() override {
        ++stops;
        DuelAudio::stop_all();
    }
    int syncs = 0;
    int plays = 0;
    int stops = 0;
};

class TestDuelScene : public DuelScene {
  public:
    TestDuelScene(AudioServer& server, AudioStreamCache& streams) : DuelScene(server, streams) {
        auto side_one = std::make_unique<CountingAi>();
        auto side_zero = std::make_unique<CountingAi>();
        ai_one = side_one.get();
        ai_zero = side_zero.get();
        set_ai(std::move(side_one));
        set_veyl_ai(std::move(side_zero));
    }
    using DuelScene::_close_overlay;
    using DuelScene::_complete_finish;
    using DuelScene::_panel;
    using DuelScene::_show_battle_music;
    using DuelScene::_show_music_volume;
    using DuelScene::_show_recap;

    CountingPad* pad() const { return static_cast<CountingPad*>(controls()); }
    CountingAudio* sound() const { return static_cast<CountingAudio*>(audio()); }

    CountingAi* ai_one = nullptr;
    CountingAi* ai_zero = nullptr;
    int briefs = 0;
    int results = 0;

  protected:
    std::unique_ptr<DuelTouchControls> create_controls() override { return std::make_unique<CountingPad>(); }
    std::unique_ptr<DuelAudio> create_audio() override {
        return std::make_unique<CountingAudio>(audio_server(), audio_streams());
    }
    void _show_brief() override {
        ++briefs;
        DuelScene::_show_brief();
    }
    void _show_result() override {
        ++results;
        DuelScene::_show_result();
    }
};

// A scene tree with the music manager's sound service on a recording
// backend, generated songs and stings in a scratch root and a scratch
// per-user folder, and the helpers that drive it and read what it shows.
class SceneTreeFixture {
  public:
    static constexpr double FRAME = 1.0 / 60.0;

    SceneTreeFixture() {
        for (const char* song : {"tessaril_title", "duel_tideglass", "mistway", "meme_zumbela"}) {
            write_wav(root.path() / "assets/audio/bgm" / (std::string(song) + ".wav"), 4.0);
        }
        for (const char* sting : {"victory", "defeat", "button"}) {
            write_wav(root.path() / "audio/sfx_v3" / (std::string(sting) + ".wav"), 0.5);
        }
        auto owned = std::make_unique<RecordingAudioBackend>();
        backend = owned.get();
        server = std::make_unique<AudioServer>(std::move(owned));
        streams = std::make_unique<AudioStreamCache>(ResourcePaths(root.path()));
        tree = std::make_unique<SceneTree>(&clock);
    }

    // The music manager as the tree's global node, at the window size.
    void add_music(bool with_music = true, Vec2d window = {1080.0, 2340.0}) {
        tree->set_window_size(window);
        if (with_music) {
            music = static_cast<AudioManager*>(
                tree->add_global(std::make_unique<AudioManager>(*server, *streams)));
        }
    }

    void frame(double delta = FRAME) { tree->process_frame(delta); }
    void run(double seconds, double delta = FRAME) {
        for (double t = 0.0; t < seconds - 1e-9; t += delta) {
            frame(delta);
        }
    }
    void key(Key k, bool pressed = true) {
        InputEvent e;
        e.type = InputType::KEY;
        e.key = k;
        e.pressed = pressed;
        tree->push_input(e);
    }
    void touch(Vec2d window_point, bool pressed) {
        InputEvent e;
        e.type = InputType::TOUCH;
        e.index = 0;
        e.position = window_point;
        e.pressed = pressed;
        tree->push_input(e);
    }
    // The texts of the buttons under a node, in tree order.
    static std::vector<std::string> button_texts(const Node* under) {
        std::vector<std::string> texts;
        collect(under, [&texts](const Node* n) {
            if (const auto* b = dynamic_cast<const Button*>(n)) {
                texts.push_back(b->text());
            }
        });
        return texts;
    }
    static std::vector<std::string> label_texts(const Node* under) {
        std::vector<std::string> texts;
        collect(under, [&texts](const Node* n) {
            if (const auto* l = dynamic_cast<const Label*>(n)) {
                texts.push_back(l->text());
            }
        });
        return texts;
    }
    // The first button under a node with this text, or null.
    static Button* button(const Node* under, const std::string& text) {
        Button* found = nullptr;
        collect(under, [&](const Node* n) {
            if (auto* b = dynamic_cast<Button*>(const_cast<Node*>(n)); b && !found && b->text() == text) {
                found = b;
            }
        });
        return found;
    }
    // How often the music player was started on this song since the last clear.
    int song_starts(const char* song) const {
        const AudioStream* stream = streams->load(std::string("assets/audio/bgm/") + song + ".mp3").get();
        int count = 0;
        for (const RecordingAudioBackend::Call& call : backend->calls()) {
            count += call.kind == RecordingAudioBackend::Call::Kind::PLAY && call.stream == stream ? 1 : 0;
        }
        return count;
    }

    TempFolder root;
    TempFolder user;
    ScopedEnv user_dir{"TESSARIL_USER_DIR", user.path().string()};
    RecordingAudioBackend* backend = nullptr;
    std::unique_ptr<AudioServer> server;
    std::unique_ptr<AudioStreamCache> streams;
    ManualClock clock;
    std::unique_ptr<SceneTree> tree;  // after the server, so the players go first
    AudioManager* music = nullptr;

  protected:
    static void collect(const Node* under, const std::function<void(const Node*)>& visit) {
        if (under == nullptr) {
            return;
        }
        visit(under);
        for (const Node* child : under->children()) {
            collect(child, visit);
        }
    }
};

class DuelSceneFixture : public SceneTreeFixture {
  public:
    // The manager first (unless left out), then the scene at the window size.
    // `prepare` runs before the scene enters the tree (a match or AIs of its own).
    TestDuelScene& open(bool with_music = true, Vec2d window = {1080.0, 2340.0},
                        const std::function<void(TestDuelScene&)>& prepare = {}) {
        add_music(with_music, window);
        auto made = std::make_unique<TestDuelScene>(*server, *streams);
        if (prepare) {
            prepare(*made);
        }
        scene = static_cast<TestDuelScene*>(tree->set_main_scene(std::move(made)));
        return *scene;
    }

    // Ends the match with this winner (-1: nobody) after this much fighting.
    void end_match(int winner, double seconds = 12.5) {
        DuelMatch& m = scene->battle();
        m.active_elapsed = seconds;
        m.ended = true;
        m.winner = winner;
        m.record.freeze(m);
    }

    // Every overlay on the canvas, freed ones aside.
    int overlays() const {
        int count = 0;
        for (const Node* child : scene->canvas()->children()) {
            count += child->name() == DuelScene::OVERLAY_NAME ? 1 : 0;
        }
        return count;
    }
    TestDuelScene* scene = nullptr;
};

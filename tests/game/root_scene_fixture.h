// The program's root scene under a tree with the music manager (or without
// it), the recording audio backend, the battle cues copied into the scratch
// root and a scratch per-user folder; and the player's hands: a click on a
// named button where it is shown, a number typed into a named box, keys and
// touches on the design canvas.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "data/DataLoader.h"
#include "engine/core/DesignCanvas.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpinBox.h"
#include "front/ui/DuelV2Scene.h"
#include "game/duel_scene_fixture.h"
#include "trials/ui/TrialScreen.h"

class RootSceneFixture : public SceneTreeFixture {
  public:
    static constexpr uint64_t SEED = 20240611;

    RootSceneFixture() {
        const std::filesystem::path cues =
            std::filesystem::path(DataLoader::root_dir()) / "assets/audio/duel";
        std::filesystem::create_directories(root.path() / "assets/audio");
        std::filesystem::copy(cues, root.path() / "assets/audio/duel",
                              std::filesystem::copy_options::recursive);
    }

    DuelV2Scene& open(bool with_music = true) {
        add_music(with_music);
        scene = static_cast<DuelV2Scene*>(
            tree->set_main_scene(std::make_unique<DuelV2Scene>(*server, *streams, SEED)));
        frame();
        return *scene;
    }

    TrialScreen* brief() const { return scene->brief_screen(); }
    Control* overlay() const { return scene->overlay(); }

    template <typename T>
    T* find(const std::string& name) const {
        return scene->find_descendant_as<T>(name);
    }
    // The named button where a player could press it: shown and enabled.
    Button* shown_button(const std::string& name) const {
        Button* found = nullptr;
        collect(scene, [&](const Node* n) {
            auto* b = dynamic_cast<Button*>(const_cast<Node*>(n));
            if (!found && b && n->name() == name && b->is_visible_in_tree() && !b->is_disabled() &&
                !b->is_queued_for_deletion()) {
                found = b;
            }
        });
        return found;
    }
    // A left click at the middle of the named button, then a frame; a
    // button in a scrolled list is scrolled into view first, as a player would.
    void press(const std::string& name) {
        Button* b = shown_button(name);
        ASSERT_NE(b, nullptr) << "no button " << name << " is shown";
        click_shown(b);
    }
    void click_shown(Button* b) {
        for (Node* up = b->parent(); up != nullptr; up = up->parent()) {
            if (auto* scroll = dynamic_cast<ScrollContainer*>(up)) {
                scroll->ensure_control_visible(b);
            }
        }
        frame();
        click(b->global_transform().xform(b->size() * 0.5));
    }
    // The same for the shown overlay's button with this text.
    void press_text(const std::string& text) {
        Button* b = button(scene->overlay(), text);
        ASSERT_NE(b, nullptr) << "no button reads " << text;
        click_shown(b);
    }
    void click(Vec2d window_point) {
        for (const bool down : {true, false}) {
            InputEvent e;
            e.type = InputType::MOUSE_BUTTON;
            e.button = MouseButton::LEFT;
            e.position = window_point;
            e.pressed = down;
            tree->push_input(e);
        }
        frame();
    }
    // Text typed into the named box and committed, as its entry does.
    void type(const std::string& box, const std::string& text) {
        auto* b = find<SpinBox>(box);
        ASSERT_NE(b, nullptr) << "no box " << box;
        b->submit_text(text);
        frame();
    }
    void hold(Key k, bool pressed) { key(k, pressed); }
    // A finger on a canvas point (the window is the canvas here).
    void finger(Vec2d canvas_point, bool pressed) { touch(canvas_point, pressed); }

    // Battle cues played since the backend's calls were last cleared.
    int cue_plays() const {
        std::set<const AudioStream*> cues;
        for (const auto& file : std::filesystem::directory_iterator(root.path() / "assets/audio/duel")) {
            cues.insert(streams->load("assets/audio/duel/" + file.path().filename().string()).get());
        }
        int plays = 0;
        for (const RecordingAudioBackend::Call& call : backend->calls()) {
            plays += call.kind == RecordingAudioBackend::Call::Kind::PLAY && cues.count(call.stream) ? 1 : 0;
        }
        return plays;
    }

    DuelV2Scene* scene = nullptr;
};

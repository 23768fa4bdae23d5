// A real technique-duel match with the pad over it in a scene tree, for the
// pad's tests: touches, the mouse and keys go through the tree as on a phone.
// The match lets a test forbid keys (as the trials do), offer an unlock
// countdown (as the arena does) and read back every cast the pad requested.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "duel/ui/PlayerMobilityControls.h"
#include "duel/v2/DuelV2Match.h"
#include "duel/v2/ui/DuelV2Controls.h"
#include "duel/v2/ui/DuelV2PadLayout.h"
#include "engine/text/GlyphAtlas.h"
#include "store/TempFolder.h"
#include "ui_kit_fixture.h"

class PadMatch : public DuelV2Match {
  public:
    struct Request {
        int side;
        std::string key;
        std::optional<Vec2> aim;
        bool accepted;
    };
    std::set<std::string, std::less<>> refused;
    std::optional<double> unlock_left;
    std::vector<Request> requests;

    bool action_allowed(int /*index*/, std::string_view key) const override { return !refused.count(key); }
    std::optional<double> world_unlock_remaining() const override { return unlock_left; }
    bool request_cast(int index, const std::string& key, std::optional<Vec2> aim = std::nullopt) override {
        const bool accepted = DuelV2Match::request_cast(index, key, aim);
        requests.push_back({index, key, aim, accepted});
        return accepted;
    }
    // The keys requested so far, in order.
    std::vector<std::string> requested() const {
        std::vector<std::string> keys;
        for (const Request& r : requests) {
            keys.push_back(r.key);
        }
        return keys;
    }
};

class PadTest : public ::testing::Test {
  public:
    using Layout = DuelV2PadLayout;
    static constexpr double FRAME = 1.0 / 60.0;

    PadTest() { PlayerMobilityControls::reset_program_state(); }
    ~PadTest() override {
        PlayerMobilityControls::reset_program_state();
        // The pad writes many captions; later tests that measure one text by
        // one mesh need its glyphs on one atlas page, as in a fresh run.
        GlyphAtlas::shared().clear();
    }

    // Starts the fight with the human on `side` and puts the pad over it.
    void play(int side) {
        battle.set_player(side);
        battle.start();
        auto made = std::make_unique<DuelV2Controls>();
        made->set_battle(&battle);
        pad = scene.root->add(std::move(made));
    }
    int side() const { return battle.player_index; }
    DuelFighter& me() { return battle.fighters[side()]; }
    DuelFighter& enemy() { return battle.fighters[1 - side()]; }

    static Vec2d at(std::string_view action) { return Layout::center_of(action); }
    void press(std::string_view action, int finger = 0) { scene.touch(finger, at(action), true); }
    void release(std::string_view action, int finger = 0) { scene.touch(finger, at(action), false); }
    void release_at(Vec2d point, int finger = 0) { scene.touch(finger, point, false); }
    void tap(std::string_view action, int finger = 0) {
        press(action, finger);
        release(action, finger);
    }
    // Frames of real time, without ticking the match.
    void hold(double seconds) { scene.run(seconds, FRAME); }

    // The texts of the notices of a side, oldest first.
    std::vector<std::string> notices(int owner) const {
        std::vector<std::string> texts;
        for (const DuelEffect& e : battle.effects) {
            if (e.kind == "notice" && e.owner == owner) {
                texts.push_back(e.text);
            }
        }
        return texts;
    }
    std::vector<std::string> notices() const { return notices(battle.player_index); }
    std::optional<std::string> notice() const {
        const std::vector<std::string> all = notices();
        return all.empty() ? std::nullopt : std::optional<std::string>(all.back());
    }

    TempFolder user;
    ScopedEnv user_dir{"TESSARIL_USER_DIR", user.path().string()};
    UiKitScene scene;
    PadMatch battle;
    DuelV2Controls* pad = nullptr;
};

inline void expect_near(Vec2 actual, Vec2 expected, double tolerance = 1e-6) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

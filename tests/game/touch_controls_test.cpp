// The base touch pad: raw input routed before the GUI without taking it,
// touches mapped into canvas pixels, the mouse as pointer -1 unless made up
// from a touch, keys without auto-repeat, keyboard movement every frame, the
// heal and amplification actions, cancelled touches, clearing and focus loss.
// A small pad stands in for the technique-duel pad: a press claims whatever
// action the test names.
#include "duel/ui/DuelTouchControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "duel/DuelMatch.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/ui/Button.h"
#include "ui_kit_fixture.h"

namespace {

using Pad = DuelTouchControls;

// The base match, noting the input operations the pad calls.
class InputLog : public DuelMatch {
  public:
    std::vector<std::pair<int, Vec2>> moves;
    std::vector<std::pair<int, bool>> amplifications;
    std::vector<std::pair<int, std::string>> casts;

    // The call is noted first and then passed on, so a test can check two things: the log tells
    // whether a direction was sent at all, and fighters[index].move tells what the match did with
    // it.
    void set_move(int index, Vec2 direction) override {
        moves.emplace_back(index, direction);
        DuelMatch::set_move(index, direction);
    }
    // The request is logged whatever the base match returns, so amplifications lists what the pad
    // asked for, not what was granted.
    bool set_amplification(int index, bool enabled) override {
        amplifications.emplace_back(index, enabled);
        return DuelMatch::set_amplification(index, enabled);
    }
    // The default for aim is repeated because C++ takes default arguments from the static type of
    // the object. Only the index and the key are logged; the aim is passed on but not noted.
    bool cast(int index, const std::string& key, std::optional<Vec2> aim = std::nullopt) override {
        casts.emplace_back(index, key);
        return DuelMatch::cast(index, key, aim);
    }
};

// What the hooks heard, and a press that claims `claim` (nothing when empty):
// the stick follows its drags; any other action is pressed and released.
class ProbePad : public DuelTouchControls {
  public:
    // One record serves both hooks. In a drag entry pressed is always false, so drag has to be
    // checked before a false pressed is read as a release.
    struct Hook {
        bool drag;
        int id;
        Vec2d point;
        bool pressed;
    };
    std::vector<Hook> hooks;
    std::vector<std::pair<std::string, bool>> actions;
    std::string claim;

    // A press stores the claim under the pointer id and a release looks it up there, so the
    // release ends the action its own press began even if the test has changed claim since. With
    // an empty claim a press is only recorded and holds nothing.
    void pointer(int id, Vec2d point, bool pressed) override {
        hooks.push_back({false, id, point, pressed});
        if (pressed && !claim.empty()) {
            pointers[id] = claim;
            if (claim != MOVE) {
                _action(claim, true);
            }
            return;
        }
        const auto held = pointers.find(id);
        if (!pressed && held != pointers.end()) {
            // Copied before the erase, because erasing the entry destroys the string that
            // held->second refers to and _action still needs it.
            const std::string action = held->second;
            pointers.erase(held);
            // A lifted stick sends no action. Removing its entry from pointers is what lets the
            // keys steer again.
            if (action != MOVE) {
                _action(action, false);
            }
        }
    }
    void drag_pointer(int id, Vec2d point) override {
        hooks.push_back({true, id, point, false});
        if (const auto held = pointers.find(id); held != pointers.end() && held->second == MOVE) {
            // The stick's centre is (205, 2055) and its radius 110. A finger at (315, 2055) gives
            // (110 / 110, 0) = (1, 0); farther out the length is cut to 1, so a long drag is no
            // faster.
            stick = Vec2{(point.x - 205.0) / 110.0, (point.y - 2055.0) / 110.0}.limit_length(1.0);
            // Sent from the drag itself, so the fighter has the new direction before the next
            // frame runs.
            battle()->set_move(player_index(), stick);
        }
    }
    // Logged before the base class handles it, so the list also holds actions that the base turns
    // down.
    void _action(const std::string& action, bool pressed) override {
        actions.emplace_back(action, pressed);
        DuelTouchControls::_action(action, pressed);
    }
    int presses() const {
        int count = 0;
        for (const Hook& h : hooks) {
            count += !h.drag && h.pressed ? 1 : 0;
        }
        return count;
    }
};

class TouchControlsTest : public ::testing::Test {
  protected:
    // The tree takes ownership of the pad, and the fixture keeps a plain pointer to it for the
    // tests to read hooks, actions and held pointers. The match is already running when the pad
    // gets it.
    TouchControlsTest() {
        battle.start();
        auto made = std::make_unique<ProbePad>();
        made->set_battle(&battle);
        pad = scene.root->add(std::move(made));
    }

    void mouse_from_touch(Vec2d at, bool pressed) {
        InputEvent e;
        e.type = InputType::MOUSE_BUTTON;
        e.button = MouseButton::LEFT;
        e.position = at;
        e.pressed = pressed;
        // This flag is the only thing that tells the event from a real left click at the same
        // place.
        e.from_touch = true;
        scene.tree.push_input(e);
    }
    void key_repeat(Key k) {
        InputEvent e;
        e.type = InputType::KEY;
        e.key = k;
        e.pressed = true;
        // An echo is the press a platform repeats while a key stays down. It has pressed set as
        // well, so code that looks at pressed alone would act on it again.
        e.echo = true;
        scene.tree.push_input(e);
    }
    // The last direction sent for `side` during one frame; none when nothing was sent.
    std::optional<Vec2> frame_move(int side = 0) {
        // Directions sent earlier, for instance by a drag, must not count as sent in this frame.
        battle.moves.clear();
        scene.frame();
        // An empty result and a zero vector mean different things here: empty is silence, zero is
        // an order to stand still.
        std::optional<Vec2> last;
        for (const auto& [index, direction] : battle.moves) {
            if (index == side) {
                last = direction;
            }
        }
        return last;
    }

    // The side is changed while the match is paused, and the match is then started again, so
    // callers go on with a running match under the new side.
    void play_side(int side) {
        battle.set_paused(true);
        battle.set_player(side);
        battle.start();
    }

    UiKitScene scene;
    InputLog battle;
    ProbePad* pad = nullptr;
};

void expect_vec(std::optional<Vec2> actual, Vec2 expected) {
    // A failed ASSERT leaves only this helper, which keeps the empty optional from being read
    // below; the calling test goes on.
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(actual->x, expected.x, 1e-9);
    EXPECT_NEAR(actual->y, expected.y, 1e-9);
}

}  // namespace

TEST_F(TouchControlsTest, KeysMoveTheFighterNormalisedWithOppositesCancelling) {
    struct MoveCase {
        const char* name;
        std::vector<Key> held;
        Vec2 direction;
    };
    // Two keys add up to a vector such as (1, -1) of length sqrt(2). Scaled to length 1, each part
    // is sqrt(0.5), about 0.707. Up is negative y.
    const double d = std::sqrt(0.5);
    const std::vector<MoveCase> cases = {
        {"nothing held", {}, {0.0, 0.0}},
        {"up", {Key::W}, {0.0, -1.0}},
        {"left", {Key::A}, {-1.0, 0.0}},
        {"up and right at full speed", {Key::W, Key::D}, {d, -d}},
        {"down and left", {Key::S, Key::A}, {-d, d}},
        {"up and down cancel", {Key::W, Key::S}, {0.0, 0.0}},
        {"up, down and right", {Key::W, Key::S, Key::D}, {1.0, 0.0}},
        {"all four", {Key::W, Key::A, Key::S, Key::D}, {0.0, 0.0}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (Key k : c.held) {
            scene.key(k, true);
        }
        expect_vec(frame_move(), c.direction);
        for (Key k : c.held) {
            scene.key(k, false);
        }
        // With the keys released the pad still sends a direction, and it is zero. Without that the
        // fighter would keep its last one.
        expect_vec(frame_move(), {0.0, 0.0});
    }
    // The side the human plays is the one that moves.
    play_side(1);
    scene.key(Key::D, true);
    expect_vec(frame_move(1), {1.0, 0.0});
    // D is still down during this second frame. Fighter 0 must get no call at all, not even a zero
    // one.
    EXPECT_FALSE(frame_move(0).has_value());
}

TEST_F(TouchControlsTest, AStickUnderAFingerOutranksTheKeys) {
    pad->claim = Pad::MOVE;
    scene.touch(0, {205, 2055}, true);
    scene.drag(0, {315, 2055});
    scene.key(Key::W, true);
    // W is down, yet the frame sends nothing, because a pointer holds MOVE. The 1.0 checked next
    // comes from the drag's own call, made before frame_move cleared the log.
    EXPECT_FALSE(frame_move().has_value());
    EXPECT_DOUBLE_EQ(battle.fighters[0].move.x, 1.0);

    // Lifted: the keys take over again.
    scene.touch(0, {315, 2055}, false);
    // W was never let go, so it steers again without a new press.
    expect_vec(frame_move(), {0.0, -1.0});
}

TEST_F(TouchControlsTest, TouchesAreMappedIntoCanvasPixels) {
    // The pad on a canvas scaled by a half and moved, as on a small window.
    auto* canvas = scene.add<Control>("DuelCanvas");
    canvas->set_mouse_filter(MouseFilter::IGNORE);
    canvas->set_position({30, 12});
    canvas->set_scale({0.5, 0.5});
    // remove_child hands the node back with its ownership and add_child takes it over, so pad
    // still points to the same object.
    auto moved = scene.root->remove_child(pad);
    canvas->add_child(std::move(moved));

    // A window point is the canvas position plus half the canvas point: (30 + 200 / 2, 12 + 600 /
    // 2) = (130, 312). Going back, the drag at (180, 322) must arrive as (300, 620).
    scene.touch(2, {30 + 100, 12 + 300}, true);
    scene.drag(2, {30 + 150, 12 + 310});
    ASSERT_EQ(pad->hooks.size(), 2u);
    EXPECT_EQ(pad->hooks[0].id, 2);
    // Exact comparison works because halving and doubling these whole numbers loses nothing in
    // floating point.
    EXPECT_EQ(pad->hooks[0].point, (Vec2d{200, 600}));
    EXPECT_TRUE(pad->hooks[0].pressed);
    EXPECT_TRUE(pad->hooks[1].drag);
    EXPECT_EQ(pad->hooks[1].point, (Vec2d{300, 620}));
}

// Six events go in and three come out: the touch press, the real mouse motion as a drag of pointer
// -1, and the touch release. The press, motion and release marked from_touch are dropped, or one
// finger would act as two pointers.
TEST_F(TouchControlsTest, ATouchAndTheMouseEventMadeFromItAreOnePointer) {
    scene.touch(0, {500, 1900}, true);
    mouse_from_touch({500, 1900}, true);
    scene.mouse_move({520, 1910}, true);  // a real mouse moving
    InputEvent made_up;
    made_up.type = InputType::MOUSE_MOTION;
    made_up.from_touch = true;
    made_up.position = {530, 1900};
    scene.tree.push_input(made_up);
    mouse_from_touch({500, 1900}, false);
    scene.touch(0, {500, 1900}, false);

    ASSERT_EQ(pad->hooks.size(), 3u);
    EXPECT_EQ(pad->hooks[0].id, 0);
    EXPECT_EQ(pad->hooks[1].id, Pad::MOUSE_POINTER);
    EXPECT_TRUE(pad->hooks[1].drag);
    EXPECT_EQ(pad->hooks[2].id, 0);
    EXPECT_FALSE(pad->hooks[2].pressed);

    // The real left button is pointer -1; other buttons are not pointers.
    scene.mouse_button({400, 1800}, true);
    // The right button is pushed as a hand-made event. The hook count stays at four, counting the
    // real left press before it.
    InputEvent right;
    right.type = InputType::MOUSE_BUTTON;
    right.button = MouseButton::RIGHT;
    right.pressed = true;
    scene.tree.push_input(right);
    ASSERT_EQ(pad->hooks.size(), 4u);
    EXPECT_EQ(pad->hooks[3].id, Pad::MOUSE_POINTER);
    EXPECT_TRUE(pad->hooks[3].pressed);
}

TEST_F(TouchControlsTest, ThePadReadsInputWithoutTakingItFromTheGui) {
    auto* pause = scene.add<Button>("暂停");
    pause->set_rect({846, 52, 180, 84});
    int pressed = 0;
    pause->pressed.connect([&pressed] { ++pressed; });
    // The pad is on top, and still the button under it gets the tap.
    scene.root->move_child(pad, scene.root->child_count());
    // The point lies inside the button's box, which runs from 846 to 1026 across and from 52 to
    // 136 down.
    scene.tap({900, 90});
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(pad->presses(), 1);
    // This filter is what makes the GUI's search for a control under the finger pass over the pad.
    EXPECT_EQ(pad->mouse_filter(), MouseFilter::IGNORE);
}

TEST_F(TouchControlsTest, KeysPressTheirActionsWithoutAutoRepeat) {
    struct KeyCase {
        Key key;
        const char* action;
    };
    // A null action marks a key that must do nothing.
    const std::vector<KeyCase> cases = {{Key::J, "normal"}, {Key::K, "ultimate"}, {Key::L, "defense"},
                                        {Key::H, "heal"},   {Key::U, "punch"},    {Key::I, "amplification"},
                                        {Key::Q, nullptr},  {Key::SPACE, nullptr}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.action ? c.action : "no action");
        pad->actions.clear();
        scene.key(c.key, true);
        key_repeat(c.key);
        key_repeat(c.key);
        scene.key(c.key, false);
        if (c.action) {
            // The whole log is compared, so a press repeated by an echo fails the test just as a
            // lost release would.
            EXPECT_EQ(pad->actions,
                      (std::vector<std::pair<std::string, bool>>{{c.action, true}, {c.action, false}}));
        } else {
            EXPECT_TRUE(pad->actions.empty());
        }
    }
}

TEST_F(TouchControlsTest, AmplificationTogglesOnEachPressForTheSecondFighterOnly) {
    scene.key(Key::I, true);
    scene.key(Key::I, false);
    EXPECT_TRUE(battle.amplifications.empty());  // the first fixed fighter has none

    play_side(1);
    scene.key(Key::I, true);
    scene.key(Key::I, false);
    // Each press asks for the opposite of this field. While it was false the first press sent
    // true; now that it is true the next one must send false. The releases send nothing.
    battle.fighters[1].amplification = true;  // as after the switch has run
    scene.key(Key::I, true);
    scene.key(Key::I, false);
    EXPECT_EQ(battle.amplifications, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
}

TEST_F(TouchControlsTest, HealIsAPressOnly) {
    scene.key(Key::H, true);
    scene.key(Key::H, false);
    // One entry for a press and a release: the release must not cast a second time.
    EXPECT_EQ(battle.casts, (std::vector<std::pair<int, std::string>>{{0, "heal"}}));
}

TEST_F(TouchControlsTest, NothingHappensWithoutARunningMatch) {
    struct StateCase {
        const char* name;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*setup)(InputLog&, ProbePad&);
    };
    const std::vector<StateCase> cases = {
        {"paused", [](InputLog& m, ProbePad&) { m.set_paused(true); }},
        {"ended", [](InputLog& m, ProbePad&) { m.ended = true; }},
        {"no match", [](InputLog&, ProbePad& p) { p.set_battle(nullptr); }},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each first undoes what the one before left: an ended or
        // paused match, a null battle, old log entries. The state under test is set last, or the
        // restart would wipe it out.
        battle.reset();
        battle.start();
        pad->set_battle(&battle);
        pad->hooks.clear();
        pad->actions.clear();
        c.setup(battle, *pad);
        scene.touch(0, {205, 2055}, true);
        scene.mouse_button({205, 2055}, true);
        scene.key(Key::W, true);
        scene.key(Key::H, true);
        EXPECT_FALSE(frame_move().has_value());
        EXPECT_TRUE(pad->hooks.empty());
        EXPECT_TRUE(pad->actions.empty());
        // A key pressed now must not be remembered, or the fighter would start walking by itself
        // once the match runs.
        EXPECT_TRUE(pad->keyboard_move.empty());
        // Called past the input path, because _action has to refuse by itself too. It comes after
        // the check on actions since ProbePad logs the call even when it has no effect.
        pad->_action(Pad::HEAL, true);
        // The releases leave the keys and pointers up for the next case.
        scene.key(Key::W, false);
        scene.key(Key::H, false);
        scene.mouse_button({205, 2055}, false);
        scene.touch(0, {205, 2055}, false);
    }
    // casts is not cleared between the cases, so this one check covers them all.
    EXPECT_TRUE(battle.casts.empty());
}

TEST_F(TouchControlsTest, ACancelledTouchLetsGoWithoutItsRelease) {
    struct CancelCase {
        const char* action;
        // hold writes the fields of an action that has been held for a while, so that released has
        // something to see undone.
        void (*hold)(DuelFighter&);
        bool (*released)(const DuelFighter&);
    };
    const std::vector<CancelCase> cases = {
        {Pad::DEFENSE,
         [](DuelFighter& f) {
             f.defense_held = true;
             f.guard = true;
             f.defense_hold_time = 0.4;
         },
         [](const DuelFighter& f) { return !f.defense_held && !f.guard && f.defense_hold_time == 0.0; }},
        {Pad::PUNCH, [](DuelFighter& f) { f.punch_held = true; },
         [](const DuelFighter& f) { return !f.punch_held; }},
        {Pad::ULTIMATE,
         [](DuelFighter& f) {
             f.ult_held = true;
             f.ult_hold = 0.7;
         },
         [](const DuelFighter& f) { return !f.ult_held && f.ult_hold == 0.0; }},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.action);
        pad->claim = c.action;
        scene.touch(1, {700, 2100}, true);
        c.hold(battle.fighters[0]);
        // Drops the entry of the press, so the check below sees only what the cancel caused.
        pad->actions.clear();
        // The last argument marks the touch as cancelled. An ordinary release would go through
        // pointer() and log the action with false.
        scene.touch(1, {700, 2100}, false, true);
        EXPECT_TRUE(c.released(battle.fighters[0]));
        EXPECT_TRUE(pad->pointers.empty());
        EXPECT_TRUE(pad->actions.empty()) << "no release fired";
    }

    // A cancelled stick stops the fighter at once.
    pad->claim = Pad::MOVE;
    scene.touch(0, {205, 2055}, true);
    // (1945 - 2055) / 110 = -1, full speed upwards.
    scene.drag(0, {205, 1945});
    ASSERT_DOUBLE_EQ(battle.fighters[0].move.y, -1.0);
    scene.touch(0, {205, 1945}, false, true);
    EXPECT_EQ(pad->stick, Vec2{});
    EXPECT_EQ(battle.fighters[0].move, Vec2{});
    // A cancelled touch that held nothing changes nothing.
    pad->cancel_pointer(5);
    EXPECT_TRUE(pad->pointers.empty());
}

TEST_F(TouchControlsTest, AKeyHeldAcrossAClearCountsOnlyWhenPressedAgain) {
    scene.key(Key::W, true);
    expect_vec(frame_move(), {0.0, -1.0});
    pad->claim = Pad::DEFENSE;
    scene.touch(0, {740, 2185}, true);
    battle.fighters[0].defense_held = true;
    // A buffered cast is input still waiting to be carried out, so clearing has to drop it along
    // with the held keys and pointers.
    battle.fighters[0].buffer_cast("blue", std::nullopt);

    pad->clear_inputs();
    EXPECT_TRUE(pad->pointers.empty());
    EXPECT_FALSE(battle.fighters[0].defense_held);
    EXPECT_FALSE(battle.fighters[0].buffered_cast.has_value());
    // W is still physically down, but the pad has forgotten it. The second frame shows that it
    // does not come back by itself.
    expect_vec(frame_move(), {0.0, 0.0});
    expect_vec(frame_move(), {0.0, 0.0});
    EXPECT_EQ(battle.fighters[0].move, Vec2{});

    // The release of the old press and a fresh press.
    scene.key(Key::W, false);
    scene.key(Key::W, true);
    expect_vec(frame_move(), {0.0, -1.0});
}

TEST_F(TouchControlsTest, LosingFocusCancelsEveryPointerAndForgetsTheKeys) {
    // Both notifications run on the same fixture, so each pass has to end with everything
    // released.
    for (Notification what : {Notification::FOCUS_OUT, Notification::APP_PAUSED}) {
        SCOPED_TRACE(what == Notification::FOCUS_OUT ? "focus lost" : "sent to the background");
        pad->claim = Pad::PUNCH;
        scene.touch(0, {525, 2185}, true);
        battle.fighters[0].punch_held = true;
        // The claim changes between the two presses, so touch 0 holds the punch while the mouse
        // holds the stick. Both must be let go together.
        pad->claim = Pad::MOVE;
        scene.mouse_button({205, 2055}, true);
        // (2165 - 2055) / 110 = 1, so the stick is fully down and its return to zero means
        // something.
        scene.mouse_move({205, 2165}, true);
        scene.key(Key::A, true);
        pad->actions.clear();

        scene.tree.notify(what);
        EXPECT_TRUE(pad->pointers.empty());
        EXPECT_TRUE(pad->keyboard_move.empty());
        EXPECT_EQ(pad->stick, Vec2{});
        EXPECT_FALSE(battle.fighters[0].punch_held);
        EXPECT_EQ(battle.fighters[0].move, Vec2{});
        EXPECT_TRUE(pad->actions.empty());
        // These releases come after the pointers were dropped. They find no entry, so they fire no
        // action, and they leave the inputs up for the next pass.
        scene.key(Key::A, false);
        scene.mouse_button({205, 2165}, false);
        scene.touch(0, {525, 2185}, false);
    }
}

TEST_F(TouchControlsTest, TextIsOutlinedAtTheColoursOpacity) {
    RecordingCanvas canvas;
    pad->_text(canvas, "黑闪", {740, 2200}, 30, Color::hex("73caff", 0.5));
    const auto meshes = canvas.of_kind(DrawKind::MESH);
    ASSERT_EQ(meshes.size(), 2u) << "outline, then fill";
    // The outline has a fixed dark colour and takes only its opacity, 0.5, from the colour passed
    // in. An opaque outline would stand out around faded text.
    EXPECT_EQ(meshes[0]->vertices.front().color, (Color{0.02f, 0.03f, 0.06f, 0.5f}));
    EXPECT_EQ(meshes[1]->vertices.front().color, Color::hex("73caff", 0.5));
    EXPECT_EQ(meshes[1]->label, "黑闪");
}

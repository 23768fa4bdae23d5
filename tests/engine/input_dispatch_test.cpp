// Input: touch indices, marked mouse events, keys, and the three dispatch phases.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/ManualClock.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/ui/Control.h"
#include "engine/ui/GuiDispatcher.h"

namespace {

// The zeroed event leaves the unset fields at 0. SDL reports x and y as fractions from 0 to 1, so
// a test needs a surface size before it can expect pixel positions.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Finger ids are arbitrary numbers, and the game sees small reusable indices instead. Here 9001
// takes 0 and 42 takes 1, the release frees 0, finger 7 picks it up, the motion of 42 stays on 1,
// and finger 8 gets 2.
TEST(TouchIndexTest, LowestFreeIndexAcrossPressesAndReleases) {
    SdlInputTranslator t;
    t.set_geometry({1000, 2000}, {1, 1});
    std::vector<InputEvent> out;
    t.translate(finger(SDL_FINGERDOWN, 9001, 0.1f, 0.1f), out);
    t.translate(finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f), out);
    t.translate(finger(SDL_FINGERUP, 9001, 0.1f, 0.1f), out);
    t.translate(finger(SDL_FINGERDOWN, 7, 0.2f, 0.2f), out);  // takes the freed 0
    t.translate(finger(SDL_FINGERMOTION, 42, 0.6f, 0.5f), out);
    t.translate(finger(SDL_FINGERDOWN, 8, 0.3f, 0.3f), out);  // 0 and 1 taken: 2
    ASSERT_EQ(out.size(), 6u);
    const std::vector<int> indices = {out[0].index, out[1].index, out[2].index,
                                      out[3].index, out[4].index, out[5].index};
    // The third entry is the release of 9001. It still carries index 0, so a listener can match it
    // to its press, although that index is free for the next finger.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 0, 0, 1, 2}));
    EXPECT_EQ(out[2].type, InputType::TOUCH);
    EXPECT_FALSE(out[2].pressed);
    EXPECT_EQ(out[4].type, InputType::TOUCH_DRAG);
    // 0.5f is exact in binary, so 0.5 of 1000 by 2000 compares equal to (500, 1000). A fraction
    // such as 0.1f would carry a rounding error.
    EXPECT_EQ(out[1].position, (Vec2d{500, 1000}));
}

TEST(TouchIndexTest, FocusLossCancelsEveryHeldTouch) {
    SdlInputTranslator t;
    std::vector<InputEvent> out;
    t.translate(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), out);
    t.translate(finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f), out);
    // Drops the two press events, so the count below covers just what the focus loss produces.
    out.clear();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    t.translate(lost, out);
    ASSERT_EQ(out.size(), 2u);
    for (const auto& e : out) {
        EXPECT_TRUE(e.cancelled);
        EXPECT_FALSE(e.pressed);
    }
    // A late release of a cancelled finger makes no second release.
    out.clear();
    // The cancellation must also forget the finger's index. If the mapping stayed, this release
    // would be reported again for a touch that has already ended.
    t.translate(finger(SDL_FINGERUP, 1, 0.1f, 0.1f), out);
    EXPECT_TRUE(out.empty());
}

// SDL can synthesise mouse events from touches, so one tap may arrive both as a touch and as a
// mouse click. The mark lets receivers tell the copy apart, and is_left_click() refuses it.
TEST(MouseTranslationTest, MouseEventsMadeFromTouchesAreMarked) {
    SdlInputTranslator t;
    t.set_geometry({2160, 4680}, {2, 2});
    std::vector<InputEvent> out;
    SDL_Event real{};
    real.type = SDL_MOUSEBUTTONDOWN;
    real.button.button = SDL_BUTTON_LEFT;
    real.button.which = 0;
    real.button.x = 100;
    real.button.y = 50;
    // Copying the real press keeps button and position the same, so the different results below
    // come from the mouse id alone.
    SDL_Event made_up = real;
    made_up.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    // A motion event names no button of its own. The held state has to be read from this mask,
    // which button_held checks below.
    motion.motion.state = SDL_BUTTON_LMASK;
    t.translate(real, out);
    t.translate(made_up, out);
    t.translate(motion, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FALSE(out[0].from_touch);
    EXPECT_TRUE(out[0].is_left_click());
    // Mouse events carry -1, so they can't be mistaken for the first touch, which has index 0.
    EXPECT_EQ(out[0].index, -1);
    EXPECT_EQ(out[0].position, (Vec2d{200, 100}));  // window points to surface pixels
    EXPECT_TRUE(out[1].from_touch);
    EXPECT_FALSE(out[1].is_left_click());
    EXPECT_TRUE(out[2].from_touch);
    EXPECT_TRUE(out[2].button_held);
}

TEST(KeyTranslationTest, PhysicalKeysRepeatFlagAndCancelKeys) {
    SdlInputTranslator t;
    std::vector<InputEvent> out;
    // Fills in the scancode but leaves the key symbol and the state field at 0. The expectations
    // therefore hold only if the translator reads the physical key, and takes press or release
    // from the event type.
    auto key = [&](Uint32 type, SDL_Scancode code, Uint8 repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        t.translate(e, out);
    };
    key(SDL_KEYDOWN, SDL_SCANCODE_J, 0);
    key(SDL_KEYDOWN, SDL_SCANCODE_J, 1);
    key(SDL_KEYUP, SDL_SCANCODE_J, 0);
    key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, 0);
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 0);
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, 0);
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 0);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_TRUE(out[0].is_key_press(Key::J));
    // A repeat is still passed on, flagged as echo, but is_key_press() turns it down. Code that
    // acts once per press can thus use that call without checking the flag itself.
    EXPECT_TRUE(out[1].echo);
    EXPECT_FALSE(out[1].is_key_press(Key::J));
    EXPECT_FALSE(out[2].pressed);
    // The system back key and Escape lead to the same cancel action, so a screen needs a single
    // check for both.
    EXPECT_TRUE(out[3].is_action_pressed(ACTION_CANCEL));
    EXPECT_TRUE(out[4].is_action_pressed(ACTION_CANCEL));
    EXPECT_TRUE(out[5].is_action_pressed(ACTION_ACCEPT));
    EXPECT_FALSE(out[0].is_action(ACTION_CANCEL));
    EXPECT_TRUE(out[6].is_key_press(Key::SPACE));
    EXPECT_FALSE(out[6].is_action(ACTION_ACCEPT));  // the pads dash with it
}

// Held actions are state kept by the tree, updated as events go through push_input(), and not a
// property of one event.
TEST(InputStateTest, ActionHeldFollowsKeysAndFocusLoss) {
    ManualClock clock;
    SceneTree tree(&clock);
    InputEvent esc;
    esc.type = InputType::KEY;
    esc.key = Key::ESCAPE;
    esc.pressed = true;
    tree.push_input(esc);
    EXPECT_TRUE(tree.input().is_action_held(ACTION_CANCEL));
    EXPECT_FALSE(tree.input().is_action_held(ACTION_ACCEPT));
    // No key release is pushed here. A key let go while the window is out of focus may never
    // report it, so the held state has to be cleared at this point or the action would stay stuck.
    tree.set_focused(false);
    EXPECT_FALSE(tree.input().is_action_held(ACTION_CANCEL));
}

// --- the three phases ------------------------------------------------------------------

using Log = std::vector<std::string>;

// Records the raw and unhandled phases in a shared log. With take set, it marks the event handled
// in the raw phase; the unhandled callback never does so.
class RawNode : public Node {
  public:
    RawNode(std::string name, Log& log, bool take = false) : Node(std::move(name)), _log(log), _take(take) {}

  protected:
    void input(InputEvent& e) override {
        // Logged before the event is marked, so a node that takes the event still shows up itself.
        _log.push_back("input:" + name());
        if (_take)
            e.set_handled();
    }
    void unhandled_input(InputEvent&) override { _log.push_back("unhandled:" + name()); }

  private:
    Log& _log;
    bool _take;
};

// A control that records the GUI phase. By default it leaves the event unhandled, so how far the
// event travels depends on the mouse filter under test and not on this class.
class Box : public Control {
  public:
    Box(std::string name, Log& log, Rect2 r, MouseFilter f, bool take = false)
        : Control(std::move(name)), _log(log), _take(take) {
        set_rect(r);
        set_mouse_filter(f);
    }
    Vec2d last_local;

  protected:
    void gui_input(InputEvent& e) override {
        _log.push_back("gui:" + name());
        // Kept for the tests, since the position is relative to the control being called: the same
        // touch has other values in a parent.
        last_local = e.local_position;
        if (_take)
            e.set_handled();
    }

  private:
    Log& _log;
    bool _take;
};

// Googletest builds a new fixture for each test, so no capture, focus or hover carries over. The
// clock is declared before the tree because the tree is given its address.
class PhaseTest : public ::testing::Test {
  protected:
    ManualClock clock;
    SceneTree tree{&clock};
    Log log;

    // Presses, drags and releases belong together through the index, so the default of 0 makes
    // successive calls act as one finger. Local and canvas positions are left for the dispatch to
    // fill in.
    InputEvent touch(Vec2d at, bool pressed, int index = 0) {
        InputEvent e;
        e.type = InputType::TOUCH;
        e.index = index;
        e.position = at;
        e.pressed = pressed;
        return e;
    }
};

TEST_F(PhaseTest, RawInputFirstThenGuiThenUnhandled) {
    tree.root().make_child<RawNode>("Pad", log);
    auto* panel = tree.root().make_child<Box>("Panel", log, Rect2(0, 0, 100, 100), MouseFilter::PASS);
    panel->make_child<Box>("Button", log, Rect2(10, 10, 20, 20), MouseFilter::PASS);
    tree.push_input(touch({15, 15}, true));
    // PASS hands the unhandled event up to the parent and then on to unhandled input.
    EXPECT_EQ(log, (Log{"input:Pad", "gui:Button", "gui:Panel", "unhandled:Pad"}));
}

// Button doesn't mark the event handled here. STOP alone keeps it from Panel and from the
// unhandled phase, while the raw phase has already run.
TEST_F(PhaseTest, StopFilterEndsTheEventAtTheControl) {
    tree.root().make_child<RawNode>("Scene", log);
    auto* panel = tree.root().make_child<Box>("Panel", log, Rect2(0, 0, 100, 100), MouseFilter::PASS);
    panel->make_child<Box>("Button", log, Rect2(10, 10, 20, 20), MouseFilter::STOP);
    tree.push_input(touch({15, 15}, true));
    EXPECT_EQ(log, (Log{"input:Scene", "gui:Button"}));
}

TEST_F(PhaseTest, IgnoreFilterLetsTheControlBelowBeHit) {
    tree.root().make_child<Box>("Below", log, Rect2(0, 0, 100, 100), MouseFilter::STOP);
    // View is added later and lies on top with the same rectangle, so without IGNORE it would be
    // hit first.
    tree.root().make_child<Box>("View", log, Rect2(0, 0, 100, 100), MouseFilter::IGNORE);
    tree.push_input(touch({50, 50}, true));
    EXPECT_EQ(log, (Log{"gui:Below"}));
}

TEST_F(PhaseTest, LaterSiblingIsOnTopAndHiddenControlsAreNotHit) {
    tree.root().make_child<Box>("First", log, Rect2(0, 0, 100, 100), MouseFilter::STOP);
    auto* second = tree.root().make_child<Box>("Second", log, Rect2(0, 0, 100, 100), MouseFilter::STOP);
    tree.push_input(touch({50, 50}, true));
    // The release ends the capture by Second before it is hidden, so the last press starts a fresh
    // search for the control under it.
    tree.push_input(touch({50, 50}, false));
    second->hide();
    tree.push_input(touch({50, 50}, true));
    EXPECT_EQ(log, (Log{"gui:Second", "gui:Second", "gui:First"}));
}

TEST_F(PhaseTest, RawHandlerThatMarksHandledStopsEverythingElse) {
    tree.root().make_child<Box>("Button", log, Rect2(0, 0, 100, 100), MouseFilter::STOP);
    tree.root().make_child<RawNode>("Modal", log, true);
    tree.root().make_child<RawNode>("Top", log);
    tree.push_input(touch({50, 50}, true));
    // The last node hears raw input first.
    EXPECT_EQ(log, (Log{"input:Top", "input:Modal"}));
}

TEST_F(PhaseTest, InputProcessingSwitchedOffSkipsRawAndUnhandledPhases) {
    auto* pad = tree.root().make_child<RawNode>("Pad", log);
    pad->set_process_input(false);
    pad->set_process_unhandled_input(false);
    tree.push_input(touch({5, 5}, true));
    EXPECT_TRUE(log.empty());
}

// Screen positions are turned into canvas positions by subtracting the offset and dividing by the
// scale: (70, 110) gives ((70 - 10) / 0.5, 110 / 0.5) = (120, 220). Subtracting the button's
// corner (100, 200) leaves (20, 20).
TEST_F(PhaseTest, DragAndReleaseGoToThePressedControlWithLocalPositions) {
    auto* canvas = tree.root().make_child<Control>("Canvas");
    canvas->set_mouse_filter(MouseFilter::IGNORE);
    canvas->set_size({1080, 2340});
    canvas->set_scale({0.5, 0.5});
    canvas->set_position({10, 0});
    auto* button = canvas->make_child<Box>("Button", log, Rect2(100, 200, 50, 50), MouseFilter::STOP);
    tree.push_input(touch({10 + 60, 110}, true));  // canvas (120, 220): inside the button
    EXPECT_EQ(button->last_local, (Vec2d{20, 20}));
    // Keeps index 0 from the press, which is what ties the drag to the button.
    InputEvent drag = touch({400, 400}, true);
    drag.type = InputType::TOUCH_DRAG;
    tree.push_input(drag);  // far outside, still the button's
    tree.push_input(touch({400, 400}, false));
    EXPECT_EQ(log, (Log{"gui:Button", "gui:Button", "gui:Button"}));
    // The release is converted like the press, with no clamping to the button: (390 / 0.5 - 100,
    // 400 / 0.5 - 200) = (680, 600), far beyond its 50 by 50 size.
    EXPECT_EQ(button->last_local, (Vec2d{680, 600}));
    // Without a press, a drag reaches nobody.
    log.clear();
    tree.push_input(drag);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhaseTest, FreedControlDropsItsCaptureAndHover) {
    auto* button = tree.root().make_child<Box>("Button", log, Rect2(0, 0, 50, 50), MouseFilter::STOP);
    InputEvent move;
    move.type = InputType::MOUSE_MOTION;
    move.position = {10, 10};
    tree.push_input(move);
    EXPECT_EQ(tree.gui().hovered(), button);
    tree.push_input(touch({10, 10}, true));
    button->queue_free();
    // Checked before a frame has run: the hover must be cleared by queue_free() itself, not at the
    // later deletion.
    EXPECT_EQ(tree.gui().hovered(), nullptr);
    log.clear();
    // This release falls between the freeing and the end of the frame. A capture that was still
    // held would send it to the button and show up in the log.
    tree.push_input(touch({10, 10}, false));
    tree.process_frame(0.016);
    EXPECT_TRUE(log.empty());
}

// The window is 540 wide and the touch at 270 arrives as 540, so one window unit equals two canvas
// units here. Handlers can thus use one coordinate system at different window sizes.
TEST_F(PhaseTest, PointerEventsCarryDesignCanvasPositions) {
    tree.set_window_size({540, 1170});
    Vec2d seen;
    struct Reader : Node {
        Vec2d* out;
        explicit Reader(Vec2d* o) : out(o) {}
        void input(InputEvent& e) override { *out = e.canvas_position; }
    };
    tree.root().make_child<Reader>(&seen);
    tree.push_input(touch({270, 585}, true));
    EXPECT_EQ(seen, (Vec2d{540, 1170}));
}

// Both boxes use STOP, yet the key still climbs from Field to Panel. That filter holds back
// pointer events, while keys follow the chain of parents from the focused control.
TEST_F(PhaseTest, KeysGoToTheFocusedControlAndUpItsParents) {
    auto* panel = tree.root().make_child<Box>("Panel", log, Rect2(0, 0, 100, 100), MouseFilter::STOP);
    auto* field = panel->make_child<Box>("Field", log, Rect2(0, 0, 10, 10), MouseFilter::STOP);
    field->set_focus_mode(FocusMode::CLICK);
    tree.push_input(touch({5, 5}, true));  // a press focuses it
    EXPECT_TRUE(field->has_focus());
    log.clear();
    InputEvent k;
    k.type = InputType::KEY;
    k.key = Key::A;
    k.pressed = true;
    tree.push_input(k);
    EXPECT_EQ(log, (Log{"gui:Field", "gui:Panel"}));
}

// Checks a focus change made from inside another one. Focus already belongs to Second when First
// announces its exit, so the nested call takes it from Second and gives it to Third. The outer
// call must then notice the change and not announce Second as entered.
TEST_F(PhaseTest, FocusMovedAgainByTheControlLeftIsNotAnnouncedTwice) {
    auto* first = tree.root().make_child<Control>("First");
    auto* second = tree.root().make_child<Control>("Second");
    auto* third = tree.root().make_child<Control>("Third");
    for (Control* c : {first, second, third}) {
        // The log is a fixture member, so the init capture binds a reference to it directly. The
        // control is captured by value because the loop variable changes.
        c->focus_entered.connect([&log = log, c] { log.push_back("enter:" + c->name()); });
        c->focus_exited.connect([&log = log, c] { log.push_back("exit:" + c->name()); });
    }
    tree.gui().set_focus(first);
    // Leaving the first control sends focus straight on to the third.
    first->focus_exited.connect([&] { tree.gui().set_focus(third); });
    tree.gui().set_focus(second);
    EXPECT_EQ(tree.gui().focus_owner(), third);
    EXPECT_EQ(log, (Log{"enter:First", "exit:First", "exit:Second", "enter:Third"}));
}

}  // namespace

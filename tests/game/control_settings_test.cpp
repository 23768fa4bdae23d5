// The control-settings modal: opened once per parent, the chosen mode marked,
// a choice saved at once, a failed save that keeps the old choice on screen
// and in force, the shade that takes every touch, and "完成".
#include "duel/ui/ControlSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "duel/ui/PlayerMobilityControls.h"
#include "engine/store/SettingsStore.h"
#include "game/file_fixture.h"
#include "support/TempFolder.h"
#include "ui_kit_fixture.h"

namespace {

using Mobility = PlayerMobilityControls;

class ControlSettingsTest : public ::testing::Test {
  protected:
    // Runs after the members below are built, so the program-wide controls state is forgotten with
    // the temporary user folder already in place. The destructor's body runs before those members
    // go, so nothing read from this folder carries over into the next test.
    ControlSettingsTest() { Mobility::reset_program_state(); }
    ~ControlSettingsTest() override { Mobility::reset_program_state(); }

    void tap_mode(int mode) { scene.tap(ControlSettings::Layout::MODES[mode].center()); }
    std::string caption(const ControlSettings& modal, int mode) const {
        return modal.mode_button(mode)->text();
    }
    // Reads the file through a store of its own, so it sees what reached the disk and not what the
    // controls hold in memory. The default of -1 keeps a missing entry apart from mode 0.
    int stored_mode() const {
        SettingsStore store;
        store.load(Mobility::save_path());
        return static_cast<int>(store.get_int("controls", "dash_mode", -1));
    }
    int modals() const {
        int count = 0;
        for (const Node* child : scene.root->children()) {
            count += child->name() == ControlSettings::NODE_NAME ? 1 : 0;
        }
        return count;
    }

    // The order of these three matters: the variable takes its value from the folder's path, and
    // the scene is torn down first, while both still exist.
    TempFolder user;
    ScopedEnv user_dir{"TESSARIL_USER_DIR", user.path().string()};
    UiKitScene scene;
};

}  // namespace

TEST_F(ControlSettingsTest, OpensOnceAndMarksTheModeInForce) {
    ControlSettings* modal = ControlSettings::open(scene.root);
    ASSERT_NE(modal, nullptr);
    // A second open hands back the modal already there; the count on the next line shows that no
    // twin was added behind it.
    EXPECT_EQ(ControlSettings::open(scene.root), modal);
    EXPECT_EQ(modals(), 1);
    EXPECT_EQ(ControlSettings::open(nullptr), nullptr);

    EXPECT_TRUE(Mobility::loaded());
    EXPECT_EQ(modal->rect(), ControlSettings::Layout::SCREEN);
    EXPECT_EQ(modal->mouse_filter(), MouseFilter::STOP);
    EXPECT_EQ(modal->mode_button(0)->name(), "DashMode0");
    EXPECT_EQ(modal->mode_button(1)->name(), "DashMode1");
    EXPECT_EQ(modal->done_button()->name(), "ControlsDone");
    // No file: the outer ring is the mode in force.
    EXPECT_EQ(caption(*modal, 0), "防御按钮冲刺");
    EXPECT_EQ(caption(*modal, 1), "✓  摇杆外圈冲刺");
    EXPECT_FALSE(modal->mode_button(0)->is_pressed());
    EXPECT_TRUE(modal->mode_button(1)->is_pressed());
    EXPECT_EQ(modal->status()->text(), "");
}

TEST_F(ControlSettingsTest, AChoiceIsSavedAtOnceAndMarked) {
    ControlSettings* modal = ControlSettings::open(scene.root);
    tap_mode(0);
    EXPECT_EQ(Mobility::dash_mode(), Mobility::BUTTON);
    EXPECT_EQ(stored_mode(), 0);
    EXPECT_EQ(caption(*modal, 0), "✓  防御按钮冲刺");
    EXPECT_EQ(caption(*modal, 1), "摇杆外圈冲刺");
    EXPECT_TRUE(modal->mode_button(0)->is_pressed());
    EXPECT_FALSE(modal->mode_button(1)->is_pressed());

    // A modal opened later shows the saved choice.
    modal->queue_free();
    // The queued free is carried out by the frame. Without it the old modal would still be under
    // the root and the next open would return that one.
    scene.frame();
    ControlSettings* again = ControlSettings::open(scene.root);
    EXPECT_EQ(caption(*again, 0), "✓  防御按钮冲刺");
}

TEST_F(ControlSettingsTest, AFailedSaveKeepsTheOldChoiceAndSaysSo) {
    ControlSettings* modal = ControlSettings::open(scene.root);
    {
        // Writes fail until this object leaves the inner block, which is why the retry further
        // down can succeed.
        FailingWrites failing;
        tap_mode(0);
    }
    EXPECT_EQ(Mobility::dash_mode(), Mobility::OUTER_RING);
    // A failed first save must leave no file at all, since a later load would read whatever was
    // left there.
    EXPECT_FALSE(std::filesystem::exists(Mobility::save_path()));
    EXPECT_EQ(modal->status()->text(), "保存失败，请重试");
    EXPECT_FALSE(modal->mode_button(0)->is_pressed());
    EXPECT_TRUE(modal->mode_button(1)->is_pressed());
    EXPECT_EQ(caption(*modal, 0), "防御按钮冲刺");
    EXPECT_EQ(caption(*modal, 1), "✓  摇杆外圈冲刺");
    EXPECT_EQ(modals(), 1);

    // Trying again once saving works clears the message.
    tap_mode(0);
    EXPECT_EQ(Mobility::dash_mode(), Mobility::BUTTON);
    EXPECT_EQ(modal->status()->text(), "");
}

TEST_F(ControlSettingsTest, TheShadeTakesEveryTouchAndDoneCloses) {
    auto* below = scene.add<Button>("下面");
    // Spans x 90 to 990 and y 1500 to 1620, so the taps at (540, 1560) hit its centre.
    below->set_rect({90, 1500, 900, 120});
    int presses = 0;
    below->pressed.connect([&presses] { ++presses; });
    ControlSettings::open(scene.root);

    scene.tap({540, 1560});
    EXPECT_EQ(presses, 0);

    scene.tap(ControlSettings::Layout::DONE.center());
    scene.frame();
    EXPECT_EQ(modals(), 0);
    // The same spot now reaches the button, which proves that the earlier zero came from the shade
    // and not from a missed tap.
    scene.tap({540, 1560});
    EXPECT_EQ(presses, 1);
}

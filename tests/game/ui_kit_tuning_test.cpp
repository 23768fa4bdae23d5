// The tuning widgets: strength under each mapping, the slider and number box
// bound both ways, rows and groups, and the value flame's tint, flare and decay.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/HBoxContainer.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "menu/ExtractionUi.h"
#include "menu/TuningValue.h"
#include "ui_kit_fixture.h"

namespace {

struct StrengthCase {
    double value;
    double low;
    double high;
    const char* mapping;
    double expected;
};

// Percent is piecewise linear with a quarter of strength per stretch: 100 to 200, 200 to 400, 400
// to 700 and 700 to 1000. So 550 gives 0.5 + 150 / 300 * 0.25 = 0.625. Up to 100 it is 0, beyond
// 1000 it stays 1. Multiplier agrees with the same curve at 100 times the value: 2.0 acts as 200
// and gives 0.25.
TEST(UiKitTuning, StrengthFollowsEachMapping) {
    // Bounded is the clamped share of the range, and reverse is one minus that. A range of no
    // width is treated as 0.001 wide, which avoids a division by zero: 0.0005 / 0.001 = 0.5. An
    // unknown mapping name falls back to the percent curve, so 300 gives 0.25 + 100 / 200 * 0.25 =
    // 0.375. NaN counts as no strength, infinity as full strength.
    const StrengthCase cases[] = {
        {50, 10, 1000, "percent", 0.0},    {100, 10, 1000, "percent", 0.0},
        {150, 10, 1000, "percent", 0.125}, {200, 10, 1000, "percent", 0.25},
        {400, 10, 1000, "percent", 0.5},   {550, 10, 1000, "percent", 0.625},
        {700, 10, 1000, "percent", 0.75},  {1000, 10, 1000, "percent", 1.0},
        {5000, 10, 1000, "percent", 1.0},  {1.0, 0, 10, "multiplier", 0.0},
        {2.0, 0, 10, "multiplier", 0.25},  {10.0, 0, 10, "multiplier", 1.0},
        {0.0, 0, 100, "bounded", 0.0},     {25, 0, 100, "bounded", 0.25},
        {150, 0, 100, "bounded", 1.0},     {-5, 0, 100, "bounded", 0.0},
        {0.5, 0.5, 0.5, "bounded", 0.0},   {0.5005, 0.5, 0.5, "bounded", 0.5},
        {0.2, 0.2, 3.0, "reverse", 1.0},   {3.0, 0.2, 3.0, "reverse", 0.0},
        {1.6, 0.2, 3.0, "reverse", 0.5},   {300, 100, 100, "anything else", 0.375},
        {NAN, 0, 100, "bounded", 0.0},     {INFINITY, 10, 1000, "percent", 1.0},
    };
    for (const StrengthCase& c : cases) {
        EXPECT_NEAR(TuningValue::strength(c.value, c.low, c.high, c.mapping), c.expected, 1e-9)
            << c.mapping << " " << c.value << " in " << c.low << ".." << c.high;
    }
}

// The range is set before the value because a slider keeps its value inside its range. The caller
// owns the result and must take a raw pointer before moving it into a row.
std::unique_ptr<Slider> percent_slider(double value = 100) {
    auto slider = std::make_unique<Slider>();
    slider->set_range(10, 1000);
    slider->set_step(1);
    slider->set_value(value);
    return slider;
}

TEST(UiKitTuning, NumberBoxMirrorsItsSliderWithoutEcho) {
    auto slider = std::make_unique<Slider>();
    slider->set_range(0, 1);
    slider->set_step(0.01);
    slider->set_value(0.5);
    // The factor scales limits, step and value alike: 0..1 in steps of 0.01 becomes 0..100 in
    // steps of 1, and 0.5 reads as 50. The box only refers to the slider and does not own it.
    auto box = TuningValue::number(slider.get(), 100, " 分");
    EXPECT_DOUBLE_EQ(box->min_value(), 0);
    EXPECT_DOUBLE_EQ(box->max_value(), 100);
    EXPECT_DOUBLE_EQ(box->step(), 1);
    EXPECT_DOUBLE_EQ(box->value(), 50);
    EXPECT_EQ(box->suffix(), " 分");

    int box_changes = 0, slider_changes = 0;
    box->value_changed.connect([&](double) { ++box_changes; });
    slider->value_changed.connect([&](double) { ++slider_changes; });
    slider->set_value(0.25);
    EXPECT_DOUBLE_EQ(box->value(), 25);
    EXPECT_EQ(box_changes, 0) << "the slider sets the box silently";
    // The way back divides by the factor: 80 / 100 = 0.8. The slider then reports its second
    // change, the first being the 0.25 above, and that report must not set the box again.
    box->set_value(80);
    EXPECT_DOUBLE_EQ(slider->value(), 0.8);
    EXPECT_EQ(slider_changes, 2);
    EXPECT_EQ(box_changes, 1) << "no echo back from the slider";
    EXPECT_DOUBLE_EQ(box->value(), 80);

    // Dividing by a zero factor on the way back would be undefined as a value, so it is replaced
    // by 1 and the box shows the slider's own 0.8.
    auto zero = TuningValue::number(slider.get(), 0.0);
    EXPECT_DOUBLE_EQ(zero->value(), 0.8) << "a zero factor counts as 1";
}

TEST(UiKitTuning, ATypedValuePastTheSliderStaysInTheBoxAtFullStrength) {
    UiKitScene scene;
    auto slider = percent_slider();
    auto box = TuningValue::number(slider.get(), 1.0);
    // Set on the box alone: the slider keeps its limit of 1000, which is what lets the two differ
    // below.
    box->set_allow_greater(true);
    // Taken before the moves, which leave both unique pointers empty once row has the controls.
    Slider* s = slider.get();
    SpinBox* b = box.get();
    TuningValue::row(scene.root, ExtractionUi::label("生命"), std::move(slider), std::move(box));
    // The percent sign is accepted as part of the typed text. The slider stops at 1000, and its
    // change must not write 1000 back over the 5000 in the box.
    ASSERT_TRUE(b->submit_text("5000%"));
    EXPECT_DOUBLE_EQ(b->value(), 5000);
    EXPECT_DOUBLE_EQ(s->value(), 1000);
    auto* flame = b->find_child_as<TuningValue>("ValueFlame");
    ASSERT_NE(flame, nullptr);
    // Three frames, enough to pass the 0.033 s that the flame gathers between updates.
    scene.run(0.05);
    EXPECT_DOUBLE_EQ(flame->level, 1.0);
    EXPECT_EQ(flame->tint, TuningValue::COLORS[4]);
    s->set_value(500);
    EXPECT_DOUBLE_EQ(b->value(), 500) << "moving the slider takes the box with it again";
}

TEST(UiKitTuning, RowLaysOutLabelSliderAndStyledBox) {
    UiKitScene scene;
    auto* column = scene.root->make_child<VBoxContainer>();
    column->set_rect({60, 200, 960, 400});
    auto slider = percent_slider();
    auto box = TuningValue::number(slider.get());
    Slider* s = slider.get();
    SpinBox* b = box.get();
    BoxContainer* row = TuningValue::row(column, ExtractionUi::label("伤害倍率"), std::move(slider),
                                         std::move(box), Color::hex("ff829d"), TuningValue::PERCENT);
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->separation(), 18);
    ASSERT_EQ(row->child_count(), 3u);
    EXPECT_EQ(row->child(1), s);
    EXPECT_EQ(row->child(2), b);
    scene.frame();
    auto* label = static_cast<Control*>(row->child(0));
    EXPECT_GE(label->size().x, 240);
    EXPECT_GE(s->size().y, 86);
    EXPECT_GE(b->size().x, 220);
    EXPECT_GE(b->size().y, 86);
    // The 36 is two gaps of 18 between three children. Label and box keep their widths, and the
    // slider grows to fill the 960.
    EXPECT_NEAR(label->size().x + s->size().x + b->size().x + 36, 960, 1e-6)
        << "the slider takes what is left";
    EXPECT_EQ(b->field_style(true).border, Color::hex("ff829d"));
    EXPECT_EQ(b->field_style(false).border, Color::hex("304564"));
    EXPECT_EQ(s->fill_style().fill, Color::hex("ff829d"));
    EXPECT_DOUBLE_EQ(b->font_size(), 36);

    // Applying again to the same box reuses the flame found there and only changes its settings. A
    // second flame would draw over the first.
    TuningValue* again = TuningValue::apply(s, b, Color::hex("66c4ff"), TuningValue::BOUNDED);
    EXPECT_EQ(again, b->find_child_as<TuningValue>("ValueFlame"));
    int flames = 0;
    for (const Node* c : b->children()) {
        flames += c->name() == "ValueFlame" ? 1 : 0;
    }
    EXPECT_EQ(flames, 1);
    EXPECT_EQ(again->mode, "bounded");
    EXPECT_EQ(again->mouse_filter(), MouseFilter::IGNORE);
    // The flame is 20 narrower than the box and just as high.
    EXPECT_DOUBLE_EQ(again->size().x, b->size().x - 20);
    EXPECT_DOUBLE_EQ(again->size().y, b->size().y);
}

TEST(UiKitTuning, GroupHasATitledHeaderWithAFlatResetButton) {
    ReducedMotion motion(false);
    UiKitScene scene;
    int resets = 0;
    BoxContainer* column =
        TuningValue::group(scene.root, "双方倍率", Color::hex("80caff"), [&] { ++resets; });
    ASSERT_NE(column, nullptr);
    EXPECT_DOUBLE_EQ(column->separation(), 22);
    // The call returns the inner column, where rows are to be added; the framed panel is its
    // parent.
    auto* panel = dynamic_cast<PanelContainer*>(column->parent());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->style().fill, Color::hex("091328"));
    EXPECT_EQ(panel->style().border, Color::hex("314766"));
    EXPECT_DOUBLE_EQ(panel->style().corner_radius, 14);
    EXPECT_DOUBLE_EQ(panel->style().content_margins.left, 24);
    EXPECT_DOUBLE_EQ(panel->style().content_margins.top, 22);

    // The header is child 0, so rows added by a caller come after it.
    auto* header = dynamic_cast<BoxContainer*>(column->child(0));
    ASSERT_NE(header, nullptr);
    auto* title = dynamic_cast<Label*>(header->child(0));
    auto* reset = dynamic_cast<Button*>(header->child(1));
    ASSERT_TRUE(title && reset);
    EXPECT_EQ(title->text(), "双方倍率");
    EXPECT_DOUBLE_EQ(title->font_size(), 34);
    EXPECT_EQ(reset->text(), "恢复默认");
    EXPECT_DOUBLE_EQ(reset->font_size(), 25);
    EXPECT_EQ(reset->custom_minimum_size(), (Vec2d{170, 64}));
    // Flat means that nothing is drawn at rest or on hover, yet the focus outline stays, so
    // keyboard focus can still be seen.
    EXPECT_FALSE(reset->style(ButtonState::NORMAL).draws_anything());
    EXPECT_FALSE(reset->style(ButtonState::HOVER).draws_anything());
    EXPECT_EQ(reset->style(ButtonState::FOCUS).border, ExtractionUi::GOLD);
    reset->click();
    EXPECT_EQ(resets, 1);
}

// The row takes ownership of slider and box, so the raw pointers are saved first and remain valid
// as long as the scene does. The flame is made by row and is found by name inside the box.
struct FlameScene {
    explicit FlameScene(double value, const char* mapping = TuningValue::PERCENT) {
        auto slider_owner = percent_slider(value);
        slider = slider_owner.get();
        auto box_owner = TuningValue::number(slider);
        box = box_owner.get();
        box_owner->set_rect({0, 0, 220, 86});
        TuningValue::row(scene.root, ExtractionUi::label("范围"), std::move(slider_owner),
                         std::move(box_owner), TuningValue::DEFAULT_ACCENT, mapping);
        flame = box->find_child_as<TuningValue>("ValueFlame");
    }
    UiKitScene scene;
    Slider* slider = nullptr;
    SpinBox* box = nullptr;
    TuningValue* flame = nullptr;
};

TEST(UiKitTuning, TheFirstRefreshNeverFlaresAndALaterChangeDoes) {
    ReducedMotion motion(false);
    FlameScene s(700);
    ASSERT_NE(s.flame, nullptr);
    // The starting value is recorded as the previous one without a flare, so opening a menu does
    // not set every box alight.
    EXPECT_DOUBLE_EQ(s.flame->flare, 0.0);
    EXPECT_DOUBLE_EQ(s.flame->previous, 700);
    EXPECT_DOUBLE_EQ(s.flame->level, 0.75);
    // Strength spans five colours: 0.75 * 4 = 3, exactly the fourth one.
    EXPECT_EQ(s.flame->tint, TuningValue::COLORS[3]);
    EXPECT_EQ(s.box->text_style().color, TuningValue::COLORS[3]);
    EXPECT_DOUBLE_EQ(s.box->text_style().outline_width, 2);
    // The outline grows denser with strength, here 0.22 + 0.2625 = 0.4825.
    EXPECT_NEAR(s.box->text_style().outline_color.a, 0.22 + 0.35 * 0.75, 1e-6);
    const double calm = s.flame->lick_height();
    // A level of 0.75 counts as half heat, so the licks are 8 + 16 * 0.5 = 16 high.
    EXPECT_DOUBLE_EQ(calm, 8 + 16 * 0.5);

    s.slider->set_value(1000);
    // One single frame, just over the 0.033 s threshold, so the flame updates once and the flare
    // is seen at its peak.
    s.scene.run(0.034, 0.034);
    EXPECT_NEAR(s.flame->flare, 1.0, 1e-9) << "flared on the change, not yet decayed";
    EXPECT_DOUBLE_EQ(s.flame->level, 1.0);
    // Full heat gives 8 + 16, and a full flare adds another 8.
    EXPECT_DOUBLE_EQ(s.flame->lick_height(), 8 + 16 + 8);

    // The flare fades by 1.8 a second: gone after about 0.55 s.
    s.scene.run(0.30);
    // The expected value is 1 - 0.54 = 0.46. The flame moves in steps of its own and may lag by
    // one, hence the tolerance of one step's decay.
    EXPECT_NEAR(s.flame->flare, 1.0 - 1.8 * 0.30, 0.034 * 1.8 + 1e-9);
    // Rounded up to 16 frames, this makes about 0.567 s in all, past 1 / 1.8 = 0.556 s. The flare
    // must stop at zero and not go below it.
    s.scene.run(0.26);
    EXPECT_DOUBLE_EQ(s.flame->flare, 0.0);
}

TEST(UiKitTuning, TheFlameUpdatesAtAboutThirtyHertz) {
    ReducedMotion motion(false);
    FlameScene s(700);
    s.scene.frame(0.02);
    EXPECT_DOUBLE_EQ(s.flame->time, 0.0) << "less than 0.033 s gathered";
    EXPECT_DOUBLE_EQ(s.flame->clock, 0.02);
    s.scene.frame(0.02);
    // The whole 0.04 s gathered is used, not just 0.033, so no time is lost while frames are
    // skipped.
    EXPECT_DOUBLE_EQ(s.flame->time, 0.04);
    EXPECT_DOUBLE_EQ(s.flame->clock, 0.0);
}

TEST(UiKitTuning, AStrongValueBurnsAndAWeakOneOnlyTints) {
    ReducedMotion motion(false);
    FlameScene strong(1000);
    strong.scene.run(0.1);
    strong.flame->update_picture();
    EXPECT_EQ(strong.flame->picture().count(DrawKind::RECT_OUTLINE), 4u);
    EXPECT_EQ(strong.flame->picture().count(DrawKind::POLYGON), 8u) << "eight licks";
    EXPECT_EQ(strong.flame->picture().count(DrawKind::DISC), 8u) << "sparks once heat passes 0.4";

    // Strength 0.125 is too low to draw anything, but the number is still coloured: 0.125 * 4 =
    // 0.5, halfway between the first two colours.
    FlameScene weak(150);
    weak.flame->update_picture();
    EXPECT_TRUE(weak.flame->picture().empty());
    EXPECT_NEAR(weak.flame->level, 0.125, 1e-9);
    EXPECT_EQ(weak.box->text_style().color, TuningValue::COLORS[0].lerp(TuningValue::COLORS[1], 0.5));
}

TEST(UiKitTuning, UnderReducedMotionTheFlameGlowsWithoutLicksOrFlare) {
    ReducedMotion motion(true);
    FlameScene s(1000);
    // True before any frame has run, so the guard has to exist before the scene is built.
    EXPECT_TRUE(s.flame->reduced);
    // A real change of value, which would set off a flare if motion were allowed.
    s.slider->set_value(900);
    s.scene.run(0.1);
    EXPECT_DOUBLE_EQ(s.flame->flare, 0.0);
    s.flame->update_picture();
    EXPECT_EQ(s.flame->picture().count(DrawKind::RECT_OUTLINE), 4u);
    EXPECT_EQ(s.flame->picture().count(DrawKind::POLYGON), 0u);
}

}  // namespace

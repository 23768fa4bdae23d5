// Containers by minimum sizes, and labels aligned and wrapped in their rectangles.
#include <gtest/gtest.h>

#include "engine/text/FontCatalog.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/OptionButton.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "support/ControlsScene.h"

namespace {

// The returned pointer refers to a child made by the parent, so tests read its rectangle while
// that container is still in scope. Vertical flags keep their default here; a test that needs
// others sets them afterwards.
Control* block(Control* parent, Vec2d min, int h_flags = SizeFlags::FILL) {
    auto* c = parent->make_child<Control>();
    c->set_custom_minimum_size(min);
    c->size_flags_horizontal = h_flags;
    return c;
}

// The row needs 240 + 0 + 220 plus two gaps of 18, which is 496. At 900 wide the remaining 404
// goes to the slider, the one child with EXPAND.
TEST(Containers, BoxesStackBySpacingAndShareFreeRoomByRatio) {
    HBoxContainer row;
    row.set_separation(18);
    auto* label = block(&row, {240, 50});
    auto* slider = block(&row, {0, 86}, SizeFlags::FILL | SizeFlags::EXPAND);
    auto* box = block(&row, {220, 86});
    EXPECT_EQ(row.combined_minimum_size(), Vec2d(240 + 220 + 36, 86));
    row.set_size({900, 86});
    row.sort_now();
    // The label asked for a height of 50 but gets the row's full 86, because its default vertical
    // flags fill the cross axis.
    EXPECT_EQ(label->rect(), Rect2(0, 0, 240, 86));
    EXPECT_EQ(slider->rect(), Rect2(258, 0, 900 - 496, 86));
    EXPECT_EQ(box->rect(), Rect2(900 - 220, 0, 220, 86));

    VBoxContainer column;
    column.set_separation(10);
    auto* a = block(&column, {0, 100}, SizeFlags::FILL);
    auto* b = block(&column, {0, 50}, SizeFlags::SHRINK_CENTER);
    // This replaces the minimum that block() set. With a width of 200 in a 600 wide column,
    // SHRINK_CENTER leaves (600 - 200) / 2 = 200 on the left.
    b->set_custom_minimum_size({200, 50});
    a->size_flags_vertical = SizeFlags::FILL | SizeFlags::EXPAND;
    a->stretch_ratio = 3;
    auto* c = block(&column, {0, 0});
    c->size_flags_vertical = SizeFlags::FILL | SizeFlags::EXPAND;
    column.set_size({600, 500});
    column.sort_now();
    // 500 - 50 - 20 = 430 to share 3 : 1.
    EXPECT_DOUBLE_EQ(a->size().y, 430 * 0.75);
    EXPECT_DOUBLE_EQ(c->size().y, 430 * 0.25);
    EXPECT_EQ(b->rect(), Rect2(200, 430 * 0.75 + 10, 200, 50));
}

TEST(Containers, MarginPanelCentreAndGrid) {
    MarginContainer margin;
    margin.set_margins({24, 22, 24, 22});
    auto* inner = block(&margin, {100, 40});
    EXPECT_EQ(margin.combined_minimum_size(), Vec2d(148, 84));
    margin.set_size({400, 200});
    margin.sort_now();
    // The child gets what the margins leave: 400 - 48 = 352 wide and 200 - 44 = 156 high.
    EXPECT_EQ(inner->rect(), Rect2(24, 22, 352, 156));

    StyleBox style;
    style.content_margins = {28, 26, 28, 26};
    PanelContainer panel(style);
    auto* content = block(&panel, {300, 218});
    EXPECT_EQ(panel.combined_minimum_size(), Vec2d(356, 270));
    panel.set_size({952, 270});
    panel.sort_now();
    // The style's content margins act like the margins above: 952 - 56 = 896 and 270 - 52 = 218.
    EXPECT_EQ(content->rect(), Rect2(28, 26, 896, 218));

    CenterContainer centre;
    auto* middle = block(&centre, {180, 120});
    centre.set_size({310, 220});
    centre.sort_now();
    // The child keeps its minimum size and the spare room is halved: (310 - 180) / 2 = 65 and (220
    // - 120) / 2 = 50.
    EXPECT_EQ(middle->rect(), Rect2(65, 50, 180, 120));

    GridContainer grid(6);
    grid.set_separation(16, 12);
    std::vector<Control*> cards;
    for (int i = 0; i < 12; ++i) {
        cards.push_back(block(&grid, {430, 84}));
    }
    EXPECT_EQ(grid.combined_minimum_size(), Vec2d(6 * 430 + 5 * 16, 2 * 84 + 12));
    grid.set_size(grid.combined_minimum_size());
    grid.sort_now();
    // Cells fill row by row, so index 7 of 6 columns is row 1, column 1: x = 430 + 16 and y = 84 +
    // 12.
    EXPECT_EQ(cards[7]->rect(), Rect2(446, 96, 430, 84));
}

TEST(Containers, ChildMinimumChangeRelaysOut) {
    ControlsScene scene;
    auto* column = scene.add<VBoxContainer>("Column");
    column->set_separation(28);
    // A height of 10 is far less than the labels need, so the last check passes only if the column
    // grows to fit them.
    column->set_rect({0, 0, 870, 10});
    auto* title = column->make_child<Label>("战斗暂停");
    title->set_font_size(64);
    auto* subtitle = column->make_child<Label>("");
    subtitle->set_font_size(30);
    subtitle->set_autowrap(true);
    scene.frame();
    // The subtitle's top depends on the title and the gap above it, so longer text must push its
    // bottom down and leave this value alone.
    const double before = subtitle->position().y;
    subtitle->set_text(
        "局势已冻结。准备好后继续交手。局势已冻结。准备好后继续交手。局势已冻结。准备好后继续交手。");
    scene.frame();
    EXPECT_DOUBLE_EQ(subtitle->position().y, before);
    EXPECT_DOUBLE_EQ(subtitle->size().x, 870);
    EXPECT_GT(subtitle->line_count(), 1u);
    EXPECT_GE(column->size().y, title->size().y + 28 + subtitle->size().y);
}

// One alignment pair and where it puts the text. The free room is 400 - 120 = 280 across, so
// centring gives x = 140 and right alignment gives 280.
struct PlaceCase {
    HorizontalAlignment h;
    VerticalAlignment v;
    Vec2d expected;  // text origin of a 120 x line-height text in a 400 x 200 label
};

TEST(LabelControl, TextIsPlacedByAlignmentInTheRectangle) {
    const auto font = FontCatalog::ui_font(500);
    const double lh = font->line_height(40);
    for (const auto& c :
         {PlaceCase{HorizontalAlignment::LEFT, VerticalAlignment::TOP, {0, 0}},
          PlaceCase{HorizontalAlignment::CENTER, VerticalAlignment::CENTER, {140, (200 - lh) / 2}},
          PlaceCase{HorizontalAlignment::RIGHT, VerticalAlignment::BOTTOM, {280, 200 - lh}}}) {
        Label label("一二三");  // three ems of 40: 120 wide
        label.set_font(font);
        label.set_font_size(40);
        label.set_size({400, 200});
        label.set_alignment(c.h, c.v);
        const Vec2d origin = label.text_origin();
        // Adding the first glyph's pen to the origin checks where the text really starts, whether
        // the horizontal shift is held in the origin or in the glyph positions.
        EXPECT_DOUBLE_EQ(origin.x + label.layout().glyphs().front().pen.x, c.expected.x);
        EXPECT_DOUBLE_EQ(origin.y, c.expected.y);
    }
}

// Indices and ids are kept apart: the signal reports the index 1, while selected_id() gives the 20
// passed to add_item().
TEST(OptionButtonControl, OpensAListAndPicksAnItem) {
    ControlsScene scene;
    auto* choice = scene.add<OptionButton>("MusicTrackChoice");
    choice->add_item("潮镜", 10);
    choice->add_item("雾途", 20);
    choice->set_rect({100, 100, 400, 90});
    // Nothing was chosen explicitly, yet the first item is already selected once items exist.
    EXPECT_EQ(choice->selected(), 0);
    std::vector<int> picked;
    choice->item_selected.connect([&](int i) { picked.push_back(i); });
    scene.tap({200, 140});
    ASSERT_TRUE(choice->is_open());
    auto* second = choice->popup()->find_descendant_as<Button>("Option_1");
    // A fatal check, since the next line dereferences the pointer.
    ASSERT_NE(second, nullptr);
    second->click();
    EXPECT_FALSE(choice->is_open());
    EXPECT_EQ(picked, (std::vector<int>{1}));
    EXPECT_EQ(choice->selected_id(), 20);
    // A press outside the open list closes it without choosing.
    scene.tap({200, 140});
    ASSERT_TRUE(choice->is_open());
    scene.tap({1000, 2000});
    scene.frame();
    EXPECT_FALSE(choice->is_open());
    EXPECT_EQ(picked.size(), 1u);
}

}  // namespace

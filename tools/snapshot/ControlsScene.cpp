// The "controls" scene: one of every standard control on the design canvas,
// with Chinese text, for checking text and controls by eye.
#include <vector>

#include "ShippedArt.h"
#include "SnapshotRegistry.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontCatalog.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/OptionButton.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpinBox.h"
#include "engine/ui/TextureRect.h"
#include "engine/ui/VBoxContainer.h"

namespace {

// Adds a label to the parent and places it in the parent's own coordinates. The label is handed
// back so that the caller can change what the arguments don't cover, such as alignment, outline or
// background.
Label* label(Control* parent, const std::string& text, Rect2 rect, double size, const char* color,
             bool wrap = false) {
    auto* l = parent->make_child<Label>(text);
    l->set_autowrap(wrap);  // before the size, so the width asked for is the width kept
    l->set_font_size(size);
    l->set_font_color(Color::hex(color));
    // Text of size 36 and up gets the heavier weight: the 40 heading is set in 750, the 25 line in
    // 500. A caller who wants another weight sets the font again afterwards.
    l->set_font(FontCatalog::ui_font(size >= 36 ? 750 : 500));
    l->set_rect(rect);
    return l;
}

// Shared look of the panels, cards, buttons and label backgrounds. The shadow takes the border's
// colour at 0.34 opacity, and its size stays 0 unless asked for. The content margins are fixed
// here, so they also count towards the space a button or card needs around its text.
StyleBox panel_style(const char* fill, const char* border, double radius, double width, double shadow = 0.0) {
    StyleBox s(Color::hex(fill), Color::hex(border), width, radius);
    s.shadow = Color::hex(border, 0.34);
    s.shadow_size = shadow;
    s.set_content_margins(24, 18);
    return s;
}

// Builds a button with a style for each state. The accent colours the border in the normal, hover
// and pressed states, while the disabled one has its own grey and a thinner border, so a locked
// button looks the same whatever its accent.
Button* button(Control* parent, const std::string& text, const char* accent) {
    auto* b = parent->make_child<Button>(text);
    b->set_style(ButtonState::NORMAL, panel_style("111e33", accent, 22, 2));
    b->set_style(ButtonState::HOVER, panel_style("243043", accent, 22, 2));
    b->set_style(ButtonState::PRESSED, panel_style("080f20", accent, 22, 2));
    b->set_style(ButtonState::DISABLED, panel_style("080f20", "263247", 22, 1));
    // Starts from the empty style and adds just a border. Its radius matches the 22 of the other
    // states, so the focus line follows the button's corners.
    StyleBox focus = StyleBox::empty();
    focus.border = Color::hex("ffd27b");
    focus.border_width = 3;
    focus.corner_radius = 22;
    b->set_style(ButtonState::FOCUS, focus);
    b->set_font_color(ButtonState::NORMAL, Color::hex(accent));
    b->set_font_color(ButtonState::HOVER, Color::white());
    b->set_font_color(ButtonState::DISABLED, Color::hex("66768e"));
    // No minimum width, so a row or grid is free to share out its space. The height of 84 is what
    // the button row and the level grid below are sized for.
    b->set_custom_minimum_size({0, 84});
    return b;
}

// Builds the whole board and hands back the plan for the snapshot. Positions are written in design
// units, 1080 by 2340, and children are placed relative to their parent.
SnapshotPlan build_controls(SceneTree& tree) {
    auto board = std::make_unique<ColorRect>(Color::hex("0b1429"), "ControlsBoard");
    board->set_size({1080, 2340});
    const CanvasFit fit = tree.canvas_fit();
    // Scaling the board as a whole fits it to the output without touching any position inside. At
    // a scale of 0.5 it covers 540 by 1170, and the offset then moves it to where the canvas
    // starts.
    board->set_scale({fit.scale, fit.scale});
    board->set_position(fit.offset);
    // The board has been moved into the tree, so it is reached through the tree from now on. It
    // goes in before its children are made, which means they join a live scene and can do things
    // such as take the focus.
    Control* b = tree.set_main_scene(std::move(board)) ? static_cast<Control*>(tree.main_scene()) : nullptr;
    Renderer* renderer = tree.renderer();

    // Labels: the brush display face, the three UI weights, outline, shadow, wrap and alignment.
    auto* title = b->make_child<Label>("试炼模式 · 控件一览");
    // The transform leans the brush face: its second axis is tilted sideways by 0.08, so a stroke
    // 100 units high shifts by 8.
    title->set_font(FontCatalog::brush_font()->with_embolden(0.6)->with_transform({{1, 0}, {-0.08, 1}, {}}));
    title->set_font_size(80);
    title->set_outline_size(7);
    title->set_outline_color(Color::hex("080e29"));
    title->set_shadow(Color::hex("6550bc"), {2, 4});
    title->set_rect({40, 30, 1000, 120});
    label(b, "TESSARIL · MUSIC  正文 500：局势已冻结。准备好后继续交手。", {40, 150, 1000, 40}, 25, "8acbff");
    label(b, "标题 750：战斗暂停 VS 决战用时 12.5 秒", {40, 195, 1000, 56}, 40, "edf5ff");
    auto* bold = label(b, "粗体 900：黑闪！咒力 100%", {40, 255, 1000, 56}, 40, "ffd27b");
    // Replaces the 750 that label() picked for size 40, to show the third weight.
    bold->set_font(FontCatalog::ui_font(900));
    auto* wrap =
        label(b,
              "自动换行：生命和伤害按相同倍率调整双方，保留角色基础差异与试炼规则。Latin words wrap at "
              "spaces, 中文可在任意两字之间断开，句号不会出现在行首。",
              {40, 320, 620, 200}, 28, "9bdcff", true);
    wrap->set_line_spacing(6);
    wrap->set_background(panel_style("101a2d", "405779", 12, 1));
    // The line break in the text makes the two lines here, as wrapping is off for this label.
    auto* centred = label(b, "居中对齐\n第二行  ·  描边 6", {690, 320, 350, 200}, 34, "ffdda9");
    centred->set_alignment(HorizontalAlignment::CENTER, VerticalAlignment::CENTER);
    centred->set_outline_size(6);
    centred->set_outline_color(Color::hex("160807"));
    centred->set_background(panel_style("1a1020", "ffc980", 16, 2));
    auto* right = label(b, "右对齐 · 底部", {690, 530, 350, 60}, 26, "c8c3b3");
    right->set_alignment(HorizontalAlignment::RIGHT, VerticalAlignment::BOTTOM);

    // Buttons: normal, toggled, disabled, focused; an exclusive group.
    auto* row = b->make_child<HBoxContainer>("Buttons");
    // Four expanding buttons share what is left of the row after three gaps: 1000 - 3 x 16 = 952
    // units.
    row->set_separation(16);
    row->set_rect({40, 610, 1000, 84});
    button(row, "开始决战", "84d8ff")->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
    auto* toggled = button(row, "✓  已选", "b5a6ff");
    toggled->set_toggle_mode(true);
    // Toggle mode is turned on first, then the button is put in its pressed state without
    // announcing a press.
    toggled->set_pressed_no_signal(true);
    toggled->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
    auto* off = button(row, "已锁定", "84d8ff");
    off->set_disabled(true);
    off->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
    auto* focused = button(row, "返回选择", "62f1ca");
    focused->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
    focused->grab_focus();
    auto group = std::make_shared<ButtonGroup>();
    auto* grid = b->make_child<GridContainer>(3, "LevelGrid");
    // Six buttons in three columns make two rows, and 84 + 12 + 84 gives exactly the grid's height
    // of 180.
    grid->set_separation(16, 12);
    grid->set_rect({40, 710, 1000, 180});
    for (const char* name : {"普通", "困难", "最强", "自定义", "试炼", "记录"}) {
        auto* g = button(grid, name, "97ceff");
        g->set_button_group(group);
        g->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
    }
    // Index 1 is the second button of the group. It is picked after the loop, once the group has
    // been filled, and without a press being announced.
    group->buttons()[1]->set_pressed_no_signal(true);

    // Panels, margins, centring and colour rectangles.
    auto* panel = b->make_child<Panel>(panel_style("101a2d", "829ed1", 32, 2, 12), "Panel");
    panel->set_rect({40, 920, 300, 220});
    // A plain panel doesn't arrange its children, so this label carries its own position. The card
    // beside it leaves placement to its containers.
    label(panel, "面板 Panel", {24, 18, 250, 40}, 28, "edf5ff");
    auto* pc = b->make_child<PanelContainer>(panel_style("202337", "77694a", 18, 2), "Card");
    pc->set_rect({370, 920, 330, 220});
    auto* margin = pc->make_child<MarginContainer>("Margin");
    // These margins add to those of the card's style, so the column starts 24 + 4 = 28 in from the
    // side and 18 + 4 = 22 from the top.
    margin->set_margins({4, 4, 4, 4});
    auto* col = margin->make_child<VBoxContainer>("Column");
    col->set_separation(12);
    auto* achieved = col->make_child<Label>("◆  无下限");
    achieved->set_font_size(36);
    achieved->set_font_color(Color::hex("ead69e"));
    auto* detail = col->make_child<Label>("完成 3 次    ·    最快 12.5 秒");
    detail->set_font_size(24);
    detail->set_font_color(Color::hex("c8c3b3"));
    auto* centre = b->make_child<CenterContainer>("Centre");
    centre->set_rect({730, 920, 310, 220});
    auto* swatch = centre->make_child<ColorRect>(Color::hex("ff859a", 0.8), "Swatch");
    // The container centres a child by its minimum size, and a colour rectangle has no content to
    // give it one. Here 180 by 120 within 310 by 220 leaves 65 at each side and 50 above and
    // below.
    swatch->set_custom_minimum_size({180, 120});
    label(swatch, "居中", {0, 35, 180, 50}, 30, "080f20")
        ->set_horizontal_alignment(HorizontalAlignment::CENTER);

    // Texture rectangles: stretch, keep aspect, cover, centred, region and tint.
    const TexturePtr art = ShippedArt::load(renderer, "assets/duel/veyl_card");
    // Pairs each stretch mode with its caption. The loop below counts to 4 by hand, so a new row
    // here needs that bound raised and room found for another frame.
    const struct {
        TextureStretch stretch;
        const char* name;
    } modes[] = {{TextureStretch::STRETCH, "拉伸"},
                 {TextureStretch::KEEP_ASPECT, "保持比例"},
                 {TextureStretch::COVER, "裁剪填满"},
                 {TextureStretch::CENTERED, "居中原尺寸"}};
    for (int i = 0; i < 4; ++i) {
        auto* frame = b->make_child<ColorRect>(Color::hex("050918"));
        // Frames start every 250 units and are 230 wide, which leaves gaps of 20. The fourth runs
        // from 790 to 1020, still inside the board.
        frame->set_rect({40.0 + 250.0 * i, 1170, 230, 160});
        frame->set_clip_contents(true);  // the picture at its own size is larger than the frame
        auto* t = frame->make_child<TextureRect>(art);
        t->set_stretch(modes[i].stretch);
        t->set_rect({0, 0, 230, 160});
        label(b, modes[i].name, {40.0 + 250.0 * i, 1335, 230, 36}, 24, "a8bad7");
    }
    auto* region = b->make_child<TextureRect>(art, "Region");
    region->set_region(Rect2{160, 120, 180, 180});  // the blue swirl
    region->set_tint(Color(0.65f, 0.72f, 1.0f, 0.65f));
    // The 180 by 180 cut-out is square and so is this rectangle, so it shrinks to 120 without
    // being distorted.
    region->set_rect({40, 1380, 120, 120});
    label(b, "区域 + 着色", {170, 1420, 300, 40}, 26, "a8bad7");

    // Slider with a grabber rendered at run time, number box with a suffix, progress bar, drop-down.
    const Color accent = Color::hex("66c4ff");
    auto* tuning = b->make_child<HBoxContainer>("TuningRow");
    tuning->set_separation(18);
    tuning->set_rect({40, 1520, 1000, 86});
    auto* caption = tuning->make_child<Label>("双方生命倍率");
    caption->set_custom_minimum_size({240, 0});
    caption->size_flags_vertical = SizeFlags::SHRINK_CENTER;
    auto* slider = tuning->make_child<Slider>("Slider");
    // Range and step are set before the value, so that 350 is judged against 10 to 1000 and not
    // against whatever limits the slider starts with.
    slider->set_range(10, 1000);
    slider->set_step(10);
    slider->set_value(350);
    slider->size_flags_horizontal = SizeFlags::FILL | SizeFlags::EXPAND;
    slider->set_fill_style(StyleBox(accent, Color::transparent(), 0, 5));
    // The discs are listed from the largest to the smallest, since a later one covers the middle
    // of those before it: a faint halo, the accent colour, then a white centre. The widest, of
    // radius 18, spans 36 and fits the image of 38.
    slider->set_grabber(
        Slider::disc_grabber(renderer, 38, {{18, accent.faded(0.15)}, {12, accent}, {7, Color::white()}}));
    auto* spin = tuning->make_child<SpinBox>("Custom_health");
    spin->set_range(10, 1000);
    spin->set_step(10);
    // Must come before the value: 5000 lies far above the range's end of 1000 and is there to show
    // a number box holding more than its range.
    spin->set_allow_greater(true);
    spin->set_suffix("%");
    spin->set_value(5000);
    spin->set_font_size(36);
    TextStyle spin_text;
    spin_text.color = Color::hex("ff4b60");
    spin->set_text_style(spin_text);
    spin->set_custom_minimum_size({220, 86});
    auto* secs = b->make_child<SpinBox>("Custom_reaction");
    secs->set_range(0.01, 0.6);
    secs->set_step(0.01);
    secs->set_value(0.25);
    secs->set_suffix(" 秒");
    secs->set_rect({40, 1620, 260, 86});
    auto* bar = b->make_child<ProgressBar>("AchievementProgress");
    bar->set_range(0, 12);
    // A part-filled bar, 7 of 12 or about 58 percent, so that both the filled and the empty part
    // can be seen.
    bar->set_value(7);
    bar->set_rect({330, 1640, 400, 40});
    auto* choice = b->make_child<OptionButton>("TrackChoice");
    for (const char* track : {"潮镜 · 决战曲", "雾途", "泰萨瑞 · 首页主题曲"}) {
        choice->add_item(track);
    }
    choice->set_rect({760, 1620, 280, 86});

    // A scroll container, scrolled part-way, with its bar.
    auto* scroll = b->make_child<ScrollContainer>("AchievementScroll");
    scroll->set_horizontal_mode(ScrollMode::DISABLED);
    scroll->set_dead_zone(14);
    scroll->set_rect({40, 1740, 1000, 420});
    auto* list = scroll->make_child<VBoxContainer>("List");
    list->set_separation(20);
    // Eight cards of at least 110 with seven gaps of 20 come to 1020 or more, well over the 420 of
    // the view, so there is something to scroll. Odd and even cards differ in colours and text, to
    // show open and achieved entries in turn.
    for (int i = 0; i < 8; ++i) {
        auto* card = list->make_child<PanelContainer>(
            panel_style(i % 2 ? "111b2e" : "202337", i % 2 ? "29394f" : "77694a", 18, 2));
        card->set_custom_minimum_size({0, 110});
        auto* line =
            card->make_child<Label>((i % 2 ? "◇  " : "◆  ") + std::string("试炼 ") + std::to_string(i + 1) +
                                    (i % 2 ? "  尚未达成" : "  完成 2 次 · 最快 31.4 秒"));
        line->set_font_size(32);
        line->set_font_color(Color::hex(i % 2 ? "8c9db9" : "ead69e"));
    }
    // Lays the list out at once. The scroll position depends on how tall the content is, and
    // without this step that height would not be known yet when the position is set.
    scroll->sort_now();
    // A card and its gap take 130, so at 150 the first card is out of sight and the second is cut
    // by 20, which shows the clipping at the top edge.
    scroll->set_v_scroll(150);
    label(b, "免费同人游戏｜控件快照", {40, 2200, 1000, 60}, 36, "82e5ff")
        ->set_horizontal_alignment(HorizontalAlignment::CENTER);
    return {2, 1.0 / 60.0};
}

// Initialising this constant is what registers the scene at program start. Its value isn't read
// here, but removing it would take "controls" out of the registry.
const bool registered = SnapshotRegistry::add("controls", &build_controls);

}  // namespace

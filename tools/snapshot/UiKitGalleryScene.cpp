// The "ui_kit" scene: the menu kit as the screens use it: a hero card with
// covering art, edge shade, octagonal frame and display title; labels at each
// face; factory buttons at rest, hovered, pressed, disabled and focused;
// action buttons; skinned buttons; framed portraits; a tuning group whose
// rows tint and burn by strength; and the credit lines at the foot.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShippedArt.h"
#include "SnapshotRegistry.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/VBoxContainer.h"
#include "menu/AuthorCredit.h"
#include "menu/CursedButtonSkin.h"
#include "menu/DisplayKit.h"
#include "menu/ExtractionUi.h"
#include "menu/MenuStyle.h"
#include "menu/TuningValue.h"

namespace {

using Kit = DisplayKit;
const Color CAPTION = Color::hex("8491b1");
const Color BLUE = Color::hex("80caff");
const Color RED = Color::hex("ff829d");

// The fill under a framed card, cut at the corners like the frame itself.
class OctagonPlate : public Control {
  public:
    // The plate ignores the mouse because it is only a backdrop, so it must not catch pointers
    // meant for controls sharing its area.
    OctagonPlate(const Rect2& rect, const Color& color) : _color(color) {
        set_rect(rect);
        set_mouse_filter(MouseFilter::IGNORE);
    }

  protected:
    void draw(Canvas& c) override {
        // The corners are worked out in local coordinates from the current size on each draw, so
        // the plate follows a resize. FRAME_CUT is the length removed along both edges at a
        // corner; width and height must each be at least twice that, or neighbouring points cross
        // over.
        const double w = size().x, h = size().y, k = Kit::FRAME_CUT;
        const std::vector<Vec2d> points = {{k, 0},     {w - k, 0}, {w, k},     {w, h - k},
                                           {w - k, h}, {k, h},     {0, h - k}, {0, k}};
        c.draw_polygon(points, _color);
    }

  private:
    Color _color;
};

// Callers choose only the height on the board. The left edge at 40 and the width of 1000 leave an
// equal margin of 40 on the right of the 1080 wide board.
Label* caption(Control* parent, const std::string& text, double y) {
    return Kit::copy(parent, text, {40, y, 1000, 34}, 24, CAPTION);
}

// The parent keeps the button; the returned pointer is borrowed and is good only while the button
// stays in the tree.
Button* factory_button(Control* parent, const std::string& text, const Rect2& rect) {
    Button* b = parent->add(ExtractionUi::button(text));
    b->set_rect(rect);
    return b;
}

// Layers go in from back to front: art, shade, frame, then text. Keep that order when adding to
// the card, so the shade stays under the title.
void hero(Control* board, Renderer* renderer) {
    const Rect2 card{40, 40, 1000, 470};
    Kit::art(board, ShippedArt::load(renderer, "assets/duel/v2/ruins_arena"), card);
    Kit::shade(board, card);
    Kit::frame(board, card, Color::hex("8cb7ff"));
    Kit::copy(board, "废墟擂台", {90, 100, 700, 150}, 92, Color::white());
    Kit::copy(board, "挑选两名角色，即刻开战", {92, 262, 640, 56}, 36, Color::hex("d1ddff"));
    Kit::copy(board, "十六名角色各有招式与领域。双方生命、伤害与咒力均可调整，也能先找木桩练手。",
              {92, 330, 600, 110}, 28, Color::hex("a8bad7"));
}

void faces(Control* board) {
    caption(board, "字体  ·  正文 500 / 标题 750 / 书法展示", 540);
    Kit::copy(board, "正文：局势已冻结，准备好后继续交手。", {40, 582, 1000, 44}, 28, ExtractionUi::TEXT);
    Kit::copy(board, "标题：战斗暂停  ·  决战用时 01:24", {40, 632, 1000, 60}, 40, Color::hex("ffd27b"));
    Kit::copy(board, "领域展开", {40, 694, 1000, 100}, 72, Color::hex("c5d4ff"));
}

// The points are in board coordinates, not window pixels, and build_gallery converts them before
// pushing input. The focus pointer is borrowed from the board.
struct Presses {
    Vec2d hover;
    Vec2d press;
    Vec2d hold_skin;
    Button* focus = nullptr;
};

Presses buttons(Control* board) {
    Presses at;
    caption(board, "按钮  ·  常态 / 悬停 / 按下 / 禁用 / 键盘焦点", 806);
    const char* names[] = {"常态", "悬停", "按下", "禁用", "焦点"};
    // Five buttons and four gaps of 16 fill 1000 units: (1000 - 64) / 5 = 187.2. Button i starts
    // at 40 + i * 203.2, so the last runs from 852.8 to 1040. The skinned row below reuses the
    // same width.
    const double w = (1000.0 - 4 * 16.0) / 5.0;
    std::vector<Button*> row;
    for (int i = 0; i < 5; ++i) {
        row.push_back(factory_button(board, names[i], {40 + i * (w + 16), 846, w, 84}));
    }
    // These indexes follow the order of the names array, so reordering the labels means changing
    // them too.
    row[3]->set_disabled(true);
    at.hover = row[1]->rect().center();
    at.press = row[2]->rect().center();
    at.focus = row[4];

    Kit::action(board, "开始对战  →", {40, 954, 492, 96}, true);
    Kit::action(board, "返回选择", {548, 954, 492, 96});

    // The flags are positional: main, active and quiet go to the skin, while disabled is set on
    // the button itself.
    const struct {
        const char* text;
        const char* accent;
        bool main, active, quiet, disabled;
    } skins[] = {{"进入试炼", "83cbff", true, false, false, false},
                 {"决战模式", "ffd27b", false, true, false, false},
                 {"按住", "c4a6ff", false, false, false, false},
                 {"安静", "83cbff", false, false, true, false},
                 {"未解锁", "83cbff", false, false, false, true}};
    for (int i = 0; i < 5; ++i) {
        auto* b = board->make_child<Button>(skins[i].text);
        b->set_font(MenuStyle::get_ui_font_bold());
        b->set_font_size(30);
        b->set_rect({40 + i * (w + 16), 1076, w, 110});
        b->set_disabled(skins[i].disabled);
        CursedButtonSkin::apply(b, Color::hex(skins[i].accent), skins[i].main, skins[i].active,
                                skins[i].quiet);
        // The third skin has every flag off, so its held look has to come from the touch that
        // build_gallery sends to this point.
        if (i == 2) {
            at.hold_skin = b->rect().center();
        }
    }
    return at;
}

void portraits(Control* board, Renderer* renderer) {
    caption(board, "角色头像  ·  已选 / 未选 / 缺图", 1208);
    const Rect2 card{40, 1248, 1000, 250};
    board->make_child<OctagonPlate>(card, Color::hex("0a1227"));
    Kit::frame(board, card, BLUE);
    Kit::portrait(board, ShippedArt::load(renderer, "assets/duel/veyl"), {80, 1278, 190, 190}, BLUE, true);
    Kit::portrait(board, ShippedArt::load(renderer, "assets/duel/morrak"), {300, 1278, 190, 190}, RED, false);
    // The null picture is deliberate: it shows how a portrait looks when its art is missing.
    Kit::portrait(board, nullptr, {520, 1278, 190, 190}, Color::hex("8491b1"), false);
    Kit::copy(board, "维尔", {745, 1294, 270, 60}, 44, BLUE);
    Kit::copy(board, "蓝方  ·  已选择", {745, 1360, 270, 40}, 28, Color::hex("d1ddff"));
    Kit::copy(board, "对手：莫拉克", {745, 1408, 270, 40}, 28, RED);
}

// Range and step are set before the value, so the value meets the final limits rather than the
// slider's defaults.
std::unique_ptr<Slider> slider(double low, double high, double step, double value) {
    auto s = std::make_unique<Slider>();
    s->set_range(low, high);
    s->set_step(step);
    s->set_value(value);
    return s;
}

// The pointers added to flare_later are borrowed; the sliders themselves are handed to the tuning
// rows, so use them only while the board lives.
void tuning(Control* board, std::vector<Slider*>& flare_later) {
    caption(board, "调校  ·  数值越强，颜色越热", 1524);
    auto* holder = board->make_child<VBoxContainer>("TuningHolder");
    holder->set_rect({40, 1564, 1000, 0});
    BoxContainer* column = TuningValue::group(holder, "双方倍率", BLUE, [] {});
    const struct {
        const char* name;
        double low, high, step, value;
        const char* suffix;
        const char* mapping;
    } rows[] = {{"生命", 10, 1000, 10, 100, "%", TuningValue::PERCENT},
                {"伤害", 10, 1000, 10, 450, "%", TuningValue::PERCENT},
                {"咒力", 10, 1000, 10, 900, "%", TuningValue::PERCENT},
                {"反应时间", 0.05, 1.0, 0.01, 0.25, " 秒", TuningValue::REVERSE}};
    for (const auto& r : rows) {
        auto s = slider(r.low, r.high, r.step, r.value);
        auto box = TuningValue::number(s.get(), 1.0, r.suffix);
        // Wrapping the name in std::string compares the text; comparing two char pointers would
        // compare addresses. The pointer must also be taken here, before the slider is moved into
        // its row.
        if (std::string(r.name) == "咒力") {
            flare_later.push_back(s.get());
        }
        TuningValue::row(column, ExtractionUi::label(r.name, 30), std::move(s), std::move(box), BLUE,
                         r.mapping);
    }
}

SnapshotPlan build_gallery(SceneTree& tree) {
    auto board_owner = std::make_unique<ColorRect>(Color::hex("070d1c"), "UiKitGallery");
    board_owner->set_size({1080, 2340});
    board_owner->set_mouse_filter(MouseFilter::IGNORE);
    const CanvasFit fit = tree.canvas_fit();
    // Everything is laid out on a 1080 by 2340 board, and this scale and offset alone adapt it to
    // the window.
    board_owner->set_scale({fit.scale, fit.scale});
    board_owner->set_position(fit.offset);
    auto* board = static_cast<Control*>(tree.set_main_scene(std::move(board_owner)));
    Renderer* renderer = tree.renderer();

    hero(board, renderer);
    faces(board);
    const Presses at = buttons(board);
    portraits(board, renderer);
    std::vector<Slider*> flare_later;
    tuning(board, flare_later);
    AuthorCredit::add_to(board, {70, 2160, 940, 50});

    // Pointers in window pixels: hover one button, hold another and a skinned one.
    const auto window = [&](Vec2d canvas_point) { return fit.offset + canvas_point * fit.scale; };
    InputEvent hover;
    hover.type = InputType::MOUSE_MOTION;
    hover.position = window(at.hover);
    tree.push_input(hover);
    // Separate touch indexes let both buttons be held at once. No release is ever sent, so they
    // are still down when the picture is taken.
    for (const auto& [index, point] : {std::pair{0, at.press}, std::pair{1, at.hold_skin}}) {
        InputEvent down;
        down.type = InputType::TOUCH;
        down.index = index;
        down.pressed = true;
        down.position = window(point);
        tree.push_input(down);
    }
    at.focus->grab_focus();
    // A change after the first look makes the strong row flare.
    tree.process_frame(1.0 / 60.0);
    // The new value has to differ from the row's starting 900 to count as a change; 1000 is the
    // top of its range.
    for (Slider* s : flare_later) {
        s->set_value(1000);
    }
    // Thirty frames of 1/60 second run half a second after the change, and the picture shows the
    // state at that moment. A different count catches the flare at another stage.
    return {30, 1.0 / 60.0};
}

// Initialising this constant registers the scene before main looks its name up; nothing else
// refers to build_gallery.
const bool registered = SnapshotRegistry::add("ui_kit", &build_gallery);

}  // namespace

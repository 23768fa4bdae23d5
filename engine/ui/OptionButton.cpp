/*
 * A button that shows the selected item and, when pressed, builds a list of item buttons on a
 * layer over the topmost control. The list is built anew at each opening from the items as they
 * are then. A press on an item goes through _pick(), which closes the list, selects and emits
 * item_selected; a press on the layer only closes it. The popup reference tells whether a list is
 * open, and the selected index is either -1 or a valid item.
 */
#include "engine/ui/OptionButton.h"

#include <algorithm>

#include "engine/input/InputEvent.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"

namespace {

constexpr const char* ARROW = "  ▼";

// A full-screen layer that closes the list when pressed outside it.
class OptionLayer : public ColorRect {
  public:
    explicit OptionLayer(std::function<void()> on_outside)
        : ColorRect(Color{0.0f, 0.0f, 0.0f, 0.35f}, "OptionList"), _on_outside(std::move(on_outside)) {}

  protected:
    void gui_input(InputEvent& event) override {
        // A mouse press synthesised from a touch is skipped, so one tap does not count twice.
        const bool press = (event.type == InputType::TOUCH ||
                            (event.type == InputType::MOUSE_BUTTON && !event.from_touch)) &&
                           event.pressed;
        if (press && _on_outside) {
            event.set_handled();
            // Calls a local copy, so the function stays alive even if the call destroys this
            // layer.
            auto fn = _on_outside;
            fn();
        }
    }

  private:
    std::function<void()> _on_outside;
};

}  // namespace

OptionButton::OptionButton(std::string name) : Button("", std::move(name)) {
    set_text_alignment(HorizontalAlignment::LEFT);
    pressed.connect([this] { open_list(); });
}

void OptionButton::add_item(std::string text, std::optional<int> id) {
    // Without an id the item takes its own index: the third item added gets 2.
    _items.push_back({std::move(text), id.value_or(static_cast<int>(_items.size())), false});
    // The first item becomes the selection without item_selected being emitted.
    if (_selected < 0) {
        _selected = 0;
    }
    _show_selected();
}

void OptionButton::clear_items() {
    // The list's buttons hold indexes into the items, so it closes before they go.
    close_list();
    _items.clear();
    _selected = -1;
    _show_selected();
}

const std::string& OptionButton::item_text(size_t index) const {
    static const std::string NONE;
    return index < _items.size() ? _items[index].text : NONE;
}

int OptionButton::item_id(size_t index) const {
    return index < _items.size() ? _items[index].id : -1;
}

void OptionButton::set_item_disabled(size_t index, bool disabled) {
    if (index < _items.size()) {
        _items[index].disabled = disabled;
    }
}

std::optional<int> OptionButton::selected_id() const {
    if (_selected < 0 || static_cast<size_t>(_selected) >= _items.size()) {
        return std::nullopt;
    }
    return _items[_selected].id;
}

// An index out of range clears the selection. No signal is emitted here; only _pick() does that.
void OptionButton::select(int index) {
    _selected = (index >= 0 && static_cast<size_t>(index) < _items.size()) ? index : -1;
    _show_selected();
}

void OptionButton::_show_selected() {
    set_text((_selected >= 0 ? _items[_selected].text : std::string()) + ARROW);
}

void OptionButton::_pick(int index) {
    // Closes first, so the list goes even for a refused item, and a handler of item_selected can
    // open a new one.
    close_list();
    // Looks at the current flag, since an item may have been disabled after the list was built.
    if (index < 0 || static_cast<size_t>(index) >= _items.size() || _items[index].disabled) {
        return;
    }
    select(index);
    item_selected.emit(index);
}

void OptionButton::open_list() {
    if (_popup || _items.empty()) {
        return;
    }
    // The list goes on the topmost control, above everything else on screen.
    Control* top = this;
    while (Control* up = top->parent_control()) {
        top = up;
    }
    // With no parent control there is nothing to hold the list, so it does not open.
    if (top == this) {
        return;
    }
    // The list may outlive this button (freed while open): its callbacks check first.
    const NodeRef<OptionButton> self(this);
    auto layer = std::make_unique<OptionLayer>([self] {
        if (OptionButton* me = self.get()) {
            me->close_list();
        }
    });
    // The layer covers the topmost control from its origin, so positions in that control also
    // serve for the panel inside the layer.
    layer->set_rect(Rect2({}, top->size()));
    auto* panel = layer->make_child<PanelContainer>("OptionPanel");
    auto* column = panel->make_child<VBoxContainer>("OptionItems");
    column->set_separation(6.0);
    for (size_t i = 0; i < _items.size(); ++i) {
        auto* item = column->make_child<Button>(
            (static_cast<int>(i) == _selected ? "✓ " : "") + _items[i].text, "Option_" + std::to_string(i));
        item->set_font(font());
        item->set_font_size(font_size());
        item->set_disabled(_items[i].disabled);
        item->set_text_alignment(HorizontalAlignment::LEFT);
        // Captures the index by value, as the loop variable is gone by the time the item is
        // pressed.
        item->pressed.connect([self, i] {
            if (OptionButton* me = self.get()) {
                me->_pick(static_cast<int>(i));
            }
        });
    }
    // Under the button when it fits, else above it; as wide as the button at least.
    const Vec2d at = top->window_to_local(local_to_window({0.0, size().y}));
    const Vec2d need = panel->combined_minimum_size();
    const double w = std::max(need.x, size().x);
    double y = at.y;
    // For a top control 720 high and a button from 680 to 710, a list 200 high would end at 910,
    // so it starts at 680 - 200 = 480 instead.
    if (y + need.y > top->size().y) {
        y = std::max(0.0, top->window_to_local(local_to_window({})).y - need.y);
    }
    // Shifts the list left to stay within the right edge; if it is wider than the screen it starts
    // at 0.
    panel->set_rect({std::clamp(at.x, 0.0, std::max(0.0, top->size().x - w)), y, w, need.y});
    // The panel is sorted first because that gives the column the rectangle its own sort divides
    // up.
    panel->sort_now();
    column->sort_now();
    _popup = NodeRef<Control>(top->add(std::move(layer)));
}

void OptionButton::close_list() {
    if (Control* p = _popup.get()) {
        // Freeing is queued because this can run from inside a press on one of the list's own
        // buttons.
        p->queue_free();
    }
    // Cleared at once, so open_list() need not wait for the queued free.
    _popup.reset();
}

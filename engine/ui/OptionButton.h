// A drop-down choice: a button that shows the chosen item and, when pressed,
// opens a list of the items over the screen; picking one selects it (raising
// item_selected), a press outside the list closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/NodeRef.h"
#include "engine/ui/Button.h"

class OptionButton : public Button {
  public:
    explicit OptionButton(std::string name = "");

    void add_item(std::string text, std::optional<int> id = std::nullopt);
    void clear_items();
    size_t item_count() const { return _items.size(); }
    const std::string& item_text(size_t index) const;
    int item_id(size_t index) const;
    void set_item_disabled(size_t index, bool disabled);
    // -1 when nothing is chosen.
    int selected() const { return _selected; }
    std::optional<int> selected_id() const;
    // Chooses without raising item_selected; an index out of range chooses nothing.
    void select(int index);
    bool is_open() const { return static_cast<bool>(_popup); }
    void open_list();
    void close_list();
    // The list's buttons while it is open, for tests and keyboard focus.
    Control* popup() const { return _popup.get(); }

    Signal<int> item_selected;

  private:
    struct Item {
        std::string text;
        int id = 0;
        bool disabled = false;
    };
    void _show_selected();
    void _pick(int index);

    std::vector<Item> _items;
    int _selected = -1;
    NodeRef<Control> _popup;
};

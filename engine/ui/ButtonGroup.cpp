/*
 * Keeps references to toggle buttons that join and leave through _add() and _remove(); when one is
 * pressed, its _set_pressed() has _release_others() release the rest.
 */
#include "engine/ui/ButtonGroup.h"

#include <algorithm>

#include "engine/ui/Button.h"

Button* ButtonGroup::pressed_button() const {
    for (const auto& ref : _members) {
        if (Button* b = ref.get(); b && b->is_pressed()) {
            return b;
        }
    }
    return nullptr;
}

std::vector<Button*> ButtonGroup::buttons() const {
    std::vector<Button*> out;
    for (const auto& ref : _members) {
        if (Button* b = ref.get()) {
            out.push_back(b);
        }
    }
    return out;
}

void ButtonGroup::_add(Button* button) {
    // Dead references are swept out on joining and leaving; a button added twice is listed once.
    std::erase_if(_members, [](const auto& ref) { return !ref; });
    if (std::none_of(_members.begin(), _members.end(),
                     [button](const auto& r) { return r.get() == button; })) {
        _members.emplace_back(button);
    }
}

void ButtonGroup::_remove(Button* button) {
    std::erase_if(_members, [button](const auto& ref) { return !ref || ref.get() == button; });
}

void ButtonGroup::_release_others(Button* keep, bool quiet) {
    for (Button* b : buttons()) {
        if (b != keep && b->is_pressed()) {
            if (quiet) {
                // Silent releases keep a set_pressed_no_signal() call quiet across the whole
                // group.
                b->set_pressed_no_signal(false);
            } else {
                b->_set_pressed(false, true, false);
            }
        }
    }
}

#include "engine/input/InputState.h"

#include "engine/input/InputMap.h"

void InputState::update(const InputEvent& event) {
    if (event.type != InputType::KEY) {
        return;
    }
    const auto index = static_cast<size_t>(event.key);
    if (index < _held.size()) {
        _held[index] = event.pressed;
    }
}

void InputState::release_all() {
    _held.fill(false);
}

bool InputState::is_key_held(Key key) const {
    const auto index = static_cast<size_t>(key);
    return index < _held.size() && _held[index];
}

bool InputState::is_action_held(std::string_view action) const {
    for (Key k : InputMap::keys_of(action)) {
        if (is_key_held(k)) {
            return true;
        }
    }
    return false;
}

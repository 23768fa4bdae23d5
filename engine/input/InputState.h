// What is held right now: physical keys and the named actions made of them.
// The tree updates it from every event before dispatching the event.
#pragma once

#include <array>
#include <string_view>

#include "engine/input/InputEvent.h"

class InputState {
  public:
    void update(const InputEvent& event);
    // Forgets every held key, as after a focus loss.
    void release_all();
    bool is_key_held(Key key) const;
    bool is_action_held(std::string_view action) const;

  private:
    std::array<bool, static_cast<size_t>(Key::COUNT)> _held{};
};

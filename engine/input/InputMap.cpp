#include "engine/input/InputMap.h"

#include <algorithm>
#include <array>

#include "engine/input/InputEvent.h"

namespace {
// Space is left out: the pads use it to dash.
constexpr std::array ACCEPT_KEYS = {Key::ENTER, Key::KP_ENTER};
constexpr std::array CANCEL_KEYS = {Key::ESCAPE, Key::BACK};
}  // namespace

std::span<const Key> InputMap::keys_of(std::string_view action) {
    if (action == ACTION_ACCEPT) {
        return ACCEPT_KEYS;
    }
    if (action == ACTION_CANCEL) {
        return CANCEL_KEYS;
    }
    return {};
}

bool InputMap::key_in_action(Key key, std::string_view action) {
    const auto keys = keys_of(action);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

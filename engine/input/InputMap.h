// Which keys make up each named action: Esc and the Android back key cancel,
// Enter (either one) accepts.
#pragma once

#include <span>
#include <string_view>

#include "engine/input/Key.h"

class InputMap {
  public:
    static std::span<const Key> keys_of(std::string_view action);
    static bool key_in_action(Key key, std::string_view action);
};

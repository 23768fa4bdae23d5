#include "engine/input/InputEvent.h"

#include "engine/input/InputMap.h"

bool InputEvent::is_action(std::string_view action) const {
    return type == InputType::KEY && InputMap::key_in_action(key, action);
}

#include "menu/DragScrollContainer.h"

DragScrollContainer::DragScrollContainer(std::string name) : ScrollContainer(std::move(name)) {
    // Menus are used with the mouse on desktop too, and a list there scrolls the same way.
    set_mouse_drag(true);
}

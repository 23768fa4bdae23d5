// A scroll area whose content follows a finger or the mouse dragged inside
// it. One pointer is tracked at a time; past the dead zone the content
// follows, and the container and everything inside hear that scrolling began,
// so the button the drag started on lets go and never fires; a tap that
// stays inside the dead zone reaches that button as usual. Hiding the area,
// a release, a cancelled touch and focus loss end the drag and send the
// scroll-end notice. Configure it like any scroll container (size, scroll
// modes, dead zone, follow focus); it reads its input itself.
#pragma once

#include <string>

#include "engine/ui/ScrollContainer.h"

class DragScrollContainer : public ScrollContainer {
  public:
    explicit DragScrollContainer(std::string name = "");
};

// Toggle buttons that exclude each other: pressing one releases the others,
// and the pressed one stays pressed when pressed again.
#pragma once

#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/NodeRef.h"

class Button;

class ButtonGroup {
  public:
    Button* pressed_button() const;
    std::vector<Button*> buttons() const;

    // Raised with the button that became the pressed one.
    Signal<Button*> pressed;

  private:
    friend class Button;
    void _add(Button* button);
    void _remove(Button* button);
    // Releases every member but `keep`, telling them (toggled) unless `quiet`.
    void _release_others(Button* keep, bool quiet);

    std::vector<NodeRef<Button>> _members;
};

// A box container that lays its children out in a column.
#pragma once

#include "engine/ui/BoxContainer.h"

class VBoxContainer : public BoxContainer {
  public:
    explicit VBoxContainer(std::string name = "") : BoxContainer(true, std::move(name)) {}
};

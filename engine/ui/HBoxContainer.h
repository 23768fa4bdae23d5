// A box container that lays its children out in a row.
#pragma once

#include "engine/ui/BoxContainer.h"

class HBoxContainer : public BoxContainer {
  public:
    explicit HBoxContainer(std::string name = "") : BoxContainer(false, std::move(name)) {}
};

// Keeps each child at its minimum size in the middle of its rectangle.
#pragma once

#include "engine/ui/Container.h"

class CenterContainer : public Container {
  public:
    explicit CenterContainer(std::string name = "") : Container(std::move(name)) {}

  protected:
    Vec2d minimum_size() const override;
    void sort_children() override;
};

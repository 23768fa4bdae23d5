// Keeps its children inside its rectangle less a margin on each side.
#pragma once

#include "engine/ui/Container.h"
#include "engine/ui/StyleBox.h"

class MarginContainer : public Container {
  public:
    explicit MarginContainer(std::string name = "");

    const StyleMargins& margins() const { return _margins; }
    void set_margins(const StyleMargins& margins);
    void set_margin_all(double amount) { set_margins({amount, amount, amount, amount}); }

  protected:
    Vec2d minimum_size() const override;
    void sort_children() override;

  private:
    StyleMargins _margins;
};

// A container that draws a panel style and keeps its children inside the
// style's content margins, sized at least to fit them.
#pragma once

#include "engine/ui/Container.h"
#include "engine/ui/StyleBox.h"

class PanelContainer : public Container {
  public:
    explicit PanelContainer(std::string name = "");
    explicit PanelContainer(const StyleBox& style, std::string name = "");

    const StyleBox& style() const { return _style; }
    void set_style(const StyleBox& style);

  protected:
    Vec2d minimum_size() const override;
    void sort_children() override;
    void draw(Canvas& canvas) override;

  private:
    StyleBox _style;
};

// A plain control that draws a panel style over its rectangle (no layout).
#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/StyleBox.h"

class Panel : public Control {
  public:
    explicit Panel(std::string name = "");
    explicit Panel(const StyleBox& style, std::string name = "");

    const StyleBox& style() const { return _style; }
    void set_style(const StyleBox& style);

    static StyleBox default_style();

  protected:
    void draw(Canvas& canvas) override;

  private:
    StyleBox _style;
};

// A rectangle of one colour (opacity included).
#pragma once

#include "engine/base/Color.h"
#include "engine/ui/Control.h"

// Holds a colour that draw() paints over the whole size; set_color() queues a redraw so the
// retained picture follows.
class ColorRect : public Control {
  public:
    explicit ColorRect(Color color = Color::white(), std::string name = "");

    const Color& color() const { return _color; }
    void set_color(const Color& color);

  protected:
    void draw(Canvas& canvas) override;

  private:
    Color _color;
};

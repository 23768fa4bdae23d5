// The thin bar a scroll container shows along an edge while its content is
// larger than it: a track and a thumb, which can be dragged.
#pragma once

#include <functional>
#include <optional>

#include "engine/ui/Control.h"

class ScrollBar : public Control {
  public:
    explicit ScrollBar(bool vertical, std::string name = "");

    bool vertical() const { return _vertical; }
    // Content length, visible length and offset along the bar's axis.
    void set_extent(double content, double visible, double offset);
    Rect2 thumb_rect() const;
    // Called with the offset a drag of the thumb asks for.
    std::function<void(double)> on_drag;

    static constexpr double THICKNESS = 10.0;

  protected:
    void draw(Canvas& canvas) override;
    void gui_input(InputEvent& event) override;

  private:
    double _offset_at(double along) const;

    bool _vertical;
    double _content = 0.0;
    double _visible = 0.0;
    double _offset = 0.0;
    std::optional<int> _pointer;
    double _grab = 0.0;  // where on the thumb it was taken, along the axis
};

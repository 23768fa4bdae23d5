// A control that lays out its child controls by their minimum sizes and size
// flags. It lays out again when it is resized, when a child's minimum size or
// visibility changes, and once a frame when its children changed; sort_now()
// does it at once for callers that need the places straight away.
#pragma once

#include <vector>

#include "engine/ui/Control.h"

class Container : public Control {
  public:
    explicit Container(std::string name = "");

    void queue_sort() { _sort_queued = true; }
    void sort_now();
    // Places a child in a cell: FILL stretches it, otherwise it keeps its minimum
    // size at the start, centre (SHRINK_CENTER) or end (SHRINK_END) of the cell.
    static void fit_child_in_rect(Control& child, const Rect2& cell);

  protected:
    // The visible child controls that take part in the layout.
    std::vector<Control*> layout_children() const;
    // The smallest size that holds every layout child at its minimum size, one over another.
    Vec2d _largest_child_minimum() const;
    virtual void sort_children() = 0;
    void notification(Notification what) override;
    void process(double delta) override;
    void ready() override;

  private:
    void _watch_children();

    std::vector<NodeRef<Node>> _watched;  // references, so a freed child never matches a new one
    bool _sort_queued = true;
    bool _sorting = false;
    bool _resort = false;
};

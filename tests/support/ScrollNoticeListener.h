// A control that keeps the scroll notices reaching it, for tests of scroll
// containers and what lies inside them.
#pragma once

#include <vector>

#include "engine/ui/Control.h"

class ScrollNoticeListener : public Control {
  public:
    using Control::Control;
    std::vector<Notification> heard;

  protected:
    void notification(Notification what) override {
        if (what == Notification::SCROLL_BEGIN || what == Notification::SCROLL_END) {
            heard.push_back(what);
        }
    }
};

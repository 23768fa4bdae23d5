// A bar filled in proportion to its value: a track style and a fill style,
// with the value shown as a percentage unless that is turned off.
#pragma once

#include "engine/text/TextStyle.h"
#include "engine/ui/Range.h"
#include "engine/ui/StyleBox.h"

class ProgressBar : public Range {
  public:
    explicit ProgressBar(std::string name = "");

    void set_track_style(const StyleBox& style);
    void set_fill_style(const StyleBox& style);
    const StyleBox& track_style() const { return _track; }
    const StyleBox& fill_style() const { return _fill; }
    void set_show_percentage(bool show);
    bool shows_percentage() const { return _show_percentage; }
    // The filled part at the current size.
    Rect2 fill_rect() const;

  protected:
    void draw(Canvas& canvas) override;
    Vec2d minimum_size() const override;

  private:
    StyleBox _track;
    StyleBox _fill;
    bool _show_percentage = true;
};

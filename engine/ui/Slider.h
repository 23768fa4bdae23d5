// A horizontal slider: a track style, a filled part up to the grabber, and a
// grabber image (or a plain disc without one). Pressing anywhere moves the
// value there and dragging follows; a scroll that takes the drag over stops it
// and puts back the value the press found.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Range.h"
#include "engine/ui/StyleBox.h"

class Renderer;

class Slider : public Range {
  public:
    explicit Slider(std::string name = "");

    void set_track_style(const StyleBox& style);
    void set_fill_style(const StyleBox& style);
    const StyleBox& track_style() const { return _track; }
    const StyleBox& fill_style() const { return _fill; }
    void set_grabber(TexturePtr normal, TexturePtr highlighted = nullptr);
    // The middle of the grabber at the current value, in the slider's pixels.
    Vec2d grabber_center() const;
    bool is_dragging() const { return _pointer.has_value(); }
    bool is_editable() const { return _editable; }
    void set_editable(bool editable) { _editable = editable; }

    // A grabber image rendered at run time: discs of (radius, colour) about the
    // middle of a size x size picture, drawn largest first. Null without a renderer.
    static TexturePtr disc_grabber(Renderer* renderer, int size,
                                   const std::vector<std::pair<double, Color>>& discs);

    Signal<> drag_started;
    Signal<bool> drag_ended;  // whether the value changed during the drag

  protected:
    void draw(Canvas& canvas) override;
    Vec2d minimum_size() const override;
    void gui_input(InputEvent& event) override;
    void notification(Notification what) override;

  private:
    double _grabber_width() const;
    void _follow(double x);
    void _end_drag();

    StyleBox _track;
    StyleBox _fill;
    TexturePtr _grabber;
    TexturePtr _grabber_highlight;
    std::optional<int> _pointer;
    double _value_at_press = 0.0;
    bool _editable = true;
};

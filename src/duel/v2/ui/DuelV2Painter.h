// The technique-duel view's drawing layer as the painters the simulation's
// pictures are described with: the evasion badge draws through it in world
// units under the camera, and the chant words in canvas pixels, placed by
// the view's camera. It draws on the canvas it is given, in that canvas's
// current transform.
#pragma once

#include "duel/EvasionPainter.h"
#include "fighters/veyl/ChantPainter.h"

class Canvas;
class DuelV2View;

class DuelV2Painter : public ChantPainter, public EvasionPainter {
  public:
    DuelV2Painter(const DuelV2View& view, Canvas& canvas) : _view(view), _canvas(canvas) {}

    // The view's camera.
    Vec2 world_to_screen(Vec2 point) const override;
    double zoom() const override;

    void disc(Vec2 center, double radius, const TintColor& color) override;
    void line(Vec2 from, Vec2 to, const TintColor& color, double width) override;
    void arc(Vec2 center, double radius, double start, double end, int segments, const TintColor& color,
             double width) override;

    // "brush" is the brush-calligraphy face; any other name the bold UI face.
    double text_width(std::string_view text, std::string_view font, double size) const override;
    void text_outline(Vec2 baseline_left, std::string_view text, std::string_view font, double size,
                      double outline_width, const TintColor& color) override;
    void text(Vec2 baseline_left, std::string_view text, std::string_view font, double size,
              const TintColor& color) override;

  private:
    void _text(Vec2 baseline_left, std::string_view text, std::string_view font, double size, double outline,
               const TintColor& color);

    const DuelV2View& _view;
    Canvas& _canvas;
};

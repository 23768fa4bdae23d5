// Turns SDL events into the engine's input events: touches with small stable
// indices, the mouse (events SDL made up from touches are marked), physical keys
// with their auto-repeat flag, and cancelled touches when focus is lost (SDL
// has no touch cancel of its own). Backend header: only the app includes it.
#pragma once

#include <vector>

#include "engine/base/Vec2d.h"
#include "engine/input/InputEvent.h"
#include "engine/input/TouchTracker.h"

union SDL_Event;

class SdlInputTranslator {
  public:
    // `surface_size`: drawing-surface pixels; `point_scale`: surface pixels per window
    // point (above 1 on high-density screens). Touches arrive normalised 0..1.
    void set_geometry(Vec2d surface_size, Vec2d point_scale);
    // Appends the events this SDL event makes (none for most).
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);
    // Releases every finger as cancelled (also done on focus loss).
    void cancel_touches(std::vector<InputEvent>& out);

    static Key key_from_scancode(int scancode);

  private:
    TouchTracker _touches;
    Vec2d _surface{1080.0, 2340.0};
    Vec2d _point_scale{1.0, 1.0};
    Vec2d _last_mouse;
};

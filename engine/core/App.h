// The program's shell: opens SDL (a portrait window, resizable on desktop, or a
// headless software renderer drawing offscreen with no display and no audio),
// and runs frames: input in, processing with the frame's delta in seconds,
// drawing, presenting. Window size changes, focus loss and background
// notifications reach the tree. Game code never sees SDL through this header.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/core/SceneTree.h"

class Renderer;
class SdlRenderer;
struct InputEvent;

struct AppConfig {
    std::string title = "TESSARIL";
    int width = 540;
    int height = 1170;
    bool resizable = true;
    bool vsync = true;
    bool accelerated = true;
    // The software renderer into an offscreen surface of width x height.
    bool headless = false;
    Color clear_color = Color::black();
    // A window taller or wider than the display's usable area is shrunk to fit
    // it, keeping its shape.
    bool fit_to_display = false;
    // A longer stall (a debugger, the app in the background) counts as this many seconds.
    double max_delta = 0.25;
};

class App {
  public:
    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // False (with error()) when SDL cannot give a window or a renderer.
    bool open();
    bool is_open() const;
    // The window was closed or the tree asked to quit: run() would stop now.
    bool finished() const;
    const std::string& error() const { return _error; }

    SceneTree& tree() { return _tree; }
    Renderer* renderer();
    // The backend itself, for tools and tests that read pixels.
    SdlRenderer* sdl_renderer();

    // Frames until the tree asks to quit or the window closes, timed by the tree's clock.
    void run();
    // One frame with an exact delta: events, processing, drawing, presenting.
    void step(double delta);
    // Hands an event to the tree as if it came from the platform.
    void inject(const InputEvent& event);
    bool save_png(const std::string& path);
    size_t last_geometry_calls() const { return _last_calls; }

  private:
    struct Impl;
    void _pump_events();
    void _sync_size();
    void _render(bool present = true);

    AppConfig _config;
    SceneTree _tree;
    std::unique_ptr<Impl> _impl;
    std::string _error;
    size_t _last_calls = 0;
};

/*
 * Owns the SDL window, the renderer, the geometry canvas and the scene tree, and drives them one
 * frame at a time. open() builds the chain from window to renderer to canvas and hands the
 * renderer to the tree and the glyph textures; the destructor takes it apart before shutting SDL
 * down. step() drains SDL events into the tree, processes the tree, then draws and presents, and
 * run() repeats that with measured deltas until finished(). Until open() succeeds, step(), run()
 * and save_png() do nothing. In headless mode SDL events are not polled, so input comes through
 * inject().
 */
#include "engine/core/App.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/render/GeometryCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/RendererGlyphTextures.h"
#include "engine/ui/GuiDispatcher.h"

struct App::Impl {
    SDL_Window* window = nullptr;
    bool video = false;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<GeometryCanvas> canvas;
    SdlInputTranslator translator;
    std::vector<InputEvent> events;
    CursorShape cursor = CursorShape::ARROW;
    // Slot 0 is the arrow and slot 1 the hand; each is created when first wanted and freed by the
    // destructor.
    SDL_Cursor* cursors[2] = {nullptr, nullptr};
    bool closed = false;
};

App::App(AppConfig config) : _config(std::move(config)), _impl(std::make_unique<Impl>()) {}

App::~App() {
    _impl->canvas.reset();
    // The tree is a member declared before _impl, so it outlives this body; it must drop its
    // renderer pointer before the renderer is destroyed.
    _tree.set_renderer(nullptr);
    if (_impl->renderer) {
        RendererGlyphTextures::attach(nullptr);
    }
    // The renderer goes before the window it draws on.
    _impl->renderer.reset();
    for (SDL_Cursor* c : _impl->cursors) {
        if (c) {
            SDL_FreeCursor(c);
        }
    }
    if (_impl->window) {
        SDL_DestroyWindow(_impl->window);
    }
    if (_impl->video) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// A renderer is the only mark of being open, and open() creates it after the other steps that can
// fail.
bool App::is_open() const {
    return _impl->renderer != nullptr;
}

bool App::finished() const {
    return _tree.quit_requested() || _impl->closed;
}

Renderer* App::renderer() {
    return _impl->renderer.get();
}

SdlRenderer* App::sdl_renderer() {
    return _impl->renderer.get();
}

bool App::open() {
    if (is_open()) {
        return true;
    }
    int w = std::max(1, _config.width), h = std::max(1, _config.height);
    if (_config.headless) {
        _impl->renderer = SdlRenderer::create_offscreen(w, h);
    } else {
        // A mouse is a mouse: no made-up touches from it. Touches still make up mouse
        // events, which are marked so pads can ignore them.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            _error = SDL_GetError();
            return false;
        }
        // Set as soon as SDL is up, so the destructor shuts the subsystems down even when the
        // window or renderer then fails.
        _impl->video = true;
        if (_config.fit_to_display) {
            // Leave room for the desktop's own bars and the window's frame.
            constexpr double ROOM = 0.92;
            SDL_Rect usable{};
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
                // The 1.0 keeps a window that already fits from growing. A 540 x 1170 window on a
                // usable 1920 x 1040 gets min(1, 3.27, 0.818) = 0.818 and opens at 442 x 957.
                const double shrink = std::min({1.0, ROOM * usable.w / w, ROOM * usable.h / h});
                w = std::max(1, static_cast<int>(std::lround(w * shrink)));
                h = std::max(1, static_cast<int>(std::lround(h * shrink)));
            }
        }
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
        if (_config.resizable) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        _impl->window = SDL_CreateWindow(_config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!_impl->window) {
            _error = SDL_GetError();
            return false;
        }
        _impl->renderer = SdlRenderer::create_for_window(_impl->window, _config.accelerated, _config.vsync);
    }
    if (!_impl->renderer) {
        _error = SDL_GetError();
        return false;
    }
    _impl->canvas = std::make_unique<GeometryCanvas>(*_impl->renderer);
    _tree.set_renderer(_impl->renderer.get());
    // Text drawn by any control, not only the text widgets, finds its glyph pages.
    RendererGlyphTextures::attach(_impl->renderer.get());
    _sync_size();
    return true;
}

// Gives the translator and the tree the drawing surface's size in pixels. With high DPI that can
// exceed the window's own size: a 1080 x 2340 surface in a 540 x 1170 window gives scale 2, 2.
// Without a window, or when it reports no size, the scale stays 1.
void App::_sync_size() {
    if (!_impl->renderer) {
        return;
    }
    const Vec2d surface = _impl->renderer->output_size();
    Vec2d scale{1.0, 1.0};
    if (_impl->window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(_impl->window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            scale = {surface.x / ww, surface.y / wh};
        }
    }
    _impl->translator.set_geometry(surface, scale);
    _tree.set_window_size(surface);
}

void App::inject(const InputEvent& event) {
    _tree.push_input(event);
}

void App::_pump_events() {
    if (!_impl->video) {
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        _impl->events.clear();
        if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) {
            // Only noted here: the rest of the queue and the current frame still run, and run()
            // stops at its next finished() check.
            _impl->closed = true;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Before translate(), so this event and those after it use the new geometry.
            _sync_size();
        }
        _impl->translator.translate(e, _impl->events);
        for (const InputEvent& ev : _impl->events) {
            _tree.push_input(ev);
        }
        // Touches are cancelled (above) before the nodes hear of the focus loss.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            _tree.set_focused(false);
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            _tree.set_focused(true);
        } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
            _tree.notify(Notification::APP_PAUSED);
        } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            _tree.notify(Notification::APP_RESUMED);
        }
    }
}

void App::_render(bool present) {
    SdlRenderer& r = *_impl->renderer;
    r.reset_counters();
    r.clear(_config.clear_color);
    _impl->canvas->begin();
    _tree.draw(*_impl->canvas);
    _impl->canvas->flush();
    _last_calls = r.geometry_calls();
    if (!present) {
        return;
    }
    r.present();

    const CursorShape wanted = _tree.gui().cursor_shape();
    if (_impl->window && wanted != _impl->cursor) {
        _impl->cursor = wanted;
        const int slot = wanted == CursorShape::POINTING_HAND ? 1 : 0;
        if (!_impl->cursors[slot]) {
            _impl->cursors[slot] =
                SDL_CreateSystemCursor(slot == 1 ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
        }
        if (_impl->cursors[slot]) {
            SDL_SetCursor(_impl->cursors[slot]);
        }
    }
}

void App::step(double delta) {
    if (!is_open()) {
        return;
    }
    _pump_events();
    // With the default max_delta a 3 s stall is processed as 0.25 s.
    _tree.process_frame(std::min(delta, _config.max_delta));
    _render();
}

void App::run() {
    if (!is_open()) {
        return;
    }
    Clock& clock = _tree.clock();
    uint64_t last = clock.ticks_usec();
    while (!finished()) {
        const uint64_t now = clock.ticks_usec();
        // Measured from frame start to frame start, so drawing and waiting count too: 16667
        // microseconds give 0.016667. The subtraction is unsigned, so the clock must not go back.
        const double delta = static_cast<double>(now - last) / 1e6;
        last = now;
        step(delta);
        if (!_config.vsync || _impl->renderer->is_software()) {
            SDL_Delay(1);  // without vsync, do not spin a core flat out
        }
    }
}

bool App::save_png(const std::string& path) {
    if (!is_open()) {
        return false;
    }
    // The frame is drawn again and read before it is shown: once a window's frame is
    // presented, what its buffer then holds is up to the driver.
    _render(false);
    const bool saved = _impl->renderer->save_png(path);
    // Shown whether or not the file was saved; the tree is not processed here, so the picture
    // repeats its current state.
    _impl->renderer->present();
    return saved;
}

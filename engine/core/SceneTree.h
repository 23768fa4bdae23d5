// The running tree: the root node "/root" with the global nodes and the main
// scene under it, one frame at a time. Input goes through three phases (raw
// input to nodes, GUI hit tests, unhandled input); then processing, tweens,
// deferred calls and deferred frees; then drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/base/Vec2d.h"
#include "engine/core/Clock.h"
#include "engine/core/DesignCanvas.h"
#include "engine/core/Node.h"
#include "engine/input/InputState.h"

class Canvas;
class Renderer;
class GuiDispatcher;

class SceneTree {
  public:
    // Uses the system clock when none is given.
    explicit SceneTree(Clock* clock = nullptr);
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node& root() { return *_root; }
    // A global node under the root, reachable as "/root/<name>"; added before the main scene.
    Node* add_global(std::unique_ptr<Node> node);
    // Replaces the main scene (the old one is freed at the end of the frame).
    Node* set_main_scene(std::unique_ptr<Node> scene);
    Node* main_scene() const { return _main_scene.get(); }
    Node* get_node(std::string_view path) const { return _root->get_node(path); }

    // --- the frame ------------------------------------------------------------
    // Dispatches one event through the three phases; fills its canvas position first.
    void push_input(InputEvent event);
    // Runs one frame of processing with an exact delta in seconds.
    void process_frame(double delta);
    // Draws every visible control, in child order, into the canvas.
    void draw(Canvas& canvas);
    uint64_t frame_count() const { return _frames; }
    double last_delta() const { return _last_delta; }

    void call_deferred(std::function<void()> fn);
    void wait_frame(std::function<void()> fn);

    // --- window and application -----------------------------------------------------
    void set_window_size(Vec2d size);
    Vec2d window_size() const { return _window_size; }
    Vec2d design_size() const { return _design_size; }
    void set_design_size(Vec2d size) { _design_size = size; }
    CanvasFit canvas_fit() const { return DesignCanvas::fit(_window_size, _design_size); }
    Vec2d window_to_canvas(Vec2d point) const;
    // Tells every node; FOCUS_OUT also forgets held keys.
    void notify(Notification what);
    void set_focused(bool focused);
    bool is_focused() const { return _focused; }

    Signal<Vec2d> window_resized;
    Signal<bool> focus_changed;

    // --- services --------------------------------------------------------------------
    InputState& input() { return _input; }
    const InputState& input() const { return _input; }
    Clock& clock() const { return *_clock; }
    void set_clock(Clock* clock);
    // The drawing backend, for loading textures; null in trees that never draw.
    Renderer* renderer() const { return _renderer; }
    void set_renderer(Renderer* renderer) { _renderer = renderer; }
    GuiDispatcher& gui() { return *_gui; }

    void quit() { _quit_requested = true; }
    bool quit_requested() const { return _quit_requested; }

  private:
    friend class Node;
    void _node_leaving(Node* node);
    void _flush_deferred();
    void _dispatch_raw(InputEvent& event, bool unhandled);
    std::vector<NodeRef<Node>> _snapshot() const;

    std::unique_ptr<Node> _root;
    NodeRef<Node> _main_scene;
    std::vector<std::unique_ptr<Node>> _graveyard;
    std::vector<std::function<void()>> _deferred;
    std::vector<std::function<void()>> _next_frame;
    std::unique_ptr<GuiDispatcher> _gui;
    InputState _input;
    Clock* _clock;
    Renderer* _renderer = nullptr;
    Vec2d _window_size{DesignCanvas::DESIGN_SIZE};
    Vec2d _design_size{DesignCanvas::DESIGN_SIZE};
    uint64_t _frames = 0;
    double _last_delta = 0.0;
    bool _focused = true;
    bool _quit_requested = false;
    bool _tearing_down = false;
};

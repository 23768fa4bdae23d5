#include "engine/core/SceneTree.h"

#include "engine/input/InputEvent.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ControlPainter.h"
#include "engine/ui/GuiDispatcher.h"

namespace {
// Deferred calls may queue more deferred calls; this many rounds per frame at most,
// so a call that always re-queues itself cannot hang the frame.
constexpr int MAX_DEFERRED_ROUNDS = 64;
}  // namespace

SceneTree::SceneTree(Clock* clock)
    : _root(std::make_unique<Node>("root")),
      _gui(std::make_unique<GuiDispatcher>(*this)),
      _clock(clock ? clock : &Clock::system()) {
    _root->_propagate_enter(this);
    _root->_propagate_ready();
}

SceneTree::~SceneTree() {
    _tearing_down = true;
    // Everything leaves the tree (exit callbacks, bottom-up) while the tree still exists.
    _root->_propagate_exit();
    _root->_mark_freed();
    _graveyard.clear();
    _root.reset();
}

Node* SceneTree::add_global(std::unique_ptr<Node> node) {
    if (!node) {
        return nullptr;
    }
    Node* raw = _root->add_child(std::move(node));
    // Globals stay before the main scene so they are set up first and drawn under it.
    if (Node* scene = _main_scene.get(); raw && scene && scene->parent() == _root.get()) {
        _root->move_child(scene, _root->child_count());
    }
    return raw;
}

Node* SceneTree::set_main_scene(std::unique_ptr<Node> scene) {
    if (Node* old = _main_scene.get()) {
        old->queue_free();
    }
    Node* raw = _root->add_child(std::move(scene));
    _main_scene = NodeRef<Node>(raw);
    return raw;
}

void SceneTree::call_deferred(std::function<void()> fn) {
    if (fn) {
        _deferred.push_back(std::move(fn));
    }
}

void SceneTree::wait_frame(std::function<void()> fn) {
    if (fn) {
        _next_frame.push_back(std::move(fn));
    }
}

std::vector<NodeRef<Node>> SceneTree::_snapshot() const {
    std::vector<NodeRef<Node>> out;
    std::vector<Node*> stack{_root.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        out.emplace_back(n);
        for (size_t i = n->child_count(); i-- > 0;) {
            stack.push_back(n->child(i));
        }
    }
    return out;
}

void SceneTree::_dispatch_raw(InputEvent& event, bool unhandled) {
    // The topmost (last drawn) nodes hear input first.
    const auto nodes = _snapshot();
    for (auto it = nodes.rbegin(); it != nodes.rend() && !event.handled; ++it) {
        Node* n = it->get();
        if (!n || n->_tree != this) {
            continue;
        }
        if (unhandled) {
            if (n->_process_unhandled) {
                n->unhandled_input(event);
            }
        } else if (n->_process_input) {
            n->input(event);
        }
    }
}

Vec2d SceneTree::window_to_canvas(Vec2d point) const {
    return DesignCanvas::window_to_canvas(point, _window_size, _design_size);
}

void SceneTree::push_input(InputEvent event) {
    if (event.is_pointer()) {
        event.canvas_position = window_to_canvas(event.position);
    }
    _input.update(event);
    event.handled = false;
    _dispatch_raw(event, false);
    if (!event.handled) {
        _gui->dispatch(event);
    }
    if (!event.handled) {
        _dispatch_raw(event, true);
    }
}

void SceneTree::_flush_deferred() {
    for (int round = 0; round < MAX_DEFERRED_ROUNDS && !_deferred.empty(); ++round) {
        auto calls = std::move(_deferred);
        _deferred.clear();
        for (auto& fn : calls) {
            fn();
        }
    }
}

void SceneTree::process_frame(double delta) {
    if (!(delta >= 0.0) || !std::isfinite(delta)) {
        delta = 0.0;
    }
    ++_frames;
    _last_delta = delta;

    auto waiting = std::move(_next_frame);
    _next_frame.clear();
    for (auto& fn : waiting) {
        fn();
    }

    const auto nodes = _snapshot();
    for (const auto& ref : nodes) {
        Node* n = ref.get();
        if (n && n->_tree == this && n->_process) {
            n->process(delta);
        }
    }
    for (const auto& ref : nodes) {
        Node* n = ref.get();
        if (n && n->_tree == this) {
            n->_advance_tweens(delta);
        }
    }
    _flush_deferred();
    _graveyard.clear();
}

void SceneTree::draw(Canvas& canvas) {
    ControlPainter::paint(*_root, canvas);
}

void SceneTree::set_window_size(Vec2d size) {
    if (!(size.x >= 0.0 && size.y >= 0.0) || size == _window_size) {
        return;
    }
    _window_size = size;
    notify(Notification::WINDOW_RESIZED);
    window_resized.emit(size);
}

void SceneTree::notify(Notification what) {
    if (what == Notification::FOCUS_OUT) {
        _input.release_all();
    }
    _root->propagate_notification(what);
}

void SceneTree::set_focused(bool focused) {
    if (focused == _focused) {
        return;
    }
    _focused = focused;
    notify(focused ? Notification::FOCUS_IN : Notification::FOCUS_OUT);
    focus_changed.emit(focused);
}

void SceneTree::set_clock(Clock* clock) {
    _clock = clock ? clock : &Clock::system();
}

void SceneTree::_node_leaving(Node* node) {
    if (!_tearing_down) {
        _gui->forget(node);
    }
}

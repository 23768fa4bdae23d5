// A node of the scene tree: a name, a parent and ordered children (child order
// is draw order), lifecycle callbacks, per-frame processing, input phases,
// deferred work and the tweens it owns. Controls and screens extend it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/NodeRef.h"
#include "engine/core/Notification.h"

class SceneTree;
class Tween;
struct InputEvent;

class Node {
  public:
    explicit Node(std::string name = "");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return _name; }
    void set_name(std::string name) { _name = std::move(name); }

    // --- the tree ---------------------------------------------------------
    Node* parent() const { return _parent; }
    SceneTree* tree() const { return _tree; }
    bool is_inside_tree() const { return _tree != nullptr; }
    size_t child_count() const { return _children.size(); }
    Node* child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    std::vector<Node*> children() const;
    int index_in_parent() const;

    // Takes ownership; a null child is ignored and returns null. Entering the tree runs
    // enter_tree top-down, then ready bottom-up (ready only the first time).
    Node* add_child(std::unique_ptr<Node> child);
    template <typename T>
    T* add(std::unique_ptr<T> child) {
        T* raw = child.get();
        add_child(std::unique_ptr<Node>(std::move(child)));
        return raw;
    }
    template <typename T, typename... Args>
    T* make_child(Args&&... args) {
        return add(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Hands the child back to the caller; exit_tree runs bottom-up first.
    std::unique_ptr<Node> remove_child(Node* child);
    void move_child(Node* child, size_t index);

    Node* find_child(std::string_view name) const;
    Node* find_descendant(std::string_view name) const;
    template <typename T>
    T* find_child_as(std::string_view name) const {
        return dynamic_cast<T*>(find_child(name));
    }
    template <typename T>
    T* find_descendant_as(std::string_view name) const {
        return dynamic_cast<T*>(find_descendant(name));
    }
    // "A/B", "../C" or an absolute "/root/AudioManager"; null when anything is missing.
    Node* get_node(std::string_view path) const;
    std::string path() const;
    bool is_ancestor_of(const Node* other) const;

    // --- freeing ------------------------------------------------------------
    // Leaves the parent at once (so a new node of the same name can be found this
    // frame) and is deleted at the end of the frame. Outside a tree it is deleted now.
    void queue_free();
    bool is_queued_for_deletion() const { return _life->freed; }

    // --- processing switches ----------------------------------------------
    void set_process(bool enabled) { _process = enabled; }
    bool is_processing() const { return _process; }
    void set_process_input(bool enabled) { _process_input = enabled; }
    bool is_processing_input() const { return _process_input; }
    void set_process_unhandled_input(bool enabled) { _process_unhandled = enabled; }
    bool is_processing_unhandled_input() const { return _process_unhandled; }

    // --- deferred work ------------------------------------------------------
    // Runs at the end of the current frame; skipped when the node is gone by then.
    void call_deferred(std::function<void()> fn);
    // Runs at the start of the next frame; skipped when the node is gone by then.
    void wait_frame(std::function<void()> fn);

    // --- tweens ------------------------------------------------------------------
    // A tween owned by this node: it dies with the node, and a new tween under the
    // same non-empty key replaces (kills) the old one.
    std::shared_ptr<Tween> create_tween(std::string key = "");
    std::shared_ptr<Tween> tween(std::string_view key) const;
    void kill_tween(std::string_view key);
    bool has_running_tweens() const;

    // --- references and signals ------------------------------------------------
    NodeRef<Node> ref() { return NodeRef<Node>(this); }
    const std::shared_ptr<NodeLife>& life() const { return _life; }
    // Connects a callable that runs only while this node is alive.
    template <typename... Args, typename F>
    typename Signal<Args...>::Connection listen(Signal<Args...>& signal, F&& fn) {
        return signal.connect([life = _life, fn = std::forward<F>(fn)](Args... args) {
            if (life->alive()) {
                fn(args...);
            }
        });
    }

    Signal<> tree_entered;
    Signal<> tree_exiting;

    // Calls notification() on this node and then every descendant.
    void propagate_notification(Notification what);

  protected:
    virtual void enter_tree() {}
    virtual void ready() {}
    virtual void exit_tree() {}
    virtual void process(double /*delta*/) {}
    virtual void input(InputEvent& /*event*/) {}
    virtual void unhandled_input(InputEvent& /*event*/) {}
    virtual void notification(Notification /*what*/) {}

  private:
    friend class SceneTree;
    // Engine-side hooks that run before the public callbacks, so subclasses that
    // override those without calling up cannot break the engine's own bookkeeping.
    virtual void _internal_enter() {}
    virtual void _internal_notification(Notification /*what*/) {}

    void _propagate_enter(SceneTree* tree);
    void _propagate_ready();
    void _propagate_exit();
    void _advance_tweens(double delta);
    void _mark_freed();
    // Wraps a later call so that it does nothing once this node is gone.
    std::function<void()> _while_alive(std::function<void()> fn) const;

    std::string _name;
    Node* _parent = nullptr;
    SceneTree* _tree = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::shared_ptr<NodeLife> _life;
    std::vector<std::pair<std::string, std::shared_ptr<Tween>>> _tweens;
    bool _process = true;
    bool _process_input = true;
    bool _process_unhandled = true;
    bool _ready_done = false;
};

template <typename T>
NodeRef<T>::NodeRef(T* node) : _life(node ? node->life() : nullptr), _ptr(node) {}

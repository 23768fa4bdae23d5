/*
 * Keeps the ownership tree and runs its lifecycle. A parent owns its children through unique_ptr,
 * while _parent and _tree are plain back pointers kept in step by add_child() and remove_child().
 * Entering a tree sets _tree and calls the enter hooks from the top down, then ready from the
 * bottom up; leaving runs the exit hooks from the bottom up and clears _tree last. Callbacks may
 * change the tree while it is being walked, so the walks use indexes, copies or life tokens. The
 * shared NodeLife can outlive the node, which lets deferred calls and listeners find out that it
 * is gone.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/SceneTree.h"
#include "engine/core/Tween.h"

Node::Node(std::string name) : _name(std::move(name)), _life(std::make_shared<NodeLife>()) {
    _life->node = this;
}

Node::~Node() {
    for (auto& [key, tween] : _tweens) {
        tween->kill();
    }
    // Children go first, while their parent is still whole.
    while (!_children.empty()) {
        // Cleared before the pop, so the child's destructor does not see a parent that is being
        // destroyed.
        _children.back()->_parent = nullptr;
        _children.pop_back();
    }
    _life->node = nullptr;
    _life->freed = true;
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> out;
    out.reserve(_children.size());
    for (const auto& c : _children) {
        out.push_back(c.get());
    }
    return out;
}

int Node::index_in_parent() const {
    if (!_parent) {
        return -1;
    }
    for (size_t i = 0; i < _parent->_children.size(); ++i) {
        if (_parent->_children[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A refused child is not handed back: the argument still owns it and destroys it on return.
Node* Node::add_child(std::unique_ptr<Node> child) {
    // A node cannot be added under itself or its own descendants.
    if (!child || child->_parent || child.get() == this || child->is_ancestor_of(this)) {
        return nullptr;
    }
    Node* raw = child.get();
    raw->_parent = this;
    _children.push_back(std::move(child));
    if (_tree) {
        // The subtree enters first, so ready() finds the node's descendants already in the tree.
        raw->_propagate_enter(_tree);
        raw->_propagate_ready();
    }
    return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->get() == child) {
            if (child->_tree) {
                // Runs while the child is still attached, so its exit callbacks can still reach
                // the parent and the tree.
                child->_propagate_exit();
            }
            // Look the child up again: exit callbacks may have reordered the list.
            auto again = std::find_if(_children.begin(), _children.end(),
                                      [child](const auto& c) { return c.get() == child; });
            if (again == _children.end()) {
                return nullptr;
            }
            std::unique_ptr<Node> out = std::move(*again);
            _children.erase(again);
            out->_parent = nullptr;
            return out;
        }
    }
    return nullptr;
}

void Node::move_child(Node* child, size_t index) {
    const auto it =
        std::find_if(_children.begin(), _children.end(), [child](const auto& c) { return c.get() == child; });
    if (it == _children.end()) {
        return;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    _children.erase(it);
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C. Too
    // large an index means last.
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

Node* Node::find_child(std::string_view name) const {
    for (const auto& c : _children) {
        if (c->_name == name) {
            return c.get();
        }
    }
    return nullptr;
}

// Depth first in child order, so a match deep under an earlier child wins over a direct child that
// comes later.
Node* Node::find_descendant(std::string_view name) const {
    for (const auto& c : _children) {
        if (c->_name == name) {
            return c.get();
        }
        if (Node* found = c->find_descendant(name)) {
            return found;
        }
    }
    return nullptr;
}

// An empty path gives this node, and empty or "." parts are skipped, so "A//B" equals "A/B". Going
// above the root with ".." gives null.
Node* Node::get_node(std::string_view path) const {
    const Node* at = this;
    if (!path.empty() && path.front() == '/') {
        if (!_tree) {
            return nullptr;
        }
        at = nullptr;  // above the root: the first part must name the root itself
        path.remove_prefix(1);
    }
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        if (!at) {
            Node& root = _tree->root();
            at = root.name() == part ? &root : nullptr;
        } else if (part == "..") {
            at = at->_parent;
        } else {
            at = at->find_child(part);
        }
        if (!at) {
            return nullptr;
        }
    }
    return const_cast<Node*>(at);
}

std::string Node::path() const {
    if (!_parent) {
        return "/" + _name;
    }
    return _parent->path() + "/" + _name;
}

bool Node::is_ancestor_of(const Node* other) const {
    for (const Node* p = other ? other->_parent : nullptr; p; p = p->_parent) {
        if (p == this) {
            return true;
        }
    }
    return false;
}

void Node::_mark_freed() {
    _life->freed = true;
    for (auto& c : _children) {
        c->_mark_freed();
    }
}

void Node::queue_free() {
    if (_life->freed) {
        return;
    }
    // Saved first, because leaving the parent clears _tree.
    SceneTree* tree = _tree;
    std::unique_ptr<Node> owned;
    if (_parent) {
        owned = _parent->remove_child(this);
    }
    _mark_freed();
    if (!owned) {
        // The tree's root or a node nobody owns through the tree: its owner deletes it.
        return;
    }
    if (tree) {
        // Kept for now, so a node may call this from its own callback without being destroyed
        // under it.
        tree->_graveyard.push_back(std::move(owned));
    }
    // Outside a tree `owned` goes out of scope here and the node is deleted at once.
}

std::function<void()> Node::_while_alive(std::function<void()> fn) const {
    // Captures the life token rather than the node, so the check stays valid after the node is
    // deleted.
    return [life = _life, fn = std::move(fn)]() {
        if (life->alive()) {
            fn();
        }
    };
}

void Node::call_deferred(std::function<void()> fn) {
    if (!_tree || !fn) {
        return;
    }
    _tree->call_deferred(_while_alive(std::move(fn)));
}

void Node::wait_frame(std::function<void()> fn) {
    if (!_tree || !fn) {
        return;
    }
    _tree->wait_frame(_while_alive(std::move(fn)));
}

// Tweens with an empty key do not replace one another, so several can run side by side.
std::shared_ptr<Tween> Node::create_tween(std::string key) {
    if (!key.empty()) {
        kill_tween(key);
    }
    auto tween = std::make_shared<Tween>();
    _tweens.emplace_back(std::move(key), tween);
    return tween;
}

std::shared_ptr<Tween> Node::tween(std::string_view key) const {
    for (const auto& [k, t] : _tweens) {
        if (k == key && t->is_running()) {
            return t;
        }
    }
    return nullptr;
}

void Node::kill_tween(std::string_view key) {
    for (auto it = _tweens.begin(); it != _tweens.end();) {
        if (it->first == key) {
            it->second->kill();
            it = _tweens.erase(it);
        } else {
            ++it;
        }
    }
}

bool Node::has_running_tweens() const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [](const auto& kv) { return kv.second->is_running(); });
}

void Node::_advance_tweens(double delta) {
    if (_tweens.empty()) {
        return;
    }
    // Step a copy: a tween's callback may create or kill tweens on this node.
    const auto running = _tweens;
    for (const auto& [key, tween] : running) {
        tween->step(delta);
    }
    // Looks at the live list, so a running tween started by a callback stays and is first stepped
    // on the next call.
    std::erase_if(_tweens, [](const auto& kv) { return !kv.second->is_running(); });
}

void Node::propagate_notification(Notification what) {
    _internal_notification(what);
    notification(what);
    // By reference through life tokens: a handler may free nodes below.
    std::vector<NodeRef<Node>> kids;
    kids.reserve(_children.size());
    for (auto& c : _children) {
        kids.emplace_back(c.get());
    }
    for (auto& k : kids) {
        // Skips a child that a handler has freed or moved to another parent.
        if (Node* n = k.get(); n && n->_parent == this) {
            n->propagate_notification(what);
        }
    }
}

void Node::_propagate_enter(SceneTree* tree) {
    _tree = tree;
    _internal_enter();
    enter_tree();
    tree_entered.emit();
    for (size_t i = 0; i < _children.size(); ++i) {
        // A child added during enter_tree() has already entered through add_child(), as _tree is
        // set by then.
        if (!_children[i]->_tree) {
            _children[i]->_propagate_enter(tree);
        }
    }
}

void Node::_propagate_ready() {
    for (size_t i = 0; i < _children.size(); ++i) {
        _children[i]->_propagate_ready();
    }
    if (_tree && !_ready_done) {
        // Set before the call, so ready() cannot run twice if it leads back here.
        _ready_done = true;
        ready();
    }
}

void Node::_propagate_exit() {
    for (size_t i = _children.size(); i-- > 0;) {
        // The index is checked again because exit callbacks may have shortened the list.
        if (i < _children.size() && _children[i]->_tree) {
            _children[i]->_propagate_exit();
        }
    }
    tree_exiting.emit();
    exit_tree();
    if (_tree) {
        _tree->_node_leaving(this);
    }
    // Last, so the exit callbacks and _node_leaving() still see a node inside its tree.
    _tree = nullptr;
}

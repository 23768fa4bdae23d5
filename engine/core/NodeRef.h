// A reference to a node that may be freed: it reads as null once the node
// has been freed (or queued for freeing), never as a dangling pointer.
#pragma once

#include <memory>

class Node;

// Shared between a node and every reference to it; the node clears it when it goes.
struct NodeLife {
    Node* node = nullptr;
    bool freed = false;

    // Still there and not queued for freeing: safe to call into.
    bool alive() const { return node && !freed; }
};

template <typename T>
class NodeRef {
  public:
    NodeRef() = default;
    NodeRef(T* node);  // defined in Node.h, where Node is complete

    T* get() const { return (_life && _life->alive()) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        _life.reset();
        _ptr = nullptr;
    }
    bool operator==(const NodeRef& o) const { return get() == o.get(); }

  private:
    std::shared_ptr<NodeLife> _life;
    T* _ptr = nullptr;
};

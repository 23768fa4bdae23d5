// A typed event: connect callables, disconnect them by id, emit to all.
// Header-only plain C++ so both the simulation and the engine can use it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;
    using Connection = uint64_t;

    Connection connect(Slot slot) {
        const Connection id = ++_next_id;
        _slots.push_back({id, std::move(slot)});
        return id;
    }

    // Connect with arguments bound after the emitted ones, e.g. a button's index.
    template <typename F, typename... Bound>
    Connection connect_bound(F&& f, Bound... bound) {
        return connect([f = std::forward<F>(f), bound...](Args... args) { f(args..., bound...); });
    }

    bool disconnect(Connection id) {
        for (auto it = _slots.begin(); it != _slots.end(); ++it) {
            if (it->id == id) {
                _slots.erase(it);
                return true;
            }
        }
        return false;
    }

    void disconnect_all() { _slots.clear(); }
    bool is_connected(Connection id) const {
        for (const auto& s : _slots) {
            if (s.id == id) {
                return true;
            }
        }
        return false;
    }
    bool has_connections() const { return !_slots.empty(); }
    size_t connection_count() const { return _slots.size(); }

    // Walks a copy, so a slot may connect or disconnect while being called; a slot
    // disconnected by an earlier one during the same emit is not called any more
    // (its owner may be gone by then).
    void emit(Args... args) const {
        const auto slots = _slots;
        for (const auto& s : slots) {
            if (slots.size() == 1 || is_connected(s.id)) {
                s.fn(args...);
            }
        }
    }

  private:
    struct Entry {
        Connection id;
        Slot fn;
    };
    std::vector<Entry> _slots;
    Connection _next_id = 0;
};

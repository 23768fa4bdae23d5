// An animation of float values over time, owned by a node (Node::create_tween).
// Tracks run one after another, or all together after set_parallel(); each
// reads its start value when it starts and ends exactly on its target.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/base/Vec2d.h"
#include "engine/core/Easing.h"
#include "engine/core/NodeRef.h"

class Node;

class Tween {
  public:
    Tween() = default;

    Tween& set_parallel(bool parallel = true);
    Tween& set_curve(EaseCurve curve);  // for the tracks added after it; QUART_OUT by default

    // Calls `set` with values from `from` to `to`.
    Tween& tween_method(std::function<void(double)> set, double from, double to, double duration);
    // Reads the start with `get` when the track starts.
    Tween& tween_value(std::function<double()> get, std::function<void(double)> set, double to,
                       double duration);
    Tween& tween_value(std::function<Vec2d()> get, std::function<void(Vec2d)> set, Vec2d to, double duration);
    // A property of a node (or of any object guarded by `guard`), e.g.
    // tween_property(panel, &Control::opacity, &Control::set_opacity, 1.0, 0.24).
    template <typename T, typename V>
    Tween& tween_property(T* target, V (T::*get)() const, void (T::*set)(V), V to, double duration) {
        NodeRef<T> ref(target);
        return tween_value(std::function<V()>([ref, get]() { return ref ? (ref.get()->*get)() : V{}; }),
                           std::function<void(V)>([ref, set](V v) {
                               if (ref) {
                                   (ref.get()->*set)(v);
                               }
                           }),
                           to, duration);
    }
    Tween& tween_interval(double duration);
    Tween& tween_callback(std::function<void()> fn);
    // Delays the start of the last track added.
    Tween& set_delay(double seconds);

    // Advances by delta seconds; returns whether it is still running afterwards.
    bool step(double delta);
    void kill() { _killed = true; }
    bool is_running() const { return !_killed && !_finished; }
    bool is_finished() const { return _finished; }
    double elapsed() const { return _elapsed; }
    double total_duration() const;

    Signal<> finished;

  private:
    struct Track {
        double start = 0.0;
        double duration = 0.0;
        EaseCurve curve = EaseCurve::QUART_OUT;
        std::function<double()> get_start;  // empty: `from` is fixed
        std::function<void(double)> set;
        std::function<void()> callback;
        double from = 0.0;
        double to = 0.0;
        bool started = false;
        bool done = false;
    };
    Track& _append(Track track);
    void _run(Track& track);

    std::vector<Track> _tracks;
    EaseCurve _curve = EaseCurve::QUART_OUT;
    bool _parallel = false;
    double _elapsed = 0.0;
    double _group_start = 0.0;
    bool _killed = false;
    bool _finished = false;
};

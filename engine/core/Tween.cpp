#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

Tween& Tween::set_parallel(bool parallel) {
    _parallel = parallel;
    return *this;
}

Tween& Tween::set_curve(EaseCurve curve) {
    _curve = curve;
    return *this;
}

Tween::Track& Tween::_append(Track track) {
    // Sequential tracks start when everything before has ended; parallel ones
    // start with the track before them.
    if (!_parallel || _tracks.empty()) {
        _group_start = _tracks.empty() ? 0.0 : total_duration();
    }
    track.start = _group_start;
    track.curve = _curve;
    // A negative or non-finite duration would run backwards or never end.
    if (!(track.duration > 0.0) || !std::isfinite(track.duration)) {
        track.duration = 0.0;
    }
    _tracks.push_back(std::move(track));
    return _tracks.back();
}

Tween& Tween::tween_method(std::function<void(double)> set, double from, double to, double duration) {
    Track t;
    t.set = std::move(set);
    t.from = from;
    t.to = to;
    t.duration = duration;
    _append(std::move(t));
    return *this;
}

Tween& Tween::tween_value(std::function<double()> get, std::function<void(double)> set, double to,
                          double duration) {
    Track t;
    t.get_start = std::move(get);
    t.set = std::move(set);
    t.to = to;
    t.duration = duration;
    _append(std::move(t));
    return *this;
}

Tween& Tween::tween_value(std::function<Vec2d()> get, std::function<void(Vec2d)> set, Vec2d to,
                          double duration) {
    // Both axes share one progress; the start vector is read once when the track starts.
    auto start = std::make_shared<Vec2d>();
    Track t;
    t.get_start = [get = std::move(get), start]() {
        *start = get();
        return 0.0;
    };
    // The last step passes exactly 1 and must land exactly on `to`.
    t.set = [set = std::move(set), start, to](double k) { set(k >= 1.0 ? to : start->lerp(to, k)); };
    t.from = 0.0;
    t.to = 1.0;
    t.duration = duration;
    _append(std::move(t));
    return *this;
}

Tween& Tween::tween_interval(double duration) {
    Track t;
    t.duration = duration;
    _append(std::move(t));
    return *this;
}

Tween& Tween::tween_callback(std::function<void()> fn) {
    Track t;
    t.callback = std::move(fn);
    _append(std::move(t));
    return *this;
}

Tween& Tween::set_delay(double seconds) {
    if (!_tracks.empty() && seconds > 0.0 && std::isfinite(seconds)) {
        _tracks.back().start += seconds;
    }
    return *this;
}

double Tween::total_duration() const {
    double end = 0.0;
    for (const auto& t : _tracks) {
        end = std::max(end, t.start + t.duration);
    }
    return end;
}

void Tween::_run(Track& track) {
    if (!track.started) {
        track.started = true;
        if (track.get_start) {
            track.from = track.get_start();
        }
        if (track.callback) {
            track.callback();
        }
    }
    if (!track.set) {
        track.done = _elapsed >= track.start + track.duration;
        return;
    }
    const double t = track.duration > 0.0 ? (_elapsed - track.start) / track.duration : 1.0;
    if (t >= 1.0) {
        track.set(track.to);
        track.done = true;
        return;
    }
    track.set(track.from + (track.to - track.from) * Easing::apply(track.curve, t));
}

bool Tween::step(double delta) {
    if (!is_running()) {
        return false;
    }
    if (delta > 0.0 && std::isfinite(delta)) {
        _elapsed += delta;
    }
    // Indexes, not iterators: a callback may add tracks.
    for (size_t i = 0; i < _tracks.size() && !_killed; ++i) {
        if (!_tracks[i].done && _elapsed >= _tracks[i].start) {
            _run(_tracks[i]);
        }
    }
    if (_killed) {
        return false;
    }
    const bool all_done = std::all_of(_tracks.begin(), _tracks.end(), [](const Track& t) { return t.done; });
    if (all_done) {
        _finished = true;
        finished.emit();
        return false;
    }
    return true;
}

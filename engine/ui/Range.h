// A value between a minimum and a maximum, snapped to a step: what sliders,
// spin boxes and progress bars share. Values past either end are clamped
// unless that end is opened; setting without a signal is for bound pairs
// (a slider and its number box) that must not echo each other.
#pragma once

#include "engine/base/Signal.h"
#include "engine/ui/Control.h"

class Range : public Control {
  public:
    explicit Range(std::string name = "");

    double min_value() const { return _min; }
    double max_value() const { return _max; }
    double step() const { return _step; }
    double value() const { return _value; }
    // A maximum below the minimum is raised to it rather than crossing.
    void set_range(double min, double max);
    void set_step(double step);
    void set_value(double value);
    void set_value_no_signal(double value);
    void set_allow_greater(bool allow);
    void set_allow_lesser(bool allow);
    bool allows_greater() const { return _allow_greater; }
    bool allows_lesser() const { return _allow_lesser; }
    // 0 at the minimum, 1 at the maximum (clamped; 0 when the range is empty).
    double ratio() const;
    void set_ratio(double ratio);
    // What set_value would store.
    double constrained(double value) const;

    Signal<double> value_changed;

  protected:
    virtual void value_updated() { queue_redraw(); }

  private:
    void _store(double value, bool emit);

    double _min = 0.0;
    double _max = 100.0;
    double _step = 1.0;
    double _value = 0.0;
    bool _allow_greater = false;
    bool _allow_lesser = false;
};

// A band-limited oscillator: saw and square edges are smoothed with
// polynomial steps so high notes do not fold back into audible whistles.
#pragma once

class Oscillator {
  public:
    enum class Shape { SINE, TRIANGLE, SAW, SQUARE };

    explicit Oscillator(Shape shape, double phase = 0.0, double pulse_width = 0.5);

    // One sample at the given frequency; the frequency may change every sample.
    double next(double hz);
    void set_pulse_width(double width);
    double phase() const { return _phase; }

  private:
    static double poly_blep(double t, double dt);

    Shape _shape;
    double _phase;
    double _pulse_width;
};

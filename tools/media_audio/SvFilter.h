// A state-variable filter (trapezoidal form): stable while its cutoff moves
// every sample, which the sweeps of the cues and synth voices rely on.
#pragma once

class SvFilter {
  public:
    enum class Mode { LOW, BAND, HIGH };

    explicit SvFilter(Mode mode, double cutoff_hz = 1000.0, double q = 0.707);

    // The cutoff is kept inside 10 Hz .. just under half the sample rate.
    void set(double cutoff_hz, double q);
    double process(double input);
    void reset();

  private:
    Mode _mode;
    double _k = 1.0;
    double _a1 = 0.0;
    double _a2 = 0.0;
    double _a3 = 0.0;
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};

// Smooth value noise on a seeded lattice, and fractal sums of it, for stone,
// clouds, lava and haze. The same seed always gives the same field.
#pragma once

#include <cstdint>

class Noise {
  public:
    explicit Noise(uint64_t seed) : _seed(seed) {}

    // In 0..1, smooth, with features about one unit apart.
    double value(double x, double y) const;
    // `octaves` layers, each twice as fine and half as strong; in 0..1.
    double fractal(double x, double y, int octaves) const;
    // Cellular distance to the nearest of one jittered point per cell (0 at a point).
    double cells(double x, double y) const;

  private:
    double _lattice(int64_t x, int64_t y) const;
    uint64_t _seed;
};

// The simulation's one random number generator: seedable, with its own
// algorithm and mappings so a seed gives the same rolls on every platform.
#pragma once

#include <cstdint>

class Rng {
  public:
    explicit Rng(uint64_t seed = 0x7e55a417ULL) { set_seed(seed); }

    void set_seed(uint64_t seed);
    uint64_t seed() const { return _seed; }

    uint64_t next_u64();
    // Uniform in [0, 1).
    double randf();
    // Uniform in [from, to); returns from when the range is empty or reversed.
    double randf_range(double from, double to);
    // Uniform integer in [from, to], inclusive; returns from when to < from.
    int64_t randi_range(int64_t from, int64_t to);
    // True with the given probability (clamped to 0..1).
    bool chance(double probability);

  private:
    uint64_t _seed = 0;
    uint64_t _state[4] = {0, 0, 0, 0};
};

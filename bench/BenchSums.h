// Small sums the match benchmarks share: a checksum of final states, a seed
// spreader for numbered matches and a percentile of a list of figures.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench_sums {

// Folds values into a 64-bit FNV-1a hash, doubles by their exact bits.
class Checksum {
  public:
    void add(uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            _hash ^= (value >> (8 * byte)) & 0xffU;
            _hash *= 0x100000001b3ULL;
        }
    }
    void add(double value) { add(std::bit_cast<uint64_t>(value)); }
    void add(int value) { add(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    uint64_t value() const { return _hash; }

  private:
    uint64_t _hash = 0xcbf29ce484222325ULL;
};

// Spreads a seed and a counter over all 64 bits, so neighbouring matches draw unrelated numbers.
inline uint64_t mix(uint64_t seed, uint64_t salt) {
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (salt + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The value below which the given share of the list lies; 0 for an empty list.
inline double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace bench_sums

// Small sums the match benchmarks share: a checksum of final states, a seed
// spreader for numbered matches, a percentile of a list of figures, frame
// times kept in fixed bins, the thread's CPU clock, the process's peak memory,
// and the checked reading of a whole number or seconds from an option.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace bench_sums {

// A whole number within [low, high] that is the whole text, else false.
inline bool parse_whole(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Seconds within [low, high] that are the whole text, else false.
inline bool parse_seconds(const char* text, double low, double high, double& out) {
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(seconds >= low) || !(seconds <= high)) {
        return false;
    }
    out = seconds;
    return true;
}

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

// Frame times in microseconds, counted in fine fixed-width bins so the
// benchmark's own memory stays the same however many matches it runs.
class StepTimes {
  public:
    static constexpr double BIN_US = 0.01;
    static constexpr size_t BINS = 100000;  // up to 1 ms; slower frames share the last bin

    void add(double us) {
        const double bin = std::max(0.0, us) / BIN_US;
        ++_counts[std::min(BINS - 1, static_cast<size_t>(bin))];
        ++_total;
    }
    // The upper edge of the bin holding the given share of all frames.
    double percentile(double share) const {
        if (_total == 0) {
            return 0.0;
        }
        const uint64_t wanted =
            std::min(_total, static_cast<uint64_t>(share * static_cast<double>(_total)) + 1);
        uint64_t seen = 0;
        for (size_t bin = 0; bin < BINS; ++bin) {
            seen += _counts[bin];
            if (seen >= wanted) {
                return static_cast<double>(bin + 1) * BIN_US;
            }
        }
        return static_cast<double>(BINS) * BIN_US;
    }

  private:
    std::vector<uint64_t> _counts = std::vector<uint64_t>(BINS, 0);
    uint64_t _total = 0;
};

// The CPU time this thread has used, in microseconds: unlike the wall clock it
// does not count the time other programs on a busy machine take.
inline double thread_cpu_us() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// The most memory the process has held so far, in megabytes.
inline double peak_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace bench_sums

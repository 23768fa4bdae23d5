/*
 * Expands one seed into four state words and steps them with integer arithmetic; the float, range
 * and chance rolls are all mapped from next_u64, so the order and number of calls decide what
 * later rolls give.
 */
#include "core/Rng.h"

namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    // k must stay within 1..63: a shift by 64 is undefined, and k = 0 would cause one.
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Rng::set_seed(uint64_t seed) {
    _seed = seed;
    uint64_t x = seed;
    for (auto& word : _state) {
        word = splitmix64(x);
    }
}

// xoshiro256**
uint64_t Rng::next_u64() {
    const uint64_t result = rotl(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = rotl(_state[3], 45);
    return result;
}

double Rng::randf() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and never rounds up
    // to 1.
    return static_cast<double>(next_u64() >> 11) * 0x1.0p-53;
}

double Rng::randf_range(double from, double to) {
    // Written as a negation so that a NaN bound also returns from, without using up a draw.
    if (!(to > from)) {
        return from;
    }
    return from + (to - from) * randf();
}

int64_t Rng::randi_range(int64_t from, int64_t to) {
    if (to <= from) {
        return from;
    }
    // Both ends count: 1..6 gives a span of 6, and draw % 6 then adds 0..5 to 1.
    const uint64_t span = static_cast<uint64_t>(to - from) + 1;
    if (span == 0) {  // the whole 64-bit range
        return static_cast<int64_t>(next_u64());
    }
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw = next_u64();
    while (draw >= limit) {
        draw = next_u64();
    }
    return from + static_cast<int64_t>(draw % span);
}

bool Rng::chance(double probability) {
    // Certain outcomes return before randf, so they do not advance the sequence.
    if (probability <= 0.0) {
        return false;
    }
    if (probability >= 1.0) {
        return true;
    }
    return randf() < probability;
}

/*
 * Produces repeatable random numbers from four 64-bit words of state. setSeed fills the state by
 * mixing a single seed, and the integer and float draws are all derived from next(), so each draw
 * shifts the sequence for later ones.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
// Advances x in place, so repeated calls give different words. The mixing is one-to-one, so four
// calls in a row cannot all return zero, a state the generator could never leave.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    // Needs k in 1..63, since shifting by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::setSeed(std::uint64_t seed) {
    for (auto& s : state_) s = splitmix(seed);
}

// xoshiro256**
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened to 64 bits because hi - lo can overflow int, as from -2000000000 to 2000000000.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Rejection keeps the draw unbiased for any span.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // The limit is a multiple of span, so each remainder is equally likely. For a span of 10 the
    // top six values are drawn again.
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float lo, float hi) {
    const float v = lo + (hi - lo) * value();
    // Rounding can carry the sum just past hi. With reversed bounds the value runs down from lo
    // and is left as it is.
    return v > hi && hi >= lo ? hi : v;
}

}  // namespace engine

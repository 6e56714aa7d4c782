// The engine's seedable uniform generator. Integer ranges include the lower bound and
// exclude the upper; float ranges include both. A run with the same seed and the
// same calls is repeatable on every machine (no std:: distributions are used).
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5eed) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    // [lo, hi); returns lo when hi <= lo.
    int range(int lo, int hi);
    // [lo, hi], both included.
    float range(float lo, float hi);
    // [0, 1], both included.
    float value();
    std::uint64_t next();

  private:
    std::uint64_t state_[4];
};

}  // namespace engine

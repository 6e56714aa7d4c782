// The soak's player: random input of every kind a person could give, through Input
// alone: taps and drags anywhere on the screen (held for a while, sometimes with two
// fingers), keys of the keyboard and the game controller pressed and released (some
// held for seconds), and the joystick axes pushed and let go. Its own generator, so
// a soak with the same seed gives the same input.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/input.h"

namespace engine {
class Runtime;
}

namespace soak {

class RandomPlayer {
  public:
    RandomPlayer(engine::Runtime& runtime, std::uint64_t seed) : runtime_(runtime), random_(seed) {}
    // Feeds this frame's input; call before each frame.
    void step();

  private:
    struct Finger {
        int id;
        glm::vec2 at, to;
        int framesLeft;
    };
    struct HeldKey {
        engine::Key key;
        int framesLeft;
    };
    glm::vec2 somewhere();

    engine::Runtime& runtime_;
    engine::Random random_;
    std::vector<Finger> fingers_;
    std::vector<HeldKey> keys_;
    int axisFramesLeft_ = 0;
};

}  // namespace soak

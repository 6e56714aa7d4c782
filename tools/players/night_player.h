// A player of a night without a person: called once before every frame, it works the
// scene's controls. The balance lab, the soak, the benchmarks and the whole-night
// tests drive nights through it.
#pragma once

namespace players {

class NightPlayer {
  public:
    virtual ~NightPlayer() = default;
    virtual void step() = 0;
};

// The player who does nothing at all.
class IdlePlayer : public NightPlayer {
  public:
    void step() override {}
};

}  // namespace players

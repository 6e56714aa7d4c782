#include "tools/soak/lab/random_player.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"

namespace soak {

using engine::Key;

glm::vec2 RandomPlayer::somewhere() {
    const glm::vec2 screen = engine::screenSize();
    return {random_.range(0.f, screen.x - 1.f), random_.range(0.f, screen.y - 1.f)};
}

void RandomPlayer::step() {
    engine::Input& in = engine::Input::of(runtime_);
    // Fingers: a drag moves a little each frame, then lifts.
    for (Finger& f : fingers_) {
        f.at += (f.to - f.at) * 0.2f;
        if (--f.framesLeft <= 0)
            in.touchUp(f.id, f.at);
        else
            in.touchMove(f.id, f.at);
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.framesLeft <= 0; });
    if (fingers_.size() < 2 && random_.value() < 0.08f) {
        const int id = fingers_.empty() ? 0 : 1 - fingers_.front().id;
        const glm::vec2 at = somewhere();
        // Mostly taps; one in four a drag, some held for seconds.
        const bool drag = random_.value() < 0.25f;
        const int frames = random_.value() < 0.1f ? random_.range(60, 300) : random_.range(1, 12);
        fingers_.push_back({id, at, drag ? somewhere() : at, frames});
        in.touchDown(id, at);
    }
    if (random_.value() < 0.002f) {
        in.cancelAllTouches();
        fingers_.clear();
    }
    // Keys: any key of the keyboard or the controller, mostly a tap, sometimes held.
    for (HeldKey& k : keys_)
        if (--k.framesLeft <= 0) in.releaseKey(k.key);
    std::erase_if(keys_, [](const HeldKey& k) { return k.framesLeft <= 0; });
    if (random_.value() < 0.05f) {
        const auto key = static_cast<Key>(random_.range(1, static_cast<int>(Key::Count)));
        const bool held =
            std::any_of(keys_.begin(), keys_.end(), [&](const HeldKey& k) { return k.key == key; });
        if (!held) {
            in.pressKey(key);
            const int frames = random_.value() < 0.2f ? random_.range(30, 240) : random_.range(1, 6);
            keys_.push_back({key, frames});
        }
    }
    // The joystick: pushed somewhere for a while, then let go.
    if (--axisFramesLeft_ <= 0) {
        const bool push = random_.value() < 0.5f;
        in.setAxis("Horizontal", push ? random_.range(-1.f, 1.f) : 0.f);
        in.setAxis("Vertical", push ? random_.range(-1.f, 1.f) : 0.f);
        axisFramesLeft_ = random_.range(10, 180);
    }
}

}  // namespace soak

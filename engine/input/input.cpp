#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/runtime.h"

namespace engine {

Input& Input::of(Runtime& runtime) {
    if (Input* in = runtime.services().find<Input>()) return *in;
    Input& in = runtime.services().provide(std::make_shared<Input>());
    // Registered only when the service is created; a second hook would run beginFrame() twice a
    // frame and wipe the pressed flags. The reference capture needs the service to outlive the
    // hook.
    runtime.beforeUpdate.add([&in] { in.beginFrame(); });
    return in;
}

Input& Input::get() {
    return of(Runtime::active());
}

bool Input::anyKeyDown() const {
    return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

// The pointer goes into touches_, so don't keep it past the next beginFrame(), which may erase or
// add entries.
const Touch* Input::touchById(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

float Input::axis(std::string_view name) const {
    float keys = 0.f;
    if (name == "Horizontal") {
        keys = (getKey(Key::D) || getKey(Key::Right) ? 1.f : 0.f) -
               (getKey(Key::A) || getKey(Key::Left) ? 1.f : 0.f);
    } else if (name == "Vertical") {
        keys = (getKey(Key::W) || getKey(Key::Up) ? 1.f : 0.f) -
               (getKey(Key::S) || getKey(Key::Down) ? 1.f : 0.f);
    }
    float fed = 0.f;
    if (auto it = axes_.find(std::string(name)); it != axes_.end()) fed = it->second;
    // Opposite keys cancel to 0, which lets a fed value through. With D held, a fed -0.5 loses to
    // 1; on equal magnitude the keys win. Names other than the two above have only their fed
    // value, or 0 if never set.
    return std::fabs(fed) > std::fabs(keys) ? fed : keys;
}

void Input::notify(InputFeed::Kind kind, Key key, int fingerId, glm::vec2 position) {
    if (!onFed) return;
    InputFeed feed;
    feed.kind = kind;
    feed.key = key;
    feed.fingerId = fingerId;
    feed.position = position;
    onFed(feed);
}

void Input::setHeld(bool held) {
    if (held == onHold_) return;
    onHold_ = held;
    if (!held) return;
    keyEvents_.clear();
    for (std::size_t i = 0; i < kKeys; ++i)
        if (held_[i]) keyEvents_.push_back({static_cast<Key>(i), false});
    axes_.clear();
    pendingMouse_ = glm::vec2(0.f);
    if (pendingDevice_ == InputDevice::KeysAndPads) pendingDevice_.reset();
}

void Input::pressKey(Key key) {
    if (onHold_) return;
    keyEvents_.push_back({key, true});
    pendingDevice_ = InputDevice::KeysAndPads;
    notify(InputFeed::Kind::KeyDown, key, 0, {});
}
void Input::releaseKey(Key key) {
    if (onHold_) return;
    keyEvents_.push_back({key, false});
    notify(InputFeed::Kind::KeyUp, key, 0, {});
}
void Input::tapKey(Key key) {
    pressKey(key);
    releaseKey(key);
}
void Input::touchDown(int fingerId, glm::vec2 position) {
    touchEvents_.push_back({fingerId, position, 0});
    pendingDevice_ = InputDevice::Touch;
    notify(InputFeed::Kind::TouchDown, Key::Unknown, fingerId, position);
}
void Input::touchMove(int fingerId, glm::vec2 position) {
    touchEvents_.push_back({fingerId, position, 1});
    notify(InputFeed::Kind::TouchMove, Key::Unknown, fingerId, position);
}
void Input::touchUp(int fingerId, glm::vec2 position) {
    touchEvents_.push_back({fingerId, position, 2});
    notify(InputFeed::Kind::TouchUp, Key::Unknown, fingerId, position);
}
void Input::cancelAllTouches() {
    touchEvents_.push_back({0, {0.f, 0.f}, 3});
    notify(InputFeed::Kind::CancelTouches, Key::Unknown, 0, {});
}
void Input::setAxis(std::string_view name, float value) {
    if (onHold_) return;
    const float clamped = std::clamp(value, -1.f, 1.f);
    axes_[std::string(name)] = clamped;
    // A stick resting near its centre (or released) is no sign of who plays.
    if (std::fabs(clamped) >= 0.5f) pendingDevice_ = InputDevice::KeysAndPads;
    if (!onFed) return;
    InputFeed feed;
    feed.kind = InputFeed::Kind::Axis;
    feed.axis = std::string(name);
    feed.value = clamped;
    onFed(feed);
}

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDelta_ = std::exchange(pendingMouse_, glm::vec2(0.f));
    if (pendingDevice_) lastDevice_ = *std::exchange(pendingDevice_, std::nullopt);
    // A held key released in an earlier event batch stays up; a press and release in
    // one batch reads as pressed this frame and released this frame.
    for (const KeyEvent& e : keyEvents_) {
        const std::size_t i = index(e.key);
        if (e.pressed) {
            if (!held_[i]) down_[i] = true;
            held_[i] = true;
        } else {
            if (held_[i]) up_[i] = true;
            held_[i] = false;
        }
    }
    keyEvents_.clear();

    // Ended touches of the previous frame go away; the rest become stationary.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.f);
    }
    // A touch that begins in this batch shows its Began phase for a whole frame; its
    // later events (a quick tap's release) carry over to the next frame.
    std::vector<TouchEvent> carried;
    for (const TouchEvent& e : touchEvents_) {
        if (e.kind == 3) {
            // What went down in this batch never began; the rest end as cancelled, and
            // events of theirs carried from earlier in the batch are dropped.
            std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Began; });
            for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
            carried.clear();
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.fingerId; });
        const bool finished =
            it != touches_.end() && (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled);
        if (e.kind == 0) {
            // The same finger down again after its end in this batch: next frame, so the
            // end is seen first.
            if (finished)
                carried.push_back(e);
            else if (it == touches_.end())
                touches_.push_back({e.fingerId, e.position, {0.f, 0.f}, TouchPhase::Began});
            continue;
        }
        const bool deferred = std::any_of(carried.begin(), carried.end(),
                                          [&](const TouchEvent& c) { return c.fingerId == e.fingerId; });
        if (!deferred && (it == touches_.end() || finished)) continue;
        if (deferred || it->phase == TouchPhase::Began) {
            carried.push_back(e);
            continue;
        }
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        it->phase = e.kind == 1 ? TouchPhase::Moved : TouchPhase::Ended;
    }
    touchEvents_ = std::move(carried);
}

}  // namespace engine

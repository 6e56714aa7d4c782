// Player input of one running game: keys held and pressed this frame, touches with
// ids and phases (the mouse is touch 0... as the platform maps it), and named axes
// ("Horizontal", "Vertical") fed by keys and gamepads.
//
// It also knows which kind of device the player used last (lastDevice): fingers (the
// mouse is one) or keys and pads. On-screen controls show while it is Touch; it is
// Touch from the start, so a phone shows them at once and a keyboard hides them with
// its first key. It follows only what was fed, so a replay sees what the player saw.
//
// The platform layer (or a test) feeds events at any time; they take effect at the
// next beginFrame(), which the runtime calls before the update step, so every
// component sees the same state for the whole frame.
//
// Screen positions are window pixels, origin at the top-left corner, y down.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Runtime;

enum class Key : std::uint16_t {
    Unknown = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // Game controller buttons by position (A is the bottom face button). The platform
    // also presses a keyboard key for some of them (see sdl_input.h); the D-pad is
    // only these keys and the axes, so arrow-key shortcuts never fire while a player
    // moves focus with the pad.
    PadA,
    PadB,
    PadX,
    PadY,
    PadLeftShoulder,
    PadRightShoulder,
    PadStart,
    PadBack,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One event as it was fed from outside (the platform, a test, a replay), in the
// order fed; what a replay records and plays back.
struct InputFeed {
    enum class Kind { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, CancelTouches, Axis };
    Kind kind = Kind::KeyDown;
    Key key = Key::Unknown;
    int fingerId = 0;
    glm::vec2 position{0.f};
    std::string axis;
    float value = 0.f;  // an axis value, clamped to -1..1 as fed
};

// The kind of device the player used last. A touch (or the mouse's press) that goes
// down is Touch; a key that goes down or an axis fed past half way is KeysAndPads.
enum class InputDevice { Touch, KeysAndPads };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    // The input service of the current runtime, created on first use.
    static Input& get();
    static Input& of(Runtime& runtime);

    bool getKey(Key key) const { return held_[index(key)]; }
    bool getKeyDown(Key key) const { return down_[index(key)]; }
    bool getKeyUp(Key key) const { return up_[index(key)]; }
    bool anyKeyDown() const;

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* touchById(int fingerId) const;

    // How far the mouse moved this frame, window pixels (x right, y down), whether a
    // button is held or not; also while the platform keeps it captured.
    glm::vec2 mouseDelta() const { return mouseDelta_; }
    void addMouseMotion(glm::vec2 pixels) {
        if (!onHold_) pendingMouse_ += pixels;
    }

    InputDevice lastDevice() const { return lastDevice_; }

    // -1..1. Keys (WASD, arrows) and the last value set by setAxis are combined,
    // the larger magnitude winning.
    float axis(std::string_view name) const;

    // Feeding, from the platform or a test.
    void pressKey(Key key);
    void releaseKey(Key key);
    // Press and release within the same frame still reads as pressed this frame.
    void tapKey(Key key);
    void touchDown(int fingerId, glm::vec2 position);
    void touchMove(int fingerId, glm::vec2 position);
    void touchUp(int fingerId, glm::vec2 position);
    // Every touch ends as Canceled (no click: what a finger held lets go), those fed
    // down since the last frame included: those never begin.
    void cancelAllTouches();
    void setAxis(std::string_view name, float value);

    // Held, as a card over the game holds it (localization/turn_phone_card.h): keys, pad
    // buttons, axes and the mouse's motion fed meanwhile reach nothing (nor lastDevice),
    // and taking hold lets go of what they held: held keys read as released at the next
    // frame, fed axes read 0 at once. Fingers still come, for the card to take their taps;
    // the holder cancels those already down (cancelAllTouches). Let go again, a key or a
    // stick still held counts once it is pressed or moved again, as a finger must land again.
    void setHeld(bool held);
    bool held() const { return onHold_; }

    // Called with each event fed above, as it is fed (a replay's recorder listens here).
    std::function<void(const InputFeed&)> onFed;

    void beginFrame();

  private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    void notify(InputFeed::Kind kind, Key key, int fingerId, glm::vec2 position);
    struct KeyEvent {
        Key key;
        bool pressed;
    };
    struct TouchEvent {
        int fingerId;
        glm::vec2 position;
        int kind;  // 0 down, 1 move, 2 up, 3 cancel every touch (fingerId unused)
    };
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::vector<KeyEvent> keyEvents_;
    std::vector<TouchEvent> touchEvents_;
    std::vector<Touch> touches_;
    std::unordered_map<std::string, float> axes_;
    glm::vec2 pendingMouse_{0.f};
    glm::vec2 mouseDelta_{0.f};
    InputDevice lastDevice_ = InputDevice::Touch;
    std::optional<InputDevice> pendingDevice_;
    bool onHold_ = false;
};

}  // namespace engine

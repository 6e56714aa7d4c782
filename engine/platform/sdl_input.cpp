/*
 * Turns SDL events into key, touch, mouse-motion and axis calls on Input. handle() takes one event
 * at a time, using the free functions to map scancodes and buttons and to shape stick values.
 * SdlInput remembers what later events depend on: the fingers that are down, the mouse press, the
 * last stick and D-pad values and the open controllers. openControllers() starts SDL's controller
 * subsystem, and the device events then reach handle(), which opens and closes each controller.
 * Mouse capture stands apart, with its own file-level flag.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

Key keyFromScancode(int sc) {
    // The three range mappings need Key to list its letters, digits 1 to 9 and F1 to F12 without
    // gaps in SDL's order: C is two past A in both.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL puts the 0 key after 9, outside the range handled above, so it needs its own case.
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        default:
            return Key::Unknown;
    }
}

Key keyFromControllerButton(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Backspace;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::F;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::Tab;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::Q;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::E;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Tab;
        default:
            return Key::Unknown;
    }
}

Key padKeyFromControllerButton(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::PadY;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::PadRight;
        default:
            return Key::Unknown;
    }
}

float stickValue(int raw, bool vertical) {
    constexpr float kDeadZone = 0.2f;
    // The negative side reaches one step further, so each side is divided by its own limit and
    // both ends come out as exactly -1 and 1.
    float v = static_cast<float>(raw) / (raw < 0 ? 32768.f : 32767.f);
    if (vertical) v = -v;  // SDL's stick y grows downwards; the game's up is positive
    const float m = std::fabs(v);
    if (m < kDeadZone) return 0.f;
    // Rescaling lets the value grow from 0 at the edge of the dead zone instead of jumping to 0.2:
    // a stick at 0.5 gives 0.3 / 0.8 = 0.375, and a full push still gives 1. copysign puts the
    // direction back.
    return std::copysign(std::min((m - kDeadZone) / (1.f - kDeadZone), 1.f), v);
}

// Returns the touch id of an SDL finger, or -1 for an unknown one when create is false. Ids start
// at 1 because the mouse uses touch 0.
int SdlInput::fingerId(long long sdl, bool create) {
    if (auto it = fingers_.find(sdl); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    // The map is ordered by SDL's finger id, not by ours, so after each clash the scan starts over
    // with the next id. With 1 and 3 in use, 1 clashes, 2 does not, and 2 is given out.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [k, v] : fingers_)
            if (v == id) {
                taken = true;
                ++id;
                break;
            }
    }
    fingers_[sdl] = id;
    return id;
}

void SdlInput::handle(const SDL_Event& e, Input& in, glm::vec2 windowPoints, glm::vec2 scale) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat of a held key is dropped, so one hold is one press and one release.
            if (e.key.repeat) return;
            const Key k = keyFromScancode(e.key.keysym.scancode);
            if (k == Key::Unknown) return;
            if (e.type == SDL_KEYDOWN)
                in.pressKey(k);
            else
                in.releaseKey(k);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouseDown_ = true;
            in.touchDown(0, glm::vec2(e.button.x, e.button.y) * scale);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // Relative motion in window pixels (y down), also while the mouse is captured.
            in.addMouseMotion(
                glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) * scale);
            // Plain hovering counts as motion but moves no touch.
            if (!mouseDown_) return;
            if ((e.motion.state & SDL_BUTTON_LMASK) == 0) {
                mouseDown_ = false;
                in.touchUp(0, glm::vec2(e.motion.x, e.motion.y) * scale);
                return;
            }
            in.touchMove(0, glm::vec2(e.motion.x, e.motion.y) * scale);
            return;
        case SDL_MOUSEBUTTONUP:
            // A release is ignored when its touch has already ended, through a motion without the
            // button or through cancelTouches(), so the touch does not end twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return;
            mouseDown_ = false;
            in.touchUp(0, glm::vec2(e.button.x, e.button.y) * scale);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.5 across a window 800
            // points wide with a scale of 2 is pixel 800.
            const glm::vec2 p = glm::vec2(e.tfinger.x, e.tfinger.y) * windowPoints * scale;
            const int id = fingerId(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (id < 0) return;  // a move or lift of a finger we never saw go down
            if (e.type == SDL_FINGERDOWN)
                in.touchDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                in.touchMove(id, p);
            else {
                in.touchUp(id, p);
                // The id becomes free only after touchUp has used it; the next finger down may get
                // it again.
                fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
            }
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // The left stick is stored, to be merged with the D-pad after the switch, while the
            // right stick sets its axes directly.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stick_[0] = stickValue(e.caxis.value, false);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stick_[1] = stickValue(e.caxis.value, true);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX)
                in.setAxis("LookX", stickValue(e.caxis.value, false));
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
                in.setAxis("LookY", stickValue(e.caxis.value, true));
            else
                return;
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const int b = e.cbutton.button;
            if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT || b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
                dpad_[0] = down ? (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? 1.f : -1.f) : 0.f;
            if (b == SDL_CONTROLLER_BUTTON_DPAD_UP || b == SDL_CONTROLLER_BUTTON_DPAD_DOWN)
                dpad_[1] = down ? (b == SDL_CONTROLLER_BUTTON_DPAD_UP ? 1.f : -1.f) : 0.f;
            // One button may press two keys: A gives PadA and Space, while a D-pad direction gives
            // only its pad key because the keyboard mapping returns Unknown.
            for (const Key k : {padKeyFromControllerButton(b), keyFromControllerButton(b)}) {
                if (k == Key::Unknown) continue;
                if (down)
                    in.pressKey(k);
                else
                    in.releaseKey(k);
            }
            break;
        }
        // Here SDL's `which` is a device index, but on removal it is the joystick instance id, so
        // the map is keyed by the instance id looked up after opening.
        case SDL_CONTROLLERDEVICEADDED: {
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                controllers_[id] = c;
                log::info("platform: game controller '", SDL_GameControllerName(c), "' connected");
            }
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                controllers_.erase(it);
            }
            // The stick and D-pad values are shared by all controllers. Zeroing them, then leaving
            // the switch with break, lets go of a direction held when the controller was
            // unplugged.
            stick_[0] = stick_[1] = dpad_[0] = dpad_[1] = 0.f;
            break;
        }
        default:
            return;
    }
    // Stick and D-pad feed the axes; the larger magnitude wins, as with the keys.
    in.setAxis("Horizontal", std::fabs(dpad_[0]) > std::fabs(stick_[0]) ? dpad_[0] : stick_[0]);
    // Reached only by the cases that break. A D-pad at -1 beats a stick at 0.375; on equal
    // magnitudes the stick's value is used.
    in.setAxis("Vertical", std::fabs(dpad_[1]) > std::fabs(stick_[1]) ? dpad_[1] : stick_[1]);
}

namespace {
bool g_captureWanted = false;
}

bool mouseCaptureWanted() {
    return g_captureWanted;
}

void setMouseCaptured(bool captured) {
    // Stored before the early returns, so mouseCaptureWanted() reports the request even when SDL
    // video is not running.
    g_captureWanted = captured;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    // Skips the SDL call when the mode already matches, so repeating a request changes nothing.
    if ((SDL_GetRelativeMouseMode() == SDL_TRUE) == captured) return;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

// Once the fingers are forgotten, a later move or lift of one still on the screen gets -1 from
// fingerId() and is dropped; it counts again only after a new finger-down. With nothing held,
// input is left alone.
void SdlInput::cancelTouches(Input& in) {
    if (fingers_.empty() && !mouseDown_) return;
    fingers_.clear();
    mouseDown_ = false;
    in.cancelAllTouches();
}

void SdlInput::openControllers() {
    // Failure is logged and not reported to the caller; the other kinds of input do not depend on
    // this subsystem.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::info("platform: no game controller support (", SDL_GetError(), ")");
        return;
    }
    // Plugged-in controllers also arrive as SDL_CONTROLLERDEVICEADDED; handle() opens them.
}

// The destructor calls this too, and the emptied map makes a second call do nothing. Controllers
// still open must be closed before SDL shuts down.
void SdlInput::closeControllers() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    controllers_.clear();
}

}  // namespace engine

#include "engine/platform/event_pump.h"

#include <SDL.h>

#include "engine/ads/ad_network.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/window.h"
#include "engine/platform/window_events.h"
#include "engine/render/ad_overlay.h"

namespace engine {
namespace {

// The keys a player reaches for to get rid of an advertisement.
bool closesOverlay(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) return e.key.keysym.scancode == SDL_SCANCODE_ESCAPE;
    if (e.type == SDL_CONTROLLERBUTTONDOWN)
        return e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_START;
    return false;
}

// The window's pixels may have been lost or never shown: it must be drawn again.
bool uncovers(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return true;
        default:
            return false;
    }
}

}  // namespace

struct EventPump::State {
    SdlInput input;
};

EventPump::EventPump() : state_(std::make_unique<State>()) {
    state_->input.openControllers();
}

EventPump::~EventPump() = default;

void EventPump::poll(Runtime& runtime, Window& window, bool playerInput) {
    const glm::vec2 points(window.windowSize());
    const glm::vec2 drawable(window.drawableSize());
    const glm::vec2 pointScale = drawable / glm::max(points, glm::vec2(1.f));
    Input& input = Input::of(runtime);
    WindowEvents& windowEvents = WindowEvents::of(runtime);
    AudioBackend& audio = AudioBackend::of(runtime);
    AdNetwork* ads = runtime.services().find<AdNetwork>();
    uncovered_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (uncovers(e)) uncovered_ = true;
        if (e.type == SDL_QUIT) {
            runtime.requestQuit();
        } else if (!playerInput && !(e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11)) {
            // A replay plays its own input.
        } else if (e.type == SDL_WINDOWEVENT) {
            // A hidden window (the browser's page behind another tab, a phone locked) is
            // not played either.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // Fingers on a page that went away never lift: what they held lets go.
                state_->input.cancelTouches(input);
                windowEvents.focusLost(runtime);
                audio.setFocusLost(true);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                // Sound comes back; a pause menu's own pause keeps the night still.
                audio.setFocusLost(false);
                windowEvents.focusGained(runtime);
            }
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
            window.toggleFullscreen();
        } else if (closesOverlay(e) && adOverlayClose(ads)) {
            // The overlay took the key; the pause menu under it must not see it.
        } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID &&
                   adOverlayClick(ads, glm::vec2(e.button.x, e.button.y) * pointScale, drawable)) {
        } else if (e.type == SDL_FINGERDOWN &&
                   adOverlayClick(ads, glm::vec2(e.tfinger.x, e.tfinger.y) * points * pointScale, drawable)) {
            // A finger on the overlay is the overlay's, as a click is: the game under it
            // never sees that finger (its moves and lift are of a finger it never saw land).
        } else {
            state_->input.handle(e, input, points, pointScale);
        }
    }
}

}  // namespace engine

// What a keyboard player presses for a named on-screen control ("Up / W" for the
// office's cameras button), for the texts that tell a player how to work a night: they
// speak of taps to fingers and name the keys to a keyboard. A window's key tables
// provide the names (app/desktop); a run without them (headless, a tool) knows no keys,
// and its texts speak of taps.
//
// A text for keys names its controls as "{ControlName}"; its entry in the text tables
// is the touch text's key with "_keys" after it ("guide_hide" and "guide_hide_keys").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/input/input.h"
#include "localization/localization.h"

namespace scenes {

struct ControlKeys {
    // The keys of the control in the scene now, "" when no key works it.
    std::function<std::string(std::string_view control)> keysOf;
};

// The text with every "{Control}" replaced by its keys; nothing when a control it names
// has no key (the text would tell a keyboard player nothing).
std::optional<std::string> withControlKeys(std::string_view text, const ControlKeys& keys);

// The text of `key` for the device the player used last: its "_keys" entry, keys named,
// once a key or a pad was used and the keys are known; else the text of `key` itself.
std::string textForDevice(engine::Runtime& runtime, std::string_view key);

// On a localized label (TextLocalization): keeps its text the one for the device the
// player used last, for its localization's key as it stands. Written after the label's
// own localization (late in the frame it is enabled in, as that writes the fingers'
// text), then again whenever the player changes hands or language.
class TextForDevice : public engine::Component {
  public:
    void onEnable() override { written_.reset(); }
    void lateUpdate() override;

  private:
    struct Written {
        engine::InputDevice device;
        localization::Language language;
        bool operator==(const Written&) const = default;
    };
    std::optional<Written> written_;
};

}  // namespace scenes

/*
 * Places the simulated ad's close button, words its caption and closes it on input, using one
 * rectangle function for the hit test.
 */
#include "engine/render/ad_overlay.h"

#include <cmath>

#include "engine/ads/simulated_ad_network.h"

namespace engine {

Rect adCloseButtonPixels(glm::vec2 screen) {
    // Never under a fingertip's 48 px on a phone's short side.
    const float side = std::max(48.f, screen.y * 0.09f);
    // At 1920x1080 the side is 97.2 and the margin 38.88, so the button spans x 1783.92 to
    // 1881.12.
    const float margin = side * 0.4f;
    return {{screen.x - margin - side, margin}, {screen.x - margin, margin + side}};
}

std::string adCountdownText(float secondsLeft, bool video, const AdOverlayTexts& texts) {
    if (secondsLeft > 0.f) {
        // Rounded up, so 0.2 s left still reads 1 and the countdown never shows 0.
        const int s = static_cast<int>(std::ceil(secondsLeft));
        std::string t =
            video ? texts.get("ad_reward_in", "Reward in {} s") : texts.get("ad_close_in", "Closes in {} s");
        if (const auto at = t.find("{}"); at != std::string::npos) t.replace(at, 2, std::to_string(s));
        return t;
    }
    return video ? texts.get("ad_reward_earned", "Reward earned - close the ad")
                 : texts.get("ad_close", "Close the ad");
}

bool adOverlayClick(AdNetwork* ads, glm::vec2 p, glm::vec2 screen) {
    // The cast gives null for a null pointer or another kind of network, and the click then passes
    // through.
    auto* sim = dynamic_cast<SimulatedAdNetwork*>(ads);
    if (!sim || !sim->showing()) return false;
    if (adCloseButtonPixels(screen).contains(p)) sim->closeOverlay();
    return true;
}

bool adOverlayClose(AdNetwork* ads) {
    auto* sim = dynamic_cast<SimulatedAdNetwork*>(ads);
    if (!sim || !sim->showing()) return false;
    sim->closeOverlay();
    return true;
}

}  // namespace engine

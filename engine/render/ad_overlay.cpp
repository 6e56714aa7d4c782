#include "engine/render/ad_overlay.h"

#include <cmath>

#include "engine/ads/simulated_ad_network.h"

namespace engine {

Rect adCloseButtonPixels(glm::vec2 screen) {
    const float side = std::max(32.f, screen.y * 0.09f);
    const float margin = side * 0.4f;
    return {{screen.x - margin - side, margin}, {screen.x - margin, margin + side}};
}

std::string adCountdownText(float secondsLeft, bool video) {
    if (secondsLeft > 0.f) {
        const int s = static_cast<int>(std::ceil(secondsLeft));
        return (video ? "Reward in " : "Closes in ") + std::to_string(s) + " s";
    }
    return video ? "Reward earned - close the ad" : "Close the ad";
}

bool adOverlayClick(AdNetwork* ads, glm::vec2 p, glm::vec2 screen) {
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

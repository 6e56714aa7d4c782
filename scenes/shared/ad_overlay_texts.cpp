/*
 * Connects the simulated ad overlay's text lookup to the game's translations.
 */
#include "scenes/shared/ad_overlay_texts.h"

#include <string>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/runtime.h"
#include "localization/localization.h"

namespace scenes {

void localizeAdOverlay(engine::Runtime& runtime) {
    auto* sim = dynamic_cast<engine::SimulatedAdNetwork*>(runtime.services().find<engine::AdNetwork>());
    // A lookup already set is kept, so calls from later scenes change nothing.
    if (!sim || sim->overlayTexts.text) return;
    sim->overlayTexts.text = [](std::string_view key) -> std::string {
        if (!localization::Localization::Instance()) return {};  // the English defaults
        return localization::Localization::Find(key);
    };
}

}  // namespace scenes

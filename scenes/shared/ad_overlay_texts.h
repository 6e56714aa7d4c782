// The simulated ad network's overlay speaks the player's language: its title and
// countdown are read from the text tables ("ad_rewarded_title", "ad_interstitial_title",
// "ad_reward_in", "ad_close_in", "ad_reward_earned", "ad_close") each time it is drawn,
// so a language chosen in the settings shows at once. Scenes that show ads call this
// once as they are built; without the simulated network it does nothing.
#pragma once

namespace engine {
class Runtime;
}

namespace scenes {

void localizeAdOverlay(engine::Runtime& runtime);

}  // namespace scenes

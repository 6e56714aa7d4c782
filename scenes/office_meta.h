// What the menu-and-economy side adds to an office night, called by the office scene
// builders after they have built the night: the text-table singleton and localized
// fixed labels, the ad components, the reward buttons (food and water for the enemy's
// bars, power for the clock), the pause button and panel, and the link through which
// the rewards reach CCTV's bars and EnergyGG's power.
//
// Named objects: "OfficeMeta" (InitDeal, RewardDeal, pause_menu), "OfficeMetaCanvas" >
//   "RewardFoodButton", "RewardWaterButton", "RewardPowerButton" (rewardAm),
//   "PauseButton", "PausePanel" > "PauseResumeButton", "PauseExitButton".
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void addOfficeMeta(engine::Scene& scene);

}  // namespace scenes

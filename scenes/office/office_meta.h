// What the menu-and-economy side adds to an office night, called by the office scene
// builders after they have built the night: the text-table singleton, a localization on
// every fixed label of the night (and a "Night" caption before the night number), the ad
// components, the rewarded videos behind the monitor's hunger and thirst reward buttons
// ("hungry", "water") and behind a power button (rewardAm), the pause button and panel,
// and the link through which the rewards reach CCTV's bars and EnergyGG's power.
//
// Named objects: "DayCaption" (beside "DayLabel"), "OfficeMeta" (InitDeal, RewardDeal,
//   pause_menu, QualitySett without labels, FPSCap), "OfficeMetaCanvas" > "RewardPowerButton" (rewardAm),
//   "PauseButton", "PausePanel" > "PauseTitle", "PauseResumeButton", "PauseExitButton".
// This canvas lies above the office's, so its buttons sit where the office has none.
// Once the night is over for the player (a jumpscare, the win, the enemy in the dark
// after a power-out, the play interface gone) the pause and power buttons go and the
// pause menu is switched off, so neither shows over the end screens; the power button
// also goes as soon as the power is out, since nothing restores it.
#pragma once

#include "engine/core/fwd.h"

namespace scenes {

void addOfficeMeta(engine::Scene& scene);

}  // namespace scenes

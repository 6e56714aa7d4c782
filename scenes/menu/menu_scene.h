// The main menu (build index 0): the saved level, new game and continue through their
// loading sequences, the custom-night picker, the skin shop with its coin video, the
// quality and language settings, the links panel, the village and rooms nights (their
// build indices come from the game settings; a button whose scene is not registered is
// not interactable), the two ad-gated bonus buttons, the review popup and a promotion
// popup shown once per run.
//
// Named objects, for visuals, tools and tests:
//   "MenuCanvas" > "MenuRoot" (hidden for 0.1 s at start) > "MainPanel" with "LevelLabel",
//     "EndlessCaption", "NewGameButton", "ContinueButton", "CustomNightButton",
//     "ShopButton", "SettingsButton", "ExitButton", "VillageNightButton",
//     "RoomsNightButton", "LinksButton", "BonusNightButton", "BonusCustomNightButton";
//   "CustomNightPanel" > "CustomNight1".."CustomNight6", "CustomNightBack";
//   "ShopPanel" > "SkinButton0".."SkinButton3" (each with "SkinPrice<i>", "SkinTick<i>"),
//     "SkinModel0".."SkinModel3", "CoinsLabel", "CoinsVideoButton", "ShopBack";
//   "SettingsPanel" > "Quality0".."Quality3", "EnglishButton", "RussianButton", "CaptionsButton", "SettingsBack";
//   "LinksPanel" > "Link0".., "LinksBack"; "ReviewPopup" > "ReviewRateButton",
//     "ReviewLaterButton"; "PromotionPopup" > "PromotionOpenButton", "PromotionCloseButton";
//   "Newspaper", "LoadingScreen" (over the menu, outside "MenuRoot");
//   "MenuSystems" (LoadManager, otzyv, InitDeal, RewardDeal, ShopManager, SkinsChek,
//     rewardedFonk, QualitySett, FPSCap).
#pragma once

#include "engine/core/fwd.h"

namespace scenes {

void buildMenuScene(engine::Scene& scene);

}  // namespace scenes

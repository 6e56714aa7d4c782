// The food hazards of the village night, a part of the village builder called after
// the hero, the camera and the play UI exist: the hero's satiety and thirst meters (on
// the hero, their bars in the play UI), the vomit animations' end events, the pie
// turrets on posts and house walls along the paths with their pie, tea and cucumber
// templates, and the toilet: the outhouse in the village, its black-screen fade and the
// toilet view (its own camera, bar, slider, hit zone, progress, tap button and door) far
// from the village.
//
// Binding choices (what the food components leave to the scene):
// - PlayerPieDamage: loseWhenFull off (a full meter only slows the hero most and makes
//   him vomit); the hero's own run speed with empty meters, 40 % of it with a full one;
//   both meters drain 3 a second (standing in the fire fills them); hit sounds on the
//   hero's "HeroHitSound", phrases on "HeroVoice".
// - The hero's vomit clips end with an animation event calling the model's
//   VomitAnimationEventProxy (2.2 s, a little before the hero's own 2.5 s timer).
// - Food: pies and tea splat on the first thing they touch; cucumbers too
//   (destroyOnAnyCollision on for all three); no gravity, as the turrets aim straight.
// - Turrets: pie 5, tea 3, cucumber 1 by weight; they need a clear line of sight (houses,
//   fences and trees hide the hero); the two by the south paths throw bursts of 3.
// - The toilet's tap button's click is RegisterTap, and so is a finger landing anywhere on
//   the toilet's view (ToiletTapArea, full-screen input): both click as a finger lands, so
//   every finger that lands taps (one a frame, as the challenge counts). Its fade is
//   "ToiletFade".
//
// Named objects: "HeroHitSound", "HeroVoice" (under "Hero"); "SatietyCaption",
// "SatietyBar" > "SatietyFill", "ThirstCaption", "ThirstBar" > "ThirstFill" (in the play
// UI); "Turret{i}" (the post or wall mount) > "Turret{i}Head" (the pivot) >
// "Turret{i}FirePoint", "Turret{i}GreenLight", "Turret{i}RedLight"; "Outhouse",
// "ToiletReturnPoint", "ToiletChallenge"; "ToiletMode" > "ToiletCamera", "ToiletDoor",
// "ToiletCanvas" > "ToiletTapArea", "ToiletBar" > "ToiletHitZone", "ToiletSlider"; "ToiletProgressBar" >
// "ToiletProgressFill", "ToiletTapButton", "ToiletHint"; "ToiletInside"; "FoodFadeCanvas" >
// "ToiletFade". Spawned food: "Pie", "Tea", "Cucumber".
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace food {
class CucumberToiletChallenge;
class PieCameraTurret;
class PlayerPieDamage;
}  // namespace food
namespace engine {
class Button;
}

namespace scenes::village_parts {

inline constexpr int kVillageTurrets = 8;

struct FoodWiring {
    engine::Object* hero = nullptr;            // with its ThirdPersonController
    engine::Object* heroModel = nullptr;       // with the hero's Animator
    engine::Object* gameplayCamera = nullptr;  // hidden while on the toilet
    engine::Object* gameplayUI = nullptr;      // hidden while on the toilet; the meters' bars go in it
};

struct FoodHazards {
    food::PlayerPieDamage* meters = nullptr;
    food::CucumberToiletChallenge* toilet = nullptr;
    std::vector<food::PieCameraTurret*> turrets;
    engine::Button* tapButton = nullptr;
};

FoodHazards buildFoodHazards(engine::Scene& scene, const FoodWiring& wiring);

}  // namespace scenes::village_parts

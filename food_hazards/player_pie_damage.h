// The hero's satiety and thirst meters: pies fill satiety, tea fills thirst, and both
// drain back towards empty on their own (scaled time). The fuller meter slows the
// hero's run; every hit plays its sound and either shakes the camera or, by chance,
// knocks the hero down; a hit that fills a meter makes the hero vomit, and the end of
// that vomit empties the meter. A cucumber fills nothing: it starts the toilet
// challenge. While the hero is up, not vomiting and not on the toilet, random spoken
// phrases play at random pauses; a pie hit silences them for a while.
//
// Sits on the hero's object. Every reference is optional: without the hero there are
// no speed changes, falls or shakes and a full meter empties at once; without the
// toilet challenge a cucumber only vanishes. Food projectiles call TakePieDamage,
// TakeTeaDamage and TryStartToilet; the turrets read IsFallen, IsVomiting and
// IsInToilet to hold their fire.
//
// A hero whose controls something else holds (a house raid; a fall, a vomit and the
// toilet hold them too) is out of play: food reaching him changes nothing, so no fall,
// vomit or toilet of ours takes or gives back controls that another owner holds, and the
// turrets hold their fire (IsOutOfPlay).
//
// Losing from a full meter is off unless a scene sets loseWhenFull: the full meter
// then vomits as always and the lose step follows at once (HasLost set, loseScreen
// shown, onLose invoked, time scale 0 with pauseGameOnLose). ResetProgress undoes it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "food_hazards/editor_field.h"

namespace village {
class ThirdPersonController;
}

namespace food {

class CucumberToiletChallenge;

class PlayerPieDamage : public engine::Component {
  public:
    // Satiety
    float maximumDamage = 100.f;  // >= 1
    float currentDamage = 0.f;    // 0..maximumDamage
    engine::Ref<engine::Image> progressFillImage;
    float satietyDecreasePerSecond = 8.f;  // units per scaled second, >= 0
    // Thirst / Tea
    float maximumThirst = 100.f;  // >= 1
    float currentThirst = 0.f;    // 0..maximumThirst
    engine::Ref<engine::Image> thirstFillImage;
    float thirstDecreasePerSecond = 8.f;  // units per scaled second, >= 0
    // Cucumber / Toilet: the first challenge in the scene when empty.
    engine::Ref<CucumberToiletChallenge> toiletChallenge;
    // Speed From Satiety: the hero's Instance, else the controller on this object or its parents.
    engine::Ref<village::ThirdPersonController> playerController;
    float minimumMoveSpeed = 1.5f;  // run speed with a full meter, >= 0
    float maximumMoveSpeed = 3.f;   // run speed with both meters empty, >= 0
    // Hit Camera Bob
    float hitBobAmount = 0.06f;    // >= 0
    float hitBobDuration = 0.25f;  // s, >= 0.01
    float hitBobFrequency = 35.f;  // >= 0
    // Fall On Hit
    float fallChance = 0.1f;  // probability, 0..1
    // Hit Sounds (2D): the audio source on this object when empty.
    engine::Ref<engine::AudioSource> audioSource;
    std::string pieHitSound;
    std::string teaHitSound;
    std::string cucumberHitSound;
    float hitSoundVolume = 1.f;  // 0..1
    // Grokha Random Phrases (2D)
    engine::Ref<engine::AudioSource> phraseAudioSource;
    std::vector<std::string> hungryPhrases;
    float phraseIntervalMin = 5.f;      // s, >= 0.1
    float phraseIntervalMax = 10.f;     // s, >= 0.1
    float phraseSilenceAfterPie = 4.f;  // s, >= 0
    float phraseVolume = 1.f;           // 0..1
    // Lose
    bool loseWhenFull = false;
    engine::Ref<engine::Object> loseScreen;  // hidden at creation and on ResetProgress
    bool pauseGameOnLose = true;
    engine::CallbackList onLose;

    // State, written by the component (seconds of scaled time since start-up).
    float nextPhraseTime = 0.f;
    float phraseSilenceUntil = 0.f;
    int lastPhraseIndex = -1;  // -1 before the first phrase

    static std::span<const EditorField> editorFields();
    // What an editor runs when a value is edited: holds every tuning value in its range
    // (one log line per value put back). Run when the component wakes and before a hit.
    void OnValidate();

    float CurrentDamage() const { return currentDamage; }
    float CurrentThirst() const { return currentThirst; }
    float NormalizedDamage() const;
    float NormalizedThirst() const;
    // The known challenge is running; does not look one up.
    bool IsInToilet() const;
    bool IsFallen();
    bool IsVomiting();
    // The hero's controls are locked, by whatever holds them; false without a hero.
    bool IsOutOfPlay();
    // Whether a turret holds its fire: IsFallen, IsInToilet, IsVomiting or IsOutOfPlay,
    // asked once a frame by every turret.
    bool HoldsFire();
    bool HasLost() const { return hasLost_; }

    void TakePieDamage(float amount);
    void TakeTeaDamage(float amount);
    // A cucumber hit: true when the toilet challenge started. The meters are not changed.
    bool TryStartToilet();
    // Empties both meters, clears the lost state and cancels a running challenge.
    void ResetProgress();

    void awake() override;
    void update() override;

  private:
    enum class Meter { Satiety, Thirst };
    village::ThirdPersonController* resolveController();
    CucumberToiletChallenge* resolveToilet();
    void takeHit(Meter meter, float amount);
    void hitImpact(const std::string& clip, bool allowFall);
    void startVomit(Meter meter);
    void emptyMeter(Meter meter);
    void lose();
    void applyMovementSpeed();
    void refreshDisplay();
    void updatePhrases();
    void scheduleNextPhrase();
    float now() const;

    bool hasLost_ = false;
};

}  // namespace food

/*
 * Keeps the hero's satiety and thirst meters: food hits fill them, time drains them, and the
 * fuller one slows the hero. A hit goes through takeHit(), which raises the meter and then may
 * knock the hero over or, when the meter is full, starts vomiting, whose completion empties it.
 * Cucumbers skip the meters and start the toilet challenge instead. Random phrases run on their
 * own timer, which a pie can push back. The controller and the toilet challenge are looked up when
 * needed and kept, and hasLost_ stops draining, hits and phrases until ResetProgress().
 */
#include "food_hazards/player_pie_damage.h"

#include <algorithm>

#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "food_hazards/cucumber_toilet_challenge.h"
#include "food_hazards/tuning_range.h"
#include "village_night/third_person_controller.h"

namespace food {

namespace {
constexpr std::string_view kName = "PlayerPieDamage";

constexpr EditorField kFields[] = {
    {"maximumDamage", "Satiety", ""},
    {"currentDamage", "", ""},
    {"progressFillImage", "", ""},
    {"satietyDecreasePerSecond", "", "Сколько единиц сытости автоматически уходит за секунду."},
    {"maximumThirst", "Thirst / Tea", ""},
    {"currentThirst", "", ""},
    {"thirstFillImage", "", ""},
    {"thirstDecreasePerSecond", "", "Сколько единиц жажды автоматически уходит за секунду."},
    {"toiletChallenge", "Cucumber / Toilet", ""},
    {"playerController", "Speed From Satiety", ""},
    {"minimumMoveSpeed", "", "Скорость при полностью заполненной полоске сытости."},
    {"maximumMoveSpeed", "", "Скорость при пустой полоске сытости."},
    {"hitBobAmount", "Hit Camera Bob", ""},
    {"hitBobDuration", "", ""},
    {"hitBobFrequency", "", ""},
    {"fallChance", "Fall On Hit", ""},
    {"audioSource", "Hit Sounds (2D)", ""},
    {"pieHitSound", "", ""},
    {"teaHitSound", "", ""},
    {"cucumberHitSound", "", ""},
    {"hitSoundVolume", "", ""},
    {"phraseAudioSource", "Grokha Random Phrases (2D)",
     "Отдельный 2D источник звука для случайных фраз Грохи."},
    {"hungryPhrases", "", ""},
    {"phraseIntervalMin", "", "Минимальная пауза между случайными фразами."},
    {"phraseIntervalMax", "", "Максимальная пауза между случайными фразами."},
    {"phraseSilenceAfterPie", "",
     "После последнего пойманного пирожка фразы запрещены на это время. Попадания очередью сбрасывают один "
     "таймер, а не складывают его."},
    {"phraseVolume", "", ""},
    {"loseWhenFull", "Lose", "Если выключено, полный бар только максимально замедляет игрока."},
    {"loseScreen", "", ""},
    {"pauseGameOnLose", "", ""},
    {"onLose", "", ""},
};
}  // namespace

std::span<const EditorField> PlayerPieDamage::editorFields() {
    return kFields;
}

// Each meter's maximum is held before the current value it caps: a maximumDamage of 0 becomes 1
// first, and a currentDamage of 5 then becomes 1. The order within the minimum and maximum pairs
// is not enforced here; the code that uses them sorts them.
void PlayerPieDamage::OnValidate() {
    const engine::Object& o = object();
    holdInRange(maximumDamage, 1.f, kUnbounded, kName, o, "maximumDamage");
    holdInRange(currentDamage, 0.f, maximumDamage, kName, o, "currentDamage");
    holdInRange(satietyDecreasePerSecond, 0.f, kUnbounded, kName, o, "satietyDecreasePerSecond");
    holdInRange(maximumThirst, 1.f, kUnbounded, kName, o, "maximumThirst");
    holdInRange(currentThirst, 0.f, maximumThirst, kName, o, "currentThirst");
    holdInRange(thirstDecreasePerSecond, 0.f, kUnbounded, kName, o, "thirstDecreasePerSecond");
    holdInRange(minimumMoveSpeed, 0.f, kUnbounded, kName, o, "minimumMoveSpeed");
    holdInRange(maximumMoveSpeed, 0.f, kUnbounded, kName, o, "maximumMoveSpeed");
    holdInRange(hitBobAmount, 0.f, kUnbounded, kName, o, "hitBobAmount");
    holdInRange(hitBobDuration, 0.01f, kUnbounded, kName, o, "hitBobDuration");
    holdInRange(hitBobFrequency, 0.f, kUnbounded, kName, o, "hitBobFrequency");
    holdInRange(fallChance, 0.f, 1.f, kName, o, "fallChance");
    holdInRange(hitSoundVolume, 0.f, 1.f, kName, o, "hitSoundVolume");
    holdInRange(phraseIntervalMin, 0.1f, kUnbounded, kName, o, "phraseIntervalMin");
    holdInRange(phraseIntervalMax, 0.1f, kUnbounded, kName, o, "phraseIntervalMax");
    holdInRange(phraseSilenceAfterPie, 0.f, kUnbounded, kName, o, "phraseSilenceAfterPie");
    holdInRange(phraseVolume, 0.f, 1.f, kName, o, "phraseVolume");
}

float PlayerPieDamage::now() const {
    return static_cast<float>(scene().time().time());
}

float PlayerPieDamage::NormalizedDamage() const {
    return maximumDamage > 0.f ? engine::clamp01(currentDamage / maximumDamage) : 0.f;
}

float PlayerPieDamage::NormalizedThirst() const {
    return maximumThirst > 0.f ? engine::clamp01(currentThirst / maximumThirst) : 0.f;
}

// Reads the kept reference without searching, so while toiletChallenge is empty it answers false
// until resolveToilet() finds a challenge.
bool PlayerPieDamage::IsInToilet() const {
    const CucumberToiletChallenge* t = toiletChallenge.get();
    return t && t->IsActive();
}

bool PlayerPieDamage::IsFallen() {
    const village::ThirdPersonController* hero = resolveController();
    return hero && hero->IsFallen();
}

bool PlayerPieDamage::IsVomiting() {
    const village::ThirdPersonController* hero = resolveController();
    return hero && hero->IsVomiting();
}

bool PlayerPieDamage::IsOutOfPlay() {
    const village::ThirdPersonController* hero = resolveController();
    return hero && hero->GameplayControlLocked();
}

// Turrets ask this before throwing. The controller is resolved once for its three checks; without
// one, only the toilet can hold fire.
bool PlayerPieDamage::HoldsFire() {
    const village::ThirdPersonController* hero = resolveController();
    return (hero && hero->IsFallen()) || IsInToilet() || (hero && (hero->IsVomiting() || hero->GameplayControlLocked()));
}

// An empty result is not final: the next call tries again, so a controller that appears after this
// component woke can still be picked up.
village::ThirdPersonController* PlayerPieDamage::resolveController() {
    if (!playerController) {
        playerController = village::ThirdPersonController::Instance();
        if (!playerController)
            playerController = object().getComponentInParent<village::ThirdPersonController>();
    }
    return playerController.get();
}

CucumberToiletChallenge* PlayerPieDamage::resolveToilet() {
    if (!toiletChallenge) toiletChallenge = scene().findFirst<CucumberToiletChallenge>();
    return toiletChallenge.get();
}

// OnValidate() comes before the display, the speed and the phrase timer, which use the tuning
// values it holds in range.
void PlayerPieDamage::awake() {
    if (!audioSource) audioSource = getComponent<engine::AudioSource>();
    if (audioSource) audioSource->spatialBlend = 0.f;
    if (phraseAudioSource) phraseAudioSource->spatialBlend = 0.f;
    resolveController();
    resolveToilet();
    OnValidate();
    if (loseScreen) loseScreen->setActive(false);
    refreshDisplay();
    applyMovementSpeed();
    scheduleNextPhrase();
}

void PlayerPieDamage::update() {
    if (hasLost_) return;
    const float dt = scene().time().deltaTime();
    bool moved = false;
    if (currentDamage > 0.f && satietyDecreasePerSecond > 0.f) {
        currentDamage = engine::moveTowards(currentDamage, 0.f, satietyDecreasePerSecond * dt);
        moved = true;
    }
    if (currentThirst > 0.f && thirstDecreasePerSecond > 0.f) {
        currentThirst = engine::moveTowards(currentThirst, 0.f, thirstDecreasePerSecond * dt);
        moved = true;
    }
    // Still true on the frame a meter reaches 0, so the empty bar and the matching speed are
    // written before these updates stop.
    if (moved) {
        refreshDisplay();
        applyMovementSpeed();
    }
    updatePhrases();
}

void PlayerPieDamage::TakePieDamage(float amount) {
    takeHit(Meter::Satiety, amount);
}

void PlayerPieDamage::TakeTeaDamage(float amount) {
    takeHit(Meter::Thirst, amount);
}

void PlayerPieDamage::takeHit(Meter meter, float amount) {
    // A refused hit changes nothing: no sound, no phrase silence. Writing the test as !(amount >
    // 0) refuses NaN as well as zero and negative amounts.
    if (hasLost_ || IsInToilet() || IsFallen() || !(amount > 0.f) || IsVomiting() || IsOutOfPlay()) return;
    OnValidate();
    const bool pie = meter == Meter::Satiety;
    if (pie) {
        // Hits in a row restart one silence rather than adding up.
        phraseSilenceUntil = now() + phraseSilenceAfterPie;
        // At 100 s with a 10 s silence, a phrase due at 105 moves to 110, while one due at 130
        // stays.
        nextPhraseTime = std::max(nextPhraseTime, phraseSilenceUntil);
        if (phraseAudioSource && phraseAudioSource->isPlaying()) phraseAudioSource->stop();
    }
    float& value = pie ? currentDamage : currentThirst;
    const float capacity = pie ? maximumDamage : maximumThirst;
    value = std::clamp(value + amount, 0.f, capacity);
    refreshDisplay();
    // Taken before startVomit(), which may empty the meter at once, because lose() must still
    // follow. With capacity 100, 90 plus 15 is clamped to 100 and counts as full.
    const bool full = !(value < capacity);
    hitImpact(pie ? pieHitSound : teaHitSound, !full);
    if (full) {
        startVomit(meter);
        if (loseWhenFull) lose();
    }
}

// A fall replaces the camera bob, and allowFall is false for a hit that fills the meter, so this
// hit does not knock the hero over just before vomiting is started. Both ways out set the speed,
// since takeHit() itself only refreshes the bars.
void PlayerPieDamage::hitImpact(const std::string& clip, bool allowFall) {
    if (audioSource && !clip.empty()) audioSource->playOneShot(clip, hitSoundVolume);
    village::ThirdPersonController* hero = resolveController();
    if (allowFall && hero && !hero->IsFallen() && !hero->IsVomiting()) {
        if (scene().random().value() < fallChance) {
            hero->StartPieFall();
            applyMovementSpeed();
            return;
        }
    }
    if (hero) hero->PlayHitCameraBob(hitBobAmount, hitBobDuration, hitBobFrequency);
    applyMovementSpeed();
}

// Emptying the meter is left to the completion callback. With no controller, or when it refuses to
// start, that callback cannot be relied on, so the meter is emptied at once.
void PlayerPieDamage::startVomit(Meter meter) {
    village::ThirdPersonController* hero = resolveController();
    if (hero) {
        // The hero may outlive this component: the completion checks it is still here.
        auto completed = [self = engine::Ref<PlayerPieDamage>(this), meter] {
            if (PlayerPieDamage* me = self.get()) me->emptyMeter(meter);
        };
        const bool started =
            meter == Meter::Satiety ? hero->StartFoodVomit(completed) : hero->StartDrinkVomit(completed);
        if (started) return;
    }
    emptyMeter(meter);
}

void PlayerPieDamage::emptyMeter(Meter meter) {
    (meter == Meter::Satiety ? currentDamage : currentThirst) = 0.f;
    refreshDisplay();
    applyMovementSpeed();
}

void PlayerPieDamage::lose() {
    if (hasLost_) return;
    // Set before the listeners run, so a hit they cause is refused by takeHit() and cannot lose a
    // second time.
    hasLost_ = true;
    if (loseScreen) loseScreen->setActive(true);
    onLose.invoke();
    if (pauseGameOnLose) scene().time().setTimeScale(0.f);
}

// Returns true only when the challenge has started, and the hit sound waits for that too. Neither
// meter is changed here.
bool PlayerPieDamage::TryStartToilet() {
    if (hasLost_ || IsFallen() || IsVomiting() || IsOutOfPlay()) return false;
    CucumberToiletChallenge* toilet = resolveToilet();
    if (!toilet || toilet->IsActive()) return false;
    if (phraseAudioSource && phraseAudioSource->isPlaying()) phraseAudioSource->stop();
    if (!toilet->StartChallenge()) return false;
    if (audioSource && !cucumberHitSound.empty()) audioSource->playOneShot(cucumberHitSound, hitSoundVolume);
    return true;
}

void PlayerPieDamage::ResetProgress() {
    hasLost_ = false;
    currentDamage = 0.f;
    currentThirst = 0.f;
    phraseSilenceUntil = 0.f;
    scheduleNextPhrase();
    if (CucumberToiletChallenge* toilet = resolveToilet(); toilet && toilet->IsActive())
        toilet->CancelChallenge();
    if (pauseGameOnLose) scene().time().setTimeScale(1.f);
    if (loseScreen) loseScreen->setActive(false);
    refreshDisplay();
    applyMovementSpeed();
}

void PlayerPieDamage::applyMovementSpeed() {
    village::ThirdPersonController* hero = resolveController();
    if (!hero) return;
    const float high = std::max(minimumMoveSpeed, maximumMoveSpeed);
    const float low = std::min(minimumMoveSpeed, maximumMoveSpeed);
    // The fuller meter alone decides. With speeds 6 and 2, satiety at 0.5 and thirst at 0.25, t is
    // 0.5 and the speed is 6 + (2 - 6) * 0.5 = 4.
    const float t = std::max(NormalizedDamage(), NormalizedThirst());
    hero->SetRunSpeed(high + (low - high) * t);
}

void PlayerPieDamage::refreshDisplay() {
    if (progressFillImage) progressFillImage->setFillAmount(NormalizedDamage());
    if (thirstFillImage) thirstFillImage->setFillAmount(NormalizedThirst());
}

// A due time that passes while the hero is down, vomiting or on the toilet is not moved, so the
// phrase plays once he is free, unless a silence is still running.
void PlayerPieDamage::updatePhrases() {
    engine::AudioSource* source = phraseAudioSource.get();
    if (!source || hungryPhrases.empty() || IsInToilet() || IsFallen() || IsVomiting()) return;
    const float t = now();
    if (t < phraseSilenceUntil || t < nextPhraseTime || source->isPlaying()) return;
    const int count = static_cast<int>(hungryPhrases.size());
    int index = 0;
    if (count >= 2) {
        // The draw covers one index fewer and steps over the last one played, so no index comes
        // twice running: with 4 phrases and 1 played last, draws of 0, 1 and 2 become 0, 2 and 3.
        index = scene().random().range(0, count - 1);
        if (lastPhraseIndex >= 0 && index >= lastPhraseIndex) ++index;
    }
    const std::string& clip = hungryPhrases[static_cast<std::size_t>(index)];
    if (!clip.empty()) {
        source->clip = clip;
        source->volume = phraseVolume;
        source->loop = false;
        source->play();
    }
    // An empty clip name still uses up its turn: it is remembered and the timer restarts in
    // silence.
    lastPhraseIndex = index;
    scheduleNextPhrase();
}

// After a phrase the pause counts from its start, not its end; the isPlaying() test in
// updatePhrases() covers a clip longer than the pause. The two limits may be given in either
// order.
void PlayerPieDamage::scheduleNextPhrase() {
    const float lo = std::min(phraseIntervalMin, phraseIntervalMax);
    const float hi = std::max(phraseIntervalMin, phraseIntervalMax);
    nextPhraseTime = now() + scene().random().range(lo, hi);
}

}  // namespace food

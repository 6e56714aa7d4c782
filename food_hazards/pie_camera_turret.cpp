/*
 * Runs the turret's frame loop: find the hero, test whether he can be seen, turn or sweep the
 * pivot, then step through waiting, warning and attack. update() takes one Sight and uses it both
 * for aiming and for the attack decision. _nextShotTime links the phases: a warning may start
 * warningDuration before it, and the attack starts once it is reached. A burst runs as a coroutine
 * that keeps update() out of the attack logic until it ends. awake() has to come first, since it
 * records the rest rotation and the base heading that yaws are measured from.
 */
#include "food_hazards/pie_camera_turret.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "food_hazards/pie_damage_trigger.h"
#include "food_hazards/player_pie_damage.h"
#include "food_hazards/tuning_range.h"

namespace food {

thread_local float PieCameraTurret::_nextCucumberAllowedTime = 0.f;
thread_local bool PieCameraTurret::_sharedCucumberCooldownInitialized = false;

namespace {
constexpr std::string_view kName = "PieCameraTurret";

constexpr EditorField kFields[] = {
    {"rotationPivot", "Turret", ""},
    {"firePoint", "", ""},
    {"rotationArc", "", ""},
    {"scanSpeed", "", ""},
    {"targetRotationSpeed", "", ""},
    {"playerTag", "Detection", ""},
    {"detectionRadius", "", ""},
    {"targetAimOffset", "", ""},
    {"requireLineOfSight", "", ""},
    {"obstacleLayers", "", ""},
    {"targetSearchInterval", "", ""},
    {"piePrefab", "Attack", "Запасной префаб, если список Projectile Options пуст."},
    {"projectileOptions", "",
     "Случайный набор: пирожок, чай и редкий огурец. Weight задаёт относительный шанс."},
    {"fireMode", "", ""},
    {"shotInterval", "",
     "Time from a completed attack to the next attack. The warning is included in this interval."},
    {"projectileSpeed", "", ""},
    {"warningDuration", "", ""},
    {"burstShotCount", "Burst Mode", ""},
    {"timeBetweenBurstShots", "", ""},
    {"initialCucumberCooldown", "Cucumber Cooldown",
     "Задержка первого огурца после старта игры. Применяется один раз ко всем камерам."},
    {"cucumberCooldown", "", "Общий кулдаун огурца для всех камер на сцене."},
    {"greenObservationLight", "Lights", ""},
    {"redWarningLight", "", ""},
    {"redBlinkInterval", "", ""},
};

// The start-up hook: the shared cooldown belongs to one application run.
const bool kCooldownHookRegistered = [] {
    engine::addStartupHook([](engine::Runtime&) { PieCameraTurret::ResetSharedCucumberCooldown(); });
    return true;
}();

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.f;
    return v;
}

glm::vec3 unitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.f);
}

// Signed angle in degrees about the world's up axis, from one horizontal direction to another.
float signedYaw(const glm::vec3& from, const glm::vec3& to) {
    // The cross product's upward part gives the sine with its sign, the dot product the cosine;
    // atan2 joins them into -180..180. From +Z to +X the sine is 1 and the cosine 0, so the yaw is
    // +90.
    const float sine = glm::dot(glm::vec3(0, 1, 0), glm::cross(from, to));
    return glm::degrees(std::atan2(sine, glm::dot(from, to)));
}

// Runs from 0 up to length and back as t grows. With length 180 and t 200, the period is 360, r is
// 200 and the result is 180 - |200 - 180| = 160, on the way back.
float pingPong(float t, float length) {
    if (!(length > 0.f)) return 0.f;
    const float period = 2.f * length;
    const float r = t - std::floor(t / period) * period;
    return length - std::fabs(r - length);
}
}  // namespace

std::span<const EditorField> PieCameraTurret::editorFields() {
    (void)kCooldownHookRegistered;
    return kFields;
}

void PieCameraTurret::ResetSharedCucumberCooldown() {
    _nextCucumberAllowedTime = 0.f;
    _sharedCucumberCooldownInitialized = false;
}

// Some floors keep later arithmetic sound: redBlinkInterval divides the elapsed time and
// rotationArc sets the sweep's period, so neither may reach 0.
void PieCameraTurret::OnValidate() {
    const engine::Object& o = object();
    holdInRange(rotationArc, 1.f, 360.f, kName, o, "rotationArc");
    holdInRange(scanSpeed, 0.f, kUnbounded, kName, o, "scanSpeed");
    holdInRange(targetRotationSpeed, 0.f, kUnbounded, kName, o, "targetRotationSpeed");
    holdInRange(detectionRadius, 0.1f, kUnbounded, kName, o, "detectionRadius");
    holdInRange(targetSearchInterval, 0.1f, kUnbounded, kName, o, "targetSearchInterval");
    holdInRange(shotInterval, 0.1f, kUnbounded, kName, o, "shotInterval");
    holdInRange(projectileSpeed, 0.f, kUnbounded, kName, o, "projectileSpeed");
    holdInRange(warningDuration, 0.f, kUnbounded, kName, o, "warningDuration");
    holdInRange(burstShotCount, 1, std::numeric_limits<int>::max(), kName, o, "burstShotCount");
    holdInRange(timeBetweenBurstShots, 0.05f, kUnbounded, kName, o, "timeBetweenBurstShots");
    holdInRange(initialCucumberCooldown, 0.f, kUnbounded, kName, o, "initialCucumberCooldown");
    holdInRange(cucumberCooldown, 0.f, kUnbounded, kName, o, "cucumberCooldown");
    holdInRange(redBlinkInterval, 0.05f, kUnbounded, kName, o, "redBlinkInterval");
    for (ProjectileOption& option : projectileOptions)
        holdInRange(option.weight, 0.f, kUnbounded, kName, o, "projectileOptions weight");
}

float PieCameraTurret::now() const {
    return static_cast<float>(scene().time().time());
}

engine::Object& PieCameraTurret::pivot() const {
    return rotationPivot ? *rotationPivot : object();
}

void PieCameraTurret::awake() {
    OnValidate();
    // The first turret to wake applies its own initialCucumberCooldown; those waking later find
    // the flag set and their values have no effect. Waking at 0 s with 30 allows the first
    // cucumber at 30 s.
    if (!_sharedCucumberCooldownInitialized) {
        _sharedCucumberCooldownInitialized = true;
        _nextCucumberAllowedTime = now() + std::max(0.f, initialCucumberCooldown);
    }
    if (!rotationPivot) rotationPivot = &object();
    if (!firePoint) firePoint = rotationPivot;
    // applyYaw() builds its rotation from this one, so the yaw is an absolute angle and no error
    // piles up over the frames.
    _initialLocalRotation = pivot().transform().localRotation();
    // The arc is centred on this heading, read before the turret first turns the pivot; reading it
    // again later would let the arc wander with the pivot.
    glm::vec3 forward = flat(pivot().transform().forward());
    if (glm::dot(forward, forward) < 0.001f) forward = transform().forward();
    _baseForward = unitOrZero(forward);
    _nextShotTime = now() + warningDuration;
    setObservationLights();

    bool anyFood = piePrefab.present();
    bool anyWeight = false;
    for (const ProjectileOption& option : projectileOptions) {
        anyFood = anyFood || option.prefab.present();
        anyWeight = anyWeight || (option.prefab.present() && option.weight > 0.f);
    }
    if (!anyFood)
        engine::log::warn(kName, " on '", object().name(),
                          "': no food to throw (projectileOptions and piePrefab are empty); it only watches");
    else if (!projectileOptions.empty() && !anyWeight)
        engine::log::warn(kName, " on '", object().name(),
                          "': every projectile option has weight 0 or no template; only the fallback "
                          "piePrefab can be thrown");
}

void PieCameraTurret::update() {
    const float dt = scene().time().deltaTime();
    findTarget();
    const Sight sight = look();
    const bool visible = sight.visible;
    if (visible)
        turnTowardsTarget(dt, sight);
    else
        sweep(dt);
    if (_burstActive) return;
    if (attackBlocked()) {
        if (_warningActive)
            cancelWarning();
        else
            setObservationLights();
        return;
    }
    if (!_warningActive) {
        setObservationLights();
        // The warning is taken out of the waiting time: with _nextShotTime at 16 s and a 3 s
        // warning, it may begin from 13 s.
        if (visible && now() >= _nextShotTime - warningDuration) beginWarning();
        return;
    }
    if (!visible) {
        cancelWarning();
        return;
    }
    updateWarningLight();
    if (now() >= _nextShotTime) startAttack();
}

// A stopped burst does not reach its own clean-up, so the flag is cleared here; left set, it would
// make update() return before the attack logic for good. _nextShotTime is kept: if it has passed
// by the time the turret is enabled again, beginWarning() still grants a full warning.
void PieCameraTurret::onDisable() {
    _warningActive = false;
    _burstActive = false;
    if (_burstRoutine) stopRoutine(_burstRoutine);
    _burstRoutine = {};
    if (greenObservationLight) greenObservationLight->setEnabled(false);
    if (redWarningLight) redWarningLight->setEnabled(false);
}

void PieCameraTurret::findTarget() {
    if (_target || now() < _nextTargetSearchTime) return;
    _nextTargetSearchTime = now() + targetSearchInterval;
    engine::Object* hero = scene().findWithTag(playerTag);
    if (!hero) return;
    _target = hero;
    cacheHeroMeters();
}

void PieCameraTurret::cacheHeroMeters() {
    engine::Object* hero = _target.get();
    if (!hero) return;
    PlayerPieDamage* meters = hero->getComponent<PlayerPieDamage>();
    if (!meters) meters = hero->getComponentInParent<PlayerPieDamage>();
    if (!meters) meters = hero->getComponentInChildren<PlayerPieDamage>(/*includeInactive=*/true);
    _playerPieDamage = meters;
}

glm::vec3 PieCameraTurret::aimPoint() const {
    return _target->transform().position() + targetAimOffset;
}

bool PieCameraTurret::TargetVisible() const {
    return look().visible;
}

// Tests run from cheap to costly: radius, arc, then the ray. The arc is measured from the base
// heading, not from where the pivot points now, so a hero inside it is noticed whichever way the
// sweep is facing.
PieCameraTurret::Sight PieCameraTurret::look() const {
    Sight sight;
    if (!_target) return sight;
    const glm::vec3 aim = aimPoint();
    sight.offset = flat(aim - pivot().transform().position());
    const float squared = glm::dot(sight.offset, sight.offset);
    if (squared > detectionRadius * detectionRadius) return sight;
    // Within about 3 cm of the pivot, measured horizontally, there is no usable direction, so the
    // arc and sight tests are skipped. The yaw stays at its default 0, and turnTowardsTarget()
    // leaves the pivot alone instead of swinging it to that value.
    if (squared < 0.001f) {
        sight.visible = true;
        return sight;
    }
    // The yaw is a function of the offset alone: a still hero before a still pivot (or
    // one seen again where it was) takes the one worked out last, not another atan2.
    if (!_yawKept || std::memcmp(&_yawOffset, &sight.offset, sizeof sight.offset) != 0) {
        // The kept yaw also depends on _baseForward, which awake() sets; code that changes the
        // heading later must clear _yawKept.
        _yawOffset = sight.offset;
        _offsetYaw = signedYaw(_baseForward, unitOrZero(sight.offset));
        _yawKept = true;
    }
    sight.yaw = _offsetYaw;
    if (std::fabs(sight.yaw) > rotationArc * 0.5f) return sight;
    if (!requireLineOfSight || obstacleLayers == engine::kNoLayers) {
        sight.visible = true;
        return sight;
    }
    const engine::PhysicsWorld* world = engine::PhysicsWorld::find(scene().runtime());
    if (!world) {
        sight.visible = true;
        return sight;
    }
    const glm::vec3 from = (firePoint ? *firePoint : pivot()).transform().position();
    const glm::vec3 ray = aim - from;
    sight.visible =
        !world->raycast(from, ray, glm::length(ray), nullptr, obstacleLayers, engine::QueryTriggers::Ignore);
    return sight;
}

void PieCameraTurret::turnTowardsTarget(float dt, const Sight& sight) {
    // Seen: the hero is on the pivot (offset below the threshold) or its yaw was worked out.
    if (glm::dot(sight.offset, sight.offset) < 0.001f) return;
    const float half = rotationArc * 0.5f;
    const float wanted = std::clamp(sight.yaw, -half, half);
    moveYawTowards(wanted, targetRotationSpeed * dt);
    applyYaw();
}

void PieCameraTurret::sweep(float dt) {
    // The wanted yaw follows the clock, not the pivot's last position. With arc 180 and speed 35,
    // at 4 s pingPong(140, 180) is 140 and the wanted yaw is 50. After following a hero, the pivot
    // moves at scanSpeed until it meets this moving mark.
    const float wanted = pingPong(now() * scanSpeed, rotationArc) - rotationArc * 0.5f;
    moveYawTowards(wanted, scanSpeed * dt);
    applyYaw();
}

void PieCameraTurret::moveYawTowards(float wanted, float maxDelta) {
    const float delta = engine::deltaAngle(_currentYaw, wanted);
    if (std::fabs(delta) <= maxDelta) {
        _currentYaw = wanted;
        return;
    }
    _currentYaw += delta > 0.f ? maxDelta : -maxDelta;
}

void PieCameraTurret::applyYaw() {
    engine::Transform& t = pivot().transform();
    // _appliedRotation starts as all zeros, which no unit quaternion has, so the first call
    // writes. If something else turns the pivot, its rotation no longer matches the one read back
    // after the last write, and the yaw is applied again.
    const glm::quat& held = t.localRotation();
    if (std::memcmp(&_currentYaw, &_appliedYaw, sizeof(float)) == 0 &&
        std::memcmp(&held, &_appliedRotation, sizeof(glm::quat)) == 0)
        return;
    t.setLocalRotation(_initialLocalRotation * engine::quatFromEuler({0.f, _currentYaw, 0.f}));
    _appliedYaw = _currentYaw;
    _appliedRotation = t.localRotation();
}

bool PieCameraTurret::attackBlocked() {
    if (!_playerPieDamage && _target) cacheHeroMeters();
    PlayerPieDamage* meters = _playerPieDamage.get();
    return meters && meters->HoldsFire();
}

void PieCameraTurret::setObservationLights() {
    if (greenObservationLight) greenObservationLight->setEnabled(true);
    if (redWarningLight) redWarningLight->setEnabled(false);
}

void PieCameraTurret::beginWarning() {
    _warningActive = true;
    _warningBegan = now();
    // Grants a full warning when the hero appears late: with _nextShotTime at 16, a hero seen at
    // 20 and a 3 s warning, the shot moves to 23.
    _nextShotTime = std::max(_nextShotTime, now() + warningDuration);
    updateWarningLight();
}

// The blink counts from the warning's beginning, so every warning opens with the red
// light on: counted from the clock, one that began in an off phase showed no light at
// all (green off, red off) for up to a phase.
void PieCameraTurret::updateWarningLight() {
    if (greenObservationLight) greenObservationLight->setEnabled(false);
    if (redWarningLight) {
        const float elapsed = std::max(0.f, now() - _warningBegan);
        const auto phase = static_cast<long long>(std::floor(elapsed / std::max(redBlinkInterval, 0.05f)));
        redWarningLight->setEnabled(phase % 2 == 0);
    }
}

void PieCameraTurret::cancelWarning() {
    _warningActive = false;
    // Puts the next shot one full warning away, so a hero who steps back into view is warned
    // afresh instead of being hit on the remainder of the old warning.
    _nextShotTime = now() + warningDuration;
    setObservationLights();
}

// Keeps the gap at least as long as a warning: shotInterval 2 with warningDuration 3 gives 3, and
// the next warning may start as soon as the attack ends.
float PieCameraTurret::afterAttackDelay() const {
    return std::max(shotInterval, warningDuration);
}

void PieCameraTurret::startAttack() {
    _warningActive = false;
    if (attackBlocked()) {
        _nextShotTime = now() + warningDuration;
        setObservationLights();
        return;
    }
    if (fireMode == FireMode::Burst && burstShotCount >= 2) {
        _burstRoutine = startRoutine(burstRoutine());
        return;
    }
    fireOne();
    _nextShotTime = now() + afterAttackDelay();
    setObservationLights();
}

engine::Routine PieCameraTurret::burstRoutine() {
    _burstActive = true;
    if (greenObservationLight) greenObservationLight->setEnabled(false);
    if (redWarningLight) redWarningLight->setEnabled(true);
    const int shots = burstShotCount < 2 ? 1 : burstShotCount;
    // Sight is not checked between shots, so a burst goes on after the hero leaves view;
    // attackBlocked() is what cuts it short. Four shots at 0.3 s have three waits, 0.9 s in all.
    for (int shot = 0; shot < shots; ++shot) {
        if (attackBlocked()) break;
        fireOne();
        if (shot + 1 < shots) co_await engine::WaitSeconds{timeBetweenBurstShots};
    }
    _burstActive = false;
    _burstRoutine = {};
    _nextShotTime = now() + afterAttackDelay();
    setObservationLights();
}

bool PieCameraTurret::canChoose(const FoodTemplate& t) const {
    return t.present() && (!t.isCucumber() || now() >= _nextCucumberAllowedTime);
}

// Sums the weights of the eligible options, then walks them again with the draw. Weights 6, 3 and
// 1 total 10; a draw of 0.7 starts r at 7, leaves 1 after the first option and -2 after the
// second, which is chosen. A cucumber still cooling down is left out of the sum, so the others
// share its chance.
const FoodTemplate* PieCameraTurret::chooseTemplate() {
    float total = 0.f;
    for (const ProjectileOption& option : projectileOptions)
        if (canChoose(option.prefab)) total += std::max(0.f, option.weight);
    if (total > 0.f) {
        float r = scene().random().value() * total;
        for (const ProjectileOption& option : projectileOptions) {
            // An option of weight 0 has no share of the draw, even where r lands on 0 exactly.
            if (!canChoose(option.prefab) || !(option.weight > 0.f)) continue;
            r -= option.weight;
            if (r <= 0.f) return &option.prefab;
        }
    }
    // Reached when no option is eligible, or if rounding leaves r just above 0 after the last one.
    // The fallback obeys the cucumber cooldown too.
    return canChoose(piePrefab) ? &piePrefab : nullptr;
}

void PieCameraTurret::fireOne() {
    const FoodTemplate* chosen = chooseTemplate();
    if (attackBlocked() || !chosen || !firePoint || !_target) return;
    const glm::vec3 from = firePoint->transform().position();
    const glm::vec3 direction = unitOrZero(aimPoint() - from);
    const glm::quat facing = glm::dot(direction, direction) > 0.f ? engine::lookRotation(direction)
                                                                  : glm::quat(1.f, 0.f, 0.f, 0.f);
    // Copied: spawning builds objects, and the template must outlive the call.
    const FoodTemplate food = *chosen;
    engine::Object& piece = scene().spawn(food.make, from, facing);
    // Counted from the throw, not from a hit, and it binds the other turrets on this thread at
    // once.
    if (food.isCucumber()) _nextCucumberAllowedTime = now() + std::max(0.f, cucumberCooldown);
    if (PieDamageTrigger* trigger = piece.getComponent<PieDamageTrigger>())
        trigger->Launch(direction, projectileSpeed);
    else if (engine::Rigidbody* body = piece.getComponent<engine::Rigidbody>())
        body->setVelocity(direction * projectileSpeed);
}

}  // namespace food

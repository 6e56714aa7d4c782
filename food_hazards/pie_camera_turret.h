// A surveillance-camera turret that throws food at the third-person hero. While it
// sees nobody its pivot sweeps a horizontal arc; once the hero is inside its radius
// and arc (and, with requireLineOfSight, in plain sight) it turns towards the hero,
// warns with a blinking red light (on from the warning's first frame) and throws one
// piece of food, or a burst. Each piece is drawn by weight from projectileOptions (pie,
// tea, a rarer cucumber); cucumbers obey one cooldown shared by every turret of the
// application run. A turret holds its fire while the hero is down, vomiting, on the
// toilet or otherwise out of play (his controls held, as in a house raid).
//
// The engine drives it (creation, every frame, disabling); it has no operations.
// Units: metres, degrees, seconds of scaled time since the application started.
// The hero is looked up by tag at most once per targetSearchInterval until found,
// never afterwards. Every reference is optional: without lights nothing is shown,
// without a fire point or food nothing is thrown, without a hero it only sweeps.
//
// The shared cucumber cooldown is two statics (per thread, as a game runs on one): the
// first turret created in the run applies initialCucumberCooldown once; a start-up
// hook (engine::runStartupHooks) clears them, and a scene load does not.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/physics_types.h"
#include "engine/render/light.h"
#include "food_hazards/editor_field.h"
#include "food_hazards/food_template.h"

namespace food {

class PlayerPieDamage;

class PieCameraTurret : public engine::Component {
  public:
    enum class FireMode : std::int32_t { Single = 0, Burst = 1 };

    struct ProjectileOption {
        FoodTemplate prefab;
        float weight = 1.f;  // relative chance, >= 0; negative counts as 0
    };

    // Turret
    engine::Ref<engine::Object> rotationPivot;  // turns about its local up axis; this object when empty
    engine::Ref<engine::Object> firePoint;      // where food is spawned; rotationPivot when empty
    float rotationArc = 180.f;                  // degrees, 1..360, centred on the pivot's initial heading
    float scanSpeed = 35.f;                     // degrees per second, >= 0
    float targetRotationSpeed = 160.f;          // degrees per second, >= 0
    // Detection
    std::string playerTag = "Player";
    float detectionRadius = 12.f;  // metres, horizontal, >= 0.1
    glm::vec3 targetAimOffset{0.f, 1.f, 0.f};
    bool requireLineOfSight = false;
    engine::LayerMask obstacleLayers = engine::kNoLayers;  // empty switches the sight test off
    float targetSearchInterval = 0.5f;                     // s, >= 0.1
    // Attack
    FoodTemplate piePrefab;  // the fallback when no option can be drawn
    std::vector<ProjectileOption> projectileOptions;
    FireMode fireMode = FireMode::Single;
    float shotInterval = 6.f;      // s from the end of one attack to the next, >= 0.1
    float projectileSpeed = 12.f;  // m/s, >= 0
    float warningDuration = 3.f;   // s, >= 0
    // Burst Mode
    int burstShotCount = 4;              // >= 1
    float timeBetweenBurstShots = 0.3f;  // s, >= 0.05
    // Cucumber Cooldown
    float initialCucumberCooldown = 30.f;  // s before the first cucumber of the run, >= 0
    float cucumberCooldown = 20.f;         // s after any cucumber, for all turrets, >= 0
    // Lights
    engine::Ref<engine::Light> greenObservationLight;
    engine::Ref<engine::Light> redWarningLight;
    float redBlinkInterval = 0.25f;  // s of each on and off phase, >= 0.05

    static std::span<const EditorField> editorFields();
    // What an editor runs when a value is edited: holds every tuning value in its range
    // (one log line per value put back). The turret runs it when it wakes.
    void OnValidate();

    // The shared cooldown, as the start-up hook leaves it: no cucumber allowed before
    // 0 and the initial delay not yet applied.
    static void ResetSharedCucumberCooldown();
    static float NextCucumberAllowedTime() { return _nextCucumberAllowedTime; }

    // Read by tests and the look.
    float currentYaw() const { return _currentYaw; }
    bool warningActive() const { return _warningActive; }
    bool burstActive() const { return _burstActive; }
    float nextShotTime() const { return _nextShotTime; }
    engine::Object* target() const { return _target.get(); }
    // Whether the hero is seen now (radius, arc and, if asked, line of sight).
    bool TargetVisible() const;

    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    // What the turret sees of the hero this frame: whether it is seen, the flat offset
    // from the pivot to the aim point, and the signed yaw of that offset from the base
    // heading (worked out for a hero within the radius and not on the pivot).
    struct Sight {
        bool visible = false;
        glm::vec3 offset{0.f};
        float yaw = 0.f;
    };
    Sight look() const;
    float now() const;
    engine::Object& pivot() const;
    glm::vec3 aimPoint() const;
    void findTarget();
    void turnTowardsTarget(float dt, const Sight& sight);
    void sweep(float dt);
    void moveYawTowards(float wanted, float maxDelta);
    void applyYaw();
    bool attackBlocked();
    void cacheHeroMeters();
    void setObservationLights();
    void beginWarning();
    void updateWarningLight();
    void cancelWarning();
    void startAttack();
    engine::Routine burstRoutine();
    void fireOne();
    const FoodTemplate* chooseTemplate();
    bool canChoose(const FoodTemplate& t) const;
    float afterAttackDelay() const;

    // One game per thread: each thread's run has its own cooldown.
    static thread_local float _nextCucumberAllowedTime;
    static thread_local bool _sharedCucumberCooldownInitialized;

    engine::Ref<engine::Object> _target;
    engine::Ref<PlayerPieDamage> _playerPieDamage;
    glm::quat _initialLocalRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _baseForward{0.f, 0.f, 1.f};
    float _currentYaw = 0.f;
    // The yaw last applied to the pivot and the local rotation that gave it: a pivot
    // still at both is not written again.
    float _appliedYaw = 0.f;
    glm::quat _appliedRotation{0.f, 0.f, 0.f, 0.f};
    // The offset the sight's yaw was last worked out for, and that yaw (look()).
    mutable glm::vec3 _yawOffset{0.f};
    mutable float _offsetYaw = 0.f;
    mutable bool _yawKept = false;
    float _nextTargetSearchTime = 0.f;
    float _nextShotTime = 0.f;
    float _warningBegan = 0.f;  // when the running warning began; its blink counts from here
    bool _warningActive = false;
    bool _burstActive = false;
    engine::RoutineHandle _burstRoutine;
};

}  // namespace food

// One running game: time, randomness, the scene, the scene table and the services,
// and the frame loop that drives them.
//
// The loop is the same in a window and headless; only who calls frame() and with
// which dt differs (real time, or a fixed step in tests and simulations). A run with
// the same seed, dt and inputs is deterministic.
//
// Scenes are built by builders registered under a build index. loadScene() takes
// effect at the end of the frame: everything but persistent objects is destroyed,
// the routines of the old scene stop, and the new builder runs.
//
// Each scene draws from a generator of its own, seeded as it loads: the first scene
// from the runtime's seed, each later one from the seed and the number of scenes
// loaded before it. A scene's random numbers therefore never depend on how many an
// earlier scene drew, and a replay or a simulation that names the seed gets them all.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/core/time.h"

namespace engine {

struct RuntimeSettings {
    std::uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;
};

class Runtime {
  public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Runtime(RuntimeSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that is running now on this thread (the most recently created live
    // one), or nullptr.
    static Runtime* current();
    // The same, for callers that may only run inside a runtime (a component's step, a
    // service's default accessor): asserts that one is running.
    static Runtime& active();

    Time& time() { return time_; }
    Random& random() { return random_; }
    std::uint64_t seed() const { return seed_; }
    // The seed the active scene's generator started from.
    std::uint64_t sceneSeed() const { return sceneSeed_; }
    Scene& scene() { return *scene_; }
    Services& services() { return services_; }

    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    bool hasScene(int buildIndex) const { return table_.count(buildIndex) != 0; }
    // Asks for a scene change at the end of this frame. An unknown index is logged and ignored.
    void loadScene(int buildIndex);
    // Builds a scene now; for start-up and tests, outside a frame.
    void loadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeIndex_; }
    const std::string& activeSceneName() const { return activeName_; }
    std::optional<int> pendingScene() const { return pending_; }
    int scenesLoaded() const { return scenesLoaded_; }

    // Systems hook into fixed moments of the frame.
    CallbackList beforeFrame;      // first of all, before time advances (a replay's recorder)
    CallbackList beforeUpdate;     // input polling, UI pointer dispatch
    CallbackList afterFixedStep;   // physics step and contact events, once per fixed step
    CallbackList afterLateUpdate;  // audio listener, rendering
    CallbackList beforeSceneLoad;  // the old scene is still there, about to be cleared
    CallbackList afterSceneLoad;   // a new scene has been built

    // One frame that lasted realSeconds.
    void frame(float realSeconds);
    // The realSeconds of the frame running now (or of the last one).
    float frameSeconds() const { return frameSeconds_; }
    bool inFrame() const { return inFrame_; }
    // frames frames of dt each; stops early when stop() returns true after a frame.
    int run(int frames, float dt, const std::function<bool()>& stop = {});

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    Time time_;
    std::uint64_t seed_ = 1;
    std::uint64_t sceneSeed_ = 1;
    Random random_;
    Services services_;
    std::unique_ptr<Scene> scene_;
    std::map<int, Entry> table_;
    std::optional<int> pending_;
    int activeIndex_ = -1;
    std::string activeName_;
    int scenesLoaded_ = 0;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    float frameSeconds_ = 0.f;
    Runtime* previous_ = nullptr;
};

// Start-up hooks: static operations that run once, before the first scene loads.
void addStartupHook(std::function<void(Runtime&)> hook);
void runStartupHooks(Runtime& runtime);

}  // namespace engine

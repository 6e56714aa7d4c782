#include "engine/core/runtime.h"

#include <cassert>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {
Runtime*& currentRuntime() {
    // Per thread: a simulation runs one game on each of its threads.
    thread_local Runtime* r = nullptr;
    return r;
}
std::vector<std::function<void(Runtime&)>>& startupHooks() {
    static std::vector<std::function<void(Runtime&)>> hooks;
    return hooks;
}
}  // namespace

Runtime::Runtime(RuntimeSettings settings)
    : seed_(settings.seed), sceneSeed_(settings.seed), random_(settings.seed) {
    time_.setFixedDeltaTime(settings.fixedDeltaTime);
    scene_ = std::make_unique<Scene>(*this, time_, random_);
    previous_ = currentRuntime();
    currentRuntime() = this;
}

Runtime::~Runtime() {
    // The scene goes as on a scene change first, so every component's destroy step runs
    // and no singleton pointer outlives the game that set it.
    scene_->clearForLoad();
    scene_.reset();
    if (currentRuntime() == this) currentRuntime() = previous_;
}

Runtime* Runtime::current() {
    return currentRuntime();
}

Runtime& Runtime::active() {
    Runtime* r = currentRuntime();
    assert(r && "no runtime is running: create an engine::Runtime before using the game's services");
    return *r;
}

void Runtime::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    table_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

void Runtime::loadScene(int buildIndex) {
    if (!hasScene(buildIndex)) {
        log::error("scene ", buildIndex, " is not in the build; staying in '", activeName_, "'");
        return;
    }
    pending_ = buildIndex;
}

void Runtime::loadSceneNow(int buildIndex) {
    auto it = table_.find(buildIndex);
    if (it == table_.end()) {
        log::error("scene ", buildIndex, " is not in the build");
        return;
    }
    pending_ = buildIndex;  // readable by beforeSceneLoad handlers
    if (activeIndex_ >= 0) beforeSceneLoad.invoke();
    pending_.reset();
    scene_->routines().stopAll();
    scene_->clearForLoad();
    activeIndex_ = buildIndex;
    activeName_ = it->second.name;
    // The first scene keeps the runtime's seed; later ones mix in their place in the run.
    sceneSeed_ = scenesLoaded_ == 0
                     ? seed_
                     : seed_ ^ (0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(scenesLoaded_));
    random_.setSeed(sceneSeed_);
    ++scenesLoaded_;
    const SceneBuilder builder = it->second.builder;  // a builder may re-register scenes
    scene_->build([&] { builder(*scene_); });
    afterSceneLoad.invoke();
}

void Runtime::frame(float realSeconds) {
    frameSeconds_ = realSeconds;
    beforeFrame.invoke();
    inFrame_ = true;
    time_.beginFrame(realSeconds);
    // Start comes before a component's first fixed step as well as its first update.
    scene_->startPass();
    const int steps = time_.takeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        time_.setInFixedStep(true);
        scene_->fixedUpdatePass();
        afterFixedStep.invoke();
        time_.setInFixedStep(false);
    }
    beforeUpdate.invoke();
    scene_->startPass();
    scene_->updatePass();
    scene_->routines().resumeDue();
    scene_->lateUpdatePass();
    afterLateUpdate.invoke();
    scene_->endOfFrame();
    if (pending_) loadSceneNow(*pending_);
    inFrame_ = false;
}

int Runtime::run(int frames, float dt, const std::function<bool()>& stop) {
    int done = 0;
    while (done < frames && !quitRequested_) {
        frame(dt);
        ++done;
        if (stop && stop()) break;
    }
    return done;
}

void addStartupHook(std::function<void(Runtime&)> hook) {
    startupHooks().push_back(std::move(hook));
}

void runStartupHooks(Runtime& runtime) {
    for (auto& hook : startupHooks()) hook(runtime);
}

}  // namespace engine

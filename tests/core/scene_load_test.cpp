// Scene loading by build index: at the end of the frame, keeping only persistent objects.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace {

struct Counter : engine::Component {
    // Static, so the count survives the objects it counts. It also carries over between scenes,
    // and a test must reset it before measuring.
    static inline int destroyed = 0;
    void onDestroy() override { ++destroyed; }
};

// Never finishes by itself: the tick count stands still only once something stops the routine.
engine::Routine forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await engine::WaitSeconds{0.1f};
    }
}

TEST(SceneLoad, LoadsAtEndOfFrameAndKeepsOnlyPersistentObjects) {
    engine::Runtime runtime;
    int ticks = 0;
    runtime.registerScene(0, "menu", [&](engine::Scene& s) {
        s.createObject("menu-thing").addComponent<Counter>();
        auto& keeper = s.createObject("keeper");
        keeper.addComponent<Counter>();
        keeper.markPersistent();
    });
    runtime.registerScene(1, "night", [&](engine::Scene& s) { s.createObject("night-thing"); });
    runtime.loadSceneNow(0);
    auto& routineOwner = *runtime.scene().findByName("menu-thing")->getComponent<Counter>();
    runtime.run(1, 0.01f);
    routineOwner.startRoutine(forever(ticks));

    // From here on the count covers only what the load itself destroys.
    Counter::destroyed = 0;
    runtime.loadScene(1);
    EXPECT_EQ(runtime.activeSceneIndex(), 0) << "nothing changes before the end of the frame";
    runtime.frame(0.01f);
    EXPECT_EQ(runtime.activeSceneIndex(), 1);
    EXPECT_EQ(runtime.activeSceneName(), "night");
    EXPECT_EQ(runtime.scene().findByName("menu-thing"), nullptr);
    EXPECT_NE(runtime.scene().findByName("keeper"), nullptr);
    EXPECT_NE(runtime.scene().findByName("night-thing"), nullptr);
    // Only "menu-thing" was destroyed. The keeper carries a Counter as well, so a count of 2 would
    // mean that the persistent object had been lost and perhaps rebuilt.
    EXPECT_EQ(Counter::destroyed, 1);
    const int before = ticks;
    // Two seconds of frames against a wait of 0.1 s would add many ticks if the routine were still
    // alive.
    runtime.run(20, 0.1f);
    EXPECT_EQ(ticks, before) << "routines of the old scene stop with it";
}

TEST(SceneLoad, UnknownIndexIsLoggedAndIgnored) {
    engine::Runtime runtime;
    runtime.registerScene(0, "menu", [](engine::Scene& s) { s.createObject("m"); });
    runtime.loadSceneNow(0);
    engine::log::Capture log;
    runtime.loadScene(7);
    // The request is acted on at the end of a frame, so one must pass before the unchanged index
    // proves anything.
    runtime.frame(0.01f);
    EXPECT_EQ(runtime.activeSceneIndex(), 0);
    EXPECT_TRUE(log.contains("scene 7"));
}

}  // namespace

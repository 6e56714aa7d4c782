// The component lifecycle as game code relies on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

using engine::Object;
using engine::Runtime;

namespace {

// Shared by all probes, so one list shows the order of steps across objects as well as within one.
std::vector<std::string> journal;

// Writes "tag:step" to the journal for each lifecycle callback, which lets a test compare a whole
// frame with a list of strings.
class Probe : public engine::Component {
  public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        // The note comes before the hook, so whatever the hook sets off (a spawn, a deactivation)
        // appears after this probe's own "update" entry. An empty hook is skipped, since calling
        // an empty std::function throws.
        if (onUpdate) onUpdate(*this);
    }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    std::function<void(Probe&)> onUpdate;

  private:
    void note(const char* step) { journal.push_back(tag_ + ":" + step); }
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { journal.clear(); }
    // With a fixed step of 0.02 s, a frame of 0.02 s takes one fixed step and a frame of 0.001 s
    // takes none. That is why the tests with short frames expect no "fixed" entries.
    Runtime runtime{{.seed = 1, .fixedDeltaTime = 0.02f}};
};

TEST_F(LifecycleTest, BuiltSceneWakesAfterTheBuildThenStartsBeforeFirstUpdate) {
    Probe* a = nullptr;
    runtime.scene().build([&] {
        a = &runtime.scene().createObject("a").addComponent<Probe>("a");
        runtime.scene().createObject("b").addComponent<Probe>("b");
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the builder is still wiring";
    });
    runtime.frame(0.02f);
    // Waking goes object by object, awake and enable together, while each later step runs for both
    // objects before the next step begins. A start can therefore rely on every object of the build
    // being awake.
    const std::vector<std::string> expected = {"a:awake",  "a:enable", "b:awake", "b:enable",
                                               "a:start",  "b:start",  "a:fixed", "b:fixed",
                                               "a:update", "b:update", "a:late",  "b:late"};
    EXPECT_EQ(journal, expected);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->started());
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedDuringAFrame) {
    Probe& spawner = runtime.scene().createObject("spawner").addComponent<Probe>("s");
    Probe* child = nullptr;
    spawner.onUpdate = [&](Probe& self) {
        if (child) return;
        // Created mid-frame: woken at once, started and updated only from the next frame.
        child = &self.scene().createObject("late").addComponent<Probe>("c");
        self.object().destroy();
    };
    // Outside a build, addComponent wakes the probe at once; this drops its "awake" and "enable"
    // so that only the frame is compared.
    journal.clear();
    runtime.frame(0.001f);
    // The spawner still gets its "late" after asking for its own destruction, because disable and
    // destroy wait for the end of the frame. The child has woken but takes no part in this frame's
    // late step.
    EXPECT_EQ(journal, (std::vector<std::string>{"s:start", "s:update", "c:awake", "c:enable", "s:late",
                                                 "s:disable", "s:destroy"}));
    journal.clear();
    runtime.frame(0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:start", "c:update", "c:late"}));
}

TEST_F(LifecycleTest, DeactivationInsideACallbackStopsTheRestOfTheFrame) {
    Object& a = runtime.scene().createObject("a");
    Object& b = runtime.scene().createObject("b");
    Probe& pa = a.addComponent<Probe>("a");
    b.addComponent<Probe>("b");
    pa.onUpdate = [&](Probe&) { b.setActive(false); };
    runtime.frame(0.001f);  // start both, a hides b during its update
    journal.clear();
    runtime.frame(0.001f);
    // Nothing from b appears: it was hidden in the first frame, before its own update came round,
    // and stays hidden in this one.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "a:late"}));
    pa.onUpdate = nullptr;
    b.setActive(true);
    EXPECT_EQ(journal.back(), "b:enable") << "activating runs the enable step again, not awake";
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActiveState) {
    Object& parent = runtime.scene().createObject("parent");
    Object& child = runtime.scene().createObject("child", &parent);
    child.addComponent<Probe>("c");
    parent.setActive(false);
    // The child's own flag is untouched by its parent; only the combined state changes. The
    // callbacks run inside setActive, with no frame in between.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal.back(), "c:disable");
    parent.setActive(true);
    EXPECT_EQ(journal.back(), "c:enable");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    Object* o = nullptr;
    runtime.scene().build([&] {
        o = &runtime.scene().createObject("hidden");
        // Hidden before the probe is added, so the end of the build finds an inactive object and
        // holds back even awake.
        o->setActive(false);
        o->addComponent<Probe>("h");
    });
    runtime.frame(0.001f);
    EXPECT_TRUE(journal.empty());
    o->setActive(true);
    // Activation runs awake and enable on the spot; start is absent because it waits for the next
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"h:awake", "h:enable"}));
}

TEST_F(LifecycleTest, RefReadsEmptyOnlyAfterTheEndOfTheFrame) {
    Object& o = runtime.scene().createObject("doomed");
    Probe& p = o.addComponent<Probe>("d");
    engine::Ref<Object> ref(o);
    // A reference to a component follows the fate of its object: destroying the object empties
    // both references at the same moment.
    engine::Ref<Probe> pref(p);
    o.destroy();
    EXPECT_TRUE(ref) << "destruction is deferred so iteration never sees a freed object";
    EXPECT_TRUE(ref->destroyPending());
    runtime.frame(0.001f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(runtime.scene().findByName("doomed"), nullptr);
    // A new object reusing the slot does not revive the old reference.
    runtime.scene().createObject("new");
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindsComponentsOnSelfParentsChildrenAndByTag) {
    Object& root = runtime.scene().createObject("root");
    Object& mid = runtime.scene().createObject("mid", &root);
    Object& leaf = runtime.scene().createObject("leaf", &mid);
    Probe& rootProbe = root.addComponent<Probe>("r");
    Probe& leafProbe = leaf.addComponent<Probe>("l");
    leaf.setTag("Player");
    // The middle object has no probe of its own, so the search must climb to the root in one case
    // and descend to the leaf in the other.
    EXPECT_EQ(mid.getComponentInParent<Probe>(), &rootProbe);
    EXPECT_EQ(mid.getComponentInChildren<Probe>(), &leafProbe);
    EXPECT_EQ(runtime.scene().findWithTag("Player"), &leaf);
    // The path is relative to the object asked and leaves out its own name.
    EXPECT_EQ(root.findChild("mid/leaf"), &leaf);
    EXPECT_EQ(runtime.scene().findFirst<Probe>(), &rootProbe);
    // Switching off the root hides the leaf too, so neither probe nor the tagged leaf can be
    // found, although the leaf's own flag is still set.
    root.setActive(false);
    EXPECT_EQ(runtime.scene().findFirst<Probe>(), nullptr);
    EXPECT_EQ(runtime.scene().findWithTag("Player"), nullptr);
}

TEST_F(LifecycleTest, SpawnedTemplateIsWiredBeforeItWakes) {
    // Copies the value at the moment of waking: -1 would mean that awake never ran, 0 that it ran
    // inside addComponent before the template set 7.
    struct Marker : engine::Component {
        int value = 0;
        int seenAtAwake = -1;
        void awake() override { seenAtAwake = value; }
    };
    const engine::Scene::Template pie = [](engine::Scene& s) -> Object& {
        Object& o = s.createObject("pie");
        o.addComponent<Marker>().value = 7;
        return o;
    };
    Object& a = runtime.scene().spawn(pie, {1.f, 2.f, 3.f}, engine::quatFromEuler({0.f, 90.f, 0.f}));
    EXPECT_EQ(a.getComponent<Marker>()->seenAtAwake, 7);
    EXPECT_NEAR(a.transform().position().z, 3.f, 1e-6f);
    EXPECT_NEAR(a.transform().forward().x, 1.f, 1e-5f) << "+90 degrees of yaw turns forward to the right";
}

TEST_F(LifecycleTest, AComponentThatCouldNotStartStartsOnceItCanEvenFramesLater) {
    Object& hidden = runtime.scene().createObject("hidden");
    hidden.setActive(false);
    hidden.addComponent<Probe>("h");
    Probe& off = runtime.scene().createObject("off").addComponent<Probe>("o");
    // This probe has already woken and been enabled, but is switched off before any frame could
    // start it. The hidden one has not even woken. Both kinds must keep their start pending
    // through the five frames below.
    off.setEnabled(false);
    runtime.run(5, 0.02f);
    journal.clear();

    hidden.setActive(true);
    off.setEnabled(true);
    runtime.frame(0.02f);
    // Only "h" shows an awake here, as "o" had its own before the journal was cleared. Both starts
    // come ahead of the fixed step in the same frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"h:awake", "h:enable", "o:enable", "h:start", "o:start", "h:fixed",
                                        "o:fixed", "h:update", "o:update", "h:late", "o:late"}));
    journal.clear();
    hidden.setActive(false);
    hidden.setActive(true);
    runtime.frame(0.02f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "h:start"), 0) << "start runs once";
}

}  // namespace

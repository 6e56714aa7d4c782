// The scene's kept component lists: what a per-frame step walks instead of searching the
// scene. They must hold exactly what a walk over every object would find, in the same order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

using engine::Object;
using engine::Scene;

namespace {

struct Shape : engine::Component {};
struct Round : Shape {};
struct Other : engine::Component {};

// The reference: every live T by walking the objects in order, then their components.
template <class T>
std::vector<T*> walk(const Scene& scene) {
    std::vector<T*> out;
    for (const auto& o : scene.objects())
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

TEST(SceneListsTest, KeptListIsTheSceneWalkInSceneOrder) {
    engine::Runtime runtime;
    Scene& scene = runtime.scene();
    // Example of use: a per-frame step walks the kept list and skips what findAll would skip.
    Object& a = scene.createObject("a");
    a.addComponent<Shape>();
    int found = 0;
    for (Shape* s : scene.components<Shape>())
        if (Scene::isFindable(*s) && s->isActiveAndEnabled()) ++found;
    EXPECT_EQ(found, 1);

    // Asked for before (Shape) and after (Round) the rest is built: both follow scene order,
    // with a component added later to an older object in that object's place.
    Object& b = scene.createObject("b");
    Object& c = scene.createObject("c", &b);
    c.addComponent<Round>();
    b.addComponent<Other>();
    b.addComponent<Round>();
    a.addComponent<Round>();
    c.addComponent<Shape>();
    EXPECT_EQ(scene.components<Shape>(), walk<Shape>(scene));
    EXPECT_EQ(scene.components<Round>(), walk<Round>(scene));
    EXPECT_EQ(scene.components<Shape>().size(), 5u);  // Round counts as a Shape
    EXPECT_EQ(scene.components<Other>(), walk<Other>(scene));
}

TEST(SceneListsTest, InactiveStayDestroyedLeaveAtTheEndOfTheFrame) {
    engine::Runtime runtime;
    Scene& scene = runtime.scene();
    Object& kept = scene.createObject("kept");
    Round& keptRound = kept.addComponent<Round>();
    Object& hidden = scene.createObject("hidden");
    Round& hiddenRound = hidden.addComponent<Round>();
    hidden.setActive(false);
    Object& doomed = scene.createObject("doomed");
    doomed.addComponent<Round>();
    Round& doomedAlone = kept.addComponent<Round>();
    (void)scene.components<Round>();

    doomed.destroy();
    doomedAlone.destroy();
    // Until the frame ends the list still holds them; findAll already leaves them out.
    EXPECT_EQ(scene.components<Round>().size(), 4u);
    EXPECT_EQ(scene.findAll<Round>(), std::vector<Round*>{&keptRound});
    EXPECT_EQ(scene.findAll<Round>(true), (std::vector<Round*>{&keptRound, &hiddenRound}));
    runtime.frame(1.f / 60.f);
    EXPECT_EQ(scene.components<Round>(), (std::vector<Round*>{&keptRound, &hiddenRound}));
    EXPECT_EQ(scene.components<Round>(), walk<Round>(scene));

    // A scene load empties the lists; the next scene's components fill them again.
    runtime.registerScene(1, "next", [](Scene& s) { s.createObject("n").addComponent<Shape>(); });
    runtime.loadSceneNow(1);
    EXPECT_EQ(scene.components<Round>().size(), 0u);
    ASSERT_EQ(scene.components<Shape>().size(), 1u);
    EXPECT_EQ(scene.findFirst<Shape>(), scene.components<Shape>().front());
}

}  // namespace

// The model component: a file's parts shown on an object, the skinned ones posed by the
// object's animator through the model's clips, and the box figure for a file that gives
// no model.
#include "engine/assets/model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "tests/assets/tiny_glb.h"

using namespace engine;

namespace {

// Puts the bytes in the temporary folder and returns the path, since Model loads by file name.
// Writing the same name again replaces the earlier content.
std::string writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path p = std::filesystem::temp_directory_path() / ("model_test_" + name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a model can open the file.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p.string();
}

// The tiny model's third vertex (on the arm) as the skin pose moves it.
glm::vec3 armTip(const Model& model) {
    // The mesh keeps its unposed positions, so the joint matrix is applied here by hand. Call it
    // only on a model that loaded: skin() is null when the box figure is shown.
    const Mesh& mesh = *model.parts()[0]->getComponent<MeshRenderer>()->mesh;
    return glm::vec3(model.skin()->joints[1] * glm::vec4(mesh.vertices[2].position, 1.f));
}

// Follows one raise of the arm through the animator: rest, trigger, halfway, end and hold. The
// skin's version is watched alongside, as it should rise when the pose changes and stand still
// when it does not.
TEST(Model, ShowsTheFilesPartsPosedByTheAnimatorsClip) {
    Runtime runtime;
    const std::string file = writeFile("tiny.glb", assets_test::tinyGlb());
    Object& figure = runtime.scene().createObject("Figure");
    Animator* animator = nullptr;
    Model* model = nullptr;
    runtime.scene().build([&] {
        animator = &figure.addComponent<Animator>();
        // No clip belongs to this state, so the figure stays in its rest pose until the trigger
        // fires.
        animator->addState("Rest", 0.f);
        animator->addParameter("Raise", AnimatorParameterType::Trigger);
        model = &figure.addComponent<Model>();
        model->file = file;
        // With no fade, the pose after the trigger is the clip's alone, and the angles below can
        // be worked out exactly.
        model->fadeSeconds = 0.f;
        // Loaded by hand inside the build, ahead of addClipState, because the state takes its
        // length from the model's clip.
        ASSERT_TRUE(model->load());
        addClipState(*animator, *model, "Raising", "Raise", false, 1.f);
        animator->addTransition({.from = "Rest", .to = "Raising", .conditions = {{"Raise"}}});
        animator->setDefaultState("Rest");
    });
    ASSERT_EQ(model->parts().size(), 1u);
    const auto* part = model->parts()[0]->getComponent<MeshRenderer>();
    ASSERT_NE(part, nullptr);
    // The renderer holds the very same skin object as the model, so a new pose reaches it without
    // being handed over.
    EXPECT_EQ(part->skin.get(), model->skin());
    EXPECT_EQ(part->material.emission, glm::vec3(4.f, 2.f, 0.f));
    runtime.frame(0.1f);
    EXPECT_NEAR(armTip(*model).y, 2.f, 1e-4f);  // at rest
    const auto restVersion = model->skin()->version;
    runtime.frame(0.1f);
    EXPECT_EQ(model->skin()->version, restVersion) << "a pose that holds keeps its version";

    // The state lasts the clip's 2 s: halfway, the arm has turned 45 degrees; at the end, 90,
    // and held there.
    animator->setTrigger("Raise");
    // Ten frames of 0.1 s make 1 s of the 2 s clip. One frame turns the arm 4.5 degrees, about
    // 0.055 in x here, so the 0.02 tolerance would show a pose that is a frame out.
    for (int i = 0; i < 10; ++i) runtime.frame(0.1f);
    EXPECT_NEAR(armTip(*model).x, -std::sin(glm::radians(45.f)), 0.02f);
    EXPECT_GT(model->skin()->version, restVersion);
    // Brings the total to 2.5 s, half a second past the end, so a clip that looped would have left
    // the raised position.
    for (int i = 0; i < 15; ++i) runtime.frame(0.1f);
    const glm::vec3 tip = armTip(*model);
    EXPECT_NEAR(tip.x, -1.f, 1e-4f);
    EXPECT_NEAR(tip.y, 1.f, 1e-4f);
    // The posed box holds every posed vertex.
    const SkinPose& skin = *model->skin();
    EXPECT_TRUE(glm::all(glm::lessThanEqual(skin.boxMin, tip + 1e-4f)) &&
                glm::all(glm::greaterThanEqual(skin.boxMax, tip - 1e-4f)));
    EXPECT_LE(skin.boxMin.x, -1.f + 1e-4f);
    // A copy taken before the next frame; skin is a reference, so skin.version below reads the
    // value after it.
    const auto heldVersion = skin.version;
    runtime.frame(0.1f);
    EXPECT_EQ(skin.version, heldVersion);
}

// The animator advances every frame while the skin is posed at its own, slower rate. No trigger is
// needed: the only state added is the one that plays.
TEST(Model, PosesInStepsWhenGivenARate) {
    Runtime runtime;
    const std::string file = writeFile("tiny.glb", assets_test::tinyGlb());
    Model* model = nullptr;
    runtime.scene().build([&] {
        Object& figure = runtime.scene().createObject("Figure");
        auto& animator = figure.addComponent<Animator>();
        model = &figure.addComponent<Model>();
        model->file = file;
        // One pose every 0.1 s, which is every fifth of the 0.02 s frames below.
        model->posesPerSecond = 10.f;
        ASSERT_TRUE(model->load());
        addClipState(animator, *model, "Raising", "Raise", false, 1.f);
    });
    // The first frame gives the starting version, so the count below covers only the second that
    // follows.
    runtime.frame(0.02f);
    const auto first = model->skin()->version;
    for (int i = 0; i < 50; ++i) runtime.frame(0.02f);  // a second of the 2 s raise
    // Ten poses are due in 50 x 0.02 s; one either way allows for where the step boundaries fall.
    EXPECT_GE(model->skin()->version - first, 9u);
    EXPECT_LE(model->skin()->version - first, 11u) << "ten poses a second, not fifty";
    // The pose may lag the clip by up to one step, 4.5 degrees or about 0.055 in x, hence a wider
    // tolerance than in the test above.
    EXPECT_NEAR(armTip(*model).x, -std::sin(glm::radians(45.f)), 0.1f) << "each step where the clip is then";
}

// An outfit chosen before the model loads is put on when it does; one it lacks is refused
// and the parts wear their own.
TEST(Model, WearsAMaterialVariantByIndex) {
    Runtime runtime;
    const std::string file = writeFile(
        "outfits.glb", assets_test::tinyGlb([](nlohmann::json& d) {
            d["extensions"]["KHR_materials_variants"]["variants"] = {{{"name", "Plain"}}, {{"name", "Red"}}};
            d["materials"].push_back({{"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}});
            d["meshes"][0]["primitives"][0]["extensions"]["KHR_materials_variants"]["mappings"] = {
                {{"material", 1}, {"variants", {1}}}};
        }));
    Model* model = nullptr;
    runtime.scene().build([&] {
        model = &runtime.scene().createObject("Figure").addComponent<Model>();
        model->file = file;
        // Before loading there is no list to check the index against, so the choice is accepted
        // and kept for load() to apply.
        EXPECT_TRUE(model->wear(1));
        ASSERT_TRUE(model->load());
    });
    auto color = [&] { return model->parts()[0]->getComponent<MeshRenderer>()->material.color; };
    EXPECT_EQ(model->worn(), 1);
    EXPECT_EQ(color(), glm::vec4(1.f, 0.f, 0.f, 1.f));
    // Only 0 and 1 exist. A refused index does not keep the outfit worn before: worn() falls back
    // to -1 and the part returns to its own grey.
    EXPECT_FALSE(model->wear(2));
    EXPECT_EQ(model->worn(), -1);
    EXPECT_EQ(color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
    // Red goes on again first, so that taking it off with -1 has a visible effect. Unlike 2, -1 is
    // a valid request and returns true.
    EXPECT_TRUE(model->wear(1));
    EXPECT_TRUE(model->wear(-1));
    EXPECT_EQ(color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
}

TEST(Model, AMissingOrDamagedFileShowsTheBoxFigureWithOneLogLinePerFile) {
    const std::vector<std::uint8_t> good = assets_test::tinyGlb();
    struct Row {
        const char* what;
        std::string file;
    } rows[] = {
        {"missing", "/nonexistent/figure.glb"},
        {"cut short", writeFile("cut.glb", {good.begin(), good.begin() + 100})},
        {"an accessor past its buffer", writeFile("past.glb", assets_test::tinyGlb([](nlohmann::json& d) {
                                                      // The container and its JSON stay readable here, so
                                                      // the failure comes from checking the accessor
                                                      // against its buffer.
                                                      d["accessors"][0]["count"] = 100000;
                                                  }))},
    };
    for (const Row& r : rows) {
        Runtime runtime;
        log::Capture capture;
        std::vector<Model*> models;
        runtime.scene().build([&] {
            // Two figures share each bad file, which shows that the log line is counted per file
            // and not per model.
            for (int i = 0; i < 2; ++i) {
                Object& o = runtime.scene().createObject("Figure" + std::to_string(i));
                o.addComponent<Animator>().addState("Idle", 1.f, true);
                auto& m = o.addComponent<Model>();
                m.file = r.file;
                // Bound before loading, to a clip that never arrives; the frames below must still
                // run with it unresolved.
                m.bindClip("Idle", "Raise");
                models.push_back(&m);
            }
        });
        runtime.frame(0.1f);  // both load at start
        // A second frame would add log lines if the failed load were tried again.
        runtime.frame(0.1f);
        EXPECT_EQ(capture.lineCount(), 1) << r.what << ": " << capture.text();
        for (Model* m : models) {
            EXPECT_FALSE(m->loaded()) << r.what;
            EXPECT_EQ(m->skin(), nullptr);
            EXPECT_EQ(m->clip("Raise"), nullptr);
            // Stops here if there is no part, as the next line indexes the first one.
            ASSERT_EQ(m->parts().size(), 1u) << r.what;
            EXPECT_TRUE(m->parts()[0]->findChild("Upper/Head")) << r.what << ": the box figure";
        }
    }
}

}  // namespace

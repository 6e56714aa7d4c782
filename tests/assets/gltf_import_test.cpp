// The glTF loader: a small skinned, animated file made here and damaged files, each of
// which gives one log line and no model (the shipped models: shipped_models_test.cpp).
#include "engine/assets/gltf_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/texture_gen.h"
#include "tests/assets/tiny_glb.h"

using namespace engine;
using nlohmann::json;
using assets_test::tinyGlb;

namespace {

TEST(GltfImport, ReadsMeshSkinMaterialAndClip) {
    const auto model = loadModelFromMemory(tinyGlb(), "tiny");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->parts.size(), 1u);
    const Mesh& mesh = *model->parts[0].mesh;
    EXPECT_EQ(mesh.triangleCount(), 1u);
    ASSERT_TRUE(mesh.skinned());
    EXPECT_EQ(mesh.joints[2].x, 1);
    EXPECT_EQ(model->parts[0].material.emission, glm::vec3(4.f, 2.f, 0.f));  // factor times strength
    EXPECT_EQ(model->parts[0].material.color, glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
    ASSERT_EQ(model->skeleton.joints.size(), 2u);
    EXPECT_EQ(model->skeleton.joints[1].parent, 0);
    const AnimationClip* raise = model->clip("Raise");
    ASSERT_TRUE(raise);
    EXPECT_FLOAT_EQ(raise->duration, 2.f);
    // At the end of the clip the arm's vertex (2 m up, 1 m above the arm) has turned to -X.
    Pose pose = model->skeleton.restPose();
    raise->sample(2.f, pose);
    std::vector<glm::mat4> skin;
    model->skeleton.skinMatrices(pose, skin);
    const glm::vec4 tip = skin[1] * glm::vec4(mesh.vertices[2].position, 1.f);
    EXPECT_NEAR(tip.x, -1.f, 1e-5f);
    EXPECT_NEAR(tip.y, 1.f, 1e-5f);
}

TEST(GltfImport, ADamagedFileLogsOneLineAndGivesNoModel) {
    const std::vector<std::uint8_t> good = tinyGlb();
    struct Row {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } rows[] = {
        {"empty", {}},
        {"cut in half", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}},
        {"not a glb", std::vector<std::uint8_t>(200, 0x5a)},
        {"accessor past its buffer", tinyGlb([](json& d) { d["accessors"][0]["count"] = 100000; })},
        {"index past the vertices", tinyGlb([](json& d) {
             for (int a : {0, 1, 2}) d["accessors"][a]["count"] = 2;
         })},
        {"joint the skin lacks", tinyGlb([](json& d) { d["skins"][0]["joints"] = {0}; })},
        {"a node of its own child", tinyGlb([](json& d) { d["nodes"][1]["children"] = {0}; })},
        {"keys and values differ", tinyGlb([](json& d) { d["accessors"][6]["count"] = 1; })},
    };
    for (const Row& r : rows) {
        log::Capture capture;
        EXPECT_FALSE(loadModelFromMemory(r.bytes, "broken.glb")) << r.what;
        EXPECT_EQ(capture.lineCount(), 1) << r.what << ": " << capture.text();
        EXPECT_TRUE(capture.contains("model broken.glb not loaded")) << r.what;
    }
    log::Capture capture;
    EXPECT_FALSE(loadModel("/nonexistent/figure.glb"));
    EXPECT_EQ(capture.lineCount(), 1);
}

}  // namespace

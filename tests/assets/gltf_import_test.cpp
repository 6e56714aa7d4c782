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
using assets_test::tinyGlb;
using nlohmann::json;

namespace {

// Loads the undamaged file once and checks it from the geometry up: the mesh, the material, the
// skeleton, then a clip sampled into a pose and turned into skin matrices. The ASSERT lines guard
// what is dereferenced or indexed after them.
TEST(GltfImport, ReadsMeshSkinMaterialAndClip) {
    const auto model = loadModelFromMemory(tinyGlb(), "tiny");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->parts.size(), 1u);
    const Mesh& mesh = *model->parts[0].mesh;
    EXPECT_EQ(mesh.triangleCount(), 1u);
    ASSERT_TRUE(mesh.skinned());
    // The third vertex hangs on joint 1, the arm, which is why the tip below is moved by skin[1]
    // alone.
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
    // Sampling has to come before skinMatrices, which turns the pose as it stands into matrices.
    // At 2 s the arm has turned 90 degrees about its joint at height 1: the offset (0, 1) becomes
    // (-1, 0), so the tip goes from (0, 2) to (-1, 1).
    raise->sample(2.f, pose);
    std::vector<glm::mat4> skin;
    model->skeleton.skinMatrices(pose, skin);
    const glm::vec4 tip = skin[1] * glm::vec4(mesh.vertices[2].position, 1.f);
    EXPECT_NEAR(tip.x, -1.f, 1e-5f);
    EXPECT_NEAR(tip.y, 1.f, 1e-5f);
}

// Two outfits: a red one mapped to the body, the second (no mapping) its own material.
void addOutfits(json& d) {
    // The order here gives the indices that mappings refer to: Plain is 0 and Red is 1.
    d["extensions"]["KHR_materials_variants"]["variants"] = {{{"name", "Plain"}}, {{"name", "Red"}}};
    // Appended behind the file's own material, so it gets index 1, the number the mapping below
    // names.
    d["materials"].push_back({{"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}});
    d["meshes"][0]["primitives"][0]["extensions"]["KHR_materials_variants"]["mappings"] = {
        {{"material", 1}, {"variants", {1}}}};
}

// A part's variants run parallel to the model's list of names, with gaps filled by the part's own
// material. A file that declares no variants leaves the part's list empty.
TEST(GltfImport, ReadsTheMaterialVariants) {
    const auto model = loadModelFromMemory(tinyGlb(addOutfits), "outfits");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->variants, (std::vector<std::string>{"Plain", "Red"}));
    const ModelPart& body = model->parts[0];
    ASSERT_EQ(body.variants.size(), 2u);
    EXPECT_EQ(body.variants[0].color, body.material.color) << "a variant it does not map wears its own";
    EXPECT_EQ(body.variants[1].color, glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_TRUE(loadModelFromMemory(tinyGlb(), "plain")->parts[0].variants.empty());

    // The shipped hero: the shop's four skins, each its own picture on the body; the eyes
    // look the same in all of them.
    const auto hero = loadModel(std::string(std::getenv("GAME_SOURCE_DIR")) + "/assets/models/hero.glb");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->variants, (std::vector<std::string>{"Guard", "Cook", "Ghost", "Gold"}));
    int dressed = 0;
    for (const ModelPart& p : hero->parts) {
        // Parts the outfits leave alone, such as the eyes, have an empty list.
        if (p.variants.empty()) continue;
        ++dressed;
        ASSERT_EQ(p.variants.size(), 4u);
        EXPECT_EQ(p.variants[0].image, p.material.image) << "Guard is the body's own";
        for (std::size_t i = 1; i < 4; ++i) EXPECT_NE(p.variants[i].image, p.variants[i - 1].image) << i;
    }
    // Exactly one part may carry outfits; the count also keeps the loop from passing by skipping
    // every part.
    EXPECT_EQ(dressed, 1);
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
             // All three accessors shrink together so they still agree on a vertex count of 2.
             // Indices 0 and 1 remain valid, and the triangle's third corner is then out of range.
             for (int a : {0, 1, 2}) d["accessors"][a]["count"] = 2;
         })},
        {"joint the skin lacks", tinyGlb([](json& d) { d["skins"][0]["joints"] = {0}; })},
        {"a node of its own child", tinyGlb([](json& d) { d["nodes"][1]["children"] = {0}; })},
        {"keys and values differ", tinyGlb([](json& d) { d["accessors"][6]["count"] = 1; })},
        {"an outfit of a variant the file lacks", tinyGlb([](json& d) {
             // The valid outfits go in first, so the mapping exists and one wrong field is the
             // only damage. With two variants, 2 is the first index out of range.
             addOutfits(d);
             d["meshes"][0]["primitives"][0]["extensions"]["KHR_materials_variants"]["mappings"][0]
              ["variants"] = {2};
         })},
        {"an outfit of no material", tinyGlb([](json& d) {
             // Here the variant is valid and the material is not: the file has materials 0 and 1.
             addOutfits(d);
             d["meshes"][0]["primitives"][0]["extensions"]["KHR_materials_variants"]["mappings"][0]
              ["material"] = 7;
         })},
    };
    for (const Row& r : rows) {
        // A fresh capture for each row, so the count of one line belongs to that row alone.
        log::Capture capture;
        EXPECT_FALSE(loadModelFromMemory(r.bytes, "broken.glb")) << r.what;
        EXPECT_EQ(capture.lineCount(), 1) << r.what << ": " << capture.text();
        EXPECT_TRUE(capture.contains("model broken.glb not loaded")) << r.what;
    }
    // The same rule for a path that cannot be opened, through loadModel instead of the in-memory
    // entry.
    log::Capture capture;
    EXPECT_FALSE(loadModel("/nonexistent/figure.glb"));
    EXPECT_EQ(capture.lineCount(), 1);
}

}  // namespace

// Every model the game ships (assets/models, made by tools/art): it loads, keeps the
// budgets a figure has (triangles, joints, texture size), has the clips the game's
// animators look up and, a creature, eyes that glow, is bound at rest, and wears its outfits as
// material variants where it has them. The whole assets folder keeps to its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/gltf_import.h"
#include "engine/render/texture_gen.h"

using namespace engine;

namespace {

struct ShippedModel {
    const char* file;
    std::vector<const char*> clips;
    std::vector<const char*> variants;  // glTF material variants, in this order
    bool eyes = true;                   // a part that glows (a creature's eyes)
};

void PrintTo(const ShippedModel& m, std::ostream* os) { *os << m.file; }

std::string sourceDir() { return std::getenv("GAME_SOURCE_DIR"); }

// The document of a .glb: its first chunk, the JSON one.
nlohmann::json glbDocument(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 20) return {};
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[12 + i])) << (8 * i);
    if (bytes.size() < 20 + static_cast<std::size_t>(length)) return {};
    return nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + length, nullptr, false);
}

class ShippedModels : public testing::TestWithParam<ShippedModel> {};

TEST_P(ShippedModels, LoadWithinBudgetWithTheirClipsBoundAtRest) {
    const ShippedModel& row = GetParam();
    const std::string path = sourceDir() + "/assets/models/" + row.file;
    const auto model = loadModel(path);
    ASSERT_TRUE(model) << path;
    EXPECT_LE(model->triangleCount(), 8000u);
    EXPECT_LE(model->skeleton.joints.size(), static_cast<std::size_t>(kMaxModelJoints));
    for (const char* clip : row.clips) {
        const AnimationClip* c = model->clip(clip);
        ASSERT_TRUE(c) << clip;
        EXPECT_GT(c->duration, 0.3f) << clip;
        EXPECT_FALSE(c->channels.empty()) << clip;
    }
    EXPECT_EQ(model->clips.size(), row.clips.size()) << "a clip the table does not name";
    bool eyes = false, textured = false;
    for (const ModelPart& p : model->parts) {
        eyes |= p.material.emission.r > 1.f || p.material.emission.g > 1.f;
        if (p.material.image) {
            textured = true;
            EXPECT_LE(p.material.image->width, 1024);
            EXPECT_LE(p.material.image->height, 1024);
        }
    }
    EXPECT_EQ(eyes, row.eyes);
    EXPECT_TRUE(textured);
    // The file's rest pose is its bind pose: skinning it moves no vertex.
    std::vector<glm::mat4> skin;
    model->skeleton.skinMatrices(model->skeleton.restPose(), skin);
    for (const ModelPart& p : model->parts) {
        ASSERT_TRUE(p.mesh->skinned()) << p.name;
        for (std::size_t v = 0; v < p.mesh->vertices.size(); v += 97) {
            const glm::vec4 w = p.mesh->weights[v];
            const glm::u16vec4 j = p.mesh->joints[v];
            const glm::vec4 at(p.mesh->vertices[v].position, 1.f);
            const glm::vec4 moved = w.x * (skin[j.x] * at) + w.y * (skin[j.y] * at) + w.z * (skin[j.z] * at) +
                                    w.w * (skin[j.w] * at);
            EXPECT_NEAR(glm::distance(glm::vec3(moved), glm::vec3(at)), 0.f, 1e-3f) << p.name << " " << v;
        }
    }
}

// The outfits: the file lists them as variants, and the body maps each one to a
// material of its own with a texture of its own. A figure without outfits lists none.
TEST_P(ShippedModels, WearTheirOutfitsAsMaterialVariants) {
    const ShippedModel& row = GetParam();
    const nlohmann::json doc = glbDocument(sourceDir() + "/assets/models/" + row.file);
    ASSERT_TRUE(doc.is_object());
    if (row.variants.empty()) {
        EXPECT_FALSE(doc.contains("extensions") && doc["extensions"].contains("KHR_materials_variants"));
        return;
    }
    const nlohmann::json& names = doc["extensions"]["KHR_materials_variants"]["variants"];
    ASSERT_EQ(names.size(), row.variants.size());
    for (std::size_t i = 0; i < row.variants.size(); ++i) EXPECT_EQ(names[i]["name"], row.variants[i]);
    bool mapped = false;
    for (const auto& mesh : doc["meshes"])
        for (const auto& prim : mesh["primitives"]) {
            if (!prim.contains("extensions")) continue;
            const auto& mappings = prim["extensions"]["KHR_materials_variants"]["mappings"];
            ASSERT_EQ(mappings.size(), row.variants.size());
            std::vector<int> textures;
            for (const auto& m : mappings) {
                const auto& material = doc["materials"][m["material"].get<std::size_t>()];
                textures.push_back(material["pbrMetallicRoughness"]["baseColorTexture"]["index"].get<int>());
            }
            std::sort(textures.begin(), textures.end());
            EXPECT_EQ(std::unique(textures.begin(), textures.end()), textures.end()) << "two outfits share a texture";
            mapped = true;
        }
    EXPECT_TRUE(mapped);
}

INSTANTIATE_TEST_SUITE_P(
    Assets, ShippedModels,
    testing::Values(ShippedModel{"gromdal.glb", {"Idle", "Walk", "Lean", "Lunge"}, {}},
                    ShippedModel{"hero.glb",
                                 {"Idle", "Walk", "Run", "Jump", "Fall", "Attack", "Vomit", "SitToilet"},
                                 {"Guard", "Cook", "Ghost", "Gold"}},
                    ShippedModel{"gena_window.glb", {"Appear", "Stare", "Retreat", "Lunge"}, {}},
                    ShippedModel{"guard.glb", {"Hide", "RunToLamp", "Stand", "Hit", "Caught", "Sit"}, {}},
                    ShippedModel{"gena.glb", {"Idle", "Glide", "CloseUp", "Lunge"}, {}},
                    ShippedModel{"door_guard.glb", {"Idle", "Run", "StandAtDoor", "Hit", "Lunge"}, {}},
                    ShippedModel{"rooms_door.glb", {"Open", "Slam", "Closed"}, {}, false}),
    [](const testing::TestParamInfo<ShippedModel>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(ShippedAssets, TheWholeFolderKeepsWithinTwelveMegabytes) {
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceDir() + "/assets"))
        if (entry.is_regular_file()) total += entry.file_size();
    EXPECT_LE(total, 12u * 1024u * 1024u);
}

}  // namespace

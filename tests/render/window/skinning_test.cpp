// Skinned meshes drawn on the GPU: the committed figure posed by the shader comes out as
// the same figure posed on the CPU and drawn as a plain mesh, its image is sampled, and a
// kept picture is drawn again exactly when the pose moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/gltf_import.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screenshot.h"
#include "window_test_support.h"

namespace {

// At this size a picture has 76,800 pixels, and the limits below are shares of that: half a
// percent is 384 pixels, one percent 768, two percent 1,536.
constexpr glm::ivec2 kWindow{320, 240};

// The part's vertices moved by the skin matrices as the shader moves them.
engine::MeshPtr skinnedOnCpu(const engine::Mesh& mesh, const std::vector<glm::mat4>& joints) {
    // Everything but positions and normals is copied unchanged, so the two drawings differ only in
    // where the skinning is done.
    auto out = std::make_shared<engine::Mesh>();
    out->indices = mesh.indices;
    out->vertices = mesh.vertices;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        glm::mat4 m(0.f);
        // Blends the four joint matrices by weight: weights 0.75, 0.25, 0 and 0 give three
        // quarters of the first matrix plus a quarter of the second. Each joint index must lie
        // within the joints given, as nothing checks it here.
        for (int k = 0; k < 4; ++k) m += joints[mesh.joints[v][k]] * mesh.weights[v][k];
        out->vertices[v].position = glm::vec3(m * glm::vec4(mesh.vertices[v].position, 1.f));
        // A w of 0 keeps the translation out of the normal, and normalizing restores the length
        // that blended rotations shorten.
        out->vertices[v].normal = glm::normalize(glm::vec3(m * glm::vec4(mesh.vertices[v].normal, 0.f)));
    }
    return out;
}

struct Difference {
    int pixels = 0;  // pixels with any channel off by more than 24
    // Mean absolute difference per colour channel, on the 0 to 255 scale.
    double mean = 0.0;
};
// Both pictures must have the same size and hold at least one pixel, since b is indexed by the
// length of a. Alpha is left out.
Difference compare(const engine::Pixels& a, const engine::Pixels& b) {
    Difference d;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int delta = std::abs(a.rgba[i + c] - b.rgba[i + c]);
            worst = std::max(worst, delta);
            d.mean += delta;
        }
        // A pixel off by 30 in red alone counts once here and adds 30 to the sum. One off by 24 is
        // not counted but still adds to the mean.
        if (worst > 24) ++d.pixels;
    }
    // Four bytes a pixel, three of them compared: 230,400 channels for the window used here.
    d.mean /= static_cast<double>(a.rgba.size() / 4 * 3);
    return d;
}

TEST(Skinning, TheShaderPosesTheFigureAsTheCpuDoesWithItsImage) {
    render_test::useOffscreenVideoUnlessSet();
    auto window = engine::Window::open({.size = kWindow, .vsync = false, .hidden = true});
    if (!window) GTEST_SKIP() << "no GL window";
    const auto model =
        engine::loadModel(std::string(std::getenv("GAME_SOURCE_DIR")) + "/assets/models/gromdal.glb");
    ASSERT_TRUE(model);
    const engine::AnimationClip* lunge = model->clip("Lunge");
    ASSERT_TRUE(lunge);
    engine::Pose pose = model->skeleton.restPose();
    lunge->sample(0.6f, pose);
    // One pose is shared by all the GPU parts and also read by skinnedOnCpu, so both figures are
    // posed by the very same matrices.
    auto skin = std::make_shared<engine::SkinPose>();
    model->skeleton.skinMatrices(pose, skin->joints);
    skin->version = 1;
    skin->boxMin = glm::vec3(-3.f);
    skin->boxMax = glm::vec3(3.f);

    engine::Runtime runtime;
    // Pointers into the scene's components, collected by the scene builder. They hold only while
    // the runtime keeps that scene.
    std::vector<engine::MeshRenderer*> gpu, cpu;
    runtime.registerScene(0, "Figure", [&](engine::Scene& s) {
        engine::Object& eye = s.createObject("Eye");
        eye.transform().setPosition({0.f, 1.3f, -3.2f});
        eye.transform().lookAt({0.f, 1.1f, 0.f});
        auto& camera = eye.addComponent<engine::Camera>();
        camera.ambient = glm::vec3(0.35f);
        engine::Object& lamp = s.createObject("Lamp");
        lamp.transform().setPosition({0.5f, 2.f, -2.f});
        lamp.addComponent<engine::Light>().range = 8.f;
        // Each part is made twice in the same place, once skinned by the shader and once as a
        // plain mesh already posed. show() leaves only one of the two sets active.
        for (const engine::ModelPart& part : model->parts) {
            engine::Object& g = s.createObject("Gpu" + part.name);
            auto& r = g.addComponent<engine::MeshRenderer>(part.mesh, part.material);
            r.skin = skin;
            gpu.push_back(&r);
            engine::Object& c = s.createObject("Cpu" + part.name);
            cpu.push_back(
                &c.addComponent<engine::MeshRenderer>(skinnedOnCpu(*part.mesh, skin->joints), part.material));
            // Turned to face the eye (the model's front is +Z).
            for (engine::Object* o : {&g, &c}) o->transform().setLocalEulerAngles({0.f, 180.f, 0.f});
        }
    });
    runtime.loadSceneNow(0);
    runtime.frame(1.f / 60.f);
    // Draws one of the two sets with a new renderer, so no picture kept from an earlier call can
    // be returned. With textured false it clears the images of the CPU set and does not put them
    // back, so such a call has to come last.
    auto show = [&](bool onGpu, bool textured = true) {
        for (auto* r : gpu) r->object().setActive(onGpu);
        for (auto* r : cpu) {
            r->object().setActive(!onGpu);
            if (!textured) r->material.image = nullptr;
        }
        auto renderer = engine::GlRenderer::create(2);
        renderer->render(runtime.scene(), kWindow, 0.f);
        return engine::readFramebuffer(kWindow);
    };
    const engine::Pixels onGpu = show(true), onCpu = show(false);
    const Difference d = compare(onGpu, onCpu);
    EXPECT_LT(d.pixels, kWindow.x * kWindow.y / 200) << "mean difference " << d.mean;
    EXPECT_LT(d.mean, 1.0);
    if (const char* dir = std::getenv("RENDER_TEST_SHOTS"))
        engine::writePng(std::string(dir) + "/skinned.png", onGpu);

    // The same draw at rest differs where the lunge moved the body, and without its image
    // where the image shades the skin.
    for (auto* r : gpu) r->skin = nullptr;
    // Guards the match above from being empty: if the lunge barely changed the picture, a shader
    // that ignored the joints would pass too.
    EXPECT_GT(compare(show(true), onCpu).pixels, kWindow.x * kWindow.y / 50) << "drawn at rest";
    // Here both pictures come from the CPU set, so the image is the only thing that differs.
    EXPECT_GT(compare(show(false, false), onCpu).pixels, kWindow.x * kWindow.y / 100)
        << "drawn without the image";
}

TEST(Skinning, AKeptPictureIsDrawnAgainWhenThePoseMovesAndOnlyThen) {
    render_test::useOffscreenVideoUnlessSet();
    auto window = engine::Window::open({.size = kWindow, .vsync = false, .hidden = true});
    if (!window) GTEST_SKIP() << "no GL window";
    const auto model =
        engine::loadModel(std::string(std::getenv("GAME_SOURCE_DIR")) + "/assets/models/gromdal.glb");
    ASSERT_TRUE(model);
    auto skin = std::make_shared<engine::SkinPose>();
    // The figure starts at rest; this test is about when it is drawn, not how it is posed.
    model->skeleton.skinMatrices(model->skeleton.restPose(), skin->joints);
    skin->boxMin = glm::vec3(-2.f);
    skin->boxMax = glm::vec3(2.f);
    engine::Runtime runtime;
    runtime.registerScene(0, "Figure", [&](engine::Scene& s) {
        engine::Object& eye = s.createObject("Eye");
        eye.transform().setPosition({0.f, 1.3f, -3.2f});
        eye.addComponent<engine::Camera>();
        for (const engine::ModelPart& part : model->parts)
            s.createObject(part.name).addComponent<engine::MeshRenderer>(part.mesh, part.material).skin =
                skin;
    });
    runtime.loadSceneNow(0);
    runtime.frame(1.f / 60.f);
    auto renderer = engine::GlRenderer::create(1);
    ASSERT_NE(renderer, nullptr);
    float seconds = 0.f;
    // The stats are read after the last of the 30 renders only, so the first ones may draw and
    // settle. Time still advances 0.05 s a frame, which shows that passing time alone redraws
    // nothing.
    for (int i = 0; i < 30; ++i) renderer->render(runtime.scene(), kWindow, seconds += 0.05f);
    EXPECT_EQ(renderer->stats().redrawnPixels, 0) << "a still pose keeps the picture";
    // Multiplying from the left moves what joint 0 carries by 0.1 along the model's x axis, after
    // its own skinning.
    skin->joints[0] = glm::translate(glm::mat4(1.f), glm::vec3(0.1f, 0.f, 0.f)) * skin->joints[0];
    // The matrices are changed in place behind the same pointer, so the version is raised with
    // them to mark the pose as new.
    ++skin->version;
    renderer->render(runtime.scene(), kWindow, seconds += 0.05f);
    EXPECT_GT(renderer->stats().redrawnPixels, 0) << "a new pose is drawn";
}

}  // namespace

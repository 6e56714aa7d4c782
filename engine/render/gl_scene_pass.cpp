// The 3D half of GlRenderer: one camera's view of the scene. Meshes outside the view
// are skipped, opaque ones are drawn nearest first so that covered pixels fail the
// depth test before shading, transparent ones after them farthest first. Each mesh is
// lit by the strongest lights that reach it, within the quality level's budget.
#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// Directional lights sit this far against their direction, so the one lighting formula
// of the shader sees parallel rays.
constexpr float kDirectionalDistance = 1.0e4f;

}  // namespace

void GlRenderer::gatherLights(const Scene& scene, const glm::vec3& eye) {
    lightPos_.clear();
    lightDir_.clear();
    lightCol_.clear();
    lightInfo_.clear();
    for (const Light* l : scene.findAll<Light>()) {
        if (!l->isActiveAndEnabled() || l->intensity <= 0.f) continue;
        const glm::vec3 forward = glm::normalize(l->transform().forward());
        const bool directional = l->type == LightType::Directional;
        const float range = std::max(l->range, 0.01f);
        const glm::vec3 position = directional ? eye - forward * kDirectionalDistance : l->transform().position();
        const float cosine =
            l->type == LightType::Spot ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.f, 179.f) * 0.5f)) : -2.f;
        lightPos_.emplace_back(position, 1.f);
        lightDir_.emplace_back(forward, cosine);
        lightCol_.emplace_back(l->color * l->intensity, directional ? 0.f : 1.f / range);
        const float brightest = std::max({l->color.r, l->color.g, l->color.b});
        lightInfo_.push_back({directional, position, range, l->intensity * brightest});
    }
}

void GlRenderer::drawCamera(const Scene& scene, const Camera& camera, glm::ivec2 targetSize, float seconds) {
    const glm::ivec4 vp = viewportPixels(camera.viewport, targetSize);
    if (vp.z <= 0 || vp.w <= 0) return;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Outward triangles are counter-clockwise in engine space; the Z mirror of the view
    // turns them clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    const glm::mat4 view = camera.viewMatrix();
    const glm::mat4 viewProjection =
        camera.projectionMatrix(static_cast<float>(vp.z) / static_cast<float>(vp.w)) * view;
    const glm::vec3 eye = camera.transform().position();
    const Frustum frustum(viewProjection);
    gatherLights(scene, eye);
    ++cameraStamp_;

    opaque_.clear();
    transparent_.clear();
    for (const MeshRenderer* r : scene.findAll<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        const GpuMesh* g = upload(r->mesh);
        if (!g) continue;
        const glm::mat4 model = r->transform().localToWorld();
        const Sphere bounds = worldSphere(g->bounds, model);
        if (!frustum.intersects(bounds)) {
            ++stats_.culled;
            continue;
        }
        const float distance = std::max(glm::length(bounds.center - eye) - bounds.radius, 0.f);
        (r->material.color.a < 0.999f ? transparent_ : opaque_).push_back({r, g, model, bounds, distance});
    }
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
    for (const Draw& d : opaque_) drawMesh(d, camera, viewProjection, eye, seconds);
    if (!transparent_.empty()) {
        std::sort(transparent_.begin(), transparent_.end(),
                  [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Draw& d : transparent_) drawMesh(d, camera, viewProjection, eye, seconds);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::drawMesh(const Draw& d, const Camera& camera, const glm::mat4& viewProjection, const glm::vec3& eye,
                          float seconds) {
    const Material& m = d.renderer->material;
    // A camera never samples its own target: that would read and write one texture.
    GLuint texture = 0;
    int mode = 0;
    if (!m.renderTarget.empty() && m.renderTarget != camera.targetTexture) {
        texture = targetTexture(m.renderTarget);
        mode = texture ? 2 : 0;
    } else if (m.pattern != TexturePattern::None) {
        texture = patternTexture(m.pattern);
        mode = texture ? 1 : 0;
    }
    const float noise = std::clamp(m.staticNoise, 0.f, 1.f);
    if (m.unlit) {
        chosen_.clear();
    } else {
        chooseLights(lightInfo_, d.bounds, std::min(profile_.lightsPerObject, shaders::kMaxLights), chosen_);
    }
    const auto lights = static_cast<int>(chosen_.size());
    LitProgram* p = shaders_.lit({.lights = lights, .textureMode = mode, .noise = noise > 0.f, .unlit = m.unlit});
    if (!p) return;
    glUseProgram(p->program.id());
    if (p->cameraStamp != cameraStamp_) {
        p->cameraStamp = cameraStamp_;
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(p->ambient, 1, glm::value_ptr(camera.ambient));
        glUniform3fv(p->cameraPosition, 1, glm::value_ptr(eye));
        glUniform3fv(p->fogColor, 1, glm::value_ptr(camera.fogColor));
        glUniform2f(p->fogRange, camera.fogStart, camera.fogEnd);
        glUniform1f(p->time, seconds);
    }
    if (lights > 0) {
        glm::vec4 pos[shaders::kMaxLights], dir[shaders::kMaxLights], col[shaders::kMaxLights];
        for (int i = 0; i < lights; ++i) {
            const auto k = static_cast<std::size_t>(chosen_[static_cast<std::size_t>(i)]);
            pos[i] = lightPos_[k];
            dir[i] = lightDir_[k];
            col[i] = lightCol_[k];
        }
        glUniform4fv(p->lightPosition, lights, glm::value_ptr(pos[0]));
        glUniform4fv(p->lightDirection, lights, glm::value_ptr(dir[0]));
        glUniform4fv(p->lightColor, lights, glm::value_ptr(col[0]));
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniform4fv(p->color, 1, glm::value_ptr(m.color));
    glUniform1f(p->textureScale, m.textureScale);
    glUniform3fv(p->emission, 1, glm::value_ptr(m.emission));
    glUniform1f(p->noise, noise);
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += d.mesh->count / 3;
}

}  // namespace engine

#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_gen.h"

namespace engine {
namespace {

int lightBudget(int quality) { return quality <= 0 ? 4 : quality == 1 ? 6 : shaders::kMaxLights; }
glm::ivec2 monitorSize(int quality, glm::ivec2 asked) {
    const float f = quality <= 0 ? 0.6f : quality == 1 ? 1.f : 1.5f;
    return glm::max(glm::ivec2(glm::vec2(asked) * f), glm::ivec2(16));
}

struct LightPick {
    const Light* light;
    float score;
};

}  // namespace

GlRenderer::GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::create(int quality) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->init()) return nullptr;
    r->setQuality(quality);
    return r;
}

bool GlRenderer::init() {
    if (!lit_.compile(shaders::kLitVertex, shaders::kLitFragment, "lit") ||
        !ui_.compile(shaders::kUiVertex, shaders::kUiFragment, "ui"))
        return false;
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

GlRenderer::~GlRenderer() {
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [k, t] : patterns_) glDeleteTextures(1, &t);
    for (auto& [k, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
    if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
}

void GlRenderer::setQuality(int level) {
    const int clamped = std::clamp(level, 0, 2);
    if (clamped != level) log::warn("render: quality level ", level, " is out of range 0..2; using ", clamped);
    quality_ = clamped;
}

const GlRenderer::GpuMesh* GlRenderer::upload(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    auto it = meshes_.find(mesh.get());
    // A freed mesh's address can be reused by a new one: the weak pointer tells them apart.
    if (it != meshes_.end() && it->second.source.lock() == mesh) return &it->second;
    GpuMesh g;
    if (it != meshes_.end()) {
        g = it->second;
    } else {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(mesh->indices.size());
    g.source = mesh;
    return &(meshes_[mesh.get()] = g);
}

GLuint GlRenderer::patternTexture(TexturePattern pattern) {
    if (pattern == TexturePattern::None) return 0;
    if (auto it = patterns_.find(pattern); it != patterns_.end()) return it->second;
    const TextureImage img = generateTexture(pattern, 256);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    patterns_[pattern] = t;
    return t;
}

GlRenderer::Target* GlRenderer::target(const std::string& name, glm::ivec2 size) {
    Target& t = targets_[name];
    if (t.fbo && t.size == size) return &t;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.size = size;
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::error("render: render target '", name, "' is incomplete; its camera is not drawn");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return nullptr;
    }
    return &t;
}

GLuint GlRenderer::targetTexture(const std::string& name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? 0 : it->second.color;
}

void GlRenderer::render(const Scene& scene, glm::ivec2 framebuffer, float seconds, AdNetwork* ads) {
    stats_ = {};
    framebuffer = glm::max(framebuffer, glm::ivec2(1));
    std::vector<const Camera*> cameras;
    for (const Camera* c : scene.findAll<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Render-target cameras first, so screens show this frame's picture; then by depth.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool ta = !a->targetTexture.empty(), tb = !b->targetTexture.empty();
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const Camera* c : cameras) {
        if (!c->targetTexture.empty()) {
            const glm::ivec2 size = monitorSize(quality_, glm::max(c->targetSize, glm::ivec2(1)));
            Target* t = target(c->targetTexture, size);
            if (!t) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
            drawCamera(scene, *c, size, seconds);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        } else {
            drawCamera(scene, *c, framebuffer, seconds);
        }
        ++stats_.cameras;
    }
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glDisable(GL_SCISSOR_TEST);
    drawUi(scene, glm::vec2(framebuffer), seconds, ads);
    fonts_.endFrame();
    // Meshes whose last owner is gone are freed now and then, not every frame.
    if (++frames_ % 300 == 0) {
        for (auto it = meshes_.begin(); it != meshes_.end();) {
            if (it->second.source.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes_.erase(it);
            } else {
                ++it;
            }
        }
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
    const glm::mat4 viewProjection = camera.projectionMatrix(static_cast<float>(vp.z) / static_cast<float>(vp.w)) * view;
    const glm::vec3 eye = camera.transform().position();

    // The strongest lights as seen from this camera, within the quality budget.
    std::vector<LightPick> picks;
    for (const Light* l : scene.findAll<Light>()) {
        if (!l->isActiveAndEnabled() || l->intensity <= 0.f) continue;
        float score = l->intensity * 1000.f;
        if (l->type != LightType::Directional) {
            const float d = glm::length(l->transform().position() - eye);
            score = l->intensity * l->range / (1.f + std::max(d - l->range, 0.f) * 4.f + d);
        }
        picks.push_back({l, score});
    }
    std::sort(picks.begin(), picks.end(), [](const LightPick& a, const LightPick& b) { return a.score > b.score; });
    const int count = std::min(static_cast<int>(picks.size()), lightBudget(quality_));
    glm::vec4 pos[shaders::kMaxLights], dir[shaders::kMaxLights], col[shaders::kMaxLights];
    for (int i = 0; i < count; ++i) {
        const Light& l = *picks[i].light;
        const float type = l.type == LightType::Directional ? 0.f : l.type == LightType::Point ? 1.f : 2.f;
        pos[i] = glm::vec4(l.transform().position(), type);
        const float halfAngle = glm::radians(std::clamp(l.spotAngle, 1.f, 179.f) * 0.5f);
        dir[i] = glm::vec4(glm::normalize(l.transform().forward()), std::cos(halfAngle));
        col[i] = glm::vec4(l.color * l.intensity, std::max(l.range, 0.01f));
    }

    glUseProgram(lit_.id());
    glUniformMatrix4fv(lit_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(lit_.uniform("uAmbient"), 1, glm::value_ptr(camera.ambient));
    glUniform3fv(lit_.uniform("uCameraPosition"), 1, glm::value_ptr(eye));
    glUniform3fv(lit_.uniform("uFogColor"), 1, glm::value_ptr(camera.fogColor));
    glUniform2f(lit_.uniform("uFogRange"), camera.fogStart, camera.fogEnd);
    glUniform1f(lit_.uniform("uTime"), seconds);
    glUniform1i(lit_.uniform("uLightCount"), count);
    if (count > 0) {
        glUniform4fv(lit_.uniform("uLightPosition"), count, glm::value_ptr(pos[0]));
        glUniform4fv(lit_.uniform("uLightDirection"), count, glm::value_ptr(dir[0]));
        glUniform4fv(lit_.uniform("uLightColor"), count, glm::value_ptr(col[0]));
    }
    glUniform1i(lit_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    std::vector<const MeshRenderer*> transparent;
    auto draw = [&](const MeshRenderer& r) {
        const GpuMesh* g = upload(r.mesh);
        if (!g) return;
        const Material& m = r.material;
        // A camera never samples its own target: that would read and write one texture.
        GLuint texture = 0;
        int mode = 0;
        if (!m.renderTarget.empty() && m.renderTarget != camera.targetTexture) {
            texture = targetTexture(m.renderTarget);
            mode = texture ? 2 : 0;
        } else if (m.pattern != TexturePattern::None) {
            texture = patternTexture(m.pattern);
            mode = 1;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        const glm::mat4 model = r.transform().localToWorld();
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(lit_.uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(lit_.uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4fv(lit_.uniform("uColor"), 1, glm::value_ptr(m.color));
        glUniform1i(lit_.uniform("uTextureMode"), mode);
        glUniform1f(lit_.uniform("uTextureScale"), m.textureScale);
        glUniform3fv(lit_.uniform("uEmission"), 1, glm::value_ptr(m.emission));
        glUniform1f(lit_.uniform("uStatic"), std::clamp(m.staticNoise, 0.f, 1.f));
        glUniform1i(lit_.uniform("uUnlit"), m.unlit ? 1 : 0);
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += g->count / 3;
    };
    for (const MeshRenderer* r : scene.findAll<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        if (r->material.color.a < 0.999f)
            transparent.push_back(r);
        else
            draw(*r);
    }
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const MeshRenderer* r : transparent) draw(*r);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine

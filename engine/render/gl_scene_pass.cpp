// The 3D half of the GL backend: one camera's view of the scene. Meshes outside the view
// are skipped, opaque ones are drawn nearest first so that covered pixels fail the
// depth test before shading, transparent ones after them farthest first. Each mesh is
// lit by the strongest lights that reach it, within the quality level's budget, each
// light summed per vertex or per pixel as the level says. A skinned mesh with a pose is
// moved by its joints in the vertex shader, culled by the pose's box, and its pose's
// version is part of the picture's signature, so a kept picture is drawn again when the
// figure moves and kept while it holds still.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picture_reuse.h"

namespace engine {
namespace {

// Directional lights sit this far against their direction, so the one lighting formula
// of the shader sees parallel rays.
constexpr float kDirectionalDistance = 1.0e4f;

}  // namespace

void GlBackend::gatherLights(const Scene& scene, const glm::vec3& eye) {
    lightPos_.clear();
    lightDir_.clear();
    lightCol_.clear();
    lightInfo_.clear();
    lightSpot_.clear();
    for (const Light* l : scene.components<Light>()) {
        if (!Scene::isFindable(*l) || !l->isActiveAndEnabled() || l->intensity <= 0.f) continue;
        const glm::vec3 forward = glm::normalize(l->transform().forward());
        const bool directional = l->type == LightType::Directional;
        const float range = std::max(l->range, 0.01f);
        const glm::vec3 position =
            directional ? eye - forward * kDirectionalDistance : l->transform().position();
        const float cosine = l->type == LightType::Spot
                                 ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.f, 179.f) * 0.5f))
                                 : -2.f;
        lightPos_.emplace_back(position, 1.f);
        lightDir_.emplace_back(forward, cosine);
        lightCol_.emplace_back(l->color * l->intensity, directional ? 0.f : 1.f / range);
        const float brightest = std::max({l->color.r, l->color.g, l->color.b});
        lightInfo_.push_back({directional, position, range, l->intensity * brightest, forward, cosine});
        lightSpot_.push_back(l->type == LightType::Spot);
    }
}

void GlBackend::drawCamera(const Scene& scene, const Camera& camera, glm::ivec2 targetSize, float seconds,
                           PictureMemory* memory, Target* moving) {
    glm::ivec4 vp = viewportPixels(camera.viewport, targetSize);
    if (vp.z <= 0 || vp.w <= 0) return;
    const glm::mat4 view = camera.viewMatrix();
    const glm::mat4 viewProjection =
        camera.projectionMatrix(static_cast<float>(vp.z) / static_cast<float>(vp.w)) * view;
    const glm::vec3 eye = camera.transform().position();
    const Frustum frustum(viewProjection);
    gatherLights(scene, eye);

    opaque_.clear();
    transparent_.clear();
    for (const MeshRenderer* r : scene.components<MeshRenderer>()) {
        if (!Scene::isFindable(*r) || !r->isActiveAndEnabled() || !r->mesh) continue;
        const GpuMesh* g = upload(r->mesh);
        if (!g) continue;
        Draw d;
        d.renderer = r;
        d.mesh = g;
        d.model = r->transform().localToWorld();
        // A skinned mesh in its pose is culled and its pixels found by the pose's box.
        const SkinPose* skin = r->skin.get();
        if (skin && g->skinVbo && !skin->joints.empty() && skin->joints.size() <= kMaxSkinJoints) {
            d.skin = skin;
            d.boxMin = skin->boxMin;
            d.boxMax = skin->boxMax;
            d.bounds = worldSphere({(d.boxMin + d.boxMax) * 0.5f, glm::length(d.boxMax - d.boxMin) * 0.5f}, d.model);
        } else {
            d.boxMin = g->boxMin;
            d.boxMax = g->boxMax;
            d.bounds = worldSphere(g->bounds, d.model);
        }
        if (!frustum.intersects(d.bounds) ||
            (camera.enclosed() && !touchesBox(d.bounds, camera.enclosureMin, camera.enclosureMax))) {
            ++stats_.culled;
            continue;
        }
        // By the centre, not the nearest point of the sphere: the room's big slabs have
        // spheres that reach the eye, and drawn first they would be shaded under the desk.
        d.distance = glm::length(d.bounds.center - eye);
        if (!prepare(d, camera)) continue;
        (r->material.color.a < 0.999f ? transparent_ : opaque_).push_back(d);
    }
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

    // With a picture kept from the last frame and nothing in view changed but what moves
    // by itself, only that is drawn again: every mesh over its pixels, depth and all, so
    // those pixels come out as a whole new picture would have them.
    const PixelRect whole{{vp.x, vp.y}, {vp.x + vp.z, vp.y + vp.w}};
    PixelRect region = whole;
    bool partial = false;
    if (memory) {
        const std::uint64_t signature = signatureOf(camera, vp, viewProjection, eye);
        Signature view;
        view.add(vp);
        view.add(viewProjection);
        viewTurning_ = memory->seen && view.value() != memory->lastView;
        memory->lastView = view.value();
        const bool first = !memory->seen;
        const bool changed = first || memory->lastSignature != signature;
        if (changed) memory->changedAt = gameSeconds_;
        memory->seen = true;
        memory->lastSignature = signature;
        // Changing, or not still for long: the smaller picture, the same view with only the
        // viewport shrunk (the camera fills its picture, or it would not be kept). The
        // first frame ever is drawn at full size.
        const bool reduced = moving && !first && !(memory->valid && memory->signature == signature) &&
                             gameSeconds_ - memory->changedAt < PictureMemory::kSettleSeconds;
        bool& valid = reduced ? memory->movingValid : memory->valid;
        std::uint64_t& kept = reduced ? memory->movingSignature : memory->signature;
        if (reduced) {
            movingDrawn_ = true;
            memory->valid = false;
            glBindFramebuffer(GL_FRAMEBUFFER, moving->fbo);
            vp = glm::ivec4(0, 0, moving->size.x, moving->size.y);
            region = {{0, 0}, moving->size};
        } else {
            memory->movingValid = false;
        }
        if (valid && kept == signature) {
            partial = true;
            region = {};
            for (const std::vector<Draw>* list : {&opaque_, &transparent_})
                for (const Draw& d : *list)
                    if (selfMoving(d)) region = unite(region, drawRect(d, viewProjection, vp));
        }
        valid = true;
        kept = signature;
    }
    if (camera.targetTexture.empty()) {
        stats_.redrawnPixels += region.area();
        sceneRedrawn_ = unite(sceneRedrawn_, region);
    }
    if (region.empty()) return;

    glViewport(vp.x, vp.y, vp.z, vp.w);
    glScissor(region.min.x, region.min.y, region.max.x - region.min.x, region.max.y - region.min.y);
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
    ++cameraStamp_;
    glActiveTexture(GL_TEXTURE0 + kPatternUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, patternArray_);
    glActiveTexture(GL_TEXTURE0 + kPictureUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    boundPicture_ = 0;

    auto shows = [&](const Draw& d) { return !partial || drawRect(d, viewProjection, vp).overlaps(region); };
    // A software rasterizer starts on the draws it was given at a flush, while this thread
    // goes on shading and binning the next ones' triangles: the pass is handed over in
    // parts of about kTrianglesPerFlush (the jumpscare's figure and the room: from 31 to
    // 23 ms a frame on two llvmpipe threads; the extra parts cost 0.1% more instructions).
    constexpr int kTrianglesPerFlush = 3000;
    int sinceFlush = 0;
    for (const Draw& d : opaque_) {
        if (!shows(d)) continue;
        drawMesh(d, camera, viewProjection, eye, seconds);
        sinceFlush += d.mesh->count / 3;
        if (sinceFlush >= kTrianglesPerFlush) {
            glFlush();
            sinceFlush = 0;
        }
    }
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Draw& d : transparent_)
            if (shows(d)) drawMesh(d, camera, viewProjection, eye, seconds);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

bool GlBackend::selfMoving(const Draw& d) const {
    return (d.picture != 0 && redrawnPictures_.count(d.picture)) ||
           (d.renderer->material.staticNoise > 0.f && staticTick_ != lastStaticTick_);
}

PixelRect GlBackend::drawRect(const Draw& d, const glm::mat4& viewProjection, const glm::ivec4& vp) {
    PixelRect r = screenRect(d.boxMin, d.boxMax, viewProjection * d.model, {vp.z, vp.w});
    if (r.empty()) return r;
    r.min += glm::ivec2(vp.x, vp.y);
    r.max += glm::ivec2(vp.x, vp.y);
    return r;
}

std::uint64_t GlBackend::signatureOf(const Camera& camera, const glm::ivec4& vp,
                                     const glm::mat4& viewProjection, const glm::vec3& eye) const {
    Signature s;
    s.add(vp);
    s.add(viewProjection);
    s.add(eye);
    s.add(camera.ambient);
    s.add(camera.fogColor);
    s.add(camera.clearColor);
    s.add(camera.fogStart);
    s.add(camera.fogEnd);
    s.add(quality_);
    for (const std::vector<Draw>* list : {&opaque_, &transparent_}) {
        s.add(list->size());
        for (const Draw& d : *list) {
            const Material& m = d.renderer->material;
            s.add(d.renderer->mesh.get());
            s.add(d.model);
            s.add(d.program);
            s.add(d.picture);
            s.add(d.layer);
            s.add(m.color);
            s.add(m.textureScale);
            s.add(m.emission);
            s.add(m.staticNoise);
            s.add(d.skin ? d.skin->version : 0u);
            for (int i = 0; i < d.lights; ++i) {
                const int k = d.order[static_cast<std::size_t>(i)];
                if (k < 0) {
                    s.add(k);
                    continue;
                }
                const auto u = static_cast<std::size_t>(k);
                s.add(lightPos_[u]);
                s.add(lightDir_[u]);
                s.add(lightCol_[u]);
            }
        }
    }
    return s.value();
}

bool GlBackend::prepare(Draw& d, const Camera& camera) {
    const Material& m = d.renderer->material;
    // A camera never samples its own target: that would read and write one texture.
    int mode = 0;
    if (!m.renderTarget.empty() && m.renderTarget != camera.targetTexture) {
        d.picture = targetTexture(m.renderTarget);
        mode = d.picture ? 2 : 0;
    } else if (m.image) {
        d.picture = imageTexture(m.image);
        mode = d.picture ? 2 : 0;
    } else if (m.pattern != TexturePattern::None) {
        d.layer = patternLayer(m.pattern);
        mode = d.layer >= 0 ? 1 : 0;
    }
    const int budget = std::min(profile_.lightsPerObject, shaders::kMaxLights);
    if (m.unlit) {
        chosen_.clear();
    } else {
        chooseLights(lightInfo_, d.bounds, budget, chosen_);
    }
    // The shader's order: per-vertex lights, then spots with their cone edge per pixel,
    // then lights wholly per pixel.
    const LightShading shading = profile_.shading;
    auto isSpot = [&](int k) { return lightSpot_[static_cast<std::size_t>(k)]; };
    int vertexLights = 0, edgeLights = 0, pixelLights = 0;
    for (const int k : chosen_) {
        if (shading == LightShading::PerPixel)
            ++pixelLights;
        else if (shading == LightShading::SpotEdgesPerPixel && isSpot(k))
            ++edgeLights;
        else
            d.order[static_cast<std::size_t>(vertexLights++)] = k;
    }
    // Vertex lights cost next to nothing, so every lit surface takes the full budget of
    // them, the missing ones dark: fewer programs to build and to switch between.
    if (!m.unlit && shading != LightShading::PerPixel)
        while (vertexLights + edgeLights < budget) d.order[static_cast<std::size_t>(vertexLights++)] = -1;
    int next = vertexLights;
    for (const int k : chosen_)
        if (shading == LightShading::PerPixel || (shading == LightShading::SpotEdgesPerPixel && isSpot(k)))
            d.order[static_cast<std::size_t>(next++)] = k;
    d.lights = vertexLights + edgeLights + pixelLights;
    d.program = shaders_.lit({.vertexLights = vertexLights,
                              .edgeLights = edgeLights,
                              .pixelLights = pixelLights,
                              .textureMode = mode,
                              .noise = m.staticNoise > 0.f,
                              .unlit = m.unlit,
                              .skinned = d.skin != nullptr});
    return d.program != nullptr;
}

void GlBackend::drawMesh(const Draw& d, const Camera& camera, const glm::mat4& viewProjection,
                         const glm::vec3& eye, float seconds) {
    const Material& m = d.renderer->material;
    LitProgram* p = d.program;
    glUseProgram(p->program.id());
    if (p->cameraStamp != cameraStamp_) {
        p->cameraStamp = cameraStamp_;
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(p->ambient, 1, glm::value_ptr(camera.ambient));
        glUniform3fv(p->cameraPosition, 1, glm::value_ptr(eye));
        glUniform3fv(p->fogColor, 1, glm::value_ptr(camera.fogColor));
        glUniform2f(p->fogRange, camera.fogStart, camera.fogEnd);
        glUniform1f(p->time, seconds);
        glUniform1ui(p->seed, staticSeed_);
    }
    if (d.lights > 0) {
        // A dark slot: no colour, and no cone (cosine -2) so nothing divides by zero.
        glm::vec4 pos[shaders::kMaxLights], dir[shaders::kMaxLights], col[shaders::kMaxLights];
        for (int i = 0; i < d.lights; ++i) {
            const int k = d.order[static_cast<std::size_t>(i)];
            const auto u = static_cast<std::size_t>(k);
            pos[i] = k < 0 ? glm::vec4(0.f, 0.f, 0.f, 1.f) : lightPos_[u];
            dir[i] = k < 0 ? glm::vec4(0.f, 0.f, 1.f, -2.f) : lightDir_[u];
            col[i] = k < 0 ? glm::vec4(0.f) : lightCol_[u];
        }
        glUniform4fv(p->lightPosition, d.lights, glm::value_ptr(pos[0]));
        glUniform4fv(p->lightDirection, d.lights, glm::value_ptr(dir[0]));
        glUniform4fv(p->lightColor, d.lights, glm::value_ptr(col[0]));
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    }
    // Texture bindings change the rasterizer's state far more than uniforms do: the
    // patterns stay bound for the pass, and a picture is bound only when it changes.
    if (d.picture && d.picture != boundPicture_) {
        glActiveTexture(GL_TEXTURE0 + kPictureUnit);
        glBindTexture(GL_TEXTURE_2D, d.picture);
        boundPicture_ = d.picture;
    }
    if (d.layer >= 0) glUniform1f(p->layer, static_cast<float>(d.layer));
    if (d.skin) {
        // Three rows a joint: the matrices' last rows are always 0 0 0 1.
        std::array<glm::vec4, kMaxSkinJoints * 3> rows;
        const std::size_t joints = d.skin->joints.size();
        for (std::size_t j = 0; j < joints; ++j)
            for (int k = 0; k < 3; ++k) rows[j * 3 + static_cast<std::size_t>(k)] = glm::row(d.skin->joints[j], k);
        glUniform4fv(p->joints, static_cast<GLsizei>(joints * 3), glm::value_ptr(rows[0]));
    }
    glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniform4fv(p->color, 1, glm::value_ptr(m.color));
    glUniform1f(p->textureScale, m.textureScale);
    glUniform3fv(p->emission, 1, glm::value_ptr(m.emission));
    glUniform1f(p->noise, std::clamp(m.staticNoise, 0.f, 1.f));
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += d.mesh->count / 3;
}

}  // namespace engine

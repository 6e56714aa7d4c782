#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_gen.h"
#include "engine/ui/graphic.h"

namespace engine {

GlRenderer::GlRenderer(std::unique_ptr<GlBackend> backend) : backend_(std::move(backend)) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::create(int quality) {
    std::unique_ptr<GlBackend> backend = GlBackend::create(quality);
    if (!backend) return nullptr;
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(backend)));
}
void GlRenderer::setQuality(int level) {
    backend_->setQuality(level);
}
int GlRenderer::quality() const {
    return backend_->quality();
}
void GlRenderer::render(const Scene& scene, glm::ivec2 framebuffer, float seconds, AdNetwork* ads) {
    backend_->render(scene, framebuffer, seconds, ads);
}
const RenderStats& GlRenderer::stats() const {
    return backend_->stats();
}
void GlRenderer::presentAgain() {
    backend_->presentAgain();
}
void GlRenderer::setWindowKeepsPicture(bool kept) {
    backend_->setWindowKeepsPicture(kept);
}
void GlRenderer::setCornerText(std::string text) {
    backend_->setCornerText(std::move(text));
}

GlBackend::GlBackend() = default;

std::unique_ptr<GlBackend> GlBackend::create(int quality) {
    std::unique_ptr<GlBackend> r(new GlBackend());
    if (!r->init()) return nullptr;
    r->setQuality(quality);
    return r;
}

bool GlBackend::init() {
    std::vector<BackgroundWork::Job> jobs;
    for (int i = 0; i < kPatterns; ++i)
        jobs.push_back([this, i] { patternLevels(static_cast<TexturePattern>(i + 1)); });
    patternMaker_ = std::make_unique<BackgroundWork>(std::move(jobs));
    if (!shaders_.warmUp()) return false;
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

GlBackend::~GlBackend() {
    patternMaker_.reset();  // before the images it makes
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        if (m.skinVbo) glDeleteBuffers(1, &m.skinVbo);
    }
    for (auto& [k, t] : patterns_) glDeleteTextures(1, &t);
    for (auto& [k, t] : images_) glDeleteTextures(1, &t.id);
    if (patternArray_) glDeleteTextures(1, &patternArray_);
    auto release = [](Target& t) {
        if (!t.fbo) return;
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    };
    for (auto& [k, t] : targets_) release(t);
    release(scene_);
    release(sceneMoving_);
    release(window_);
    if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
    if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
}

void GlBackend::setQuality(int level) {
    const int clamped = std::clamp(level, 0, GlRenderer::kMaxQuality);
    if (clamped != level)
        log::warn("render: quality level ", level, " is out of range 0..", GlRenderer::kMaxQuality,
                  "; using ", clamped);
    const bool filterChanged = qualityProfile(clamped).trilinear != profile_.trilinear;
    quality_ = clamped;
    profile_ = qualityProfile(clamped);
    if (filterChanged) {
        const GLint filter = profile_.trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
        for (auto& [pattern, texture] : patterns_) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        }
        for (auto& [key, image] : images_)
            if (image.mipmapped) {
                glBindTexture(GL_TEXTURE_2D, image.id);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            }
        if (patternArray_) {
            glActiveTexture(GL_TEXTURE0 + kPatternUnit);
            glBindTexture(GL_TEXTURE_2D_ARRAY, patternArray_);
            glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, filter);
            glActiveTexture(GL_TEXTURE0);
        }
    }
}

const GlBackend::GpuMesh* GlBackend::upload(const MeshPtr& mesh) {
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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    if (mesh->skinned()) {
        // Joints then weights, one block each; the joints reach the shader as floats.
        if (!g.skinVbo) glGenBuffers(1, &g.skinVbo);
        const std::size_t n = mesh->vertices.size();
        const auto jointBytes = static_cast<GLsizeiptr>(n * sizeof(glm::u16vec4));
        const auto weightBytes = static_cast<GLsizeiptr>(n * sizeof(glm::vec4));
        glBindBuffer(GL_ARRAY_BUFFER, g.skinVbo);
        glBufferData(GL_ARRAY_BUFFER, jointBytes + weightBytes, nullptr, GL_STATIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, jointBytes, mesh->joints.data());
        glBufferSubData(GL_ARRAY_BUFFER, jointBytes, weightBytes, mesh->weights.data());
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_SHORT, GL_FALSE, sizeof(glm::u16vec4), nullptr);
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), reinterpret_cast<void*>(jointBytes));
    } else {
        glDisableVertexAttribArray(3);
        glDisableVertexAttribArray(4);
    }
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(mesh->indices.size());
    g.bounds = boundingSphere(*mesh);
    g.boxMin = g.boxMax = mesh->vertices.front().position;
    for (const Vertex& v : mesh->vertices) {
        g.boxMin = glm::min(g.boxMin, v.position);
        g.boxMax = glm::max(g.boxMax, v.position);
    }
    g.source = mesh;
    return &(meshes_[mesh.get()] = g);
}

const std::vector<TextureImage>& GlBackend::patternLevels(TexturePattern pattern) const {
    const auto i = static_cast<std::size_t>(pattern) - 1;
    std::call_once(patternMade_[i], [&] { patternImages_[i] = mipChain(generateTexture(pattern, kPatternSize)); });
    return patternImages_[i];
}

GLuint GlBackend::patternTexture(TexturePattern pattern) {
    if (pattern == TexturePattern::None) return 0;
    if (auto it = patterns_.find(pattern); it != patterns_.end()) return it->second;
    const std::vector<TextureImage>& levels = patternLevels(pattern);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (std::size_t level = 0; level < levels.size(); ++level)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, levels[level].width,
                     levels[level].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[level].rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    profile_.trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    patterns_[pattern] = t;
    return t;
}

GLuint GlBackend::imageTexture(const std::shared_ptr<const TextureImage>& image) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
        return 0;
    auto it = images_.find(image.get());
    // A freed image's address can be reused by a new one: the weak pointer tells them apart.
    if (it != images_.end() && it->second.source.lock() == image) return it->second.id;
    ImageTexture t;
    if (it != images_.end()) {
        t.id = it->second.id;
    } else {
        glGenTextures(1, &t.id);
    }
    t.source = image;
    // Mipmaps made here as the patterns' are; an image that is not a square power of two
    // has none and is sampled linearly.
    const std::vector<TextureImage> levels = mipChain(*image);
    t.mipmapped = levels.size() > 1;
    glActiveTexture(GL_TEXTURE0 + kPictureUnit);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (std::size_t level = 0; level < levels.size(); ++level)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, levels[level].width, levels[level].height,
                     0, GL_RGBA, GL_UNSIGNED_BYTE, levels[level].rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    !t.mipmapped ? GL_LINEAR : profile_.trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    // Whatever the pass had bound on the unit is bound again by the next draw that needs it.
    boundPicture_ = t.id;
    images_[image.get()] = t;
    return t.id;
}

int GlBackend::patternLayer(TexturePattern pattern) {
    if (pattern == TexturePattern::None) return -1;
    constexpr int kSize = kPatternSize, kLayers = kPatterns;
    const int layer = static_cast<int>(pattern) - 1;
    if (patternLayers_ & (1u << layer)) return layer;
    glActiveTexture(GL_TEXTURE0 + kPatternUnit);
    if (!patternArray_) {
        glGenTextures(1, &patternArray_);
        glBindTexture(GL_TEXTURE_2D_ARRAY, patternArray_);
        // Every level allocated now; each layer fills its levels when first drawn.
        GLint level = 0;
        for (int size = kSize; size >= 1; size /= 2, ++level)
            glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, size, size, kLayers, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, level - 1);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                        profile_.trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, patternArray_);
    // Layers are uploaded when first drawn (their images come from patternMaker_).
    const std::vector<TextureImage>& levels = patternLevels(pattern);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (std::size_t level = 0; level < levels.size(); ++level)
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(level), 0, 0, layer, levels[level].width,
                        levels[level].height, 1, GL_RGBA, GL_UNSIGNED_BYTE, levels[level].rgba.data());
    glActiveTexture(GL_TEXTURE0);
    patternLayers_ |= 1u << layer;
    return layer;
}

GlBackend::Target* GlBackend::target(const std::string& name, glm::ivec2 size) {
    Target& t = targets_[name];
    if (t.fbo && t.size == size) return &t;
    return allocate(t, size, name, true) ? &t : nullptr;
}

bool GlBackend::allocate(Target& t, glm::ivec2 size, const std::string& name, bool sampled, bool withDepth) {
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        if (withDepth) glGenRenderbuffers(1, &t.depth);
    }
    t.size = size;
    t.lastCamera = nullptr;
    glBindTexture(GL_TEXTURE_2D, t.color);
    const GLenum layout = sampled ? GL_RGBA : glWindowLayout();
    // Unsized with BGRA data: the driver then keeps the data's own layout.
    const GLint internal = layout == GL_RGBA ? GL_RGBA8 : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, size.x, size.y, 0, layout, GL_UNSIGNED_BYTE, nullptr);
    const GLint filter = sampled ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (t.depth) {
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (t.depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::error("render: render target '", name, "' is incomplete; its camera is not drawn");
        t.size = glm::ivec2(0);
        return false;
    }
    return true;
}

GLuint GlBackend::targetTexture(const std::string& name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? 0 : it->second.color;
}

void GlBackend::stretchPicture(GLuint fbo, glm::ivec2 framebuffer) {
    GlProgram* p = shaders_.stretch();
    if (!p) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(p->id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, movingDrawn_ ? sceneMoving_.color : scene_.color);
    // A picture at exactly half the window while the view moves is doubled, not smoothed:
    // motion hides the difference, and the smoothing doubles the cost of a pass over every
    // pixel of the window (a light that flickers in a still view keeps it smooth).
    const glm::ivec2 picture = movingDrawn_ ? sceneMoving_.size : scene_.size;
    const bool doubled = movingDrawn_ && viewTurning_ && picture * 2 == framebuffer;
    const GLint filter = profile_.smoothStretch && !doubled ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(uiVao_);  // core profiles draw only with a vertex array bound
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

void GlBackend::findShownTargets(const Scene& scene, const std::vector<const Camera*>& cameras,
                                 glm::ivec2 windowPicture) {
    shownTargets_.clear();
    for (std::size_t i = uiCover_; i < uiItems_.size(); ++i)
        if (const auto* image = dynamic_cast<const Image*>(uiItems_[i].graphic);
            image && !image->sprite.empty())
            shownTargets_.insert(image->sprite);
    // Surfaces showing a picture count when any other camera has them in view (a picture
    // can show inside another).
    std::vector<std::pair<const Camera*, Frustum>> views;
    for (const Camera* c : cameras) {
        const glm::ivec2 size =
            c->targetTexture.empty() ? windowPicture : glm::max(c->targetSize, glm::ivec2(1));
        const glm::ivec4 vp = viewportPixels(c->viewport, size);
        if (vp.z <= 0 || vp.w <= 0) continue;
        const float aspect = static_cast<float>(vp.z) / static_cast<float>(vp.w);
        views.emplace_back(c, Frustum(c->projectionMatrix(aspect) * c->viewMatrix()));
    }
    for (const MeshRenderer* r : scene.components<MeshRenderer>()) {
        const std::string& name = r->material.renderTarget;
        if (name.empty() || shownTargets_.count(name) || !Scene::isFindable(*r) || !r->isActiveAndEnabled())
            continue;
        const GpuMesh* g = upload(r->mesh);
        if (!g) continue;
        const Sphere bounds = worldSphere(g->bounds, r->transform().localToWorld());
        for (const auto& [c, frustum] : views)
            if (c->targetTexture != name && frustum.intersects(bounds)) {
                shownTargets_.insert(name);
                break;
            }
    }
}

void GlBackend::composeWindow(glm::ivec2 framebuffer, bool stretched, float seconds) {
    // A window that keeps its picture is its own offscreen picture: the changes are drawn
    // straight into it and nothing is copied. Otherwise the picture is put together in
    // window_ and copied whole into the window, whose back buffer a swap left undefined.
    const bool intoWindow = windowKept_;
    const bool fresh = intoWindow ? presentedSize_ != framebuffer : !window_.fbo || window_.size != framebuffer;
    auto drawStraight = [&] {
        windowValid_ = intoWindow;
        presentAgain_ = false;
        lastStretched_ = stretched;
        presentedSize_ = framebuffer;
        lastUiMarks_.swap(uiMarks_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, framebuffer.x, framebuffer.y);
        if (stretched)
            stretchPicture(0, framebuffer);
        else
            glClear(GL_COLOR_BUFFER_BIT);
        flushUi(glm::vec2(framebuffer), seconds);
        stats_.composedPixels = framebuffer.x * framebuffer.y;
        stats_.presented = true;
        stats_.changed.assign(1, PixelRect{{0, 0}, framebuffer});
    };
    const glm::ivec2 pictureSize = movingDrawn_ ? sceneMoving_.size : scene_.size;
    dirty_.reset(framebuffer);
    if (stretched) dirty_.add(stretchRect(sceneRedrawn_, pictureSize, framebuffer, 2));
    markUiChanges(lastUiMarks_, uiMarks_, dirty_);
    // Nearly every pixel changes (a 3D picture drawn again whole, the monitor's live picture
    // over the window): it goes straight into the window, which spares copying the offscreen
    // one over it (a whole window's copy on the rasterizer). The offscreen one is put
    // together again only when a later frame changes less than that; until then the window
    // shows the right picture and nothing is drawn (a light that steps a few times a second
    // pays one straight drawing per step and nothing between).
    if (dirty_.area() * 10 >= framebuffer.x * framebuffer.y * 9) return drawStraight();
    const bool changed = !dirty_.empty() || framebuffer != presentedSize_ || stretched != lastStretched_;
    if (!windowValid_ && !changed && !presentAgain_) {
        lastUiMarks_.swap(uiMarks_);
        return;
    }
    // Without an offscreen window picture, everything goes straight into the window.
    if (!intoWindow && fresh && !allocate(window_, framebuffer, "window picture", false, false))
        return drawStraight();
    const GLuint composite = intoWindow ? 0 : window_.fbo;
    if (fresh || !windowValid_ || stretched != lastStretched_) dirty_.addWhole();
    lastUiMarks_.swap(uiMarks_);
    windowValid_ = true;
    lastStretched_ = stretched;
    presentedSize_ = framebuffer;
    stats_.composedPixels = dirty_.area();
    if (!dirty_.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, composite);
        glViewport(0, 0, framebuffer.x, framebuffer.y);
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        for (const PixelRect& r : dirty_.rects()) {
            glScissor(r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y);
            if (stretched)
                stretchPicture(composite, framebuffer);
            else
                glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        flushUi(glm::vec2(framebuffer), seconds, &dirty_.rects());
    }
    // Unchanged: the window keeps showing the last picture, and the whole-window copy (a
    // shader pass over every pixel on the rasterizer) is spared.
    if (dirty_.empty() && !presentAgain_) return;
    const bool again = presentAgain_;
    presentAgain_ = false;
    if (!intoWindow) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, window_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, framebuffer.x, framebuffer.y, 0, 0, framebuffer.x, framebuffer.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    stats_.presented = true;
    // Shown again (the window was uncovered): the kept picture is put on screen whole.
    if (intoWindow && !again)
        stats_.changed = dirty_.rects();
    else
        stats_.changed.assign(1, PixelRect{{0, 0}, framebuffer});
}

void GlBackend::render(const Scene& scene, glm::ivec2 framebuffer, float gameSeconds, AdNetwork* ads) {
    std::vector<PixelRect> changed = std::move(stats_.changed);  // its room, not its contents
    changed.clear();
    stats_ = {};
    stats_.changed = std::move(changed);
    framebuffer = glm::max(framebuffer, glm::ivec2(1));
    sceneRedrawn_ = {};
    movingDrawn_ = false;
    viewTurning_ = false;
    redrawnTargets_.clear();
    redrawnPictures_.clear();
    // The monitor's pictures and the static move in steps, monitorRate of them a second of
    // the game's unscaled time (every frame at Ultra), so the frames between change nothing of them.
    const std::int64_t step = profile_.monitorRate > 0
                                  ? static_cast<std::int64_t>(std::floor(gameSeconds * profile_.monitorRate))
                                  : frames_;
    if (step != monitorStep_) staticSeconds_ = gameSeconds;
    monitorStep_ = step;
    gameSeconds_ = gameSeconds;
    const std::uint64_t seed = scene.runtime().sceneSeed();
    staticSeed_ = static_cast<std::uint32_t>(seed ^ (seed >> 32));
    const float seconds = staticSeconds_;
    lastStaticTick_ = staticTick_;
    staticTick_ = static_cast<std::int64_t>(std::floor(seconds * 30.f));  // as the shaders' static steps
    std::vector<const Camera*> cameras;
    for (const Camera* c : scene.components<Camera>())
        if (Scene::isFindable(*c) && c->isActiveAndEnabled()) cameras.push_back(c);
    // Render-target cameras first, so screens show this frame's picture; then by depth.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool ta = !a->targetTexture.empty(), tb = !b->targetTexture.empty();
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });

    // Window cameras draw into a picture of their own, smaller at lower quality levels,
    // stretched (at full scale copied) onto the window before the UI: the window has no
    // depth buffer. Only if that picture cannot be had do they draw straight into it.
    const glm::ivec2 sceneSize =
        profile_.sceneScale >= 0.999f ? framebuffer : scaledSize(framebuffer, profile_.sceneScale);
    bool offscreen = scene_.size == sceneSize;
    if (!offscreen) {
        offscreen = allocate(scene_, sceneSize, "scene picture", false);
        sceneMemory_ = {};
    }
    stats_.sceneSize = offscreen ? sceneSize : framebuffer;
    // An opaque picture over the whole window (the monitor's feed) hides the window
    // cameras: they are not drawn at all, and neither is the window cleared.
    const bool hidden = collectUi(scene, glm::vec2(framebuffer));
    if (hidden)
        cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                     [](const Camera* c) { return c->targetTexture.empty(); }),
                      cameras.end());
    const Camera* firstWindowCamera = nullptr;
    for (const Camera* c : cameras)
        if (c->targetTexture.empty()) {
            firstWindowCamera = c;
            break;
        }
    // Every pixel is written once by a camera that fills its picture or by the stretch,
    // so clearing first would only touch each pixel one more time.
    auto fills = [&](const Camera* c, glm::ivec2 size) {
        return c && viewportPixels(c->viewport, size) == glm::ivec4(0, 0, size.x, size.y);
    };
    // The picture is kept between frames only when one camera fills it alone.
    const auto windowCameras = std::count_if(cameras.begin(), cameras.end(),
                                             [](const Camera* c) { return c->targetTexture.empty(); });
    // Unless a camera draws straight into the window (its picture could not be had), the
    // window's picture is put together offscreen, again only where it changed, and copied
    // to the window.
    const bool compose = offscreen || windowCameras == 0;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    if (!compose && !hidden && !fills(firstWindowCamera, framebuffer)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, framebuffer.x, framebuffer.y);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const bool reuse = offscreen && windowCameras == 1 && fills(firstWindowCamera, sceneSize);
    if (!reuse && windowCameras > 0) sceneMemory_ = {};
    // The smaller picture for frames that change (see QualityProfile::movingScale).
    Target* moving = nullptr;
    if (reuse && profile_.movingScale > 0.f) {
        const glm::ivec2 size = scaledSize(framebuffer, profile_.movingScale);
        if (size.x < sceneSize.x && size.y < sceneSize.y &&
            (sceneMoving_.size == size || allocate(sceneMoving_, size, "moving scene picture", false)))
            moving = &sceneMoving_;
    }
    findShownTargets(scene, cameras, offscreen ? sceneSize : framebuffer);
    bool drewWindowCamera = false;
    for (const Camera* c : cameras) {
        if (!c->targetTexture.empty()) {
            // Nothing in view shows the picture: it waits, and is drawn as soon as it shows.
            if (!shownTargets_.count(c->targetTexture)) continue;
            const glm::ivec2 size = scaledSize(glm::max(c->targetSize, glm::ivec2(1)), profile_.monitorScale);
            Target* t = target(c->targetTexture, size);
            if (!t) continue;
            // Once a step; a camera switch, or a picture that has just come into view, at once.
            if (t->lastCamera == c && t->lastStep == monitorStep_) continue;
            t->lastCamera = c;
            t->lastStep = monitorStep_;
            redrawnTargets_.insert(c->targetTexture);
            redrawnPictures_.insert(t->color);
            glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
            drawCamera(scene, *c, size, seconds);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? scene_.fbo : 0);
            if (offscreen && !drewWindowCamera && !fills(c, sceneSize)) {
                glViewport(0, 0, sceneSize.x, sceneSize.y);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                sceneRedrawn_ = {{0, 0}, sceneSize};
            }
            drewWindowCamera = true;
            drawCamera(scene, *c, offscreen ? sceneSize : framebuffer, seconds,
                       reuse ? &sceneMemory_ : nullptr, moving);
        }
        ++stats_.cameras;
    }
    // The 3D views rasterize while the UI is laid out; the stretch waits for them.
    glFlush();
    buildUi(glm::vec2(framebuffer), ads);
    if (compose) {
        composeWindow(framebuffer, offscreen && drewWindowCamera, seconds);
    } else {
        windowValid_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, framebuffer.x, framebuffer.y);
        glDisable(GL_SCISSOR_TEST);
        flushUi(glm::vec2(framebuffer), seconds);
        stats_.composedPixels = framebuffer.x * framebuffer.y;
        stats_.presented = true;
        stats_.changed.assign(1, PixelRect{{0, 0}, framebuffer});
    }
    fonts_.endFrame();
    // Meshes whose last owner is gone are freed now and then, not every frame.
    if (++frames_ % 300 == 0) {
        for (auto it = meshes_.begin(); it != meshes_.end();) {
            if (it->second.source.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                if (it->second.skinVbo) glDeleteBuffers(1, &it->second.skinVbo);
                it = meshes_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = images_.begin(); it != images_.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = images_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine

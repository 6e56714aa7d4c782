// The OpenGL backend behind GlRenderer (gl_renderer.h): the state, passes and caches of
// the drawing, with GL's own types. Private to engine/render: only the renderer's sources
// include it, so GL stays out of every other header.
#pragma once

#include "gl_api.h"

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <mutex>
#include <vector>

#include "engine/core/background_work.h"
#include "engine/render/font_cache.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/picture_reuse.h"
#include "engine/render/render_quality.h"
#include "engine/render/shader_variants.h"
#include "engine/render/skin_pose.h"
#include "engine/render/texture_gen.h"
#include "engine/render/visibility.h"
#include "engine/render/window_composite.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Scene;
class Camera;
class AdNetwork;

class GlBackend {
  public:
    static std::unique_ptr<GlBackend> create(int quality = 2);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // What GlRenderer's operations of the same names do.
    void setQuality(int level);
    int quality() const { return quality_; }
    void render(const Scene& scene, glm::ivec2 framebuffer, float seconds, AdNetwork* ads);
    const RenderStats& stats() const { return stats_; }
    void presentAgain() { presentAgain_ = true; }
    void setWindowKeepsPicture(bool kept) {
        // A window that swapped before may hold anything: its first kept frame is whole.
        if (kept && !windowKept_) windowValid_ = false;
        windowKept_ = kept;
    }
    void setCornerText(std::string text) { cornerText_ = std::move(text); }

  private:
    GlBackend();
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLuint skinVbo = 0;  // a skinned mesh's joints and weights (attributes 3 and 4)
        GLsizei count = 0;
        Sphere bounds;
        glm::vec3 boxMin{0.f}, boxMax{0.f};  // in the mesh's own space
        std::weak_ptr<const Mesh> source;
    };
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        glm::ivec2 size{0};
        const Camera* lastCamera = nullptr;  // what it shows, to redraw at once on a switch
        std::int64_t lastStep = -1;  // the monitor step it was last drawn in
    };
    struct Draw {
        const class MeshRenderer* renderer = nullptr;
        const GpuMesh* mesh = nullptr;
        glm::mat4 model{1.f};
        Sphere bounds;
        glm::vec3 boxMin{0.f}, boxMax{0.f};  // in the mesh's own space, posed when skinned
        const SkinPose* skin = nullptr;      // set when drawn skinned
        float distance = 0.f;
        LitProgram* program = nullptr;
        GLuint picture = 0;  // camera picture or model image shown, on kPictureUnit
        int layer = -1;      // pattern layer, on kPatternUnit
        int lights = 0;      // light slots in the shader's order; -1 is a dark slot
        std::array<int, shaders::kMaxLights> order{};
    };
    struct UiItem {
        const class Graphic* graphic;
        Rect px;  // window pixels, y up
        glm::vec4 color;
        float scale;  // canvas units to pixels
    };
    struct UiBatch {
        GLint first;
        GLsizei count;
        GLuint texture;
        UiMode mode;
        // Full-window layers folded over this batch (an image covering the window), in
        // draw order: a flat colour each, static noise where bit i of staticLayers is set.
        int layers = 0;
        std::array<glm::vec4, shaders::kMaxCoverLayers> layerColor{};
        unsigned staticLayers = 0;
        // The image over the whole window alone, opaque: drawn without blending (the same
        // pixels, and a software rasterizer then never reads the window's).
        bool opaque = false;
    };

    bool init();
    const GpuMesh* upload(const MeshPtr& mesh);
    GLuint patternTexture(TexturePattern pattern);  // for UI images
    // A model's image, uploaded with its mipmaps on first use and kept while the image lives.
    GLuint imageTexture(const std::shared_ptr<const TextureImage>& image);
    // A pattern's image (waits for it if its thread has not made it yet).
    const std::vector<TextureImage>& patternLevels(TexturePattern pattern) const;  // mipChain()
    // The pattern's layer in the 3D pass's pattern array, uploaded on first use (the
    // array stays bound on kPatternUnit); -1 for no pattern.
    int patternLayer(TexturePattern pattern);
    Target* target(const std::string& name, glm::ivec2 size);
    // sampled: a camera's picture that surfaces and the UI show (smoothed); else one of the
    // window's own pictures (the 3D picture, the composite), in the window's pixel layout
    // (glWindowLayout) so that putting it into the window is a plain copy on a software
    // rasterizer. withDepth false: colour only, for pictures only ever stretched and
    // overlaid (the window's composite); a full-window depth buffer is 3.7 MB at 720p on
    // the rasterizer.
    bool allocate(Target& t, glm::ivec2 size, const std::string& name, bool sampled, bool withDepth = true);
    void gatherLights(const Scene& scene, const glm::vec3& eye);
    // Picks the draw's texture, lights and program; false when its program is broken.
    bool prepare(Draw& d, const Camera& camera);
    void drawMesh(const Draw& d, const Camera& camera, const glm::mat4& viewProjection, const glm::vec3& eye,
                  float seconds);
    GLuint targetTexture(const std::string& name) const;
    // With memory, the pass may reuse the picture it drew last (see picture_reuse.h); with
    // a moving target too, a picture that differs from the last frame's is drawn whole into
    // that smaller target instead (movingDrawn_ says so for the stretch).
    void drawCamera(const Scene& scene, const Camera& camera, glm::ivec2 targetSize, float seconds,
                    PictureMemory* memory = nullptr, Target* moving = nullptr);
    // Whether a draw's pixels change this frame with nothing in the scene changing: a
    // camera picture drawn again, or static at a new step.
    bool selfMoving(const Draw& d) const;
    static PixelRect drawRect(const Draw& d, const glm::mat4& viewProjection, const glm::ivec4& vp);
    std::uint64_t signatureOf(const Camera& camera, const glm::ivec4& vp, const glm::mat4& viewProjection,
                              const glm::vec3& eye) const;
    // The 3D picture (scene_, or sceneMoving_ when drawn there) stretched over the window's
    // size in pixels, into the framebuffer fbo.
    void stretchPicture(GLuint fbo, glm::ivec2 framebuffer);
    // Puts together what changed of the window's picture offscreen (see window_composite.h)
    // and copies it to the window; stretched: the 3D picture is the bottom layer, else black.
    void composeWindow(glm::ivec2 framebuffer, bool stretched, float seconds);
    // The render targets that an image of the shown UI or a surface in some camera's view
    // shows this frame; the others are not drawn.
    void findShownTargets(const Scene& scene, const std::vector<const Camera*>& cameras,
                          glm::ivec2 windowPicture);
    // Gathers the frame's UI in draw order; true when an opaque image covers the whole
    // window, hiding the window cameras' views and the UI drawn before it.
    bool collectUi(const Scene& scene, glm::vec2 screen);
    // A flat or static image over the whole window: mixed into the cover's pass.
    static bool foldsOverCover(const UiItem& item, glm::vec2 screen);
    // The vertices and batches of the shown UI (and the ad overlay); flushUi draws them.
    void buildUi(glm::vec2 screen, AdNetwork* ads);
    void drawAdOverlay(AdNetwork& ads, glm::vec2 screen);
    // UI helpers (screen pixels, y up).
    void addQuad(const Rect& px, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, GLuint texture,
                 UiMode mode);
    void addTriangles(const std::vector<struct UiVertex>& pixels, glm::vec4 color, GLuint texture,
                      UiMode mode);
    void addText(const std::string& text, const Rect& pxRect, float pixelSize, int align, bool bold,
                 glm::vec4 color);
    // Inside each clip rectangle when given, else over the whole window.
    void flushUi(glm::vec2 screen, float seconds, const std::vector<PixelRect>* clips = nullptr);

    int quality_ = 2;
    QualityProfile profile_;
    ShaderVariants shaders_;
    FontCache fonts_;
    std::map<const Mesh*, GpuMesh> meshes_;
    std::map<TexturePattern, GLuint> patterns_;
    struct ImageTexture {
        GLuint id = 0;
        bool mipmapped = false;
        std::weak_ptr<const TextureImage> source;
    };
    std::map<const TextureImage*, ImageTexture> images_;
    GLuint patternArray_ = 0;
    // Every pattern's image and its mipmaps, made in the background from the renderer's start
    // (engine/core/background_work.h): on the desktop the first frame's shaders compile on
    // this thread meanwhile (on the rasterizer that is most of the start-up); a frame that
    // needs an image before it is made makes it (or waits for the one under way).
    static constexpr int kPatterns = static_cast<int>(TexturePattern::Bricks);
    static constexpr int kPatternSize = 256;
    mutable std::array<std::once_flag, kPatterns> patternMade_;
    mutable std::array<std::vector<TextureImage>, kPatterns> patternImages_;
    std::unique_ptr<BackgroundWork> patternMaker_;
    unsigned patternLayers_ = 0;  // bit per pattern uploaded into the array
    GLuint boundPicture_ = 0;     // on kPictureUnit during a camera pass
    std::map<std::string, Target> targets_;
    std::set<std::string> shownTargets_;
    Target scene_;  // the window cameras' picture when drawn below the window's size
    PictureMemory sceneMemory_;
    PixelRect sceneRedrawn_;  // of scene_, drawn this frame
    // The window cameras' picture while it changes every frame (QualityProfile::movingScale);
    // movingDrawn_: this frame's picture is in it, not in scene_.
    Target sceneMoving_;
    bool movingDrawn_ = false;
    bool viewTurning_ = false;  // the kept window camera's view moved this frame
    // The window's picture put together offscreen, what its UI was last frame and where
    // this frame changes it.
    Target window_;
    bool windowValid_ = false;
    glm::ivec2 presentedSize_{0};  // of the last picture put into the window
    bool presentAgain_ = false;  // presentAgain(): copy the window picture even if unchanged
    bool windowKept_ = false;    // setWindowKeepsPicture()
    bool lastStretched_ = false;
    std::vector<UiMark> uiMarks_, lastUiMarks_;
    DirtyRegion dirty_;
    std::int64_t staticTick_ = 0, lastStaticTick_ = -1;  // the static's 30 Hz step
    std::set<std::string> redrawnTargets_;               // render targets drawn this frame
    std::set<GLuint> redrawnPictures_;                   // and their textures
    float staticSeconds_ = 0.f;                          // the time the static shows
    std::uint32_t staticSeed_ = 0;                       // the scene's seed, folded to 32 bits
    std::int64_t monitorStep_ = -1;                      // of QualityProfile::monitorRate
    float gameSeconds_ = 0.f;                            // this frame's time, as render() was given it
    // Per camera pass: the lights in the shader's layout, and what the choice reads.
    std::vector<glm::vec4> lightPos_, lightDir_, lightCol_;
    std::vector<LightInfo> lightInfo_;
    std::vector<bool> lightSpot_;
    std::vector<int> chosen_;
    std::vector<Draw> opaque_, transparent_;
    std::uint64_t cameraStamp_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0;
    std::vector<float> uiVertices_;  // x, y, u, v, r, g, b, a per vertex, pixels
    std::vector<UiBatch> uiBatches_;
    std::vector<UiItem> uiItems_;
    std::size_t uiCover_ = 0;  // the first of uiItems_ that shows
    bool uiCovered_ = false;   // and it is an opaque image over the whole window
    RenderStats stats_;
    std::int64_t frames_ = 0;
    std::string cornerText_;
};

}  // namespace engine

// The OpenGL renderer: draws the enabled cameras' views of a scene (lit, fogged meshes;
// render-target cameras first so the monitor shows this frame's picture), then the UI of
// every canvas scaled to the window, then the simulated ad network's overlay when it is
// showing. No GL type appears here: the backend (gl_backend.h) is private to engine/render.
//
// Needs a current GL 3.3 core (or GLES 3.0) context for its whole life: create it
// after the window's context and destroy it before. create() returns nullptr (with a
// log line) when the shaders do not build, and the caller runs without drawing.
//
// Quality levels are the display settings' (see render_quality.h for what each buys:
// the 3D picture's share of the window, lights per object and where they are summed,
// the monitor's size and redraw rate). The level takes effect on the next frame.
//
// The 3D pass draws only meshes inside each camera's view, nearest first (so hidden
// pixels fail the depth test before they are shaded), each with the few lights that
// reach it and a shader built for exactly the features its material uses.
//
// Work nobody would see is skipped: the window's 3D picture is kept between frames
// while nothing in view changes but surfaces that move by themselves (see
// picture_reuse.h); the window cameras are not drawn under an opaque image that covers
// the whole window; a camera's picture that nothing in view shows is not drawn.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include <vector>

#include "engine/render/picture_reuse.h"
#include "engine/render/render_quality.h"

namespace engine {

class Scene;
class AdNetwork;
class GlBackend;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int uiItems = 0;
    int culled = 0;           // meshes outside their camera's view
    glm::ivec2 sceneSize{0};  // pixels of the window cameras' picture
    int redrawnPixels = 0;    // of it drawn this frame (the rest kept from the last one)
    int composedPixels = 0;   // of the window put together again this frame (see window_composite.h)
    // The default framebuffer holds this frame's whole picture, to be shown (swapped).
    // False when nothing in the window changed: the picture on screen is still right and
    // the framebuffer was left as it was, so the caller keeps showing the last one.
    bool presented = false;
    // Where the default framebuffer changed this frame (pixels, y up as GL counts): the
    // whole window, or with setWindowKeepsPicture(true) often only a few rectangles, which
    // is all a window that keeps its picture has to put on screen. Empty unless presented.
    std::vector<PixelRect> changed;
};

class GlRenderer {
  public:
    static std::unique_ptr<GlRenderer> create(int quality = 2);
    static constexpr int kMaxQuality = kQualityLevels - 1;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void setQuality(int level);
    int quality() const;
    // Draws one frame into the default framebuffer of the given size in pixels (a size
    // below 1x1, as a minimised window reports, is drawn as 1x1).
    // seconds is the game's unscaled time (Time::unscaledTime: it moves while the night is
    // paused); it and the scene's seed drive everything that moves by itself in the
    // picture (the static, the monitor's steps), so a fixed-step run draws the same
    // picture at the same frame every time.
    void render(const Scene& scene, glm::ivec2 framebuffer, float seconds, AdNetwork* ads = nullptr);
    const RenderStats& stats() const;
    // The next render() puts the whole picture into the default framebuffer even if
    // nothing changed (after the window was uncovered, before a screenshot).
    void presentAgain();
    // The window's back buffer keeps its pixels from one frame to the next (it is never
    // swapped, see Window::keepsPicture): a frame then writes into it only where the picture
    // changed instead of the whole window, and RenderStats::changed says where that was.
    void setWindowKeepsPicture(bool kept);
    // A line drawn over everything in the window's top-left corner (the frame-time
    // counter); empty draws nothing.
    void setCornerText(std::string text);

  private:
    explicit GlRenderer(std::unique_ptr<GlBackend> backend);
    std::unique_ptr<GlBackend> backend_;
};

}  // namespace engine

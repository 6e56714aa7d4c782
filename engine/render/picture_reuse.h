// Reusing the window's 3D picture from one frame to the next. The office is watched
// from a still eye most of the time, and on a software rasterizer drawing the room
// again costs more than anything else in a frame, so the 3D pass keeps its picture
// and redraws only what moves on its own (the TV's live picture and static) as long
// as nothing else that reaches the picture changed: the camera, the set of meshes in
// view, their places and materials, and the lights that reach them. That is summed
// up in a signature of the frame's draws; pure math here, no GL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

namespace engine {

// FNV-1a over the bytes of what is added, in order.
class Signature {
  public:
    void add(const void* data, std::size_t bytes);
    template <class T>
    void add(const T& value) {
        add(&value, sizeof value);
    }
    void add(std::string_view text) { add(text.data(), text.size()); }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// A rectangle of pixels: x0, y0 inclusive, x1, y1 exclusive (y up, as GL counts).
struct PixelRect {
    glm::ivec2 min{0}, max{0};
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    int area() const { return empty() ? 0 : (max.x - min.x) * (max.y - min.y); }
    bool overlaps(const PixelRect& o) const {
        return !empty() && !o.empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y &&
               o.min.y < max.y;
    }
};

PixelRect unite(const PixelRect& a, const PixelRect& b);

// The pixels of a picture of the given size that a box (min and max corners in a
// mesh's own space) can cover when put into GL clip space by modelViewProjection, grown
// by a pixel for rounding; the whole picture when the box reaches behind the eye,
// empty when it is wholly outside.
PixelRect screenRect(glm::vec3 boxMin, glm::vec3 boxMax, const glm::mat4& modelViewProjection,
                     glm::ivec2 size);

// What a camera pass keeps of its last full picture.
// While the picture changes it is drawn into a smaller one (QualityProfile::movingScale),
// kept and reused the same way; it goes back to full size once the picture has held
// still for kSettleSeconds of the game's unscaled time, so an animation that steps a few times a second
// (a flickering bulb, a fire: eight steps a second and slower) stays in the small picture
// instead of paying a full-size drawing after every step, at any frame rate.
struct PictureMemory {
    static constexpr float kSettleSeconds = 0.2f;
    bool valid = false;  // the kept full-size picture is the one signature describes
    std::uint64_t signature = 0;
    bool movingValid = false;  // the same for the smaller picture
    std::uint64_t movingSignature = 0;
    bool seen = false;                // a frame has been drawn (at any size)
    std::uint64_t lastSignature = 0;  // of the last frame, whichever picture it used
    float changedAt = 0.f;            // render() seconds when the signature last changed
    std::uint64_t lastView = 0;       // the camera's place and projection in the last frame
};

}  // namespace engine

// Closed-form answers for an upright capsule swept against a static, axis-aligned box,
// for the cases the character mover meets every frame (standing on, or falling onto, a
// large ground box). Anything not settled here exactly is left to the general sweep.
//
// Units: metres. The capsule's centre is its middle; halfHeight is half its full length
// (caps included). The box is given by its centre and half extents (outer faces).
#pragma once

#include <glm/glm.hpp>

namespace engine::physics_detail {

struct UprightCapsule {
    glm::vec3 centre{0.f};
    float radius = 0.5f;
    float halfHeight = 1.f;
};

struct AxisBox {
    glm::vec3 centre{0.f};
    glm::vec3 half{0.5f};
};

enum class BoxSweep {
    General,  // not settled here: ask the general sweep
    Clear,    // the capsule cannot touch the box on this sweep
    Hit,      // it meets a face of the box at fraction of the sweep
};

struct BoxSweepHit {
    float fraction = 1.f;  // 0..1 of the swept length
    glm::vec3 normal{0.f};
    glm::vec3 point{0.f};
};

// The capsule sweeps `length` metres along the unit direction `dir`. Settled exactly:
// - the capsule wholly above the box's top (or below its bottom) and not moving towards it;
// - a straight vertical sweep whose footprint misses the box's extent on the ground plane;
// - a straight vertical sweep onto the top (or bottom) face with the whole footprint at
//   least kFaceInset inside that face, starting clear of it.
// Near an edge, on contact already, or along any other direction it answers General.
BoxSweep sweepUprightCapsule(const UprightCapsule& capsule, const glm::vec3& dir, float length,
                             const AxisBox& box, BoxSweepHit& hit);

// Whether the capsule is certainly apart from the box (no overlap, no touching).
bool uprightCapsuleClearOf(const UprightCapsule& capsule, const AxisBox& box);

// A footprint this close to a face's edge is left to the general sweep, which knows the
// box's rounded collision margin there.
inline constexpr float kFaceInset = 0.05f;
// Gaps smaller than this are left to the general sweep.
inline constexpr float kClearGap = 1e-3f;

}  // namespace engine::physics_detail

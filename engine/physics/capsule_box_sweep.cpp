#include "engine/physics/capsule_box_sweep.h"

#include <cmath>

namespace engine::physics_detail {

bool uprightCapsuleClearOf(const UprightCapsule& c, const AxisBox& b) {
    const float bottom = c.centre.y - c.halfHeight, top = c.centre.y + c.halfHeight;
    if (bottom > b.centre.y + b.half.y + kClearGap || top < b.centre.y - b.half.y - kClearGap) return true;
    return std::fabs(c.centre.x - b.centre.x) > b.half.x + c.radius + kClearGap ||
           std::fabs(c.centre.z - b.centre.z) > b.half.z + c.radius + kClearGap;
}

BoxSweep sweepUprightCapsule(const UprightCapsule& c, const glm::vec3& dir, float length, const AxisBox& b,
                             BoxSweepHit& hit) {
    const float capBottom = c.centre.y - c.halfHeight, capTop = c.centre.y + c.halfHeight;
    const float boxTop = b.centre.y + b.half.y, boxBottom = b.centre.y - b.half.y;
    // The capsule's lowest point never goes lower than where it starts (nor its top higher).
    if (dir.y >= 0.f && capBottom > boxTop + kClearGap) return BoxSweep::Clear;
    if (dir.y <= 0.f && capTop < boxBottom - kClearGap) return BoxSweep::Clear;
    if (dir.x != 0.f || dir.z != 0.f || dir.y == 0.f) return BoxSweep::General;

    const float dx = std::fabs(c.centre.x - b.centre.x), dz = std::fabs(c.centre.z - b.centre.z);
    // Straight up or down the footprint (a disc of the radius) stays where it is.
    if (dx > b.half.x + c.radius + kClearGap || dz > b.half.z + c.radius + kClearGap) return BoxSweep::Clear;
    if (dx + c.radius + kFaceInset > b.half.x || dz + c.radius + kFaceInset > b.half.z) return BoxSweep::General;

    const bool down = dir.y < 0.f;
    // Over the face the capsule's rounded end meets it at its lowest (highest) point.
    const float gap = down ? capBottom - boxTop : boxBottom - capTop;
    if (gap < kClearGap) return BoxSweep::General;
    if (gap >= length) return BoxSweep::Clear;
    hit.fraction = gap / length;
    hit.normal = glm::vec3(0.f, down ? 1.f : -1.f, 0.f);
    hit.point = glm::vec3(c.centre.x, down ? boxTop : boxBottom, c.centre.z);
    return BoxSweep::Hit;
}

}  // namespace engine::physics_detail

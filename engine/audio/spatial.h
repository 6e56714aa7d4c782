// How loud a source is in each ear: its volume, a linear distance roll-off between
// minDistance and maxDistance, and a left/right pan from the listener's point of
// view, each blended by spatialBlend (0: flat 2D at full volume in both ears).
//
// Pan law: the near ear keeps the full level, the far ear falls with cos(pan * pi/2),
// so a sound straight ahead is exactly as loud as a 2D one. Space conventions as the
// engine: +X is the listener's right. With no listener, positioned sources play as 2D.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class AudioSource;
class AudioListener;

struct StereoGain {
    float left = 1.f;
    float right = 1.f;
};

// 1 inside minDistance, 0 beyond maxDistance, linear between.
float distanceAttenuation(float distance, float minDistance, float maxDistance);
// pan -1 (hard left) .. 1 (hard right), unit gains at 0.
StereoGain panGains(float pan);

struct SpatialInput {
    float volume = 1.f;
    float spatialBlend = 0.f;
    float minDistance = 1.f;
    float maxDistance = 30.f;
    glm::vec3 source{0.f};
    glm::vec3 listener{0.f};
    glm::vec3 listenerRight{1.f, 0.f, 0.f};
    bool hasListener = true;
    float stereoPan = 0.f;  // -1..1, applied after the positioned pan (its gains multiply)
};
StereoGain spatialGain(const SpatialInput& in);
// The gains of a source heard by a listener (nullptr: none in the scene).
StereoGain sourceGain(const AudioSource& source, const AudioListener* listener);

}  // namespace engine

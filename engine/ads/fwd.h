// Forward declarations of engine/ads/: the advertisement network client. Include this
// instead of the full headers where a name is only referred to.
#pragma once

namespace engine {

class RewardedVideoListener;
class AdNetwork;
struct SimulatedAdSettings;
class SimulatedAdNetwork;

}  // namespace engine

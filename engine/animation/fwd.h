// Forward declarations of engine/animation/: the animator. Include this
// instead of the full headers where a name is only referred to.
#pragma once

namespace engine {

struct AnimatorParameter;
struct AnimatorCondition;
struct AnimatorTransition;
class Animator;

}  // namespace engine

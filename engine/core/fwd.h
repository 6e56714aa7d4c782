// Forward declarations of engine/core/: objects, components, scenes, the runtime and its
// services. Include this instead of the full headers where a name is only referred to.
#pragma once

namespace engine {

class CallbackList;
class Component;
class Object;
class Random;
template <class T>
class Ref;
struct RoutineHandle;
class Routine;
class RoutineScheduler;
struct RuntimeSettings;
class Runtime;
class Scene;
class Services;
class Time;
class Transform;
struct WaitSeconds;
struct WaitRealSeconds;
struct NextFrame;
struct WaitUntil;

}  // namespace engine

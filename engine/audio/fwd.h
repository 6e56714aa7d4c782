// Forward declarations of engine/audio/: audio sources, the listener and the backends. Include this
// instead of the full headers where a name is only referred to.
#pragma once

namespace engine {

struct AudioEvent;
class AudioBackend;
class AudioSource;
class AudioListener;
struct Clip;
class ClipLibrary;
class HeadlessAudioBackend;
class Mixer;
class SdlAudioBackend;

}  // namespace engine

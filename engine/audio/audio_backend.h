// The service that turns AudioSource state into sound. Implementations: the headless
// backend (records events, advances play positions by unscaled frame time) and the
// SDL_mixer backend (real output, with the dummy driver when no device is present;
// see sdl_audio_backend.h).
//
// One backend per Runtime, held in its services. of(runtime) creates a headless one
// on first use; install() replaces it (the app does so at start-up, before the first
// scene, since sources already playing are not moved to the new backend). Either way
// the runtime's afterLateUpdate hook calls frame() of whichever backend is installed.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioSource;
class Runtime;

// One thing a source did, for tests and the headless record.
struct AudioEvent {
    enum class Kind { Play, Pause, UnPause, Stop, OneShot, Finished };
    Kind kind;
    std::string object;  // name of the source's object
    std::string clip;
    float volume = 1.f;
    std::int64_t frame = 0;
    double time = 0.0;  // unscaled seconds since start
};

const char* toString(AudioEvent::Kind kind);

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // The backend of the current runtime; a headless one is created on first use.
    static AudioBackend& get();
    static AudioBackend& of(Runtime& runtime);
    // Makes backend the runtime's audio backend (replacing any other).
    static AudioBackend& install(Runtime& runtime, std::shared_ptr<AudioBackend> backend);

    virtual void play(AudioSource& source) = 0;
    virtual void pause(AudioSource& source) = 0;
    virtual void unPause(AudioSource& source) = 0;
    virtual void stop(AudioSource& source) = 0;
    virtual void playOneShot(AudioSource& source, const std::string& clip, float volume) = 0;
    // The source is being destroyed: drop everything that refers to it.
    virtual void forget(AudioSource& source) = 0;
    // Once per frame, after the late update: positions, spatial gains, finished clips.
    virtual void frame(Runtime& runtime) = 0;
    // Length in seconds of a named clip at pitch 1, 0 when unknown.
    virtual float clipLength(const std::string& clip) const = 0;
    virtual const char* name() const = 0;

    // 0..1, applied on top of every source; outside values are clamped with a log line.
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }
    // Paused: every source holds its position. Independent reasons, so that a window
    // regaining focus does not resume sound under an open pause menu: setPaused is the
    // pause menu's, setFocusLost the window's, setHeld a card's over the game (Time::setHeld).
    // Sound runs only when none holds.
    void setPaused(bool paused);
    bool paused() const { return menuPaused_; }
    void setFocusLost(bool lost);
    bool focusLost() const { return focusLost_; }
    void setHeld(bool held);
    bool held() const { return held_; }
    bool silencedByPause() const { return menuPaused_ || focusLost_ || held_; }

    // What the backend was asked to do, oldest first (tests read it). A game runs for
    // hours, so only the newest kKeptEvents at most are kept: once that many are
    // recorded, the older half goes (a night records a few hundred).
    static constexpr std::size_t kKeptEvents = 4096;
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // The recorded events of one clip, or of one object, in order.
    std::vector<AudioEvent> eventsFor(std::string_view clip) const;
    std::vector<AudioEvent> eventsOf(std::string_view object) const;
    // How often a clip was started (Play and OneShot events).
    int timesPlayed(std::string_view clip) const;

  protected:
    // The clip a source last played and its length at pitch 1, looked up again only when
    // the source's clip changes (the frame step runs for every voice).
    struct ClipClock {
        std::string clip;
        float length = 0.f;
    };
    // Whether a source plays, as the game sees it, follows the game's own clock in every
    // backend, never the device's: a clip started at unscaled time t with length L plays
    // until t + L / pitch, held while the source is paused or a pause silences the sound
    // (silencedByPause). So a replay makes the same choices whatever the sound card does
    // and however late it started. Each frame() calls this for every playing or paused
    // source: it advances the source by the frame's unscaled seconds (sanitizing its
    // tuning) and returns true when that ended its clip, recorded as Finished.
    bool advanceOnGameClock(AudioSource& source, ClipClock& clock, float seconds);
    // The effective pause state or master volume changed.
    virtual void applyPaused(bool /*paused*/) {}
    virtual void applyMasterVolume(float /*volume*/) {}
    void record(AudioEvent::Kind kind, const AudioSource& source, const std::string& clip, float volume);
    std::vector<AudioEvent> events_;

  private:
    float master_ = 1.f;
    bool menuPaused_ = false;
    bool focusLost_ = false;
    bool held_ = false;
};

}  // namespace engine

#include "engine/replay/replay_recorder.h"

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/window_events.h"
#include "engine/ui/canvas.h"

namespace engine {

struct ReplayRecorder::State {
    ReplayFile file;  // the header; its frames are kept below until recording() is asked
    // A window records every frame for as long as it runs (hours in a menu left open), and
    // most frames bring no event: their lengths are kept alone, four bytes each, and the
    // events beside them by frame.
    std::vector<float> seconds;
    std::vector<std::pair<std::size_t, std::vector<ReplayEvent>>> events;  // frame, events
    std::vector<ReplayEvent> pending;                                      // fed since the last frame began
    glm::vec2 screen{0.f};                                                 // as last recorded
    SafeAreaInsets insets;                                                 // as last recorded
    bool live = true;
};

ReplayRecorder::ReplayRecorder(Runtime& runtime, ReplayFile settings)
    : state_(std::make_shared<State>()), runtime_(runtime) {
    state_->file = std::move(settings);
    state_->file.frames.clear();
    state_->file.end.reset();
    state_->file.screen = state_->screen = screenSize();
    if (const Store* store = runtime.services().find<Store>()) state_->file.storeAtStart = store->values();

    // The hooks hold the state, not the recorder: they live as long as the runtime.
    std::weak_ptr<State> weak = state_;
    Runtime* r = &runtime;
    Input::of(runtime).onFed = [weak, r](const InputFeed& feed) {
        auto s = weak.lock();
        // What the game feeds itself inside a frame follows again from the replay.
        if (!s || !s->live || r->inFrame()) return;
        ReplayEvent e;
        e.input = feed;
        s->pending.push_back(std::move(e));
    };
    auto note = [weak](ReplayEvent::Kind kind) {
        return [weak, kind] {
            ReplayEvent e;
            e.kind = kind;
            if (auto s = weak.lock(); s && s->live) s->pending.push_back(std::move(e));
        };
    };
    WindowEvents& window = WindowEvents::of(runtime);
    window.onFocusLost.add(note(ReplayEvent::Kind::FocusLost));
    window.onFocusGained.add(note(ReplayEvent::Kind::FocusGained));
    if (auto* ads = dynamic_cast<SimulatedAdNetwork*>(runtime.services().find<AdNetwork>()))
        ads->onClosedByPlayer.add(note(ReplayEvent::Kind::AdClosed));
    runtime.beforeFrame.add([weak, r] {
        auto s = weak.lock();
        if (!s || !s->live) return;
        // The size at the start is the header's; a later change is an event.
        if (screenSize() != s->screen) {
            s->screen = screenSize();
            ReplayEvent e;
            e.kind = ReplayEvent::Kind::ScreenSize;
            e.size = s->screen;
            s->pending.push_back(std::move(e));
        }
        if (const SafeAreaInsets now = safeAreaInsets(); !(now == s->insets)) {
            s->insets = now;
            ReplayEvent e;
            e.kind = ReplayEvent::Kind::SafeArea;
            e.insets = {now.left, now.top, now.right, now.bottom};
            s->pending.push_back(std::move(e));
        }
        if (!s->pending.empty()) s->events.emplace_back(s->seconds.size(), std::move(s->pending));
        s->seconds.push_back(r->frameSeconds());
        s->pending.clear();
    });
}

// The runtime may be gone already; its hooks find the state expired and do nothing.
ReplayRecorder::~ReplayRecorder() {
    state_->live = false;
}

ReplayFile ReplayRecorder::recording(std::optional<ReplayEnd> end) const {
    ReplayFile file = state_->file;
    // Quiet frames of one length go into the entry before them, as a file reads back.
    auto withEvents = state_->events.begin();
    for (std::size_t i = 0; i < state_->seconds.size(); ++i) {
        const bool fed = withEvents != state_->events.end() && withEvents->first == i;
        if (!fed && !file.frames.empty() && file.frames.back().seconds == state_->seconds[i]) {
            ++file.frames.back().quietAfter;
            continue;
        }
        file.frames.push_back(
            ReplayFrame{state_->seconds[i], fed ? (withEvents++)->second : std::vector<ReplayEvent>{}, 0});
    }
    file.end = std::move(end);
    if (const Store* store = runtime_.services().find<Store>()) file.storeAtEnd = store->values();
    return file;
}

std::size_t ReplayRecorder::frames() const {
    return state_->seconds.size();
}

void restoreStore(Store& store, const std::map<std::string, Store::Value, std::less<>>& values) {
    store.deleteAll();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            store.setInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            store.setFloat(key, *f);
        else
            store.setString(key, std::get<std::string>(value));
    }
}

}  // namespace engine

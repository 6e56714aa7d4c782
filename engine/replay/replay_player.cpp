/*
 * Turns a recorded run back into calls on the runtime's input, window events, ad overlay and
 * screen settings. Each feed() either spends a quiet frame of the current entry or opens the next
 * entry and replays its events in stored order. The caller runs the frame before feeding again, or
 * two frames' events would land in one.
 */
#include "engine/replay/replay_player.h"

#include <cassert>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/runtime.h"
#include "engine/platform/window_events.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

void feedInput(Input& in, const InputFeed& f) {
    switch (f.kind) {
        case InputFeed::Kind::KeyDown:
            in.pressKey(f.key);
            break;
        case InputFeed::Kind::KeyUp:
            in.releaseKey(f.key);
            break;
        case InputFeed::Kind::TouchDown:
            in.touchDown(f.fingerId, f.position);
            break;
        case InputFeed::Kind::TouchMove:
            in.touchMove(f.fingerId, f.position);
            break;
        case InputFeed::Kind::TouchUp:
            in.touchUp(f.fingerId, f.position);
            break;
        case InputFeed::Kind::CancelTouches:
            in.cancelAllTouches();
            break;
        case InputFeed::Kind::Axis:
            in.setAxis(f.axis, f.value);
            break;
    }
}

}  // namespace

float ReplayPlayer::feed() {
    assert(!finished());
    ++played_;
    // next_ is already past the entry playing, hence the - 1. An entry with quietAfter 2 serves
    // three calls: one with its events, then two here.
    if (quietLeft_ > 0) {
        --quietLeft_;
        return replay_.frames[next_ - 1].seconds;
    }
    const ReplayFrame& frame = replay_.frames[next_++];
    quietLeft_ = frame.quietAfter;
    // played_ is already counted up, so 1 means the first frame. This comes before the events so
    // that a size or inset change recorded there wins.
    if (played_ == 1) {
        setScreenSize(replay_.screen);
        setSafeAreaInsets({});  // as the recording began; a change is an event
    }
    for (const ReplayEvent& e : frame.events) {
        switch (e.kind) {
            case ReplayEvent::Kind::Input:
                feedInput(Input::of(runtime_), e.input);
                break;
            case ReplayEvent::Kind::FocusLost:
                WindowEvents::of(runtime_).focusLost(runtime_);
                break;
            case ReplayEvent::Kind::FocusGained:
                WindowEvents::of(runtime_).focusGained(runtime_);
                break;
            case ReplayEvent::Kind::AdClosed:
                // With no ad network, or one of another type, the event is skipped and the frame
                // still counts.
                if (auto* ads = dynamic_cast<SimulatedAdNetwork*>(runtime_.services().find<AdNetwork>()))
                    ads->closeOverlay();
                break;
            case ReplayEvent::Kind::ScreenSize:
                setScreenSize(e.size);
                break;
            case ReplayEvent::Kind::SafeArea:
                setSafeAreaInsets({e.insets.x, e.insets.y, e.insets.z, e.insets.w});
                break;
        }
    }
    return frame.seconds;
}

}  // namespace engine

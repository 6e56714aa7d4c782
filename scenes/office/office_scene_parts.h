// The office scene builder's internal pieces: what one part of the builder creates
// and another wires. Only the office scene's own sources include this.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "scenes/office/office_scene.h"

namespace office {
class CCTV;
class EnergyGG;
class RoomControls;
class Pirozhok;
class TimerShkatulka;
class deathScream;
}  // namespace office

namespace scenes::office_parts {

inline void bind(engine::Button& b, std::function<void()> fn) {
    b.onClick.add(std::move(fn));
}

// A call of an operation through a handle, skipped once the target is gone.
template <class T>
std::function<void()> on(T& target, void (T::*fn)()) {
    engine::Ref<T> ref = target;
    return [ref, fn] {
        if (T* t = ref.get()) (t->*fn)();
    };
}

// A panel shown and hidden by its canvas group's opacity (the music box's) takes taps
// only while it can be seen: at opacity 0 its group stops blocking pointers, so the
// controls under its place stay reachable.
class TapsOnlyWhileSeen : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> group;
    void update() override;
};

// Every canvas of the night (those the menu side, the look and the focus frame add
// included) shows at least the 1920x1080 reference: on a screen narrower than 16:9 they
// match its width and gain height, on a wider one its height and gain width. The layout
// is made for 16:9, so on any other screen it only spreads apart, never crowds; all the
// canvases share one scale, as the focus frame's placement assumes.
class CanvasesFitTheReference : public engine::Component {
  public:
    void start() override { fit(); }
    void update() override { fit(); }

  private:
    void fit();
};

// The night's tuning that the scene (not the night table) decides, by night number.
struct SceneTuning {
    int night = 1;                  // the stored night the scene is built for, at least 1
    float powerDrainPerHour = 8.f;  // per device in use, per clock hour
    float idleDoorMinimum = 3.f;    // seconds; the night table sets the maximum
    float windPerTick = 0.03f;      // music box gained per wind tick while held
    int scareChance = 30;           // scrimerSound krand
};
SceneTuning tuningFor(engine::Scene& scene, const OfficeSceneOptions& options);

// Objects shared between the parts, filled as the builder goes.
struct Built {
    engine::Object* game = nullptr;  // "Office"
    engine::Object* room = nullptr;  // "OfficeRoom"
    engine::Object* officeCamera = nullptr;
    engine::Object* total = nullptr;       // "TotalCanvas"
    engine::Object* roomCanvas = nullptr;  // "RoomCanvas"
    engine::Object* gameCanvas = nullptr;  // "MonitorCanvas"
    engine::Object* telephone = nullptr;
    office::EnergyGG* clock = nullptr;
    office::CCTV* monitor = nullptr;
    office::RoomControls* controls = nullptr;
    office::Pirozhok* kitchen = nullptr;
    office::TimerShkatulka* musicBox = nullptr;
    office::deathScream* death = nullptr;
};

// The house's cameras, their figures, the monitor interface and the music box.
void buildMonitor(engine::Scene& scene, Built& b, const SceneTuning& tuning);
// The kitchen (shaping, baking, chopping, water), the needs bars and the feed buttons.
void buildKitchen(engine::Scene& scene, Built& b);

}  // namespace scenes::office_parts

// CCTV: start-up, the monitor and the death entry. The enemy half is in
// cctv_enemy.cpp, the needs half in cctv_needs.cpp.
#include "office_night/cctv.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"
#include "office_night/camera_view.h"
#include "office_night/death_scream.h"
#include "office_night/energy_gg.h"
#include "office_night/show.h"

namespace office {

thread_local CCTV* CCTV::instance = nullptr;

void CCTV::awake() {
    instance = this;
}
void CCTV::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CCTV::start() {
    startRoutine(chekGrokha());
    startRoutine(golod());

    engine::Store& store = engine::Store::get();
    day = customday ? meta::saved::customNight(store) : meta::saved::level(store);
    // Only the saved level can get here below 1, because customNight is already held to 1 or more.
    if (day < 1) {
        engine::log::warn("CCTV: stored night ", day, " is below 1; playing night 1");
        day = 1;
    }
    if (day >= 2) show(tutorButton, false);
    if (txt_day) txt_day->text = std::to_string(day);
    if (day >= 1 && day <= 5) {
        // Night 3 plays entry 2. Nights from 6 on have no message, and a list that is too short
        // leaves the telephone silent.
        const auto i = static_cast<std::size_t>(day - 1);
        if (i < telephoneSound.size() && telehp_aud) {
            telehp_aud->clip = telephoneSound[i];
            telehp_aud->play();
        }
    }
    if (!validCamera(lastCamera)) {
        engine::log::warn("CCTV: lastCamera ", lastCamera, " is not a camera; using 0");
        lastCamera = 0;
    }
    // Must follow the correction of `day`, which selects the settings, and precede the enemy's
    // start below, which runs under them.
    applyNightSettings();

    if (!go) {
        startRoutine(gromdalGo());
    } else {
        GromdalPosition(gromdalStart);
        startRoutine(EnemyAI());
    }
}

void CCTV::Open() {
    if (allowInteractions) startRoutine(OpenCCTV());
}

engine::Routine CCTV::OpenCCTV() {
    // With the power out the opening ends before any state changes, so the monitor stays as it was
    // and later taps are still accepted.
    if (EnergyGG::instance && EnergyGG::instance->no_energy) {
        EnergyGG::instance->playError();
        co_return;
    }
    // Stays clear until the feeds are up, 0.7 + 0.5 = 1.2 seconds later, so Open and Close are
    // refused during the opening.
    allowInteractions = false;
    tv_bool = true;
    // Remembers the run this opening belongs to. If it starts in run 0 and forceClose raises the
    // counter to 1 during a wait, the comparison after that wait fails and the monitor does not
    // come up.
    const unsigned run = monitorRun_;
    if (audioSource && !openClip.empty()) audioSource->playOneShot(openClip);
    co_await engine::WaitSeconds{kOpenSoundSeconds};
    if (run != monitorRun_) co_return;

    show(noiseObject, true);
    co_await engine::WaitSeconds{kOpenNoiseSeconds};
    if (run != monitorRun_) co_return;

    show(roomCanvas, false);
    show(gameCanvas, true);
    show(noiseObject, false);
    enable(roomCamera, false);
    markButton(lastCamera);
    // Called directly, because ToggleCamera ignores a request for the camera that is already the
    // last one.
    ChangeCameraTo(lastCamera);
    if (audListener) audListener->setEnabled(false);
    for (auto& c : cameras)
        if (c) c->audchek();
    allowInteractions = true;
    monitorShown_ = true;
}

void CCTV::Close() {
    if (!allowInteractions) return;
    for (auto& c : cameras)
        if (c) enable(c->camera, false);
    if (audListener) audListener->setEnabled(true);
    // Runs after the cameras are disabled, so that each view finds itself not shown and turns its
    // listener off, leaving the room's listener on.
    for (auto& c : cameras)
        if (c) c->audchek();
    tv_bool = false;
    monitorShown_ = false;
    show(roomCanvas, true);
    enable(roomCamera, true);
    show(gameCanvas, false);
    if (audioSource && !closeClip.empty()) audioSource->playOneShot(closeClip);
    if (shkatulka_timer) shkatulka_timer->alpha = 0.f;
}

void CCTV::forceClose() {
    // Raised before closing, so a waiting opening or switch finds a different number when it
    // resumes and cannot undo the close.
    ++monitorRun_;
    show(noiseObject, false);
    // Close returns at once while this is clear, as it is during an opening or a switch, so it has
    // to be set first.
    allowInteractions = true;
    Close();
}

void CCTV::ToggleCamera(int index) {
    if (index == lastCamera) return;
    if (!validCamera(index)) {
        engine::log::warn("CCTV: camera ", index, " does not exist (", cameraCount(), " cameras)");
        return;
    }
    // The music-box panel follows the tap at once, ahead of the picture, which changes after the
    // noise.
    if (shkatulka_timer) shkatulka_timer->alpha = index == kMusicBoxCamera ? 1.f : 0.f;
    startRoutine(CrossCamera(index));
}

engine::Routine CCTV::CrossCamera(int index) {
    allowInteractions = false;
    const unsigned run = monitorRun_;
    show(noiseObject, true);
    if (audioSource && !toggleClip.empty()) audioSource->playOneShot(toggleClip);
    markButton(index);
    // lastCamera changes only after this wait, so a switch abandoned here leaves the previous
    // camera as the one the next opening shows and marks.
    co_await engine::WaitSeconds{kSwitchNoiseSeconds};
    if (run != monitorRun_) co_return;

    show(noiseObject, false);
    ChangeCameraTo(index);
    allowInteractions = true;
}

void CCTV::ChangeCameraTo(int index) {
    if (!validCamera(index)) {
        engine::log::warn("CCTV: cannot show camera ", index, " (", cameraCount(), " cameras)");
        return;
    }
    for (auto& c : cameras)
        if (c) enable(c->camera, false);
    // The figures change pose while every feed is off, before the chosen camera is enabled.
    for (auto& c : cameras)
        if (c) c->ChangeGromdalPose();
    if (cameras[static_cast<std::size_t>(index)])
        enable(cameras[static_cast<std::size_t>(index)]->camera, true);
    for (auto& c : cameras)
        if (c) c->audchek();
    // Recorded even when the entry in the list is empty; in that case no feed is enabled.
    lastCamera = index;
}

void CCTV::markButton(int index) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->setBool("cam", static_cast<int>(i) == index);
}

void CCTV::deathGG() {
    // Stops this component's routines first, so the enemy and the needs cannot go on acting while
    // the death plays on deathScream.
    AllowAIMovement(false);
    if (deathScream::instance)
        deathScream::instance->death();
    else
        engine::log::warn("CCTV: no deathScream in the scene; the death is not shown");
}

}  // namespace office

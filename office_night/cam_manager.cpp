/*
 * Swaps the monitor's down and up views and keeps at most one camera object active. Open hands
 * over to the opening routine, which holds allowInteractions false until the views are swapped,
 * and Open and Close do nothing meanwhile. Each valid camera switch first hides every camera and
 * scream object, then shows the chosen one.
 */
#include "office_night/cam_manager.h"

#include "engine/core/log.h"
#include "office_night/show.h"

namespace office {

void CamManager::start() {
    // Passing false for action keeps this first switch silent.
    ToggleCamera(0, false);
}

void CamManager::playClip(std::size_t which) {
    if (!aud || which >= clips.size()) return;
    aud->clip = clips[which];
    aud->play();
}

void CamManager::Open() {
    if (!allowInteractions) return;
    playClip(0);
    startRoutine(opening());
}

engine::Routine CamManager::opening() {
    allowInteractions = false;
    co_await engine::WaitSeconds{0.7f};
    show(noise, true);
    co_await engine::WaitSeconds{0.5f};
    show(ui_1, false);
    show(ui_tab, true);
    show(cam_1, false);
    show(cam_tab, true);
    show(noise, false);
    allowInteractions = true;
}

void CamManager::Close() {
    if (!allowInteractions) return;
    show(ui_1, true);
    show(ui_tab, false);
    show(cam_1, true);
    show(cam_tab, false);
    playClip(1);
}

// The index is checked before anything is hidden, so a bad one leaves the current camera showing.
void CamManager::ToggleCamera(int index, bool action) {
    if (index < 0 || static_cast<std::size_t>(index) >= cameras.size()) {
        engine::log::warn("CamManager: camera ", index, " does not exist (", cameras.size(), " cameras)");
        return;
    }
    DisableAllCameras();
    const auto i = static_cast<std::size_t>(index);
    show(cameras[i], true);
    if (i < caman.size() && caman[i]) caman[i]->setBool("cam", true);
    if (action) playClip(2);
}

void CamManager::DisableAllCameras() {
    for (auto& s : scream) show(s, false);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        show(cameras[i], false);
        if (i < caman.size() && caman[i]) caman[i]->setBool("cam", false);
    }
}

}  // namespace office

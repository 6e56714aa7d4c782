/*
 * Runs one camera's figure and sounds. Whether the camera component is enabled decides everything
 * audible: audchek copies that state to the listener and, when it is on, starts hah, which may
 * play one clip. Callers must therefore enable or disable the camera before calling audchek.
 */
#include "office_night/camera_view.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "office_night/cctv.h"

namespace office {

namespace {
constexpr int kFirstNightClips = 4;
}

bool CameraView::GromdalVisible() const {
    return gromdalObject && gromdalObject->activeSelf();
}
void CameraView::GromdalVisible(bool visible) {
    if (gromdalObject) gromdalObject->setActive(visible);
}

bool CameraView::cameraEnabled() const {
    return camera && camera->enabled();
}

void CameraView::start() {
    audchek();
}

void CameraView::audchek() {
    const bool on = cameraEnabled();
    if (audList) audList->setEnabled(on);
    if (on) startRoutine(hah());
}

void CameraView::ChangeGromdalPose() {
    if (enemyTransforms.empty() || !gromdalObject) return;
    // The upper end of range is excluded, so every draw is a valid index.
    const int i = scene().random().range(0, static_cast<int>(enemyTransforms.size()));
    const auto& spot = enemyTransforms[static_cast<std::size_t>(i)];
    if (!spot) return;
    gromdalObject->transform().setPosition(spot->transform().position());
    gromdalObject->transform().setRotation(spot->transform().rotation());
}

engine::Routine CameraView::hah() {
    engine::Random& rng = scene().random();
    // Draws 0, 1 and 2 out of 0 to 9 stay silent; the rest wait 0, 1 or 2 whole seconds.
    if (rng.range(0, 10) <= 2) co_return;
    co_await engine::WaitSeconds{static_cast<float>(rng.range(0, 3))};
    if (clips.empty() || !audS) co_return;
    const int day = CCTV::instance ? CCTV::instance->day : 1;
    const int count = static_cast<int>(clips.size());
    // Night 1 with six clips draws 0 to 3, with two clips 0 or 1; a night below 1 keeps entry 0.
    int pick = 0;
    if (day == 1)
        pick = rng.range(0, std::min(kFirstNightClips, count));
    else if (day > 1)
        pick = rng.range(0, count);
    audS->clip = clips[static_cast<std::size_t>(pick)];
    audS->play();
}

}  // namespace office

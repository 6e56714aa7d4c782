/*
 * Compares the night's state with what the previous frame saw and plays a captioned sound on a
 * change, so a state that merely lasts does not replay its cue. The enemy's position at start is
 * the baseline for the first comparison. A knock leaves behind a countdown and the door's source,
 * which later frames use to start and stop the breathing loop. The tune's pitch waits for no
 * change: it follows the timer's fill directly.
 */
#include "scenes/office/office_cues.h"

#include <algorithm>

#include "engine/audio/clip_names.h"
#include "engine/core/scene.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/energy_gg.h"
#include "office_night/gena_enemy.h"
#include "office_night/timer_shkatulka.h"
#include "scenes/shared/cue_sounds.h"

namespace scenes::office_parts {

using localization::Cue;

void OfficeCues::start() {
    // Without this, an enemy not starting at 0 would be heard moving on the first update.
    if (monitor) lastPosition_ = monitor->gromdalPosition;
}

void OfficeCues::update() {
    // Once the night is lost or won, nothing more to warn of: no cue over a jumpscare.
    const office::deathScream* death = office::deathScream::instance;
    const office::EnergyGG* clock = office::EnergyGG::instance;
    if ((death && death->dying()) || (clock && clock->gameWinner)) return;
    followTheEnemy();
    followTheMusicBox();
    if (const office::GenaEnemy* g = gena.get()) {
        const bool shown = g->gena && g->gena->activeInHierarchy();
        if (shown && !genaShown_)
            playCue(captions.get(), window.get(), engine::clips::glassTap, 1.f, Cue::GenaAtWindow);
        genaShown_ = shown;
    }
}

void OfficeCues::followTheEnemy() {
    const office::CCTV* m = monitor.get();
    if (!m) return;
    const int doors = static_cast<int>(m->cameras.size());
    const int position = m->gromdalPosition;
    if (position != lastPosition_) {
        // Positions 0 to doors - 1 are cameras, so the count itself means the doors: with 8
        // cameras, 7 is the last camera and 8 the doors.
        if (position == doors) {
            const bool left = m->gromdalDoorIndex == 0;
            engine::AudioSource* door = (left ? atLeftDoor : atRightDoor).get();
            playCue(captions.get(), door, engine::clips::knock, 1.f, left ? Cue::KnockLeft : Cue::KnockRight);
            breathing_ = door;
            breathIn_ = kBreathAfterKnock;
        } else {
            if (breathing_) breathing_->stop();
            breathing_ = nullptr;
            breathIn_ = -1.f;
            // Louder with each camera nearer the doors: a quarter at the first camera, full at the last.
            const float near = doors > 0 ? static_cast<float>(position + 1) / static_cast<float>(doors) : 1.f;
            // Leaving the doors only ends the breathing; steps sound for moves between cameras.
            if (lastPosition_ != doors)
                playCue(captions.get(), steps.get(), engine::clips::heavySteps, 0.25f + 0.75f * near,
                        position > lastPosition_ ? Cue::StepsNearer : Cue::StepsFarther);
        }
        lastPosition_ = position;
    }
    if (breathIn_ >= 0.f) {
        breathIn_ -= scene().time().deltaTime();
        // The countdown crosses zero once per knock, so if he is not waiting in that frame, this
        // visit has no breathing.
        if (breathIn_ < 0.f && breathing_ && m->gromdalWaiting) {
            breathing_->clip = engine::clips::breathing;
            breathing_->loop = true;
            breathing_->play();
            if (captions) captions->show(breathing_ == atLeftDoor.get() ? Cue::BreathLeft : Cue::BreathRight);
        }
    }
    // He can stop waiting before his position changes, and the loop must not outlast the wait.
    if (breathing_ && !m->gromdalWaiting && breathing_->isPlaying()) {
        breathing_->stop();
        breathing_ = nullptr;
    }
}

void OfficeCues::followTheMusicBox() {
    const office::TimerShkatulka* box = musicBox.get();
    if (!box || !box->timerImage) return;
    const float fill = box->timerImage->fillAmount();
    // Full speed at a fill of 0.5 or more; 0.25 gives 0.7 + 0.3 * 0.5 = 0.85.
    if (engine::AudioSource* t = tune.get())
        t->pitch = kSlowestTune + (1.f - kSlowestTune) * std::clamp(fill / 0.5f, 0.f, 1.f);
    if (fill >= office::TimerShkatulka::kWarningBelow + kRearmAbove) slowWarned_ = false;
    // Re-arms at 0.12, not 0.07, so a fill hovering at the threshold does not repeat the warning.
    if (fill >= kRunningOutBelow + kRearmAbove) outWarned_ = false;
    if (fill <= 0.f) return;  // run out: the death sequence speaks for itself
    if (fill < kRunningOutBelow && !outWarned_) {
        // Marks the milder warning as given too, or the branch below would play it on the next
        // frame.
        outWarned_ = slowWarned_ = true;
        playCue(captions.get(), musicBoxAlarm.get(), engine::clips::musicBoxWarning, 1.f,
                Cue::MusicBoxRunningOut);
    } else if (fill < office::TimerShkatulka::kWarningBelow && !slowWarned_) {
        slowWarned_ = true;
        playCue(captions.get(), musicBoxAlarm.get(), engine::clips::musicBoxWarning, 0.5f,
                Cue::MusicBoxSlowing);
    }
}

}  // namespace scenes::office_parts

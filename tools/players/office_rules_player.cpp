/*
 * Plays the office night by working the scene's buttons and components directly, one pass of
 * decisions per step(). The kitchen comes first, then the light against Gena, and then either
 * takeCover() while a noticed enemy waits or watch() for the monitor, the music box and feeding.
 * Those two go stage by stage, returning after an action such as a camera change so that a later
 * step sees its result. Reaction and forgetting times are kept as deadlines compared with now().
 */
#include "tools/players/office_rules_player.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "office_night/cctv.h"
#include "office_night/door_manager.h"
#include "office_night/gena_enemy.h"
#include "office_night/hide_control.h"
#include "office_night/pirozhok.h"
#include "office_night/room_controls.h"
#include "office_night/timer_shkatulka.h"

namespace players {

OfficeRulesPlayer::OfficeRulesPlayer(engine::Scene& scene, bool useCucumber, OfficeHabits habits,
                                     std::uint64_t seed)
    : scene_(scene), useCucumber_(useCucumber), habits_(habits), random_(seed) {
    hide_ = component<office::HideControl>("HideButton");
    rightLight_ = component<office::DoorManager>("RightLightButton");
    rightDoor_ = component<office::DoorManager>("RightDoorButton");
}

void OfficeRulesPlayer::step() {
    office::CCTV* m = office::CCTV::instance;
    office::Pirozhok* k = office::Pirozhok::instance;
    if (!m || !k || !hide_ || !rightLight_ || !rightDoor_) return;
    kitchen(*k);
    const bool gena = office::GenaEnemy::instance && office::GenaEnemy::instance->genaWaiting;
    // Gena is checked before the enemy's early return, so his arrival and leaving are tracked even
    // on frames spent hiding.
    if (noticed(gena, genaWas_, genaNoticeAt_)) rightLight_->pointerDown();
    if (noticed(m->gromdalWaiting, enemyWas_, enemyNoticeAt_)) {
        takeCover(*m);
        return;
    }
    if (hide_->held()) hide_->release();
    if (office::RoomControls::instance->doorRightOpen) rightDoor_->pointerDown();
    watch(*m, *k);
}

template <class T>
T* OfficeRulesPlayer::component(const char* name) const {
    engine::Object* o = scene_.findByName(name);
    return o ? o->getComponent<T>() : nullptr;
}

bool OfficeRulesPlayer::click(const std::string& name) {
    engine::Object* o = scene_.findByName(name);
    auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    return b && b->click();
}

// The delay is drawn once, on the step the visitor appears: for an arrival at 100 s and a draw of
// 3 s this is false until 103 s, then true until the visitor goes. Leaving clears wasPresent, so
// the next visit draws afresh.
bool OfficeRulesPlayer::noticed(bool present, bool& wasPresent, double& noticeAt) {
    if (present && !wasPresent) noticeAt = now() + random_.range(habits_.reactionMin, habits_.reactionMax);
    wasPresent = present;
    return present && now() >= noticeAt;
}

// The chance is rolled once per spell of wanting, not once per frame, since boxWanted_ stays true
// until a call passes false. A slip at 200 s with a draw of 90 s keeps the answer false until 290
// s. A chance of 0 draws no random number.
bool OfficeRulesPlayer::remembersMusicBox(bool wantsWinding) {
    if (wantsWinding && !boxWanted_ && habits_.forgetMusicBoxChance > 0.f &&
        random_.value() < habits_.forgetMusicBoxChance)
        boxForgottenUntil_ = now() + random_.range(habits_.forgetMin, habits_.forgetMax);
    boxWanted_ = wantsWinding;
    return now() >= boxForgottenUntil_;
}

void OfficeRulesPlayer::takeCover(office::CCTV& m) {
    if (m.monitorShown()) {
        // The winding is let go here because watch(), which otherwise releases it, is not reached
        // while taking cover.
        if (box().ispointUp && m.lastCamera == office::CCTV::kMusicBoxCamera) box().release();
        // The close animation takes a moment; one press is enough.
        if (m.allowInteractions && now() - closeClicked_ > 1.0) {
            if (click("CloseTVButton")) closeClicked_ = now();
        }
        return;
    }
    if (!office::RoomControls::instance->doorRightOpen) rightDoor_->pointerDown();
    if (!hide_->held() && hide_->object().activeInHierarchy()) hide_->press();
}

void OfficeRulesPlayer::watch(office::CCTV& m, office::Pirozhok& k) {
    if (!m.monitorShown()) {
        // Opening takes the TV animation and 1.2 s more; press again only if it stalled.
        if (now() - openClicked_ > 3.0 && click("CamButton")) openClicked_ = now();
        return;
    }
    office::TimerShkatulka& b = box();
    const float timer = b.timerImage ? b.timerImage->fillAmount() : 1.f;
    // A winding once begun carries on to 0.95 instead of stopping again at 0.55.
    // remembersMusicBox() stands before the second timer test so that it is also told when the box
    // is full enough, which ends the spell and allows a new roll at the next drop.
    if (b.ispointUp || (remembersMusicBox(timer < 0.55f) && timer < 0.55f)) {
        if (m.lastCamera != office::CCTV::kMusicBoxCamera) {
            click("CamButton8");
            return;
        }
        if (!m.allowInteractions) return;
        // The monitor reopens on camera 8 with the music-box panel hidden, and
        // choosing the camera already shown does nothing: look away and back.
        if (!(m.shkatulka_timer && m.shkatulka_timer->alpha != 0.f)) {
            click("CamButton7");
            return;
        }
        if (!b.ispointUp && timer < 0.95f) b.press();
        if (b.ispointUp && timer >= 0.95f) b.release();
        return;
    }
    const int at = m.gromdalPosition;
    // The position doubles as the camera's number, so one outside 1 to the last camera index
    // leaves nobody to feed.
    if (at <= 0 || at >= static_cast<int>(m.cameras.size())) return;
    const float hunger = m.golod_bar->fillAmount(), thirst = m.zhazh_bar->fillAmount();
    const bool wantsFood = hunger < 0.75f && k.pirogi_count > 0;
    const bool wantsWater = thirst < 0.7f && k.waterCount > 0;
    const bool tooClose = useCucumber_ && at >= 7 && m.OGREZ;
    if (!wantsFood && !wantsWater && !tooClose) return;
    // The camera is switched first and the feeding left to a later step, once lastCamera matches.
    if (m.lastCamera != at) {
        click("CamButton" + std::to_string(at));
        return;
    }
    if (wantsFood) click("FeedPieButton");
    if (wantsWater) click("GiveWaterButton");
    if (tooClose) click("FeedCucumberButton");
}

void OfficeRulesPlayer::kitchen(office::Pirozhok& k) {
    const bool handInShown = k.dropButton && k.dropButton->activeSelf();
    if (handInShown) {
        // The hand-in button's own binding: hand the batch in, hide the button.
        k.dropButton->getComponent<engine::Button>()->onClick.invoke();
    } else if (!k.lepka && !k.bake && k.bakeCount == 0) {
        // A batch starts only with both flags clear and bakeCount at 0, so batches do not overlap.
        k.startLepka();
    }
    if (k.drova < 10 && !k.rubka) k.startRubka();
    if (k.waterCount < 10 && !k.water) k.startWater();
    if (useCucumber_ && !office::CCTV::instance->OGREZ && !office::CCTV::instance->otrav) k.addOgurez();
}

office::TimerShkatulka& OfficeRulesPlayer::box() {
    return *office::TimerShkatulka::instance;
}

double OfficeRulesPlayer::now() const {
    return scene_.time().time();
}

}  // namespace players

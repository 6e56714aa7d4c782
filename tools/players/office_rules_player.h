// A player who follows the office night's rules, for whole-night tests and the
// benchmark. Called once before every frame, it acts the way a careful player would:
// keeps the monitor up, hides (monitor down, right door shut) while the roaming enemy
// is at the doors, drives Gena off with the right light, winds the music box before
// it runs low, feeds the enemy pies and water when it is on a camera, keeps the
// kitchen working (shaping, baking, chopping, water) and pushes the enemy back with a
// cucumber when it gets close. It presses the scene's buttons where the interface has
// them and calls the kitchen's operations directly, as the kitchen view would.
#pragma once

#include <string>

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

namespace office_test {

class ScriptedPlayer {
  public:
    // With useCucumber the player also pushes the enemy back with cucumbers when it is
    // two cameras from the doors (which keeps it from ever reaching them).
    explicit ScriptedPlayer(engine::Scene& scene, bool useCucumber = false)
        : scene_(scene), useCucumber_(useCucumber) {
        hide_ = component<office::HideControl>("HideButton");
        rightLight_ = component<office::DoorManager>("RightLightButton");
        rightDoor_ = component<office::DoorManager>("RightDoorButton");
    }

    void step() {
        office::CCTV* m = office::CCTV::instance;
        office::Pirozhok* k = office::Pirozhok::instance;
        if (!m || !k || !hide_ || !rightLight_ || !rightDoor_) return;
        kitchen(*k);
        if (office::GenaEnemy::instance && office::GenaEnemy::instance->genaWaiting)
            rightLight_->pointerDown();
        if (m->gromdalWaiting) {
            takeCover(*m);
            return;
        }
        if (hide_->held()) hide_->release();
        if (office::RoomControls::instance->doorRightOpen) rightDoor_->pointerDown();
        watch(*m, *k);
    }

  private:
    template <class T>
    T* component(const char* name) const {
        engine::Object* o = scene_.findByName(name);
        return o ? o->getComponent<T>() : nullptr;
    }
    bool click(const std::string& name) {
        engine::Object* o = scene_.findByName(name);
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->click();
    }

    void takeCover(office::CCTV& m) {
        if (m.monitorShown()) {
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

    void watch(office::CCTV& m, office::Pirozhok& k) {
        if (!m.monitorShown()) {
            // Opening takes the TV animation and 1.2 s more; press again only if it stalled.
            if (now() - openClicked_ > 3.0 && click("CamButton")) openClicked_ = now();
            return;
        }
        office::TimerShkatulka& b = box();
        const float timer = b.timerImage ? b.timerImage->fillAmount() : 1.f;
        if (b.ispointUp || timer < 0.55f) {
            if (m.lastCamera != office::CCTV::kMusicBoxCamera) {
                click("CamButton8");
                return;
            }
            if (!m.allowInteractions) return;
            // The monitor reopens on camera 8 with the music-box panel hidden, and
            // choosing the camera already shown does nothing: look away and back.
            if (!panelShown(m)) {
                click("CamButton7");
                return;
            }
            if (!b.ispointUp && timer < 0.95f) b.press();
            if (b.ispointUp && timer >= 0.95f) b.release();
            return;
        }
        const int at = m.gromdalPosition;
        if (at <= 0 || at >= static_cast<int>(m.cameras.size())) return;
        const float hunger = m.golod_bar->fillAmount(), thirst = m.zhazh_bar->fillAmount();
        const bool wantsFood = hunger < 0.75f && k.pirogi_count > 0;
        const bool wantsWater = thirst < 0.7f && k.waterCount > 0;
        const bool tooClose = useCucumber_ && at >= 7 && m.OGREZ;
        if (!wantsFood && !wantsWater && !tooClose) return;
        if (m.lastCamera != at) {
            click("CamButton" + std::to_string(at));
            return;
        }
        if (wantsFood) click("FeedPieButton");
        if (wantsWater) click("GiveWaterButton");
        if (tooClose) click("FeedCucumberButton");
    }

    void kitchen(office::Pirozhok& k) {
        const bool handInShown = k.dropButton && k.dropButton->activeSelf();
        if (handInShown) {
            // The hand-in button's own binding: hand the batch in, hide the button.
            k.dropButton->getComponent<engine::Button>()->onClick.invoke();
        } else if (!k.lepka && !k.bake && k.bakeCount == 0) {
            k.startLepka();
        }
        if (k.drova < 10 && !k.rubka) k.startRubka();
        if (k.waterCount < 10 && !k.water) k.startWater();
        if (useCucumber_ && !office::CCTV::instance->OGREZ && !office::CCTV::instance->otrav) k.addOgurez();
    }

    office::TimerShkatulka& box() { return *office::TimerShkatulka::instance; }
    static bool panelShown(const office::CCTV& m) {
        return m.shkatulka_timer && m.shkatulka_timer->alpha != 0.f;
    }
    double now() const { return scene_.time().time(); }

    engine::Scene& scene_;
    bool useCucumber_ = false;
    office::HideControl* hide_ = nullptr;
    office::DoorManager* rightLight_ = nullptr;
    office::DoorManager* rightDoor_ = nullptr;
    double openClicked_ = -100.0;
    double closeClicked_ = -100.0;
};

}  // namespace office_test

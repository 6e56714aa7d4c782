// The office death sequence: monitor closed, interface and office cameras hidden, a
// jumpscare for kScreamSeconds, the death screen for kScreenSeconds with the ambient
// sound stopped, then an interstitial and the menu. It runs at most once per scene and
// counts one death in the store; a death after the win is ignored.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace office {

class CCTV;

class deathScream : public engine::Component {
  public:
    static thread_local deathScream* instance;

    // 0..2 the roaming enemy's jumpscares, 4 the window enemy's; 3 is unused.
    std::vector<engine::Ref<engine::Object>> screamers;
    engine::Ref<engine::Object> roomCanvas;
    engine::Ref<engine::Object> totalCanvas;
    engine::Ref<engine::Object> death_UI;
    std::vector<engine::Ref<engine::Object>> cameras_Room;
    engine::Ref<engine::Object> telephone;
    engine::Ref<CCTV> tv_controller;
    bool gena = false;  // set by the window enemy before it calls death()
    int x = 0;          // the roaming enemy's jumpscare tonight

    static constexpr int kGenaScreamer = 4;
    static constexpr float kScreamSeconds = 3.f;
    static constexpr float kScreenSeconds = 10.f;

    void death();
    bool dying() const { return started_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Routine deathGG();
    bool started_ = false;
};

}  // namespace office

// The tray that shows the current batch of pies, and the trigger volume that refreshes
// it when the player walks in.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace office {

class podnosInstance : public engine::Component {
  public:
    static thread_local podnosInstance* instance;

    int pirozhkiCount = 0;
    std::vector<engine::Ref<engine::Object>> pirogi;

    void PirogUpdate();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void showBatch();
};

// On a trigger volume: a collider tagged "Player" entering refreshes the tray.
class PodnosInstanceTrig : public engine::Component {
  public:
    void onTriggerEnter(engine::Collider& other) override;
    // The same reaction, for an object that entered.
    void entered(const engine::Object& other);
};

}  // namespace office

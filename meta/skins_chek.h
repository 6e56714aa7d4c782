// The skin display: the models of the skins, in index order; it shows the one stored
// as selected. In the shop it follows every change at once (the shop calls SkinUpdate);
// elsewhere it shows the stored choice when the scene starts. A stored index outside
// the models shows skin 0, with a log line.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace meta {

class SkinsChek : public engine::Component {
  public:
    static thread_local engine::Ref<SkinsChek> instance;

    std::vector<engine::Ref<engine::Object>> skins;

    // Hides every model, then shows the stored one.
    void SkinUpdate();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Object* storedSkin();
};

}  // namespace meta

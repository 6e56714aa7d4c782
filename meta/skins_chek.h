// The skin display: the models of the skins, in index order; it shows the one stored
// as selected. In the shop it follows every change at once (the shop calls SkinUpdate);
// elsewhere it shows the stored choice when the scene starts. A stored index outside
// the models shows skin 0, with a log line.
//
// The figures that wear the skins as their model's outfits (the hero's material variants,
// in the skins' order) are dressed in the stored one at the same moments; an index the
// model has no outfit for leaves it in its own, with a log line.
#pragma once

#include <vector>

#include "engine/assets/model.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace meta {

class SkinsChek : public engine::Component {
  public:
    static thread_local engine::Ref<SkinsChek> instance;

    std::vector<engine::Ref<engine::Object>> skins;
    std::vector<engine::Ref<engine::Model>> wearers;

    // Hides every model, then shows the stored one.
    void SkinUpdate();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Object* storedSkin();
    void dressWearers();
};

}  // namespace meta

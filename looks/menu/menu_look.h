// The main menu's visuals, attached after the menu scene is built: a dim room behind
// the UI with the enemy standing in the doorway under a flickering bulb, seen by a
// "MenuCamera" (created if the scene lacks it). The menu's UI (title, level, buttons,
// language and settings controls) is the scene's own and is drawn over this. Kept
// dark behind the UI's centre so every label stays readable. Idempotent.
//
// The skin shop shows each skin on the hero it dresses (hero.glb in that outfit, or a box
// figure in the skin's colours and hat without the file): a small stage out of the
// room's sight holds one figure per skin on a turntable, each filmed by a camera of
// its own into "SkinCardN", which the shop's card ("SkinSwatchN") and its large
// preview ("SkinModelN") show. Those pictures are drawn only while the shop is open;
// the stages are shown (and the model read) when it first opens, so the menu's first
// frame does not wait for them.
#pragma once

#include <set>
#include <vector>

#include "engine/assets/model.h"
#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/render/fwd.h"

namespace looks {

// Flickers the bulb on real time, so it also moves while the menu pauses time.
class MenuLook : public engine::Component {
  public:
    engine::Ref<engine::Light> bulb;
    float baseIntensity = 1.4f;
    std::vector<engine::Ref<engine::Object>> turntables;  // the skins' figures, turned on real time
    float turnDegreesPerSecond = 45.f;
    engine::Ref<engine::Object> skinStages, shopPanel;
    std::vector<engine::Ref<engine::Model>> skinFigures;  // in the skins' order
    void lateUpdate() override;

  private:
    void showSkinStages();
    void dressBoxFigures();
    std::set<std::size_t> dressed_;
};

void attachMenuLook(engine::Scene& scene);

}  // namespace looks

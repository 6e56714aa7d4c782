// The review request: 0.1 s after the menu starts it shows the menu's root; on the menu
// start after the counter has been raised to exactly 1 it shows the review popup in
// place of the menu panel. indadd raises the counter (so the popup appears once), and
// otzUrl opens the game's store page (a setting) through the safe address opener.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace meta {

class otzyv : public engine::Component {
  public:
    static constexpr float kShowMenuDelay = 0.1f;

    engine::Ref<engine::Object> menu;
    engine::Ref<engine::Object> menuGl;
    engine::Ref<engine::Object> otzyv1;  // the review popup
    int x = 0;

    void indadd();
    void otzUrl();

    void start() override;

  private:
    engine::Routine showMenu();
};

}  // namespace meta

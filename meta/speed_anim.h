// Later nights move faster: from saved level 4 on, two animators play at 1.7 times
// their speed. Read once, at start; below level 4 the speeds are left as they are.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace meta {

class speedAnim : public engine::Component {
  public:
    static constexpr int kFirstFastDay = 4;
    static constexpr float kFastSpeed = 1.7f;

    engine::Ref<engine::Animator> anim1;
    engine::Ref<engine::Animator> anim2;
    int day = 1;

    void start() override;
};

}  // namespace meta

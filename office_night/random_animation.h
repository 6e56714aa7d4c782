// Gives a figure one of four walking animations at start: sets "walk1".."walk4".
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace office {

class randomAnimation : public engine::Component {
  public:
    engine::Ref<engine::Animator> animatorGromdal;  // bool "walk1".."walk4"
    int rand = 1;

    void start() override;
};

}  // namespace office

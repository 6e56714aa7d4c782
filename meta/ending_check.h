// The ending scene's choice: more than 12 deaths since the last new game shows the bad
// ending, anything else the good one. Read once, at start.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace meta {

class ENDcheker : public engine::Component {
  public:
    static constexpr int kMostDeathsForHappyEnd = 12;

    int deathCount = 0;
    engine::Ref<engine::Object> happyEnd;
    engine::Ref<engine::Object> BADEnd;

    void start() override;
};

}  // namespace meta

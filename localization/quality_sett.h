// The quality setting: a row of text buttons, one per engine quality level. Choosing one
// paints its label red and the others white, stores the index under "quality" and
// applies it to the engine. At start the stored level (default 2) is applied again.
//
// A stored or requested index that is not a level of the engine and of the label row
// is clamped into both with a log line, so a save file from elsewhere cannot break it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"

namespace localization {

class QualitySett : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Text>> textsQuality;
    int qualityIndex = 2;

    void QualityChange(int qualityIndex);

    void start() override;
};

}  // namespace localization

// The language buttons: bound to a UI button, they choose English or Russian, store
// the choice at once and refresh every localized label.
#pragma once

#include "engine/core/component.h"

namespace localization {

class EnglishButton : public engine::Component {
  public:
    void OnButtonClick();
};

class RussianButton : public engine::Component {
  public:
    void OnButtonClick();
};

}  // namespace localization

// Text fields of night components that the player reads but that are not labels of their
// own (a hint a component writes into a shared label, a notification), kept in the current
// language: each bound field is set from the text table when this wakes and again after a
// language change. The components read their fields only when they show them, so a field
// set before the first showing is enough.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fwd.h"

namespace scenes {

class LocalizedFields : public engine::Component {
  public:
    // The field's owner lives as long as the scene (a night system), as this does.
    void bind(std::string& field, std::string key) { fields_.emplace_back(&field, std::move(key)); }

    void awake() override { refresh(); }
    void update() override { refresh(); }

  private:
    void refresh();

    std::vector<std::pair<std::string*, std::string>> fields_;
    int language_ = -1;  // the language the fields were set in; -1: not yet
};

// Adds the component on an object of its own. Call after the scene's Localization exists, so
// that it wakes after the text table is chosen.
LocalizedFields& addLocalizedFields(engine::Scene& scene);

}  // namespace scenes

#include "scenes/shared/localized_fields.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "localization/localization.h"

namespace scenes {

void LocalizedFields::refresh() {
    using localization::Localization;
    // The live singleton only: Instance() would search the scene every frame while there is none.
    const Localization* table = Localization::instance.get();
    if (!table) return;
    const int language = static_cast<int>(table->language());
    if (language == language_) return;
    language_ = language;
    for (auto& [field, key] : fields_) *field = Localization::Find(key);
}

LocalizedFields& addLocalizedFields(engine::Scene& scene) {
    return scene.createObject("LocalizedFields").addComponent<LocalizedFields>();
}

}  // namespace scenes

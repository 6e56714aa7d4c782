/*
 * Shows the stored skin's model and dresses the wearers to match. The index is read from the store
 * at each refresh and not kept here, so a caller must save a new selection before calling
 * SkinUpdate.
 */
#include "meta/skins_chek.h"

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"

namespace meta {

thread_local engine::Ref<SkinsChek> SkinsChek::instance;

void SkinsChek::awake() {
    instance = this;
}

void SkinsChek::onDestroy() {
    if (instance == this) instance.reset();
}

void SkinsChek::dressWearers() {
    if (wearers.empty()) return;
    const int index = saved::selectedSkin(engine::Store::get());
    // The index is passed on as stored, without the fallback to 0 that storedSkin applies; wear
    // reports whether the model accepted it.
    for (auto& model : wearers)
        if (model && !model->wear(index))
            engine::log::warn("skin display: stored skin ", index, " is not an outfit of ", model->file,
                              "; it wears its own");
}

engine::Object* SkinsChek::storedSkin() {
    if (skins.empty()) return nullptr;
    int index = saved::selectedSkin(engine::Store::get());
    if (index < 0 || index >= static_cast<int>(skins.size())) {
        engine::log::warn("skin display: stored skin ", index, " is not one of the ", skins.size(),
                          " models; showing skin 0");
        index = 0;
    }
    return skins.empty() ? nullptr : skins[static_cast<std::size_t>(index)].get();
}

// Only activates the stored model. Hiding the others is left to SkinUpdate, so here they stay as
// the scene set them.
void SkinsChek::start() {
    if (engine::Object* skin = storedSkin()) skin->setActive(true);
    dressWearers();
}

void SkinsChek::SkinUpdate() {
    for (auto& skin : skins)
        if (skin) skin->setActive(false);
    if (engine::Object* skin = storedSkin()) skin->setActive(true);
    dressWearers();
}

}  // namespace meta

/*
 * Loads the stored captions choice at start; each toggle flips it, saves it and redraws the
 * caption by setting a text key and applying the text found for it.
 */
#include "localization/captions_sett.h"

#include "engine/store/store.h"
#include "localization/localization.h"
#include "meta/saved_keys.h"

namespace localization {

void CaptionsSett::start() {
    on_ = meta::saved::captionsOn(engine::Store::get());
    show();
}

void CaptionsSett::Toggle() {
    on_ = !on_;
    meta::saved::setCaptionsOn(engine::Store::get(), on_);
    show();
}

void CaptionsSett::show() {
    if (!state) return;
    state->setKey(on_ ? "captions_on" : "captions_off");
    state->Apply(Localization::Find(state->Key()));
}

}  // namespace localization

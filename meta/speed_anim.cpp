/*
 * When the saved level is 4 or more, assigns speed 1.7 to whichever animators are set.
 */
#include "meta/speed_anim.h"

#include "engine/store/store.h"
#include "meta/saved_keys.h"

namespace meta {

void speedAnim::start() {
    day = saved::level(engine::Store::get());
    if (day < kFirstFastDay) return;
    if (anim1) anim1->speed = kFastSpeed;
    if (anim2) anim2->speed = kFastSpeed;
}

}  // namespace meta

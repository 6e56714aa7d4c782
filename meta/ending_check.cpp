/*
 * Chooses the ending with a strict comparison: 12 deaths still activate happyEnd, while 13
 * activate BADEnd.
 */
#include "meta/ending_check.h"

#include "engine/store/store.h"
#include "meta/saved_keys.h"

namespace meta {

void ENDcheker::start() {
    deathCount = saved::deathCount(engine::Store::get());
    const bool bad = deathCount > kMostDeathsForHappyEnd;
    if (happyEnd) happyEnd->setActive(!bad);
    if (BADEnd) BADEnd->setActive(bad);
}

}  // namespace meta

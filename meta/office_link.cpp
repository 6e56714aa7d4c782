/*
 * Obtains the link from the runtime's services, so installer and rewards work on the same object.
 */
#include "meta/office_link.h"

#include <memory>

#include "engine/core/runtime.h"

namespace meta {

OfficeLink& OfficeLink::of(engine::Runtime& runtime) {
    return runtime.services().obtain<OfficeLink>();
}

OfficeLink& OfficeLink::get() {
    return of(engine::Runtime::active());
}

}  // namespace meta

#include "meta/office_link.h"

#include <memory>

#include "engine/core/runtime.h"

namespace meta {

OfficeLink& OfficeLink::of(engine::Runtime& runtime) {
    if (auto* link = runtime.services().find<OfficeLink>()) return *link;
    return runtime.services().provide(std::make_shared<OfficeLink>());
}

OfficeLink& OfficeLink::get() {
    return of(*engine::Runtime::current());
}

}  // namespace meta

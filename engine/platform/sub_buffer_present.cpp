/*
 * Detects software rendering by a case-sensitive search for known rasterizer names anywhere in the
 * renderer string; a null string counts as hardware.
 */
#include "engine/platform/sub_buffer_present.h"

#include <string_view>

namespace engine {

bool isSoftwareRenderer(const char* rendererName) {
    if (!rendererName) return false;
    const std::string_view name(rendererName);
    for (const std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(soft) != std::string_view::npos) return true;
    return false;
}

}  // namespace engine

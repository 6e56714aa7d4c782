// A desktop window has square corners and no notch: nothing is covered.
#include "engine/platform/safe_area.h"

namespace engine {

SafeAreaInsets platformSafeAreaInsets() {
    return {};
}

}  // namespace engine

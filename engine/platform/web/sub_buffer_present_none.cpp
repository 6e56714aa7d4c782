// The browser build has no sub-buffer present: WebGL presents the whole canvas after every
// frame that drew into it, and a frame that draws nothing leaves the canvas as it is.
#include "engine/platform/sub_buffer_present.h"

namespace engine {

struct SubBufferPresenter::Native {};

std::unique_ptr<SubBufferPresenter> SubBufferPresenter::forCurrentContext() {
    return nullptr;
}

SubBufferPresenter::SubBufferPresenter(std::unique_ptr<Native> native) : native_(std::move(native)) {}
SubBufferPresenter::~SubBufferPresenter() = default;

void SubBufferPresenter::show(const glm::ivec4&) const {}

}  // namespace engine
